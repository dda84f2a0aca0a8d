#pragma once
// The XML data a diver saves from his filled electronic dive form: the lines as the program reads them (one
// element's text at the start of its own line once the text is reflowed), the value of an element on a line,
// and the answers turned into dive-form values. The file is single-byte text; nothing is decoded from UTF-8.
#include <cstdint>
#include <string>
#include <vector>

namespace research {

// A declared start this far (seconds) from the recorded one or more is another dive.
inline constexpr std::int64_t kFilledFormStartTolerance = 1800;

// The file's lines, reflowed (a line break before every ">") when the text holds "TipoModulo", when its first
// line is the declaration a reflow leaves, or when that line is shorter than 21 characters. `reflowed` tells
// whether it was. False for a file that cannot be read.
bool ReadFilledFormLines(const std::string& path, std::vector<std::string>& lines, bool& reflowed);
// The same for the file's bytes (CR LF, LF or a lone CR end a line).
std::vector<std::string> FilledFormLines(const std::string& bytes, bool& reflowed);
std::vector<std::string> ReflowFilledFormText(const std::vector<std::string>& lines, bool& reflowed);

// True when the line holds element `name`: "</" and exactly that name (not a longer name beginning with it).
// `value` is then the text from the line's second character up to that "</".
bool FilledFormElement(const std::string& line, const std::string& name, std::string& value);

// What a candidate file says of its dive: the diver's identity (as a DiverKey), the date (yyyy-mm-dd when the
// file wrote dd-mm-yyyy), the declared start time, and the distance in seconds from the recorded start.
struct FilledFormIdentity {
    std::string Identity;
    std::string Date;
    std::string DeclaredTime;
    std::string FormKey;
    std::int64_t Difference = 0;
};
// `recordedStart` is the form XML path's date and time ("yyyy-mm-dd hh-nn-ss").
FilledFormIdentity ReadFilledFormIdentity(const std::vector<std::string>& lines, const std::string& recordedStart);

// Read values in the forms the save checks: minutes as hh:mm ("100" gives "01:40") and a number in the save's
// five-character form with `decimals` decimals after a comma ("8" gives " 8,00", "12.5" with one decimal " 12,5").
// Empty when the text is not a number.
std::string MinutesToHoursMinutes(const std::string& minutes);
std::string FixedCommaForm(const std::string& number, int decimals);

// Field 25 (atmospheric pressure in millibar) for an altitude in metres.
int PressureAtAltitude(int metres);

}  // namespace research
