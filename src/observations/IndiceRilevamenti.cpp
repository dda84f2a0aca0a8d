/*
 * Keeps a fixed array of survey paths, its index file and the survey window's copy. The file's
 * path is taken from the survey window at each load and save, so it must be set before an object
 * is made. SetEntry changes array, copy and file together, while Load leaves the window's copy as
 * it was until CopyToForm is called.
 */
#include "observations/IndiceRilevamenti.h"

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

IndiceRilevamenti::IndiceRilevamenti() {
    if (vcl::FileExists(SurveyWindow().SurveyIndexFile))
        Load();
    else
        Save();
}

void IndiceRilevamenti::Load() {
    const std::string& path = SurveyWindow().SurveyIndexFile;
    if (!vcl::FileExists(path))
        return;
    vcl::TStringList lines;
    common::LoadStationLines(path, lines);
    // Entries past the file's last line become empty, and lines past the last entry are ignored.
    for (int i = 0; i < kSurveyIndexEntries; ++i)
        Entry[static_cast<std::size_t>(i)] = i < lines.Count() ? lines[i] : std::string();
}

void IndiceRilevamenti::Save() {
    const std::string& path = SurveyWindow().SurveyIndexFile;
    vcl::TStringList lines;
    lines.SetLines(std::vector<std::string>(Entry.begin(), Entry.end()));
    if (!lines.SaveToFile(path))
        Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + path + "."));
}

void IndiceRilevamenti::CopyToForm() const {
    SurveyWindow().SurveyIndexCopy = Entry;
}

void IndiceRilevamenti::SetEntry(int n, const std::string& text) {
    // The callers pass a profile sample; one outside the index changes nothing.
    if (n < 0 || n >= kSurveyIndexEntries)
        return;
    Entry[static_cast<std::size_t>(n)] = text;
    SurveyWindow().SurveyIndexCopy[static_cast<std::size_t>(n)] = text;
    Save();
}

}  // namespace observations
