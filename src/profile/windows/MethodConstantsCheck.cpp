/*
 * Recomputes the constants of the decompression methods one method at a time and shows what came
 * out. Once the user agrees, the working mixture goes back to air and every method slot is passed
 * on in turn; a slot that is not enabled is skipped. For one method the rate constants are
 * prepared first, then its depths are simulated while the text window shows the progress, and
 * finally the curve, the summary and the chart follow. The steps hand their results on through the
 * shared method table and MethodConstantsResults, so their order is fixed. The text window belongs
 * to the frame and may be absent.
 */
#include "profile/windows/MethodConstantsCheck.h"

#include <array>
#include <cstddef>
#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstants.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/methods/MethodConstantsSummary.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace common;
using namespace app;

namespace profile {

namespace {

// The leading bar follows the VCL hint form "short|long": the short part before it is empty, so
// the sentence belongs to the long hint.
const Text3 kCloseToContinue{"|Premi il pulsante di chiusura di questa finestra per continuare ...",
                             "|Press the button to close this window in order to continue ...",
                             "|Fermez cette fenêtre pour continuer ..."};

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

void ShowLines(vcl::TRichEdit& edit, int last) {
    const std::array<std::string, ConstantsLineCapacity>& lines =
        profile::State().MethodConstantsResults.ConstantsLines;
    edit.Lines().Clear();
    for (int l = 0; l <= last; ++l)
        edit.Lines().Add(lines[At(l)]);
}

}  // namespace

void AskCheckMethodConstants(TMainForm*) {
    if (!AskQuestion(Pick({"Vuoi controllare le costanti numeriche che definiscono univocamente i vari possibili "
                           "metodi matematici utilizzabili per il calcolo della decompressione impiegati in questo "
                           "programma?",
                           "Do you want to check the numerical constants that unambiguously define several the "
                           "possible usable mathematical methods to use for the calculation of the decompression "
                           "employ to you in this program?",
                           "Voulez-vous controler les constantes numériques qui définissent les méthodes "
                           "mathématiques pour le calcul de la décompression utilisées dans ce programme?"})))
        return;
    // New profiles go back to air, its fractions and name with it, so that a dive made without the parameters
    // dialog breathes one mixture (the dialog brings back the saved choice).
    DiveParametersData& next = profile::DiveState().DiveParameters;
    profile::DiveState().CurrentMixture = MixtureAir;
    next.InertFraction = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen];
    next.MixDensity = GasMixtureTable.MixtureDensity[MixtureAir];
    next.MixtureName = GasMixtureTable.MixtureNames[MixtureAir];
    GasMixtureTable.InertComponent = GasNitrogen;
    // The summaries name air in the language of the moment, whichever language described it before; the open
    // dive's own mixture text stays as it was.
    const std::string mixtureText = profile::State().Main.MixtureDescriptionText;
    // Saved before DescribeMixture and put back after it, like the text above, so that describing
    // air for the summaries does not change which mixture and gas count as described.
    const auto describedMixture = GasMixtureTable.DescribedMixtureIndex;
    const auto describedGas = GasMixtureTable.DescribedGasIndex;
    DescribeMixture(MixtureAir);
    profile::State().Main.MixtureDescriptionText = mixtureText;
    GasMixtureTable.DescribedMixtureIndex = describedMixture;
    GasMixtureTable.DescribedGasIndex = describedGas;
    // Each enabled method waits here for its modal windows to be closed before the next one
    // starts.
    for (int m = 0; m < MethodCapacity; ++m)
        ComputeMethodConstants(m);
}

