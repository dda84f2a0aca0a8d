/*
 * Runs the page where a diver's daily logs are listed, shown, edited and validated. LoadDayList
 * fills the list and visits each entry; a visit or click sets the shared CurrentDayFormFile, and
 * the ModuloGiorno built after that shows itself through the hooks installed here, or reads the
 * controls back through them. The file must therefore be chosen before a form object is built.
 * Shared flags tell whether the shown form has unsaved changes and whether the list is being
 * walked, and shownItem_ remembers which entry the controls belong to.
 */
#include "research/windows/diver/DayPage.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/records/FieldDefaults.h"
#include "research/records/ListedNames.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/TickValidation.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// The answer is looked for in three languages, whatever the current one, and anywhere in the text,
// so a longer answer that contains one of the words counts too.
bool ContainsTables(const std::string& plan) {
    return plan.find("Tabelle") != std::string::npos || plan.find("Tables") != std::string::npos ||
           plan.find("Tableaux") != std::string::npos;
}

// The whole text must match, so "Altro sub" does not count as "Altro".
bool IsOtherAnswer(const std::string& text) {
    return text == "Altro" || text == "Other" || text == "Autre";
}

}  // namespace

DayPage::DayPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {
    CheckListBoxScheGior.SetName("CheckListBoxScheGior");
    LabelGiorno.SetName("LabelGiorno");
    LabelPrivacy5b.SetName("LabelPrivacy5b");
    SpeedButtonOkModificheGio.SetName("SpeedButtonOkModificheGio");
    ConvalidaTutteSchedeGiornaliere1.SetCaption("Convalida tutto");
    PopupMenuGiorni.Items().Add(&ConvalidaTutteSchedeGiornaliere1);
    CheckListBoxScheGior.SetPopupMenu(&PopupMenuGiorni);
    // The lists and captions are filled before the handlers below are assigned, so nothing set by
    // Layout can mark a form as modified.
    Layout();
    CheckListBoxScheGior.OnClick = [this](vcl::TObject* s) { CheckListBoxScheGiorClick(s); };
    CheckListBoxScheGior.OnClickCheck = [this](vcl::TObject* s) { CheckListBoxScheGiorClickCheck(s); };
    CheckListBoxScheGior.OnMouseMove = [this](vcl::TObject* s, vcl::TShiftState sh, int x, int y) {
        CheckListBoxScheGiorMouseMove(s, sh, x, y);
    };
    SpeedButtonOkModificheGio.OnClick = [this](vcl::TObject* s) { SpeedButtonOkModificheGioClick(s); };
    PopupMenuGiorni.OnPopup = [this](vcl::TObject* s) { PopupMenuGiorniPopup(s); };
    ConvalidaTutteSchedeGiornaliere1.OnClick = [this](vcl::TObject* s) { ConvalidaTutteSchedeGiornaliere1Click(s); };
    Edit124.OnExit = [this](vcl::TObject* s) { Edit124Exit(s); };
    Edit125.OnExit = [this](vcl::TObject*) { MarkDayFormModified(); };
    // Fields 3 to 9 need only the colour and the modified mark. Fields 10 and 11, the dive plan
    // and its tables, get their own handlers below because they also show, hide and fill other
    // controls.
    for (int field = 3; field <= 9; ++field) {
        vcl::TComboBox& box = Choice(field);
        box.OnChange = [this, &box](vcl::TObject*) { ChoiceBoxChange(box); };
    }
    ComboBoxEdit133.OnChange = [this](vcl::TObject* s) { ComboBoxEdit133Change(s); };
    ComboBoxEdit134.OnChange = [this](vcl::TObject* s) { ComboBoxEdit134Change(s); };
    Edit135.OnExit = [this](vcl::TObject* s) { Edit135Exit(s); };
    for (int field = 3; field <= 11; ++field) {
        vcl::TComboBox& box = Choice(field);
        // Control numbers run 123 ahead of field numbers: field 3 is ComboBoxEdit126 and field 11
        // is ComboBoxEdit134. The same number is the key under which a double click stores a
        // default.
        const int index = 123 + field;
        box.SetName("ComboBoxEdit" + vcl::IntToStr(index));
        box.OnDblClick = [this, index, &box](vcl::TObject*) { ComboBoxEditDblClick(index, box); };
    }
    // For k from 0 to 14 the names run from CheckBox23 and Edit136 to CheckBox37 and Edit150,
    // matching the members that Medication and MedicationName return.
    for (int k = 0; k < 15; ++k) {
        Medication(k).SetName("CheckBox" + vcl::IntToStr(23 + k));
        MedicationName(k).SetName("Edit" + vcl::IntToStr(136 + k));
        Medication(k).OnClick = [this, k](vcl::TObject*) { MedicationClick(k); };
        Medication(k).OnExit = [this](vcl::TObject*) { MarkDayFormModified(); };
        MedicationName(k).OnExit = [this, k](vcl::TObject*) { MedicationNameExit(k); };
    }
    Edit124.SetName("Edit124");
    Edit125.SetName("Edit125");
    Edit135.SetName("Edit135");
    InstallHooks();
    // The page starts empty; the controls come back when LoadDayList finds at least one form.
    ShowNoDayForm();
}

