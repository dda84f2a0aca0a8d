// The main timer: the scheduler of the work that windows and routines leave to the frame. Each tick serves the
// deferred requests in one fixed order, then traces the active profile one sample, writes the live
// readings of the dive-computer panel and sets the states of the menus.
//
// Message boxes and modal windows opened by a step keep the message loop running, and ticks run nested inside
// them. A request is therefore cleared before the action that serves it runs, so that a nested tick does not
// serve it a second time.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/About.h"
#include "app/FlagScope.h"
#include "app/Main.h"
#include "app/ProgressBar.h"
#include "app/WaitForm.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/windows/DL7Form.h"
#include "import/windows/GraficFormDL7.h"
#include "import/windows/SelectForm.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DopplerForm.h"
#include "observations/windows/RelievForm.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/TensionCompanions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/SensorScaling.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "research/session/ResearchServices.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace research;
using namespace observations;

namespace app {

namespace {

// Runs a deferred action whose failure must not stop the tick; only diagnostic mode tells of it, in a short
// English text.
template <class Action>
void RunCaught(Action action, const char* failureText) {
    bool failed = false;
    try {
        action();
    } catch (...) {
        failed = true;
    }
    // Shown outside the handler: the box runs nested ticks.
    if (failed && app::State().Shared.DiagnosticMode)
        ShowInformation(failureText);
}

TMDIChild* ActiveProfileWindow(const TMainForm& frame) {
    return dynamic_cast<TMDIChild*>(frame.ActiveMDIChild());
}

// The session window's own timer serves the requests to open the diver dialog again: a request set before the
// window is built builds it, so that its timer runs.
void BuildSessionWindowForItsRequests() {
    if (research::SubForm.Due() &&
        (research::SessionWindow().ReopenDiverRequest || profile::Planning().OpenDiverDialogRequest))
        research::SubForm.Get();
}

// A window never built has nothing to close.
template <class T>
void CloseForm(vcl::LazyForm<T>& form) {
    if (T* built = form.IfBuilt())
        built->Close();
}

// No work of a profile in progress: New, Open and the File menu's third entry are all enabled.
bool ProfileWorkIdle(const TMainForm& f) {
    return f.FileNewItem.Enabled() && f.FileOpenItem.Enabled() && f.FileCloseItem.Enabled();
}

// The series computation of repetitive dives closes each profile in turn and, at the end, opens
// the earlier ones again and shows its end notice.
void ServeSeries(TMainForm& f, vcl::TObject* Sender) {
    if (f.Profile.Requests.SeriesRunning && f.Profile.Requests.SeriesNextProfile && ProfileWorkIdle(f)) {
        f.Profile.Requests.CloseActiveProfile = true;
        f.Profile.Requests.SeriesNextProfile = false;
    } else {
        f.Profile.Requests.CloseActiveProfile = false;
    }

    if (f.Profile.Requests.CloseActiveProfile) {
        f.FileClose1Execute(Sender);
        f.Profile.Requests.SeriesProfileClosed = true;
        f.Profile.Requests.CloseActiveProfile = false;
    } else {
        f.Profile.Requests.SeriesProfileClosed = false;
    }

    if (!f.Profile.Requests.SeriesFinished || !ProfileWorkIdle(f))
        return;
    f.Profile.Requests.SeriesFinished = false;
    // The last profile of the list is the one still open. File-Open empties the count (not the names), so the
    // walk is fixed before it starts.
    const int last =
        std::min(f.Profile.Requests.ReopenCount, static_cast<int>(f.Profile.Requests.ReopenList.size())) - 2;
    for (int i = last; i >= 0; --i) {
        const std::string name = f.Profile.Requests.ReopenList[static_cast<size_t>(i)];
        if (name.empty() || !vcl::FileExists(name))
            continue;
        f.OpenDialog.FileName = name;
        f.FileOpen1Execute(Sender);
    }
    f.Profile.Requests.ReopenCount = 0;
    f.Frame.Requests.WaitTicks = 0;
    f.Frame.Requests.WaitCaption =
        Slots("Desovrasaturazione durante le soste in superficie", "Off gassing during the surface stops",
              "Désursaturation durant les intervalles de surface");
    f.Frame.Requests.WaitMessage = Slots("Il calcolo è terminato; premi il pulsante di chiusura.",
                                         "The Elaboration is finished ; press the button to close .",
                                         "La calcul est terminé, cliquez sur le bouton de fermeture.");
    if (WaitForm)
        WaitForm->Show();
    f.Frame.Requests.WaitMessage.clear();
}

// Windows that asked to be closed.
void CloseRequestedWindows(TMainForm& f) {
    if (f.Observations.Requests.SurveyExportCloseRequested) {
        f.Observations.Requests.SurveyExportCloseRequested = false;
        CloseForm(GraficFormDL7);
        CloseForm(PagesDlgMod);
    }
    auto closeDiverDialog = [&f] {
        if (f.Research.Requests.CloseDiverDialogRequested) {
            f.Research.Requests.CloseDiverDialogRequested = false;
            CloseForm(PagesDlgMod);
        }
    };
    closeDiverDialog();
    if (f.Profile.Requests.CompareCloseRequested) {
        f.Profile.Requests.CompareCloseRequested = false;
        CloseForm(GraficFormDL7);
        CloseForm(PagesDlgMod);
        f.Research.Requests.SkipSessionClosing = true;
        CloseForm(SubForm);
    }
    // Again, for a close that the comparison's windows asked for while they closed.
    closeDiverDialog();
}

// The traced dive was saved; every profile window closes and File-Open goes on.
void ReopenProfiles(TMainForm& f, vcl::TObject* Sender) {
    if (!f.Profile.Requests.ReopenProfilesRequested)
        return;
    f.Profile.Requests.ReopenProfilesRequested = false;
    for (int i = f.MDIChildCount() - 1; i >= 0; --i) {
        if (i >= f.MDIChildCount())
            continue;
        if (auto* child = dynamic_cast<TMDIChild*>(f.MDIChildren(i)))
            child->Close();
    }
    // The next dive of a chain that the end of the tracing left: a named file skips File-Open's dialog.
    if (!f.Profile.Main.TracedFileToOpen.empty())
        f.OpenDialog.FileName = std::exchange(f.Profile.Main.TracedFileToOpen, std::string());
    f.FileOpen1Execute(Sender);
}

// The About box closes by itself after its ticks, unless a web page or document was opened meanwhile.
void CloseAboutBox(TMainForm& f) {
    if (!f.Frame.Requests.AboutAutoClose)
        return;
    ++f.Frame.Requests.AboutTickCount;
    if (f.Frame.Requests.AboutTickCount > f.Frame.Requests.AboutCloseTicks && !f.Frame.Requests.ExternalPageOpened) {
        CloseForm(AboutBox);
        f.Frame.Requests.AboutAutoClose = false;
        f.Frame.Requests.AboutTickCount = 0;
    }
}

// The survey window's requests: the depth chosen elsewhere, the survey shown again, its checklists.
void ServeSurveyWindow(TMainForm& f, vcl::TObject* Sender) {
    // A survey window not made yet has no request.
    TRelievForm* survey = RelievForm.IfBuilt();
    if (!survey)
        return;
    if (!f.Observations.Requests.PendingSurveyDepth.empty() && survey->AwaitsDepth())
        survey->EnterDepth(f.Observations.Requests.PendingSurveyDepth, Sender);
    if (survey->ReopenSurveyRequest) {
        survey->ReopenSurveyRequest = false;
        RunCaught([survey] { survey->ReopenAtSurveyTime(); }, "RelievFormShowModal 1 error.");
    }
    if (survey->NewSurveyRequest) {
        survey->NewSurveyRequest = false;
        RunCaught([survey] { survey->ReopenForNewSurvey(); }, "RelievFormShowModal 2 error.");
    }
    if (survey->ReprepareSurveyRequest) {
        survey->ReprepareSurveyRequest = false;
        if (PagesDlgMod)
            PagesDlgMod->SpeedButtonOssClick(Sender);
    }
    if (survey->RefillFloraRequest) {
        survey->RefillFloraRequest = false;
        survey->SpeedButtonFloraClick(Sender);
    }
    if (survey->RefillFaunaRequest) {
        survey->RefillFaunaRequest = false;
        survey->SpeedButtonFaunaClick(Sender);
    }
}

// A logbook import waits until the outside program has written its export file.
void ResumeAwaitedImports(TMainForm& f, vcl::TObject* Sender) {
    struct Await {
        bool imports::ImportRequests::*flag;
        bool imports::ImportRequests::*resumed;
        const char* italian;
        const char* english;
        const char* french;
    };
    static const Await awaits[] = {
        {&imports::ImportRequests::AwaitSmartTrakExport, nullptr,
         "Solo se hai già esportato le immersioni col programma Smart Trak...\npuoi ora premere il pulsante per "
         "continuare.",
         "If you have exported the dives with Smart Trak software...\npress the button to continue.",
         "Seulement si vous avez déjà exporté les plongées avec le programme Smart Trak...\nvous pouvez "
         "maintenant cliquer sur le bouton pour continuer."},
        {&imports::ImportRequests::AwaitDiveManagerExport, &imports::ImportRequests::DiveManagerResumed,
         "Solo se hai già esportato le immersioni col programma Suunto® Dive Manager 1.6...\npuoi ora premere il "
         "pulsante per continuare.",
         "Only if you export the data with the program Suunto® Dive Manager 1.6...\npress to continue.",
         "Seulement si vous avez déjà exporté les plongées avec le programmeSuunto® Dive Manager 1.6...\nvous "
         "pouvez maintenant cliquer sur le bouton pour continuer."},
        {&imports::ImportRequests::AwaitPcLogBookExport, &imports::ImportRequests::PcLogBookResumed,
         "Solo se hai già esportato le immersioni col programma PC LogBook...\npuoi ora premere il pulsante per "
         "continuare.",
         "Only if you export the data with the program PC LogBook...\npress the button to continue.",
         "Seulement si vous avez déjà exporté les plongées avec le programme PC LogBook...\nvous pouvez "
         "maintenant cliquer sur le bouton pour continuer."},
        {&imports::ImportRequests::AwaitLogbookExport, nullptr, "Premi il pulsante per continuare.",
         "Press the button to continue.", "Cliquez sur le bouton pour continuer."},
    };
    for (const Await& a : awaits) {
        if (!(f.Import.Requests.*a.flag))
            continue;
        const std::string& file = f.Import.Requests.AwaitedExportFile;
        if (file.empty() || !vcl::FileExists(file) || FileSizeOf(file) <= 0)
            continue;
        f.Import.Requests.*a.flag = false;
        ActivatePage(PagesDlgMod, 6);
        ShowInformation(Slots(a.italian, a.english, a.french));
        if (a.resumed)
            f.Import.Requests.*a.resumed = true;
        if (PagesDlgMod)
            PagesDlgMod->Files.Importalepelagordalfile1Click(Sender);
    }
}

// The progress window and bar, the DL7 chart after its picture was saved.
void CloseProgressAndChart(TMainForm& f) {
    // A top-level window can always take the focus: only its existence is asked.
    if (f.Import.Requests.CloseProgressRequested) {
        f.Import.Requests.CloseProgressRequested = false;
        f.Frame.Requests.CloseProgressRequested = true;
    }
    if (f.Frame.Requests.CloseProgressRequested && ProgressBarForm) {
        f.Frame.Requests.CloseProgressRequested = false;
        ProgressBarForm->Close();
    }
    // A handler that shows the frame's bar finds it hidden again on the first tick after it.
    if (f.ProgressBar.Visible() && f.ProgressBar.Enabled())
        f.ProgressBar.Hide();
    if (GraficFormDL7.IfBuilt() && GraficFormDL7->Visible() && f.Import.Requests.CloseDl7ChartRequested) {
        ++f.Import.Requests.Dl7ChartCloseCount;
        if (f.Import.Requests.Dl7ChartCloseCount > f.Import.Requests.Dl7ChartCloseTicks) {
            f.Import.Requests.CloseDl7ChartRequested = false;
            f.Import.Requests.Dl7ChartCloseCount = 0;
            GraficFormDL7->Close();
            f.Import.Requests.Dl7ChartForPrinting = false;
        }
    }
}

// The Doppler recording plays a tick after it was copied; the changed DL7 file is offered to
// Xmelda a few ticks after the Doppler window closed.
void ServeDelayedOffers(TMainForm& f) {
    if (f.Observations.Requests.PlayDopplerRequested) {
        ++f.Observations.Requests.DopplerPlayCount;
        if (f.Observations.Requests.DopplerPlayCount > f.Observations.Requests.DopplerPlayTicks) {
            f.Observations.Requests.PlayDopplerRequested = false;
            f.Observations.Requests.DopplerPlayCount = 0;
            PlayDopplerRecording(DopplerForm);
        }
    }
    if (f.Import.Requests.OfferXmlFolderRequested) {
        ++f.Import.Requests.XmlOfferCount;
        if (f.Import.Requests.XmlOfferCount > f.Import.Requests.XmlOfferTicks) {
            f.Import.Requests.OfferXmlFolderRequested = false;
            f.Import.Requests.XmlOfferCount = 0;
            if (f.Shared.DiagnosticMode && vcl::FileExists(f.Shared.ProgramPaths.XmlHelperProgram)) {
                f.Import.Requests.XmeldaParameters.clear();
                if (AskQuestion(Slots("Vuoi inserire i dati modificati finora nella \"Cartella Xml\" e nel "
                                      "database?\n\nAltrimenti puoi continuare modificando prima altri dati.",
                                      "Do you want to insert the modify data into the folder \"Cartella Xml\" and "
                                      "into the database?",
                                      "Voulez-vous insérer les données modifiées jusqu'à maintenant dans le dossier "
                                      "\"Cartella Xml\" et dans la base de données?\n\nVous pouvez autrement "
                                      "continuer en modifiant d'autres données.")))
                    f.Import.Requests.XmeldaParameters = f.Import.Requests.ChangedDl7File;
            }
        }
    }
}

// The changed DL7 file goes to Xmelda once nothing rewrites it any more. The program is started with
// the path as its one argument, hidden, never through a shell.
void StartXmelda(TMainForm& f) {
    if (f.Import.Requests.XmeldaParameters.empty() ||
        f.Import.Requests.XmeldaParameters == f.Import.Requests.Dl7FileInRewrite)
        return;
    const std::string file = f.Import.Requests.XmeldaParameters;
    f.Import.Requests.XmeldaParameters.clear();
    bool failed = false;
    try {
        // A program that cannot be started (it has disappeared) drops the hand-over without a message.
        vcl::GetLauncher().StartProgram(f.Shared.ProgramPaths.XmlHelperProgram, {file}, true);
    } catch (...) {
        failed = true;
    }
    if (!failed)
        return;
    // Tried again on a later tick.
    f.Import.Requests.XmeldaParameters = file;
    ShowInformation(Slots("File " + file + " non disponibile momentaneamente.", "File " + file + " not available now.",
                          "Fichier " + file + " momentanément indisponible."));
}

// The live readings of the simulated panel. They are written only while the tracing stands paused (a box open
// or the panel's Pause), and only for a profile being traced: a loaded profile's panel shows its own samples,
// which a box opened over it must not replace. The readings are held in range on every tick.
void WritePanelReadings(const TMDIChild* active) {
    const SensorChannelTable& channels = profile::DiveState().SensorChannels;
    const long double speed =
        VerticalSpeed(SensorValue(channels, 1, profile::WindowState().SpeedRaw), profile::DiveState().SpeedZeroPressure,
                      profile::DiveState().DiveParameters.Interval, profile::DiveState().DiveParameters.WaterDensity);
    profile::WindowState().VentilationRaw = LimitToChannel(channels, 3, profile::WindowState().VentilationRaw);
    const long double breathing = SensorValue(channels, 3, profile::WindowState().VentilationRaw);
    profile::WindowState().TemperatureRaw = LimitToChannel(channels, 2, profile::WindowState().TemperatureRaw);
    const long double temperature = SensorValue(channels, 2, profile::WindowState().TemperatureRaw);
    if (!shared::State().Language.MessageBoxShowing || !ComputerForm1 || !active || active->IsLoaded())
        return;
    ComputerForm1->ShowReadings(VerticalSpeedText(speed, shared::State().Language.LanguageIndex == 1),
                                BreathingText(breathing), TemperatureText(temperature));
}

// The menus and tool buttons follow the active profile window.
void UpdateCommandStates(TMainForm& f) {
    f.FilePrintItem.SetEnabled(false);
    f.FilePrintSetupItem.SetEnabled(false);
    TMDIChild* child = ActiveProfileWindow(f);
    if (!child) {
        f.FileOptions.SetEnabled(true);
        f.FileOptionsItem.SetEnabled(true);
        return;
    }
    f.FileOptions.SetEnabled(false);
    f.FileOptionsItem.SetEnabled(false);
    const std::string caption = child->Caption();
    if (caption.size() >= 3 && vcl::AnsiLowerCase(caption.substr(caption.size() - 3)) == "gfs") {
        f.FilePrintItem.SetEnabled(true);
        f.FilePrintSetupItem.SetEnabled(true);
    }
    child->MarkShownViews();
    for (vcl::TToolButton* button : {&f.ToolButton20, &f.ToolButton22}) {
        button->SetVisible(true);
        button->SetEnabled(true);
    }
    if (TRelievForm* survey = RelievForm.IfBuilt())
        survey->UnlinkFromOtherProfile(caption);
    // A planned dive's tracing has ended: the session workflow goes on (it clears the request itself).
    if (f.Research.Requests.ResumeWorkflowAfterTracing)
        RunCaught([&f] { GestisciModuli(&f); }, "GestisciModuli 2 error.");
}

}  // namespace

void TMainForm::TimerMainTimer(vcl::TObject* Sender) {
    // The ticks that run inside the error box of a failed tick would fail again and stack their boxes.
    if (tickErrorShowing_)
        return;
    bool failed = false;
    std::string failure;
    try {
        // The outgoing e-mails. The routine keeps the request while jobs are left and asks before each: the ticks
        // inside its questions do not start it again.
        if (Research.Requests.EmailJobsPending && !sendingEmails_) {
            FlagScope running(sendingEmails_);
            SendOutgoingEmails(this);
        }
        // The parameters dialog's request to end the program (the segmented profile's chaining declined) waits
        // while a profile is being traced: the end of the tracing asks whether to save it first.
        if (Profile.Dialog.ProgramCloseRequested && !Profile.Requests.LiveProfileActive) {
            Profile.Dialog.ProgramCloseRequested = 0;
            Frame.Requests.CloseRequested = true;
        }
        // An import's request stays set: the imports refuse every file until the program has closed.
        if (Import.Requests.CloseProgramRequested)
            Frame.Requests.CloseRequested = true;
        // A diver record's request stays set too: the record is not stored until the program has closed.
        if (Research.Requests.CloseProgramRequested)
            Frame.Requests.CloseRequested = true;
        // The program's close, once no e-mail job is left. The request stays: the close is repeated until the program
        // has ended.
        if (Frame.Requests.CloseRequested && !Research.Requests.EmailJobsPending)
            Close();
        ServeSeries(*this, Sender);
        BuildSessionWindowForItsRequests();
        CloseRequestedWindows(*this);
        ReopenProfiles(*this, Sender);
        CloseAboutBox(*this);
        // The session workflow after a profile closed. Not cleared here: the workflow clears the request at its start.
        if (Shared.OptionFlags.SurveyFeature && Research.Requests.ResumeWorkflowOnProfileClose &&
            !Profile.Requests.LiveProfileActive && !Profile.Requests.PreferencesOpen)
            RunCaught([this] { GestisciModuli(this); }, "GestisciModuli 1 error.");
        ServeSurveyWindow(*this, Sender);
        // The new session is created from the values the identification window shows.
        if (Research.Requests.AutoConfirmSessionForm) {
            Research.Requests.AutoConfirmSessionForm = false;
            if (SessionForm1)
                SessionForm1->ConfirmAndClose();
        }
        // The saturation through the surface intervals. The started flag keeps a second computation from starting
        // inside the first one's questions.
        if (Profile.Requests.SurfaceIntervalRequested) {
            Profile.Requests.SurfaceIntervalRequested = false;
            if (!Profile.Requests.SurfaceIntervalStarted) {
                Profile.Requests.SurfaceIntervalStarted = true;
                ComputeSurfaceIntervalSaturation({SaveDialog.FileName, [this, Sender] { FileNew1Execute(Sender); }});
                // A step after an earlier one of the chain does not fix the end moment again.
                if (Profile.Requests.SurfaceIntervalDone || Profile.Requests.SurfaceStepRepeated)
                    Profile.Requests.SurfaceStepRepeated = true;
                Profile.Requests.SurfaceIntervalDone = true;
            }
        }
        if (Profile.Requests.CloseDatePickerRequested) {
            Profile.Requests.CloseDatePickerRequested = false;
            CloseForm(DataTimePickerForm);
        }
        if (Research.Requests.FormsRequested) {
            Research.Requests.FormsRequested = false;
            RunCaught([this, Sender] { FileFormsExecute(Sender); }, "FileFormsExecute error.");
        }
        ResumeAwaitedImports(*this, Sender);
        CloseProgressAndChart(*this);
        if (Import.Requests.ShowDl7ProfileRequested) {
            Import.Requests.ShowDl7ProfileRequested = false;
            ShowDl7ProfileWindows();
        }
        ServeDelayedOffers(*this);
        if (Observations.Requests.ChooserConfirmRequested) {
            Observations.Requests.ChooserConfirmRequested = false;
            if (ChoiseForm)
                ChoiseForm->ButtonSiClick(Sender);
        }
        if (Import.Requests.SelectImportRequested) {
            Import.Requests.SelectImportRequested = false;
            if (SelectForm)
                SelectForm->Importa1Click(Sender);
        }
        if (Profile.Main.TensionReportsRequested) {
            Profile.Main.TensionReportsRequested = false;
            WriteTensionReports(this, Profile.Main.TensionReportsProfile);
        }
        // Xmelda. Its failure box would otherwise be opened again by every tick inside it.
        if (!startingXmelda_) {
            FlagScope running(startingXmelda_);
            StartXmelda(*this);
        }
        // The fast-help cursor.
        if (ToolButton16.Down())
            SetCursor(vcl::crHelp);
        else if (Cursor() == vcl::crHelp)
            SetCursor(vcl::crDefault);
        if (research::TPagesDlgMod* dialog = PagesDlgMod.IfBuilt())
            dialog->HidePPO2CaptionWithoutButton();
        // One sample of the real-time tracing.
        if (TMDIChild* child = ActiveProfileWindow(*this))
            TraceStep(child);
        // The step may have ended the tracing and closed its window: the active window is asked again.
        WritePanelReadings(ActiveProfileWindow(*this));
        UpdateCommandStates(*this);
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = "Unknown error";
    }
    // The rest of a failed tick is skipped; the platform's error box tells of it and the next tick runs as usual.
    if (failed) {
        FlagScope showing(tickErrorShowing_);
        vcl::ShowException(std::runtime_error(failure));
    }
}

void TMainForm::ShowDl7ProfileWindows() {
    if (DL7Form) {
        DL7Form->LoadProfile(DL7Form->ProfileFileName);
        if (Import.Requests.PlaceDl7BesideDialog) {
            Import.Requests.PlaceDl7BesideDialog = false;
            const int left = PagesDlgMod ? PagesDlgMod->Left() : 0;
            const int top = PagesDlgMod ? PagesDlgMod->Top() : 0;
            DL7Form->PlaceProfileGraph(left + 174, top + 228, 498, 115, false);
        } else {
            DL7Form->PlaceProfileGraph(0, 0, 640, 480, true);
        }
    }
    // A profile file without samples is not shown.
    if (GraficFormDL7 && DL7Form && DL7Form->Profile.SampleCount > 0)
        GraficFormDL7->Show();
}

}  // namespace app
