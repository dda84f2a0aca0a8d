/*
 * Replaces the Doppler lines of one dive inside a DL7 export already on disk and leaves the rest
 * of the text as it stands. The file is split into lines that keep their own ends, and a plain
 * copy with the same indexes is used only to recognise segments. The sample blocks found must
 * agree with the staged dives before anything is written. The new lines, built from the staged
 * dive, are then spliced in, a backup is ensured and the file is saved. Last, the staged line
 * positions are shifted, so a second rewrite can follow without reading the file again.
 */
#include "dl7/Dl7Rewrite.h"

#include "common/DiveFileLimit.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "dl7/ResearchFields.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace dl7 {

namespace {

// A line of the file as it stands, with its own line end, so that untouched lines go back unchanged.
struct RawLine {
    // End is empty only for a last line that the file leaves unterminated.
    std::string Text, End;
};

// Joining every Text and End in order gives the input back. "a\r\nb" becomes "a" with "\r\n" and
// "b" with an empty end; empty lines are kept, because line indexes are compared with the staged
// ones.
std::vector<RawLine> SplitKeepingEnds(const std::string& bytes) {
    std::vector<RawLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        const size_t endLength = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        lines.push_back({bytes.substr(start, i - start), bytes.substr(i, endLength)});
        // Stops on the last character of the line end; the loop's own step then passes it.
        i += endLength - 1;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back({bytes.substr(start), ""});
    return lines;
}

bool Starts(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

bool IsDopplerLine(const std::string& line) {
    if (Starts(line, "DOP"))
        return true;
    // The digit must end the tag: "DP1" and "DP1|x" match, "DP12|x" does not.
    return line.size() >= 3 && Starts(line, "DP") && line[2] >= '1' && line[2] <= '8' &&
           (line.size() == 3 || line[3] == '|');
}

void Refuse(const std::string& fileName, const Text3& why) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{why.It + "\n\n" + fileName, why.En + "\n\n" + fileName, why.Fr + "\n\n" + fileName}));
}

// Empties Dl7FileBeingRewritten on every way out.
struct RewriteMark {
    explicit RewriteMark(const std::string& fileName) { State().ImportArea.Dl7FileBeingRewritten = fileName; }
    ~RewriteMark() { State().ImportArea.Dl7FileBeingRewritten.clear(); }
};

}  // namespace

// Each character that would break the line apart becomes one blank, so "a|b" is written "a b". A
// bar left in would shift the fields after it, and a line break would add a line and upset the
// line positions.
std::string Dl7FieldText(const std::string& text) {
    std::string clean = text;
    for (char& c : clean)
        if (c == '|' || c == '^' || c == '~' || c == '&' || c == '\r' || c == '\n')
            c = ' ';
    return clean;
}

// Gives plain lines without line ends, and also changes the staged dive: its Doppler export
// sequence is set from the dive trailer's.
std::vector<std::string> DopplerLines(StagedDive& dive) {
    dive.DiveDopplerExportSequence = dive.DiveTrailerExportSequence;
    std::vector<std::string> lines;
    // A diver comment marked "[()]" says the dive had no Doppler survey: no DOP line unless a researcher wrote one.
    if (!dive.ResearcherComments.empty() || dive.DiverComments.find("[()]") == std::string::npos) {
        std::string line = "DOP";
        for (const Dl7Field& f : kDopplerFields)
            line += "|" + Dl7FieldText(dive.*f.Member);
        lines.push_back(line + "|");
    }
    // Filled rows are written even when the DOP line was left out.
    for (int r = 0; r < kDopplerRows; ++r) {
        // A copy, so that the staged row keeps its own sequence numbers.
        Dl7DopplerRow row = dive.DopplerRows[r];
        if (row.DopplerFileName.empty() && row.BubblesLevel.empty() && row.NumericValue.empty())
            continue;
        // A row carries the dive's Doppler sequence numbers, not its own.
        row.DopplerRowExportSequence = dive.DiveDopplerExportSequence;
        row.DopplerRowInternalDiveSequence = dive.DiveDopplerInternalDiveSequence;
        std::string line = "DP" + std::to_string(r + 1);
        for (std::string Dl7DopplerRow::*member : kDopplerRowFields)
            line += "|" + Dl7FieldText(row.*member);
        lines.push_back(line + "|");
    }
    return lines;
}

