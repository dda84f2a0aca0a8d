#include "profile/windows/tracing/SmartTrakSave.h"

#include "common/BufferForms.h"
#include "common/DialogFilters.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

SmartTrakFrame hooks;
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { hooks = SmartTrakFrame{}; });
    return true;
}();

}  // namespace

SmartTrakFrame& SmartTrakFrameHooks() {
    return hooks;
}

void CreaUnFileTxtSmartTrak(const std::string& fileName) {
    const bool diagnostic = shared::State().DiagnosticMode;
    vcl::TStringList ownBuffer;
    vcl::TStrings& memo3 = TempForm ? TempForm->Memo3.Lines() : ownBuffer;
    if (!BufferFree(memo3, "TempForm Memo3 already employed (Main 4)."))
        return;
    try {
        if (profile::DiveState().WaterTemperatureText.empty())
            profile::DiveState().WaterTemperatureText = "14.00";
        const SmartTrakText text =
            BuildSmartTrakText(profile::State().ProfileStrokeTable, profile::DiveState().WaterTemperatureText);
        memo3.Clear();
        for (const std::string& line : text.Lines)
            memo3.Add(line);
        if (diagnostic)
            for (const DiscardedInterval& d : text.Discarded)
                ShowInformation("Scarto di parte di intervallo (" + vcl::FloatToStr(d.Fraction) + ") nel " +
                                std::to_string(d.Stroke) + "° tratto.");

        const SmartTrakFrame& frame = SmartTrakFrameHooks();
        if (frame.SaveDialog && frame.OpenDialog &&
            AskQuestion(Slots("Vuoi registrare il profilo di questa nuova immersione simulata?",
                              "Do you want to save this file?",
                              "Voulez-vous enregistrer le profil de cette nouvelle plongée simulée?"))) {
            vcl::TSaveDialog& save = *frame.SaveDialog;
            save.Title = Pick({"Registra un file txt contenente questo Profilo d'Immersione",
                               "It registers a file of type txt containing this Dive Profile",
                               "Enregistre un fichier txt contenant ce profil de plongée"});
            save.Filter = Pick({"File di testo in formato SmartTrak(*.txt)|*.txt",
                                "File of text in format SmartTrak(*.txt)|*.txt",
                                "Fichier de texte au format SmartTrak(*.txt)|*.txt"});
            save.FilterIndex = 1;
            save.DefaultExt = "txt";
            save.InitialDir = shared::State().ProgramPaths.LastSaveFolder;
            // Strokes read back from a file are named after it: File-New's start belongs to the dive File-New
            // made, and named a dateless file's text (and so its profile) after that earlier dive.
            const std::string& base = profile::State().Main.NewDiveFileNameBase;
            if (!fileName.empty())
                save.FileName = vcl::ChangeFileExt(vcl::ExtractFileName(fileName), "");
            else if (!base.empty())
                save.FileName = "SmartTrak " + base;
            if (save.Execute()) {
                SaveWithDesktopFallback(save, *frame.OpenDialog);
                const std::string saved = save.FileName;
                if (!memo3.SaveToFile(saved))
                    Report(MakeFinding(FindingKind::FailedOperation,
                                       "Not possible to carry out the writing of file txt."));
                SetSaveDialogFilter(save);
                frame.OpenDialog->FileName = saved;
                if (FileSizeOf(saved) > 0) {
                    if (diagnostic && !WriteProfileXml(vcl::ChangeFileExt(saved, ".xml")))
                        Report(MakeFinding(FindingKind::FailedOperation,
                                           "Not possible to carry out the writing of file xml."));
                    // Drawn strokes are a dive planned with the parameters: it is computed at their site, as a
                    // traced dive is. Strokes read from a file keep the sea level a dive computer's text has.
                    ProfileMainMembers::PlannedSite& site = profile::State().Main.SegmentedProfileSite;
                    if (fileName.empty())
                        site = {saved, DiveState().DiveParameters.AtmPressure, DiveState().DiveParameters.WaterDensity};
                    if (frame.FileOpen)
                        frame.FileOpen();
                    site = {};
                }
                frame.OpenDialog->FileName.clear();
            }
        }
        memo3.Clear();
    } catch (const std::exception&) {
        // The shared buffer is given back on a failure too, or every later user would find it busy; the planned
        // site is no later text's.
        memo3.Clear();
        profile::State().Main.SegmentedProfileSite = {};
        if (diagnostic)
            ShowInformation("CreaUnFileTxtSmartTrak error.");
    }
}

}  // namespace profile
