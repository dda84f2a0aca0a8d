// The filled electronic dive form's XML as the program reads it: any bytes as the text of the file. The lines
// hold no line end; once reflowed, a ">" stands only at the start of a line; an element's value lies inside its
// line before the closing name; the start difference is never negative and a form key ends with the date read.
// The fixed forms made of any line's text are empty or have the save's shape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/pdfforms/FilledFormXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool reflowed = false;
    const std::vector<std::string> lines = research::FilledFormLines(text, reflowed);
    static const char* const kNames[] = {"Cognome", "Nome", "Data", "Ora", "Nessuno", "Nessuno_2", "ZavorraInKg"};
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        if (reflowed)
            FUZZ_CHECK(line.find('>', 1) == std::string::npos);
        for (const char* name : kNames) {
            std::string value;
            if (research::FilledFormElement(line, name, value)) {
                FUZZ_CHECK(value.size() < line.size());
                FUZZ_CHECK(line.compare(1, value.size(), value) == 0);
                FUZZ_CHECK(line.compare(1 + value.size(), 2, "</") == 0);
            }
        }
        const std::string hm = research::MinutesToHoursMinutes(line);
        FUZZ_CHECK(hm.empty() || (hm.size() == 5 && hm[2] == ':'));
        const std::string temperature = research::FixedCommaForm(line, 2);
        FUZZ_CHECK(temperature.empty() || temperature.size() > 5 || temperature[2] == ',');
        const std::string depth = research::FixedCommaForm(line, 1);
        FUZZ_CHECK(depth.empty() || depth.size() > 5 || depth[3] == ',');
    }
    const research::FilledFormIdentity id = research::ReadFilledFormIdentity(lines, "2015-06-12 10-25-00");
    FUZZ_CHECK(id.Difference >= 0);
    FUZZ_CHECK(id.FormKey.empty() || id.FormKey.size() >= id.Date.size());
    FUZZ_CHECK(id.FormKey.empty() ||
               id.FormKey.compare(id.FormKey.size() - id.Date.size(), id.Date.size(), id.Date) == 0);
    return 0;
}
