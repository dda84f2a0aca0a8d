/*
 * Converts program text between Windows-1252 bytes, UTF-16 and UTF-8, and supplies the character
 * classes, case changes, comparisons and trimming for those bytes. The conversions look up
 * 0x80-0x9F in one 32-entry block and take other bytes as their own code points. Letter tests,
 * accent-aware case changes and the Ansi comparisons share one set of tables, built on first use
 * and not changed afterwards. Functions that return text build a new string, so a caller may pass
 * a view of a temporary.
 */
#include "vcl/Charset.h"

#include <QString>
#include <array>

namespace vcl {

namespace {

// 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// undefined and keep their C1 code points so that every byte survives a round trip through Qt.
constexpr std::array<char16_t, 32> kHighBlock = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each array is indexed by the unsigned byte. A byte without a case partner maps to itself, so
// callers can look up any byte without testing it first.
struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> base{};  // lower case without accent: the primary sort key
    std::array<bool, 256> letter{};
};

void Pair(CaseTables& t, unsigned char up, unsigned char low) {
    t.upper[low] = up;
    t.lower[up] = low;
    t.letter[up] = t.letter[low] = true;
}

CaseTables MakeCaseTables() {
    CaseTables t;
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = t.lower[i] = t.base[i] = static_cast<unsigned char>(i);
    }
    for (int c = 'a'; c <= 'z'; ++c)
        Pair(t, static_cast<unsigned char>(c - 32), static_cast<unsigned char>(c));
    // Both cases lie 32 apart here, as 0xE9 and 0xC9. 0xF7 is the division sign and its partner
    // 0xD7 the multiplication sign, so neither becomes a letter. The loop stops at 0xFE because
    // 0xFF - 32 is 0xDF, the sharp s; 0xFF is paired with 0x9F below.
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7)
            Pair(t, static_cast<unsigned char>(c - 32), static_cast<unsigned char>(c));
    }
    Pair(t, 0x8A, 0x9A);    // S caron
    Pair(t, 0x8C, 0x9C);    // OE
    Pair(t, 0x8E, 0x9E);    // Z caron
    Pair(t, 0x9F, 0xFF);    // Y diaeresis
    t.letter[0xDF] = true;  // sharp s: a letter with no single upper case
    t.letter[0x83] = true;  // f hook
    t.letter[0xAA] = t.letter[0xBA] = t.letter[0xB5] = true;
    // Must follow the last Pair call, as it copies the finished lower-case table.
    for (int i = 0; i < 256; ++i)
        t.base[i] = t.lower[i];
    // The first character of a group is the sort key of the others. A letter in no group, such as
    // 0xE6 or 0x9C, keeps its lower-case code as key and so sorts after "z".
    const char* groups[] = {"a\xE0\xE1\xE2\xE3\xE4\xE5",
                            "c\xE7",
                            "e\xE8\xE9\xEA\xEB",
                            "i\xEC\xED\xEE\xEF",
                            "n\xF1",
                            "o\xF2\xF3\xF4\xF5\xF6\xF8",
                            "u\xF9\xFA\xFB\xFC",
                            "y\xFD\xFF",
                            "s\x9A",
                            "z\x9E"};
    for (const char* g : groups) {
        unsigned char b = static_cast<unsigned char>(g[0]);
        for (const char* p = g + 1; *p; ++p) {
            unsigned char low = static_cast<unsigned char>(*p);
            t.base[low] = b;
            // The upper-case partner gets the same key: for 0xE9, upper gives 0xC9, and both sort
            // as "e".
            t.base[t.upper[low]] = b;
        }
    }
    return t;
}

const CaseTables& Tables() {
    // A function-local static is initialised once, even when threads race to the first call.
    static const CaseTables tables = MakeCaseTables();
    return tables;
}

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighBlock[byte - 0x80];
    return byte;
}

bool UnicodeToCp1252(char32_t cp, unsigned char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    // The index in the block gives the byte back: 0x20AC is entry 0, hence 0x80. The undefined
    // bytes are found here too, through their C1 entries. On failure `byte` is left untouched.
    for (int i = 0; i < 32; ++i) {
        if (kHighBlock[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

QString ToQString(std::string_view text) {
    QString out;
    out.resize(static_cast<qsizetype>(text.size()));
    QChar* data = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        data[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
    }
    return out;
}

// `lossless` is set to true when no character had to be replaced; a "?" already in the text does
// not count as a replacement.
std::string FromQString(const QString& text, bool* lossless) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    bool ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // A surrogate pair is joined and its second half skipped, so one character outside the
        // code page gives one "?" and not two.
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        unsigned char b;
        if (!UnicodeToCp1252(cp, b)) {
            b = '?';
            ok = false;
        }
        out.push_back(static_cast<char>(b));
    }
    if (lossless)
        *lossless = ok;
    return out;
}

// Malformed UTF-8 decodes to U+FFFD, which has no byte in the code page, so it ends as "?" and
// clears `lossless`.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossless) {
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), lossless);
}

std::string Cp1252ToUtf8(std::string_view text) {
    QByteArray bytes = ToQString(text).toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(unsigned char c) {
    return Tables().letter[c];
}
bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsBlank(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

unsigned char UpperChar(unsigned char c) {
    return Tables().upper[c];
}
unsigned char LowerChar(unsigned char c) {
    return Tables().lower[c];
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    }
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

std::string AnsiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
    return out;
}

std::string AnsiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
    return out;
}

// Three passes: sort keys over the common length, then length, then lower-case bytes. "École" and
// "ecoles" tie on the first five keys, so the shorter comes first; "ecole" and "école" tie on keys
// and length, and 0x65 < 0xE9 puts the plain one first. Texts that differ in case alone give 0.
int AnsiCompareText(std::string_view a, std::string_view b) {
    const CaseTables& t = Tables();
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = t.base[static_cast<unsigned char>(a[i])];
        unsigned char y = t.base[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Both lengths equal n by now, so this pass covers the whole of both texts.
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = t.lower[static_cast<unsigned char>(a[i])];
        unsigned char y = t.lower[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Accents count here: only case is folded, which agrees with a 0 from AnsiCompareText.
bool AnsiSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const CaseTables& t = Tables();
    for (size_t i = 0; i < a.size(); ++i) {
        if (t.lower[static_cast<unsigned char>(a[i])] != t.lower[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

// When one text is a prefix of the other, the shorter sorts first.
int CompareStr(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string TrimLeft(std::string_view text) {
    size_t i = 0;
    // The cast matters where char is signed: accented letters would be negative, pass the <= ' '
    // test and be trimmed away.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

}  // namespace vcl
