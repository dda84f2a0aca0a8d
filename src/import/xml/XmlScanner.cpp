/*
 * Gathers lines into pieces of text that end with ">", and looks for the dive marker and then the
 * table's tags in each piece. The results reach the dialect through the hooks and the shared scan
 * state, by which the dialect can also stop the scan.
 */
#include "import/xml/XmlScanner.h"

#include "vcl/StringList.h"

namespace imports {

std::vector<XmlTag> MakeXmlTagTable(const std::vector<std::string>& names) {
    std::vector<XmlTag> table;
    table.reserve(names.size());
    for (const std::string& name : names)
        table.push_back({"<" + name + ">", "</" + name + ">"});
    return table;
}

bool CutXmlValue(const std::string& text, const XmlTag& tag, std::string& value) {
    // Both searches start at the front of the text, so only the first element of a name is found.
    // In "<n>3</n>" the value starts at 3 and the closing tag at 4, giving "3".
    const std::size_t open = text.find(tag.Open);
    const std::size_t close = text.find(tag.Close);
    if (open == std::string::npos || close == std::string::npos)
        return false;
    const std::size_t start = open + tag.Open.size();
    value = close > start ? text.substr(start, close - start) : std::string();
    return true;
}

bool ScanXmlLines(const vcl::TStrings& lines, const std::string& diveMarker, const std::vector<XmlTag>& table,
                  XmlScanState& state, const XmlScanHooks& hooks) {
    std::string gathered;
    for (int i = 2; i < lines.Count(); ++i) {
        if (hooks.StepLine)
            hooks.StepLine();
        // Lines are joined with nothing between them, and text left at the end of the file without
        // a closing ">" is dropped.
        gathered += lines[i];
        if (!gathered.empty() && gathered.back() == '>') {
            if (gathered.find(diveMarker) != std::string::npos) {
                if (hooks.CountMarker)
                    hooks.CountMarker();
                else
                    ++state.DiveCounter;
            }
            // Elements arrive in table order, not file order, and after the marker is counted. The
            // strokes reader depends on both: its "n" comes first and is compared with the count.
            for (int e = 0; e < static_cast<int>(table.size()); ++e) {
                if (!CutXmlValue(gathered, table[static_cast<std::size_t>(e)], state.Value))
                    continue;
                if (hooks.OnElement)
                    hooks.OnElement(e);
            }
            gathered.clear();
            if (hooks.AfterGathered)
                hooks.AfterGathered();
        }
        if (state.WantedDiveRead)
            return false;
    }
    return true;
}

}  // namespace imports
