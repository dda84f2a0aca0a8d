/*
 * Turns the staged texts of an imported DL7 file into texts the rest of the program uses. The
 * staged values are only read; the dive's answers go straight into two shared states, the import's
 * main members and the DL7 dive details, while the other functions return their result. The
 * diver's key becomes part of the enrolment marker's file name, and the text stored in that marker
 * can then be compared with the file's own anamnesis stamp.
 */
#include "import/dl7/Level5Values.h"

#include <array>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "import/divelog/StagedNumber.h"
#include "import/roads/ImportState.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

// Cuts the birth date by position, so "19680412" gives "1968-04-12". A date that ends early leaves
// its later parts empty but keeps the dashes: "196804" gives "1968-04-". The length test in the
// lambda matters because substr throws when it starts beyond the end of the text.
std::string DiverKey(const dl7::ImportStaging& s) {
    const std::string& birth = s.DiverDateOfBirth;
    const auto part = [&birth](std::size_t from, std::size_t count) {
        return from < birth.size() ? birth.substr(from, count) : std::string();
    };
    return s.DiverNameFamilyName + " " + s.DiverNameGivenName + " " + part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2);
}

namespace {

// A stop read from the file ("4.50") as the dive form writes it: whole metres or minutes plainly, a half with the
// decimal mark; no stop stays empty.
std::string FormStopText(const std::string& staged, const std::string& mark) {
    if (staged.empty())
        return std::string();
    const float value = StagedFloat(staged);
    // Written as a negated comparison so that a value that is no number is turned away too. The
    // upper bound also keeps the cast below within the range of an int.
    if (!(value >= 0) || value > 1000)
        return std::string();
    // Counts in halves, rounded to the nearest: 4.5 gives 9.5, cut to 9 halves, so "4", the mark
    // and "5"; 4.2 gives 8.9, cut to 8 halves, so plain "4".
    const int halves = static_cast<int>(value * 2 + 0.5f);
    return std::to_string(halves / 2) + (halves % 2 != 0 ? mark + "5" : std::string());
}

}  // namespace