bool RewriteDl7Export(const std::string& fileName, int diveIndex, ImportStaging& staging) {
    if (!vcl::FileExists(fileName))
        return false;
    RewriteMark mark(fileName);
    const Text3 notFound{
        "I blocchi dei campioni del file non corrispondono pi\xF9 alle immersioni lette: il file non "
        "\xE8 stato modificato.",
        "The sample blocks of the file no longer match the dives read: the file was not changed.",
        "Les blocs d'\xE9"
        "chantillons du fichier ne correspondent plus aux plong\xE9"
        "es lues: le fichier "
        "n'a pas \xE9t\xE9 modifi\xE9."};
    std::string bytes;
    // A file past the size of any dive file is refused unread (and so left as it is).
    switch (ReadDiveFile(fileName, bytes)) {
        case DiveFileRead::Read:
            break;
        case DiveFileRead::TooLarge:
            return false;
        case DiveFileRead::Unreadable:
            Refuse(fileName, notFound);
            return false;
    }
    std::vector<RawLine> lines = SplitKeepingEnds(bytes);
    // A diver's export holds scrambled lines: they are recognised by their plain form and kept as they are.
    std::vector<std::string> plain;
    plain.reserve(lines.size());
    const bool scrambled = shared::State().OptionFlags.ScrambleDl7 && Dl7LineUnscrambler();
    for (const RawLine& line : lines)
        plain.push_back(scrambled ? Dl7LineUnscrambler()(line.Text) : line.Text);

    // Where each dive's sample block opens and closes.
    std::vector<int> opens, closes;
    bool open = false;
    // A block opened inside another stops the scan with `open` still set, which refuses the file
    // below. A closing line without an opening one is passed over.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& t = plain[i];
        if (Starts(t, "ZDP{")) {
            if (open)
                break;
            open = true;
            opens.push_back(i);
        } else if (Starts(t, "ZDP}") && open) {
            open = false;
            closes.push_back(i);
        }
    }
    if (static_cast<int>(closes.size()) > staging.DiveCount) {
        Refuse(fileName, {"Il file contiene pi\xF9 immersioni di quelle lette: il file non \xE8 stato modificato.",
                          "The file holds more dives than were read: the file was not changed.",
                          "Le fichier contient plus de plong\xE9"
                          "es que celles lues: le fichier n'a pas \xE9t\xE9 modifi\xE9."});
        return false;
    }
    // With no block left open and the counts equal, `opens` and `closes` both hold one entry per
    // staged dive, which makes the indexing below valid.
    bool found = !open && static_cast<int>(closes.size()) == staging.DiveCount && diveIndex >= 0 &&
                 diveIndex < staging.DiveCount;
    // FirstSampleLine is the zero-based index of the line after "ZDP{": a block opening at index 6
    // needs 7.
    for (int k = 0; found && k < staging.DiveCount; ++k)
        found = opens[k] + 1 == staging.Dives[k].FirstSampleLine;
    if (!found) {
        Refuse(fileName, notFound);
        return false;
    }

    // The dive's segments after its samples run up to the next dive's header.
    const int from = closes[diveIndex] + 1;
    int to = from;
    while (to < static_cast<int>(lines.size()) && !Starts(plain[to], "ZDH") && !Starts(plain[to], "ZDP{"))
        ++to;
    // New lines go where the first old Doppler line stands, else before the first GPS line, else
    // after the last non-empty line. With only a ZDT at 20 and an empty line at 21, `at` is 21.
    int at = -1, gps = -1, lastFilled = from - 1;
    for (int i = from; i < to; ++i) {
        if (IsDopplerLine(plain[i]) && at < 0)
            at = i;
        if (Starts(plain[i], "GPS") && gps < 0)
            gps = i;
        if (!plain[i].empty())
            lastFilled = i;
    }
    if (at < 0)
        at = gps >= 0 ? gps : lastFilled + 1;

    const std::string end = lines[closes[diveIndex]].End.empty() ? "\r\n" : lines[closes[diveIndex]].End;
    std::vector<RawLine> result;
    result.reserve(lines.size() + kDopplerRows + 1);
    // Runs one step past the last line, since `at` may equal the line count when the lines go at
    // the end of the file.
    for (int i = 0; i <= static_cast<int>(lines.size()); ++i) {
        if (i == at) {
            // Without an end here, the first Doppler line would be glued to an unterminated last
            // line.
            if (!result.empty() && result.back().End.empty())
                result.back().End = end;
            for (std::string& line : DopplerLines(staging.Dives[diveIndex]))
                result.push_back({std::move(line), end});
        }
        if (i == static_cast<int>(lines.size()))
            break;
        // Only this dive's old Doppler lines are dropped; those of other dives lie outside the
        // range.
        if (i >= from && i < to && IsDopplerLine(plain[i]))
            continue;
        result.push_back(lines[i]);
    }
    std::string out;
    out.reserve(bytes.size() + 512);
    for (const RawLine& line : result)
        out += line.Text + line.End;

    // The first change in place keeps the file as it was.
    if (!BackupBeforeFirstChange(fileName)) {
        Refuse(fileName,
               {"Non \xE8 stato possibile fare la copia di sicurezza (.bkp): il file non \xE8 stato modificato.",
                "The backup copy (.bkp) could not be made: the file was not changed.",
                "Impossible de faire la copie de s\xE9"
                "curit\xE9 (.bkp): le fichier n'a pas \xE9t\xE9 modifi\xE9."});
        return false;
    }
    if (!vcl::WriteFileAtomic(fileName, out)) {
        Refuse(fileName, {"Non \xE8 stato possibile registrare il file DL7.", "The DL7 file could not be saved.",
                          "Impossible d'enregistrer le fichier DL7."});
        return false;
    }
    // The later dives' samples moved with the Doppler lines: the staging area follows the file, so that a
    // further edit finds them again.
    const int moved = static_cast<int>(result.size()) - static_cast<int>(lines.size());
    // Three old lines replaced by four move later dives by 1; fewer new lines give a negative
    // shift. This dive's samples precede the change and keep their position. A failed save returns
    // earlier, leaving the positions matched to the unchanged file.
    for (int k = diveIndex + 1; k < staging.DiveCount; ++k)
        staging.Dives[k].FirstSampleLine += moved;
    return true;
}

}  // namespace dl7
