#include <gtest/gtest.h>

#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;

class Gases : public PelagorTest {
protected:
    const std::array<float, 8>& Trimix() const { return GasMixtureTable.MixtureFraction[MixtureTrimix]; }
};

TEST_F(Gases, CodesAndNamesToNumbers) {
    struct Case {
        const char* code;
        int number;
    } cases[] = {
        {"1.21", 0},
        {"Aria", 0},
        {"Air", 0},
        {"1", 0},
        {"", 0},
        {"xyz", 0},
        {"2.32", 32},
        {"2.5", 5},
        {"EAN36", 36},
        {"NN32", 32},
        {"13.40", 40},
        {"1.99", 100},
        {"Oxygen", 100},
        {"Ossigeno", 100},
        {"Oxygene", 100},
        {"Trimix", 101},
        {"3.", 102},
        {"Heliox", 102},
        {"4.", 102},
        {"15.", 102},
        {"7.", 101},
        {"10.", 101},
        {"14.", 101},
        // The nitrox rule comes before the trimix codes; "12." alone has nothing after its "2.".
        {"12.5", 5},
        {"12.", 101},
        // Chosen: "11." is a trimix code, not the air code's "1.".
        {"11.", 101},
        {"EAN", 0},
        {"NN", 0},
    };
    for (const auto& c : cases) {
        const GasCodeReading reading = ReadGasCode(c.code);
        EXPECT_EQ(reading.GasNumber, c.number) << c.code;
        EXPECT_EQ(reading.TrimixLabel, "") << c.code;
    }
    EXPECT_EQ(Trimix()[GasOxygen], 0.13f) << "only an 8-character trimix code changes the trimix row";
}

TEST_F(Gases, EightCharacterTrimixCodeSetsTheTrimixRowAndLabel) {
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const char* code : {"6.210350", " 6.210350"}) {
            GasMixtureTable.MixtureFraction[MixtureTrimix] = {0.13f, 0.53f, 0, 0.34f};
            const GasCodeReading reading = ReadGasCode(code);
            EXPECT_EQ(reading.GasNumber, 101);
            EXPECT_EQ(Trimix()[GasOxygen], 0.21f);
            EXPECT_EQ(Trimix()[GasNitrogen], 0.35f);
            EXPECT_FLOAT_EQ(Trimix()[GasHelium], 0.44f);
            EXPECT_EQ(reading.TrimixLabel, "TX21/44") << code;
        }
    }
    GasMixtureTable.MixtureFraction[MixtureTrimix] = {0.13f, 0.53f, 0, 0.34f};
    for (const char* code : {"6.21035", "6.2103500", " 6.21035", "  6.210350"}) {
        const GasCodeReading reading = ReadGasCode(code);
        EXPECT_EQ(reading.GasNumber, 101) << code;
        EXPECT_EQ(Trimix()[GasOxygen], 0.13f) << code;
        EXPECT_EQ(reading.TrimixLabel, "") << code;
    }
}

TEST_F(Gases, BadNitroxDigitsAreNoGasAndABadCodeRaises) {
    // A word's number is read whole or not at all, without a box.
    const GasCodeReading reading = ReadGasCode("EAN3a");
    EXPECT_EQ(reading.GasNumber, 0);
    EXPECT_FALSE(reading.Known);
    EXPECT_TRUE(modal::Records().empty());
    // Allowed characters the integer conversion of a code cannot read reach the caller as its error.
    EXPECT_THROW(GasCodeToNumber("2.5 "), ConvertError);
}

