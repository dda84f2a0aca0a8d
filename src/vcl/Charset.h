#pragma once
// Windows-1252 text: the one place where program text meets Qt's UTF-16, and the character tables
// (classes and case) that the program uses instead of <cctype>, which would follow the user's locale.
#include <string>
#include <string_view>

// Declared only: the units that convert include <QString> themselves, the rest never parse Qt.
class QString;

namespace vcl {

// Every byte has a code point: the five bytes Windows-1252 leaves undefined map to the C1 controls.
char16_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point; false when the code page has none.
bool UnicodeToCp1252(char32_t codePoint, unsigned char& byte);

QString ToQString(std::string_view text);
// A character with no Windows-1252 code becomes "?"; `lossless` (when given) tells whether any did.
std::string FromQString(const QString& text, bool* lossless = nullptr);
// UTF-8 bytes (as outside programs and Qt's file names give them) to Windows-1252, same "?" rule.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);
std::string Cp1252ToUtf8(std::string_view text);

bool IsDigit(unsigned char c);   // 0-9 only
bool IsLetter(unsigned char c);  // a-z, A-Z and the accented letters of the code page
bool IsAsciiLetter(unsigned char c);
bool IsBlank(unsigned char c);  // space, tab, CR, LF, VT, FF

unsigned char UpperChar(unsigned char c);  // accented letters too
unsigned char LowerChar(unsigned char c);
std::string UpperCase(std::string_view text);  // a-z only, as the classic UpperCase
std::string LowerCase(std::string_view text);  // A-Z only
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// Case-insensitive comparison in the manner of the classic AnsiCompareText: letters compare without case and
// accents first (so "école" sorts beside "ecole"), then by their folded bytes.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Byte-wise, case-sensitive: 0 when equal, negative/positive as the first differing unsigned byte.
int CompareStr(std::string_view a, std::string_view b);

std::string Trim(std::string_view text);  // drops bytes <= ' ' at both ends, as the classic Trim
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace vcl
