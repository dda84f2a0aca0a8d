#include "common/Gases.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/Contains.h"
#include "common/GasMixtures.h"
#include "common/GasTexts.h"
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

namespace {

// The number of the (at most) `count` characters at 0-based `start` without a conversion's message: -1 for any
// but digits (blanks around them aside).
int QuietNumberAt(const std::string& text, size_t start, size_t count) {
    const std::string digits = vcl::Trim(start < text.size() ? text.substr(start, count) : std::string());
    int value = -1;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return vcl::IsDigit(c); }))
        return -1;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// A text with no letter, "%" or "/" is a code: the rules below keep the codes' meanings ("1.21", "2.32",
// "13.40", "1.99", "6.210350", "3."); containment, as the codes are found inside wider fields (" 2.320000").
// `quiet`: a code whose digits do not convert is no gas, with no message (a gas text read from a file's words);
// otherwise it is converted as the codes are, with the conversion's message or error.
GasCodeReading ReadNumericGasCode(std::string code, bool quiet = false) {
    const auto number = [&code, quiet](size_t start) {
        return quiet ? QuietNumberAt(code, start, 2) : NumberAt(code, start, 2);
    };
    if (vcl::Trim(code).empty())
        return {MixtureAir, {}, false};
    if (Contains(code, "1.99"))
        return {MixtureOxygen, {}};
    // "11." is one of the trimix codes below; the "1." of the air code must not take it.
    if ((Contains(code, "1.") && !Contains(code, "11.")) || code == "1")
        return {MixtureAir, {}};
    size_t at = code.find("2.");
    if (at != std::string::npos && at + 2 < code.size()) {
        const int n = number(at + 2);
        return {std::max(n, 0), {}, n >= 0};
    }
    at = code.find("13.");
    if (at != std::string::npos && at + 3 < code.size()) {
        const int n = number(at + 3);
        return {std::max(n, 0), {}, n >= 0};
    }
    if (ContainsAny(code, {"6.", "7.", "8.", "9.", "10.", "11.", "12.", "14."})) {
        if (code.starts_with(' '))
            code.erase(0, 1);
        if (Contains(code, "6.") && code.size() == 8) {
            if (quiet && QuietNumberAt(code, 2, 6) < 0)
                return {MixtureAir, {}, false};
            return {MixtureTrimix, ReadTrimixCode(code)};
        }
        return {MixtureTrimix, {}};
    }
    if (ContainsAny(code, {"3.", "4.", "5.", "15."})) {
        ReadHelioxCode(code.starts_with(' ') ? code.substr(1) : code);
        return {MixtureHeliox, {}};
    }
    return {MixtureAir, {}, false};
}

bool IsCodeText(const std::string& text) {
    for (char c : text)
        if (vcl::IsLetter(static_cast<unsigned char>(c)) || c == '%' || c == '/')
            return false;
    return true;
}

}  // namespace

