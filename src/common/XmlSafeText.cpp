/*
 * Prepares text for XML and tidies names, byte by byte. The order inside MakeXmlSafeText matters:
 * accented vowels and XML marks are replaced first, whatever is still not allowed is blanked next,
 * and the cut to the limit comes last, when each "&" left belongs to a reference.
 * MakeXmlSafeCodePair applies it to both halves of an address. EscapeXmlText and DecodeXmlEntities
 * keep the content instead, writing marks as entities and reading them back.
 */
#include "common/XmlSafeText.h"

#include <string_view>

#include "common/Language.h"
#include "common/SharedState.h"
#include "vcl/Charset.h"

namespace common {

namespace {

// The accented vowels of Italian written in UTF-8 (C3 xx), which imported files bring in.
const char* Utf8VowelReplacement(unsigned char second) {
    // The caller has already seen the C3. For other letters the null sends both bytes on singly:
    // C3 89 ends as two blanks.
    switch (second) {
        case 0xA0:
            return "a'";
        case 0xA8:
            return "e'";
        case 0xA9:
            return "e'";
        case 0xAC:
            return "i'";
        case 0xB2:
            return "o'";
        case 0xB9:
            return "u'";
        default:
            return nullptr;
    }
}

// Accented vowels as single bytes of Windows-1252; "e" with a grave and with an acute accent give
// the same text. Null means that the byte is kept for now.
const char* ByteReplacement(unsigned char c) {
    switch (c) {
        case 0xE0:
            return "a'";
        case 0xC0:
            return "A'";
        case 0xE9:
            return "e'";
        case 0xC9:
            return "E'";
        case 0xE8:
            return "e'";
        case 0xC8:
            return "E'";
        case 0xEC:
            return "i'";
        case 0xCC:
            return "I'";
        case 0xF2:
            return "o'";
        case 0xD2:
            return "O'";
        case 0xF9:
            return "u'";
        case 0xD9:
            return "U'";
        // The blank at the end parts the words from what follows: "<10" becomes "meno di 10".
        case '<':
            return "meno di ";
        case '>':
            return "piu' di ";
        case '&':
            return "e";
        case '@':
            return "&#x40;";
        default:
            return nullptr;
    }
}

bool AllowedInXml(unsigned char c) {
    if (vcl::IsAsciiLetter(c) || (c >= '0' && c <= '9'))
        return true;
    // "&" and "#" are listed for the "&#x40;" written in place of "@"; a typed "&" has become "e"
    // before this test. Double quotes, "+" and "%" are not listed and turn into blanks.
    return std::string_view(" ;:,.'()[]-_/&#").find(static_cast<char>(c)) != std::string_view::npos;
}

// Used for its length alone; it must stay equal to what ByteReplacement gives for "@".
constexpr std::string_view kAtReference = "&#x40;";

}  // namespace

// Only a text that is "3/10" as a whole is put into words; inside a longer text it stays, as "/"
// is allowed.
std::string MakeXmlSafeText(std::string text) {
    if (text == "3/10")
        text = Slots("da 3 a 10", "from 3 to 10", "de 3 a' 10");

    // The replacements in one pass: no replacement holds a searched byte, the two-byte sequences never share a
    // byte with the single bytes, and a replacement never joins its neighbours, so this is the same as
    // replacing every occurrence of each sequence in turn.
    std::string replaced;
    replaced.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char* with = nullptr;
        // A C3 at the very end has no second byte and goes to the single-byte table.
        if (c == 0xC3 && i + 1 < text.size())
            with = Utf8VowelReplacement(static_cast<unsigned char>(text[i + 1]));
        if (with) {
            // The second byte is used up; read again, it would end as an extra blank.
            ++i;
        } else {
            with = ByteReplacement(c);
        }
        if (with)
            replaced += with;
        else
            replaced += static_cast<char>(c);
    }
    text = std::move(replaced);