void ComputeMethodConstants(int m) {
    DecoMethodTableData& t = DecoMethodTable;
    const std::size_t mi = At(m);
    // The range is tested before the table is read: a negative m has already become a huge index
    // in mi, and the order of the || operands keeps it from being used.
    if (m < 0 || m >= MethodCapacity || !t.MethodEnabled[mi])
        return;
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    shared::SharedState& shared = shared::State();

    PrepareMethodConstants(m);
    if (t.NonHaldanian[mi] == 1)
        ShowMethodConstantKWindow();

    // The text window shows the progress of the depths while they are simulated.
    shared.OptionFlags.TextViewerProgressMode = true;
    // The hourglass for the whole computation; the saved cursor comes back before the summary is shown.
    vcl::ScreenHourglass hourglass;
    const std::string name = t.MethodName[mi];
    r.ConstantsTitle = {"Calcolo delle costanti usate nel " + name, "Constants elaboration in the " + name,
                        "Calcul des constantes utilisées dans " + name};
    // Calling an empty std::function throws, hence the test. Without the frame's window all the
    // parts are null, and the computation runs the same with the window steps left out.
    const ConstantsTextWindowParts window = ConstantsTextWindow ? ConstantsTextWindow() : ConstantsTextWindowParts{};
    if (window.Form) {
        window.Form->SetWindowState(vcl::wsNormal);
        window.Form->SetCaption(Pick({r.ConstantsTitle[0], r.ConstantsTitle[1], r.ConstantsTitle[2]}));
    }
    if (window.Text && window.Text->Lines().Count() > 0)
        window.Text->Clear();
    // The lines are shared by all the methods, so the previous summary must go before this method
    // writes its own.
    for (std::string& line : r.ConstantsLines)
        line.clear();
    r.ConstantsLines[0] = Pick({"Attendi, il calcolo delle costanti usate nel " + name + " è in corso ...",
                                "Wait please, elaboration in progress ...",
                                "Patientez, le calcul des constantes utilisées dans " + name + " est en cours ..."});
    // Two lines: the waiting message and the empty line just cleared below it.
    if (window.Text)
        ShowLines(*window.Text, 1);
    if (window.Form)
        window.Form->Show();

    MethodConstantsRun run = BeginMethodConstants(m, ConstantsInertFraction());
    const int depths = t.NoDecoDepthCount[mi];
    if (window.Progress) {
        window.Progress->SetMin(0);
        window.Progress->SetMax(depths);
        window.Progress->SetPosition(0);
        window.Progress->SetStep(1);
    }
    // The second bound keeps j within the rows even where the table's depth count is larger.
    for (int j = 0; j < depths && j < NoDecoRowCapacity; ++j) {
        SimulateSafetyDepth(run, j);
        if (window.Progress) {
            window.Progress->StepIt();
            // Closed after the last step because the same form is shown modally further down, and
            // VCL refuses ShowModal on a form that is still visible. With 6 depths the sixth
            // StepIt brings the position to 6, the maximum.
            if (window.Progress->Position() >= window.Progress->Max() && window.Form)
                window.Form->Close();
        }
    }
    ComputeNoDecoCurve(run);

    // The summary, shown modally in the same window.
    const int last = BuildConstantsSummary(m);
    if (window.Form) {
        window.Form->SetCaption(
            Pick({"Riepilogo delle costanti usate nel " + name, "Recapitulation of the constants used in the " + name,
                  "Récapitulatif des constantes utilisées dans la " + name}));
        window.Form->SetHint(Pick(kCloseToContinue));
    }
    if (window.Text)
        ShowLines(*window.Text, last);
    // Cleared before the modal showing, where the window displays a finished summary and no longer
    // a progress.
    shared.OptionFlags.TextViewerProgressMode = false;
    hourglass.Restore();
    if (window.SaveName)
        *window.SaveName = name;
    if (window.Form)
        window.Form->ShowModal();

    // Must be set before the chart opens, because its window expects the name to be there.
    shared.ProgramPaths.ChartFileName = name;
    ShowMethodConstantsChart(
        Pick({"Riepilogo dei valori M usati nel " + name, "Recapitulation of the M values used in the " + name,
              "Récapitulatif des valeurs M utilisées dans la " + name}),
        Pick({kCloseToContinue.It, kCloseToContinue.En, kCloseToContinue.Fr + " "}));
}

}  // namespace profile
