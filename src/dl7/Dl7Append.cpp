#include "dl7/Dl7Append.h"

#include <cmath>
#include <cstdlib>

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace dl7 {

namespace {

std::string Num(const std::string& text, unsigned width, unsigned decimals) {
    return Dl7FieldText(Dl7NumberText(text, width, decimals));
}

double ValueOf(const std::string& formatted) {
    return Dl7TextValue(formatted);
}

// Empty when the formatted value is below `bound`.
std::string NumAtLeast(const std::string& text, unsigned width, unsigned decimals, double bound) {
    const std::string t = Num(text, width, decimals);
    return t.empty() || ValueOf(t) < bound ? std::string() : t;
}

// Latitudes and longitudes keep their sign: only a value of about 0 is left out.
std::string Degrees(const std::string& text) {
    const std::string t = Num(text, 10, 6);
    return t.empty() || std::fabs(ValueOf(t)) < 0.0000001 ? std::string() : t;
}

bool IsDiveFormLine(const std::string& line) {
    for (const char* id : {"ZDD|", "ZSR|", "ADD|", "ADP|", "ADM|", "LNK|", "DOP|", "GPS|"})
        if (line.rfind(id, 0) == 0)
            return true;
    return line.size() >= 4 && line.rfind("DP", 0) == 0 && line[2] >= '1' && line[2] <= '8' && line[3] == '|';
}

// The text between `open` and the next ")]" in `comment`; empty when there is none.
std::string Tagged(const std::string& comment, const std::string& open) {
    const size_t at = comment.find(open);
    if (at == std::string::npos)
        return {};
    const size_t from = at + open.size();
    const size_t to = comment.find(")]", from);
    return comment.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A segment line "ID|seq||fields...|" when any of `checked` is not empty.
std::string Segment(const std::string& id, const std::string& sequence, const std::vector<std::string>& fields) {
    std::string line = id + "|" + Dl7FieldText(sequence) + "||";
    for (const std::string& f : fields)
        line += f + "|";
    return line;
}

bool AnyFilled(const std::vector<std::string>& fields, size_t from, size_t to) {
    for (size_t k = from; k < to && k < fields.size(); ++k)
        if (!fields[k].empty())
            return true;
    return false;
}

const Text3 kAppendFailed{"Non \xE8 stato possibile aggiungere dati a questo file in formato KelDL7 livello 3.",
                          "It is not possible in order to add data in this file in KelDL7 level 3 format.",
                          "L'ajout de donn\xE9"
                          "es \xE0 ce fichier au format KelDL7 niveau 3 est impossible."};

}  // namespace

std::vector<std::string> DiveFormLines(const std::string& sequence, const Dl7DiveFormValues& f,
                                       DopplerRecordingsInput& doppler, const ImportStaging& staging) {
    std::vector<std::string> lines;
    const auto T = [](const std::string& text) { return Dl7FieldText(text); };

    // ZDD: field 14 holds the medication and two empty components.
    std::vector<std::string> zdd = {T(Dl7CodePurpose(f.Purpose)),
                                    T(Dl7CodeProgram(f.Program)),
                                    T(Dl7CodeEnvironment(f.Environment)),
                                    T(Dl7CodePlatform(f.Platform)),
                                    T(Dl7CodeDivePlan(f.DivePlan)),
                                    T(Dl7CodeDiveTable(f.DiveTable)),
                                    T(Dl7CodeDress(f.Dress)),
                                    T(Dl7CodeApparatus(f.Apparatus)),
                                    T(Dl7CodeGasSource(f.GasSource)),
                                    T(Dl7CodeBreathingGas(f.BreathingGas)),
                                    T(Dl7CodeDecompression(f.Decompression)),
                                    T(Dl7CodeMedication(f.Medication)) + "^^",
                                    T(Dl7CodeVisibility(f.Visibility)),
                                    T(Dl7CodeCurrent(f.Current))};
    if (!sequence.empty() || AnyFilled(zdd, 0, 11) || zdd[11] != "^^" || AnyFilled(zdd, 12, 14))
        lines.push_back(Segment("ZDD", sequence, zdd));

    // ZSR.
    const DiveDetailsDl7Data& details = State().DiveDetailsDl7;
    const std::string& comment = doppler.ResearcherComment;
    std::string symptoms = Dl7CodeSymptoms(f.Symptoms);
    if (symptoms == "0" && comment.find("[SYM(") != std::string::npos)
        symptoms = "1";
    std::string comments = Tagged(comment, "[SYM(");
    if (const std::string dcs = Tagged(comment, "[DCS("); !dcs.empty())
        comments += (comments.empty() ? "" : " ") + std::string("[DCS(") + dcs + ")]";
    std::vector<std::string> zsr = {T(Dl7CodeStateOfRest(f.StateOfRest)),
                                    T(Dl7CodeAlcohol(f.Alcohol)),
                                    T(Dl7CodeExercise(f.Exercise)),
                                    T(Dl7CodeThermalComfort(f.ThermalComfort)),
                                    T(Dl7CodeWorkload(f.Workload)),
                                    T(details.Problems),
                                    T(details.EquipmentMalfunctions),
                                    T(symptoms),
                                    T(Dl7CodeAltitudeExposure(f.AltitudeExposure)),
                                    T(comments)};
    if (AnyFilled(zsr, 0, zsr.size()))
        lines.push_back(Segment("ZSR", sequence, zsr));

    // ADD: the surface time is one minute less than the staged interval before the dive.
    std::string surfaceTime;
    if (f.SessionClosing) {
        surfaceTime = Num(f.FormSurfaceTimeMin, 8, 2);
    } else {
        char* end = nullptr;
        const long n = std::strtol(sequence.c_str(), &end, 10);
        if (!sequence.empty() && *end == '\0' && n >= 1 && n <= kDiveSlots) {
            const double interval = staging.Dives[static_cast<size_t>(n - 1)].SurfaceIntervalSeconds;
            if (interval >= 0.01)
                surfaceTime = Dl7Number(interval / 60 - 1, 8, 2);
        }
    }
    std::vector<std::string> add = {T(f.GroupPreviousDiveEnd),
                                    surfaceTime,
                                    T(f.GroupCurrentDiveEnd),
                                    Num(f.WaterSpecificWeightKgL, 5, 3),
                                    Num(f.AtmosphericPressureBar, 5, 3),
                                    Num(f.FirstDeepStopM, 6, 2),
                                    Num(f.SafetyStopM, 6, 2),
                                    Num(f.SafetyStopMin, 6, 2),
                                    T(f.SamplingsNumber),
                                    T(f.DiverAgeYears),
                                    T(f.DiverActivityYears),
                                    T(f.DiverDivesNumber),
                                    T(f.DiverWeightBeltKg),
                                    Num(f.DiverVentilationLMin, 5, 2),
                                    T(Dl7CodeDiveType(f.DiveType)),
                                    T(f.BoatName),
                                    T(f.Equipments),
                                    T(f.Services),
                                    T(Dl7CodeMouthpiece(f.Mouthpiece)),
                                    T(Dl7CodeMouthpieceProblems(f.MouthpieceProblems)),
                                    T(f.DiverComments),
                                    T(f.DiverDivesNumber5Years),
                                    T(f.DiverDivesNumber1Year),
                                    T(f.DiverHeightCm),
                                    T(f.DiverWeightKg)};
    // Fields 8 to 11 (the stops and the sample count) alone do not make the segment.
    if (AnyFilled(add, 0, 5) || AnyFilled(add, 9, add.size()))
        lines.push_back(Segment("ADD", sequence, add));

    // ADP: a flag for every problem and malfunction whose text is set.
    const auto flag = [](const std::string& text) { return std::string(text.empty() ? "" : "1"); };
    const DiveDetailsDl7Data& d = details;
    std::vector<std::string> adp = {flag(d.FlagProbNone),
                                    flag(d.FlagProbEqualization),
                                    flag(d.FlagProbVertigo),
                                    flag(d.FlagProbSeaSikness),
                                    flag(d.FlagProbOutOfAir),
                                    flag(d.FlagProbBuovancy),
                                    flag(d.FlagProbSharedAir),
                                    flag(d.FlagProbRapidAscent),
                                    flag(d.FlagProbDecoMissing),
                                    flag(d.FlagProbHeadache),
                                    flag(d.FlagProbOther),
                                    T(d.FlagProbOtherProblem),
                                    flag(d.FlagMalfNone),
                                    flag(d.FlagMalfFaceMask),
                                    flag(d.FlagMalfFins),
                                    flag(d.FlagMalfWeightBelt),
                                    flag(d.FlagMalfBC),
                                    flag(d.FlagMalfThermalProtection),
                                    flag(d.FlagMalfDiveComputer),
                                    flag(d.FlagMalfDepthGauge),
                                    flag(d.FlagMalfPressureGauge),
                                    flag(d.FlagMalfBreathingApparatus),
                                    flag(d.FlagMalfMouthpiece),
                                    flag(d.FlagMalfOther),
                                    T(d.FlagMalfOtherMalfunction)};
    if (AnyFilled(adp, 0, adp.size()))
        lines.push_back(Segment("ADP", sequence, adp));

    std::vector<std::string> adm;
    for (const std::string& m : f.Medications)
        adm.push_back(T(m));
    if (AnyFilled(adm, 0, adm.size()))
        lines.push_back(Segment("ADM", sequence, adm));

    std::vector<std::string> lnk = {T(f.ComputerFile), T(f.SurveysFile), T(f.FurtherLink)};
    if (AnyFilled(lnk, 0, lnk.size()))
        lines.push_back(Segment("LNK", sequence, lnk));

    // DOP and the rows: taken out of the recordings, which are left empty.
    const DopplerRecordingsInput recordings = doppler;
    doppler = {};
    std::string tag;
    if (vcl::FileExists(shared::State().ProgramPaths.WebSessionFile) &&
        !(recordings.ResearcherComment.size() > 5 && recordings.ResearcherComment.find("[WEB]") != std::string::npos))
        tag = "[WEB]";
    if (!recordings.ResearcherComment.empty() || !tag.empty() || f.DiverComments.find("[()]") == std::string::npos)
        lines.push_back(Segment("DOP", sequence, {T(tag + recordings.ResearcherComment)}));
    for (int r = 0; r < kDopplerRows; ++r) {
        const DopplerRecordingsInput::Row& row = recordings.Rows[static_cast<size_t>(r)];
        if (!row.FileName.empty() || !row.Grade.empty() || !row.NumericValue.empty())
            lines.push_back("DP" + vcl::IntToStr(r + 1) + "|||" + T(row.FileName) + "|" + T(row.Grade) + "|" +
                            T(row.NumericValue) + "|");
    }

    std::string distance = f.DistanceMiles.substr(0, 4);
    std::vector<std::string> gps = {T(f.Country),
                                    T(f.Region),
                                    T(f.Province),
                                    T(f.Town),
                                    T(f.Port),
                                    Degrees(f.Latitude),
                                    Degrees(f.Longitude),
                                    f.AltitudeMetres.empty()
                                        ? std::string()
                                        : NumAtLeast(Dl7Number(ValueOf(f.AltitudeMetres) * 0.001, 0, 8), 5, 3, 0.0001),
                                    T(f.Point),
                                    NumAtLeast(distance, 4, 1, 0.01),
                                    T(Dl7CodeWindForce(f.WindForce)),
                                    NumAtLeast(f.WavesHeight, 4, 1, 0.01),
                                    T(f.DiveTimeZone)};
    if (AnyFilled(gps, 0, gps.size()))
        lines.push_back(Segment("GPS", sequence, gps));
    return lines;
}

bool AppendDiveToDl7File(const std::string& fileName, const Dl7DiveFormValues& form, DopplerRecordingsInput& doppler,
                         const Dl7HeaderInputs& headerInputs, ImportStaging& staging) {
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
        const std::string line = scramble && Dl7LineUnscrambler() ? Dl7LineUnscrambler()(stored) : stored;
        if (IsDiveFormLine(line))
            continue;
        if (!haveDive && line.rfind("ZDH|", 0) == 0) {
            haveDive = true;
            sequence = line.substr(4, line.find('|', 4) - 4);
        }
        lines.push_back(line);
    }
    if (!haveDive) {
        Report(MakeFinding(FindingKind::FailedOperation, kAppendFailed));
        return false;
    }
    for (std::string& line : DiveFormLines(sequence, form, doppler, staging))
        lines.push_back(std::move(line));

    vcl::TStringList out;
    for (const std::string& line : lines)
        out.Add(scramble && Dl7LineScrambler() ? Dl7LineScrambler()(line) : line);
    if (!BackupBeforeFirstChange(fileName) || !out.SaveToFile(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, kAppendFailed));
        return false;
    }
    if (sequence == "1")
        return CreateDl7FileHeader(fileName, headerInputs, staging);
    return true;
}

}  // namespace dl7
