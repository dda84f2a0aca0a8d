// The level-5 values of a chosen dive and the diver's enrolment marker, from any staged texts: the input's lines
// (cut at CR and LF, as the DL7 reader's lines are) fill, in order, the header's sender, diver and date texts and
// the dive's belt, ventilation, mouthpiece, body, problem, malfunction and medication texts; the first byte picks
// the language, whether the file says "DL7 (level 5)" and the sender. Nothing escapes; the marker is named only
// directly inside the data folder, after the diver; each value the dive form takes follows its staged text (the
// belt an integer in kg, each flag "1" exactly when set, a class the drug's name before its dose); taking the
// values twice gives the same; a stamp the program writes into the marker reads back as current.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Check.h"
#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "import/divelog/StagedNumber.h"
#include "import/dl7/Level5Values.h"
#include "import/roads/ImportState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

#include "LanguageStandIn.h"

using namespace common;
using namespace profile;
using namespace imports;

// The program's tables the import state's units refer to (the gas table's storage is xmldialects_tables.cpp's);
// the level-5 values touch none of them.
DecoMethodTableData profile::DecoMethodTable;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

bool IntegerText(const std::string& text) {
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (at == text.size())
        return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9')
            return false;
    return true;
}

struct Snapshot {
    std::string Source, Ventilation, Belt;
    std::vector<std::string> Details;
    std::string OtherProblem, OtherMalfunction;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    const dl7::DiveDetailsDl7Data& d = dl7::State().DiveDetailsDl7;
    Snapshot s{imports::State().Main.Level5SourceApplication,
               imports::State().Main.CurrentDiveValues[ImmCorStrVentilazioneMedia],
               d.Text(dl7::BallastText),
               {},
               d.FlagProbOtherProblem,
               d.FlagMalfOtherMalfunction};
    for (int n = dl7::FirstProblemText; n <= dl7::WeightText; ++n)
        s.Details.push_back(d.Text(n));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto staging = std::make_unique<dl7::ImportStaging>();
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    shared::State().Language.LanguageIndex = pick % 3;
    CollectedFindings findings;
    dl7::ImportStaging& s = *staging;
    dl7::StagedDive& dive = s.Dives[0];
    s.ApplicationReserved = pick & 4 ? "Export DL7 (level 5) 1.0" : "Export DL7";
    s.UniversalID = pick & 8 ? "MARw22" : pick & 16 ? "DVSw01" : "MARw21";

