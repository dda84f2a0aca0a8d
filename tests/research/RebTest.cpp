/*
 * Checks the model behind the rebreather window: a "|" separated selection line is read into
 * numbered values, setters change them, and the result is written as a line or as an XML element.
 * Values 3 to 5 are maker, model and control type, 6 to 8 the circuit and its two subdivisions, 12
 * to 17 the semi-closed mixes and 18 to 22 the closed ones. A setter refills the lists that depend
 * on its value and usually empties the dependent values. The last tests write the element into
 * Rebreather.xml.
 */
#include "research/forms/Reb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "research/forms/RebreatherFile.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"

using research::Reb;

namespace {

// A full selection line: values 0 to 22 of a semi-closed choice, each followed by "|".
const std::string kFullLine =
    "REB|4||Inspiration|Classic|a controllo misto|Semichiuso (SCR)|a volume costante|attivo|Ad intervalli|"
    "% di Ossigeno nota|% di Inerti non nota|32/0|50/0|12|3|28|1.5||||||";

std::vector<std::string> Models(const Reb& reb) {
    std::vector<std::string> out;
    for (int i = 0; i < reb.ModelCount; ++i)
        out.push_back(reb.GetModel(i));
    return out;
}

}  // namespace

// An empty line still gets "REB" as value 0, and all other values are empty strings. Written out
// again, that is the name and 23 separators.
TEST(Reb, AnEmptyLineLeavesOnlyTheSegmentName) {
    Reb reb("", 0);
    EXPECT_EQ(reb.Values[0], "REB");
    for (int k = 1; k < Reb::kKeyCount; ++k)
        EXPECT_EQ(reb.Values[k], "") << k;
    EXPECT_EQ(reb.ModelCount, 0);
    EXPECT_EQ(reb.ClassificationCount, 0);
    EXPECT_EQ(reb.SubClassificationCount, 0);
    EXPECT_EQ(reb.BuildRebLine(""), "REB" + std::string(23, '|'));
}

TEST(Reb, AFullSelectionLineReadsBackUnchanged) {
    Reb reb(kFullLine, 0);
    EXPECT_EQ(reb.Values[3], "Inspiration");
    EXPECT_EQ(reb.Values[17], "1.5");
    // Selection holds the texts as they were loaded, under the same numbers as Values; later
    // setters change only Values.
    EXPECT_EQ(reb.Selection[7], "a volume costante");
    // Loading sets the classification lists of the stored circuit, not the model list.
    EXPECT_EQ(reb.ClassificationCount, 3);
    // The stored classification "a volume costante" is the one that has sub-classifications, so
    // reading the line fills this list too.
    EXPECT_EQ(reb.SubClassificationCount, 2);
    EXPECT_EQ(reb.ModelCount, 0);
    // The argument repeats the 4 that the line already holds in its second field, so the two lines
    // can be equal.
    EXPECT_EQ(reb.BuildRebLine("4"), kFullLine);
}

TEST(Reb, ShortLongAndSplitLines) {
    struct Case {
        const char* label;
        std::string line;
        std::vector<std::pair<int, std::string>> values;
    };
    // Fields are numbered from 0 by counting separators, and those that are missing read as empty.
    // In the long case "REB" is 0, "a" is 3, "t" is 22 and "ID" is 23; the 24th separator follows
    // "ID", so "extra" and "more" are dropped.
    const std::vector<Case> cases = {
        {"12 fields fill values 0 to 11",
         "REB|||OMG|Azimuth||||||% di Ossigeno nota||",
         {{3, "OMG"}, {4, "Azimuth"}, {10, "% di Ossigeno nota"}, {11, ""}, {12, ""}, {22, ""}}},
        {"a \"|\" inside a value moves the later fields by one",
         "REB|||Ambient|Pressure Diving|Inspiration|",
         {{3, "Ambient"}, {4, "Pressure Diving"}, {5, "Inspiration"}}},
        {"reading stops at the 24th separator",
         "REB|1||a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|ID|extra|more",
         {{3, "a"}, {22, "t"}, {23, "ID"}}},
        {"a line without separators is value 0", "XYZ", {{0, "XYZ"}, {1, ""}}},
    };
    for (const auto& c : cases) {
        Reb reb(c.line, 0);
        for (const auto& [k, v] : c.values)
            EXPECT_EQ(reb.Values[k], v) << c.label << ", value " << k;
    }
}

