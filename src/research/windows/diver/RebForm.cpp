/*
 * Runs the dialog where a diver describes the rebreather used on the selected dive. Opening it
 * rebuilds one "|"-separated selection line from the texts of the boxes. Each change handler then
 * cleans its box, passes the text through a catalogue built from that line, stores the new line in
 * the shared rebreather state and records the change. The closed or semi-closed circuit chosen in
 * box 4 decides how the last three rows are laid out. Closing hands the changes to the dive form,
 * writes the rebreather XML when a dive id comes back, and empties the line.
 */
#include "research/windows/diver/RebForm.h"

#include <exception>
#include <optional>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/Reb.h"
#include "research/forms/RebreatherFile.h"
#include "research/forms/RebreatherHooks.h"
#include "research/records/ResearchState.h"
#include "vcl/Exceptions.h"

using namespace common;

namespace research {

vcl::LazyForm<TRebForm> RebForm;

namespace {

// Returns a reference, so what the handlers write here lands in the shared state and is seen by
// the next event.
research::RebreatherState& Rebreather() {
    return research::State().Rebreather;
}

int Language() {
    return shared::State().Language.LanguageIndex;
}

// Case-sensitive search anywhere in the text, so a longer circuit name that merely contains "SCR"
// or "CCR" still matches.
bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The catalogue update every choice handler shares: the catalogue built from the selection line, one change,
// the new line kept with the export sequence "1".
template <class Change>
research::Reb UpdateCatalogue(Change change) {
    // No catalogue is kept between events: it is rebuilt from the stored line each time, so a
    // choice missing from that line is lost to the next handler.
    research::Reb reb(Rebreather().RebSelectionLine, Language());
    change(reb);
    // The "1" is provisional; FormClose rebuilds the line with the position of the dive.
    Rebreather().RebSelectionLine = reb.BuildRebLine("1");
    return reb;
}

void Refill(vcl::TComboBox& box, const std::vector<std::string>& entries) {
    box.Items().BeginUpdate();
    box.Items().Clear();
    // The blank first entry lets the diver take a choice back, and it moves entry i of the
    // catalogue to list index i + 1.
    box.Items().Add("");
    for (const auto& e : entries)
        box.Items().Add(e);
    box.Items().EndUpdate();
}

template <class Get>
std::vector<std::string> Entries(int count, Get get) {
    // Calls get with 0 to count - 1; a count of zero gives an empty vector, which Refill turns
    // into a list holding just the blank entry.
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(get(i));
    return out;
}

}  // namespace

TRebForm::TRebForm() {
    SetName("RebForm");
    SetCaption("Rebreather");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(469);
    SetClientHeight(268);
    SetShowHint(true);
    Font().SetName("Tahoma");
    Font().SetHeight(-11);

    // Box(k) goes through this array, so it must be filled before the loops below and before any
    // handler runs. Box k sits at index k - 1, so the order here is what ties a number to its
    // control.
    boxes_ = {&ComboBox1, &ComboBox2,  &ComboBox3,  &ComboBox4,  &ComboBox5,  &ComboBox6,  &ComboBox7, &ComboBox8,
              &ComboBox9, &ComboBox10, &ComboBox11, &ComboBox12, &ComboBox13, &ComboBox14, &ComboBox15};
    vcl::TGroupBox* rows[] = {&GroupBox1, &GroupBox2, &GroupBox3, &GroupBox4, &GroupBox5, &GroupBox6};
    const int rowTops[] = {0, 38, 76, 114, 152, 191};
    for (int r = 0; r < 6; ++r) {
        rows[r]->SetName("GroupBox" + std::to_string(r + 1));
        rows[r]->SetBounds(4, rowTops[r], 461, 38);
        // The last three rows stay hidden until a circuit is chosen or their boxes hold text.
        if (r >= 3)
            rows[r]->SetVisible(false);
    }
    const int columns[] = {8, 159, 310};
    for (int k = 1; k <= 15; ++k) {
        vcl::TComboBox& box = Box(k);
        box.SetName("ComboBox" + std::to_string(k));
        // Rows 1 to 3 hold three boxes; rows 4 to 6 a box, a label and a box.
        const int column = k <= 9 ? (k - 1) % 3 : ((k - 10) % 2 == 0 ? 0 : 2);
        // Box 5 gives (5 - 1) % 3 = 1, the middle column at 159. Box 13 gives (13 - 10) % 2 = 1,
        // so it takes column 2 at 310 and leaves the middle to the label.
        box.SetBounds(columns[column], 14, 145, 21);
        box.SetShowHint(true);
    }
    // The closed circuit uses five of the six lower boxes, so box 15 appears only once
    // SetupScrRows shows it.
    ComboBox15.SetVisible(false);
    vcl::TLabel* labels[] = {&Label4, &Label5, &Label6};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetName("Label" + std::to_string(i + 4));
        labels[i]->SetAutoSize(false);
        labels[i]->SetAlignment(vcl::taCenter);
        labels[i]->SetBounds(156, 17, 151, 13);
    }
    Button1.SetName("Button1");
    Button1.SetCaption("OK");
    Button1.SetBounds(196, 236, 75, 25);

    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    Button1.OnClick = [this](vcl::TObject* Sender) { Button1Click(Sender); };
    ComboBox1.OnChange = [this](vcl::TObject* Sender) { ComboBox1Change(Sender); };
    ComboBox2.OnChange = [this](vcl::TObject* Sender) { ComboBox2Change(Sender); };
    ComboBox3.OnChange = [this](vcl::TObject* Sender) { ComboBox3Change(Sender); };
    ComboBox4.OnChange = [this](vcl::TObject* Sender) { ComboBox4Change(Sender); };
    ComboBox5.OnChange = [this](vcl::TObject* Sender) { ComboBox5Change(Sender); };
    ComboBox6.OnChange = [this](vcl::TObject* Sender) { ComboBox6Change(Sender); };
    ComboBox7.OnChange = [this](vcl::TObject* Sender) { ComboBox7Change(Sender); };
    ComboBox8.OnChange = [this](vcl::TObject* Sender) { ComboBox8Change(Sender); };
    ComboBox9.OnChange = [this](vcl::TObject* Sender) { ComboBox9Change(Sender); };
    for (int k = 10; k <= 15; ++k)
        Box(k).OnChange = [this](vcl::TObject* Sender) { MixBoxChange(Sender); };
}

