/*
 * Turns rich text into paragraphs of Windows-1252 text, and writes such paragraphs back as a small
 * RTF document in one font. Reading is a single pass: a stack of group states follows the braces,
 * groups that hold no document text are dropped, and the remaining bytes gather in a current
 * paragraph until a paragraph mark closes it. Loading picks this reader or plain text by the
 * file's first bytes. Writing goes through one escaping routine whose forms the reader
 * understands; formatting is not kept on reading.
 */
#include "vcl/Rtf.h"

#include <charconv>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"

namespace vcl {

namespace {

// Destinations whose text is not part of the document's text (tables, metadata, pictures, page furniture).
// clang-format off
constexpr std::string_view kSkippedDestinations[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "fldinst", "object", "listtable", "listoverridetable",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
    "filetbl", "revtbl", "nonshppict", "shp", "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor",
    "template", "docvar", "pn", "userprops", "pgdsctbl"};
// clang-format on

bool IsSkippedDestination(std::string_view word) {
    for (std::string_view d : kSkippedDestinations) {
        // Whole words are compared, so \headery (a page measure) is not taken for \header and does
        // not silence its group.
        if (d == word)
            return true;
    }
    return false;
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Good for one Read only: the position moves forward through the input and the result is moved
// out. The input is a view, so its bytes must outlive the reader.
class RtfReader {
public:
    explicit RtfReader(std::string_view in) : in_(in) {}

    std::vector<std::string> Read() {
        // Anything before the first brace is passed over; input without a brace gives no
        // paragraphs.
        while (pos_ < in_.size() && in_[pos_] != '{')
            ++pos_;
        while (pos_ < in_.size()) {
            unsigned char c = static_cast<unsigned char>(in_[pos_++]);
            if (c == '{') {
                stack_.push_back(state_);
                pendingSkip_ = 0;
            } else if (c == '}') {
                pendingSkip_ = 0;
                if (stack_.empty())
                    break;
                state_ = stack_.back();
                stack_.pop_back();
                // Anything after the document's closing brace (padding, a second copy) is not text.
                if (stack_.empty())
                    break;
            } else if (c == '\\') {
                ControlWordOrSymbol();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the file are not text.
            } else {
                Text(c);
            }
        }
        // Text after the last paragraph mark still counts, but an empty rest does not: "a\par"
        // gives one line, not a second blank one.
        if (!current_.empty())
            paragraphs_.push_back(current_);
        return std::move(paragraphs_);
    }

private:
    struct GroupState {
        bool skip = false;
        int uc = 1;  // fallback characters after \uN
    };

    // One character of the document; the fallback of a \uN swallows whole characters first.
    bool TakeFallback() {
        if (pendingSkip_ <= 0)
            return false;
        --pendingSkip_;
        return true;
    }

    // Takes bytes standing unescaped in the file. The fallback is counted before the skip test, so
    // the count also runs down inside skipped groups.
    void Text(unsigned char c) {
        if (TakeFallback() || state_.skip)
            return;
        if (c == '\t' || c >= 0x20)
            current_.push_back(static_cast<char>(c));
    }

    // Takes characters already decoded from an escape or control word. The fallback is not counted
    // here: callers have done so, and a second count would swallow a real character.
    void Byte(unsigned char c) {
        if (state_.skip)
            return;
        if (c != 0)
            current_.push_back(static_cast<char>(c));
    }

    void EndParagraph() {
        if (state_.skip)
            return;
        paragraphs_.push_back(std::move(current_));
        // A moved-from string has no guaranteed content, so it is emptied before the next
        // paragraph.
        current_.clear();
    }

    void Unicode(long value) {
        if (value < 0)
            value += 65536;
        // Set before the early returns, because the fallback must be swallowed even when the
        // character itself is dropped.
        pendingSkip_ = state_.uc;
        if (state_.skip || value <= 0)
            return;
        // A character beyond the 16-bit plane comes as two surrogates: one "?" for the pair.
        if (value >= 0xDC00 && value <= 0xDFFF)
            return;
        unsigned char byte = '?';
        if (!(value >= 0xD800 && value <= 0xDBFF) && !UnicodeToCp1252(static_cast<char32_t>(value), byte)) {
            byte = '?';
        }
        Byte(byte);
    }

    void ControlWordOrSymbol() {
        if (pos_ >= in_.size())
            return;
        unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (!IsAsciiLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        size_t start = pos_;
        while (pos_ < in_.size() && IsAsciiLetter(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        bool negative = false;
        long param = 0;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            // Further digits are consumed but no longer added, which keeps the number at 999999999
            // or below, within a 32-bit long.
            if (param < 100000000)
                param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        // Just one blank is taken; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;  // the delimiting blank belongs to the word
        ControlWord(word, hasParam, param);
    }

    void ControlSymbol(unsigned char c) {
        if (c == '\'') {
            int hi = pos_ < in_.size() ? HexValue(static_cast<unsigned char>(in_[pos_])) : -1;
            int lo = pos_ + 1 < in_.size() ? HexValue(static_cast<unsigned char>(in_[pos_ + 1])) : -1;
            // Without two hex digits nothing more is consumed, and what follows is read as
            // ordinary input.
            if (hi < 0 || lo < 0)
                return;
            pos_ += 2;
            if (TakeFallback())
                return;
            Byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        if (TakeFallback())
            return;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Byte(c);
                break;
            case '~':
                Byte(0xA0);
                break;
            case '_':
                Byte('-');
                break;
            case '*':
                // An optional destination: whoever does not know it skips it, and so do we.
                state_.skip = true;
                break;
            case '\r':
            case '\n':
                // A backslash before a line end of the file is an old spelling of \par.
                EndParagraph();
                break;
            default:
                break;  // \- optional hyphen, \| and \: formula and index marks
        }
    }

    void ControlWord(std::string_view word, bool hasParam, long param) {
        if (word == "bin") {
            // Binary data of the given length follows the word: never text, never parsed.
            size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
            // Comparing with the bytes left, rather than adding first, keeps a huge length from
            // passing the end of the input.
            pos_ = n > in_.size() - pos_ ? in_.size() : pos_ + n;
            return;
        }
        if (word == "uc") {
            // Part of the group state, so the closing brace brings back the outer count.
            state_.uc = hasParam && param >= 0 ? static_cast<int>(param) : 1;
            return;
        }
        if (word == "u" && hasParam) {
            if (TakeFallback())
                return;
            Unicode(param);
            return;
        }
        if (TakeFallback())
            return;
        if (IsSkippedDestination(word)) {
            state_.skip = true;
        } else if (word == "par" || word == "line" || word == "row") {
            EndParagraph();
        } else if (word == "tab" || word == "cell") {
            Byte('\t');
        } else if (word == "emdash") {
            // This and the following codes are the Windows-1252 positions of the dashes, bullet
            // and curly quotes.
            Byte(0x97);
        } else if (word == "endash") {
            Byte(0x96);
        } else if (word == "bullet") {
            Byte(0x95);
        } else if (word == "lquote") {
            Byte(0x91);
        } else if (word == "rquote") {
            Byte(0x92);
        } else if (word == "ldblquote") {
            Byte(0x93);
        } else if (word == "rdblquote") {
            Byte(0x94);
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            Byte(' ');
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    // Kept outside GroupState because it never crosses a brace.
    int pendingSkip_ = 0;
    std::string current_;
    std::vector<std::string> paragraphs_;
};

// Output is plain ASCII: byte 0xE9 becomes \'e9. The blank after \tab is its delimiter, which
// reading removes again.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '{' || c == '}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\t') {
            out.append("\\tab ");
        } else if (c == '\r' || c == '\n') {
            // CRLF makes one paragraph mark, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.append("\\par\r\n");
        } else if (c < 0x20 || c >= 0x7F) {
            out.append("\\'");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

}  // namespace

bool IsRtf(std::string_view bytes) {
    return bytes.substr(0, 5) == "{\\rtf";
}

void RtfToLines(std::string_view rtf, TStrings& paragraphs) {
    // Parsed in full before the list is cleared, so the input may still be read while the old
    // lines stand.
    std::vector<std::string> read = RtfReader(rtf).Read();
    paragraphs.BeginUpdate();
    paragraphs.Clear();
    for (std::string& p : read)
        paragraphs.Add(std::move(p));
    paragraphs.EndUpdate();
}

std::string RtfToPlain(std::string_view rtf) {
    std::string out;
    // Read returns its vector by value, so the loop keeps it after the temporary reader is gone; a
    // reference into the reader would dangle. Each paragraph, the last included, gets a CRLF.
    for (const std::string& p : RtfReader(rtf).Read()) {
        out += p;
        out += "\r\n";
    }
    return out;
}

std::string PlainToRtf(const TStrings& paragraphs, const RtfFont& font) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    AppendEscaped(out, font.name);
    out += ";}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs";
    char size[16];
    // The size is in half-points; zero or less falls back to 20, which is 10 points.
    auto end = std::to_chars(size, size + sizeof size, font.halfPoints > 0 ? font.halfPoints : 20).ptr;
    out.append(size, end);
    // Ends the \fs number: without the blank, a first line "5 items" after \fs20 would read as
    // size 205.
    out += ' ';
    for (const std::string& line : paragraphs.Lines()) {
        AppendEscaped(out, line);
        // Every line is closed, also the last, so trailing empty lines come back when the text is
        // read.
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

bool LoadRtfFile(std::string_view path, TStrings& paragraphs) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    // The signature must be the very first bytes; a file with anything before it loads as plain
    // text. When reading fails, the list is left as it was.
    if (IsRtf(bytes)) {
        RtfToLines(bytes, paragraphs);
    } else {
        paragraphs.SetText(bytes);
    }
    return true;
}

bool SaveRtfFile(std::string_view path, const TStrings& paragraphs, const RtfFont& font) {
    // The document is complete in memory before the write begins, and the result is that of the
    // write.
    return WriteFileAtomic(path, PlainToRtf(paragraphs, font));
}

}  // namespace vcl