TEST(Reb, ManufacturersAndTheirModels) {
    Reb reb("", 0);
    const std::vector<std::string> listed = {
        "Ambient Pressure Diving", "Aquatek", "CCRB", "Inspace", "Inspiration", "OMG", "RON"};
    ASSERT_EQ(reb.ManufacturerCount, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(reb.GetManufacturer(i), listed[i]);

    // Names must match exactly: a small initial or a trailing space finds no models. The match
    // does not go through the list above, since a maker absent from it still has six models.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Ambient Pressure Diving", {"Buddy Inspiration", "Inspiration", "Evolution"}},
        {"Aquatek", {}},
        {"CCRB", {"Ouroboros"}},
        {"Inspace", {"Megalodon"}},
        {"Inspiration", {"Classic", "Evolution", "Vision"}},
        {"OMG", {"Azimuth", "Castoro C96 Pro"}},
        {"RON", {"SCR"}},
        {"Human Breathing Technology",
         {"Voyager AR O2", "Voyager Redundant", "Voyager Sport", "Voyager Tek", "Voyager V1 Modular",
          "Voyager V2 CCR"}},
        {"inspiration", {}},
        {"Inspiration ", {}},
        {"", {}},
    };
    for (const auto& [name, models] : cases) {
        for (int language : {0, 1, 2}) {
            // The line starts with a model and a control type, so that the emptying of one and the
            // keeping of the other can be seen.
            Reb r("REB|||CCRB|Ouroboros|x|", language);
            r.SetManufacturer(name);
            EXPECT_EQ(Models(r), models) << name << " in language " << language;
            EXPECT_EQ(r.Values[3], name);
            EXPECT_EQ(r.Values[4], "") << "a new manufacturer empties the model";
            EXPECT_EQ(r.Values[5], "x") << "the control type stays";
        }
    }
}

TEST(Reb, CircuitClassificationsAndSubClassification) {
    Reb reb("REB||||||||||||a|b|c|d|e|f|", 0);
    // The second argument tells whether the dependent values are kept. With false, a new circuit
    // empties its classification and sub-classification.
    reb.SetCircuitType1("Chiuso (CCR)", false);
    ASSERT_EQ(reb.ClassificationCount, 2);
    EXPECT_EQ(reb.GetClassification(0), "ad ossigeno (ARO)");
    EXPECT_EQ(reb.GetClassification(1), "a miscela");
    reb.SetCircuitType2("a miscela", false);
    EXPECT_EQ(reb.SubClassificationCount, 0) << "only a semi-closed circuit is divided further";

    reb.SetCircuitType1("Semichiuso (SCR)", false);
    EXPECT_EQ(reb.Values[7], "") << "a new circuit empties the classification";
    ASSERT_EQ(reb.ClassificationCount, 3);
    EXPECT_EQ(reb.GetClassification(0), "a massa costante");
    EXPECT_EQ(reb.GetClassification(1), "a volume costante");
    EXPECT_EQ(reb.GetClassification(2), "a PPO2 quasi costante");
    // The empty text selects nothing here because the Italian classifications all have names; the
    // English run below behaves differently.
    for (const char* other : {"a massa costante", "a PPO2 quasi costante", ""}) {
        reb.SetCircuitType2(other, false);
        EXPECT_EQ(reb.SubClassificationCount, 0) << other;
    }
    reb.SetCircuitType2("a volume costante", false);
    ASSERT_EQ(reb.SubClassificationCount, 2);
    EXPECT_EQ(reb.GetSubClassification(0), "attivo");
    EXPECT_EQ(reb.GetSubClassification(1), "passivo");
    // Gives the repeated call on the next line something to empty. Setting the same classification
    // twice is not treated as "no change".
    reb.SetCircuitType3("passivo");
    reb.SetCircuitType2("a volume costante", false);
    EXPECT_EQ(reb.Values[8], "") << "a classification set again empties the sub-classification";

    // "SCR" and "CCR" alone are no circuit type; the English names are the English run's.
    for (const char* typed : {"SCR", "CCR", "Semiclosed Circuit (SCR)"}) {
        // Only the full name in the language of the object is recognised, so the Italian run does
        // not know the English name.
        reb.SetCircuitType1(typed, false);
        EXPECT_EQ(reb.ClassificationCount, 0) << typed;
    }
    Reb english("", 1);
    EXPECT_EQ(english.GetCircuitType(0), "Closed Circuit (CCR)");
    EXPECT_EQ(english.GetCircuitType(1), "Semiclosed Circuit (SCR)");
    english.SetCircuitType1("Semiclosed Circuit (SCR)", false);
    ASSERT_EQ(english.ClassificationCount, 3);
    EXPECT_EQ(english.GetClassification(1), "") << "the classifications exist in Italian only";
    // The setter compares its text with the second classification. In English that one is an empty
    // string, so an empty text matches it and opens the sub-classifications.
    english.SetCircuitType2("", false);
    EXPECT_EQ(english.SubClassificationCount, 2) << "the empty English classification is the second one";
}

