/*
 * Builds the XML text of a profile record and carries out the last steps of saving a profile.
 * ExportProfileXml limits the sample count and records the XML name in the shared state. Outside a
 * dive-set run it may then write the document, which ProfileXmlLines composes and ProfileXmlBytes
 * encodes; during a run it removes an unlisted .gfs instead. Either way it ends with the check for
 * the saturation companion. Series are written as fixed-width fields without separators, so the
 * widths used here are part of the format.
 */
#include "profile/files/ProfileXmlExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Eight characters, the width InitialValue requests from Fixed, so that zero and nonzero
// compartments line up when joined.
constexpr const char* kZeroInitialValue = " 0,00000";
// Initial values this close to 0 are written as 0.
constexpr float kInitialValueFloor = 0.0009f;

std::string General(float value) {
    return vcl::FloatToStr(value);
}

// fixed(w, d): the small-bias form with a decimal comma, value only.
std::string Fixed(float value, unsigned width, unsigned decimals) {
    return FormatNumberValueAlt(value, width, decimals, 0, true);
}

// The floor applies to the magnitude and includes the limit itself: -0.0005 gives the zero text,
// while -0.002 goes through Fixed.
std::string InitialValue(float value) {
    return std::fabs(value) <= kInitialValueFloor ? std::string(kZeroInitialValue) : Fixed(value, 8, 5);
}

// A series field: the text right-aligned in `width` characters, a longer one keeping its last characters.
std::string Field(const std::string& text, std::size_t width) {
    // Putting `width` blanks in front first makes the text at least `width` long, so the
    // subtraction below cannot wrap. At width 5, "42" becomes "   42" and "1234567" becomes
    // "34567".
    const std::string padded = std::string(width, ' ') + text;
    return padded.substr(padded.size() - width);
}

// Calls `text` with each sample index from 0 to n - 1 and joins the fields with nothing between
// them; n = 0 gives an empty string.
template <typename F>
std::string Series(int n, std::size_t width, F text) {
    std::string out;
    for (int s = 0; s < n; ++s)
        out += Field(text(s), width);
    return out;
}

// The count is tested before the table is indexed, so entries past MethodCount are not read. `m`
// must not be negative.
bool MethodEnabled(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] != 0;
}

// The position in this table is the sensor index of the record's arrays, and kPhysical follows the
// same order. Reordering one of them alone would put values under the wrong sensor's name.
const char* const kChannels[4] = {"pressure_in_bottles", "immersion_pressure", "temperature", "ventilation"};
const char* const kPhysical[4] = {"pressure_in_bottles_kilogram_on_square_centimeter",
                                  "immersion_pressure_kilogram_on_square_centimeter", "temperature_centigrades_degree",
                                  "ventilation_liters_to_the_minute"};
// Indexed by the gas number of Running_Percentage_in_volume; the table needs a name for every
// index below GfsGasCount.
const char* const kGases[8] = {"oxygen", "nitrogen", "carbon_dioxide", "helium",
                               "argon",  "neon",     "other_gases",    "vapor_watery"};

