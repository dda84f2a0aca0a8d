/*
 * Puts a survey's texts on a bitmap in memory, writes that bitmap to the print folder and prints
 * from the written file, so drawing and printing meet only through the file's path. The
 * surrounding model reaches PrintSurveyCard through CardPrintHook, which InstallSurveyCardPrinter
 * has to fill first. An early return leaves all later steps undone.
 */
#include "observations/windows/SurveyCardPrint.h"

#include <exception>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyCard.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Printers.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

void PrintSurveyCard(const Rilevamento& survey) {
    if (!vcl::FileExists(survey.SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, survey.SurveyFile + " not exists!"));
        return;
    }
    const shared::SharedState& shared = shared::State();
    const std::string picture = shared.ProgramPaths.ProgramFolder + "Allegato E.bmp";
    // Ends without a report, unlike the missing survey file above.
    if (!vcl::FileExists(picture) || shared.ProgramPaths.PrintFolder.empty())
        return;
    ShowInformation(observations::SurveyCardPrintMessage(observations::SurveyWindow().CardFormAddress));
    const std::string printed = vcl::IncludeTrailingPathDelimiter(shared.ProgramPaths.PrintFolder) + "Icram.bmp";
    // Loading, drawing and saving share one try, so a card that could not be written is neither
    // listed nor printed.
    try {
        vcl::TBitmap card;
        card.LoadFromFile(picture);
        vcl::TCanvas& canvas = card.Canvas();
        // A clear brush lets the picture show behind the letters; a solid one would paint a box
        // under each text.
        canvas.Brush().SetStyle(vcl::bsClear);
        canvas.Font().SetStyle(vcl::fsBold);
        for (const CardText& t : observations::SurveyCardTexts(survey))
            canvas.TextOut(t.X, t.Y, t.Text);
        card.SaveToFile(printed);
    } catch (const std::exception&) {
        Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + printed + "."));
        return;
    }
    const std::string list =
        vcl::IncludeTrailingPathDelimiter(shared.ProgramPaths.PrintFolder) + "Elenco files in stampa.txt";
    // The list is extended only where it already exists, and a failed save of it does not stop the
    // printing.
    if (vcl::FileExists(list)) {
        vcl::TStringList lines;
        lines.LoadFromFile(list);
        lines.Add(printed);
        if (!lines.SaveToFile(list))
            Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + list + "."));
    }
    vcl::TPrintDialog dialog;
    if (!dialog.Execute())
        return;
    // One design pixel is 1/96 inch: the A4 picture fills the A4 page.
    if (shared.OptionFlags.PrintThroughShell)
        vcl::GetLauncher().PrintFile(printed);
    else
        vcl::PrintBitmapFile(printed);
}

void InstallSurveyCardPrinter() {
    observations::CardPrintHook() = PrintSurveyCard;
}

}  // namespace observations
