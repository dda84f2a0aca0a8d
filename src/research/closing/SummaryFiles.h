#pragma once
// The session's summary files as the export adds each diver's lines to them. A summary is read once, takes the
// lines of every diver exported meanwhile in memory and is written once, whole, when the batch is written: a
// closing opens one batch for all its divers, so its export grows with the session rather than with its square.
// The bytes are those of a summary read, given one diver's lines and written back whole for each diver in turn.
#include <map>
#include <string>
#include <vector>

namespace research {

enum class SummaryRead { Missing, Unreadable, Ready };

class SummaryBatch {
public:
    // Opens the batch the summary appends gather into; batches nest, the innermost gathers.
    SummaryBatch();
    // What was not written is dropped, and the files stay as they are.
    ~SummaryBatch();
    SummaryBatch(const SummaryBatch&) = delete;
    SummaryBatch& operator=(const SummaryBatch&) = delete;

    // The open batch, or none.
    static SummaryBatch* Current();
    // The summary at `path` read into the batch at its first use: Missing when there is no such file (or no
    // path), Unreadable when it could not be read whole within the station files' bound (the file is left as it
    // is; asked again, it is read again).
    SummaryRead Take(const std::string& path);
    // Adds lines to a summary the batch holds (Take gave Ready).
    void Append(const std::string& path, const std::vector<std::string>& lines);
    // Writes the summary at once, whole, and drops it from the batch; false when it was not written.
    bool WriteNow(const std::string& path);
    // Writes every summary the batch holds, each whole and once, in the order they were taken, and empties the
    // batch. A write that fails ends it (the summaries after it stay as they were): its path, empty when every
    // summary was written. The caller reports it.
    std::string Write();

private:
    struct Held {
        // The lines of the file and of every append but the last, each with its CR LF; the last append is kept
        // apart as it was given, since only the next diver's reading would have cut its lines again.
        std::string Text;
        std::string Last;
        int Order = 0;
    };
    SummaryBatch* outer_;
    std::map<std::string, Held> held_;
    int taken_ = 0;
};

// The message of a summary or list that was not written.
void ReportUnwrittenFile(const std::string& path);

}  // namespace research
