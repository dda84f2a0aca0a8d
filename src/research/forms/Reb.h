#pragma once
// The rebreather catalogue and the REB record of one rebreather description: the fixed lists the rebreather window
// offers (with their hints), the record's 24 keys and values, and its two written forms, the one-line selection
// line the window keeps between events and the XML text of the REB element. A short-lived value: every window
// event builds one from the selection line, applies one change and turns it back into a line.
#include <array>
#include <string>

namespace research {

class Reb {
public:
    static constexpr int kKeyCount = 24;
    static constexpr int kPromptCount = 20;

    // Builds the catalogue in `language` (0 Italian, 1 English, 2 French) and reads `selectionLine` when it is
    // not empty.
    Reb(const std::string& selectionLine, int language);

    // Reads a selection line into Values and Selection: fields separated by "|", reading stops at the 24th "|".
    // Fields the line does not reach keep what they held.
    void LoadSelectionLine(const std::string& line);

    void SetManufacturer(const std::string& name);
    void SetModel(const std::string& name);
    void SetControlType(const std::string& name);
    // Circuit type (key 6) and functional classification (key 7). Unless `keep`, the values that depend on them
    // are emptied first.
    void SetCircuitType1(const std::string& name, bool keep);
    void SetCircuitType2(const std::string& name, bool keep);
    void SetCircuitType3(const std::string& name);
    void SetGasAddingType(const std::string& name);
    void SetOxygenPercentageKnown(const std::string& name);
    void SetInertsPercentageKnown(const std::string& name);
    // The six mix and flow texts of the window's last rows, placed by the chosen circuit (keys 12-17 for the
    // semi-closed one, 18-22 for the closed one; nothing for any other circuit text).
    void SetMixes(const std::string& m1, const std::string& m2, const std::string& m3, const std::string& m4,
                  const std::string& m5, const std::string& m6);

    // Entry i (0-based, below the list's count) of a list.
    std::string GetManufacturer(int i) const { return Manufacturers[i]; }
    std::string GetModel(int i) const { return Models[i]; }
    std::string GetControlType(int i) const { return ControlTypes[i]; }
    std::string GetCircuitType(int i) const { return CircuitTypes[i]; }
    std::string GetClassification(int i) const { return Classifications[i]; }
    std::string GetSubClassification(int i) const { return SubClassifications[i]; }
    std::string GetGasAddingType(int i) const { return GasAddingTypes[i]; }
    std::string GetOxygenKnown(int i) const { return OxygenKnownChoices[i]; }
    std::string GetInertsKnown(int i) const { return InertsKnownChoices[i]; }
    std::string GetPPO2(int i) const { return PPO2Values[i]; }

    // Value 1 = `exportSequence`; values 0 to 22, each followed by "|". Values are written as they stand.
    std::string BuildRebLine(const std::string& exportSequence);
    // Values 1 and 23 set; "<REB>", one element per key 1 to 23 and "</REB>", each line ending with a single LF.
    // Element content is escaped ("&", "<", ">"), so any value gives well-formed XML.
    std::string BuildRebXml(const std::string& exportSequence, const std::string& diveId);

    std::array<std::string, kKeyCount> Values{};
    std::array<std::string, kKeyCount> Keys{};
    std::array<std::string, 7> Manufacturers{};
    std::array<std::string, 10> Models{};
    std::array<std::string, 3> ControlTypes{};
    std::array<std::string, 2> CircuitTypes{};
    std::array<std::string, 3> Classifications{};
    std::array<std::string, 2> SubClassifications{};
    std::array<std::string, 2> GasAddingTypes{};
    std::array<std::string, 2> OxygenKnownChoices{};
    std::array<std::string, 2> InertsKnownChoices{};
    std::array<std::string, 20> PPO2Values{};
    std::string RecordText;
    int KeyCount = kKeyCount;
    int ManufacturerCount = 7;
    int ModelCount = 0;
    int ControlTypeCount = 3;
    int CircuitTypeCount = 2;
    int ClassificationCount = 0;
    int SubClassificationCount = 0;
    int GasAddingTypeCount = 2;
    int OxygenKnownCount = 2;
    int InertsKnownCount = 2;
    int PPO2Count = 20;
    std::array<std::string, kKeyCount> Selection{};
    std::array<std::string, kPromptCount> Prompts{};

private:
    int language_ = 0;
};

}  // namespace research