    const shared::SharedState& s = shared::State();
    const bool tell = s.DiagnosticMode && shared::State().Language.LanguageIndex == 0 &&
                      s.ProgramPaths.ProgramFolder.find("Cartella Pelagor New") != std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (AllowedInXml(static_cast<unsigned char>(text[i])))
            continue;
        if (tell) {
            ShowInformation(std::string("Il carattere \"") + text[i] + "\" nel testo \n" + text +
                            "\n non \xE8 consentito in xml e verr\xE0 sostituito con uno spazio bianco.");
        }
        // One byte for one, so positions hold while the loop runs. The message is built before
        // this and still shows the refused character.
        text[i] = ' ';
    }

    if (text.size() > XmlSafeTextLimit) {
        // Every "&" left here starts an "&#x40;" of the replacements; one that the cut would split goes whole.
        size_t cut = XmlSafeTextLimit;
        // With the limit of 255 this is 250: a reference starting there needs bytes 250 to 255 and
        // would lose its last one, while one starting at 249 ends at 254 and fits. When none is
        // found, npos lies above the limit and the cut stays.
        const size_t from = XmlSafeTextLimit - (kAtReference.size() - 1);
        const size_t amp = text.find('&', from);
        if (amp < XmlSafeTextLimit)
            cut = amp;
        text.resize(cut);
    }
    return text;
}

std::string DecodeXmlEntities(std::string text) {
    // No entity here is the start of another, so their order does not matter. "&#x40;" is not
    // among them and stays as it is.
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&apos;", '\''}, {"&quot;", '"'}, {"&gt;", '>'}, {"&lt;", '<'}, {"&amp;", '&'}, {"&#xD;", ' '}};
    // One pass: what a reference decodes to is never read again, so "&amp;lt;" stays "&lt;".
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            const std::string_view rest = std::string_view(text).substr(i);
            for (const auto& [entity, character] : kEntities) {
                if (rest.starts_with(entity)) {
                    out += character;
                    i += entity.size();
                    decoded = true;
                    break;
                }
            }
        }
        // An "&" that opens no listed entity is copied like any other character.
        if (!decoded)
            out += text[i++];
    }
    return out;
}

std::string MakeXmlSafeCodePair(std::string text) {
    const size_t at = text.find('@');
    if (at == std::string::npos)
        return MakeXmlSafeText(text);
    // The halves are cleaned apart because MakeXmlSafeText would turn the "@" into a reference.
    // Each has its own limit, so the result can reach 511 characters.
    const std::string after = text.substr(at + 1);
    if (after.find('@') != std::string::npos)
        return std::string();
    return MakeXmlSafeText(text.substr(0, at)) + "@" + MakeXmlSafeText(after);
}

std::string CapitaliseName(std::string text) {
    // substr(1) would throw on an empty text.
    if (text.empty())
        return text;
    text = vcl::AnsiUpperCase(text.substr(0, 1)) + vcl::AnsiLowerCase(text.substr(1));
    bool capitalNext = false;
    for (char& c : text) {
        if (c == ' ' || c == '_') {
            // The flag lasts through several blanks: "RED  SEA_dive" gives "Red  Sea_Dive". A
            // hyphen or an apostrophe does not set it.
            capitalNext = true;
        } else if (capitalNext) {
            c = static_cast<char>(vcl::UpperChar(static_cast<unsigned char>(c)));
            capitalNext = false;
        }
    }
    return text;
}

std::string StripQuotesAndTabs(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            continue;
        out += c == '\t' ? '\xA7' : c;
    }
    return out;
}

// Each character is read once, so the "&" of a written entity is not escaped again: "a&b" gives
// "a&amp;b". No length limit applies.
std::string EscapeXmlText(const std::string& text, bool quotes, bool keepTabs) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += quotes ? "&quot;" : "\"";
                break;
            case '\'':
                out += quotes ? "&apos;" : "'";
                break;
            case '\t':
                out += keepTabs ? '\t' : ' ';
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed, and
                // accented letters would become blanks. Line breaks lie below 0x20 and do become
                // blanks.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

}  // namespace common
