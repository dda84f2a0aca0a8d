/*
 * Runs the modal checklist in which a survey's species are ticked, counted, named locally and
 * linked to their photos. A fill builds the lines in the shared survey state and copies them into
 * the list box, and the handlers then find a line by the box's index, so both must keep the same
 * order and length. On closing, the box's ticks go back to the lines before the checklist is
 * closed into the survey. A search or a group choice does not refill the open list: it closes the
 * window, leaves a filter and raises a request on RelievForm. The photo commands work on the path
 * stored by the last click on a line.
 */
#include "observations/windows/OrgForm.h"

#include "common/FileChecks.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "observations/ObservationState.h"
#include "observations/OrganismArchive.h"
#include "observations/SpeciesChecklistHooks.h"
#include "observations/SpeciesGroups.h"
#include "observations/SpeciesPhotos.h"
#include "observations/windows/ImageForm1.h"
#include "observations/windows/LegendForm.h"
#include "observations/windows/RelievForm.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace observations {

vcl::LazyForm<TOrgForm> OrgForm;

namespace {

// Returns a reference to the shared state, so what the handlers write here is seen by the other
// code that uses it.
observations::SurveySpecies& Survey() {
    return observations::State().Species;
}

// The one-line input dialog with the caller's texts and an empty field; what is in the field when it closes.
std::string AskLine(const observations::InputRequest& r) {
    // An empty result stands both for a missing dialog and for an empty field, so callers cannot
    // tell the two apart.
    if (!IntroductionForm)
        return "";
    IntroductionForm->SetCaption(r.Title);
    IntroductionForm->Label1.SetCaption(r.Label1);
    IntroductionForm->Label2.SetCaption(r.Label2);
    IntroductionForm->Edit.SetText("");
    IntroductionForm->ShowModal();
    // The dialog is tested again because ShowModal runs the message loop, during which the form
    // may have gone.
    return IntroductionForm ? IntroductionForm->Edit.Text() : "";
}

// Fills the shared species table from the archive, after preparing the organism folder. The notes
// hook is handed on for the loader to use.
void LoadCatalogue() {
    observations::PrepareOrganismFolder();
    observations::LoadOrganismArchive(Survey().OrganismArchiveFile, Survey().Species,
                                      observations::OpenSurveyNotesHook());
}

}  // namespace

// The hook captures no window: it looks OrgForm up at each call, so it can be installed before the
// window exists and more than once.
void InstallOrgFormChecklist() {
    observations::OpenChecklistHook() = [](ChecklistKind kind, const std::string& filter) {
        if (OrgForm)
            OrgForm->FillChecklist(kind, filter);
    };
}

