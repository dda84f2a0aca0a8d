#include "common/Gases.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"

#include <array>
#include <string_view>

#include "common/Contains.h"
#include "common/GasMixtures.h"
#include "common/SharedState.h"
#include "vcl/SysUtils.h"

namespace common {

namespace {

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        if (Contains(text, part))
            return true;
    }
    return false;
}

// The number read from the (at most) `count` characters at 0-based `start`.
int NumberAt(const std::string& text, size_t start, size_t count) {
    return TextToInt(start < text.size() ? text.substr(start, count) : std::string(), std::string());
}

std::string FiveDigits(int gasNumber) {
    std::string text = vcl::IntToStr(gasNumber);
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), '0');
    return text;
}

// The five characters before 0-based position `end`. Nearer the start of the text than that, the characters
// there are padded with blanks in front, so that the fields after them keep their columns.
std::string FiveBefore(const std::string& text, size_t end) {
    if (end >= 5)
        return text.substr(end - 5, 5);
    return std::string(5 - end, ' ') + text.substr(0, end);
}

// "6." + oxygen + nitrogen in thousandths, 8 characters: the fractions go into the trimix row. Gives the
// mixture's short name.
std::string ReadTrimixCode(const std::string& code) {
    // All three are worked out before the row changes, so a code that fails to convert leaves it whole.
    const float oxygen = static_cast<float>(TextToFloat(code.substr(2, 3)) * 0.001);
    const float nitrogen = static_cast<float>(TextToFloat(code.substr(5, 3)) * 0.001);
    const float helium = 1.0f - oxygen - nitrogen;
    auto& row = GasMixtureTable.MixtureFraction[MixtureTrimix];
    row[GasOxygen] = oxygen;
    row[GasNitrogen] = nitrogen;
    row[GasHelium] = helium;
    const auto heliumPercent = static_cast<long long>((helium + 0.001L) * 100);
    return "TX" + code.substr(2, 2) + "/" + vcl::IntToStr(heliumPercent);
}

// The percentage text of one fraction: width 5, 2 decimals, the system's separator.
std::string PercentText(float fraction) {
    return FormatNumberText(vcl::FloatToStr(static_cast<long double>(fraction) * 100 + 0.001L), 5, 2, "");
}

}  // namespace

GasCodeReading ReadGasCode(std::string code) {
    if (Contains(code, "1.99"))
        return {MixtureOxygen, {}};
    // "11." is one of the trimix codes below; the "1." of the air code must not take it.
    if ((Contains(code, "1.") && !Contains(code, "11.")) || code == "1" || Contains(code, "Aria") ||
        Contains(code, "Air"))
        return {MixtureAir, {}};
    size_t at = code.find("2.");
    if (at != std::string::npos && at + 2 < code.size())
        return {NumberAt(code, at + 2, 2), {}};
    at = code.find("13.");
    if (at != std::string::npos && at + 3 < code.size())
        return {NumberAt(code, at + 3, 2), {}};
    if (code.starts_with("NN"))
        return {NumberAt(code, 2, 2), {}};
    if (code.starts_with("EAN"))
        return {NumberAt(code, 3, 2), {}};
    if (ContainsAny(code, {"Ossigeno", "Oxygen", "Oxygene", "Oxig\xE8ne"}))
        return {MixtureOxygen, {}};
    if (ContainsAny(code, {"6.", "7.", "8.", "9.", "10.", "11.", "12.", "14.", "Trimix"})) {
        if (code.starts_with(' '))
            code.erase(0, 1);
        if (Contains(code, "6.") && code.size() == 8)
            return {MixtureTrimix, ReadTrimixCode(code)};
        return {MixtureTrimix, {}};
    }
    if (ContainsAny(code, {"3.", "4.", "5.", "15.", "Heliox"}))
        return {MixtureHeliox, {}};
    return {MixtureAir, {}};
}

int GasCodeToNumber(std::string code) {
    return ReadGasCode(std::move(code)).GasNumber;
}

std::string GasNumberToCode(int gasNumber, float oxygenFraction, float nitrogenFraction) {
    if (gasNumber == MixtureAir)
        return "1.21";
    if (gasNumber >= 1 && gasNumber <= 99)
        return "2." + vcl::IntToStr(gasNumber);
    if (gasNumber == MixtureOxygen)
        return "1.99";
    if (gasNumber == MixtureHeliox)
        return "3.";
    if (gasNumber == MixtureTrimix) {
        // The added 0.0001 keeps a single-precision 0.13 (0.129999...) from giving 129.
        return "6." + vcl::Copy(vcl::FloatToStr(oxygenFraction + 0.0001L), 3, 3) +
               vcl::Copy(vcl::FloatToStr(nitrogenFraction + 0.0001L), 3, 3);
    }
    return std::string();
}

std::string GasDescriptionToCode(const std::string& description) {
    // The mixture is named by the first word: in "NN32 32.00%O2 ..." the percentages' "2." is no code.
    const size_t start = description.find_first_not_of(' ');
    const std::string name =
        start == std::string::npos ? description : description.substr(start, description.find(' ', start) - start);
    std::string text = FiveDigits(GasCodeToNumber(name));
    for (const std::string& symbol : GasMixtureTable.GasComponentSymbols) {
        const size_t at = description.find("%" + symbol);
        text += at == std::string::npos ? std::string("0,000") : FiveBefore(description, at);
    }
    std::string volume = "0,000";
    for (const char* unit : {" lt", " LT", " Lt"}) {
        const size_t at = description.find(unit);
        if (at != std::string::npos)
            volume = FiveBefore(description, at);
    }
    return text + volume + " ";
}

std::string GasComponentsText(const std::string& code) {
    std::string text = FiveDigits(GasCodeToNumber(code));
    int row = TextToInt(text, std::string());
    if (row < 0 || row >= MixtureCount)
        row = MixtureAir;  // never a row past the table
    for (float fraction : GasMixtureTable.MixtureFraction[static_cast<size_t>(row)])
        text += PercentText(fraction);
    const std::string& tank = shared::State().ImportTankVolumeText;
    const std::string volume =
        tank.empty() ? std::string("0,000") : FormatNumberText(vcl::FloatToStr(TextToFloat(tank)), 5, 2, "");
    return text + volume + " ";
}

}  // namespace common
