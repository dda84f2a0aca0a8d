// The dive form at the close of a session: its preparation for the data centre's export.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "import/profiles/ImportedProfile.h"
#include "research/diver/PlacedDl7Files.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/DateUtils.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Hours or minutes of an interval; a part that cannot be read counts as 0.
int IntervalPart(const std::string& text) {
    try {
        return TextToInt(text, std::string());
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

// Text that cannot be read counts as 0 millibar, which ExportPressureOf turns into 0.0001 bar and
// the fresh water weight.
float PressureMillibar(const std::string& text) {
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

}  // namespace

// The search looks for the text anywhere in the notes, so a repeated call with the same text does
// not add it again. New text goes in front.
void ModuloImmersione::PrependToDopplerNotes(const std::string& text) {
    std::string& notes = values[85];
    if (notes.find(text) == std::string::npos)
        notes = text + " " + notes;
    // The cut takes from the end, so the text just put in front survives and the older notes are
    // lost first.
    if (notes.size() > 255)
        notes.resize(255);
}

void ModuloImmersione::TranslateValuesToItalian() {
    // Mixture names are the same in every language; only the plain choices ("Aria", ...) are words.
    if (!Contains(values[17], "EAN") && !Contains(values[17], "NN") && !Contains(values[17], "Trimix") &&
        !Contains(values[17], "Heliox"))
        values[17] = TranslateToItalian(values[17]);
    if (!Contains(values[19], "EAN") && !Contains(values[19], "NN"))
        values[19] = TranslateToItalian(values[19]);
    for (int field : {30, 32, 33, 35, 60, 61, 62, 63})
        values[field] = TranslateToItalian(values[field]);
    // This looks at the result of the translation above: a field that still holds the English or
    // French word gets the Italian one directly.
    if (values[63] == "None" || values[63] == "Aucun")
        values[63] = "Nessuno";
    for (int field : {66, 67})
        values[field] = TranslateToItalian(values[field]);
}

// Only a field typed as a number whose content passes HoldsNumber is changed, so "12.5" becomes
// "12,5" while points in dates and free text stay.
void ModuloImmersione::WriteDecimalsWithComma() {
    for (const TypedField& f : DiveFormTypedFields()) {
        std::string& value = values[static_cast<std::size_t>(f.Field)];
        if (f.Kind == FieldKind::Number && HoldsNumber(value))
            std::replace(value.begin(), value.end(), '.', ',');
    }
}

// Brings the answers of the day form named by values[1] into this dive's data block, renumbering
// them slot by slot. Without such a file, or with an empty field 0 in it, the block stays as it
// was and is not saved.
void ModuloImmersione::CopyDayFormAnswers(const std::string& diverFolder) {
    DayForms().CurrentDayFormFile = diverFolder + vcl::PathDelim + values[1] + ".txt";
    if (!vcl::FileExists(DayForms().CurrentDayFormFile))
        return;
    // The day form is built without arguments, so CurrentDayFormFile has to be set before this
    // line.
    const ModuloGiorno day;
    const RecordValues& v = day.table.values;
    if (v[0].empty())
        return;
    std::array<std::string, kDiveDataBlockSlots>& b = DiveDataBlock;
    b[0] = v[6];
    b[1].clear();
    // Slots 2 to 6 take the day's fields 7 to 11.
    for (int k = 0; k < 5; ++k)
        b[static_cast<std::size_t>(2 + k)] = v[static_cast<std::size_t>(7 + k)];
    // Slot 9 is where a level-5 import keeps its data level; the day's answers leave it empty.
    for (int slot : {7, 8, 9, 14})
        b[static_cast<std::size_t>(slot)].clear();
    for (int k = 0; k < 3; ++k)
        b[static_cast<std::size_t>(10 + k)] = v[static_cast<std::size_t>(3 + k)];
    b[13] = v[42];
    // Slots 20 to 33 take every second field of the day form, from 14 up to 40 for k = 13. The odd
    // fields in between are not copied here.
    for (int k = 0; k < 14; ++k)
        b[static_cast<std::size_t>(20 + k)] = v[static_cast<std::size_t>(14 + 2 * k)];
    DataBlockChanged = true;
    SaveDataBlock();
}

// Turns "hh:mm" into minutes: "02:30" gives 9000 seconds and so 150. The halves are read
// separately, so an unreadable hour still leaves the minutes. A zero interval gives an empty text
// instead of a 0.
std::string ExportSurfaceTimeMin(const std::string& interval) {
    if (interval == "00:00")
        return {};
    // The length test keeps substr(3, 2) from throwing on a text shorter than three characters;
    // such a text counts as hours only.
    const int seconds = IntervalPart(interval.substr(0, 2)) * 3600 +
                        IntervalPart(interval.size() > 3 ? interval.substr(3, 2) : std::string()) * 60;
    if (seconds == 0)
        return {};
    return FormatNumberText(vcl::IntToStr(seconds / 60), 8, 2, ".");
}

ExportPressure ExportPressureOf(const std::string& millibar) {
    ExportPressure out;
    // The added 0.0001 keeps rounding from dropping a reading of 1013 just under the 1.013 limit
    // below: it becomes 1.0131 bar and counts as sea water, while 1012 becomes 1.0121 and counts
    // as fresh.
    const long double bar = static_cast<long double>(PressureMillibar(millibar)) * 0.001L + 0.0001L;
    out.AtmosphericPressureBar = vcl::FloatToStr(bar);
    // Sea water from the standard atmosphere up; below it the dive is taken as one in fresh water.
    out.WaterSpecificWeight = bar >= 1.013L ? 1.0256426F : 1.0F;
    // Only the text carries the extra 0.0005; the number in WaterSpecificWeight stays without it.
    out.WaterSpecificWeightKgL = vcl::FloatToStr(static_cast<long double>(out.WaterSpecificWeight) + 0.0005L);
    return out;
}

// "6 kg" gives "6". A text without " kg" gives an empty result, so a figure in another unit is not
// passed on as kilograms.
std::string ExportWeightBeltKg(const std::string& weightBelt) {
    const std::size_t at = weightBelt.find(" kg");
    return at == std::string::npos ? std::string() : weightBelt.substr(0, at);
}

// Position 2 is not looked at, so "00.0" and "00,0" both count as zero and give an empty text,
// whatever unit follows. Any other text is returned whole, unit included.
std::string ExportDistanceMiles(const std::string& distanceWithUnit) {
    const auto zero = [&](std::size_t i) { return i < distanceWithUnit.size() && distanceWithUnit[i] == '0'; };
    return zero(0) && zero(1) && zero(3) ? std::string() : distanceWithUnit;
}

std::function<DiveFormHeaderInputs()>& DiveFormHeaderInputsSource() {
    static std::function<DiveFormHeaderInputs()> source;
    // The static initialiser runs once, on the first call, so the reset is registered a single
    // time however often the source is asked for.
    static const bool registered = (vcl::RegisterReset([] { source = nullptr; }), true);
    (void)registered;
    return source;
}

ModuloImmersione::Dl7AppendOutcome ModuloImmersione::AppendToDl7Export() {
    Dl7AppendOutcome outcome;
    const Sessione session{Sessione::OpenOnly{}};
    const Subacqueo diver;
    if (diver.Dl7FilesListFile.empty() || !vcl::FileExists(diver.Dl7FilesListFile))
        return outcome;
    // The bare form name, without folder and extension, is what the listed paths are searched for.
    const std::string name = vcl::ChangeFileExt(vcl::ExtractFileName(FormFile), "");
    vcl::TStringList list;
    // A form without a file name would match every profile of the diver.
    if (name.empty() || !common::LoadStationLines(diver.Dl7FilesListFile, list))
        return outcome;
    // The session's preparation changed the notes and the words after the construction: the image follows.
    FillExportImage(DiveFormDiver{diver.DiverKey, diver.BirthDate, diver.ExportEmail, std::string()});
    // The image has its own numbering, different from that of values: the computer model is
    // values[71], while m[71] is the dress.
    const std::array<std::string, kDl7ExportImageSize>& m = Dl7ExportImage;

    dl7::Dl7HeaderInputs header;
    header.DiveComputerModel = values[71];
    // In this format "nn" stands for minutes and "mm" for the month. The header is built once, so
    // all profiles of the dive carry the same moment.
    header.Moment = vcl::FormatDateTime("yyyymmddhhnnss", vcl::Now());
    header.GmtOffset = DiveForms().ComputerTimeZone;
    header.ProgramVersion = shared::State().ProgramVersion;
    if (DiveFormHeaderInputsSource())
        header.InstallationIdentifier = DiveFormHeaderInputsSource()().InstallationIdentifier;

    // A reference to the shared state, so emptying the name in the loop lasts beyond this call.
    std::string& firstComputerFile = State().Diver.FirstComputerFileName;
    // Only the DL7 copies the import placed are written to; the closing's series merge tells the others.
    const Dl7Places places = Dl7PlacesOf(diver);
    for (const std::string& entry : list.Lines()) {
        // An entry that fails either test appears in neither list of the outcome.
        if (entry.find(name) == std::string::npos || !LiesInDl7Place(places, entry))
            continue;
        // A copy the import listed and that is gone leaves the dive without its profile: the export tells it.
        if (!vcl::FileExists(entry)) {
            outcome.Missing.push_back(entry);
            continue;
        }
        dl7::Dl7DiveFormValues f;
        f.Purpose = m[39];
        f.Program = m[38];
        f.Environment = m[37];
        f.Platform = m[35];
        f.DivePlan = m[40];
        f.DiveTable = m[41];
        f.Dress = m[71];
        f.Apparatus = m[72];
        f.GasSource = m[73];
        f.BreathingGas = m[74];
        f.Decompression = m[79];
        f.Medication = m[63];
        f.Visibility = m[33];
        f.Current = m[34];

        // These details are shared state, not part of f: what is set here outlives the pass and is
        // overwritten for the next profile.
        dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
        f.StateOfRest = m[46];
        f.Alcohol = m[48];
        f.Exercise = m[47];
        f.ThermalComfort = m[77];
        f.Workload = m[78];
        details.Problems = m[81];
        details.EquipmentMalfunctions = m[83];
        // Unlike the answers around it, this text is not taken from the image but from whatever
        // the shared details hold at this moment.
        f.Symptoms = details.Text(dl7::SymptomsText);
        f.AltitudeExposure = m[64];

        f.GroupPreviousDiveEnd = m[1];
        f.SessionClosing = true;
        f.FormSurfaceTimeMin = ExportSurfaceTimeMin(m[3]);
        f.GroupCurrentDiveEnd = m[7];
        const ExportPressure pressure = ExportPressureOf(m[17]);
        // The weight as a number goes to the import's shared sample arrays, its text form into f;
        // both come from the same pressure.
        imports::SampleArrays().WaterSpecificWeight = pressure.WaterSpecificWeight;
        f.WaterSpecificWeightKgL = pressure.WaterSpecificWeightKgL;
        f.AtmosphericPressureBar = pressure.AtmosphericPressureBar;
        f.FirstDeepStopM = m[23];
        f.SafetyStopM = m[24];
        f.SafetyStopMin = m[25];
        f.DiverAgeYears = m[5];
        f.DiverActivityYears = diver.YearsCertified;
        f.DiverWeightBeltKg = ExportWeightBeltKg(m[22]);
        f.DiverVentilationLMin = m[8];
        f.DiveType = m[29];
        f.BoatName = m[36];
        f.Equipments = m[42];
        f.Services = m[43];
        f.Mouthpiece = m[26];
        f.MouthpieceProblems = m[27];
        f.DiverComments = m[28];
        f.DiverHeightCm = diver.ExportHeight;
        f.DiverWeightKg = diver.ExportWeight;

        details.FlagProbOtherProblem = m[80];
        details.FlagMalfOtherMalfunction = m[82];
        // The medications lie side by side in the image from 49 on; the size of the array decides
        // how many are read.
        for (std::size_t k = 0; k < f.Medications.size(); ++k)
            f.Medications[k] = m[49 + k];

        // Peers read the link under the fixed root; only the first profile handled names the computer file.
        f.ComputerFile =
            std::string(kDl7LinkRootFolder) + session.SessionName + "\\" + diver.DiverKey + "\\" + firstComputerFile;
        // A missing copy is skipped before this point and does not use up the name. From the
        // second profile handled on, the link ends with the backslash after the diver's key.
        firstComputerFile.clear();
        f.FurtherLink = m[45];

        dl7::DopplerRecordingsInput doppler;
        doppler.ResearcherComment = m[109];
        for (std::size_t r = 0; r < doppler.Rows.size(); ++r) {
            // Each row takes three neighbouring fields, and the two formulas join without a gap:
            // row 3 starts at 94, row 4 at 97.
            const std::size_t first = r < 4 ? 85 + 3 * r : 97 + 3 * (r - 4);
            doppler.Rows[r] = {m[first], m[first + 1], m[first + 2]};
        }

        f.Country = m[9];
        f.Region = m[10];
        f.Province = m[11];
        f.Town = m[12];
        f.Port = m[13];
        f.Latitude = m[14];
        f.Longitude = m[15];
        f.AltitudeMetres = m[16];
        f.Point = m[18];
        f.DistanceMiles = ExportDistanceMiles(m[20]);
        f.WindForce = m[30];
        f.WavesHeight = m[31];
        f.DiveTimeZone = shared::State().OptionFlags.TimeZoneField ? m[131] : std::string();

        // A profile that cannot be written is reported by the writer; the next one is still tried.
        dl7::AppendDiveToDl7File(entry, f, doppler, header, dl7::State().ImportArea.Staging);
        outcome.Appended.push_back(entry);
    }
    // Both lists are empty when no entry qualified, the same result the early returns give.
    return outcome;
}

}  // namespace research
