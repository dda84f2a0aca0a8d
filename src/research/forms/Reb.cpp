/*
 * Keeps the rebreather data of one dive as a fixed row of values, offers the texts a user can pick
 * for them, and writes them as a "|"-separated line or an XML element. Construction fills the
 * choice lists in one language and then, if given a stored line, loads it. The setters record a
 * choice in both Selection and Values, while the two builders read Values alone. Order matters:
 * the first circuit type decides which classifications exist, whether the second can be divided
 * further, and which block of mix values SetMixes fills.
 */
#include "research/forms/Reb.h"

#include <cstddef>

namespace research {

namespace {

// One catalogue text in Italian, English and French. Most entries exist only in Italian; the other languages
// keep empty texts until translations are filled in here.
using Texts = std::array<const char*, 3>;

// A name's position is the index of its value in Values and its place in the stored line, and the
// name itself becomes the XML element. Reordering changes how stored lines are read, and
// respelling one, even "scrCostantFlowLtMin", changes the XML written.
constexpr const char* kKeyNames[Reb::kKeyCount] = {"KelDl7Segment",
                                                   "DiveREBExportSequence",
                                                   "DiveREBInternalDiveSequence",
                                                   "Manufacturer",
                                                   "Model",
                                                   "ControlType",
                                                   "CircuitType1",
                                                   "CircuitType2",
                                                   "CircuitType3",
                                                   "GasAddingType",
                                                   "OxygenPercentageKnown",
                                                   "InertsPercentageKnown",
                                                   "scrBottomBottleMix",
                                                   "scrDecoEndBottleMix",
                                                   "scrCostantFlowLtMin",
                                                   "scrIntervalsFlow",
                                                   "scrRespiratoryMix",
                                                   "scrVO2LtMin",
                                                   "ccrBottomDiluentMix",
                                                   "ccrDecoEndDiluentMix",
                                                   "ccrCostantFlow",
                                                   "ccrIntervalsFlow",
                                                   "ccrPPO2bar",
                                                   "DiveID"};

constexpr const char* kManufacturers[] = {
    "Ambient Pressure Diving", "Aquatek", "CCRB", "Inspace", "Inspiration", "OMG", "RON"};

// Only the first `count` entries of `models` are texts; the rest are null pointers, which must not
// be assigned to a std::string. A new model therefore needs its count raised, and a count above
// the texts given would break SetManufacturer.
struct ManufacturerModels {
    const char* manufacturer;
    std::array<const char*, 6> models;
    int count;
};
// "Human Breathing Technology" has models although the manufacturer list does not offer it.
constexpr ManufacturerModels kModels[] = {
    {"Ambient Pressure Diving", {"Buddy Inspiration", "Inspiration", "Evolution"}, 3},
    {"Aquatek", {}, 0},
    {"CCRB", {"Ouroboros"}, 1},
    {"Inspace", {"Megalodon"}, 1},
    {"Inspiration", {"Classic", "Evolution", "Vision"}, 3},
    {"OMG", {"Azimuth", "Castoro C96 Pro"}, 2},
    {"RON", {"SCR"}, 1},
    {"Human Breathing Technology",
     {"Voyager AR O2", "Voyager Redundant", "Voyager Sport", "Voyager Tek", "Voyager V1 Modular", "Voyager V2 CCR"},
     6},
};

constexpr Texts kControlTypes[] = {
    {"a controllo meccanico", "", ""}, {"a controllo misto", "", ""}, {"a controllo elettronico", "", ""}};
// The positions carry meaning: entry 0 is tested as the closed circuit and entry 1 as the
// semi-closed one, in SetCircuitType1, SetCircuitType2 and SetMixes.
constexpr Texts kCircuitTypes[] = {{"Chiuso (CCR)", "Closed Circuit (CCR)", ""},
                                   {"Semichiuso (SCR)", "Semiclosed Circuit (SCR)", ""}};
constexpr Texts kCcrClassifications[] = {{"ad ossigeno (ARO)", "", ""}, {"a miscela", "", ""}};
// Entry 1 must stay "a volume costante", because SetCircuitType2 recognises the classification
// with subdivisions by that position.
constexpr Texts kScrClassifications[] = {
    {"a massa costante", "", ""}, {"a volume costante", "", ""}, {"a PPO2 quasi costante", "", ""}};
constexpr Texts kSubClassifications[] = {{"attivo", "", ""}, {"passivo", "", ""}};
constexpr Texts kGasAddingTypes[] = {{"A flusso costante", "", ""}, {"Ad intervalli", "", ""}};
constexpr Texts kOxygenKnown[] = {{"% di Ossigeno nota", "", ""}, {"% di Ossigeno non nota", "", ""}};
constexpr Texts kInertsKnown[] = {{"% di Inerti nota", "", ""}, {"% di Inerti non nota", "", ""}};

constexpr const char* kChooseClassification = "Selezionare la corretta classificazione";
constexpr const char* kConstantFlow = "Inserire il valore del flusso costante di aggiunta di gas in lt/min";
constexpr const char* kIntervalFlow = "Inserire il valore del flusso ad intervalli di aggiunta di gas";
// Prompt i belongs to value i + 3: prompt 0 asks for the manufacturer (value 3) and prompt 19 for
// the oxygen partial pressure (value 22).
constexpr Texts kPrompts[Reb::kPromptCount] = {
    {"Selezionare il nome della ditta produttrice", "", ""},
    {"Selezionare il nome del modello", "", ""},
    {"Selezionare il tipo di controllo", "", ""},
    {"Selezionare il tipo di circuito", "", ""},
    {kChooseClassification, "", ""},
    {kChooseClassification, "", ""},
    {"Selezionare il tipo di aggiunta di gas", "", ""},
    {kChooseClassification, "", ""},
    {kChooseClassification, "", ""},
    {"Inserire la composizione della miscela di fondo usata", "", ""},
    {"Inserire la composizione della miscela usata nell'ultima fase di decompressione", "", ""},
    {kConstantFlow, "", ""},
    {kIntervalFlow, "", ""},
    {"Inserire il mix respiratorio", "", ""},
    {"Inserire il valore della VO2 in lt/min", "", ""},
    {"Inserire la composizione della miscela diluente di fondo usata", "", ""},
    {"Inserire la composizione della miscela diluente usata nell'ultima fase di decompressione", "", ""},
    {kConstantFlow, "", ""},
    {kIntervalFlow, "", ""},
    {"Selezionare il valore della pressione parziale di ossigeno in bar", "", ""},
};

// Indexes into Values, Selection and Keys, in the order of kKeyNames. The mixes form two adjoining
// blocks, 12 to 17 for the semi-closed circuit and 18 to 22 for the closed one, so kFirstCcrMix
// and kDiveId also serve as the end bounds of the loops that empty them.
enum Key {
    kSegment = 0,
    kExportSequence = 1,
    kManufacturer = 3,
    kModel = 4,
    kControlType = 5,
    kCircuit1 = 6,
    kCircuit2 = 7,
    kCircuit3 = 8,
    kGasAdding = 9,
    kOxygenKnownKey = 10,
    kInertsKnownKey = 11,
    kFirstScrMix = 12,
    kFirstCcrMix = 18,
    kDiveId = 23,
};

// Element content: "&", "<" and ">" as entities, a control character other than a tab (which no XML text may
// hold) as a blank.
std::string EscapeContent(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// Copies one language's column over the first M entries and leaves later ones as they were. After
// a change from three classifications to two, the third text is still in the list, so readers must
// go by the matching count.
template <std::size_t N, std::size_t M>
void Fill(std::array<std::string, N>& list, const Texts (&texts)[M], int language) {
    static_assert(M <= N);
    for (std::size_t i = 0; i < M; ++i)
        list[i] = texts[i][language];
}

}  // namespace

// A language outside 0 to 2 falls back to Italian, which keeps every later index into a Texts
// entry in range.
Reb::Reb(const std::string& selectionLine, int language) : language_(language >= 0 && language <= 2 ? language : 0) {
    for (int k = 0; k < kKeyCount; ++k)
        Keys[k] = kKeyNames[k];
    Values[kSegment] = "REB";
    for (int i = 0; i < ManufacturerCount; ++i)
        Manufacturers[i] = kManufacturers[i];
    Fill(ControlTypes, kControlTypes, language_);
    Fill(CircuitTypes, kCircuitTypes, language_);
    Fill(GasAddingTypes, kGasAddingTypes, language_);
    Fill(OxygenKnownChoices, kOxygenKnown, language_);
    Fill(InertsKnownChoices, kInertsKnown, language_);
    Fill(Prompts, kPrompts, language_);
    // 1.00 to 1.95 in steps of 0.05, always two decimals and a point.
    for (int i = 0; i < PPO2Count; ++i) {
        // Whole hundredths avoid floating-point rounding: i = 1 gives 105, which is written as
        // "1", ".", "0" and "5", so "1.05".
        const int hundredths = 100 + 5 * i;
        PPO2Values[i] = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                        std::to_string(hundredths % 10);
    }
    // Loading comes last because it compares the stored circuit names with CircuitTypes, which
    // must already be filled.
    if (!selectionLine.empty())
        LoadSelectionLine(selectionLine);
}

// Splits the line over Values, emptying a value only when the line reaches it. "REB|3||OMG" sets
// values 0 to 3, the third of them empty, and leaves value 4 onwards untouched.
void Reb::LoadSelectionLine(const std::string& line) {
    Values[kSegment].clear();
    int index = 0;
    int separators = 0;
    for (char c : line) {
        if (c == '|') {
            // Stops before the index could pass the last value; whatever follows that separator is
            // ignored.
            if (++separators == kKeyCount)
                break;
            ++index;
            Values[index].clear();
        } else {
            Values[index] += c;
        }
    }
    // Copied directly rather than through SetManufacturer, which would empty the model just
    // loaded.
    for (int k = 0; k <= kControlType; ++k)
        Selection[k] = Values[k];
    Selection[kCircuit1] = Values[kCircuit1];
    // The empty test matters in French, where the circuit names are empty and an unset circuit
    // would match the closed one. Passing true keeps the classifications just loaded into values 7
    // and 8.
    if (!Selection[kCircuit1].empty())
        SetCircuitType1(Selection[kCircuit1], true);
    Selection[kCircuit2] = Values[kCircuit2];
    if (!Selection[kCircuit2].empty())
        SetCircuitType2(Selection[kCircuit2], true);
    for (int k = kCircuit3; k < kKeyCount; ++k)
        Selection[k] = Values[k];
}

// Offers the models of an exactly matching catalogue name; an unlisted name is still stored, with
// a model count of 0.
void Reb::SetManufacturer(const std::string& name) {
    Selection[kManufacturer] = name;
    ModelCount = 0;
    for (const auto& entry : kModels) {
        if (name != entry.manufacturer)
            continue;
        for (int i = 0; i < entry.count; ++i)
            Models[i] = entry.models[i];
        ModelCount = entry.count;
    }
    Values[kManufacturer].clear();
    // A model belongs to its manufacturer, so SetModel has to follow this call, even when the same
    // manufacturer is chosen again.
    Values[kModel].clear();
    Values[kManufacturer] = name;
}

void Reb::SetModel(const std::string& name) {
    Selection[kModel] = name;
    Values[kModel] = name;
}

void Reb::SetControlType(const std::string& name) {
    Selection[kControlType] = name;
    Values[kControlType] = name;
}

// Matches the name against the texts of the current language; one that fits neither circuit is
// stored with no classifications offered. Unless `keep` is set, the choices that depended on the
// former circuit are emptied.
void Reb::SetCircuitType1(const std::string& name, bool keep) {
    Selection[kCircuit1] = name;
    ClassificationCount = 0;
    if (name == CircuitTypes[0]) {
        Fill(Classifications, kCcrClassifications, language_);
        ClassificationCount = 2;
    } else if (name == CircuitTypes[1]) {
        Fill(Classifications, kScrClassifications, language_);
        ClassificationCount = 3;
    }
    if (!keep)
        for (int k = kCircuit1; k <= kCircuit3; ++k)
            Values[k].clear();
    Values[kCircuit1] = name;
}

void Reb::SetCircuitType2(const std::string& name, bool keep) {
    Selection[kCircuit2] = name;
    SubClassificationCount = 0;
    // Only the second semi-closed classification ("a volume costante") is divided further.
    if (Selection[kCircuit1] == CircuitTypes[1] && name == Classifications[1]) {
        Fill(SubClassifications, kSubClassifications, language_);
        SubClassificationCount = 2;
    }
    if (!keep) {
        Values[kCircuit2].clear();
        Values[kCircuit3].clear();
    }
    Values[kCircuit2] = name;
}

void Reb::SetCircuitType3(const std::string& name) {
    Selection[kCircuit3] = name;
    Values[kCircuit3] = name;
}

void Reb::SetGasAddingType(const std::string& name) {
    Selection[kGasAdding] = name;
    Values[kGasAdding] = name;
}

void Reb::SetOxygenPercentageKnown(const std::string& name) {
    Selection[kOxygenKnownKey] = name;
    Values[kOxygenKnownKey] = name;
}

void Reb::SetInertsPercentageKnown(const std::string& name) {
    Selection[kInertsKnownKey] = name;
    Values[kInertsKnownKey] = name;
}

// The six texts are positional and their meaning follows the selected circuit: the fifth is the
// interval-independent respiratory mix slot 16 for a semi-closed circuit, but the oxygen partial
// pressure, value 22, for a closed one. The other circuit's block is emptied, so the record never
// mixes both. With neither circuit selected, nothing changes.
void Reb::SetMixes(const std::string& m1, const std::string& m2, const std::string& m3, const std::string& m4,
                   const std::string& m5, const std::string& m6) {
    const std::array<const std::string*, 6> mixes = {&m1, &m2, &m3, &m4, &m5, &m6};
    // The semi-closed circuit is tested first: where both circuit names are empty (French), no circuit chosen
    // takes this branch.
    if (Selection[kCircuit1] == CircuitTypes[1]) {
        for (int i = 0; i < 6; ++i)
            Values[kFirstScrMix + i] = *mixes[i];
        for (int k = kFirstCcrMix; k < kDiveId; ++k)
            Values[k].clear();
    } else if (Selection[kCircuit1] == CircuitTypes[0]) {
        for (int k = kFirstScrMix; k < kFirstCcrMix; ++k)
            Values[k].clear();
        // The closed circuit has five values, so the sixth text is not used; a sixth step would
        // overwrite the dive identifier.
        for (int i = 0; i < 5; ++i)
            Values[kFirstCcrMix + i] = *mixes[i];
    }
}

// Leaves out the last value, the dive identifier, and ends with a separator. Values are written as
// they stand, so none may contain "|", which LoadSelectionLine would take as the start of the next
// one.
std::string Reb::BuildRebLine(const std::string& exportSequence) {
    Values[kExportSequence] = exportSequence;
    RecordText.clear();
    for (int k = 0; k < KeyCount - 1; ++k) {
        RecordText += Values[k];
        RecordText += '|';
    }
    return RecordText;
}

// Starts at value 1 because the segment is the enclosing element. Empty values still get their
// element, and both arguments stay in Values after the call.
std::string Reb::BuildRebXml(const std::string& exportSequence, const std::string& diveId) {
    Values[kExportSequence] = exportSequence;
    Values[kDiveId] = diveId;
    // The element is always REB: the segment value comes from a stored line, which may name anything.
    RecordText = "<REB>\n";
    for (int k = 1; k < KeyCount; ++k)
        RecordText += "<" + Keys[k] + ">" + EscapeContent(Values[k]) + "</" + Keys[k] + ">\n";
    RecordText += "</REB>\n";
    return RecordText;
}

}  // namespace research