class Document {
public:
    // Only the value is escaped. The name goes in as it stands, so it must already be a valid
    // element name.
    void Add(const std::string& name, const std::string& value) {
        lines_.push_back("<" + name + ">" + EscapeXmlText(value, false, false) + "</" + name + ">");
    }
    // Gives direct access for the declaration and the root tags, which must not pass through the
    // escaping in Add.
    std::vector<std::string>& Lines() { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace

// The length test comes first because the blanking below writes at fixed columns up to 33; the
// neutral text is 34 characters long, so those columns exist.
std::string XmlPositionText(const std::string& position) {
    const std::string neutral = NeutralPositionText;
    std::string text = position.size() == neutral.size() ? position : neutral;
    if (text.find_first_of("*'\"") != std::string::npos)
        for (std::size_t at : {6, 9, 15, 24, 27, 33})
            text[at - 1] = ' ';
    return text;
}

std::vector<std::string> ProfileXmlLines(const Immersione& doc, int sampleCount) {
    const GfsRecord& r = doc.Record;
    // The inner clamp keeps the upper bound from falling below 0, which std::clamp requires, and
    // within the sample arrays. A record count of -1 gives n = 0.
    const int n = std::clamp(sampleCount, 0, std::clamp<int>(r.Number_of_samplings, 0, GfsMaxSamples));
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    Document d;
    // Refers to the vector that d.Add fills, so the order of the statements below is the order of
    // the document.
    std::vector<std::string>& lines = d.Lines();
    lines.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    lines.push_back(
        "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  xsi:noNamespaceSchemaLocation=\"" +
        paths.ZeviVazSchemaName + "\" generated=\"" + paths.ZeviVazGeneratedStamp + "\">");
    lines.push_back("<ZeviVaz>");

    d.Add("Interval_between_samplings_seconds", General(r.Interval_between_samplings_seconds));
    d.Add("Number_of_sensors", std::to_string(r.Number_of_sensors));
    // Writes the clamped n, not the record's own count, so that the number agrees with the length
    // of the series below.
    d.Add("Number_of_samplings", std::to_string(n));
    d.Add("Specific_weight_of_water_kilogram_on_liter", General(r.Specific_weight_of_water_kilogram_on_liter));
    d.Add("Specific_weight_of_air_gram_on_normal_liter", General(r.Specific_weight_of_air_gram_on_normal_liter));
    d.Add("Specific_weight_of_gas_mixture_gram_on_normal_liter",
          General(r.Specific_weight_of_gas_mixture_gram_on_normal_liter));
    // The record holds a fraction and the document a percentage: 0.79 is written as 79 with two
    // decimals.
    d.Add("Percentage_in_volume_of_inert_gas",
          Fixed(static_cast<float>(r.Percentage_in_volume_of_inert_gas * 100.0), 5, 2));
    d.Add("Inner_volume_of_bottles_liters", General(r.Inner_volume_of_bottles_liters));
    for (int k = 0; k < 4; ++k)
        d.Add(std::string("Minimal_value_in_output_of_the_sensor_") + kChannels[k], General(r.SensorMinOutput[k]));
    for (int k = 0; k < 4; ++k)
        d.Add(std::string("Maximum_value_in_output_of_the_sensor_") + kChannels[k], General(r.SensorMaxOutput[k]));
    for (int k = 0; k < 4; ++k)
        d.Add(std::string("Minimal_value_") + kPhysical[k], General(r.SensorMinValue[k]));
    for (int k = 0; k < 4; ++k)
        d.Add(std::string("Maximum_value_") + kPhysical[k], General(r.SensorMaxValue[k]));
    // Each sensor gets one element of n five-character fields, so three samples make 15
    // characters.
    for (int k = 0; k < 4; ++k)
        d.Add(std::string("Values_of_the_samplings_of_sensor_") + kChannels[k],
              Series(n, 5, [&](int s) { return std::to_string(r.Samples[k][s]); }));
    d.Add("Group_at_the_end_of_previous_dive", std::to_string(r.Group_at_the_end_of_previous_dive));
    d.Add("Surface_pause_minutes", General(r.Surface_pause_minutes));
    d.Add("Percentage_of_value_M", General(r.Percentage_of_value_M));
    d.Add("Percentage_of_the_gradient_of_value_M", General(r.Percentage_of_the_gradient_of_value_M));
    d.Add("Number_of_used_decompression_algorithm", std::to_string(r.Number_of_used_decompression_algorithm));
    // A flag never set is a zero byte, which no XML text may hold: it is written as "0", the flag of no event.
    std::string flags(r.Flags, static_cast<std::size_t>(n));
    std::replace(flags.begin(), flags.end(), '\0', '0');
    d.Add("Flags", flags);
    d.Add("Date_and_hour", doc.DateText);
    d.Add("Name_of_the_gas_mixture", doc.MixtureNameText);
    d.Add("Latitude_and_longitude", XmlPositionText(doc.CoordinatesText));
    d.Add("Running_number_of_the_gas_mixture",
          Series(n, 3, [&](int s) { return std::to_string(r.Running_number_of_the_gas_mixture[s]); }));
    // These fields are joined without the trimming of Series. A full 100,00 takes exactly the six
    // characters requested.
    for (int g = 0; g < GfsGasCount; ++g) {
        std::string fields;
        for (int s = 0; s < n; ++s)
            fields += Fixed(static_cast<float>(r.Running_Percentage_in_volume[g][s] * 100.0), 6, 2);
        d.Add(std::string("Running_Percentage_in_volume_of_") + kGases[g], fields);
    }
    // The reader takes every field as whole litres, so the volume is written as the nearest whole number.
    d.Add("Running_inner_volume_of_bottles_liters", Series(n, 3, [&](int s) {
              // 12.6 litres is rounded to 13 and written as " 13".
              return std::to_string(vcl::SaturatedRound<long>(r.Running_inner_volume_of_bottles_liters[s]));
          }));
    // Degrees become whole millionths, cut toward zero: 45.5 gives 45500000. The ten-character
    // fields below just hold -180000000.
    const auto micro = [](float degrees) {
        return std::to_string(vcl::SaturatedTrunc<std::int64_t>(static_cast<double>(degrees) * 1000000.0));
    };
    d.Add("Running_Latitude", Series(n, 10, [&](int s) { return micro(r.Running_Latitude[s]); }));
    d.Add("Running_Longitude", Series(n, 10, [&](int s) { return micro(r.Running_Longitude[s]); }));
    d.Add("Initial_Value0", InitialValue(r.Initial_Value0));
    d.Add("Initial_Value1", InitialValue(r.Initial_Value1));
    // Every method gets an element with GfsCompartmentCount fields. A disabled method, or a
    // compartment beyond the method's own number, gets the zero text, so the layout does not
    // depend on which methods are enabled.
    for (int m = 0; m < GfsMethodCount; ++m) {
        std::string fields;
        for (int c = 0; c < GfsCompartmentCount; ++c)
            fields += MethodEnabled(m) && c < MethodCompartments(m) ? InitialValue(r.Initial_ValueM[m][c])
                                                                    : std::string(kZeroInitialValue);
        d.Add(vcl::Sprintf("Initial_ValueM%02d", m), fields);
    }

    lines.push_back("</ZeviVaz>");
    lines.push_back("</dataroot>");
    // `lines` is a reference into `d`, so a plain return would copy the vector; `d` ends here and
    // can give it up.
    return std::move(lines);
}

// The conversion expects Windows-1252 input, so the lines must not have been converted to UTF-8
// beforehand.
std::string ProfileXmlBytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return vcl::Cp1252ToUtf8(text);
}

void ExportProfileXml(const Immersione& doc, const std::string& fileName, int sampleCount) {
    if (fileName.empty())
        return;
    // Repeats the clamp of ProfileXmlLines because n is also passed to SaveSaturationState.
    const int n = std::clamp(sampleCount, 0, std::clamp<int>(doc.Record.Number_of_samplings, 0, GfsMaxSamples));
    const std::string xmlName = vcl::ChangeFileExt(fileName, ".xml");
    // Set before the branches, so the name is recorded even when no XML gets written.
    shared::State().CurrentFileSlots.ProfileXmlName = xmlName;

    profile::ProfileState& state = profile::State();
    if (state.SeriesFiles.SeriesStateText.empty()) {
        // The write is the last operand: it is tried only when the option and the location allow
        // it, and only a failed write is reported.
        if (shared::State().OptionFlags.XmlOfAllDives && IsChainingLocation(fileName) &&
            !vcl::WriteFileAtomic(xmlName, ProfileXmlBytes(ProfileXmlLines(doc, n))))
            Report(MakeFinding(FindingKind::FailedOperation, "Not possible to carry out the writing of file xml."));
    } else {
        // During a run of a dive set only the listed dives keep their .gfs; the intermediate steps' go.
        const std::string gfs = vcl::ChangeFileExt(xmlName, ".gfs");
        const auto& listed = state.Requests.ReopenList;
        // Only the first ReopenCount entries count as listed, and the clamp keeps the end iterator
        // inside the list.
        const auto end = listed.begin() + std::clamp<int>(state.Requests.ReopenCount, 0, int(listed.size()));
        if (vcl::FileExists(gfs) && std::find(listed.begin(), end, gfs) == end)
            vcl::DeleteFile(gfs);
    }

    // Runs after both branches. An existing .txt companion is left as it is.
    if (!vcl::FileExists(vcl::ChangeFileExt(fileName, ".txt")))
        SaveSaturationState(doc, fileName, n);
}

}  // namespace profile