TOrgForm::TOrgForm() {
    SetName("OrgForm");
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(492);
    SetClientHeight(214);
    CheckListBoxOrg.SetName("CheckListBoxOrg");
    CheckListBoxOrg.SetAlign(vcl::alClient);
    CheckListBoxOrg.SetColumns(3);
    CheckListBoxOrg.OnClick = [this](vcl::TObject* s) { CheckListBoxOrgClick(s); };
    CheckListBoxOrg.OnDblClick = [this](vcl::TObject* s) { CheckListBoxOrgDblClick(s); };
    CheckListBoxOrg.OnClickCheck = [this](vcl::TObject* s) { CheckListBoxOrgClickCheck(s); };
    CheckListBoxOrg.SetPopupMenu(&PopupMenuOrg);
    SetPopupMenu(&PopupMenuOrg);
    PopupMenuOrg.OnPopup = [this](vcl::TObject* s) { PopupMenuOrgPopup(s); };

    vcl::TMenuItem& root = PopupMenuOrg.Items();
    // The order of these items is their order in the menu.
    for (vcl::TMenuItem* item :
         {&PopupAvvistamenti, &PopupNomeLocale, &PopupSeleziona, &PopupCerca, &PopupFoto, &PopupMostraFoto, &PopupEsci})
        root.Add(item);
    for (vcl::TMenuItem* item : {&Piu, &Meno, &DigitaClick})
        PopupAvvistamenti.Add(item);
    PopupNomeLocale.Add(&Inserisci);
    for (vcl::TMenuItem* item : {&Inserisciunafoto, &Eliminalafoto, &CercaunafotosuGoogle})
        PopupFoto.Add(item);
    // The group tree comes in menu order, each item after its parent.
    for (const observations::GroupMenuItem& g : observations::GroupMenuItems()) {
        // The table also lists the root of the group tree, but that item is a member already added
        // above, so no second one is made.
        if (g.Name == "PopupSeleziona")
            continue;
        auto item = std::make_unique<vcl::TMenuItem>();
        // The map's at() throws if the parent has not been made yet, so the table must keep each
        // parent ahead of its children.
        vcl::TMenuItem* parent = g.Parent == "PopupSeleziona" ? &PopupSeleziona : groupItems_.at(g.Parent).get();
        parent->Add(item.get());
        if (g.IsLeaf()) {
            // The handler captures its own copy of the name and so does not depend on the table's
            // entry.
            const std::string name = g.Name;
            item->OnClick = [this, name](vcl::TObject*) { GroupLeafClick(name); };
        }
        // The map owns the item while the parent menu was given its plain pointer. Moving the
        // unique_ptr does not move the item, so that pointer stays good.
        groupItems_[g.Name] = std::move(item);
    }
    Piu.OnClick = [this](vcl::TObject* s) { PiuClick(s); };
    Meno.OnClick = [this](vcl::TObject* s) { MenoClick(s); };
    DigitaClick.OnClick = [this](vcl::TObject* s) { DigitaClickClick(s); };
    Inserisci.OnClick = [this](vcl::TObject* s) { InserisciClick(s); };
    PopupCerca.OnClick = [this](vcl::TObject* s) { PopupCercaClick(s); };
    Inserisciunafoto.OnClick = [this](vcl::TObject* s) { InserisciunafotoClick(s); };
    Eliminalafoto.OnClick = [this](vcl::TObject* s) { EliminalafotoClick(s); };
    CercaunafotosuGoogle.OnClick = [this](vcl::TObject* s) { CercaunafotosuGoogleClick(s); };
    PopupMostraFoto.OnClick = [this](vcl::TObject* s) { PopupMostraFotoClick(s); };
    PopupEsci.OnClick = [this](vcl::TObject* s) { PopupEsciClick(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };

    // The survey window reaches the checklist, and the checklist's questions the boxes, through these.
    InstallOrgFormChecklist();
    // Neither hook holds on to this window, so both can still be called once it is gone.
    observations::Hooks().Ask = [](const std::string& text) { return AskQuestion(text); };
    observations::Hooks().Input = AskLine;
    // Must follow the building of the group tree, because the captions are set through GroupItem
    // for every entry of the table.
    FormCreate(this);
}

// The root of the tree is a member and not in the map, hence its own case. An unknown name gives
// null, and callers that use the result directly rely on the name being in the table.
vcl::TMenuItem* TOrgForm::GroupItem(const std::string& name) {
    if (name == "PopupSeleziona")
        return &PopupSeleziona;
    const auto found = groupItems_.find(name);
    return found == groupItems_.end() ? nullptr : found->second.get();
}

void TOrgForm::FormCreate(vcl::TObject*) {
    PopupAvvistamenti.SetCaption(Pick({"Aggiungi", "Add", "Ajoutez"}));
    Piu.SetCaption(Pick({"Aumenta di 1", "Increases of 1", "Augmentez de 1"}));
    Meno.SetCaption(Pick({"Diminuisci di 1", "Decreases of 1", "Diminuez de 1"}));
    DigitaClick.SetCaption(Pick({"Digita il numero", "Digit the  number", "Tapez le numéro"}));
    PopupNomeLocale.SetCaption(Pick({"Denominazione locale", "Local denomination", "Dénomination locale"}));
    Inserisci.SetCaption(
        Pick({"Inserisci la denominazione locale", "Add the local denomination", "Insérez la dénomination locale"}));
    PopupCerca.SetCaption(Pick({"Cerca", "Search", "Cherchez"}));
    // This loop also sets the caption of PopupSeleziona, which is why it has no line of its own
    // here.
    for (const observations::GroupMenuItem& g : observations::GroupMenuItems())
        GroupItem(g.Name)->SetCaption(Pick(g.Caption));
    PopupFoto.SetCaption(Pick({"Foto", "Photo", "Photo"}));
    Inserisciunafoto.SetCaption(Pick({"Inserisci una nuova foto", "Adds one new photo", "Insérez une nouvelle photo"}));
    Eliminalafoto.SetCaption(
        Pick({"Elimina la foto esistente", "Delete the existing photo", "Eliminez la photo existante"}));
    CercaunafotosuGoogle.SetCaption(
        Pick({"Cerca una foto su \"Google\"", "Search a photo on \"Google\"", "Cherchez une photo sur \"Google\""}));
    PopupMostraFoto.SetCaption(Pick({"Mostra le foto", "Show the photos", "Montrez les photos"}));
    PopupEsci.SetCaption(Pick({"Esci", "Exit", "Quittez"}));
}

// Rebuilds the box from the shared lines, texts first and ticks second, since a tick can only be
// set on an item that exists. It goes one way only; SyncChecks is the way back.
void TOrgForm::Mirror() {
    const auto& lines = Survey().Checklist.Lines;
    CheckListBoxOrg.Items().Clear();
    // The lines come sorted; the box keeps them in that order so that a line's index is its place in the list.
    for (const auto& line : lines)
        CheckListBoxOrg.Items().Add(line.Text);
    for (size_t i = 0; i < lines.size(); ++i)
        CheckListBoxOrg.SetChecked(static_cast<int>(i), lines[i].Checked);
}

// Copies the ticks from the box to the lines by index. The loop stops at the shorter of the two,
// so lines without an item in the box keep their value.
void TOrgForm::SyncChecks() {
    auto& lines = Survey().Checklist.Lines;
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < CheckListBoxOrg.Items().Count(); ++i)
        lines[i].Checked = CheckListBoxOrg.Checked(static_cast<int>(i));
}