// The hooks hold a pointer to this page, so they are emptied before it goes. The qualified name is
// needed because a plain DayPage inside the class means the class and not the function.
DayPage::~DayPage() {
    research::DayPage() = {};
}

// Takes a field number from 3 to 11 and does not check it; field 3 is the first box. The order of
// the array is the order of the fields in the form, so it must not change alone.
vcl::TComboBox& DayPage::Choice(int field) {
    vcl::TComboBox* boxes[] = {&ComboBoxEdit126, &ComboBoxEdit127, &ComboBoxEdit128, &ComboBoxEdit129, &ComboBoxEdit130,
                               &ComboBoxEdit131, &ComboBoxEdit132, &ComboBoxEdit133, &ComboBoxEdit134};
    return *boxes[field - 3];
}

// Takes k from 0 to 14, unchecked. MedicationName uses the same k, so a box and its text field
// always stand at the same place in the two arrays.
vcl::TCheckBox& DayPage::Medication(int k) {
    vcl::TCheckBox* boxes[] = {&CheckBox23, &CheckBox24, &CheckBox25, &CheckBox26, &CheckBox27,
                               &CheckBox28, &CheckBox29, &CheckBox30, &CheckBox31, &CheckBox32,
                               &CheckBox33, &CheckBox34, &CheckBox35, &CheckBox36, &CheckBox37};
    return *boxes[k];
}

vcl::TEdit& DayPage::MedicationName(int k) {
    vcl::TEdit* edits[] = {&Edit136, &Edit137, &Edit138, &Edit139, &Edit140, &Edit141, &Edit142, &Edit143,
                           &Edit144, &Edit145, &Edit146, &Edit147, &Edit148, &Edit149, &Edit150};
    return *edits[k];
}

