#include "common/Gases.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/Contains.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "vcl/Charset.h"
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

// "3." + oxygen + helium in thousandths, 8 characters: a heliox of that composition goes into the heliox row (no
// nitrogen). The plain "3." (read as " 3.000000") gives no oxygen and leaves the row as it is.
void ReadHelioxCode(const std::string& code) {
    if (code.size() != 8 || !code.starts_with("3.") || !IsIntegerText(code.substr(2)))
        return;
    const float oxygen = static_cast<float>(TextToInt(code.substr(2, 3), std::string()) * 0.001);
    const float helium = static_cast<float>(TextToInt(code.substr(5, 3), std::string()) * 0.001);
    if (!(oxygen > 0) || oxygen + helium > 1.0005f)
        return;
    auto& row = GasMixtureTable.MixtureFraction[MixtureHeliox];
    row.fill(0);
    row[GasOxygen] = oxygen;
    row[GasHelium] = helium;
}

// The percentage text of one fraction: width 5, 2 decimals, the system's separator.
std::string PercentText(float fraction) {
    return FormatNumberText(vcl::FloatToStr(static_cast<long double>(fraction) * 100 + 0.001L), 5, 2, "");
}

// The same in five characters for a whole 100 % too, with one decimal.
std::string PercentField(float fraction) {
    if (fraction < 0.99995f)
        return PercentText(fraction);
    return FormatNumberText(vcl::FloatToStr(static_cast<long double>(fraction) * 100 + 0.001L), 5, 1, "");
}

}  // namespace