// Builds the list, shows it and returns only when the window has closed. With an empty species
// table nothing is built or shown.
void TOrgForm::FillChecklist(ChecklistKind kind, const std::string& filter) {
    auto& s = Survey();
    if (s.Species.SpeciesCount <= 0)
        return;
    s.Checklist = observations::FillChecklist(s.Species, kind, filter, s.Recorded);
    Mirror();
    SetCaption(s.Checklist.Title);
    // The filter counts for one opening only. It is cleared after the list is built because the
    // caller may have passed this very string by reference.
    s.SpeciesGroupFilter.clear();
    // Must be set before ShowModal, as the clicks raised while the window appears are to be
    // ignored. FormActivate normally clears it; the line after ShowModal covers a window that
    // closed without being activated.
    opening_ = true;
    ShowModal();
    opening_ = false;
}

// Acts on the first activation after a fill only. Later ones, such as the return from a dialog,
// must leave the selected line and the caption with the local name alone.
void TOrgForm::FormActivate(vcl::TObject*) {
    if (!opening_)
        return;
    opening_ = false;
    // With no line selected, "show the photos" runs through the whole list instead of showing a
    // single species.
    CheckListBoxOrg.SetItemIndex(-1);
    SetCaption(Survey().Checklist.Title);
}

void FillFloraChecklist(const std::string& filter) {
    if (OrgForm)
        OrgForm->FillChecklist(ChecklistKind::Flora, filter);
}

void FillFaunaChecklist(const std::string& filter) {
    if (OrgForm)
        OrgForm->FillChecklist(ChecklistKind::Fauna, filter);
}

void TOrgForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // The ticks must reach the lines first, because CloseChecklist works on the lines and not on
    // the box.
    SyncChecks();
    observations::CloseChecklist(Survey().Checklist, Survey().Survey);
}

// Sets which commands can be used each time the menu opens. Count and local name need a ticked
// line, while the photo commands need only a selected one: a selected line without a tick offers
// photos but no count.
void TOrgForm::PopupMenuOrgPopup(vcl::TObject*) {
    const int i = CheckListBoxOrg.ItemIndex();
    const bool selected = CheckListBoxOrg.Items().Count() > 0 && i >= 0;
    const bool ticked = selected && CheckListBoxOrg.Checked(i);
    PopupAvvistamenti.SetEnabled(ticked);
    PopupNomeLocale.SetEnabled(ticked);
    PopupFoto.SetEnabled(selected);
    PopupSeleziona.SetEnabled(true);
    // Only the branch of the kind on show can be opened, R1 for flora and R2 for fauna.
    GroupItem("R1")->SetEnabled(Survey().Checklist.Kind == ChecklistKind::Flora);
    GroupItem("R2")->SetEnabled(Survey().Checklist.Kind == ChecklistKind::Fauna);
}

// Brings everything that depends on the current line up to date: the count in the menu, the local
// name in the caption and the photo path. The count commands call it too, to show the number they
// have just changed.
void TOrgForm::CheckListBoxOrgClick(vcl::TObject*) {
    if (opening_)
        return;
    if (LegendForm)
        LegendForm->Close();
    const int i = CheckListBoxOrg.ItemIndex();
    auto& s = Survey();
    // The index is -1 when no line is selected.
    if (i < 0 || i >= static_cast<int>(s.Checklist.Lines.size()))
        return;
    const auto& line = s.Checklist.Lines[static_cast<size_t>(i)];
    PopupAvvistamenti.SetCaption(Pick({"Numero di esemplari", "Number of exemplarys", "Nombre d'exemplaires"}) +
                                 line.Count);
    // The species table is read again at each click, and before the local name is looked up in its
    // rows.
    LoadCatalogue();
    ShowLocalNameInChecklistCaption(line.Text);
    // Inserting, deleting and searching for a photo all take their species from this path and not
    // from the list's index.
    s.Photos.CurrentPhotoPath = observations::MainPhotoPath(s.OrganismFolder, line.Text);
    Eliminalafoto.SetEnabled(!s.Photos.CurrentPhotoPath.empty() && vcl::FileExists(s.Photos.CurrentPhotoPath));
}

// Shows the photos of one line, again as long as a repeat is requested, and then serves a request
// to insert a photo. An index outside the list shows nothing, but pending requests are still dealt
// with.
void TOrgForm::PhotoStepOf(int index) {
    auto& s = Survey();
    for (;;) {
        if (index >= 0 && index < static_cast<int>(s.Checklist.Lines.size())) {
            // Here the catalogue is loaded only if the table is empty, unlike in the click
            // handler.
            if (s.Species.SpeciesCount == 0)
                LoadCatalogue();
            bool shown = false;
            ShowSpeciesPhotos(s.Checklist.Lines[static_cast<size_t>(index)].Text, shown);
        }
        if (!s.Photos.ShowAgainRequest)
            break;
        // Cleared before the next round, otherwise one request would repeat the photos for ever.
        s.Photos.ShowAgainRequest = false;
    }
    if (s.Photos.InsertRequest) {
        // Cleared before the insertion, so that one request opens the file dialog once.
        s.Photos.InsertRequest = false;
        InsertSpeciesPhoto();
    }
}

void TOrgForm::CheckListBoxOrgDblClick(vcl::TObject*) {
    PhotoStepOf(CheckListBoxOrg.ItemIndex());
}