// A gas text read as a diver reads a tank label. The expected fractions are the percentages written divided by 100
// (nitrogen what oxygen and helium leave), or the table's rows for a whole nitrox (n / 100) and oxygen (99.9 / 0.1).
TEST_F(Gases, AGasTextIsReadFromItsWordsAndWholeNumbers) {
    struct Case {
        const char* text;
        int number;
        float oxygen, nitrogen, helium;
        bool read = true;
        const char* label = "";  // the trimix's short name
        const char* said = "";   // the word of a mixture named without its composition
    } cases[] = {
        // Spaced, glued and in any letter case; the tank's volume is no share.
        {"EAN 32 12,00 lt", 32, 0.32f, 0.68f, 0},
        {"EAN 36", 36, 0.36f, 0.64f, 0},
        {"EAN 50", 50, 0.50f, 0.50f, 0},
        {"EANx32", 32, 0.32f, 0.68f, 0},
        {"EAN 32%", 32, 0.32f, 0.68f, 0},
        {"ean32", 32, 0.32f, 0.68f, 0},
        {"NX 40", 40, 0.40f, 0.60f, 0},
        {"nitrox 32", 32, 0.32f, 0.68f, 0},
        {"Nitrox & 32", 32, 0.32f, 0.68f, 0},
        {"32%", 32, 0.32f, 0.68f, 0},
        {"Nitrox 32/68", 32, 0.32f, 0.68f, 0},
        // A decimal share is computed with it and named by its nearest row.
        {"Nitrox 32,5% 12,00 lt", 33, 0.325f, 0.675f, 0},
        {"EAN 32.5", 33, 0.325f, 0.675f, 0},
        {"EANx 27,4", 27, 0.274f, 0.726f, 0},
        // Three digits.
        {"EAN100", 100, 0.999f, 0.001f, 0},
        {"100,00%O2 7,00 lt", 100, 1.0f, 0, 0},
        {"100.00%O2 7.00 lt", 100, 1.0f, 0, 0},
        {"32,00%O2 68,00%N2", 32, 0.32f, 0.68f, 0},
        {"32,5%o2", 33, 0.325f, 0.675f, 0},
        // Trimix and heliox by their oxygen and helium.
        {"Trimix 21/35", 101, 0.21f, 0.44f, 0.35f, true, "TX21/35"},
        {"TX18/45 12,00 lt", 101, 0.18f, 0.37f, 0.45f, true, "TX18/45"},
        {"trimix 21,5/35", 101, 0.215f, 0.435f, 0.35f, true, "TX21,5/35"},
        {"Heliox 21/79", 102, 0.21f, 0, 0.79f},
        {"HX 20/80", 102, 0.20f, 0, 0.80f},
        {"heliox 14", 102, 0.14f, 0, 0.86f},
        {"21,00%O2 35,00%He", 101, 0.21f, 0.44f, 0.35f, true, "TX21/35"},
        // A trimix's or heliox's helium not given is what the other shares leave.
        {"Trimix 18,00%O2 45,00%N2", 101, 0.18f, 0.45f, 0.37f, true, "TX18/37"},
        {"Heliox 20%O2", 102, 0.20f, 0, 0.80f},
        // The words of air and oxygen in any case and language.
        {"AIR 12,00 lt", 0, 0.2096f, 0.78f, 0},
        {"aria 12,00 lt", 0, 0.2096f, 0.78f, 0},
        {"Oxyg\xE8ne", 100, 0.999f, 0.001f, 0},
        {"OSSIGENO", 100, 0.999f, 0.001f, 0},
        {"O2 7,00 lt", 100, 0.999f, 0.001f, 0},
        // The codes keep their meaning.
        {"1.21", 0, 0.2096f, 0.78f, 0},
        {" 2.320000", 32, 0.32f, 0.68f, 0},
        {"13.40", 40, 0.40f, 0.60f, 0},
        {"1.99", 100, 0.999f, 0.001f, 0},
        {"3.", 102, 0.1f, 0, 0.9f},
        // No gas read: air, said so.
        {"EAN 150", 0, 0.2096f, 0.78f, 0, false},
        {"EAN 0", 0, 0.2096f, 0.78f, 0, false},
        {"EAN1000", 0, 0.2096f, 0.78f, 0, false},
        {"Heliox 21/70", 0, 0.2096f, 0.78f, 0, false},
        {"Trimix 60/50", 0, 0.2096f, 0.78f, 0, false},
        {"150%O2", 0, 0.2096f, 0.78f, 0, false},
        {"Miscela 12,00 lt", 0, 0.2096f, 0.78f, 0, false},
        {"X", 0, 0.2096f, 0.78f, 0, false},
        {"Nitrox", 0, 0.2096f, 0.78f, 0, false, "", "Nitrox"},
        {"EAN 12,00 lt", 0, 0.2096f, 0.78f, 0, false, "", "EAN"},
        {"Trimix 21", 0, 0.2096f, 0.78f, 0, false},
        {"Nitrox 32/50", 0, 0.2096f, 0.78f, 0, false},
        {"", 0, 0.2096f, 0.78f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FileGas gas = ReadGasText(c.text);
        EXPECT_EQ(gas.GasNumber, c.number);
        EXPECT_NEAR(gas.Fractions[GasOxygen], c.oxygen, 1e-6);
        EXPECT_NEAR(gas.Fractions[GasNitrogen], c.nitrogen, 1e-6);
        EXPECT_NEAR(gas.Fractions[GasHelium], c.helium, 1e-6);
        EXPECT_EQ(gas.Read, c.read);
        EXPECT_EQ(gas.TrimixLabel, c.label);
        EXPECT_EQ(gas.Said, c.said);
        // The code reading and the description's text agree with it.
        EXPECT_EQ(ReadGasCode(c.text).GasNumber, c.number);
        EXPECT_EQ(GasDescriptionToCode(c.text).substr(0, 5),
                  std::string(5 - std::to_string(c.number).size(), '0') + std::to_string(c.number));
    }
    EXPECT_EQ(GasMixtureTable.MixtureFraction[MixtureTrimix][GasOxygen], 0.13f) << "only a trimix code sets the row";
    EXPECT_TRUE(modal::Records().empty());
}

// A field a file defines as the oxygen percentage.
TEST_F(Gases, AnOxygenPercentageFieldIsReadWholeOrAsAShareBelowOne) {
    const std::pair<const char*, float> cases[] = {
        {"32", 32},  {" 32", 32},  {"32 ", 32}, {"0.32", 32}, {"0,32", 32}, {"32,5", 32.5f}, {"32.5 %", 32.5f},
        {"32%", 32}, {"100", 100}, {"1", 1},    {"21", 21},   {"-", -1},    {"", -1},        {"  ", -1},
        {"150", -1}, {"0", -1},    {"abc", -1}, {"3 2", -1},  {"1000", -1}, {"32a", -1},     {"-32", -1},
    };
    for (const auto& [text, percent] : cases)
        EXPECT_NEAR(ReadOxygenPercentText(text), percent, 1e-5) << "\"" << text << "\"";
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(Gases, NumbersToCodesAndBack) {
    struct Case {
        int number;
        float oxygen, nitrogen;
        const char* code;
    } cases[] = {
        {0, 0, 0, "1.21"},
        {5, 0, 0, "2.5"},
        {32, 0, 0, "2.32"},
        {100, 0, 0, "1.99"},
        {102, 0, 0, "3."},
        {101, 0.21f, 0.35f, "6.210350"},
        // Single-precision 0.13 is 0.1299999...: the code must still say 130.
        {101, 0.13f, 0.53f, "6.130530"},
        {103, 0, 0, ""},
        {-1, 0, 0, ""},
    };
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const auto& c : cases)
            EXPECT_EQ(GasNumberToCode(c.number, c.oxygen, c.nitrogen), c.code) << c.number;
    }
    for (int n = 0; n <= 102; ++n) {
        const auto& row = GasMixtureTable.MixtureFraction[static_cast<size_t>(n)];
        EXPECT_EQ(GasCodeToNumber(GasNumberToCode(n, row[GasOxygen], row[GasNitrogen])), n);
    }
}

