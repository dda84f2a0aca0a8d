/*
 * Rebuilds a diver's DL7 file so that it carries one fresh set of segment lines made from the dive
 * form's answers. AppendDiveToDl7File reads the file, leaves out the form segments it already
 * holds, takes the export sequence from the first ZDH line and hands it to DiveFormLines.
 * DiveFormLines fills one shared record of texts, segment by segment, and the field tables pick
 * from it what a line holds. Problem and malfunction texts come from the module state, so they
 * must be set before the call. Only when every line is ready is the file backed up and written.
 */
#include "dl7/Dl7Append.h"

#include <cmath>
#include <cstdlib>

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/DayAnswers.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "dl7/ResearchFields.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

namespace {

// Formats first and makes the result fit for a field second, so every number in a segment goes
// through the same two steps.
std::string Num(const std::string& text, unsigned width, unsigned decimals) {
    return Dl7FieldText(Dl7NumberText(text, width, decimals));
}

// Reads back a text that was already formatted, which lets the callers below judge the value as it
// will stand in the file.
double ValueOf(const std::string& formatted) {
    return Dl7TextValue(formatted);
}

// Empty when the formatted value is below `bound`.
std::string NumAtLeast(const std::string& text, unsigned width, unsigned decimals, double bound) {
    // The bound is tested on the formatted text, not on the form's own. A value that the
    // formatting brings below the bound is therefore left out as well.
    const std::string t = Num(text, width, decimals);
    return t.empty() || ValueOf(t) < bound ? std::string() : t;
}

// Latitudes and longitudes keep their sign: only a value of about 0 is left out.
std::string Degrees(const std::string& text) {
    // The magnitude is compared, because a plain lower bound would drop southern and western
    // positions: -8.5 is below any small positive bound but is a real longitude.
    const std::string t = Num(text, 10, 6);
    return t.empty() || std::fabs(ValueOf(t)) < 0.0000001 ? std::string() : t;
}

// Decides which stored lines are replaced by an append. The list has to cover each segment that
// DiveFormLines writes: a name missing here would leave the old line in place and add a second one
// at the next export. ZDH is not in it, so the dive header stays.
bool IsDiveFormLine(const std::string& line) {
    // The bar is part of the compared text, so only a whole segment name matches and not a longer
    // name that starts alike.
    for (const char* id : {"ZDD|", "ZSR|", "ADD|", "ADP|", "ADM|", "LNK|", "DOP|", "GPS|"})
        if (line.rfind(id, 0) == 0)
            return true;
    // DP1 to DP8 are the Doppler rows. The length is tested first because characters 2 and 3 are
    // read directly.
    return line.size() >= 4 && line.rfind("DP", 0) == 0 && line[2] >= '1' && line[2] <= '8' && line[3] == '|';
}

// The text between `open` and the next ")]" in `comment`; empty when there is none.
std::string Tagged(const std::string& comment, const std::string& open) {
    // Only the first occurrence of the tag counts. With `open` as "[SYM(", the comment "x
    // [SYM(abc)] y" gives "abc"; if the closing ")]" is absent, everything after the tag is taken.
    const size_t at = comment.find(open);
    if (at == std::string::npos)
        return {};
    const size_t from = at + open.size();
    const size_t to = comment.find(")]", from);
    return comment.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A segment line of the dive form: its name, the dive's export sequence, an empty internal sequence and the texts
// of the segment's further fields.
template <size_t N>
std::string FormLine(const char* id, const std::string& sequence, const Dl7Field (&fields)[N],
                     const Dl7DiveResearchFields& texts) {
    // The 3 is the number of the first field taken from the table, since fields 1 and 2 are the
    // two sequences.
    return std::string(id) + "|" + Dl7FieldText(sequence) + "|" + Dl7SegmentFields(fields, texts, 3);
}

// Whether any text of fields `from` to `to` of the segment is filled.
template <size_t N>
bool AnyFilled(const Dl7Field (&fields)[N], const Dl7DiveResearchFields& texts, int from, int to) {
    // Both bounds are included, and the numbers are the segment's field numbers, not positions in
    // the table.
    for (const Dl7Field& f : fields)
        if (f.Field >= from && f.Field <= to && !(texts.*f.Member).empty())
            return true;
    return false;
}

// The accented letters are single-byte escapes. The French text is split after \xE9 because the
// "e" that follows is itself a hexadecimal digit and would be read as part of the escape.
const Text3 kAppendFailed{"Non \xE8 stato possibile aggiungere dati a questo file in formato KelDL7 livello 3.",
                          "It is not possible in order to add data in this file in KelDL7 level 3 format.",
                          "L'ajout de donn\xE9"
                          "es \xE0 ce fichier au format KelDL7 niveau 3 est impossible."};

}  // namespace

std::vector<std::string> DiveFormLines(const std::string& sequence, const Dl7DiveFormValues& f,
                                       DopplerRecordingsInput& doppler, const ImportStaging& staging) {
    // The order in which lines are pushed here is their order in the file. `out` is shared by all
    // segments, so a member has to be set before the AnyFilled test and the FormLine call of its
    // segment.
    std::vector<std::string> lines;
    const auto T = [](const std::string& text) { return Dl7FieldText(text); };
    // The texts of every segment's fields, as the line writes them.
    Dl7DiveResearchFields out;

    // ZDD: field 14 holds the medication and two empty components. The day answers are the day form's, in the
    // station's language: an item of its lists is written with the code of its Italian wording.
    out.Purpose = T(DayAnswerCode(DayAnswer::Purpose, f.Purpose));
    out.Program = T(DayAnswerCode(DayAnswer::Program, f.Program));
    out.Environment = T(DayAnswerCode(DayAnswer::Environment, f.Environment));
    out.Platform = T(DayAnswerCode(DayAnswer::Platform, f.Platform));
    out.DivePlan = T(DayAnswerCode(DayAnswer::DivePlan, f.DivePlan));
    out.DiveTable = T(DayAnswerCode(DayAnswer::DiveTable, f.DiveTable));
    // From here on the answers are not day answers and go straight to the table converters, which
    // accept the wording of any of the three languages.
    out.Dress = T(Dl7CodeDress(f.Dress));
    out.Apparatus = T(Dl7CodeApparatus(f.Apparatus));
    out.GasSource = T(Dl7CodeGasSource(f.GasSource));
    out.BreathingGas = T(Dl7CodeBreathingGas(f.BreathingGas));
    out.Decompression = T(Dl7CodeDecompression(f.Decompression));
    out.MedicationBeforeDive1 = T(Dl7CodeMedication(f.Medication));
    // Visibility and current have no code list: the form's label becomes a number within its
    // class, so ">10 mt" is written as 11.0.
    out.Visibility = T(Dl7CodeVisibility(f.Visibility));
    out.Current = T(Dl7CodeCurrent(f.Current));
    // A dive with a sequence gets its ZDD even when every answer is empty. The other segments need
    // at least one filled field, apart from DOP, which has its own rule.
    if (!sequence.empty() || AnyFilled(kDiveDetailsFields, out, 3, 16))
        lines.push_back(FormLine("ZDD", sequence, kDiveDetailsFields, out));

    // ZSR.
    const DiveDetailsDl7Data& details = State().DiveDetailsDl7;
    // This is a reference into `doppler`, not a copy, so everything taken from it has to be read
    // before `doppler` is emptied further down.
    const std::string& comment = doppler.ResearcherComment;
    std::string symptoms = Dl7CodeSymptoms(f.Symptoms);
    // A symptom tag in the researcher's comment outweighs a "no symptoms" answer; any other code
    // is kept as it is.
    if (symptoms == "0" && comment.find("[SYM(") != std::string::npos)
        symptoms = "1";
    std::string comments = Tagged(comment, "[SYM(");
    // The symptom text loses its tag but the DCS text gets its own put back, so a reader can still
    // tell them apart: "[SYM(a)][DCS(b)]" becomes "a [DCS(b)]".
    if (const std::string dcs = Tagged(comment, "[DCS("); !dcs.empty())
        comments += (comments.empty() ? "" : " ") + std::string("[DCS(") + dcs + ")]";
    out.StateOfRestBeforeDive = T(DayAnswerCode(DayAnswer::Rest, f.StateOfRest));
    out.AlcoholBeforeDive = T(DayAnswerCode(DayAnswer::Alcohol, f.Alcohol));
    out.ExerciseBeforeDive = T(DayAnswerCode(DayAnswer::Exercise, f.Exercise));
    out.ThermalComfort = T(Dl7CodeThermalComfort(f.ThermalComfort));
    out.Workload = T(Dl7CodeWorkload(f.Workload));
    out.Problems = T(details.Problems);
    out.EquipmentMalfunctions = T(details.EquipmentMalfunctions);
    out.AnySymptoms = T(symptoms);
    out.ExposureInAltitude = T(Dl7CodeAltitudeExposure(f.AltitudeExposure));
    out.Comments = T(comments);
    if (AnyFilled(kSafetyFields, out, 3, 12))
        lines.push_back(FormLine("ZSR", sequence, kSafetyFields, out));

    // ADD: the surface time is one minute less than the staged interval before the dive.
    if (f.SessionClosing) {
        // The form's minutes are used as they stand here; the one-minute deduction applies only to
        // the staged interval.
        out.SurfaceTimeMin = Num(f.FormSurfaceTimeMin, 8, 2);
    } else {
        char* end = nullptr;
        // The whole sequence must be a number within the slots: "3a" stops before its end and is
        // refused. The separate test for an empty text is needed because strtol then leaves `end`
        // on the terminator, which looks like a complete reading.
        const long n = std::strtol(sequence.c_str(), &end, 10);
        if (!sequence.empty() && *end == '\0' && n >= 1 && n <= kDiveSlots) {
            // Sequences count from 1 and slots from 0, so dive 1 reads slot 0.
            const double interval = staging.Dives[static_cast<size_t>(n - 1)].SurfaceIntervalSeconds;
            // An interval of practically 0 leaves the field empty. One of 3600 seconds gives 3600
            // / 60 - 1 = 59 minutes.
            if (interval >= 0.01)
                out.SurfaceTimeMin = Dl7Number(interval / 60 - 1, 8, 2);
        }
    }
    out.GroupPreviousDiveEnd = T(f.GroupPreviousDiveEnd);
    out.GroupCurrentDiveEnd = T(f.GroupCurrentDiveEnd);
    out.WaterSpecificWeightKgL = Num(f.WaterSpecificWeightKgL, 5, 3);
    out.AtmosphericPressureBar = Num(f.AtmosphericPressureBar, 5, 3);
    out.FirstDeepStopM = Num(f.FirstDeepStopM, 6, 2);
    out.SafetyStopM = Num(f.SafetyStopM, 6, 2);
    out.SafetyStopMin = Num(f.SafetyStopMin, 6, 2);
    out.SamplingsNumber = T(f.SamplingsNumber);
    out.DiverAgeYears = T(f.DiverAgeYears);
    out.DiverActivityYears = T(f.DiverActivityYears);
    out.DiverDivesNumber = T(f.DiverDivesNumber);
    out.DiverWeightBeltKg = T(f.DiverWeightBeltKg);
    out.DiverVentilationLMin = Num(f.DiverVentilationLMin, 5, 2);
    out.Type = T(Dl7CodeDiveType(f.DiveType));
    out.BoatName = T(f.BoatName);
    out.Equipments = T(f.Equipments);
    out.Services = T(f.Services);
    out.Mouthpiece = T(Dl7CodeMouthpiece(f.Mouthpiece));
    out.MouthpieceProblems = T(Dl7CodeMouthpieceProblems(f.MouthpieceProblems));
    // This text has a second use: further down it helps decide whether a DOP line without a
    // comment is written.
    out.DiverComments = T(f.DiverComments);
    out.DiverDivesNumber5Years = T(f.DiverDivesNumber5Years);
    out.DiverDivesNumber1Year = T(f.DiverDivesNumber1Year);
    out.DiverHeightCm = T(f.DiverHeightCm);
    out.DiverWeightKg = T(f.DiverWeightKg);
    // Fields 8 to 11 (the stops and the sample count) alone do not make the segment.
    if (AnyFilled(kAdditionalDataFields, out, 3, 7) || AnyFilled(kAdditionalDataFields, out, 12, 27))
        lines.push_back(FormLine("ADD", sequence, kAdditionalDataFields, out));

    // ADP: a flag for every problem and malfunction whose text is set.
    const auto flag = [](const std::string& text) { return std::string(text.empty() ? "" : "1"); };
    const DiveDetailsDl7Data& d = details;
    // Only the presence of the text counts, its wording is not written. An unset flag stays empty
    // rather than "0", so that AnyFilled can tell when the whole segment is blank.
    out.FlagProbNone = flag(d.FlagProbNone);
    out.FlagProbEqualization = flag(d.FlagProbEqualization);
    out.FlagProbVertigo = flag(d.FlagProbVertigo);
    out.FlagProbSeaSikness = flag(d.FlagProbSeaSikness);
    out.FlagProbOutOfAir = flag(d.FlagProbOutOfAir);
    out.FlagProbBuovancy = flag(d.FlagProbBuovancy);
    out.FlagProbSharedAir = flag(d.FlagProbSharedAir);
    out.FlagProbRapidAscent = flag(d.FlagProbRapidAscent);
    out.FlagProbDecoMissing = flag(d.FlagProbDecoMissing);
    out.FlagProbHeadache = flag(d.FlagProbHeadache);
    out.FlagProbOther = flag(d.FlagProbOther);
    out.FlagProbOtherProblem = T(d.FlagProbOtherProblem);
    out.FlagMalfNone = flag(d.FlagMalfNone);
    out.FlagMalfFaceMask = flag(d.FlagMalfFaceMask);
    out.FlagMalfFins = flag(d.FlagMalfFins);
    out.FlagMalfWeightBelt = flag(d.FlagMalfWeightBelt);
    out.FlagMalfBC = flag(d.FlagMalfBC);
    out.FlagMalfThermalProtection = flag(d.FlagMalfThermalProtection);
    out.FlagMalfDiveComputer = flag(d.FlagMalfDiveComputer);
    out.FlagMalfDepthGauge = flag(d.FlagMalfDepthGauge);
    out.FlagMalfPressureGauge = flag(d.FlagMalfPressureGauge);
    out.FlagMalfBreathingApparatus = flag(d.FlagMalfBreathingApparatus);
    out.FlagMalfMouthpiece = flag(d.FlagMalfMouthpiece);
    out.FlagMalfOther = flag(d.FlagMalfOther);
    out.FlagMalfOtherMalfunction = T(d.FlagMalfOtherMalfunction);
    if (AnyFilled(kProblemFlagFields, out, 3, 27))
        lines.push_back(FormLine("ADP", sequence, kProblemFlagFields, out));

    // ADM: the form's medications stand in the segment's order from field 3 on.
    for (const Dl7Field& m : kMedicationFields)
        if (m.Field >= 3)
            out.*m.Member = T(f.Medications[static_cast<size_t>(m.Field - 3)]);
    // Fields 3 to 16 are the 14 medications: field 3 is element 0 of the form's array and field 16
    // is element 13. A field number above 16 in the table would read past that array.
    if (AnyFilled(kMedicationFields, out, 3, 16))
        lines.push_back(FormLine("ADM", sequence, kMedicationFields, out));

    out.ComputerFile = T(f.ComputerFile);
    out.SurveysFile = T(f.SurveysFile);
    out.DiveID = T(f.FurtherLink);
    if (AnyFilled(kLinkFields, out, 3, 5))
        lines.push_back(FormLine("LNK", sequence, kLinkFields, out));

    // DOP and the rows: taken out of the recordings, which are left empty.
    const DopplerRecordingsInput recordings = doppler;
    // The rest of the function must use the copy, as `comment` now refers to an empty text.
    doppler = {};
    std::string tag;
    // The tag marks a form filled while the web session file exists. A longer comment that already
    // contains it does not get it again.
    if (vcl::FileExists(shared::State().ProgramPaths.WebSessionFile) &&
        !(recordings.ResearcherComment.size() > 5 && recordings.ResearcherComment.find("[WEB]") != std::string::npos))
        tag = "[WEB]";
    out.ResearcherComments = T(tag + recordings.ResearcherComment);
    // DOP is left out only when there is no comment, no tag, and the diver's comments contain
    // "[()]"; in all other cases it is written, even empty.
    if (!recordings.ResearcherComment.empty() || !tag.empty() || f.DiverComments.find("[()]") == std::string::npos)
        lines.push_back(FormLine("DOP", sequence, kDopplerFields, out));
    // A row carries no sequence numbers of its own.
    for (int r = 0; r < kDopplerRows; ++r) {
        // A row is skipped only when all three texts are empty, and the others keep their own
        // number: if just the third is filled, the file gets DP3 and no DP1 or DP2.
        const DopplerRecordingsInput::Row& row = recordings.Rows[static_cast<size_t>(r)];
        if (row.FileName.empty() && row.Grade.empty() && row.NumericValue.empty())
            continue;
        const Dl7DopplerRow written{"", "", T(row.FileName), T(row.Grade), T(row.NumericValue)};
        std::string line = "DP" + vcl::IntToStr(r + 1);
        for (std::string Dl7DopplerRow::*member : kDopplerRowFields)
            line += "|" + written.*member;
        lines.push_back(line + "|");
    }

    out.Country = T(f.Country);
    out.Region = T(f.Region);
    out.Province = T(f.Province);
    out.Town = T(f.Town);
    out.Port = T(f.Port);
    out.Latitude = Degrees(f.Latitude);
    out.Longitude = Degrees(f.Longitude);
    // The form holds metres and the segment takes thousands of metres, so 350 becomes 0.35. Eight
    // decimals are kept in between so that the rounding to three happens in the last step. Zero
    // and negative altitudes fall below the bound and stay empty.
    out.GPSAltitude = f.AltitudeMetres.empty()
                          ? std::string()
                          : NumAtLeast(Dl7Number(ValueOf(f.AltitudeMetres) * 0.001, 0, 8), 5, 3, 0.0001);
    out.Point = T(f.Point);
    // The text is cut to four characters before it is read, so "12.75" counts as 12.7.
    out.DistanceMiles = NumAtLeast(f.DistanceMiles.substr(0, 4), 4, 1, 0.01);
    out.WindForceBeaufort = T(Dl7CodeWindForce(f.WindForce));
    out.WavesHeightMtDouglas = NumAtLeast(f.WavesHeight, 4, 1, 0.01);
    out.DiveTimeZone = T(f.DiveTimeZone);
    if (AnyFilled(kSiteFields, out, 3, 15))
        lines.push_back(FormLine("GPS", sequence, kSiteFields, out));
    return lines;
}

bool AppendDiveToDl7File(const std::string& fileName, const Dl7DiveFormValues& form, DopplerRecordingsInput& doppler,
                         const Dl7HeaderInputs& headerInputs, ImportStaging& staging) {
    // A missing file counts as success, and `doppler` keeps its recordings.
    if (!vcl::FileExists(fileName))
        return true;
    const bool scramble = shared::State().OptionFlags.ScrambleDl7;
    // A file past the size of any dive file is refused unread (and so left as it is).
    if (DiveFileTooLarge(fileName))
        return false;
    vcl::TStringList file;
    if (!file.LoadFromFile(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, kAppendFailed));
        return false;
    }
    // The dive's own lines; segments of an earlier append of this form are dropped to be written afresh.
    std::vector<std::string> lines;
    std::string sequence;
    bool haveDive = false;
    for (const std::string& stored : file.Lines()) {
        // Lines are compared and kept in plain form. When no unscrambler is installed the stored
        // text is used as it is, even with the option on.
        const std::string line = scramble && Dl7LineUnscrambler() ? Dl7LineUnscrambler()(stored) : stored;
        if (IsDiveFormLine(line))
            continue;
        if (!haveDive && line.rfind("ZDH|", 0) == 0) {
            haveDive = true;
            // For "ZDH|1|..." the next bar is at position 5, so one character, "1", is taken.
            // Without a second bar the rest of the line is the sequence. Later ZDH lines are kept
            // but do not change it.
            sequence = line.substr(4, line.find('|', 4) - 4);
        }
        lines.push_back(line);
    }
    // Without a dive header the segments would belong to no dive, so nothing is written and the
    // recordings are still in `doppler`.
    if (!haveDive) {
        Report(MakeFinding(FindingKind::FailedOperation, kAppendFailed));
        return false;
    }
    // This call empties `doppler`, so it comes after the checks that can refuse the file.
    for (std::string& line : DiveFormLines(sequence, form, doppler, staging))
        lines.push_back(std::move(line));
    // The file's first dive brings its header: the file is written once, with both.
    if (sequence == "1")
        lines = WithDl7FileHeader(lines, headerInputs, staging);

    vcl::TStringList out;
    // The kept lines were unscrambled on reading, so they need scrambling again along with the new
    // ones.
    for (const std::string& line : lines)
        out.Add(scramble && Dl7LineScrambler() ? Dl7LineScrambler()(line) : line);
    // The order matters: if the backup fails, the save is not attempted and the file stays
    // unchanged.
    if (!BackupBeforeFirstChange(fileName) || !out.SaveToFile(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, kAppendFailed));
        return false;
    }
    return true;
}

}  // namespace dl7