// Carries a change of tick over to the line, then puts a newly ticked species through the
// protected species check. Removing a tick needs no check and ends early.
void TOrgForm::CheckListBoxOrgClickCheck(vcl::TObject*) {
    const int i = CheckListBoxOrg.ItemIndex();
    auto& s = Survey();
    if (i < 0 || i >= static_cast<int>(s.Checklist.Lines.size()))
        return;
    auto& line = s.Checklist.Lines[static_cast<size_t>(i)];
    const bool ticked = CheckListBoxOrg.Checked(i);
    observations::SetTicked(line, ticked);
    if (!ticked)
        return;
    switch (
        observations::CheckProtectedSpecies(line.Text, s.Survey, observations::State().Species.ProtectedSpeciesCheck)) {
        case observations::ProtectedOutcome::Refused:
            // The box and the line must both be unticked: FormClose copies the box over the lines,
            // so a tick left in the box would come back.
            CheckListBoxOrg.SetChecked(i, false);
            line.Checked = false;
            break;
        case observations::ProtectedOutcome::Reported:
            // Closing keeps the tick, since FormClose saves the ticks as with any other closing.
            Close();
            break;
        default:
            break;
    }
}

// Changes the count in the shared line, then runs the click handler so that the menu caption shows
// the new number.
void TOrgForm::PiuClick(vcl::TObject* Sender) {
    const int i = CheckListBoxOrg.ItemIndex();
    if (i < 0 || i >= static_cast<int>(Survey().Checklist.Lines.size()))
        return;
    observations::IncreaseCount(Survey().Checklist.Lines[static_cast<size_t>(i)]);
    CheckListBoxOrgClick(Sender);
}

// The counterpart of PiuClick. No lower limit is tested here; that is left to DecreaseCount.
void TOrgForm::MenoClick(vcl::TObject* Sender) {
    const int i = CheckListBoxOrg.ItemIndex();
    if (i < 0 || i >= static_cast<int>(Survey().Checklist.Lines.size()))
        return;
    observations::DecreaseCount(Survey().Checklist.Lines[static_cast<size_t>(i)]);
    CheckListBoxOrgClick(Sender);
}

// Asks for the count of the selected species. The name is copied first because it forms part of
// the question's last text, and the line is reached by its index again once the dialog has closed.
void TOrgForm::DigitaClickClick(vcl::TObject* Sender) {
    const int i = CheckListBoxOrg.ItemIndex();
    if (i < 0 || i >= static_cast<int>(Survey().Checklist.Lines.size()))
        return;
    const std::string text = Survey().Checklist.Lines[static_cast<size_t>(i)].Text;
    const std::string typed = AskLine(
        {Pick({"Introduci il numero di esemplari rilevati", "Introduce the number of exemplarys",
               "Insérez le nombre d'exemplaires"}),
         Pick({"Questo è il numero di esemplari della specie", "This is the number of exemplary of this marine life",
               "Ceci est le nombre d'exemplaires de l'espèce"}),
         text + Pick({" contemporaneamente rilevati.", " marine life.", " relevés."})});
    // If ParseTypedCount finds no number, the old count stays. An accepted number is stored as the
    // text CountText makes of it.
    if (const auto n = observations::ParseTypedCount(typed)) {
        Survey().Checklist.Lines[static_cast<size_t>(i)].Count = observations::CountText(*n);
        CheckListBoxOrgClick(Sender);
    }
}

