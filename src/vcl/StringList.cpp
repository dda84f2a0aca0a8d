#include "vcl/StringList.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"

namespace vcl {

TStrings& TStrings::operator=(const TStrings& other) {
    if (this != &other)
        Assign(other);
    return *this;
}

void TStrings::CheckIndex(int index, bool allowEnd) const {
    int limit = allowEnd ? Count() : Count() - 1;
    if (index < 0 || index > limit) {
        throw StringListError("List index out of bounds (" + std::to_string(index) + ")");
    }
}

const std::string& TStrings::Get(int index) const {
    CheckIndex(index);
    return lines_[static_cast<size_t>(index)];
}

void TStrings::Put(int index, std::string text) {
    CheckIndex(index);
    lines_[static_cast<size_t>(index)] = std::move(text);
    Changed();
}

int TStrings::Add(std::string text) {
    lines_.push_back(std::move(text));
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, std::string text) {
    CheckIndex(index, true);
    lines_.insert(lines_.begin() + index, std::move(text));
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (lines_.empty())
        return;
    // The room goes too: a list that held a large file's lines keeps none of it once cleared.
    std::vector<std::string>().swap(lines_);
    Changed();
}

void TStrings::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(lines_[static_cast<size_t>(a)], lines_[static_cast<size_t>(b)]);
    Changed();
}

void TStrings::AddLines(std::vector<std::string> lines) {
    // One allocation for the list's lines, not one each time the list doubles (texts of thousands of lines).
    lines_.reserve(lines_.size() + lines.size());
    for (auto& line : lines)
        Add(std::move(line));
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    try {
        AddLines(other.lines_);  // a copy: `other` may be this list
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
    if (this == &other)
        return;
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
}

int TStrings::IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i) {
        if (AnsiSameText(lines_[static_cast<size_t>(i)], text))
            return i;
    }
    return -1;
}