// Leaves the stored selection line alone; the next FormActivate builds a new one from the emptied
// boxes.
void ClearRebForm(TRebForm& form) {
    for (int k = 1; k <= 15; ++k)
        form.Box(k).SetCaption("");
}

// Fills the lists that depend on no other choice. Boxes 2, 5 and 6 get just the blank entry here,
// because their contents follow from the manufacturer, the circuit and the classification.
void TRebForm::FormCreate(vcl::TObject*) {
    research::Reb reb(Rebreather().RebSelectionLine, Language());
    SetCaption("Rebreather");
    GroupBox1.SetCaption(
        Pick({"Ditta produttrice, modello e tipo di controllo", "Name of the company, model and type of check",
              "Usine productrice, modèle et type de contrôle"}));
    GroupBox2.SetCaption(Pick({"Classificazione funzionale", "Classification", "Classification fonctionnelle"}));
    GroupBox3.SetCaption(Pick({"Aggiunta di gas e percentuali istantanee di Ossigeno e di Inerti",
                               "Add gas and instantaneous percents of Oxygen and Inert",
                               "Ajout de gaz et pourcentages instantanés d'Oxygène et d'Inertes"}));
    // In VCL the part of a hint before "|" is the pop-up text and the part after it the long hint,
    // so a leading "|" gives a long hint alone.
    SetHint(Pick({"|In questa finestra vanno forniti i dati identificativi del respiratore a ricircolo ...",
                  "|Insert here the idetinfication model of the Rebrether ...",
                  "|Dans cette fenetre, vous devez renseigner les données qui permettent d'identifier le "
                  "Rebreather"}));
    Refill(ComboBox1, Entries(reb.ManufacturerCount, [&](int i) { return reb.GetManufacturer(i); }));
    Refill(ComboBox2, {});
    Refill(ComboBox3, Entries(reb.ControlTypeCount, [&](int i) { return reb.GetControlType(i); }));
    Refill(ComboBox4, Entries(reb.CircuitTypeCount, [&](int i) { return reb.GetCircuitType(i); }));
    Refill(ComboBox5, {});
    Refill(ComboBox6, {});
    Refill(ComboBox7, Entries(reb.GasAddingTypeCount, [&](int i) { return reb.GetGasAddingType(i); }));
    Refill(ComboBox8, Entries(reb.OxygenKnownCount, [&](int i) { return reb.GetOxygenKnown(i); }));
    Refill(ComboBox9, Entries(reb.InertsKnownCount, [&](int i) { return reb.GetInertsKnown(i); }));
    for (int k = 1; k <= 9; ++k)
        Box(k).SetHint(reb.Prompts[k - 1]);
    // Boxes 1 and 4 start the two chains of choices: 1 opens 2, which opens 3, and 4 opens 5,
    // which may open 6. The later boxes stay disabled until the one before them has a text.
    ComboBox1.SetEnabled(true);
    ComboBox4.SetEnabled(true);
    for (vcl::TComboBox* box : {&ComboBox2, &ComboBox3, &ComboBox5, &ComboBox6})
        box->SetEnabled(false);
}