void DayPage::Layout() {
    const int lang = CurrentLanguage();
    CheckListBoxScheGior.SetBounds(4, 24, 180, 520);
    LabelGiorno.SetBounds(4, 4, 700, 18);
    // This label has the same place and size as Label51, at y 174. When privacy applies, one is
    // hidden and the other shown, so the notice replaces the medication heading.
    LabelPrivacy5b.SetBounds(190, 24 + 6 * 24 + 6, 400, 18);
    LabelPrivacy5b.SetCaption(Text3{"Dati riservati", "Reserved data", "Données réservées"}.In(lang));
    LabelPrivacy5b.Hide();
    vcl::TLabel* labels[] = {&Label39, &Label40, &Label41, &Label42, &Label43, &Label44, &Label45, &Label46,
                             &Label47, &Label48, &Label49, &Label50, &Label51, &Label52, &Label53};
    for (int i = 0; i < 15; ++i)
        labels[i]->SetName("Label" + vcl::IntToStr(39 + i));
    const Text3 captions[] = {{"Data", "Date", "Date"},
                              {"Località", "Place", "Lieu"},
                              {"Stato generale", "General state", "Etat général"},
                              {"Esercizio fisico nelle 24 ore", "Exercise in 24 hours", "Exercice dans les 24 heures"},
                              {"Alcolici ieri", "Alcohol yesterday", "Alcool hier"},
                              {"Posizione", "Platform", "Position"},
                              {"Ambiente", "Environment", "Environnement"},
                              {"Programma", "Program", "Programme"},
                              {"Proposito", "Purpose", "Objet"},
                              {"Dive plan", "Dive plan", "Dive plan"},
                              {"Tabelle usate", "Tables used", "Tables utilisées"},
                              {"Altre tabelle", "Other tables", "Autres tables"}};
    // The captions, fields and labels are matched by position, with form field 1 at index 0, so an
    // entry moved in one array must move in all three.
    vcl::TControl* fields[] = {&Edit124,         &Edit125,         &ComboBoxEdit126, &ComboBoxEdit127,
                               &ComboBoxEdit128, &ComboBoxEdit129, &ComboBoxEdit130, &ComboBoxEdit131,
                               &ComboBoxEdit132, &ComboBoxEdit133, &ComboBoxEdit134, &Edit135};
    vcl::TLabel* fieldLabels[] = {&Label39, &Label40, &Label41, &Label42, &Label43, &Label44,
                                  &Label45, &Label46, &Label47, &Label48, &Label49, &Label50};
    for (int i = 0; i < 12; ++i) {
        // Six rows to a column: index 7 gives x 520 and y 48, the second row on the right, with
        // its field 172 pixels further along.
        const int x = 190 + (i / 6) * 330, y = 24 + (i % 6) * 24;
        fieldLabels[i]->SetBounds(x, y + 3, 170, 18);
        fieldLabels[i]->SetCaption(captions[i].In(lang));
        fields[i]->SetBounds(x + 172, y, 150, 21);
    }
    // One row for each choice field, beginning with field 3, with the answers separated by line
    // breaks. The second column is used for language 1 and the first for any other.
    const char* items[][2] = {
        {"Riposato\nStanco\nEsausto", "Rested\nTired\nExhausted"},
        {"Nessuno\nLeggero\nModerato\nPesante", "None\nLight\nModerate\nHeavy"},
        {"Si\nNo", "Yes\nNo"},
        {"Spiaggia\nBarca\nNoleggio\nCrociera\nAltro", "Beach\nBoat\nCharter\nLiveaboard\nOther"},
        {"Mare\nLago\nGrotta\nSifone\nGhiaccio\nAltro", "Sea\nLake\nCave\nSpring\nIce\nOther"},
        {"Ricreativo\nDidattico\nMedico\nAltro", "Recreational\nTraining\nMedical\nOther"},
        {"Turismo\nStudio\nRicerca\nFotografia\nAltro", "Tourism\nStudy\nResearch\nPhotography\nOther"},
        {"Computer\nTabelle\nSoftware\nNiente\nAltro sub\nAltro", "Computer\nTables\nSoftware\nNothing\nBuddy\nOther"},
        {"PADI\nNAUI\nUS Navy\nBSAC\nBuhlmann\nAltro", "PADI\nNAUI\nUS Navy\nBSAC\nBuhlmann\nOther"}};
    for (int field = 3; field <= 11; ++field)
        Choice(field).Items().SetText(items[field - 3][lang == 1 ? 1 : 0]);
    Label51.SetBounds(190, 24 + 6 * 24 + 6, 400, 18);
    Label51.SetCaption(Text3{"Farmaci presi oggi", "Medication taken today", "Médicaments pris aujourd'hui"}.In(lang));
    Label52.Hide();
    Label53.Hide();
    const Text3 medications[] = {{"Anti-allergici", "Allergy", "Anti-allergiques"},
                                 {"Antibiotici", "Antibiotics", "Antibiotiques"},
                                 {"Anti-depressivi", "Anti-depressant", "Anti-dépresseurs"},
                                 {"Antiepilettici", "Anti-epileptics", "Antiépileptiques"},
                                 {"Anti-asma", "Asthma", "Anti-asthme"},
                                 {"Contraccettivi", "Birth control", "Contraceptifs"},
                                 {"Anti-pressione", "Blood pressure", "Anti-hypertenseurs"},
                                 {"Decongestionanti", "Decongestant", "Décongestionnants"},
                                 {"Anti-diarroici", "Diarrhea", "Anti-diarrhéiques"},
                                 {"Anti-raffreddore e influenza", "Flu or cold", "Rhume et grippe"},
                                 {"Cuore e circolazione", "Heart and circulation", "Coeur et circulation"},
                                 {"Insulina", "Insulin", "Insuline"},
                                 {"Anti-diabetici orali", "Oral antidiabetic", "Antidiabétiques oraux"},
                                 {"Antidolorifici", "Pain relief", "Analgésiques"},
                                 {"Altro", "Other", "Autre"}};
    for (int k = 0; k < 15; ++k) {
        // Eight rows to a column, beginning at y 196 under the heading: k 10 falls at x 520 and y
        // 244. The button below starts at y 396, under the longer left column.
        const int x = 190 + (k / 8) * 330, y = 24 + 6 * 24 + 28 + (k % 8) * 24;
        Medication(k).SetBounds(x, y, 170, 20);
        Medication(k).SetCaption(medications[k].In(lang));
        MedicationName(k).SetBounds(x + 172, y, 150, 21);
    }
    SpeedButtonOkModificheGio.SetCaption("Confermi?");
    SpeedButtonOkModificheGio.SetBounds(190, 24 + 6 * 24 + 28 + 8 * 24 + 8, 80, 24);
}

