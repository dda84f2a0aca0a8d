// The dive page's list commands and companion windows: the popup's delete, profile and Doppler items, the profile
// and survey buttons, and the profile-template box. The work is in research/DiveListCommands; the windows above
// the research records (survey window, profile window) are reached through research::DiveCompanions().
#include <string>
#include <vector>

#include "common/DialogFilters.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DiveListCommands.h"
#include "research/forms/DivePageState.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/DivePage.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace research {

namespace {

// An empty path, a missing file and a failed load all give an empty list, so the caller needs no
// error path of its own. The tests run left to right: the load is tried only once the path is
// known to name an existing file.
std::vector<std::string> LinesOf(const std::string& path) {
    vcl::TStringList lines;
    if (path.empty() || !vcl::FileExists(path) || !common::LoadStationLines(path, lines))
        return {};
    return lines.Lines();
}

// The DL7 file of the diver's list that shows the dive, if any.
std::optional<std::string> Dl7FileShowing(const std::string& diveName) {
    // The list's path comes from a freshly built diver record, so the search takes only the dive's
    // name. The predicate lets the search test on disk whether a listed file still exists. No
    // value means that no listed file matched.
    research::Subacqueo diver;
    return research::Dl7FileOfDive(LinesOf(diver.Dl7FilesListFile), diveName,
                                   [](const std::string& path) { return vcl::FileExists(path); });
}

// Read anew at each call and returned by value, so the folder is never one remembered from an
// earlier diver.
std::string CurrentDiverFolder() {
    research::Subacqueo diver;
    return diver.DiverFolder;
}

}  // namespace

// Names the popup's items, puts them in the menu and ties each control to its handler. The
// handlers and the template hook capture this page by pointer, so the page must live as long as
// the controls and the dialog's hooks can still call it.
void DivePage::BuildListCommands() {
    Eliminaimmersione1.SetName("Eliminaimmersione1");
    Eliminaimmersione1.SetCaption("Elimina l'immersione selezionata");
    Mostrailprofilo1.SetName("Mostrailprofilo1");
    Mostrailprofilo1.SetCaption("Mostra il profilo dell'immersione selezionata");
    Doppler.SetName("Doppler");
    Doppler.SetCaption("Doppler");
    ConvalidaTuttePelagor1.SetName("ConvalidaTuttePelagor1");
    // Delete, profile and Doppler come before the validation of every form.
    PopupMenuPelagor.Items().Insert(0, &Doppler);
    // Each insertion at 0 pushes the earlier ones down, so the calls run in reverse of the order
    // on screen: delete first, then profile, then Doppler, then whatever the menu already held.
    PopupMenuPelagor.Items().Insert(0, &Mostrailprofilo1);
    PopupMenuPelagor.Items().Insert(0, &Eliminaimmersione1);
    Eliminaimmersione1.OnClick = [this](vcl::TObject* s) { Eliminaimmersione1Click(s); };
    Mostrailprofilo1.OnClick = [this](vcl::TObject* s) { Mostrailprofilo1Click(s); };
    Doppler.OnClick = [this](vcl::TObject* s) { DopplerClick(s); };
    SpeedButtonProfile.OnClick = [this](vcl::TObject* s) { SpeedButtonProfileClick(s); };
    ComboBoxEdit137.OnChange = [this](vcl::TObject* s) { ComboBoxEdit137Change(s); };
    // The dialog's activation lists the templates whose profiles exist.
    Dialog.PageHooks.SetTemplateItems = [this](const std::vector<std::string>& items) {
        // Clearing first makes each call replace the list; otherwise every activation of the
        // dialog would add the templates again.
        ComboBoxEdit137.Items().Clear();
        for (const std::string& item : items)
            ComboBoxEdit137.Items().Add(item);
    };
}

// Sets which items are enabled each time the menu opens, from the selected dive and its check
// mark. ItemSelected is tested first, so Checked is never asked about an index when nothing is
// selected.
void DivePage::PopupMenuPelagorPopup(vcl::TObject*) {
    const bool validated = ItemSelected() && CheckListBoxImmPers.Checked(CheckListBoxImmPers.ItemIndex());
    Eliminaimmersione1.SetEnabled(validated);
    Doppler.SetEnabled(validated);
    if (!validated) {
        Mostrailprofilo1.SetEnabled(false);
    } else {
        const std::string dive = CheckListBoxImmPers.Items()[CheckListBoxImmPers.ItemIndex()];
        // The profile item takes the same tests, in the same order, as SpeedButtonProfileClick: an
        // empty profile rules it out at once, and only then is the form selected and the DL7 list
        // read. A change to one of the two should be made in the other, or the menu will offer
        // what the click refuses.
        if (research::DiveProfileEmpty(CurrentDiverFolder(), dive)) {
            Mostrailprofilo1.SetEnabled(false);
        } else {
            SelectCurrentDiveForm();
            // Offered only when a DL7 file of the diver shows the dive.
            Mostrailprofilo1.SetEnabled(Dl7FileShowing(dive).has_value());
        }
    }
    // Needs two dives or more, the first of them checked, and diagnostic mode. The count comes
    // first, so Checked(0) is not asked of an empty list; with one dive the item stays disabled
    // even in diagnostic mode.
    ConvalidaTuttePelagor1.SetEnabled(CheckListBoxImmPers.Items().Count() >= 2 && CheckListBoxImmPers.Checked(0) &&
                                      shared::State().DiagnosticMode);
}