// The 51-character text: the gas number, the eight percentages of the gas read, the volume as written. Each
// expected percentage is the gas table's row (air 20.96 / 78 / 1.04 other gases, oxygen 99.9 / 0.1, heliox 10 / 90
// helium) or the description's own figures, the share not given being 100 less the others.
TEST_F(Gases, DescriptionToFixedLayoutText) {
    SetDecimalSeparator(',');
    const std::string none = " 0,00";
    const std::string air =
        "20,96"
        "78,00" +
        none + none + none + none + " 1,04" + none;
    const std::string nitrox32 =
        "32,00"
        "68,00" +
        none + none + none + none + none + none;
    struct Case {
        const char* description;
        std::string text;
    } cases[] = {
        {"Aria", "00000" + air + "0,000 "},
        {"Air 15,00 lt", "00000" + air + "15,00 "},
        {"EAN32 32,00%O2 68,00%N2 12,00 lt", "00032" + nitrox32 + "12,00 "},
        // A name alone gives its row; fractions alone name the mixture; a name and fractions are the fractions.
        {"EAN32 12,00 lt", "00032" + nitrox32 + "12,00 "},
        {"32,00%O2 12,00 lt", "00032" + nitrox32 + "12,00 "},
        {"32,00%O2 68,00%N2", "00032" + nitrox32 + "0,000 "},
        {"Nitrox & 32", "00032" + nitrox32 + "0,000 "},
        {"EAN36",
         "00036"
         "36,00"
         "64,00" +
             none + none + none + none + none + none + "0,000 "},
        // Named by its first word: the percentages' "2." under a "." separator is no code.
        {"NN32 32.00%O2 68.00%N2 15.00 lt", "00032" + nitrox32 + "15.00 "},
        {"Oxig\xE8ne 100.0%O2 ",
         "00100"
         "100,0" +
             none + none + none + none + none + none + none + "0,000 "},
        {"Oxyg\xE8ne 99,90%O2 0,10%N2 12,00 lt",
         "00100"
         "99,90"
         " 0,10" +
             none + none + none + none + none + none + "12,00 "},
        {"Ossigeno",
         "00100"
         "99,90"
         " 0,10" +
             none + none + none + none + none + none + "0,000 "},
        {"Heliox",
         "00102"
         "10,00" +
             none + none + "90,00" + none + none + none + none + "0,000 "},
        // The last volume unit found wins, in the order " lt", " LT", " Lt"; nitrogen is what the others leave.
        {"Trimix 18,00%O2 45,00%He 10,00 Lt 15,00 lt",
         "00101"
         "18,00"
         "37,00" +
             none + "45,00" + none + none + none + none + "10,00 "},
        // 21 % oxygen with no nitrogen given is air, its row.
        {"21%O2", "00000" + air + "0,000 "},
        // Nothing readable: air's number and no fractions, which the import computes as air and tells.
        {"Miscela 12,00 lt",
         "00000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "12,00 "},
        {"",
         "00000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000"
         "0,000 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GasDescriptionToCode(c.description), c.text) << c.description;
        EXPECT_EQ(GasDescriptionToCode(c.description).size(), 51u);
    }
}

// The one gas of every import road: a name in any language, fractions given in part, a file that says nothing.
TEST_F(Gases, AFilesGasIsItsNamesRowOrItsOwnFractions) {
    auto given = [](float oxygen, float nitrogen = -1, float helium = -1) {
        GivenFractions f = NoFractionsGiven;
        f[GasOxygen] = oxygen;
        f[GasNitrogen] = nitrogen;
        f[GasHelium] = helium;
        return f;
    };
    struct Case {
        const char* name;
        GivenFractions fractions;
        int number;
        float oxygen, nitrogen, helium;
        bool read;
    } cases[] = {
        {"Aria", NoFractionsGiven, MixtureAir, 0.2096f, 0.78f, 0, true},
        {"Air", NoFractionsGiven, MixtureAir, 0.2096f, 0.78f, 0, true},
        {"NN32", NoFractionsGiven, 32, 0.32f, 0.68f, 0, true},
        {"Oxygene", NoFractionsGiven, MixtureOxygen, 0.999f, 0.001f, 0, true},
        {"Ossigeno", NoFractionsGiven, MixtureOxygen, 0.999f, 0.001f, 0, true},
        {"Heliox", NoFractionsGiven, MixtureHeliox, 0.1f, 0, 0.9f, true},
        {"", given(0.32f), 32, 0.32f, 0.68f, 0, true},
        {"", given(0.36f), 36, 0.36f, 0.64f, 0, true},
        {"", given(1.0f), MixtureOxygen, 1.0f, 0, 0, true},
        {"", given(0.21f), MixtureAir, 0.2096f, 0.78f, 0, true},
        {"", given(0.21f, 0.79f), MixtureAir, 0.21f, 0.79f, 0, true},
        {"", given(-1, 0.64f), 36, 0.36f, 0.64f, 0, true},
        {"", given(0.2f, -1, 0.8f), MixtureHeliox, 0.2f, 0, 0.8f, true},
        {"", given(0.18f, -1, 0.45f), MixtureTrimix, 0.18f, 0.37f, 0.45f, true},
        {"Nitrox", NoFractionsGiven, MixtureAir, 0.2096f, 0.78f, 0, false},
        {"", NoFractionsGiven, MixtureAir, 0.2096f, 0.78f, 0, false},
    };
    for (const Case& c : cases) {
        const FileGas gas = GasFromFile(c.name, c.fractions);
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fractions[GasOxygen]));
        EXPECT_EQ(gas.GasNumber, c.number);
        EXPECT_NEAR(gas.Fractions[GasOxygen], c.oxygen, 1e-6);
        EXPECT_NEAR(gas.Fractions[GasNitrogen], c.nitrogen, 1e-6);
        EXPECT_NEAR(gas.Fractions[GasHelium], c.helium, 1e-6);
        EXPECT_EQ(gas.Read, c.read);
    }
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(FileGasName(GasFromFile("Ossigeno")), "Oxygene");
    EXPECT_EQ(FileGasName(GasFromFile("", given(0.32f))), "NN32");
}