// These functions are how the form code reaches the controls without knowing this class. They
// capture this page, so they are valid only until its destructor empties them.
void DayPage::InstallHooks() {
    research::DayPageHooks& hooks = research::DayPage();
    hooks.Bind = [this](const std::vector<research::ControlBinding>& bindings) {
        for (const research::ControlBinding& b : bindings) {
            // Twelve plain fields and fifteen medication pairs make 42; a binding with any other
            // number is passed over.
            if (b.Field < 1 || b.Field > 42)
                continue;
            // From 13 on, odd numbers are tick boxes and even ones their names: 13 and 14 both
            // give k 0, 41 and 42 both give k 14. The casts give all the branches one pointer
            // type, which the conditional expression needs.
            vcl::TControl* control = b.Field <= 2    ? static_cast<vcl::TControl*>(b.Field == 1 ? &Edit124 : &Edit125)
                                     : b.Field <= 11 ? static_cast<vcl::TControl*>(&Choice(b.Field))
                                     : b.Field == 12 ? static_cast<vcl::TControl*>(&Edit135)
                                     : b.Field % 2 == 1
                                         ? static_cast<vcl::TControl*>(&Medication((b.Field - 13) / 2))
                                         : static_cast<vcl::TControl*>(&MedicationName((b.Field - 13) / 2));
            control->SetHint(b.Hint);
            control->SetShowHint(true);
            // Fields 10 to 12 and the medication names take only the hint here. Showing the
            // tables, the other tables and the names depends on the answers and ticks, and is
            // decided elsewhere.
            if (b.Field <= 9 || (b.Field >= 13 && b.Field % 2 == 1))
                control->SetVisible(b.Visible);
        }
    };
    hooks.ApplyPrivacy = [this](bool hidden) {
        // The notice is taken down in both cases, so it reappears only if HideDayFormForPrivacy
        // finds that the restriction really applies.
        LabelPrivacy5b.Hide();
        if (hidden) {
            HideDayFormForPrivacy();
            return;
        }
        // A form open to editing gets back the captions a validated form's privacy took, as its answers come back.
        for (vcl::TLabel* label : {&Label41, &Label42, &Label43, &Label51})
            label->Show();
    };
    hooks.ShowTablesControls = [this](bool tables, bool otherTables) {
        Label49.SetVisible(tables);
        ComboBoxEdit134.SetVisible(tables);
        Label50.SetVisible(otherTables);
        Edit135.SetVisible(otherTables);
    };
    hooks.SetSelectedDayItem = [this](bool ticked, bool enabled) {
        if (!ItemSelected())
            return;
        CheckListBoxScheGior.SetChecked(CheckListBoxScheGior.ItemIndex(), ticked);
        CheckListBoxScheGior.SetItemEnabled(CheckListBoxScheGior.ItemIndex(), enabled);
    };
    hooks.DayPageShowing = [this] { return Showing(); };
    // Text positions are form field numbers, so position 0 is not used, while medications count
    // from 0. Read below uses the same numbering, and the two must stay in step.
    hooks.Show = [this](const research::DayPageView& view) {
        LabelGiorno.SetCaption(view.Title);
        CheckListBoxScheGior.SetHint(view.LongDate);
        Edit124.SetText(view.Contents.Texts[1]);
        Edit125.SetText(view.Contents.Texts[2]);
        for (int field = 3; field <= 11; ++field) {
            vcl::TComboBox& box = Choice(field);
            box.SetText(view.Contents.Texts[static_cast<std::size_t>(field)]);
            box.SetColor(view.Yellow[static_cast<std::size_t>(field)] ? vcl::clYellow : vcl::clWindow);
        }
        Edit135.SetText(view.Contents.Texts[12]);
        Label49.SetVisible(view.TablesVisible);
        ComboBoxEdit134.SetVisible(view.TablesVisible);
        Label50.SetVisible(view.OtherTablesVisible);
        Edit135.SetVisible(view.OtherTablesVisible);
        for (int k = 0; k < 15; ++k) {
            const bool ticked = view.Contents.MedicationTicked[static_cast<std::size_t>(k)];
            Medication(k).SetChecked(ticked);
            // A name belonging to an unticked box is not shown, even if the form holds one.
            MedicationName(k).SetText(ticked ? view.Contents.MedicationNames[static_cast<std::size_t>(k)] : "");
            // The box must be visible as well as ticked, so a medication hidden for privacy does
            // not give itself away by its name.
            MedicationName(k).SetVisible(ticked && Medication(k).Visible());
        }
        SpeedButtonOkModificheGio.Show();
    };
    // Hidden controls are read like visible ones. This matters for the tables answers, which
    // ComboBoxEdit133Change fills in while they are out of sight.
    hooks.Read = [this] {
        research::DayPageContents page;
        page.Texts[1] = Edit124.Text();
        page.Texts[2] = Edit125.Text();
        for (int field = 3; field <= 11; ++field)
            page.Texts[static_cast<std::size_t>(field)] = Choice(field).Text();
        page.Texts[12] = Edit135.Text();
        for (int k = 0; k < 15; ++k) {
            page.MedicationTicked[static_cast<std::size_t>(k)] = Medication(k).Checked();
            page.MedicationNames[static_cast<std::size_t>(k)] = MedicationName(k).Text();
        }
        return page;
    };
    hooks.ClearOtherTables = [this] { Edit135.SetText(""); };
}

