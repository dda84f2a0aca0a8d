/*
 * Converts between an array of record values and the one TAB-joined line that stores them, and
 * moves such lines to and from files. LoadRecordFile chains ReadRecordText and SplitRecordLine;
 * BuildRecordLine goes the other way, and WriteRecordFile stores a finished line. Building and
 * splitting must use the same form, because only the quoted form loses its outer characters on
 * reading.
 */
#include "research/records/RecordLine.h"

#include <algorithm>

#include "common/StationFileLimit.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

namespace research {

std::string RecordSafeValue(const std::string& value) {
    std::string safe = value;
    for (char& c : safe) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return safe;
}

std::string BuildRecordLine(const RecordValues& values, int fieldCount, RecordLineForm form, int tailCount) {
    const int count = std::clamp(fieldCount, 0, kRecordFieldCount);
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += '\t';
        if (form == RecordLineForm::Quoted)
            line += '"' + RecordSafeValue(values[i]) + '"';
        else
            line += RecordSafeValue(values[i]);
    }
    if (form == RecordLineForm::Unquoted) {
        // Limits the tail to the array: with 120 fields and a tail of 10 it ends at 127, so 7
        // entries are written.
        const int tailEnd = std::clamp(count + std::max(tailCount, 0), count, kRecordFieldCount);
        for (int i = count; i < tailEnd; ++i)
            line += '\t' + RecordSafeValue(values[i]);
    }
    return line;
}

void SplitRecordLine(const std::string& text, RecordValues& values, RecordLineForm form) {
    int index = 0;
    values[0].clear();
    for (char c : text) {
        if (c == '\t') {
            // Counting goes on past the last slot, which drops the text of surplus fields instead
            // of adding it to the last value.
            ++index;
            if (index < kRecordFieldCount)
                values[index].clear();
        } else if (index < kRecordFieldCount) {
            values[index] += c;
        }
    }
    if (form != RecordLineForm::Quoted)
        return;
    // With more TABs than slots, index lies beyond the array, so unquoting stops at 126.
    const int read = std::min(index, kRecordFieldCount - 1);
    for (int i = 0; i <= read; ++i) {
        std::string& v = values[i];
        // The outer characters are dropped whatever they are: a value of one character reads empty.
        if (v.size() <= 2)
            v.clear();
        else
            v = v.substr(1, v.size() - 2);
    }
}

bool WriteRecordFile(const std::string& path, const std::string& line, bool ownerOnly) {
    return vcl::WriteFileAtomic(path, line + "\r\n", ownerOnly);
}

bool ReadRecordText(const std::string& path, RecordTake take, std::string& text) {
    text.clear();
    std::string bytes;
    if (!vcl::FileExists(path) || common::ReadStationFile(path, bytes) != common::StationFileRead::Read)
        return false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        text.append(bytes, pos, end - pos);
        // An empty first line also ends the read here, leaving the text empty even if later lines
        // hold something.
        if (take == RecordTake::FirstLine)
            break;
        // CR LF, a lone LF or a lone CR each end one line.
        pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return true;
}

bool LoadRecordFile(const std::string& path, RecordValues& values, RecordLineForm form, RecordTake take) {
    std::string text;
    if (!ReadRecordText(path, take, text))
        return false;
    // SplitRecordLine would clear only values[0] for an empty text and leave the other values as
    // they were.
    if (text.empty()) {
        // A file with no line (or an empty one) reads as all values empty.
        for (std::string& v : values)
            v.clear();
        return true;
    }
    SplitRecordLine(text, values, form);
    return true;
}

}  // namespace research