GasCodeReading ReadGasCode(std::string code) {
    if (IsCodeText(code))
        return ReadNumericGasCode(std::move(code));
    const FileGas gas = ReadGasText(code);
    return {gas.GasNumber, gas.TrimixLabel, gas.Read};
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

// A percentage of a gas text: one to three digits before the decimals, 1 to 100 (0 to 100 where `zero` is).
bool GasPercent(const GasToken& t, bool zero = false) {
    return t.Kind == GasToken::Number && t.Whole && t.Value <= 100 && (t.Value >= 1 || (zero && t.Value >= 0));
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (word == w)
            return true;
    return false;
}

// A tank's volume follows its number: "12,00 lt" is no share of a gas.
bool IsVolumeWord(const std::string& word) {
    return IsOneOf(word, {"L", "LT", "LTR", "LTS", "LITRI", "LITRO", "LITRE", "LITRES", "LITER", "LITERS"});
}

// The numbers that go with the word at `at`: "32", "32,5%", "& 32", "21/35"; marks between are passed over. Gives
// the tokens' indices, at most two (the two of "a/b").
std::vector<size_t> NumbersAfter(const std::vector<GasToken>& tokens, size_t at) {
    size_t i = at + 1;
    while (i < tokens.size() && tokens[i].Kind == GasToken::Mark)
        ++i;
    if (i >= tokens.size() || tokens[i].Kind != GasToken::Number)
        return {};
    // "12,00 lt" is a tank's volume; "3a" is no number.
    if (i + 1 < tokens.size() && tokens[i + 1].Kind == GasToken::Word &&
        (tokens[i + 1].Glued || IsVolumeWord(tokens[i + 1].Text)))
        return {};
    if (i + 2 < tokens.size() && tokens[i + 1].Kind == GasToken::Slash && tokens[i + 2].Kind == GasToken::Number)
        return {i, i + 2};
    return {i};
}

// The gas component a symbol after "%" names ("O2", "N2", "He", "CO2", "H20"), in any letter case; -1 for none.
int ComponentAfterPercent(const std::vector<GasToken>& tokens, size_t percent, const GasMixtureTableRecord& table) {
    size_t i = percent + 1;
    if (i >= tokens.size() || tokens[i].Kind != GasToken::Word)
        return -1;
    std::string symbol = tokens[i].Text;
    if (i + 1 < tokens.size() && tokens[i + 1].Kind == GasToken::Number && tokens[i + 1].Glued)
        symbol += tokens[i + 1].Text;
    for (size_t g = 0; g < table.GasComponentSymbols.size(); ++g)
        if (symbol == vcl::AnsiUpperCase(table.GasComponentSymbols[g]))
            return static_cast<int>(g);
    return -1;
}

// The fractions given by a file, the oxygen or nitrogen share it does not give being what the others leave (see
// GasFromFile).
FileGas GasOfFractions(const GivenFractions& given, const GasMixtureTableRecord& table) {
    FileGas gas;
    const bool oxygenGiven = given[GasOxygen] >= 0, nitrogenGiven = given[GasNitrogen] >= 0;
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
    if (gas.GasNumber == MixtureTrimix)
        gas.TrimixLabel = "TX" + vcl::IntToStr(std::lround(gas.Fractions[GasOxygen] * 100)) + "/" +
                          vcl::IntToStr(std::lround(gas.Fractions[GasHelium] * 100));
    gas.Read = true;
    return gas;
}

FileGas RowGas(int row, const GasMixtureTableRecord& table) {
    FileGas gas;
    gas.GasNumber = row;
    gas.Fractions = table.MixtureFraction[static_cast<size_t>(row)];
    gas.Read = true;
    return gas;
}

FileGas NoGas(const GasMixtureTableRecord& table, const std::string& said = std::string()) {
    FileGas gas = RowGas(MixtureAir, table);
    gas.Read = false;
    gas.Said = said;
    return gas;
}

// A nitrox of `percent` oxygen: a whole percentage its row, a decimal one computed with its share and labelled
// with the nearest row ("32,5" is EAN33 breathed at 32.5 %).
FileGas NitroxGas(double percent, const GasMixtureTableRecord& table) {
    const long nearest = std::lround(percent);
    if (percent == static_cast<double>(nearest))
        return RowGas(static_cast<int>(nearest), table);
    FileGas gas = RowGas(static_cast<int>(std::clamp(nearest, 1L, 100L)), table);
    gas.Fractions.fill(0);
    gas.Fractions[GasOxygen] = static_cast<float>(percent / 100.0L);
    gas.Fractions[GasNitrogen] = static_cast<float>(1.0L - percent / 100.0L);
    return gas;
}

// A trimix's or heliox's "a/b", oxygen and helium percentages; nitrogen is what they leave. A heliox leaves none.
FileGas HeliumGas(const GasToken& oxygen, const GasToken& helium, bool heliox, const GasMixtureTableRecord& table) {
    if (!GasPercent(oxygen) || !GasPercent(helium, true) || oxygen.Value + helium.Value > 100.5 ||
        (heliox && oxygen.Value + helium.Value < 99.5))
        return NoGas(table);
    GivenFractions given{-1, -1, -1, -1, -1, -1, -1, -1};
    given[GasOxygen] = static_cast<float>(oxygen.Value / 100.0L);
    given[GasHelium] = static_cast<float>(helium.Value / 100.0L);
    FileGas gas = GasOfFractions(given, table);
    if (gas.GasNumber == MixtureTrimix)
        gas.TrimixLabel = "TX" + oxygen.Text + "/" + helium.Text;
    return gas;
}

// The words of a gas text, read from the first one that names a gas.
FileGas GasOfWords(const std::vector<GasToken>& tokens, const GasMixtureTableRecord& table) {
    for (size_t w = 0; w < tokens.size(); ++w) {
        const GasToken& t = tokens[w];
        if (t.Kind != GasToken::Word)
            continue;
        const std::string& word = t.Text;
        const std::vector<size_t> numbers = NumbersAfter(tokens, w);
        if (IsOneOf(word, {"ARIA", "AIR"}))
            return RowGas(MixtureAir, table);
        // "O2" is a word of a letter and a digit: its "2" is no share.
        const bool o2 =
            word == "O" && numbers.size() == 1 && tokens[numbers[0]].Glued && tokens[numbers[0]].Text == "2";
        if (o2 || IsOneOf(word, {"OSSIGENO", "OXYGEN", "OXYGENE", "OXYG\xC8NE", "OXIG\xC8NE"}))
            return RowGas(MixtureOxygen, table);
        if (IsOneOf(word, {"EAN", "EANX", "NX", "NN", "NITROX"})) {
            if (numbers.empty())
                return NoGas(table, t.Written);
            // "Nitrox 32/68" gives its oxygen and nitrogen.
            const GasToken& n = tokens[numbers[0]];
            if (numbers.size() == 2 && std::fabs(n.Value + tokens[numbers[1]].Value - 100) > 0.5)
                return NoGas(table);
            return GasPercent(n) ? NitroxGas(n.Value, table) : NoGas(table);
        }
        const bool trimix = IsOneOf(word, {"TRIMIX", "TX"}), heliox = IsOneOf(word, {"HELIOX", "HX"});
        if (!trimix && !heliox)
            continue;
        if (numbers.empty())
            return RowGas(trimix ? MixtureTrimix : MixtureHeliox, table);
        if (numbers.size() == 2)
            return HeliumGas(tokens[numbers[0]], tokens[numbers[1]], heliox, table);
        // A heliox of its oxygen alone: the rest is helium.
        const GasToken& oxygen = tokens[numbers[0]];
        if (heliox && GasPercent(oxygen)) {
            GasToken helium;
            helium.Kind = GasToken::Number;
            helium.Whole = true;
            helium.Value = 100 - oxygen.Value;
            return HeliumGas(oxygen, helium, true, table);
        }
        return NoGas(table);
    }
    // A percentage alone, "32%", is a nitrox's oxygen.
    if (tokens.size() == 2 && tokens[0].Kind == GasToken::Number && tokens[1].Kind == GasToken::Percent)
        return GasPercent(tokens[0]) ? NitroxGas(tokens[0].Value, table) : NoGas(table);
    return NoGas(table);
}

}  // namespace