TEST(Reb, KeepFlagKeepsTheDependentValues) {
    Reb reb(kFullLine, 0);
    // With the flag set, the circuit is set again and its classifications survive, as is needed
    // when stored values are put back.
    reb.SetCircuitType1("Semichiuso (SCR)", true);
    EXPECT_EQ(reb.Values[7], "a volume costante");
    EXPECT_EQ(reb.Values[8], "attivo");
    reb.SetCircuitType1("Chiuso (CCR)", false);
    EXPECT_EQ(reb.Values[6], "Chiuso (CCR)");
    EXPECT_EQ(reb.Values[7], "");
    EXPECT_EQ(reb.Values[8], "");
}

TEST(Reb, ListsInEachLanguage) {
    Reb it("", 0);
    ASSERT_EQ(it.PPO2Count, 20);
    for (int i = 0; i < 20; ++i) {
        // Works in whole hundredths, so no rounding of fractions can creep into the expected text.
        // For i = 1, h is 105, which gives "1", "." and, because 5 is below 10, "0" and "5":
        // "1.05". For i = 19 it is 195, giving "1.95".
        const int h = 100 + 5 * i;
        const std::string expected =
            std::to_string(h / 100) + "." + (h % 100 < 10 ? "0" : "") + std::to_string(h % 100);
        EXPECT_EQ(it.GetPPO2(i), expected);
    }
    EXPECT_EQ(it.GetPPO2(0), "1.00");
    EXPECT_EQ(it.GetPPO2(19), "1.95");
    EXPECT_EQ(it.GetControlType(2), "a controllo elettronico");
    EXPECT_EQ(it.GetGasAddingType(1), "Ad intervalli");
    EXPECT_EQ(it.GetOxygenKnown(1), "% di Ossigeno non nota");
    EXPECT_EQ(it.GetInertsKnown(0), "% di Inerti nota");
    EXPECT_EQ(it.Prompts[0], "Selezionare il nome della ditta produttrice");
    EXPECT_EQ(it.Prompts[10], "Inserire la composizione della miscela usata nell'ultima fase di decompressione");
    EXPECT_EQ(it.Prompts[17], it.Prompts[11]);
    EXPECT_EQ(it.Prompts[19], "Selezionare il valore della pressione parziale di ossigeno in bar");
    for (int language : {1, 2}) {
        // Outside Italian the descriptive texts and prompts are empty, while maker names and
        // pressures are the same in all three languages.
        Reb other("", language);
        EXPECT_EQ(other.GetControlType(0), "");
        EXPECT_EQ(other.GetGasAddingType(0), "");
        EXPECT_EQ(other.Prompts[0], "");
        EXPECT_EQ(other.GetManufacturer(4), "Inspiration");
        EXPECT_EQ(other.GetPPO2(6), "1.30");
    }
    Reb french("", 2);
    EXPECT_EQ(french.GetCircuitType(0), "");
    EXPECT_EQ(french.GetCircuitType(1), "");
}