// Asks what the species is called at the place of the dive and records the answer in the survey.
// An empty answer is passed on as well, so AddLocalName decides what to do with it.
void TOrgForm::InserisciClick(vcl::TObject*) {
    const int i = CheckListBoxOrg.ItemIndex();
    auto& s = Survey();
    if (i < 0 || i >= static_cast<int>(s.Checklist.Lines.size()))
        return;
    const std::string text = s.Checklist.Lines[static_cast<size_t>(i)].Text;
    const std::string place = observations::PlaceOfDive(s.Survey);
    // A known place is named in the question: "Elba" gives "In Elba" in Italian and English and "A
    // Elba" in French. Without one a general phrase is used.
    const std::string label1 =
        place.empty()
            ? Pick({"Nella località in cui ci si è immersi", "In the dive location", "Dans le site de plongée"})
            : Pick({"In " + place, "In " + place, "A " + place});
    const std::string typed =
        AskLine({Pick({"Introduci la denominazione locale di questa specie",
                       "Introduce the local denomination of this marine life",
                       "Insérez la dénomination locale de cette espèce"}),
                 label1,
                 Pick({"la specie " + text + " viene così denominata.", "The marine life " + text + " named.",
                       "L'espèce " + text + " est ainsi appelée."})});
    observations::AddLocalName(s.Survey, text, typed);
}

// Asks for a name or part of one and has the list opened again with it as the filter. If nothing
// is left after MakeXmlSafeText, the list stays open as it is.
void TOrgForm::PopupCercaClick(vcl::TObject*) {
    const std::string text = MakeXmlSafeText(AskLine(
        {Pick({"Introduci il nome da cercare", "Introduce the name to search", "Insérez le nom à rechercher"}),
         Pick({"Introduci il nome italiano o latino, intero o in parte,",
               "Introduce the italian or latin name , entire name or partially,", "Insérez le nom italien ou latin,"}),
         Pick({"della specie o della sua classificazione.", "of the marine life or its classification.",
               "de l'espèce ou de sa classification."})}));
    if (text.empty())
        return;
    // Read before Close, because closing runs CloseChecklist on the same checklist.
    const ChecklistKind kind = Survey().Checklist.Kind;
    Close();
    Survey().SpeciesGroupFilter = text;
    // The list is not filled from here, since this handler still runs inside the ShowModal of the
    // fill that opened it. The conditional picks one of two flags of RelievForm, and the
    // assignment sets the one picked.
    if (RelievForm)
        (kind == ChecklistKind::Flora ? RelievForm->RefillFloraRequest : RelievForm->RefillFaunaRequest) = true;
}

// Works like the search, but takes the kind from the table's entry and not from the list on show.
// A name that is unknown or not a leaf changes nothing and leaves the window open.
void TOrgForm::GroupLeafClick(const std::string& leaf) {
    const observations::GroupMenuItem* g = observations::FindGroupMenuItem(leaf);
    if (!g || !g->IsLeaf())
        return;
    Close();
    Survey().SpeciesGroupFilter = g->GroupName;
    if (RelievForm)
        (g->Fauna ? RelievForm->RefillFaunaRequest : RelievForm->RefillFloraRequest) = true;
}

void TOrgForm::ButtonOkClick(vcl::TObject* Sender) {
    PopupEsciClick(Sender);
}

void TOrgForm::PopupEsciClick(vcl::TObject*) {
    // The legend goes first, so that it does not stay open after the list it belongs to.
    if (LegendForm)
        LegendForm->Close();
    Close();
}

// Looks the species up by its exact text. The search does not stop at the first match, so if
// several rows have the same species, the last one with a local name decides.
void TOrgForm::ShowLocalNameInChecklistCaption(const std::string& species) {
    const auto& s = Survey();
    // Rows are numbered from 1, so SpeciesCount itself is a valid row.
    for (int n = 1; n <= s.Species.SpeciesCount; ++n) {
        const auto& row = s.Species.Row(n);
        if (row.Species != species)
            continue;
        const std::string local = observations::ItalianLocalName(row.LocalNames);
        // Starts from the checklist's own caption and not from the window's, so that names do not
        // pile up: "Flora" with the local name "x" gives "Flora: x", also after several clicks.
        if (!local.empty())
            SetCaption(s.Checklist.Caption + ": " + local);
    }
}

