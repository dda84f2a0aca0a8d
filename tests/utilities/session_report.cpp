// session-report DATAFOLDER [LANGUAGE]: prints the completeness report of the session open in a data folder (the
// user's "Cartella dati": "Sessione di raccolta dati.txt", "Elenco dei sub.txt" and the session's folders) as the
// session window's check writes it, in UTF-8, then the flags it leaves as the closing reads them:
//     message: <text>                  each box the check shows, when it shows it (a line break as "\n")
//     <the report's lines>
//     --
//     SessionDataComplete<TAB>0|1
//     NoDiveCarriedOut<TAB>0|1           set before the check, as the closing does
//     LastDiverWithoutConsent<TAB>0|1
// LANGUAGE is it, en or fr (or 0, 1, 2); Italian by default. The check stores each diver's count of validated day
// forms and makes missing attached-file records: it runs on a copy of the folder, made in a temporary folder and
// removed afterwards, so the folder given is only read. The scrambled records are read with the program's key
// table. Exit status 0 when the report was made (complete or not); 1 with a one-line message when the folder
// cannot be read or copied; 2 for a wrong command line. A reviewer's tool for sessions made outside the suite,
// built with the tests; not installed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionCheck.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: session-report DATAFOLDER [LANGUAGE]   (LANGUAGE: it, en or fr)\n");
    return 2;
}

int LanguageOf(const std::string& text) {
    if (text == "it" || text == "0")
        return 0;
    if (text == "en" || text == "1")
        return 1;
    if (text == "fr" || text == "2")
        return 2;
    return -1;
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

void Print(const std::string& text) {
    std::printf("%s\n", vcl::Cp1252ToUtf8(text).c_str());
    std::fflush(stdout);
}

// Removes the copy however the tool ends.
struct ScratchCopy {
    fs::path root;
    ~ScratchCopy() {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return Usage();
    const int language = argc == 3 ? LanguageOf(argv[2]) : 0;
    if (language < 0)
        return Usage();
    const fs::path given(argv[1]);
    std::error_code ec;
    if (!fs::is_directory(given, ec)) {
        std::fprintf(stderr, "session-report: %s: no such folder\n", argv[1]);
        return 1;
    }
    // The records are unscrambled with the program's table: the build's program folder unless one is named.
    const char* program = std::getenv("PELAGOR_PROGRAM_DIR");
    if (program == nullptr || *program == '\0')
        ::setenv("PELAGOR_PROGRAM_DIR", PELAGOR_SOURCE_DATA_DIR, 1);

    ScratchCopy scratch;
    scratch.root = fs::temp_directory_path() / ("pelagor-session-report-" + std::to_string(::getpid()));
    fs::remove_all(scratch.root, ec);
    const fs::path data = scratch.root / "Cartella dati";
    fs::create_directories(data, ec);
    if (!ec)
        fs::copy(given, data, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "session-report: %s: cannot be copied (%s)\n", argv[1], ec.message().c_str());
        return 1;
    }

    shared::ProgramPaths& p = shared::State().ProgramPaths;
    p.DataFolder = vcl::Utf8ToCp1252(data.string());
    p.SessionFile = p.DataFolder + "/Sessione di raccolta dati.txt";
    p.WebSessionFile = p.DataFolder + "/Sessione di raccolta WEB.txt";
    p.DiverListFile = p.DataFolder + "/Elenco dei sub.txt";
    shared::State().Language.LanguageIndex = language;

    // No window: each box is printed where it would have opened.
    vcl::modal::SetScripted(true);
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest& r) { Print("message: " + OneLine(r.text)); });

    research::SessionClosingState& c = research::State().Closing;
    c.NoDiveCarriedOut = true;
    const research::SessionCheckReport report = research::BuildSessionCheckReport();
    for (const std::string& line : report.Lines)
        Print(line);
    // The notice on incomplete data, as after the viewer; no workflow is asked for.
    c.CompletenessForClosing = false;
    research::FinishSessionCheck();
    Print("--");
    Print(std::string("SessionDataComplete\t") + (c.SessionDataComplete ? "1" : "0"));
    Print(std::string("NoDiveCarriedOut\t") + (c.NoDiveCarriedOut ? "1" : "0"));
    Print(std::string("LastDiverWithoutConsent\t") + (c.LastDiverWithoutConsent ? "1" : "0"));
    return 0;
}