void CopyLevel5Values(const dl7::ImportStaging& staging, const dl7::StagedDive& dive) {
    ImportMainMembers& main = State().Main;
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    main.Level5SourceApplication = staging.UniversalID;

    const std::string mark = Slots(",", ".", ",");
    std::string& belt = details.Text(dl7::BallastText);
    // An empty or zero belt leaves the text empty instead of showing "0 kg".
    if (dive.DiverWeightBeltKg.empty() || StagedFloat(dive.DiverWeightBeltKg) == 0)
        belt.clear();
    else {
        // A belt beyond any integer is told and not taken: the rest of the dive's import goes on.
        try {
            belt = std::to_string(TextToInt(dive.DiverWeightBeltKg, "")) + " kg";
        } catch (const vcl::ConvertError& error) {
            Report(MakeFinding(FindingKind::RefusedInput, error.what()));
            belt.clear();
        }
    }

    // Without a figure above zero the dive gets 20 with two decimals, so this text is written on
    // either path and no earlier dive's ventilation stays in it.
    if (!dive.DiverVentilationLMin.empty() && StagedFloat(dive.DiverVentilationLMin) > 0)
        main.CurrentDiveValues[ImmCorStrVentilazioneMedia] = FormatNumberText(dive.DiverVentilationLMin, 5, 2, mark);
    else
        main.CurrentDiveValues[ImmCorStrVentilazioneMedia] = "20" + mark + "00";

    // The minutes pass through the same rounding to halves as the depths: "2.75" becomes "3".
    details.FirstDeepStopDepth = FormStopText(dive.FirstDeepStopM, mark);
    details.SafetyStopDepth = FormStopText(dive.SafetyStopM, mark);
    details.SafetyStopMinutes = FormStopText(dive.SafetyStopMin, mark);

    details.Text(dl7::MouthpieceText) = dive.Mouthpiece;
    details.Text(dl7::MouthpieceProblemsText) = dive.MouthpieceProblems;
    details.Text(dl7::HeightText) = dive.DiverHeightCm;
    details.Text(dl7::WeightText) = dive.DiverWeightKg;

    // Any content of a flag marks its problem, "0" included.
    const auto flag = [](const std::string& staged) { return std::string(staged.empty() ? "" : "1"); };
    // The position in this list decides which text is written: entry i goes to FirstProblemText +
    // i, so FlagProbVertigo lands two after the first. Reordering or inserting an entry shifts the
    // answers to other problems unless the text numbers change with it.
    const std::array<const std::string*, 11> problems = {
        &dive.FlagProbNone,        &dive.FlagProbEqualization, &dive.FlagProbVertigo,   &dive.FlagProbSeaSikness,
        &dive.FlagProbOutOfAir,    &dive.FlagProbBuovancy,     &dive.FlagProbSharedAir, &dive.FlagProbRapidAscent,
        &dive.FlagProbDecoMissing, &dive.FlagProbHeadache,     &dive.FlagProbOther};
    for (std::size_t i = 0; i < problems.size(); ++i)
        details.Text(dl7::FirstProblemText + static_cast<int>(i)) = flag(*problems[i]);
    details.FlagProbOtherProblem = dive.FlagProbOtherProblem;

    // Bound to the text numbers by position in the same way, counted from FirstMalfunctionText;
    // FlagMalfOther, the twelfth, lands eleven after it.
    const std::array<const std::string*, 12> malfunctions = {&dive.FlagMalfNone,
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
                                                             &dive.FlagMalfOther};
    for (std::size_t i = 0; i < malfunctions.size(); ++i)
        details.Text(dl7::FirstMalfunctionText + static_cast<int>(i)) = flag(*malfunctions[i]);
    details.FlagMalfOtherMalfunction = dive.FlagMalfOtherMalfunction;

    // A class keeps the drug's name, without the dose written after a "*"; once a class is given, the joined
    // medication text of the summary gives way to the classes.
    const std::array<const std::string*, 14> classes = {
        &dive.AntiAllergy,      &dive.AntiBiotic,    &dive.AntiDepressant,       &dive.AntiEpilectic,
        &dive.AntiAsthma,       &dive.AntiBirth,     &dive.AntiPressure,         &dive.AntiCongest,
        &dive.AntiDiarrhea,     &dive.AntiFluCold,   &dive.AntiHeartCirculation, &dive.AntiDiabeticInsulin,
        &dive.AntiDiabeticOral, &dive.AntiPainRelief};
    std::string lastTaken;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // A class the dive leaves empty is passed over, and its text is not written.
        if (classes[i]->empty())
            continue;
        // Without a "*" find gives npos and substr keeps the whole text; "Cetirizine*10" becomes
        // "Cetirizine".
        lastTaken = classes[i]->substr(0, classes[i]->find('*'));
        details.Text(dl7::FirstMedicationClassText + static_cast<int>(i)) = lastTaken;
    }
    if (!lastTaken.empty())
        details.Text(dl7::MedicationText).clear();
}

std::string Level5FileDate(const dl7::ImportStaging& staging) {
    std::string date =
        staging.DiverAnamnesisModification.empty() ? staging.FileCreationDateTime : staging.DiverAnamnesisModification;
    // Fourteen characters are a full stamp of date and time, year first: "20240315093000" becomes
    // "15/03/2024". A shorter text is returned as it stands, so the caller may get an empty or
    // differently shaped date.
    if (date.size() >= 14)
        date = date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4);
    return date;
}

std::string EnrolmentMarkerPath(const dl7::ImportStaging& staging, const std::string& dataFolder) {
    const std::string name = "Upd " + DiverKey(staging) + ".txt";
    // Two dots in a row anywhere in the name refuse it, even inside a family name. The caller gets
    // an empty path and has to treat that as no marker.
    if (name.find("..") != std::string::npos)
        return std::string();
    return vcl::JoinPath(dataFolder, name);
}

// Both conditions must hold. The level-5 words may stand anywhere in the reserved text, while the
// sender must match one of the two names exactly, case included.
bool IsAcceptedLevel5File(const dl7::ImportStaging& staging) {
    return staging.ApplicationReserved.find("DL7 (level 5)") != std::string::npos &&
           (staging.UniversalID == "MARw22" || staging.UniversalID == "DVSw01");
}

// Compares the stamps as text, which follows time because they start with the year and have a
// fixed width. A stored "20240101" is older than "20240315", so the update is still due; an empty
// stored text is older than any stamp, and a file without a stamp counts as current.
bool EnrolmentMarkerIsCurrent(const std::string& stored, const std::string& anamnesisModification) {
    return !(stored < anamnesisModification);
}

}  // namespace imports