// With a line selected it shows that species only. Without one it tours the whole list, using a
// position and a stop flag in the shared state that code outside this method can change between
// photos.
void TOrgForm::PopupMostraFotoClick(vcl::TObject*) {
    auto& s = Survey();
    const int count = static_cast<int>(s.Checklist.Lines.size());
    if (count == 0)
        return;
    if (CheckListBoxOrg.ItemIndex() >= 0) {
        PhotoStepOf(CheckListBoxOrg.ItemIndex());
        return;
    }
    auto& photos = s.Photos;
    photos.TourOn = true;
    photos.TourStop = false;
    photos.TourPosition = 0;
    if (s.Species.SpeciesCount == 0)
        LoadCatalogue();
    while (!photos.TourStop) {
        bool shown = false;
        ShowSpeciesPhotos(s.Checklist.Lines[static_cast<size_t>(std::max(photos.TourPosition, 0))].Text, shown);
        // With three lines the tour shows 0, 1 and 2; at 2 the test 2 < 2 fails and the stop flag
        // ends the loop. A stop set from outside during a photo also ends it after that photo.
        if (photos.TourPosition < count - 1)
            ++photos.TourPosition;
        else
            photos.TourStop = true;
    }
    photos.TourOn = false;
}

void TOrgForm::InserisciunafotoClick(vcl::TObject*) {
    InsertSpeciesPhoto();
}

void TOrgForm::EliminalafotoClick(vcl::TObject*) {
    DeleteSpeciesPhoto();
}

// Copies a picture chosen by the user to the photo path of the current species, so it takes the
// name the species requires and not its own. The path is read once at the start, and the checks
// and the copy all use that value.
void TOrgForm::InsertSpeciesPhoto() {
    auto& s = Survey();
    const std::string target = s.Photos.CurrentPhotoPath;
    OpenDialog.Title = (Pick({"Seleziona un file contenente una foto in formato .jpg",
                              "Select a file containing one photo in .jpg format",
                              "Sélectionnez un fichier qui contient une photo au format .jpg"}));
    // Without the organism folder the dialog starts at the program drive, and the user is told
    // which folder was not found.
    if (vcl::DirectoryExists(s.OrganismFolder)) {
        OpenDialog.InitialDir = s.OrganismFolder;
    } else {
        OpenDialog.InitialDir = shared::State().ProgramPaths.ProgramDrive;
        ShowInformation("Not exists " + s.OrganismFolder);
    }
    OpenDialog.DefaultExt = "jpg";
    OpenDialog.Filter = (Pick({"Fotografie in formato jpg (.jpg)|*.jpg", "Photo on format jpg (.jpg)|*.jpg",
                               "Photographies au format jpg (.jpg)|*.jpg"}));
    if (!OpenDialog.Execute())
        return;
    const std::string chosen = OpenDialog.FileName;
    // Choosing the species' own photo ends here, as the file would be copied onto itself.
    if (chosen.empty() || chosen == target)
        return;
    // Keeps what follows the last slash or backslash: "C:\foto\a.jpg" gives "a.jpg". If there is
    // none, npos + 1 wraps to 0 and the whole text is kept.
    const std::string name = chosen.substr(chosen.find_last_of("/\\") + 1);
    const std::string species = observations::SpeciesOfPhotoPath(target);
    // A name that MakeXmlSafeText would change is refused and not corrected. Only the file name is
    // tested, not the folders before it.
    if (MakeXmlSafeText(name) != name) {
        ShowInformation(Pick({"Il nome del file contiene caratteri non consentiti, rinominalo.",
                              "The file name contains characters done not accepted, rename it.",
                              "Le nom du fichier contient des caractères non autorisés, rennomez-le."}));
        return;
    }
    // Only a species photo inside the organism folder is ever written.
    if (target.empty() || !observations::LiesInFolder(target, s.OrganismFolder))
        return;
    // Success is reported only if the copy reports it.
    if (CopyFileChecked(chosen, target))
        ShowInformation(Pick(
            {"La foto della specie \"" + species + "\" è stata estratta dal file \"" + name + "\".",
             "The photo of the marine life \"" + species + "\" it has been extracted from the file \"" + name + "\".",
             "La photo de l'espèce \"" + species + "\" a été extraite du fichier \"" + name + "\"."}));
}

