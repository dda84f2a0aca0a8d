// import-plan FILE [DIVE-COMPUTER]: prints what the diver dialog's files page would do with FILE attached to a
// diver whose dive computer is DIVE-COMPUTER (empty when not given), one "name: value" line each, in UTF-8:
//     importable   yes or no: whether the popup offers the import (no logbook program or converter installed)
//     step         the file-kind step of the import chain that takes the file ("none" when no step does)
//     lister       the lister the direct import hands the file to, or "none"; "none (empty or missing file)"
//                  when the name fits a lister but the file holds no byte
//     export       the file the step asks its outside program to write beside FILE, or "-"
//     program      the logbook program the popup names for the file ("..." for none)
//     help         the help contexts of the import instructions, Italian, English and French
// The Dive Manager 3.x database is recognised under the common application data folder of the environment
// (PELAGOR_USER_DIR). Exit status 0; 2 for a wrong command line. A reviewer's tool built with the tests.
#include <array>
#include <cstdio>
#include <string>

#include "common/FileChecks.h"
#include "research/files/LogbookImport.h"
#include "research/files/LogbookPrograms.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"

using namespace common;

namespace {

void Line(const char* name, const std::string& value) {
    std::printf("%s: %s\n", name, vcl::Cp1252ToUtf8(value).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: import-plan FILE [DIVE-COMPUTER]\n");
        return 2;
    }
    const std::string path = vcl::Utf8ToCp1252(argv[1]);
    std::string commonAppData;
    if (!vcl::GetKnownFolder(vcl::Folder::CommonAppData, commonAppData))
        commonAppData.clear();

    imports::InstalledLogbookPrograms programs;
    research::LogbookProgramFacts facts;
    facts.DiveComputer = argc == 3 ? vcl::Utf8ToCp1252(argv[2]) : std::string();
    facts.CommonAppDataFolder = commonAppData;
    const research::LogbookStep step = research::FirstLogbookStep(path, commonAppData);
    const research::DirectLister lister = research::DirectListerFor(path);
    const bool holdsBytes = vcl::FileExists(path) && FileSizeOf(path) > 0;
    const std::string exportName = research::LogbookExportName(step, path, false);
    const research::LogbookProgramOffer offer = research::OfferLogbookProgram(path, programs, facts);
    const std::array<int, 3> help = research::ImportHelpContexts(path);

    Line("file", path);
    Line("importable", research::IsImportableLogbookFile(path, programs, false) ? "yes" : "no");
    Line("step", research::LogbookStepName(step));
    Line("lister", lister == research::DirectLister::None || holdsBytes
                       ? std::string(research::DirectListerName(lister))
                       : std::string("none (empty or missing file)"));
    Line("export", exportName.empty() ? std::string("-") : exportName);
    Line("program", offer.ProgramName);
    Line("help", std::to_string(help[0]) + " " + std::to_string(help[1]) + " " + std::to_string(help[2]));
    return 0;
}