// Pages are compared by address. The handlers for selecting and storing a form do nothing while
// another page is in front.
bool DayPage::Showing() const {
    return Dialog.PageControl1.ActivePage() == &Sheet;
}

bool DayPage::ItemSelected() const {
    return CheckListBoxScheGior.ItemIndex() >= 0;
}

// Needs a selected entry, which the callers check first. The entry's text is also the file's name:
// the path is the diver's folder, the text and .txt.
void DayPage::SelectCurrentDayForm() {
    research::Subacqueo diver;
    research::DayForms().CurrentDayFormFile =
        diver.DiverFolder + "/" + CheckListBoxScheGior.Items()[CheckListBoxScheGior.ItemIndex()] + ".txt";
}

void DayPage::ShowNoDayForm() {
    LabelGiorno.SetCaption(Pick({"Nessuna scheda giornaliera è stata compilata per questo sub  ",
                                 "No daily log was compiled for this diver  ",
                                 "Aucune fiche journalière n’a été remplie pour ce plongeur"}));
    for (vcl::TLabel* label : {&Label39, &Label40, &Label41, &Label42, &Label43, &Label44, &Label45, &Label46, &Label47,
                               &Label48, &Label49, &Label50, &Label51, &Label52, &Label53})
        label->Hide();
    Edit124.Hide();
    Edit125.Hide();
    for (int field = 3; field <= 11; ++field)
        Choice(field).Hide();
    Edit135.Hide();
    for (int k = 0; k < 15; ++k) {
        Medication(k).Hide();
        MedicationName(k).Hide();
    }
    SpeedButtonOkModificheGio.Hide();
    LabelPrivacy5b.Hide();
    // With no form on the page there is nothing to store, so the modified mark and the remembered
    // entry go together; a later selection then cannot write these controls to an old file.
    DivePageFlags().DayFormModified = false;
    shownItem_.clear();
}