// Deletes the current species' photo once the user agrees. The question comes before the tests on
// the path, so a "yes" may still end without a deletion or a message.
void TOrgForm::DeleteSpeciesPhoto() {
    auto& s = Survey();
    const std::string target = s.Photos.CurrentPhotoPath;
    const std::string species = observations::SpeciesOfPhotoPath(target);
    if (!AskQuestion(Pick({"Sei sicuro di voler eliminare la foto della specie \"" + species + "\"?",
                           "Are you sure to delete the photo of the marine life \"" + species + "\"?",
                           "Etes-vous sur de vouloir éliminer la photo de l'espèce \"" + species + "\"?"})))
        return;
    // Only a species photo inside the organism folder is ever deleted.
    if (target.empty() || !vcl::FileExists(target) || !observations::LiesInFolder(target, s.OrganismFolder))
        return;
    if (!vcl::DeleteFile(target))
        return;
    // The file is gone, so the command is switched off until a click on a line finds a photo
    // again. The stored path stays, and a new photo can be inserted there directly.
    Eliminalafoto.SetEnabled(false);
    ShowInformation(Pick({"La foto della specie \"" + species + "\" è stata eliminata.",
                          "The marine life photo \"" + species + "\" it has been eliminated.",
                          "La photo de l'espèce \"" + species + "\" a été éliminée."}));
}

// Opens the photo search page in the browser once the user agrees. PhotoSearchPage is not given
// the species, so the name goes to the clipboard for the user to paste into the search box.
void TOrgForm::CercaunafotosuGoogleClick(vcl::TObject*) {
    if (!AskQuestion(Pick({"Sei connesso ad internet e vuoi cercare ora una foto di questa specie su \"Google\"?",
                           "Are you online? Do you want to search a new photo of this marine life on \"Google\"?",
                           "Vous etes connecté  à internet. Voulez-vous chercher une photo de cette espèce "
                           "sur\"Google\"?"})))
        return;
    const std::string species = observations::SpeciesOfPhotoPath(Survey().Photos.CurrentPhotoPath);
    // Done before the message, which tells the user that the name has already been copied.
    vcl::Clipboard().SetAsText(species);
    ShowInformation(Pick(
        {"Il nome della specie \"" + species +
             "\" è stato copiato negli appunti.\n\nPuoi incollarlo nell'apposita "
             "casella di ricerca di \"Google\" semplicemente utilizzando la scelta di menu Modifica->Incolla del tuo "
             "browser oppure premendo il tasto Ctrl e contemporaneamente il tasto v.\n\nPremi il pulsante ed attendi "
             "l'apertura della pagina internet di \"Google\" ...",
         "The name of this marine life \"" + species +
             "\" it has been copied in the notes.\n\nYou can paste it in "
             "the appropriate case of search of \"Google\" simply using the choice of menu Edit->Paste yours browser "
             "or "
             "pressing the \"Ctrl\" and at the same time \"v\" key.\n\nYou press the button and you attend the opening "
             "of the internet page of \"Google\" ...",
         "Le nom de l'espèce \"" + species +
             "\" a été copié dans le bloc-notes.\n\nVous pouvez le coller dans la "
             "fenetre de recherche de \"Google\" simplement en utilisant dans le menu Modifier->Coller de votre "
             "browser "
             "ou cliquant en meme temps sur les touches ctrl+v. \n\nCliquez et attendez l'ouverture de la page "
             "internet "
             "de \"Google\" ..."}));
    // This hook is optional, hence the test. It runs before the launcher is asked to open the
    // page.
    if (observations::Hooks().PageOpened)
        observations::Hooks().PageOpened();
    vcl::GetLauncher().OpenUrl(observations::PhotoSearchPage());
}

}  // namespace observations
