#pragma once
// The syntax of a DL7 line as the reader sees it: fields split at every "|", components at "^" and
// subcomponents at "&" (a "\" before "^" or "&" keeps it in the text), fixed-width number texts and DL7
// timestamps as seconds. The writers produce text these routines read back, so the rules bind them too.
#include <array>
#include <string>
#include <string_view>

namespace dl7 {

inline constexpr int kMaxFields = 40;
inline constexpr int kMaxComponents = 19;  // components and subcomponents are numbered 1 to 19

// The token buffers of one reader, overwritten by every split. Fields beyond the 40th and components or
// subcomponents beyond the 19th are dropped: no segment reads that far.
struct Dl7Tokens {
    std::array<std::string, kMaxFields> Fields;
    int SeparatorCount = 0;
    // Set once an FSH line with more than five "|" was split; only a new reader clears it.
    bool ExtendedFileHeader = false;
    std::string CurrentField;
    std::array<std::string, kMaxComponents + 1> Components;  // slot 0 stays empty
    std::string CurrentComponent;
    std::array<std::array<std::string, kMaxComponents + 1>, kMaxComponents + 1> Subcomponents;

    void SplitFields(const std::string& line);
    void SplitComponents(const std::string& field);
    // Component 1 of field n: what most segment readers keep.
    const std::string& First(int field);
    // Whether field n is one plain value, without component or subcomponent separators.
    bool IsPlain(int field) const;
    // What First(n) gives, without filling the component buffers when the field is plain: the sample path
    // reads fifteen fields a line and splits only its last one.
    const std::string& FirstOfField(int field);

private:
    // How far the last split filled each buffer, so that the next one empties no more than that.
    int usedFields_ = kMaxFields - 1;
    int usedComponents_ = kMaxComponents;
    std::array<int, kMaxComponents + 1> usedSubcomponents_ = [] {
        std::array<int, kMaxComponents + 1> all{};
        all.fill(kMaxComponents);
        return all;
    }();
};

// The value brought to `decimals` decimals (cut, not rounded) and right-aligned in `width` characters with
// `mark` as decimal mark (empty: the system's). Letters pass as digits would; an empty value stays empty.
std::string FormatFixedNumber(const std::string& value, int width, int decimals, const std::string& mark);
// The same text appended to `out`, for a mark of one character ('\0': the system's).
void AppendFixedNumber(std::string& out, std::string_view value, int width, int decimals, char mark);
// The same for the system's mark `separator` already asked: the sample path asks it once a line.
void AppendFixedNumber(std::string& out, std::string_view value, int width, int decimals, char mark, char separator);

// TextToFloat and vcl::StrToFloat of the number texts of every profile sample: the same value, the same
// findings and errors, without their preparation and copies for a plain text ("12", "12.5", "  12,50").
float ReadFloat(std::string_view text);
double ReadDouble(std::string_view text);
// The same for the system's mark `separator` already asked.
float ReadFloat(std::string_view text, char separator);
double ReadDouble(std::string_view text, char separator);

// The usual sample time (digits, a mark, two decimals, at most 9 characters; or three decimals, at most 10, the
// third cut): its fixed-width entry as AppendFixedNumber(entry, time, 9, 2, '\0', separator) makes it and the
// entry's value as ReadDouble reads it, in one pass. False, with nothing written, for any other time or an
// unknown mark.
bool UsualTimeEntry(std::string_view time, char separator, std::string& entry, double& minutes);
// The usual depth (digits, a mark, one or two decimals, its entry no wider than 7 characters): its entry as
// AppendFixedNumber(entry, depth, 7, 2, ',', separator) makes it and the text's value as ReadFloat reads it.
// False, with nothing written, for any other depth or an unknown mark.
bool UsualDepthEntry(std::string_view depth, char separator, std::string& entry, float& value);
// The value ReadFloat reads from the usual depth of a file in another unit (one to five digits, a mark, one or
// two decimals), read in one pass. False, with nothing written, for any other depth or an unknown mark.
bool UsualDepthValue(std::string_view depth, char separator, float& value);
// The usual temperature or tank pressure (one to four digits, then at most a mark and decimals): its entry as
// AppendFixedNumber(entry, text, 6, 1, ',', separator) makes it and the entry's value as ReadFloat reads it back.
// False, with nothing written, for any other text or an unknown mark.
bool UsualChannelEntry(std::string_view text, char separator, std::string& entry, float& value);
// The entry of a depth converted into metres, as AppendFixedNumber(entry, vcl::FloatToStr(metres), 7, 2, ',',
// separator) makes it, worked from the number's binary digits instead of its text. False, with nothing written,
// for a depth outside 0.001 to 10,000 m, an unknown mark, or one so close below a hundredth that the text's
// rounding to 15 digits could reach it (those take the text's way).
bool ConvertedDepthEntry(double metres, char separator, std::string& entry);

// Whether a segment name is one of the file's header segments (FSH, ZRH, ZPD, ZPA, ADA, ZAR), which come before
// the dives and belong to none of them.
bool IsFileHeaderSegment(std::string_view name);

// A DL7 timestamp (YYYYMMDDhhmmss, shorter ones padded with zeros, a zone after it ignored) as seconds from
// the first of January of year 0, counting every fourth year as leap. Only differences carry meaning. A part
// that is not an integer raises the platform's conversion error.
double Dl7TimestampToSeconds(const std::string& timestamp);

}  // namespace dl7
