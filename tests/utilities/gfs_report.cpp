// gfs-report FILE [LANGUAGE] [--save OUT]: opens a .gfs profile without any window, computes it and prints its
// dive report (the header line first, then lines 1 to the last) in UTF-8. LANGUAGE is 0 Italian (the default),
// 1 English or 2 French. With --save, the opened profile is also written to OUT as the program's save writes it
// (its initial values recorded from the computation); an OUT that exists is never written over. Exit status 0 on
// success; 1 with a one-line message when the file is refused or cannot be read, or OUT cannot be written; 2 for
// a wrong command line. A reviewer's tool built with the tests; not installed.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/StartUp.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: gfs-report FILE [LANGUAGE] [--save OUT]   (LANGUAGE 0 Italian, 1 English, 2 French)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string saveTo;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--save")
            continue;
        if (i + 1 >= args.size())
            return Usage();
        saveTo = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    if (args.empty() || args.size() > 2)
        return Usage();
    int language = 0;
    if (args.size() == 2) {
        const std::string& text = args[1];
        if (text != "0" && text != "1" && text != "2")
            return Usage();
        language = text[0] - '0';
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);

    // The language comes first, in the state the tool holds: every start-up text is built in it.
    static app::ApplicationState state;
    app::SetState(&state);
    shared::State().Language.LanguageIndex = language;
    StartDiveParameters(GasMixtureTable.MixtureFraction[0][static_cast<size_t>(GasMixtureTable.InertComponent)],
                        GasMixtureTable.MixtureDensity[0]);
    app::FillDecoTableChoices(state);
    app::SetLanguageDependentState(state, language);
    CopyRevision6Tables();
    for (int m = 0; m < MethodCapacity; ++m) {
        ConvertMValuesToAB(m);
        LocaliseMethodNames(m);
    }
    DescribeMixtureList();

    // Findings go to standard error as one line each, in the report's language.
    bool refused = false;
    ScopedReporter reporter(
        [&](const Finding& f) { std::fprintf(stderr, "%s\n", vcl::Cp1252ToUtf8(Pick(f.Text)).c_str()); });
    const std::string path = vcl::Utf8ToCp1252(args[0]);
    if (!vcl::FileExists(path)) {
        std::fprintf(stderr, "gfs-report: %s: no such file\n", args[0].c_str());
        return 1;
    }
    auto doc = std::make_unique<Immersione>(path);
    if (doc->OpenRefused || doc->TracingMode != 0)
        refused = true;
    if (refused)
        return 1;
    if (!saveTo.empty()) {
        // The program's own save: the document's writer, which records the initial values first.
        const std::string out = vcl::Utf8ToCp1252(saveTo);
        if (vcl::FileExists(out)) {
            std::fprintf(stderr, "gfs-report: %s: already exists, not written over\n", saveTo.c_str());
            return 1;
        }
        if (!WriteGfsFile(*doc, out)) {
            std::fprintf(stderr, "gfs-report: %s: cannot be written\n", saveTo.c_str());
            return 1;
        }
    }
    const int last = BuildDiveReport(*doc, doc->SelectedMethod, doc->Record.Number_of_samplings);
    std::printf("%s\n", vcl::Cp1252ToUtf8(doc->ReportLines[0]).c_str());
    for (int i = 1; i < last && i < ReportLineCapacity; ++i)
        std::printf("%s\n", vcl::Cp1252ToUtf8(doc->ReportLines[i]).c_str());
    return 0;
}
