#pragma once
// The line scanner the XML dive readers share. It is not an XML parser: it joins the file's lines from the third
// on until one ends with ">", then looks in that gathered text for the dive marker and for the opening and
// closing tags of each element of a dialect's table, and hands every element found, with its value cut out
// between the tags, to the dialect.
#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TStrings;
}

namespace imports {

struct XmlTag {
    std::string Open;   // "<Name>"
    std::string Close;  // "</Name>"
};
// The tags of the named elements, in the given order.
std::vector<XmlTag> MakeXmlTagTable(const std::vector<std::string>& names);

// The state of one call of the XML import.
struct XmlScanState {
    int DiveIndex = 0;    // 0: list pass; n: fill pass of dive n (the wanted dive)
    int DiveCounter = 0;  // dive markers met so far
    bool WantedDiveRead = false;
    bool ProfileRequest = false;
    std::string Value;  // the element value last cut out
};

// The value between `open` (found first at its place) and `close` in `text`: empty when the closing tag begins
// before the opening tag ends; nullopt-like false when either is missing.
bool CutXmlValue(const std::string& text, const XmlTag& tag, std::string& value);

struct XmlScanHooks {
    // Called once per line before it is joined (the progress bar); may be empty.
    std::function<void()> StepLine;
    // Called when a gathered text holds the dive marker, instead of counting into DiveCounter (a dialect that
    // counts its records itself); may be empty.
    std::function<void()> CountMarker;
    // Called for each element found, with its index in the table; the value is in state.Value.
    std::function<void(int element)> OnElement;
    // Called after each gathered text has been processed (a dialect whose rule runs once per text); may be empty.
    std::function<void()> AfterGathered;
};

// Scans lines 2 to the end of `lines`. Returns true when it reached the end, false when a handler set
// WantedDiveRead (the scan stops right after that gathered text).
bool ScanXmlLines(const vcl::TStrings& lines, const std::string& diveMarker, const std::vector<XmlTag>& table,
                  XmlScanState& state, const XmlScanHooks& hooks);

}  // namespace imports