// Brings back most of what ShowNoDayForm hid. Edit135, the medication names and the button stay
// out until the Show hook decides on them, and that hook also corrects the tables controls shown
// here.
void DayPage::ShowDayFormControls() {
    for (vcl::TLabel* label : {&Label39, &Label41, &Label42, &Label43, &Label44, &Label45, &Label46, &Label47, &Label48,
                               &Label49, &Label50, &Label51})
        label->Show();
    Label40.Hide();
    Edit124.Show();
    for (int field = 3; field <= 11; ++field)
        Choice(field).Show();
    for (int k = 0; k < 15; ++k)
        Medication(k).Show();
}

// Rebuilds the list from its file and visits each entry in order, then leaves one selected. The
// sheet is hidden meanwhile so that the passing forms are not seen, and both ways out show it
// again.
void DayPage::LoadDayList() {
    Sheet.Hide();
    CheckListBoxScheGior.Clear();
    // Without a current diver there is no list to load (building his record would start entering a new one).
    if (shared::State().CurrentDiverSlots.DiverKey.empty()) {
        Sheet.Show();
        return;
    }
    research::Subacqueo diver;
    // If the list file is missing the list just stays empty, and no form is visited.
    if (!diver.DayFormsListFile.empty() && vcl::FileExists(diver.DayFormsListFile))
        research::LoadListedNames(diver.DayFormsListFile, CheckListBoxScheGior.Items());
    const int count = CheckListBoxScheGior.Items().Count();
    if (count > 0) {
        ShowDayFormControls();
        research::DivePageState& flags = DivePageFlags();
        // While this is set, the click handler lets each form take defaults from those before it
        // and pass its own on, and changes to the controls do not count as edits.
        flags.DayListWalkActive = true;
        research::DayForms().DayDefaultsApplied = false;
        int endItem = 0;
        for (int i = 0; i < count; ++i) {
            CheckListBoxScheGior.SetItemIndex(i);
            CheckListBoxScheGiorClick(nullptr);
            // Finds the first unticked form after a ticked first one: ticks of yes, yes, no, no
            // give 2. Index 0 can never satisfy the test, so 0 safely means not found, which
            // covers an unticked first form and a fully ticked list.
            if (endItem == 0 && CheckListBoxScheGior.Checked(0) && !CheckListBoxScheGior.Checked(i))
                endItem = i;
        }
        // A single entry is already selected and shown by the walk, so only longer lists need this
        // second visit.
        if (count > 1) {
            CheckListBoxScheGior.SetItemIndex(endItem);
            CheckListBoxScheGiorClick(nullptr);
        }
        // Cleared last, so the visit just above still counts as part of the walk.
        flags.DayListWalkActive = false;
    }
    Sheet.Show();
}

// Shows the selected form, whether the user clicked or LoadDayList called. It builds the form only
// after the file has been chosen, and remembers the entry so that the next selection can tell
// whether it moved.
void DayPage::CheckListBoxScheGiorClick(vcl::TObject*) {
    if (!Showing() || !ItemSelected())
        return;
    research::DivePageState& flags = DivePageFlags();
    // A selection moved away from a changed form, by the keyboard as by the mouse, stores that form first.
    const std::string item = CheckListBoxScheGior.Items()[CheckListBoxScheGior.ItemIndex()];
    if (flags.DayFormModified && !shownItem_.empty() && shownItem_ != item) {
        research::Subacqueo diver;
        // The current file is turned back to the form being left for the time of this store;
        // SelectCurrentDayForm then points it at the new entry. The store must come before
        // ShowOnDayPage, which overwrites the controls.
        research::DayForms().CurrentDayFormFile = diver.DiverFolder + "/" + shownItem_ + ".txt";
        research::ModuloGiorno shown;
        shown.ReadFromDayPage();
    }
    SelectCurrentDayForm();
    research::ModuloGiorno form;
    if (flags.DayListWalkActive)
        form.FillFromDefaults();
    form.ShowOnDayPage();
    shownItem_ = item;
    // Cleared after the form is shown, because filling the controls may itself run the handlers
    // that set it.
    flags.DayFormModified = false;
    if (flags.DayListWalkActive)
        form.StoreAsDefaults();
}

// Handlers call this for changes by the user; during the walk it does nothing, so a form that is
// only passing is not stored as edited.
void DayPage::MarkDayFormModified() {
    if (!DivePageFlags().DayListWalkActive)
        DivePageFlags().DayFormModified = true;
}