    std::string* const header[] = {&s.DiverNameFamilyName, &s.DiverNameGivenName, &s.DiverDateOfBirth,
                                   &s.DiverAnamnesisModification, &s.FileCreationDateTime};
    std::string* const texts[] = {&dive.DiverWeightBeltKg,
                                  &dive.DiverVentilationLMin,
                                  &dive.Mouthpiece,
                                  &dive.MouthpieceProblems,
                                  &dive.DiverHeightCm,
                                  &dive.DiverWeightKg,
                                  &dive.FlagProbNone,
                                  &dive.FlagProbEqualization,
                                  &dive.FlagProbVertigo,
                                  &dive.FlagProbSeaSikness,
                                  &dive.FlagProbOutOfAir,
                                  &dive.FlagProbBuovancy,
                                  &dive.FlagProbSharedAir,
                                  &dive.FlagProbRapidAscent,
                                  &dive.FlagProbDecoMissing,
                                  &dive.FlagProbHeadache,
                                  &dive.FlagProbOther,
                                  &dive.FlagProbOtherProblem,
                                  &dive.FlagMalfNone,
                                  &dive.FlagMalfFaceMask,
                                  &dive.FlagMalfFins,
                                  &dive.FlagMalfWeightBelt,
                                  &dive.FlagMalfBC,
                                  &dive.FlagMalfThermalProtection,
                                  &dive.FlagMalfDiveComputer,
                                  &dive.FlagMalfDepthGauge,
                                  &dive.FlagMalfPressureGauge,
                                  &dive.FlagMalfBreathingApparatus,
                                  &dive.FlagMalfMouthpiece,
                                  &dive.FlagMalfOther,
                                  &dive.FlagMalfOtherMalfunction,
                                  &dive.AntiAllergy,
                                  &dive.AntiBiotic,
                                  &dive.AntiDepressant,
                                  &dive.AntiEpilectic,
                                  &dive.AntiAsthma,
                                  &dive.AntiBirth,
                                  &dive.AntiPressure,
                                  &dive.AntiCongest,
                                  &dive.AntiDiarrhea,
                                  &dive.AntiFluCold,
                                  &dive.AntiHeartCirculation,
                                  &dive.AntiDiabeticInsulin,
                                  &dive.AntiDiabeticOral,
                                  &dive.AntiPainRelief};
    const std::vector<std::string> lines = Lines(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::size_t next = 0;
    for (std::string* field : header)
        *field = next < lines.size() ? lines[next++] : std::string();
    for (std::string* field : texts)
        *field = next < lines.size() ? lines[next++] : std::string();

    // The marker lies directly in the data folder and is named after the diver, or is not named at all.
    const std::string folder = "/fuzz/data";
    const std::string marker = EnrolmentMarkerPath(s, folder);
    if (!marker.empty()) {
        FUZZ_CHECK(marker == folder + "/Upd " + DiverKey(s) + ".txt");
        FUZZ_CHECK(vcl::ExtractFilePath(marker) == folder + "/");
        FUZZ_CHECK(marker.find("..") == std::string::npos);
    }
    const std::string date = Level5FileDate(s);
    const std::string& from =
        s.DiverAnamnesisModification.empty() ? s.FileCreationDateTime : s.DiverAnamnesisModification;
    FUZZ_CHECK(from.size() >= 14 ? date.size() == 10 && date[2] == '/' && date[5] == '/' : date == from);

    // The stamp the program keeps in the marker, as the buffer saves it and reads it back.
    vcl::TStringList saved;
    saved.Add(s.DiverAnamnesisModification);
    vcl::TStringList reread;
    reread.SetText(saved.Text());
    FUZZ_CHECK(EnrolmentMarkerIsCurrent(reread.Text(), s.DiverAnamnesisModification));

    if (!IsAcceptedLevel5File(s))
        return 0;
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    for (int n = dl7::FirstMedicationClassText; n <= dl7::MedicationText; ++n)
        details.Text(n) = "kept";
    CopyLevel5Values(s, dive);
    const Snapshot first = Take();
    FUZZ_CHECK(first.Source == s.UniversalID);

    const std::string& belt = details.Text(dl7::BallastText);
    if (dive.DiverWeightBeltKg.empty() || StagedFloat(dive.DiverWeightBeltKg) == 0)
        FUZZ_CHECK(belt.empty());
    else  // an integer in kg, or nothing when the text is beyond any integer (which is reported)
        FUZZ_CHECK((belt.empty() && !findings.Findings().empty()) ||
                   (belt.size() > 3 && belt.ends_with(" kg") && IntegerText(belt.substr(0, belt.size() - 3))));
    FUZZ_CHECK(!first.Ventilation.empty());
    for (int i = 0; i < 11; ++i)
        FUZZ_CHECK(details.Text(dl7::FirstProblemText + i) == (texts[6 + i]->empty() ? "" : "1"));
    for (int i = 0; i < 12; ++i)
        FUZZ_CHECK(details.Text(dl7::FirstMalfunctionText + i) == (texts[18 + i]->empty() ? "" : "1"));
    bool anyClass = false;
    for (int i = 0; i < 14; ++i) {
        const std::string& staged = *texts[31 + i];
        const std::string& kept = details.Text(dl7::FirstMedicationClassText + i);
        FUZZ_CHECK(staged.empty() ? kept == "kept" : kept == staged.substr(0, staged.find('*')));
        anyClass = anyClass || !staged.empty();
    }
    if (!anyClass)
        FUZZ_CHECK(details.Text(dl7::MedicationText) == "kept");
    FUZZ_CHECK(details.Text(dl7::MouthpieceText) == dive.Mouthpiece &&
               details.Text(dl7::WeightText) == dive.DiverWeightKg);

    CopyLevel5Values(s, dive);
    FUZZ_CHECK(Take() == first);
    return 0;
}