TEST(Reb, SetMixesByCircuit) {
    const char* m[6] = {"32/0", "50/0", "12", "3", "1.30", "1.5"};
    auto apply = [&](Reb& reb) { reb.SetMixes(m[0], m[1], m[2], m[3], m[4], m[5]); };

    // The values 18 to 22 are filled beforehand to show that a semi-closed circuit empties the
    // closed circuit's part as it stores its own six mixes.
    Reb scr("REB||||||Semichiuso (SCR)|||||||||||||x|x|x|x|x|", 0);
    apply(scr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scr.Values[12 + i], m[i]);
    for (int k = 18; k <= 22; ++k)
        EXPECT_EQ(scr.Values[k], "");

    // A closed circuit has only five values, so "32/0" goes to 18 and "1.30" to 22, while the
    // sixth argument, "1.5", is not stored at all.
    Reb ccr("REB||||||Chiuso (CCR)||||||x|x|x|x|x|x||||||", 0);
    apply(ccr);
    for (int k = 12; k <= 17; ++k)
        EXPECT_EQ(ccr.Values[k], "");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ccr.Values[18 + i], m[i]);
    EXPECT_EQ(ccr.Selection[12], "x") << "the selection keeps what was loaded";

    for (int language : {0, 1}) {
        // "SCR" matches no full circuit name, so the mixes passed in are dropped and both parts
        // end up empty.
        Reb none("REB||||||SCR|", language);
        apply(none);
        for (int k = 12; k <= 22; ++k)
            EXPECT_EQ(none.Values[k], "") << "no circuit type, language " << language;
    }
    // In French both circuit names are empty: no circuit chosen is taken for the semi-closed one.
    Reb french("", 2);
    apply(french);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(french.Values[12 + i], m[i]);
}

TEST(Reb, BuildRebXmlBytes) {
    Reb reb(kFullLine, 0);
    const std::string xml = reb.BuildRebXml("2", "2024-05-01T10:20:00 45.1 9.2 ROSSI");
    EXPECT_EQ(xml,
              "<REB>\n"
              "<DiveREBExportSequence>2</DiveREBExportSequence>\n"
              "<DiveREBInternalDiveSequence></DiveREBInternalDiveSequence>\n"
              "<Manufacturer>Inspiration</Manufacturer>\n"
              "<Model>Classic</Model>\n"
              "<ControlType>a controllo misto</ControlType>\n"
              "<CircuitType1>Semichiuso (SCR)</CircuitType1>\n"
              "<CircuitType2>a volume costante</CircuitType2>\n"
              "<CircuitType3>attivo</CircuitType3>\n"
              "<GasAddingType>Ad intervalli</GasAddingType>\n"
              "<OxygenPercentageKnown>% di Ossigeno nota</OxygenPercentageKnown>\n"
              "<InertsPercentageKnown>% di Inerti non nota</InertsPercentageKnown>\n"
              "<scrBottomBottleMix>32/0</scrBottomBottleMix>\n"
              "<scrDecoEndBottleMix>50/0</scrDecoEndBottleMix>\n"
              "<scrCostantFlowLtMin>12</scrCostantFlowLtMin>\n"
              "<scrIntervalsFlow>3</scrIntervalsFlow>\n"
              "<scrRespiratoryMix>28</scrRespiratoryMix>\n"
              "<scrVO2LtMin>1.5</scrVO2LtMin>\n"
              "<ccrBottomDiluentMix></ccrBottomDiluentMix>\n"
              "<ccrDecoEndDiluentMix></ccrDecoEndDiluentMix>\n"
              "<ccrCostantFlow></ccrCostantFlow>\n"
              "<ccrIntervalsFlow></ccrIntervalsFlow>\n"
              "<ccrPPO2bar></ccrPPO2bar>\n"
              "<DiveID>2024-05-01T10:20:00 45.1 9.2 ROSSI</DiveID>\n"
              "</REB>\n");
    // The element uses LF alone; the CR LF ends belong to the frame that WriteRebreatherXml puts
    // around it.
    EXPECT_EQ(xml.find('\r'), std::string::npos);
    const std::string empty = Reb("", 0).BuildRebXml("", "");
    EXPECT_NE(empty.find("<DiveREBInternalDiveSequence></DiveREBInternalDiveSequence>\n"), std::string::npos);
    // The tail is 25 characters: 18 for the empty DiveID line and 7 for the closing tag, line ends
    // included. Empty values still write their elements.
    EXPECT_EQ(empty.substr(empty.size() - 25), "<DiveID></DiveID>\n</REB>\n");
}