// Stores the controls in the selected form's file. The mouse handler below calls it too, so it
// must cope with no selection and with another page in front.
void DayPage::SpeedButtonOkModificheGioClick(vcl::TObject*) {
    if (!Showing() || !ItemSelected())
        return;
    SelectCurrentDayForm();
    research::ModuloGiorno form;
    form.ReadFromDayPage();
    DivePageFlags().DayFormModified = false;
}

// Reaching the list with the mouse already stores pending changes, before a click or tick can act
// on them. The tables controls are set again here by whole-word comparison, stricter than
// ContainsTables.
void DayPage::CheckListBoxScheGiorMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    const std::string plan = ComboBoxEdit133.Text();
    const bool tables = plan == "Tabelle" || plan == "Tables" || plan == "Tableaux";
    Label49.SetVisible(tables);
    ComboBoxEdit134.SetVisible(tables);
    if (DivePageFlags().DayFormModified)
        SpeedButtonOkModificheGioClick(nullptr);
}

void DayPage::CheckListBoxScheGiorClickCheck(vcl::TObject*) {
    // The ordinary click comes first: it stores a changed form that is being left and makes the
    // ticked entry the current one, so the form built below is the right one.
    CheckListBoxScheGiorClick(nullptr);
    if (research::DayForms().CurrentDayFormFile.empty() || !ItemSelected())
        return;
    research::ModuloGiorno form;
    const std::string report = research::State().Diver.DiverCompletenessReport;
    const bool validate = ValidateTickedForm(form.Complete, form.Loaded, report);
    if (validate) {
        // A validated form is filled from the defaults again and shown before the report is
        // cleared. The report was copied beforehand, so clearing it does not affect the decision.
        form.Validate();
        research::DayForms().DayDefaultsApplied = false;
        form.FillFromDefaults();
        form.ShowOnDayPage();
        research::State().Diver.DiverCompletenessReport.clear();
    }
    // The list is reloaded whether or not the form was validated, so a refused tick does not
    // remain merely because the user clicked it. The selection may move to another entry.
    LoadDayList();
}

void DayPage::PopupMenuGiorniPopup(vcl::TObject*) {
    // The count is tested first, so the first entry's tick is not asked for when the list is
    // empty. All three conditions are required: two or more entries, the first ticked, and
    // diagnostic mode.
    ConvalidaTutteSchedeGiornaliere1.SetEnabled(CheckListBoxScheGior.Items().Count() >= 2 &&
                                                CheckListBoxScheGior.Checked(0) && shared::State().DiagnosticMode);
}

void DayPage::ConvalidaTutteSchedeGiornaliere1Click(vcl::TObject*) {
    // Each step goes through the same path as a tick by hand, which rebuilds the list and moves
    // the selection. The count and the ticks are therefore read afresh every time, and the
    // selection is set again. A form that is refused is passed over, since the index still
    // advances.
    for (int i = 0; i < CheckListBoxScheGior.Items().Count(); ++i) {
        if (CheckListBoxScheGior.Checked(i))
            continue;
        CheckListBoxScheGior.SetItemIndex(i);
        CheckListBoxScheGiorClickCheck(nullptr);
    }
}

// Hides the answers only when the diver's entry is restricted, no closed session is being edited
// and the diver has no password; if any of these fails, nothing changes. The caller's request
// alone is not enough.
void DayPage::HideDayFormForPrivacy() {
    const research::DiverEntryState& entry = research::DiverEntry();
    if (!entry.PrivacyRestricted || entry.ClosedSessionEditMode || research::State().Diver.CurrentDiverHasPassword)
        return;
    LabelPrivacy5b.Show();
    // General state, exercise, alcohol and the medication heading go with their captions; the
    // casts give the list a single element type.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&Label41), static_cast<vcl::TControl*>(&ComboBoxEdit126),
                             static_cast<vcl::TControl*>(&Label42), static_cast<vcl::TControl*>(&ComboBoxEdit127),
                             static_cast<vcl::TControl*>(&Label43), static_cast<vcl::TControl*>(&ComboBoxEdit128),
                             static_cast<vcl::TControl*>(&Label51), static_cast<vcl::TControl*>(&Label52),
                             static_cast<vcl::TControl*>(&Label53)})
        c->Hide();
    // The medication names are as personal as their boxes.
    for (int k = 0; k < 15; ++k) {
        Medication(k).Hide();
        MedicationName(k).Hide();
    }
}