FileGas ReadGasText(const std::string& text, const GasMixtureTableRecord& table) {
    if (IsCodeText(text)) {
        const GasCodeReading code = ReadNumericGasCode(text, true);
        const int row = code.GasNumber >= 0 && code.GasNumber < MixtureCount ? code.GasNumber : MixtureAir;
        FileGas gas = RowGas(row, table);
        gas.Read = code.Known && row == code.GasNumber;
        gas.TrimixLabel = code.TrimixLabel;
        return gas;
    }
    const std::vector<GasToken> tokens = GasTokens(text);
    // The shares before "%O2", "%N2", ... decide, whatever the words say.
    GivenFractions given = NoFractionsGiven;
    bool shares = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind != GasToken::Percent || i == 0 || tokens[i - 1].Kind != GasToken::Number)
            continue;
        const int g = ComponentAfterPercent(tokens, i, table);
        if (g < 0)
            continue;
        if (!GasPercent(tokens[i - 1], true))
            return NoGas(table);
        given[static_cast<size_t>(g)] = static_cast<float>(tokens[i - 1].Value / 100.0L);
        shares = true;
    }
    if (shares) {
        if (given[GasOxygen] < 0 && given[GasNitrogen] < 0)
            return NoGas(table);
        // A trimix's or heliox's helium not given is what the other shares leave ("Trimix 18,00%O2 45,00%N2").
        const bool helium = std::any_of(tokens.begin(), tokens.end(), [](const GasToken& t) {
            return t.Kind == GasToken::Word && IsOneOf(t.Text, {"TRIMIX", "TX", "HELIOX", "HX"});
        });
        if (helium && given[GasHelium] < 0 && given[GasOxygen] >= 0) {
            float others = 0;
            for (size_t g = 0; g < given.size(); ++g)
                if (g != GasHelium)
                    others += std::max(given[g], 0.0f);
            given[GasHelium] = std::max(1.0f - others, 0.0f);
            if (given[GasNitrogen] < 0)
                given[GasNitrogen] = 0;
        }
        return GasOfFractions(given, table);
    }
    return GasOfWords(tokens, table);
}

namespace {

// A name in capitals without its accents: files spell the table's names in any case, and "Oxygène" where the
// table writes "Oxygene".
std::string FoldedName(const std::string& name) {
    std::string folded = vcl::AnsiUpperCase(name);
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xC0 && u <= 0xC5)
            c = 'A';
        else if (u >= 0xC8 && u <= 0xCB)
            c = 'E';
        else if (u >= 0xCC && u <= 0xCF)
            c = 'I';
        else if (u >= 0xD2 && u <= 0xD6)
            c = 'O';
        else if (u >= 0xD9 && u <= 0xDC)
            c = 'U';
    }
    return folded;
}

}  // namespace

int MixtureNamed(const GasMixtureTableRecord& table, const std::string& name) {
    if (name.empty())
        return -1;
    for (const auto& names : table.MixtureNameTexts)
        for (std::size_t m = 0; m < names.size(); ++m)
            if (names[m] == name)
                return static_cast<int>(m);
    const std::string folded = FoldedName(name);
    for (const auto& names : table.MixtureNameTexts)
        for (std::size_t m = 0; m < names.size(); ++m)
            if (!names[m].empty() && FoldedName(names[m]) == folded)
                return static_cast<int>(m);
    return -1;
}

std::string MixtureNameIn(const GasMixtureTableRecord& table, const std::string& name, int language) {
    const std::size_t wanted = language >= 0 && language <= 2 ? static_cast<std::size_t>(language) : 0;
    const int m = MixtureNamed(table, name);
    return m < 0 ? name : table.MixtureNameTexts[wanted][static_cast<std::size_t>(m)];
}

FileGas GasFromFile(const std::string& name, const GivenFractions& given, const GasMixtureTableRecord& table) {
    if (given[GasOxygen] >= 0 || given[GasNitrogen] >= 0)
        return GasOfFractions(given, table);
    // A mixture's own name keeps its row, as profiles store it ("Oxygene", "EAN05").
    const int named = MixtureNamed(table, name);
    if (named >= 0)
        return RowGas(named, table);
    return ReadGasText(name, table);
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
    const FileGas gas = ReadGasText(description);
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
