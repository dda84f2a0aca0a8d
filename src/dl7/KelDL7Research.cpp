// The research segments of a dive: details ZDD, safety ZSR, additional data ADD, problem flags ADP, medications
// ADM, links LNK, Doppler DOP with its rows DP1 to DP8, and the site GPS. Each stores component 1 of its fields
// as read, into the dive whose sample block closed last; a second line of a segment replaces the first whole.
#include "dl7/KelDL7.h"
#include "dl7/ResearchFields.h"
#include "vcl/SysUtils.h"

namespace dl7 {

namespace {

bool Is(const std::string& line, const char* segment) {
    return line.size() >= 3 && line.compare(0, 3, segment) == 0;
}

// The senders of the older layout: their ZSR line carries the medications, visibility and current too.
bool IsOlderLayoutSender(const std::string& namespaceId) {
    return namespaceId == "SUUa03" || namespaceId == "SUUa04" || namespaceId == "ANAw20" || namespaceId == "USTw01" ||
           namespaceId == "PLGw02";
}

// Files converted from other formats carry seven further safety fields.
bool IsConvertedFile(const Dl7FileHeader& h) {
    const std::string& u = h.UniversalID;
    return h.NamespaceID == "PLGw01" && (u == "DVSw01" || u == "MARw22" || u == "PLGw03");
}

// The texts of a segment's fields from the line just split, field by field.
template <size_t N>
void StoreFields(Dl7Tokens& tokens, Dl7Dive& dive, const Dl7Field (&fields)[N]) {
    int split = -1;
    for (const Dl7Field& f : fields) {
        if (f.Field != split) {
            tokens.SplitComponents(tokens.Fields[f.Field]);
            split = f.Field;
        }
        dive.*f.Member = tokens.Components[f.Component == 0 ? 1 : f.Component];
    }
}

// A ZPD height or weight in the unit its code names, as the number text of the platform: inches and pounds
// convert (the pound by the rounded 0.45 the research forms use), centimetres and kilograms pass through.
void FillFromDiver(std::string& target, const std::string& value, const std::string& unit, double imperialFactor) {
    if (value.empty() || unit.empty() || !target.empty())
        return;
    double factor;
    if (unit == "1")
        factor = imperialFactor;
    else if (unit == "2")
        factor = 1.0;
    else
        return;
    std::string text = value;
    const char separator = vcl::DecimalSeparator();
    for (char& c : text)
        if (c == '.' || c == ',')
            c = separator;
    // A value that is no number raises here: the parse loop reports the line.
    target = vcl::FloatToStr(static_cast<long double>(vcl::StrToFloat(text) * factor));
}

}  // namespace

void KelDL7::ReadResearchSegments(int) {
    const std::string& line = currentLine_;
    Dl7Dive& dive = DiveSlot(diveIndex_ - 1);
    if (Is(line, "ZDD"))
        ReadDiveDetails(dive);
    if (Is(line, "ZSR"))
        ReadSafety(dive);
    if (Is(line, "ADD"))
        ReadAdditionalData(dive);
    if (Is(line, "ADP")) {
        SplitLine();
        StoreFields(Tokens, dive, kProblemFlagFields);
    }
    if (Is(line, "ADM")) {
        SplitLine();
        StoreFields(Tokens, dive, kMedicationFields);
    }
    if (Is(line, "LNK")) {
        SplitLine();
        StoreFields(Tokens, dive, kLinkFields);
    }
    if (Is(line, "DOP")) {
        SplitLine();
        StoreFields(Tokens, dive, kDopplerFields);
    }
    for (int n = 1; n <= kDopplerRows; ++n) {
        const char id[] = {'D', 'P', static_cast<char>('0' + n), '\0'};
        if (!Is(line, id))
            continue;
        SplitLine();
        Dl7DopplerRow& row = dive.DopplerRows[n - 1];
        int field = 1;
        for (std::string Dl7DopplerRow::*member : kDopplerRowFields)
            row.*member = Tokens.First(field++);
    }
    if (Is(line, "GPS")) {
        SplitLine();
        StoreFields(Tokens, dive, kSiteFields);
    }
}

void KelDL7::ReadDiveDetails(Dl7Dive& dive) {
    SplitLine();
    StoreFields(Tokens, dive, kDiveDetailsFields);
    // These senders wrote their "no answer" codes where the others leave the field empty.
    if (Header.NamespaceID == "SUUa03" || Header.NamespaceID == "SUUa04")
        for (const Dl7Field& f : kDiveDetailsFields)
            if (f.EmptiedForSuu && dive.*f.Member == f.EmptiedForSuu)
                (dive.*f.Member).clear();
    // The older senders' code 5 is the common layout's 0.
    if (IsOlderLayoutSender(Header.NamespaceID) && dive.Decompression == "5")
        dive.Decompression = "0";
}

void KelDL7::ReadSafety(Dl7Dive& dive) {
    SplitLine();
    StoreFields(Tokens, dive, kSafetyFields);
    if (IsConvertedFile(Header)) {
        for (int k = 0; k < 7; ++k)
            dive.*kSafetyExtras[k] = Tokens.First(13 + k);
    }
    if (!IsOlderLayoutSender(Header.NamespaceID))
        return;

    // The older layout has the medications, visibility and current after the exercise field; they replace what
    // the dive's ZDD line gave.
    Tokens.SplitComponents(Tokens.Fields[6]);
    dive.MedicationBeforeDive1 = Tokens.Components[1];
    dive.MedicationBeforeDive2 = Tokens.Components[2];
    dive.MedicationBeforeDive3 = Tokens.Components[3];
    dive.Visibility = Tokens.First(7);
    dive.Current = Tokens.First(8);
    std::string Dl7Dive::*const shifted[] = {
        &Dl7Dive::ThermalComfort, &Dl7Dive::Workload,           &Dl7Dive::Problems, &Dl7Dive::EquipmentMalfunctions,
        &Dl7Dive::AnySymptoms,    &Dl7Dive::ExposureInAltitude, &Dl7Dive::Comments};
    int field = 9;
    for (std::string Dl7Dive::*member : shifted)
        dive.*member = Tokens.First(field++);
    for (int k = 0; k < 7; ++k)
        dive.*kSafetyExtras[k] = Tokens.First(16 + k);

    // Their codes, brought to the common tables.
    if (dive.Problems == "10")
        dive.Problems = "0";
    if (dive.EquipmentMalfunctions == "11")
        dive.EquipmentMalfunctions = "10";
    else if (dive.EquipmentMalfunctions == "10")
        dive.EquipmentMalfunctions = "0";
    if (dive.AnySymptoms == "2")
        dive.AnySymptoms = "0";
    std::string& altitude = dive.ExposureInAltitude;
    if (altitude == "6")
        altitude = "0";
    else if (altitude == "4")
        altitude = "2";
    else if (altitude == "2")
        altitude = "4";
}

void KelDL7::ReadAdditionalData(Dl7Dive& dive) {
    SplitLine();
    StoreFields(Tokens, dive, kAdditionalDataFields);
    // The diver's height and weight of the file's ZPD line complete a dive that does not give its own.
    FillFromDiver(dive.DiverHeightCm, Diver.DiverHeight, Diver.DiverHeightUnit, 2.54);
    FillFromDiver(dive.DiverWeightKg, Diver.DiverWeight, Diver.DiverWeightUnit, 0.45);
}

}  // namespace dl7