// Yellow marks an answer still to be given, and the normal colour returns as soon as the box holds
// text.
void DayPage::ChoiceBoxChange(vcl::TComboBox& box) {
    box.SetColor(box.Text().empty() ? vcl::clYellow : vcl::clWindow);
    MarkDayFormModified();
}

void DayPage::ComboBoxEdit133Change(vcl::TObject*) {
    ChoiceBoxChange(ComboBoxEdit133);
    const std::string plan = ComboBoxEdit133.Text();
    if (!ContainsTables(plan)) {
        Label49.Hide();
        ComboBoxEdit134.Hide();
        // Without tables, the hidden fields are still answered: "Niente" gives "Altro" for the
        // tables and "Niente" for the other tables, while "Software" is entered as "Computer".
        ComboBoxEdit134.SetText(Pick({"Altro", "Other", "Autre"}));
        Edit135.SetText(plan == "Software" ? "Computer" : plan);
    } else {
        Label49.Show();
        ComboBoxEdit134.Show();
        // With tables, the choice is emptied so that the user must make one, and the call at the
        // end turns the box yellow.
        ComboBoxEdit134.SetText("");
    }
    Label50.Hide();
    Edit135.Hide();
    ComboBoxEdit134Change(nullptr);
}

void DayPage::ComboBoxEdit134Change(vcl::TObject*) {
    ComboBoxEdit134.SetColor(ComboBoxEdit134.Text().empty() ? vcl::clYellow : vcl::clWindow);
    // Both answers are tested because a plan without tables has just put "Altro" in the hidden
    // box. Without the second test, Edit135 would open and lose the text entered there for the
    // plan.
    if (IsOtherAnswer(ComboBoxEdit134.Text()) && ContainsTables(ComboBoxEdit133.Text())) {
        Label50.Show();
        Edit135.Show();
        Edit135.SetText("");
    } else {
        Label50.Hide();
        Edit135.Hide();
    }
    MarkDayFormModified();
}

void DayPage::Edit124Exit(vcl::TObject*) {
    const std::string typed = Edit124.Text();
    if (!HoldsKind(FieldKind::YearFirstDate, typed)) {
        // An impossible or misshapen day is refused where typed, naming the field; the form keeps its own day,
        // the one its file is named by.
        ShowInformation(Slots(RefusedValueText(FieldKind::YearFirstDate, DayFormCaption(1), typed)));
        // The remembered entry is the form's own day, but it is used only if it is a proper date
        // itself; otherwise the field is emptied.
        Edit124.SetText(HoldsKind(FieldKind::YearFirstDate, shownItem_) ? shownItem_ : std::string());
        // A control that is not on view cannot take the focus, so both the field and its dialog
        // are checked.
        if (Edit124.Visible() && Dialog.Visible())
            Edit124.SetFocus();
    }
    MarkDayFormModified();
}

void DayPage::Edit135Exit(vcl::TObject*) {
    Edit135.SetColor(Edit135.Text().empty() ? vcl::clYellow : vcl::clWindow);
    MarkDayFormModified();
}

// Ticking only opens the name field, and the change is marked when the box is left. Unticking
// hides and empties the name, then runs its exit handler by hand, since the field was not left by
// the user.
void DayPage::MedicationClick(int k) {
    if (Medication(k).Checked()) {
        MedicationName(k).Show();
        return;
    }
    MedicationName(k).Hide();
    MedicationName(k).SetText("");
    MedicationNameExit(k);
}

void DayPage::MedicationNameExit(int k) {
    vcl::TEdit& edit = MedicationName(k);
    const std::string cleaned = MakeXmlSafeText(edit.Text());
    // The text is written back only if the cleaning changed it, so an acceptable name is left
    // untouched.
    if (cleaned != edit.Text())
        edit.SetText(cleaned);
    MarkDayFormModified();
}

// The box's present text becomes the default for that control number; the form itself is not
// marked as modified.
void DayPage::ComboBoxEditDblClick(int index, vcl::TComboBox& box) {
    research::SetFieldDefault(index, box.Text());
}

}  // namespace research
