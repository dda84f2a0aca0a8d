#include "research/closing/SummaryFiles.h"

#include <algorithm>
#include <utility>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

SummaryBatch*& OpenBatch() {
    static SummaryBatch* open = nullptr;
    return open;
}

void AppendJoined(std::string& text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
}

// A text as a summary read back holds it: its lines (CR LF, LF and a lone CR each end one), each with CR LF.
std::string Rejoined(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendJoined(out, vcl::SplitLines(text));
    return out;
}

}  // namespace

void ReportUnwrittenFile(const std::string& path) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Il file " + path + " non è stato scritto.", "The file " + path + " was not written.",
                             "Le fichier " + path + " n'a pas été écrit."}));
}

SummaryBatch::SummaryBatch() : outer_(OpenBatch()) {
    OpenBatch() = this;
}

SummaryBatch::~SummaryBatch() {
    OpenBatch() = outer_;
}

SummaryBatch* SummaryBatch::Current() {
    return OpenBatch();
}

SummaryRead SummaryBatch::Take(const std::string& path) {
    if (path.empty())
        return SummaryRead::Missing;
    if (held_.count(path) != 0)
        return SummaryRead::Ready;
    if (!vcl::FileExists(path))
        return SummaryRead::Missing;
    std::string bytes;
    if (ReadStationFile(path, bytes) != StationFileRead::Read)
        return SummaryRead::Unreadable;
    Held& held = held_[path];
    held.Text = Rejoined(bytes);
    held.Order = taken_++;
    return SummaryRead::Ready;
}

void SummaryBatch::Append(const std::string& path, const std::vector<std::string>& lines) {
    const auto at = held_.find(path);
    if (at == held_.end())
        return;
    Held& held = at->second;
    // Each diver's export read the summary back before adding its own lines: the lines of the one before were
    // cut again then, a line end inside a line becoming a CR LF.
    held.Text += Rejoined(held.Last);
    held.Last.clear();
    AppendJoined(held.Last, lines);
}

bool SummaryBatch::WriteNow(const std::string& path) {
    const auto at = held_.find(path);
    if (at == held_.end())
        return true;
    Held held = std::move(at->second);
    held_.erase(at);
    held.Text += held.Last;
    return vcl::WriteFileAtomic(path, held.Text);
}

std::string SummaryBatch::Write() {
    std::vector<std::pair<int, std::string>> order;
    order.reserve(held_.size());
    for (const auto& [path, held] : held_)
        order.emplace_back(held.Order, path);
    std::sort(order.begin(), order.end());
    for (const auto& [taken, path] : order) {
        if (!WriteNow(path)) {
            held_.clear();
            return path;
        }
    }
    return std::string();
}

}  // namespace research
