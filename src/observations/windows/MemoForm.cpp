/*
 * Builds the small modal window for a survey's notes and keeps its text within the allowed form
 * while the user types. The constructor wires the events and installs the hook through which other
 * code opens the window. Each change reads the memo, cuts and filters the text and writes it back
 * only if something differs.
 */
#include "observations/windows/MemoForm.h"

#include "common/FreeText.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/SpeciesChecklistHooks.h"

using namespace common;

namespace observations {

vcl::LazyForm<TMemoForm> MemoForm;

namespace {
constexpr std::size_t kNotesLength = 150;
}

// The cut comes before the filter, so characters the filter drops still use up the limit: if 10 of
// the first 150 are dropped, 140 remain, however long the text was.
std::string CutAndFilterNotes(const std::string& text) {
    return FilterFreeText(text.size() > kNotesLength ? text.substr(0, kNotesLength) : text);
}

void InstallMemoFormNotes() {
    observations::OpenSurveyNotesHook() = [] {
        if (MemoForm)
            MemoForm->ShowModal();
    };
}

TMemoForm::TMemoForm() {
    SetName("MemoForm");
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    SetShowHint(true);
    GroupBoxMemo.SetName("GroupBoxMemo");
    GroupBoxMemo.SetBounds(0, 172, 313, 42);
    GroupBoxMemo.SetAlign(vcl::alBottom);
    ButtonOkMemo.SetName("ButtonOkMemo");
    ButtonOkMemo.SetCaption("OK");
    ButtonOkMemo.SetBounds(240, 11, 67, 25);
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    Memo.OnChange = [this](vcl::TObject* s) { MemoChange(s); };
    ButtonOkMemo.OnClick = [this](vcl::TObject* s) { ButtonOkMemoClick(s); };
    InstallMemoFormNotes();
}

void TMemoForm::FormActivate(vcl::TObject*) {
    // The mode and the language are read at each activation. Project mode changes only the Italian
    // texts.
    const bool project = shared::State().OptionFlags.SurveyProjectMode;
    SetHint(Pick({"|In questa finestra possono essere introdotte eventuali note sul rilevamento ...",
                  "|Insert here the comments on the survey ...",
                  "|D'éventuelles annotations sur le relevé peuvent être insérées dans cette fenêtre ..."}));
    SetCaption(Pick({project ? "Note relative al progetto M.V.S." : "Note", "Notes", "Annotations"}));
    GroupBoxMemo.SetCaption(
        Pick({project ? "Note relative al progetto Marevista (M.V.S.)" : "Note", "Notes", "Annotations"}));
    GroupBoxMemo.SetHint(
        Pick({"Note|Introdurre eventuali note sul rilevamento", "Notes|Enter here the comments on the survey",
              "Annotations|Insérer d'éventuelles annotations sur le relevé"}));
    if (Memo.Enabled() && Memo.Visible())
        Memo.SetFocus();
}

std::string TMemoForm::NotesText() const {
    std::string text = Memo.Caption();
    // Removes one line break at most: "a\r\n\r\n" becomes "a\r\n". The size test keeps size() - 2
    // from wrapping round on shorter texts.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

void TMemoForm::SetNotesText(const std::string& text) {
    // Without this test every write would raise the change event again without end.
    if (text != NotesText())
        Memo.SetCaption(text);
}

void TMemoForm::MemoChange(vcl::TObject*) {
    // Setting a different text raises this event again, which then finds the text unchanged.
    SetNotesText(CutAndFilterNotes(NotesText()));
}

void TMemoForm::ButtonOkMemoClick(vcl::TObject*) {
    Close();
}

}  // namespace observations