TEST(Reb, BuildRebXmlEscapesElementContent) {
    Reb reb("", 0);
    reb.SetModel("O2 <50% & \"N\"");
    const std::string xml = reb.BuildRebXml("1", "");
    // Inside an element only "<" and "&" have to be escaped here; the quotes stay as typed.
    EXPECT_NE(xml.find("<Model>O2 &lt;50% &amp; \"N\"</Model>\n"), std::string::npos);
}

// The first field of a stored line names the segment; it never becomes markup of the element.
TEST(Reb, BuildRebXmlNamesItsElementWhateverTheLineSays) {
    // The second case differs from an empty line: the text begins with "|", so value 0 is read as
    // empty and does not fall back to "REB". The element is named REB in all three cases.
    for (const std::string first : {"REB><Injected attr=\"1\"/><REB", "", "Other"}) {
        Reb reb(first + "|1||Inspiration|", 0);
        const std::string xml = reb.BuildRebXml("2", "ID");
        EXPECT_EQ(xml.rfind("<REB>\n<DiveREBExportSequence>2<", 0), 0u) << first;
        EXPECT_EQ(xml.substr(xml.size() - 7), "</REB>\n") << first;
        EXPECT_EQ(xml.find("Injected"), std::string::npos) << first;
        EXPECT_EQ(reb.BuildRebLine("1").substr(0, first.size() + 1), first + "|") << "the line keeps its field";
    }
}

class RebreatherFile : public PelagorTest {};

TEST_F(RebreatherFile, WrittenWholeAsUtf8WithItsLineEnds) {
    Reb reb("", 0);
    reb.SetManufacturer("Inspiration");
    reb.SetModel("Vision");
    const std::string element = reb.BuildRebXml("1", "ID");
    const std::string folder = Scratch("user");
    // The folder is created first; the writer is only asked to put the file in it.
    std::filesystem::create_directories(vcl::NativePath(folder));
    ASSERT_TRUE(research::WriteRebreatherXml(folder, element));
    // The element stands unchanged between the CR LF lines of the frame, followed by an empty REB
    // element.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n" + element +
                                 "\r\n<REB>\r\n</REB>\r\n</dataroot>\r\n";
    EXPECT_EQ(ReadText(folder + "/Rebreather.xml"), expected) << "ASCII content is written byte for byte";

    Reb accented("", 0);
    // The literal is split after the escape because "c" is also a hex digit and would be read as
    // part of it. The values hold Windows-1252 bytes, and writing turns E9 into the UTF-8 pair C3
    // A9.
    accented.SetModel(
        "Sp\xE9"
        "cial");  // Windows-1252 e acute
    ASSERT_TRUE(research::WriteRebreatherXml(folder, accented.BuildRebXml("1", "")));
    EXPECT_NE(ReadText(folder + "/Rebreather.xml")
                  .find("<Model>Sp\xC3\xA9"
                        "cial</Model>"),
              std::string::npos);

    // A folder in the file's place: the write fails and says so.
    const std::string blocked = Scratch("blocked");
    // A folder bearing the file's name stops the write for any user, including one whom file
    // permissions would not hold back.
    std::filesystem::create_directories(vcl::NativePath(blocked + "/Rebreather.xml"));
    EXPECT_FALSE(research::WriteRebreatherXml(blocked, element));
}
