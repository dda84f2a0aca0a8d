// Every formatter that cuts a number to a few decimals cuts the decimal the user or the file gave, not its binary
// approximation: 8.8 (8.7999... or 8.8000002 in binary) is never "8.7", and nothing is rounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "dl7/Dl7RecordedDive.h"
#include "import/computers/CsvLogbookDecoder.h"
#include "import/roads/ImportMain.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/simulation/DiveParameters.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace {

class Truncation : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        imports::SelectForm = new imports::TSelectForm();
    }
    void TearDown() override {
        delete imports::SelectForm;
        imports::SelectForm = nullptr;
        PelagorTest::TearDown();
    }
};

// The text without its blanks in front, with "." as the mark.
std::string Plain(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

// The shortest decimal of a double, with "." as the mark.
std::string Decimal(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The double nearest to the decimal `value` x 10^power: a decimal as a file would give it, read once.
double Shifted(double value, int power) {
    const std::string text = Decimal(value) + "e" + std::to_string(power);
    double shifted = 0;
    std::from_chars(text.data(), text.data() + text.size(), shifted);
    return shifted;
}

// A CSV logbook line with `value` as its air temperature (column 23), which the decoder cuts to two decimals.
std::string AirTemperatureOfCsvLine(double value) {
    std::string line;
    for (int c = 1; c <= 45; ++c)
        line += (c == 23 ? Decimal(value) : std::string()) + ",";
    imports::DecodeCsvLogbookDive(line);
    return imports::State().Main.CurrentDiveValues[imports::ImmCorStrTemperaturaAria];
}

}  // namespace

TEST_F(Truncation, EveryFormatterCutsTheGivenDecimal) {
    using Formatter = std::function<std::string(double value, unsigned width, unsigned decimals)>;
    const auto f = [](double v) { return static_cast<float>(v); };
    const struct {
        const char* name;
        Formatter format;
        bool padsToWidth;
    } formatters[] = {
        {"FormatFixed", [&](double v, unsigned w, unsigned d) { return FormatFixed(f(v), 1, w, d); }, true},
        {"FormatFixedComma", [&](double v, unsigned w, unsigned d) { return FormatFixedComma(f(v), 1, w, d); }, true},
        {"FormatFixedCommaD", [](double v, unsigned w, unsigned d) { return FormatFixedCommaD(v, 1, w, d); }, true},
        {"FormatFixedCommaD of a float",
         [&](double v, unsigned w, unsigned d) { return FormatFixedCommaD(f(v), 1, w, d); }, true},
        // A scale is taken as the decimal it stands for too: a fraction 0.0029 is 0.29 %, not 0.28.
        {"FormatFixed scaled",
         [&](double v, unsigned w, unsigned d) { return FormatFixed(f(Shifted(v, -2)), 100, w, d); }, true},
        {"FormatFixedCommaD scaled",
         [](double v, unsigned w, unsigned d) { return FormatFixedCommaD(Shifted(v, -3), 1000, w, d); }, true},
        {"FormatNumberValue", [&](double v, unsigned w, unsigned d) { return FormatNumberValue(f(v), w, d, 0, false); },
         true},
        {"FormatNumberValueAlt",
         [&](double v, unsigned w, unsigned d) { return FormatNumberValueAlt(f(v), w, d, 0, false); }, true},
        {"FormatFixedPrefs", [&](double v, unsigned w, unsigned d) { return profile::FormatFixedPrefs(f(v), 1, w, d); },
         true},
        {"Dl7Number", [](double v, unsigned w, unsigned d) { return dl7::Dl7Number(v, w, d); }, true},
        {"Dl7Number of a float", [&](double v, unsigned w, unsigned d) { return dl7::Dl7Number(f(v), w, d); }, true},
        // Two decimals in five places, whatever is asked.
        {"CSV logbook temperature",
         [](double v, unsigned, unsigned d) { return d == 2 ? AirTemperatureOfCsvLine(v) : std::string("skip"); },
         false},
    };
    const struct {
        double value;
        unsigned width, decimals;
        const char* expected;
    } cases[] = {
        {8.8, 0, 1, "8.8"},  // the DL7 example file's dive 3
        {8.8, 0, 2, "8.80"},          {27.81, 0, 2, "27.81"}, {27.81, 0, 1, "27.8"}, {0.29, 0, 2, "0.29"},
        {5.128, 0, 2, "5.12"},  // cut, not rounded
        {5.128, 0, 3, "5.128"},       {1.15, 0, 1, "1.1"},    {1.15, 0, 2, "1.15"},  {2.675, 0, 2, "2.67"},
        {-0.004, 0, 2, "0.00"},       {-0.4, 0, 0, "0"},  // cut to zero: no minus
        {2.675, 0, 3, "2.675"},       {23.4, 0, 2, "23.40"},  {-8.8, 0, 1, "-8.8"},  {-0.29, 0, 2, "-0.29"},
        {-27.81, 6, 2, "-27.81"},     {9.999, 4, 2, "9.99"},  // at its width's edge: no carry makes it "10.00"
        {99.99, 5, 2, "99.99"},                               // fills its width exactly
        {29.999998, 0, 2, "29.99"},                           // a value short of 30 stays short of it
        {1.033, 10, 8, "1.03300000"}, {123.456, 0, 0, "123"},
    };
    for (char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const auto& formatter : formatters) {
            for (const auto& c : cases) {
                const std::string text = formatter.format(c.value, c.width, c.decimals);
                if (text == "skip")
                    continue;
                EXPECT_EQ(Plain(text), c.expected) << formatter.name << " " << c.value << " " << c.decimals;
                if (formatter.padsToWidth) {
                    EXPECT_EQ(text.size(), std::max<size_t>(c.width, std::string(c.expected).size()))
                        << formatter.name << " " << c.value;
                }
            }
        }
    }
}