GasCodeReading ReadGasCode(std::string code) {
    if (code.empty())
        return {MixtureAir, {}, false};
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
    if (ContainsAny(code, {"Ossigeno", "Oxygen", "Oxygene", "Oxyg\xE8ne", "Oxig\xE8ne"}))
        return {MixtureOxygen, {}};
    if (ContainsAny(code, {"6.", "7.", "8.", "9.", "10.", "11.", "12.", "14.", "Trimix"})) {
        if (code.starts_with(' '))
            code.erase(0, 1);
        if (Contains(code, "6.") && code.size() == 8)
            return {MixtureTrimix, ReadTrimixCode(code)};
        return {MixtureTrimix, {}};
    }
    if (ContainsAny(code, {"3.", "4.", "5.", "15.", "Heliox"})) {
        ReadHelioxCode(code.starts_with(' ') ? code.substr(1) : code);
        return {MixtureHeliox, {}};
    }
    return {MixtureAir, {}, false};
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

namespace {

// The mixture the fractions make: helium with nitrogen a trimix, without it a heliox; else by the oxygen share.
int MixtureOfFractions(const std::array<float, GasComponentCount>& f) {
    constexpr float trace = 0.0005f;
    if (f[GasHelium] > trace)
        return f[GasNitrogen] > trace ? MixtureTrimix : MixtureHeliox;
    if (f[GasOxygen] >= 0.995f)
        return MixtureOxygen;
    const int percent = static_cast<int>(std::lround(f[GasOxygen] * 100));
    return percent == 21 || percent < 1 ? MixtureAir : percent;
}

// The number the (at most five) characters before a "%" end with, "32,00" or " 9.5"; negative when none.
float PercentBefore(const std::string& text, size_t end) {
    std::string digits = FiveBefore(text, end);
    size_t from = digits.size();
    while (from > 0 && (vcl::IsDigit(digits[from - 1]) || digits[from - 1] == ',' || digits[from - 1] == '.'))
        --from;
    digits = digits.substr(from);
    for (char& c : digits)
        if (c == ',')
            c = '.';
    double value = -1;
    const auto [end_, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end_ != digits.data() + digits.size() || value > 100)
        return -1;
    return static_cast<float>(value / 100);
}

// "Nitrox" followed by its oxygen percentage as a whole number ("Nitrox & 32", "Nitrox 36"), the one word of
// the description that is not a tank volume; negative for any other description.
float NitroxWordPercent(const std::string& name, const std::string& description) {
    if (vcl::UpperCase(name) != "NITROX")
        return -1;
    const size_t start = description.find(name) + name.size();
    size_t at = start;
    while (at < description.size()) {
        while (at < description.size() && !vcl::IsDigit(description[at]))
            ++at;
        size_t end = at;
        while (end < description.size() && vcl::IsDigit(description[end]))
            ++end;
        if (end == at)
            break;
        const bool partOfNumber = end < description.size() && (description[end] == ',' || description[end] == '.');
        const int percent = TextToInt(description.substr(at, end - at), std::string());
        if (!partOfNumber && percent >= 1 && percent <= 99)
            return static_cast<float>(percent / 100.0L);
        at = end + 1;
    }
    return -1;
}

}  // namespace

int MixtureNamed(const GasMixtureTableRecord& table, const std::string& name) {
    if (name.empty())
        return -1;
    for (const auto& names : table.MixtureNameTexts)
        for (std::size_t m = 0; m < names.size(); ++m)
            if (names[m] == name)
                return static_cast<int>(m);
    return -1;
}

std::string MixtureNameIn(const GasMixtureTableRecord& table, const std::string& name, int language) {
    const std::size_t wanted = language >= 0 && language <= 2 ? static_cast<std::size_t>(language) : 0;
    const int m = MixtureNamed(table, name);
    return m < 0 ? name : table.MixtureNameTexts[wanted][static_cast<std::size_t>(m)];
}

FileGas GasFromFile(const std::string& name, const GivenFractions& given, const GasMixtureTableRecord& table) {
    FileGas gas;
    const bool oxygenGiven = given[GasOxygen] >= 0, nitrogenGiven = given[GasNitrogen] >= 0;
    if (oxygenGiven || nitrogenGiven) {
        float others = 0;
        for (int g = 0; g < GasComponentCount; ++g) {
            gas.Fractions[static_cast<size_t>(g)] = std::max(given[static_cast<size_t>(g)], 0.0f);
            if (g != (nitrogenGiven ? GasOxygen : GasNitrogen))
                others += gas.Fractions[static_cast<size_t>(g)];
        }
        // The one share of the two the file leaves out is what the others leave.
        if (!nitrogenGiven || !oxygenGiven)
            gas.Fractions[nitrogenGiven ? GasOxygen : GasNitrogen] = std::max(1.0f - others, 0.0f);
        gas.GasNumber = MixtureOfFractions(gas.Fractions);
        if (gas.GasNumber == MixtureAir && !nitrogenGiven)
            gas.Fractions = table.MixtureFraction[MixtureAir];
        gas.Read = true;
        return gas;
    }
    const GasCodeReading reading = ReadGasCode(name);
    const int named = MixtureNamed(table, name);
    gas.GasNumber = named >= 0 ? named : reading.GasNumber;
    gas.Read = named >= 0 || reading.Known;
    if (!gas.Read || gas.GasNumber < 0 || gas.GasNumber >= MixtureCount)
        gas.GasNumber = MixtureAir;
    gas.Fractions = table.MixtureFraction[static_cast<size_t>(gas.GasNumber)];
    return gas;
}

FileGas GasFromFileOxygen(const std::string& name, float oxygenPercent, const GasMixtureTableRecord& table) {
    GivenFractions given = NoFractionsGiven;
    if (oxygenPercent > 0)
        given[GasOxygen] = oxygenPercent / 100;
    return GasFromFile(name, given, table);
}

std::string FileGasName(const FileGas& gas, const GasMixtureTableRecord& table) {
    const int m = gas.GasNumber >= 0 && gas.GasNumber < MixtureCount ? gas.GasNumber : MixtureAir;
    return table.MixtureNameTexts[static_cast<size_t>(CurrentLanguage())][static_cast<size_t>(m)];
}

Text3 UnreadGasNotice(const std::string& said) {
    if (said.empty())
        return {"Il file non indica la miscela respirata: l'immersione \xE8 calcolata ed indicata come fatta ad aria.",
                "The file does not give the breathing mixture: the dive is computed and labelled as an air dive.",
                "Le fichier n'indique pas le m\xE9lange respir\xE9 : la plong\xE9"
                "e est calcul\xE9"
                "e et indiqu\xE9"
                "e comme une plong\xE9"
                "e \xE0 l'air."};
    return {"Il file indica la miscela \"" + said +
                "\" senza la sua composizione: l'immersione \xE8 calcolata ed indicata come fatta ad aria.",
            "The file gives the mixture \"" + said +
                "\" without its composition: the dive is computed and labelled as an air dive.",
            "Le fichier indique le m\xE9lange \"" + said +
                "\" sans sa composition : la plong\xE9"
                "e est calcul\xE9"
                "e et indiqu\xE9"
                "e comme une plong\xE9"
                "e \xE0 l'air."};
}

void ReportUnreadGas(const std::string& said) {
    Report(MakeFinding(FindingKind::Notice, UnreadGasNotice(said)));
}

std::string GasDescriptionToCode(const std::string& description) {
    // The mixture is named by the first word: in "NN32 32.00%O2 ..." the percentages' "2." is no code.
    const size_t start = description.find_first_not_of(' ');
    const std::string name =
        start == std::string::npos ? description : description.substr(start, description.find(' ', start) - start);
    GivenFractions given = NoFractionsGiven;
    for (size_t g = 0; g < given.size(); ++g) {
        const size_t at = description.find("%" + GasMixtureTable.GasComponentSymbols[g]);
        if (at != std::string::npos)
            given[g] = PercentBefore(description, at);
    }
    if (given == NoFractionsGiven)
        given[GasOxygen] = NitroxWordPercent(name, description);
    const FileGas gas = GasFromFile(name, given);
    std::string text = FiveDigits(gas.GasNumber);
    for (float fraction : gas.Fractions)
        text += gas.Read ? PercentField(fraction) : std::string("0,000");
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
