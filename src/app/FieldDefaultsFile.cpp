/*
 * Converts the table of field defaults to numbered text lines and back; reading goes by line
 * position and does not check the number.
 */
#include "app/FieldDefaultsFile.h"

#include "vcl/SysUtils.h"

namespace app {

vcl::TStringList DefaultsFileLines(const FieldDefaults& table) {
    vcl::TStringList lines;
    for (int n = 0; n < research::FieldDefaultCount; ++n) {
        std::string number = vcl::IntToStr(n);
        // Field 7 becomes "007". The unsigned difference relies on numbers of at most three
        // digits.
        number.insert(0, 3 - number.size(), '0');
        lines.Add(number + table[static_cast<size_t>(n)]);
    }
    return lines;
}

void ReadFieldDefaults(const vcl::TStrings& lines, FieldDefaults& table) {
    for (int i = 0; i < research::FieldDefaultCount; ++i) {
        const std::string line = i < lines.Count() ? lines[i] : std::string();
        table[static_cast<size_t>(i)] = line.size() > 3 ? line.substr(3) : std::string();
    }
}

}  // namespace app