void DivePage::Eliminaimmersione1Click(vcl::TObject*) {
    if (!AskQuestion(Slots("Vuoi veramente eliminare l'immersione selezionata?\n\nL'eliminazione è irreversibile.",
                           "Do you want to delete the select dive?\n\nThe elimination is irreversible.",
                           "Etes-vous certain de vouloir éliminer la plongée sélectionnée?\n\nL’élimination est "
                           "irréversible.")))
        return;
    for (vcl::TSpeedButton* b : {&SpeedButtonDop, &SpeedButtonProfile, &SpeedButtonOss, &SpeedButtonReb})
        b->Hide();
    // Deletion needs a visible page, a selected dive and a current diver; if one is lacking,
    // nothing is deleted even after the user has agreed.
    if (!Showing() || !ItemSelected() || shared::State().CurrentDiverSlots.DiverKey.empty())
        return;
    // Index and name are both taken before the deletion: the name tells DeleteDiveOfCurrentDiver
    // which dive to remove, the index tells the list which line to drop afterwards.
    const int index = CheckListBoxImmPers.ItemIndex();
    const std::string dive = CheckListBoxImmPers.Items()[index];
    // The sheet is hidden while the records and the list change and is shown again at the end,
    // whatever the result. With a result other than the two deletions, the list and the form's
    // state are left as they were.
    Sheet.Hide();
    const research::DiveDeletion result = research::DeleteDiveOfCurrentDiver(dive);
    if (result == research::DiveDeletion::Deleted || result == research::DiveDeletion::DeletedLast) {
        CheckListBoxImmPers.Items().Delete(index);
        // The deleted form is gone: its pending changes must not be stored again by the next selection.
        research::DivePageFlags().DiveFormModified = false;
        // Cleared together with the modified flag, before either branch below refreshes the page.
        // With the last dive gone there is no list to load, so the page goes to its no-dive state
        // instead.
        shownItem_.clear();
        if (result == research::DiveDeletion::DeletedLast)
            ShowNoDivePlanned();
        else
            LoadDiveList();
    }
    Sheet.Show();
}

void DivePage::Mostrailprofilo1Click(vcl::TObject* Sender) {
    // Raised before the shared handler runs, because that handler only files a request for the
    // main timer. This flag is the one difference between the menu item and the profile button.
    imports::State().Requests.PlaceDl7BesideDialog = true;
    SpeedButtonProfileClick(Sender);
}

void DivePage::DopplerClick(vcl::TObject* Sender) {
    SpeedButtonDopClick(Sender);
}

// Finds the DL7 file that shows the selected dive and asks for its window; it opens nothing
// itself. A dive with an empty profile and a dive that no DL7 file shows end in the same message,
// and neither raises the request.
void DivePage::SpeedButtonProfileClick(vcl::TObject*) {
    if (!ItemSelected())
        return;
    const std::string dive = CheckListBoxImmPers.Items()[CheckListBoxImmPers.ItemIndex()];
    if (research::DiveProfileEmpty(CurrentDiverFolder(), dive)) {
        ShowInformation(Slots("Il profilo di quest'immersione non è disponibile.",
                              "The profile of this dive is not available.",
                              "Le profil de cette plongée n’est pas disponible."));
        return;
    }
    SelectCurrentDiveForm();
    const std::optional<std::string> dl7 = Dl7FileShowing(dive);
    if (!dl7) {
        // A dive planned on a stored profile's values has no profile of its own until a DL7 file shows it.
        ShowInformation(Slots("Il profilo di quest'immersione non è disponibile.",
                              "The profile of this dive is not available.",
                              "Le profil de cette plongée n’est pas disponible."));
        return;
    }
    // The file name is set before the request is raised, so that the window has its file when the
    // timer acts on it. The form pointer may be null; then the name is not passed on, but the
    // request is still raised.
    if (DL7Form)
        DL7Form->ProfileFileName = *dl7;
    // The main timer shows the DL7 profile window and chart on its next tick.
    imports::State().Requests.ShowDl7ProfileRequested = true;
}