// Takes the box texts as the starting point of the session: it forgets recorded changes, shows the
// rows in use and rebuilds the selection line that the handlers work on.
void TRebForm::FormActivate(vcl::TObject*) {
    auto& state = Rebreather();
    state.RebChanged = false;
    // A slot keeps this marker until its box is recorded, which tells an untouched box from one
    // that was emptied on purpose.
    state.RebreatherValues.fill(research::kRebreatherNotChanged);
    // Rows are shown for the texts they hold, never hidden here.
    if (!ComboBox10.Caption().empty() || !ComboBox11.Caption().empty())
        GroupBox4.SetVisible(true);
    if (!ComboBox12.Caption().empty() || !ComboBox13.Caption().empty())
        GroupBox5.SetVisible(true);
    if (!ComboBox14.Caption().empty() || !ComboBox15.Caption().empty())
        GroupBox6.SetVisible(true);

    // Counting "REB" as field 0, two empty fields follow and box k lands in field k + 2, so the
    // circuit of box 4 is field 6 and the classification of box 5 is field 7.
    std::string line = "REB|||";
    for (int k = 1; k <= 9; ++k)
        line += Box(k).Caption() + "|";
    const std::string circuit = ComboBox4.Caption();
    // The two circuits have separate places in the line: six fields for the semi-closed one (12 to
    // 17), then five for the closed one (18 to 22). The unused group is written empty, so both
    // branches add eleven fields and the positions hold. A circuit text with neither mark adds
    // none.
    if (Holds(circuit, "SCR")) {
        for (int k = 10; k <= 15; ++k)
            line += Box(k).Caption() + "|";
        line += "|||||";
    } else if (Holds(circuit, "CCR")) {
        line += "||||||";
        for (int k = 10; k <= 14; ++k)
            line += Box(k).Caption() + "|";
    }
    // Must be stored before the rows are set up, since both setup methods build their catalogue
    // from the shared line and write it back.
    state.RebSelectionLine = line;
    if (Holds(circuit, "SCR"))
        SetupScrRows();
    else if (Holds(circuit, "CCR"))
        SetupCcrRows();
}

void TRebForm::Button1Click(vcl::TObject*) {
    // Sends the six lower texts before closing, so the line and the recorded values are current
    // when FormClose reads them. It also marks the window as changed, even if no box was edited.
    ApplyMixes();
    Close();
}

// Runs however the window is closed, so changes recorded so far reach the dive form without the OK
// button too. With no selected dive it just empties the selection line.
void TRebForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    auto& state = Rebreather();
    auto& hooks = research::RebreatherHooks();
    std::optional<research::RebreatherSelectedDive> dive;
    if (hooks.SelectedDive)
        dive = hooks.SelectedDive();
    else
        NoWindowInstalled("DivePage.SelectedDive");
    if (dive) {
        research::Subacqueo diver;
        // Set before the hook below is called, so the shared path already names the file of the
        // selected dive while the hook runs.
        shared::State().CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + dive->DiveName + ".txt";
        // The index counts from 0 and the exported position from 1: the first dive gives "1".
        const std::string position = std::to_string(dive->Index + 1);
        std::string diveId;
        if (hooks.DiveFormAtClose)
            diveId = hooks.DiveFormAtClose(state.RebChanged);
        else
            NoWindowInstalled("ModuloImmersione.StoreFromDivePage");
        if (state.RebChanged) {
            state.RebChanged = false;
            // The choices now belong to this dive form; none may reach another dive.
            state.RebreatherValues.fill(research::kRebreatherNotChanged);
        }
        // An empty id means there is no dive to attach the rebreather to, so no XML is written.
        if (!diveId.empty()) {
            research::Reb reb(state.RebSelectionLine, Language());
            state.RebSelectionLine = reb.BuildRebLine(position);
            if (!research::WriteRebreatherXml(shared::State().ProgramPaths.UserProgramFolder,
                                              reb.BuildRebXml(position, diveId))) {
                // Cleared before the throw as well, because the exception skips the clearing at
                // the end and the old line would stay in the shared state.
                state.RebSelectionLine.clear();
                throw vcl::Exception("Impossibile scrivere il file " + shared::State().ProgramPaths.UserProgramFolder +
                                     "/Rebreather.xml");
            }
        }
    }
    state.RebSelectionLine.clear();
}