// A DL7 heliox code with its fractions ("3." + oxygen + helium in thousandths) gives the heliox row them; the plain
// code keeps the row.
TEST_F(Gases, AHelioxCodeWithItsFractionsSetsTheHelioxRow) {
    const auto& heliox = GasMixtureTable.MixtureFraction[MixtureHeliox];
    EXPECT_EQ(GasCodeToNumber(" 3.000000"), MixtureHeliox);
    EXPECT_EQ(heliox, (std::array<float, 8>{0.1f, 0, 0, 0.9f, 0, 0, 0, 0}));
    EXPECT_EQ(GasCodeToNumber(" 3.200800"), MixtureHeliox);
    EXPECT_EQ(heliox, (std::array<float, 8>{0.2f, 0, 0, 0.8f, 0, 0, 0, 0}));
    const std::string text = GasComponentsText(" 3.200800");
    EXPECT_EQ(text.substr(0, 25),
              "00102"
              "20.00"
              " 0.00"
              " 0.00"
              "80.00");
}

TEST_F(Gases, ComponentsTextFromTheTableUnderBothSeparators) {
    struct Case {
        char separator;
        const char* code;
        const char* tank;
        const char* text;
    } cases[] = {
        // Air's 0.78 is 0.7799999 in single precision: the added 0.001 keeps it 78.00.
        {'.', "1.21", "",
         "00000"
         "20.96"
         "78.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 1.04"
         " 0.00"
         "0,000 "},
        {',', "Air", "",
         "00000"
         "20,96"
         "78,00"
         " 0,00"
         " 0,00"
         " 0,00"
         " 0,00"
         " 1,04"
         " 0,00"
         "0,000 "},
        {'.', "EAN32", "12,5",
         "00032"
         "32.00"
         "68.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 0.00"
         "12.50 "},
        {',', "2.32", "15",
         "00032"
         "32,00"
         "68,00"
         " 0,00"
         " 0,00"
         " 0,00"
         " 0,00"
         " 0,00"
         " 0,00"
         "15,00 "},
        {'.', "6.210350", "",
         "00101"
         "21.00"
         "35.00"
         " 0.00"
         "44.00"
         " 0.00"
         " 0.00"
         " 0.00"
         " 0.00"
         "0,000 "},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.separator);
        shared::State().ImportTankVolumeText = c.tank;
        EXPECT_EQ(GasComponentsText(c.code), c.text) << c.code;
    }
}
