/*
 * Takes plain summary text apart and rebuilds a diver key from names and a birth date, working on
 * strings alone and opening no file. The functions share no state and need no order of calls. A
 * name or date that does not fit gives an empty key, not an error.
 */
#include "research/closing/SummaryValues.h"

#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

namespace research {

namespace {

bool AllDigits(const std::string& text, size_t from, size_t count) {
    // The length is checked first, so that the loop does not read past the end of a short text.
    if (text.size() < from + count)
        return false;
    for (size_t i = from; i < from + count; ++i) {
        if (!vcl::IsDigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> SummaryValues(const std::string& line) {
    std::vector<std::string> values;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        std::string value = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Two characters are needed, so a lone quote stays as it is; one pair goes, not more.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        values.push_back(value);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return values;
}

std::vector<std::string> LogbookNames(const std::string& value) {
    static const char* const kEndings[] = {".log ", ".LOG ", ".slg ", ".SLG ", ".CSV ", ".mdb ", ".MDB "};
    std::vector<std::string> names;
    std::string rest = value;
    for (int pass = 0; pass < 10 && !rest.empty(); ++pass) {
        for (const char* ending : kEndings) {
            const size_t at = rest.find(ending);
            if (at == std::string::npos)
                continue;
            // The name keeps its ending but not the blank: in "a.log b.log " the ending is found
            // at 1, end is 5, the name is "a.log" and "b.log " is left to search.
            const size_t end = at + std::string(ending).size() - 1;
            names.push_back(rest.substr(0, end));
            rest = end + 1 < rest.size() ? rest.substr(end + 1) : std::string();
        }
    }
    return names;
}

std::string RebuiltDiverKey(const std::string& lastName, const std::string& firstName, const std::string& birthDate) {
    std::string date = birthDate;
    // "05-03-72" has 8 characters and becomes "05-03-1972"; the key then ends in "1972-03-05".
    if (date.size() == 8)
        date.insert(6, "19");
    if (!(date.size() == 10 && AllDigits(date, 0, 2) && date[2] == '-' && AllDigits(date, 3, 2) && date[5] == '-' &&
          AllDigits(date, 6, 4)))
        return std::string();
    const std::string key =
        lastName + " " + firstName + " " + date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
    if (vcl::Trim(lastName).empty() || key.find("..") != std::string::npos || !vcl::IsSafeFileName("Sub " + key))
        return std::string();
    return key;
}

}  // namespace research