std::string TRebForm::BoxText(int k) {
    std::string text = Box(k).Caption();
    if (text.find('|') == std::string::npos)
        return text;
    // Removes every separator, so "A|B" becomes "AB"; the box is rewritten only when there was
    // something to remove.
    std::erase(text, '|');
    Box(k).SetCaption(text);
    return text;
}

void TRebForm::Record(int k) {
    // Reads the caption again rather than taking a text, so handlers call BoxText first to have
    // the cleaned text recorded. Box 1 goes to slot 0.
    Rebreather().RebreatherValues[k - 1] = Box(k).Caption();
    Rebreather().RebChanged = true;
}

void TRebForm::ComboBox1Change(vcl::TObject*) {
    const std::string manufacturer = BoxText(1);
    // Model and control type belong to the former manufacturer, so their texts go before the new
    // one is applied.
    ComboBox2.SetCaption("");
    ComboBox3.SetCaption("");
    if (manufacturer.empty()) {
        ComboBox2.SetEnabled(false);
    } else {
        const research::Reb reb = UpdateCatalogue([&](research::Reb& r) { r.SetManufacturer(manufacturer); });
        // The models come from the returned catalogue, on which SetManufacturer has already run;
        // one built earlier would not reflect this choice.
        Refill(ComboBox2, Entries(reb.ModelCount, [&](int i) { return reb.GetModel(i); }));
        ComboBox2.SetEnabled(true);
    }
    Record(1);
}

void TRebForm::ComboBox2Change(vcl::TObject*) {
    const std::string model = BoxText(2);
    ComboBox3.SetCaption("");
    // The control type opens only when both manufacturer and model are given; the window title
    // then shows the two.
    if (ComboBox1.Caption().empty() || model.empty()) {
        ComboBox3.SetEnabled(false);
    } else {
        UpdateCatalogue([&](research::Reb& r) { r.SetModel(model); });
        SetCaption("Rebreather " + ComboBox1.Caption() + " " + model);
        ComboBox3.SetEnabled(true);
    }
    Record(2);
}

void TRebForm::ComboBox3Change(vcl::TObject*) {
    const std::string control = BoxText(3);
    if (!control.empty())
        UpdateCatalogue([&](research::Reb& r) { r.SetControlType(control); });
    Record(3);
}

void TRebForm::ComboBox4Change(vcl::TObject*) {
    const std::string circuit = BoxText(4);
    // Classification and sub-classification depend on the circuit. Box 6 is also disabled, as it
    // reopens only through ComboBox5Change.
    ComboBox5.SetCaption("");
    ComboBox6.SetCaption("");
    ComboBox6.SetEnabled(false);
    vcl::TGroupBox* rows[] = {&GroupBox4, &GroupBox5, &GroupBox6};
    if (circuit.empty()) {
        ComboBox5.SetEnabled(false);
        for (auto* row : rows)
            row->SetVisible(false);
    } else {
        // The new circuit must be in the stored line before a row setup runs, because the setup
        // starts from that line and not from this catalogue.
        const research::Reb reb = UpdateCatalogue([&](research::Reb& r) { r.SetCircuitType1(circuit, false); });
        Refill(ComboBox5, Entries(reb.ClassificationCount, [&](int i) { return reb.GetClassification(i); }));
        ComboBox5.SetEnabled(true);
        for (auto* row : rows)
            row->SetVisible(true);
        // Each test on its own: where both circuit names are empty (French) the second layout is the one kept.
        if (circuit == reb.GetCircuitType(0))
            SetupCcrRows();
        if (circuit == reb.GetCircuitType(1))
            SetupScrRows();
    }
    Record(4);
}

void TRebForm::ComboBox5Change(vcl::TObject*) {
    const std::string classification = BoxText(5);
    ComboBox6.SetCaption("");
    if (classification.empty()) {
        ComboBox6.SetEnabled(false);
    } else {
        const research::Reb reb = UpdateCatalogue([&](research::Reb& r) { r.SetCircuitType2(classification, false); });
        // Only the second classification of the semi-closed circuit (circuit type 1) has a third
        // level. Fields 6 and 7 are the circuit and the classification, as in the line
        // FormActivate builds.
        if (reb.Selection[6] == reb.GetCircuitType(1) && reb.Selection[7] == reb.Classifications[1]) {
            Refill(ComboBox6, Entries(reb.SubClassificationCount, [&](int i) { return reb.GetSubClassification(i); }));
            ComboBox6.SetEnabled(true);
        } else {
            ComboBox6.SetEnabled(false);
        }
    }
    Record(5);
}

