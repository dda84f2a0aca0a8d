/*
 * Checks how one binary dive record from a dive computer is decoded into text lines, current-dive
 * texts, dive details, decoded values, depth samples and tensions. A LogRecord is adjusted, turned
 * into bytes and passed through Targets::Decode, after which the tests read the members of
 * Targets. Apart from the lines, these carry over between decodings within a test, and several
 * tests use that to see what a record overwrites and what it leaves. Expected texts depend on two
 * shared settings, the language index and the decimal separator. The first two tests exercise the
 * byte cursor alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "MemoryLogRecord.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/computers/MemoryLogDecoder.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace logtest;

namespace {

// The decoder's targets, fresh for each decoding (or carried over, to see what a record leaves alone).
struct Targets {
    std::vector<std::string> Lines;
    CurrentDiveTexts Current;
    std::array<int, 6> Start{};
    std::string Stamp;
    dl7::DiveDetailsDl7Data Details;
    DecodedDiveValues Decoded;
    ProfileSampleArrays Samples;
    DiveComputerTensions Tensions;
    // Refs is bound to the members above, so what the decoder writes shows up there. A copy of a
    // Targets would still write into the original.
    MemoryLogTargets Refs{Lines, Current, Start, Stamp, Details, Decoded, Samples, Tensions};

    MemoryLogDecoding Decode(const std::string& bytes, bool diagnostic = false) {
        // Only the lines are emptied. Mixture, water weight, samples and tensions stay from the
        // previous call, which the tests on carried-over values need.
        Lines.clear();
        // 1.25 is the density that comes back as the specific weight of the Aria mixture.
        return DecodeMemoryLogDive(bytes, MemoryLogOptions{diagnostic, 1.25f}, Refs);
    }
    const std::string& Detail(int n) const { return Details.Text(n); }
};

class MemoryLogDecoderTest : public PelagorTest {
protected:
    // Language 0 selects the Italian texts, and the comma is what makes a decoded 2345 read 23,45.
    // Both settings are global, so they are set again before each test of this fixture.
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        vcl::SetDecimalSeparator(',');
    }
    std::unique_ptr<Targets> t = std::make_unique<Targets>();
};

}  // namespace

TEST(MemoryLogBytes, WordsBytesAndByteTexts) {
    // Words are stored low byte first and are signed: 0x34 0x12 is 0x1234 = 4660, and 0x00 0x80 is
    // -32768. The 9 behind each word shows that exactly two bytes were consumed.
    const struct {
        unsigned char low, high;
        int value;
    } words[] = {{0x34, 0x12, 4660}, {0xFF, 0x7F, 32767}, {0x00, 0x80, -32768}, {0xFF, 0xFF, -1}};
    for (const auto& w : words) {
        const std::string bytes{static_cast<char>(w.low), static_cast<char>(w.high), '\x09'};
        DiveBytes b(bytes);
        EXPECT_EQ(b.ReadWordAtCursor(), w.value);
        EXPECT_EQ(b.DecoderCursor, 2);
        EXPECT_EQ(b.ReadByteAtCursor(), 9);
        EXPECT_EQ(b.DecoderCursor, 3);
    }
    const ByteTexts a5 = ByteToBinaryText(0xA5);
    EXPECT_EQ(a5.DecimalText, "165");
    EXPECT_EQ(a5.HexText, "0xa5");
    EXPECT_EQ(a5.BitsText, "10100101");
    EXPECT_EQ(a5.CharText, "\xA5");
    const ByteTexts zero = ByteToBinaryText(0);
    EXPECT_EQ(zero.DecimalText, "000");
    EXPECT_EQ(zero.HexText, "0x00");
    EXPECT_EQ(zero.BitsText, "00000000");
}

TEST(MemoryLogBytes, ReadsNeverPassTheRecord) {
    // The bytes are a count of 5, the characters a, b, zero, c, d, and a final X; the explicit
    // length 7 is needed because of the zero inside. The literal is split after the count since
    // the hex escape would otherwise take the following a and b as digits.
    DiveBytes b(
        std::string_view("\x05"
                         "ab\0cdX",
                         7));
    // A zero ends the text, the cursor still passes all its characters.
    EXPECT_EQ(b.ReadCountedText(), "ab");
    EXPECT_EQ(b.DecoderCursor, 6);
    // One byte is left and a word needs two. The failed read leaves the cursor alone, so the X can
    // still be read.
    EXPECT_THROW(b.ReadWordAtCursor(), RecordEnd);
    EXPECT_EQ(b.DecoderCursor, 6);
    EXPECT_EQ(b.ReadByteAtCursor(), 'X');
    EXPECT_THROW(b.ReadByteAtCursor(), RecordEnd);
    DiveBytes text(
        "\x09"
        "abc");
    // The count of 9 exceeds the three characters that follow, and after the failure the cursor is
    // still on the count byte, not behind it.
    EXPECT_THROW(text.ReadCountedText(), RecordEnd);
    EXPECT_EQ(text.DecoderCursor, 0);
}

TEST_F(MemoryLogDecoderTest, SummaryLinesInTheThreeLanguages) {
    const std::string bytes = LogRecord{}.Bytes();
    // The first index is the language: Italian, English, French. Other tests address lines by
    // their position here, such as 4 for the altitude, 6 the weather, 8 the suit, 13 the
    // consumption, 17 the number and 18 the computer type, so a new line in between shifts them.
    const std::vector<std::string> expected[3] = {
        {"Data: 7/12/1999", "Ora: 10:30:00 s", "Luogo: Elba", "Punto: Secca", "Altezza slm: 0 m... 900 m",
         "Intervallo di superficie: 02:30:00 s", "Condizioni meteo: sereno", "Temperatura dell'aria: 23,45 °C",
         "Muta: monopezzo", "Capacità bombola: 15 l", "Profondità massima: 23,4 m", "Tempo totale: 45:00 s",
         "Temperatura min. dell'acqua: 18,50 °C", "Consumo: 150 bar", "Attività: Foto", "Compagni: Ugo",
         "Osservazioni: Bella", "Numero dell'immersione: 12", "Tipo del computer: Aladin Air"},
        {"Dive date: 7/12/1999", "Dive time: 10:30:00 s", "Place: Elba", "Site: Secca", "Altitude: 0 m... 900 m",
         "Surface interval: 02:30:00 s", "Weather: clear", "Air Temperature: 23,45 °C", "Suit: one pc. wetsuit",
         "Tank capacity: 15 l", "Maximum depth: 23,4 m", "Diving Time: 45:00 s", "Minimum water temperature: 18,50 °C",
         "Air consumption: 150 bar", "Activity: Foto", "Partners: Ugo", "Comments: Bella", "Dive number: 12",
         "Computer Type: Aladin Air"},
        {"Date: 7/12/1999", "Heure: 10:30:00 s", "Lieu: Elba", "Site: Secca", "Hauteur slm: 0 m... 900 m",
         "Intervalle de surface: 02:30:00 s", "Conditions météo: beau", "Température de l'air: 23,45 °C",
         "Combinaison: combi hum. 1p.", "Capacité bouteille: 15 l", "Profondeur max: 23,4 m", "Durée totale: 45:00 s",
         "Température min. de l'eau: 18,50 °C", "Consommation: 150 bar", "Activité: Foto", "Compagnons: Ugo",
         "Observations: Bella", "Numero de la plongée: 12", "Type d'ordinateur: Aladin Air"},
    };
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        EXPECT_EQ(t->Decode(bytes), MemoryLogDecoding::Complete);
        EXPECT_EQ(t->Lines, expected[language]) << language;
    }
    // The label of the last line stays in the slots, as every three-language text leaves it.
    EXPECT_EQ(shared::State().Language.LanguageSlots[1], "Computer Type:");
}

TEST_F(MemoryLogDecoderTest, HeaderFillsTheCurrentDiveAndTheDecodedValues) {
    LogRecord r;
    r.Place = "Elba*Nord";
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    const CurrentDiveTexts& c = t->Current;
    EXPECT_EQ(c[ImmCorStrData], "1999-12-07");
    EXPECT_EQ(c[ImmCorStrDataEstesa], " 7 Dicembre 1999 10:30");
    EXPECT_EQ(t->Stamp, "1999-12-07 10-30-00");
    EXPECT_EQ(t->Decoded.DateTimeText, t->Stamp);
    EXPECT_EQ(t->Start, (std::array<int, 6>{1999, 12, 7, 10, 30, 0}));
    EXPECT_EQ(c[ImmCorStrOraEntrata], "10:30");
    // 45 minutes from 10:30 end at 11:15; the bottom time comes out five minutes shorter, at
    // 00:40.
    EXPECT_EQ(c[ImmCorStrTempoTotale], "00:45");
    EXPECT_EQ(c[ImmCorStrTempoDiFondo], "00:40");
    EXPECT_EQ(c[ImmCorStrOraUscita], "11:15");
    EXPECT_EQ(c[ImmCorStrIntervalloDiSuperficie], "02:30");
    EXPECT_EQ(c[ImmCorStrTemperaturaAria], "23,45");
    EXPECT_EQ(c[ImmCorStrTemperaturaAcqua], "18,50");
    EXPECT_EQ(c[ImmCorStrProfonditaMassima], " 23,4");
    EXPECT_EQ(c[ImmCorStrVolumeBomboleInLt], "15");
    EXPECT_EQ(c[ImmCorStrVentilazioneMedia], "20,00");
    // The consumption of 150 bar is taken off a default of 200, which leaves 50.
    EXPECT_EQ(c[ImmCorStrPressioneIniziale], "200");
    EXPECT_EQ(c[ImmCorStrPressioneFinale], " 50");
    EXPECT_EQ(c[ImmCorStrMiscelaDiFondo], "Aria");
    EXPECT_EQ(c[ImmCorStrMiscelaDiDecompressione], "Aria");
    EXPECT_EQ(c[ImmCorStrPressioneParzialeOssigeno], "1,4");
    EXPECT_EQ(c[ImmCorStrDistanza], "00,0");
    EXPECT_EQ(c[ImmCorStrAltezza], "0");
    EXPECT_EQ(c[ImmCorStrPresBar], "1013");
    EXPECT_EQ(c[ImmCorStrMire], "Secca");
    // The stored place is cleaned; the decoded one is as read.
    EXPECT_EQ(c[ImmCorStrLuogoDiImmersione], "Elba Nord");
    EXPECT_EQ(t->Decoded.DecodedPlaceName, "Elba*Nord");
    EXPECT_EQ(t->Decoded.DecodedSiteName, "Secca");
    EXPECT_EQ(t->Detail(dl7::WeatherText), "sereno");
    EXPECT_EQ(t->Detail(dl7::DressText), "Umida");
    EXPECT_EQ(t->Detail(dl7::AirConsumptionText), "150");
    EXPECT_FLOAT_EQ(t->Decoded.DecodedAirTemperature, 23.45f);
    EXPECT_FLOAT_EQ(t->Decoded.DecodedWaterTemperature, 18.5f);
    EXPECT_FLOAT_EQ(t->Decoded.DiveTankVolume, 15.0f);
    EXPECT_EQ(t->Decoded.DecodedSurfaceInterval, 150);
    EXPECT_EQ(t->Decoded.DiveTankPressures, (std::array<float, 2>{200, 50}));
    EXPECT_FLOAT_EQ(t->Samples.SurfacePressure, 1.033f);
    // Table8[1] holds the specific weight of the water, the same value that a dive type of 0 gives
    // in WaterSpecificWeight; Table8[0] holds the surface pressure.
    EXPECT_FLOAT_EQ(t->Tensions.Table8[1], 1.0256426f);
}

TEST_F(MemoryLogDecoderTest, UnknownValuesShowAQuestionMarkAndTakeTheDefaults) {
    LogRecord r;
    // 32767, the largest signed word, stands for an unknown value in each of these fields.
    r.Start = r.Interval = r.Air = r.Tank = r.Depth = r.DiveTime = r.Water = r.Consumption = 32767;
    // Zeros, so that the later check can tell that an unknown consumption leaves the decoded
    // pressures untouched while the texts fall back to 200 and 50.
    t->Decoded.DiveTankPressures = {0, 0};
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    for (const int line : {1, 5, 7, 9, 10, 11, 12, 13})
        EXPECT_NE(t->Lines[static_cast<std::size_t>(line)].find(" ?"), std::string::npos) << line;
    EXPECT_EQ(t->Lines[1], "Ora: ?");
    EXPECT_EQ(t->Lines[7], "Temperatura dell'aria: ? °C");
    EXPECT_EQ(t->Lines[13], "Consumo: ? bar");
    const CurrentDiveTexts& c = t->Current;
    EXPECT_EQ(t->Stamp, "1999-12-07 00-00-00");
    for (const int n : {ImmCorStrOraEntrata, ImmCorStrIntervalloDiSuperficie, ImmCorStrTempoTotale,
                        ImmCorStrTempoDiFondo, ImmCorStrOraUscita})
        EXPECT_EQ(c[n], "00:00") << n;
    EXPECT_EQ(c[ImmCorStrTemperaturaAria], " 0,00");
    EXPECT_EQ(c[ImmCorStrTemperaturaAcqua], " 0,00");
    EXPECT_EQ(c[ImmCorStrProfonditaMassima], "  0,0");
    EXPECT_EQ(c[ImmCorStrVolumeBomboleInLt], "15");
    EXPECT_EQ(c[ImmCorStrPressioneIniziale], "200");
    EXPECT_EQ(c[ImmCorStrPressioneFinale], " 50");
    EXPECT_EQ(t->Detail(dl7::AirConsumptionText), "");
    EXPECT_EQ(t->Decoded.DiveTankPressures, (std::array<float, 2>{0, 0}));
    // The two temperatures keep the raw 32767, not divided by 100, so code that uses them has to
    // test for it; volume and interval become 0 instead.
    EXPECT_EQ(t->Decoded.DecodedAirTemperature, 32767.0f);
    EXPECT_EQ(t->Decoded.DecodedWaterTemperature, 32767.0f);
    EXPECT_EQ(t->Decoded.DiveTankVolume, 0.0f);
    EXPECT_EQ(t->Decoded.DecodedSurfaceInterval, 0);
}

TEST_F(MemoryLogDecoderTest, NumbersBecomeTheirFixedTexts) {
    // Each case changes one field of a default record through a pointer to member. Days count from
    // 1958-11-12. Interval 1590 is 26 x 60 + 30 and is not wrapped at a day, but 14400, ten days,
    // gives 00:00. Air, depth, tank and consumption come in hundredths: 2300 is 23,00. A tank of
    // 1250 gives 99. A consumption of 25000 is 250 bar, more than the default 200, so the initial
    // pressure rises to 250 and the final one is 0.
    const struct {
        int LogRecord::*field;
        int value;
        int member;
        const char* text;
    } cases[] = {
        {&LogRecord::Day, 0, ImmCorStrData, "1958-11-12"},
        {&LogRecord::Day, 20000, ImmCorStrData, "2013-08-15"},
        {&LogRecord::Start, 45, ImmCorStrOraEntrata, "00:45"},
        {&LogRecord::Start, 1430, ImmCorStrOraUscita, "00:35"},  // the end after midnight: its time of day
        {&LogRecord::Interval, 1590, ImmCorStrIntervalloDiSuperficie, "26:30"},
        {&LogRecord::Interval, 30, ImmCorStrIntervalloDiSuperficie, "00:30"},
        {&LogRecord::Interval, 0, ImmCorStrIntervalloDiSuperficie, "00:00"},
        {&LogRecord::Interval, 14400, ImmCorStrIntervalloDiSuperficie, "00:00"},
        {&LogRecord::Air, 2300, ImmCorStrTemperaturaAria, "23,00"},
        {&LogRecord::Air, 500, ImmCorStrTemperaturaAria, " 5,00"},
        {&LogRecord::Depth, 3000, ImmCorStrProfonditaMassima, " 30,0"},
        {&LogRecord::Depth, 2399, ImmCorStrProfonditaMassima, " 23,9"},  // cut, not rounded
        {&LogRecord::Tank, 1250, ImmCorStrVolumeBomboleInLt, "99"},
        {&LogRecord::Tank, 800, ImmCorStrVolumeBomboleInLt, " 8"},
        {&LogRecord::Consumption, 25000, ImmCorStrPressioneIniziale, "250"},
        {&LogRecord::Consumption, 25000, ImmCorStrPressioneFinale, "  0"},
        {&LogRecord::Consumption, 0, ImmCorStrPressioneFinale, " 50"},
    };
    for (const auto& k : cases) {
        LogRecord r;
        r.*k.field = k.value;
        ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
        EXPECT_EQ(t->Current[k.member], k.text) << k.value;
    }
}

TEST_F(MemoryLogDecoderTest, AltitudeWeatherAndSuitTables) {
    LogRecord r;
    r.Altitude = 3;
    r.Weather = 9;
    r.Suit = 6;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Lines[4], "Altezza slm: 1750 m... 2700 m");
    EXPECT_FLOAT_EQ(t->Samples.SurfacePressure, 0.775f);
    EXPECT_FLOAT_EQ(t->Tensions.Table8[0], 0.775f);
    EXPECT_FLOAT_EQ(t->Samples.WaterSpecificWeight, 1.0f);
    EXPECT_EQ(t->Current[ImmCorStrAltezza], "1750");
    EXPECT_EQ(t->Current[ImmCorStrPresBar], "770");
    EXPECT_EQ(t->Lines[6], "Condizioni meteo: sconosciute");
    EXPECT_EQ(t->Detail(dl7::DressText), "Stagna");

    // Both codes are outside their tables. As the targets still hold altitude 3 and Stagna, the
    // checks show that the sea-level values and an empty suit text are written over them.
    r.Altitude = 9;
    r.Suit = 7;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Lines[4], "Altezza slm: sconosciuta");
    EXPECT_EQ(t->Current[ImmCorStrAltezza], "0");
    EXPECT_EQ(t->Current[ImmCorStrPresBar], "1013");
    EXPECT_FLOAT_EQ(t->Samples.SurfacePressure, 1.033f);
    EXPECT_EQ(t->Lines[8], "Muta: sconosciuta");
    EXPECT_EQ(t->Detail(dl7::DressText), "");
}

TEST_F(MemoryLogDecoderTest, DiveTypeAndGasBits) {
    LogRecord r;
    // 0x54 is 01 01 01 00. Bits 5-4 give In curva, bits 3-2 Risalita unica, and bits 7-6 the
    // water, which is named last although its bits come first.
    r.DiveType = 0x54;
    // The low two bits choose the gas, here 10 for SCR; the upper six are shown as digits.
    r.Gas = 0x02;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Detail(dl7::DiveTypeText), "In curva Risalita unica Acqua dolce");
    EXPECT_FLOAT_EQ(t->Decoded.WaterSpecificWeight, 1.0f);
    EXPECT_EQ(t->Detail(dl7::GasText), "000000 SCR ");
    EXPECT_EQ(t->Decoded.MixtureName, "SCR");
    EXPECT_FLOAT_EQ(t->Decoded.MixtureSpecificWeight, 1.2f);

    // "11" pairs add nothing and leave the previous dive's water and gas.
    r.DiveType = 0xE8;  // b7b6 11, b5b4 10, b3b2 10
    r.Gas = 0xFF;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Detail(dl7::DiveTypeText), "Decompressione Risalite multiple");
    EXPECT_FLOAT_EQ(t->Decoded.WaterSpecificWeight, 1.0f);
    EXPECT_EQ(t->Detail(dl7::GasText), "111111 ");
    EXPECT_EQ(t->Decoded.MixtureName, "SCR");

    // A 00 pair adds no text either, but unlike 11 it resets: the water goes back to 1.0256426 and
    // the mixture to Aria.
    r.DiveType = 0x00;
    r.Gas = 0x00;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Detail(dl7::DiveTypeText), "");
    EXPECT_FLOAT_EQ(t->Decoded.WaterSpecificWeight, 1.0256426f);
    EXPECT_EQ(t->Detail(dl7::GasText), "000000 ");
    EXPECT_EQ(t->Decoded.MixtureName, "Aria");
    EXPECT_FLOAT_EQ(t->Decoded.MixtureSpecificWeight, 1.25f);  // the new-profile parameters' density
    EXPECT_FLOAT_EQ(t->Decoded.InertGasFraction, 0.78f);
}

TEST_F(MemoryLogDecoderTest, TextsAlarmsNumberAndModel) {
    LogRecord r;
    r.Activities = r.Partners = "";
    r.Comments = std::string(200, 'x');
    // 0x59 is 01 011001: the top two bits are printed as 01, and the three set bits below them add
    // one alarm name each.
    r.Alarms = 0x59;
    r.Number = 0xFFFF;
    r.Model = 244;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Lines[14], "Attività: ");
    EXPECT_EQ(t->Lines[15], "Compagni: ");
    EXPECT_EQ(t->Detail(dl7::ActivityText), "");
    EXPECT_EQ(t->Detail(dl7::DiveCommentText), "[-1]" + std::string(200, 'x'));
    EXPECT_EQ(t->Detail(dl7::AlarmsText), "01 risalita decompressione affanno ");
    EXPECT_EQ(t->Decoded.DiveRecordNumber, -1);
    EXPECT_EQ(t->Lines[17], "Numero dell'immersione: -1");
    EXPECT_EQ(t->Detail(dl7::ComputerModelText), "Aladin Air X Nitrox   ");
    EXPECT_EQ(t->Lines[18], "Tipo del computer: Aladin Air X Nitrox   ");

    r.Number = 12;
    r.Model = 42;
    // The diagnostic option cuts the comment to 128 of its 200 characters, not counting the number
    // in brackets. Model 42 has no name, so its code is shown in hex.
    ASSERT_EQ(t->Decode(r.Bytes(), true), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Detail(dl7::DiveCommentText), "[12]" + std::string(128, 'x'));
    EXPECT_EQ(t->Detail(dl7::ComputerModelText), "0x2a");
    for (const int code : {31, 63}) {
        r.Model = code;
        t->Decode(r.Bytes());
        EXPECT_EQ(t->Detail(dl7::ComputerModelText), "Aladin Pro");
    }
}

TEST_F(MemoryLogDecoderTest, ProfileSamplesByModel) {
    // A block holds three depths, so ten blocks make 30 samples, while the head differs by model.
    // extra serves as a yes or no: a nonzero value appends one depth of two bytes.
    const struct {
        int model, head, status, blocks, extra;
        int count;
    } cases[] = {
        {28, 22, 1, 10, 0, 30},
        {244, 24, 1, 10, 0, 30},
        {244, 24, 1, 10, 2, 31},  // the first sample of an eleventh, incomplete block
        {164, 25, 2, 10, 0, 30},
    };
    for (const auto& k : cases) {
        std::vector<int> depths;
        for (int i = 0; i < 3 * k.blocks; ++i)
            depths.push_back(10 + i);
        LogRecord r;
        r.Model = k.model;
        r.Profile = ProfileBlock(k.head, k.status, depths);
        if (k.extra)
            r.Profile += Byte(200 >> 2) + Byte(0);  // 200 units: (200 << 6) >> 8 = 50
        ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
        EXPECT_EQ(t->Samples.SampleCount, k.count) << k.model;
        // One depth unit is 0.15625 m, so 10 units are 1.5625 m, and the extra 200 units are 31.25
        // m, which then becomes the maximum.
        EXPECT_FLOAT_EQ(t->Samples.SampleDepths[0], 10 * 0.15625f);
        EXPECT_FLOAT_EQ(t->Samples.SampleDepths[29], 39 * 0.15625f);
        EXPECT_FLOAT_EQ(t->Samples.MaxDepth, (k.extra ? 200 : 39) * 0.15625f) << k.model;
        // Entry 2 is the inert fraction 0.78 times the surface pressure 1.033, about 0.806; entry
        // 9 is the same product scaled by 2935/2928.
        EXPECT_NEAR(t->Tensions.Table8[2], 0.78 * 1.033, 1e-6);
        EXPECT_NEAR(t->Tensions.Table8[9], 2935 * 0.78 * 1.033 / 2928, 1e-6);
    }
}

TEST_F(MemoryLogDecoderTest, ProfileLengthIsCutToTheRecordAndNoneLeavesTheSamples) {
    LogRecord r;
    r.Profile = ProfileBlock(22, 1, {8, 9, 10, 11});
    r.ProfileLength = 1000;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Samples.SampleCount, 4);
    EXPECT_FLOAT_EQ(t->Samples.MaxDepth, 11 * 0.15625f);

    // The tensions are cleared but the samples are not, so a zero length is seen to touch neither:
    // the count stays 4 and Table8[2] stays 0.
    t->Tensions = DiveComputerTensions{};
    r.ProfileLength = 0;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Samples.SampleCount, 4);
    EXPECT_EQ(t->Tensions.Table8[2], 0.0f);

    // A block shorter than its head has its tensions but no samples.
    r.Profile = ProfileBlock(22, 1, {});
    r.ProfileLength = 20;
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Samples.SampleCount, 0);
    EXPECT_GT(t->Tensions.Table8[9], 0.0f);
}

TEST_F(MemoryLogDecoderTest, ALongProfileKeepsTheArraysCapacity) {
    LogRecord r;
    // 700 depths have to exceed ImportedSampleCapacity for the cut to show; the surplus is dropped
    // and decoding still ends as Complete.
    r.Profile = ProfileBlock(22, 1, std::vector<int>(700, 40));
    ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
    EXPECT_EQ(t->Samples.SampleCount, ImportedSampleCapacity);
    EXPECT_FLOAT_EQ(t->Samples.SampleDepths[ImportedSampleCapacity - 1], 40 * 0.15625f);
}

TEST_F(MemoryLogDecoderTest, AShortRecordStopsAtItsFirstMissingField) {
    const std::string whole = LogRecord{}.Bytes();
    // A text from an earlier dive, to show that the model is cleared even when the record ends
    // before its byte is reached.
    t->Details.Text(dl7::ComputerModelText) = "earlier dive";
    // Cut inside the site name, inside the air-temperature word and before the model byte.
    for (const std::size_t cut : {std::size_t{16}, std::size_t{24}, whole.size() - 30}) {
        ASSERT_EQ(t->Decode(whole.substr(0, cut)), MemoryLogDecoding::CutShort) << cut;
        EXPECT_EQ(t->Lines[0], "Data: 7/12/1999");
        EXPECT_EQ(t->Detail(dl7::ComputerModelText), "");
    }
    ASSERT_EQ(t->Decode(whole.substr(0, 24)), MemoryLogDecoding::CutShort);
    EXPECT_EQ(t->Lines.size(), 7u);  // up to the weather
    // 00,00 is what the field is given before the temperature is read; an unknown reading would
    // show as a blank and 0,00. The 200 below is likewise a default, as the consumption was not
    // reached.
    EXPECT_EQ(t->Current[ImmCorStrTemperaturaAria], "00,00");
    EXPECT_EQ(t->Current[ImmCorStrPressioneIniziale], "200");
    EXPECT_EQ(DecodeMemoryLogDive("", {}, t->Refs), MemoryLogDecoding::CutShort);
}

TEST_F(MemoryLogDecoderTest, DecimalsKeepTheSystemsMarkAndAWholeNumberTakesTheLanguages) {
    vcl::SetDecimalSeparator('.');
    // Air is in hundredths of a degree. 2345 and -250 have decimals and take the system's point;
    // 2300 is whole, so its mark follows the language, a comma in Italian and a point in English.
    const struct {
        int language, air;
        const char* text;
    } cases[] = {{0, 2345, "23.45"}, {0, 2300, "23,00"}, {1, 2300, "23.00"}, {2, -250, "-2.50"}};
    for (const auto& k : cases) {
        shared::State().Language.LanguageIndex = k.language;
        LogRecord r;
        r.Air = k.air;
        ASSERT_EQ(t->Decode(r.Bytes()), MemoryLogDecoding::Complete);
        EXPECT_EQ(t->Current[ImmCorStrTemperaturaAria], k.text) << k.air;
    }
}