// Opens the survey window for the current dive form. PrepareDiveSurveys starts the opening data
// from the form's file, then the page's own fields fill in times, depth, position and altitude, so
// the window gets what is on screen, including edits not yet stored.
void DivePage::SpeedButtonOssClick(vcl::TObject*) {
    const std::string& form = shared::State().CurrentFileSlots.DiveFormFile;
    if (form.empty() || shared::State().CurrentDiverSlots.DiverKey.empty())
        return;
    // Without the diver's consent no survey form may be filled in for him.
    if (!research::State().Diver.CurrentDiverConsent) {
        ShowInformation(
            Slots("Il sub non ha autorizzato il trattamento dei propri dati personali.\n\nNon è quindi "
                  "possibile compilare le schede per i rilevamenti ambientali.",
                  "Is not possible to complete the form  \"privacy law restriction\".",
                  "Is not possible to complete the form  \"privacy law restriction\"."));
        return;
    }
    research::DiveSurveyOpening opening = research::PrepareDiveSurveys(form);
    opening.StartTime = Edit65.Text();
    // An empty total time stays unknown: ":00" alone is no time the survey window can read.
    const std::string total = Edit67.Text();
    // Seconds are added to a time shorter than hh:mm:ss: "00:45" has 5 characters and becomes
    // "00:45:00", while "00:45:00" has 8 and passes unchanged.
    opening.TotalTime = !total.empty() && total.size() < 8 ? total + ":00" : total;
    opening.MaxDepth = Edit69.Text();
    opening.Latitude = Edit81.Text();
    opening.Longitude = Edit82.Text();
    opening.Altitude = ComboBoxEdit84.Text();
    // Tested after the page's values have been filled in, and done before the window opens, so the
    // temporary listing is already there when the surveys appear.
    if (research::SurveysOnProfile(opening))
        research::ListProfileXmlAsTemporary(opening.ProfileFile);
    // The survey window is reached through a hook that may not be set; the fallback then names the
    // window that could not be shown.
    if (research::DiveCompanions().OpenSurveys)
        research::DiveCompanions().OpenSurveys(opening);
    else
        NoWindowInstalled("TRelievForm.ShowModal");
}

// Turns the choice in the box into a template name, writes that name into the dive's comment and
// stores the result through the dialog's OK handler. An entry containing " ..." asks for a file;
// any other text is looked up as a template. A cancelled dialog leaves the name empty, and the
// comment is still passed through CommentWithTemplate with that empty name.
void DivePage::ComboBoxEdit137Change(vcl::TObject*) {
    const std::string text = ComboBoxEdit137.Text();
    std::string chosen;
    if (text.find(" ...") != std::string::npos) {
        ComboBoxEdit137.SetItemIndex(0);
        // This is a reference to the main open dialog's settings, not a copy, so the title,
        // extension and filter set here change what its other users see.
        vcl::FileDialogSettings& open = imports::MainOpenDialog();
        open.Title =
            Pick({"Seleziona un file contenente un Profilo d'Immersione", "Select a file containing a dive Profile",
                  "Sélectionnez un fichier contenant un Profil de plongée"});
        open.DefaultExt = "gfs|";
        open.Filter = Pick({"Profili d'immersione (.gfs;)|*.gfs;", "Dive profiles (.gfs;)|*.gfs;",
                            "Profils de plongée (.gfs;)|*.gfs;"});
        // Both conditions must hold: the dialog was confirmed and the name contains ".gfs" in
        // lower case. Otherwise chosen stays empty.
        if (imports::ExecuteMainOpenDialog() && open.FileName.find(".gfs") != std::string::npos)
            chosen = open.FileName;
        // Called whether the dialog was confirmed or cancelled, since the shared settings were
        // changed in both cases.
        SetOpenDialogFilter(open);
    } else {
        chosen = research::TemplateFileForChoice(text);
    }
    // Only the bare name goes into the comment: a chosen file "Deep40.gfs" in any folder gives
    // "Deep40".
    const std::string name = chosen.empty() ? std::string() : vcl::ChangeFileExt(vcl::ExtractFileName(chosen), "");
    // Line breaks at the end are stripped before the template name is merged, so that "note\r\n"
    // is handled as "note" and blank lines do not pile up with repeated choices.
    std::string comment = MemoCommento.Lines().Text();
    while (!comment.empty() && (comment.back() == '\n' || comment.back() == '\r'))
        comment.pop_back();
    MemoCommento.Lines().SetText(research::CommentWithTemplate(comment, name));
    // Text set by code does not make the focus leave the memo, so its exit handler is called by
    // hand, if there is one. It must run before the OK handler below, which would otherwise go
    // ahead without the memo's exit step.
    if (MemoCommento.OnExit)
        MemoCommento.OnExit(&MemoCommento);
    Dialog.OKBtnClick(&Dialog);
}

}  // namespace research