// Boxes 6 to 9 pass even an empty text on to the catalogue. No other box depends on them, so
// nothing is refilled or enabled.
void TRebForm::ComboBox6Change(vcl::TObject*) {
    const std::string text = BoxText(6);
    UpdateCatalogue([&](research::Reb& r) { r.SetCircuitType3(text); });
    Record(6);
}

void TRebForm::ComboBox7Change(vcl::TObject*) {
    const std::string text = BoxText(7);
    UpdateCatalogue([&](research::Reb& r) { r.SetGasAddingType(text); });
    Record(7);
}

void TRebForm::ComboBox8Change(vcl::TObject*) {
    const std::string text = BoxText(8);
    UpdateCatalogue([&](research::Reb& r) { r.SetOxygenPercentageKnown(text); });
    Record(8);
}

void TRebForm::ComboBox9Change(vcl::TObject*) {
    const std::string text = BoxText(9);
    UpdateCatalogue([&](research::Reb& r) { r.SetInertsPercentageKnown(text); });
    Record(9);
}

void TRebForm::MixBoxChange(vcl::TObject*) {
    ApplyMixes();
}

// Lays out rows 4 to 6 for the semi-closed circuit, where all six boxes are used. The lists hold
// just the blank entry.
void TRebForm::SetupScrRows() {
    research::Reb reb(Rebreather().RebSelectionLine, Language());
    GroupBox4.SetCaption("Miscela usata");
    Label4.SetCaption("<- fondo                    deco ->");
    GroupBox5.SetCaption("Flusso di aggiunta di gas");
    Label5.SetCaption("<- costante          intervalli ->");
    GroupBox6.SetCaption("");
    Label6.SetCaption("<- Mix Respiratorio     VO2 ->");
    ComboBox15.SetVisible(true);
    for (int k = 10; k <= 15; ++k) {
        Refill(Box(k), {});
        // Prompts 0 to 8 belong to the first nine boxes and 9 to 14 to this layout, so box 10
        // takes prompt 9.
        Box(k).SetHint(reb.Prompts[k - 1]);
    }
    Rebreather().RebSelectionLine = reb.BuildRebLine("1");
}

// Lays out the same rows for the closed circuit: four boxes without suggestions and, in box 14,
// the catalogue's list of PPO2 values.
void TRebForm::SetupCcrRows() {
    research::Reb reb(Rebreather().RebSelectionLine, Language());
    GroupBox4.SetCaption("Miscela diluente");
    Label4.SetCaption("<- fondo                    deco ->");
    GroupBox5.SetCaption("Flusso di aggiunta di gas");
    Label5.SetCaption("<- costante          intervalli ->");
    GroupBox6.SetCaption("");
    Label6.SetCaption("<- PPO2\t\t\t\t  ");
    ComboBox15.SetVisible(false);
    for (int k = 10; k <= 13; ++k) {
        Refill(Box(k), {});
        // The prompts of this layout follow those of the semi-closed one: box 10 takes prompt 15,
        // box 13 prompt 18, and box 14 the prompt 19 set below.
        Box(k).SetHint(reb.Prompts[k + 5]);
    }
    Refill(ComboBox14, Entries(reb.PPO2Count, [&](int i) { return reb.GetPPO2(i); }));
    ComboBox14.SetHint(reb.Prompts[19]);
    Rebreather().RebSelectionLine = reb.BuildRebLine("1");
}

// Sends all six texts together because SetMixes takes them in one call, so editing one box resends
// the other five. Box 15 is read even while hidden.
void TRebForm::ApplyMixes() {
    std::array<std::string, 6> mixes;
    for (int k = 10; k <= 15; ++k)
        mixes[k - 10] = BoxText(k);
    UpdateCatalogue([&](research::Reb& r) { r.SetMixes(mixes[0], mixes[1], mixes[2], mixes[3], mixes[4], mixes[5]); });
    auto& state = Rebreather();
    // Box 10 is mixes[0] and slot 9, box 15 is mixes[5] and slot 14, following the numbering used
    // by Record.
    for (int k = 10; k <= 15; ++k)
        state.RebreatherValues[k - 1] = mixes[k - 10];
    state.RebChanged = true;
}

}  // namespace research
