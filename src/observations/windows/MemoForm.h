#pragma once
// The notes of a survey: one line of at most 150 characters of the free-text set. The survey record puts the
// stored comment into the memo and reads it back; the catalogue's loader opens the window too when the catalogue
// cannot be filled.
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TMemoForm : public vcl::TForm {
public:
    TMemoForm();

    void FormActivate(vcl::TObject* Sender);
    void MemoChange(vcl::TObject* Sender);
    void ButtonOkMemoClick(vcl::TObject* Sender);

    // The memo's notes, without the line break the memo keeps after its last line.
    std::string NotesText() const;
    void SetNotesText(const std::string& text);

    vcl::TGroupBox GroupBoxMemo{this};
    vcl::TButton ButtonOkMemo{&GroupBoxMemo};
    vcl::TMemo Memo{this};
};
extern vcl::LazyForm<TMemoForm> MemoForm;
// The catalogue's loader shows the notes in the window MemoForm names when the species list cannot be filled;
// installed at start and when the window is built.
void InstallMemoFormNotes();

// The notes as the memo keeps them: the first 150 characters, then only those of the free-text set.
std::string CutAndFilterNotes(const std::string& text);

}  // namespace observations
