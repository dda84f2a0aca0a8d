#pragma once
// The About box: program name, version, owner and system texts (filled at the main window's first activation),
// the version link that is the program's update command, and in diagnostic mode a listing of the translation
// table on a double click. The About command shows it, then the licence and the acknowledgements in the text
// viewer.
#include <functional>
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace app {

class TAboutBox : public vcl::TForm {
public:
    TAboutBox();

    void Label1Click(vcl::TObject* Sender);
    void Label1MouseEnter(vcl::TObject* Sender);
    void Label1MouseLeave(vcl::TObject* Sender);
    void FormDblClick(vcl::TObject* Sender);

    vcl::TImage Image1{this};
    vcl::TImage Image2{this};
    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TLabel Label7{this};
    vcl::TLabel Label8{this};
    vcl::TLabel Label9{this};
    vcl::TLabel Label10{this};
    vcl::TLabel Label11{this};
    vcl::TLabel Label12{this};
    vcl::TLabel Label13{this};
    vcl::TGroupBox GroupBox1{this};
    vcl::TLabel Label3{&GroupBox1};
    vcl::TLabel Label4{&GroupBox1};
    vcl::TLabel Label5{&GroupBox1};
    vcl::TLabel Label6{&GroupBox1};
    vcl::TBitBtn BitBtn1{this};
};
extern vcl::LazyForm<TAboutBox> AboutBox;

// The shared text viewer's window and rich edit, as the About command and the translation listing use them.
struct TextViewerParts {
    vcl::TForm* Form = nullptr;
    vcl::TRichEdit* Text = nullptr;
};
// Set by the program once the text viewer exists; without it the viewer's steps are left out.
extern std::function<TextViewerParts()> TextViewer;

// The About command of the Help menu (fast help: topic 34).
void AboutCommand();
// The update command: the version link of the About box and the Help menu's "Aggiornamenti".
void OfferProgramUpdate();
// The diagnostic listing of the translation table, then of the main window's file list (emptied afterwards).
void ListTranslationTable();

// The addresses of the update command: the maker's site as named in its messages, and the download page opened.
// Each is the settings value "UpdateSite" / "UpdatePage" when present (the page only when it is a web address),
// else the program's own.
std::string UpdateSiteName();
std::string UpdatePageAddress();
// The maker's mailbox the About box shows: the settings value "MakerMailbox" when it is a plain e-mail address,
// else the program's own on the reserved example domain.
std::string MakerMailAddress();

}  // namespace app