std::string TStrings::Text() const {
    size_t size = 0;
    for (const auto& l : lines_)
        size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

namespace {

// The first CR or LF at or after p, or end: sixteen bytes at a time (a line of a dive log is a few dozen).
const char* NextLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (found != 0)
            return p + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return end;
}

// The lines a text with CR or CRLF line ends splits into: its line ends (a CRLF pair is one), and one more when
// text follows the last of them. Counted sixteen bytes at a time, without finding each line.
size_t CountLines(const char* begin, const char* end) {
    size_t ends = 0;
    unsigned crBefore = 0;  // 1 when the byte before p is a CR
    const char* p = begin;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
        // An LF right after a CR closes the CR's line, not one of its own.
        const unsigned paired = lfs & ((crs << 1) | crBefore);
        // A chunk holds one line end or none: the bits are counted one by one (the target may lack popcnt).
        for (unsigned found = crs | (lfs & ~paired); found != 0; found &= found - 1)
            ++ends;
        crBefore = crs >> 15 & 1;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\r')
            ++ends;
        else if (*p == '\n' && crBefore == 0)
            ++ends;
        crBefore = *p == '\r' ? 1 : 0;
    }
    return ends + (begin < end && end[-1] != '\r' && end[-1] != '\n' ? 1 : 0);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Line ends are found with the library's search, which reads many bytes at a time: texts of many
    // thousand lines (dive logs) are loaded here. The lines are counted first, so that the list is allocated
    // once at its size instead of doubling (a list of lines takes more room than the text).
    if (std::memchr(begin, '\r', text.size()) == nullptr) {
        size_t count = 1;
        for (const char* p = begin;
             (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr; ++p)
            ++count;
        lines.reserve(count);
        for (const char* p = begin; p < end;) {
            const char* next = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (next == nullptr) {
                lines.emplace_back(p, static_cast<size_t>(end - p));
                break;
            }
            lines.emplace_back(p, static_cast<size_t>(next - p));
            p = next + 1;
        }
    } else {
        // CR and CRLF line ends (files of other systems): the next CR or LF is found in one search, a CRLF pair
        // ending one line.
        auto forEachLine = [begin, end](auto&& take) {
            const char* p = begin;
            while (p < end) {
                const char* lineEnd = NextLineEnd(p, end);
                if (lineEnd == end) {
                    take(p, end);
                    return;
                }
                take(p, lineEnd);
                p = lineEnd + (*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
            }
        };
        lines.reserve(CountLines(begin, end));
        forEachLine(
            [&lines](const char* from, const char* to) { lines.emplace_back(from, static_cast<size_t>(to - from)); });
    }
    return lines;
}

void TStrings::SetText(std::string_view text) {
    SetLines(SplitLines(text));
}

void TStrings::SetLines(std::vector<std::string> lines) {
    BeginUpdate();
    try {
        Clear();
        AddLines(std::move(lines));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::vector<std::string> TStrings::TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    BeginUpdate();
    // What a list keeps beside its lines (a list control's item states) goes as Clear lets it go.
    Clear();
    if (!taken.empty())
        Changed();
    EndUpdate();
    return taken;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& l = lines_[static_cast<size_t>(i)];
        size_t eq = l.find('=');
        if (eq != std::string::npos && AnsiSameText(std::string_view(l).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStrings::Value(std::string_view name) const {
    int i = IndexOfName(name);
    if (i < 0)
        return {};
    const std::string& l = lines_[static_cast<size_t>(i)];
    return l.substr(l.find('=') + 1);
}

bool TStrings::LoadFromFile(std::string_view path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    SetText(bytes);
    return true;
}

bool TStrings::SaveToFile(std::string_view path) const {
    return WriteFileAtomic(path, Text());
}

void TStrings::BeginUpdate() {
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (OnChange)
            OnChange();
    }
}

void TStrings::Changed() {
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
    } else if (OnChange) {
        OnChange();
    }
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? CompareStr(a, b) : AnsiCompareText(a, b);
}

bool TStringList::Find(std::string_view text, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = Compare(lines_[static_cast<size_t>(mid)], text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(std::string text) {
    if (!sorted_)
        return TStrings::Add(std::move(text));
    int index = 0;
    if (Find(text, index)) {
        if (duplicates_ == TDuplicates::dupIgnore)
            return index;
        if (duplicates_ == TDuplicates::dupError)
            throw StringListError("String list does not allow duplicates");
    }
    TStrings::Insert(index, std::move(text));
    return index;
}

void TStringList::AddLines(std::vector<std::string> lines) {
    if (!sorted_ && lines_.empty() && !lines.empty()) {
        // Into an empty unsorted list the lines go as they are: no second list of them is built.
        lines_ = std::move(lines);
        Changed();
        return;
    }
    if (!sorted_ || lines.empty()) {
        TStrings::AddLines(std::move(lines));
        return;
    }
    auto less = [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; };
    std::vector<std::string> batch;
    bool duplicateRefused = false;
    if (duplicates_ == TDuplicates::dupAccept) {
        // Added one by one, each line goes before the equal lines already there: equal lines of the batch end
        // up in reverse order, ahead of the list's own.
        std::reverse(lines.begin(), lines.end());
        std::stable_sort(lines.begin(), lines.end(), less);
        batch = std::move(lines);
    } else {
        // Only the first of equal lines is taken, and none equal to a line already there. dupError refuses at
        // the first such line, keeping the lines before it, as adding them one by one would.
        std::vector<size_t> order(lines.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(lines[a], lines[b]); });
        std::vector<char> taken(lines.size(), 0);  // first of its equal lines, none equal in the list
        size_t refusedAt = lines.size();
        for (size_t g = 0; g < order.size();) {
            size_t end = g + 1;
            while (end < order.size() && !less(lines[order[g]], lines[order[end]]))
                ++end;
            if (std::binary_search(lines_.begin(), lines_.end(), lines[order[g]], less)) {
                refusedAt = std::min(refusedAt, order[g]);
            } else {
                taken[order[g]] = 1;
                if (end - g > 1)
                    refusedAt = std::min(refusedAt, order[g + 1]);
            }
            g = end;
        }
        const bool refuse = duplicates_ == TDuplicates::dupError;
        duplicateRefused = refuse && refusedAt < lines.size();
        for (size_t index : order) {
            if (refuse ? index < refusedAt : taken[index] != 0)
                batch.push_back(std::move(lines[index]));
        }
    }
    if (lines_.empty()) {
        lines_ = std::move(batch);
    } else {
        std::vector<std::string> merged;
        merged.reserve(batch.size() + lines_.size());
        // On equal keys std::merge takes the first range's line first: the batch's, as the inserts place them.
        std::merge(std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
                   std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()),
                   std::back_inserter(merged), less);
        lines_ = std::move(merged);
    }
    Changed();
    if (duplicateRefused)
        throw StringListError("String list does not allow duplicates");
}

void TStringList::Insert(int index, std::string text) {
    if (sorted_)
        throw StringListError("Operation not allowed on sorted list");
    TStrings::Insert(index, std::move(text));
}

int TStringList::IndexOf(std::string_view text) const {
    if (!sorted_) {
        if (!caseSensitive_)
            return TStrings::IndexOf(text);
        for (int i = 0; i < Count(); ++i) {
            if (lines_[static_cast<size_t>(i)] == text)
                return i;
        }
        return -1;
    }
    int index = 0;
    return Find(text, index) ? index : -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        sorted_ = true;
        Sort();
    }
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool on) {
    caseSensitive_ = on;
    if (sorted_)
        Sort();
}

void TStringList::Sort() {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    Changed();
}

}  // namespace vcl
