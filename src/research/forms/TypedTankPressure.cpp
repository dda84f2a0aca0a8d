#include "research/forms/TypedTankPressure.h"

#include "common/NumberConversion.h"
#include "research/forms/DivePageFields.h"

namespace research {

namespace {

bool AllBlanks(const std::string& text) {
    return !text.empty() && text.find_first_not_of(' ') == std::string::npos;
}

// The whole bar of a text the change rule let through; 0 when it holds none.
int Bar(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    int bar = 0;
    for (std::size_t i = first; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        bar = bar * 10 + (text[i] - '0');
    return bar;
}

}  // namespace

std::string TypedTankPressureText(const std::string& text) {
    const std::string kept = text.substr(0, 3);
    if (AllBlanks(kept) || (kept.size() >= 2 && kept[1] == ' '))
        return std::string();
    if (kept.empty())
        return kept;
    // Letters are told by the reader; digits it cannot take ("1-2", "55 ") are refused as well, never raised.
    const int bar = common::StoredTextToInt(kept, "Tank pressure");
    return bar <= 0 || bar > 300 ? std::string() : kept;
}

TankPressureExit LeaveTypedTankPressure(const std::string& initial, const std::string& final, bool leavingInitial) {
    TankPressureExit result{initial, final, false};
    std::string& leaving = leavingInitial ? result.Initial : result.Final;
    const std::string& other = leavingInitial ? result.Final : result.Initial;
    if (leaving.empty())
        leaving = leavingInitial ? "200" : "50";
    if (!result.Initial.empty() && !result.Final.empty() && Bar(result.Final) >= Bar(result.Initial)) {
        result.Inconsistent = true;
        leaving = other;
    }
    leaving = StepperPressureText(Bar(leaving));
    return result;
}

}  // namespace research
