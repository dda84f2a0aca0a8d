#pragma once
// Cleaning of free text for record files, XML files and vCards.
#include <string>

namespace common {

// The longest text MakeXmlSafeText returns.
inline constexpr size_t XmlSafeTextLimit = 255;

// Accented vowels become the plain vowel and "'", "<" ">" "&" become Italian words, "@" a character reference,
// anything else outside letters, digits and a few marks a blank; at most 255 characters.
std::string MakeXmlSafeText(std::string text);
// Element content written as it is held: "&", "<" and ">" (and, with `quotes`, the two quote characters) as
// entities, and a control character, which no XML text may hold, as a blank (a tab kept only with `keepTabs`).
std::string EscapeXmlText(const std::string& text, bool quotes, bool keepTabs);
// The five predefined entities and "&#xD;" back to characters, in one left-to-right pass.
std::string DecodeXmlEntities(std::string text);
// An e-mail address: one "@" kept, both halves cleaned; the empty text when it holds two "@".
std::string MakeXmlSafeCodePair(std::string text);
// Capital initials after blanks and "_".
std::string CapitaliseName(std::string text);
// Double quotes dropped, tabs turned into "§".
std::string StripQuotesAndTabs(std::string text);

}  // namespace common
