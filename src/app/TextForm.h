#pragma once
// The text viewer: the one window in which the program shows a longer text (reports, licence, tables). A filler
// sets the caption, fills RichEditText and shows the window modally; its context menu saves the text as a
// rich-text file and prints it. RichEditText is also a shared line buffer, free exactly while it is empty.
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace app {

class TTextForm : public vcl::TForm {
public:
    TTextForm();

    // Lays the text and the button (or the progress bar) out; runs at activation and at every resize.
    void FormActivate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Registra1Click(vcl::TObject* Sender);
    void Stampa1Click(vcl::TObject* Sender);
    void Formato1Click(vcl::TObject* Sender);

    vcl::TMenuItem Registra1;
    vcl::TMenuItem Stampa1;
    vcl::TMenuItem Formato1;
    vcl::TPopupMenu PopupMenuText{this};
    vcl::TRichEdit RichEditText{this};
    vcl::TBitBtn BitBtnText{this};
    vcl::TProgressBar ProgressBarText{this};

private:
    void ApplyMenuTexts();
    vcl::TSaveDialog ownSaveDialog_;
    vcl::TOpenDialog ownOpenDialog_;
    vcl::TPrintDialog ownPrintDialog_;
    vcl::TPrinterSetupDialog ownPrintSetupDialog_;

public:
    // The main window's dialogs serve the viewer's commands; the main window points these at its own when both
    // exist. Until then the viewer uses dialogs of its own.
    vcl::TSaveDialog* SaveDialog = &ownSaveDialog_;
    vcl::TOpenDialog* OpenDialog = &ownOpenDialog_;
    vcl::TPrintDialog* PrintDialog = &ownPrintDialog_;
    vcl::TPrinterSetupDialog* PrintSetupDialog = &ownPrintSetupDialog_;
};
extern vcl::LazyForm<TTextForm> TextForm;

// The report page of a printed text: 216 from the left and 175 down from the top of a 3000 x 5000 page, as the
// design laid it out, taken on the printer's page as it stands, so that every line fits whatever its resolution.
vcl::TRect ReportPageRect();

// Prints the rich edit's lines in its font as the report "Relazione" on ReportPageRect through the layer's
// printer (the viewer's own printing and File-Print's). False when the user cancelled the choice of the PDF file.
bool PrintReportText(const vcl::TRichEdit& edit);
// The lines PrintReportText puts on the page, each within it: what File-Print's preview shows.
std::vector<std::string> ReportPageLines(const vcl::TRichEdit& edit);

}  // namespace app
