// dive-import FILE N [--yes]: imports dive N (from 1) of any file File-Open takes (DL7 .zxu/.zxl, SmartTrak
// text, CSV logbook, memory log, CSV export, XML) without any window on screen, through File-Open itself: the
// frame is started as the program starts it and its File-Open command is given the file, so no file dialog
// opens. Every box and window File-Open opens is answered here: the list of dives with dive N, the question
// whether to keep the imported profile with Yes (that is what the tool is for), a save dialog by accepting the
// name and folder it proposes, every other question with No (Yes with --yes), every message with OK. The texts
// are in English; each box is echoed on standard error ("box: " and its text, "answer: " and the answer).
// Standard output gets the path of the stored .gfs (where File-Open stores it: beside a DL7 file, else in the
// folder its save dialog proposes), then the lines of the selected dive's summary, in UTF-8.
// Folders: those the PELAGOR_*_DIR variables name, else fresh temporary ones (kept, so that the profile stored
// there can be looked at; their root is named on standard error), with a copy of the program folder.
// Exit status 0 when a profile was stored; 1 with a one-line message when none was (a refused file, no dive N);
// 2 for a wrong command line. A reviewer's tool built with the tests; not installed. It writes the settings of a
// user who has started the program before, in English, into the settings folder it uses.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AllWindows.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/windows/SelectForm.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/Dispatch.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/Registry.h"

using namespace imports;
using namespace app;

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: dive-import FILE N [--yes]   (N the dive's number in the file, from 1)\n");
    return 2;
}

void Echo(const char* label, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", label, vcl::Cp1252ToUtf8(text).c_str());
}

// The folders the program uses: the ones the environment names, else fresh ones under one temporary root.
void SettleFolders() {
    static const struct {
        const char* variable;
        const char* name;
    } kFolders[] = {{"PELAGOR_DOCUMENTS_DIR", "documents"}, {"PELAGOR_DESKTOP_DIR", "desktop"},
                    {"PELAGOR_APPDATA_DIR", "appdata"},     {"PELAGOR_USER_DIR", "user"},
                    {"PELAGOR_CONFIG_DIR", "config"},       {"PELAGOR_PROGRAM_DIR", "program"}};
    fs::path root;
    for (const auto& f : kFolders) {
        const char* value = std::getenv(f.variable);
        if (value != nullptr && *value != '\0')
            continue;
        if (root.empty()) {
            std::string pattern = (fs::temp_directory_path() / "dive-import-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::fprintf(stderr, "dive-import: no temporary folder can be made\n");
                std::exit(1);
            }
            root = pattern;
            std::fprintf(stderr, "folders: %s\n", root.c_str());
        }
        const fs::path folder = root / f.name;
        if (std::string(f.name) == "program")
            fs::copy(PELAGOR_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
        else
            fs::create_directories(folder);
        ::setenv(f.variable, folder.c_str(), 1);
    }
}

void SetUserValue(const std::string& name, const std::string& value) {
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (reg.OpenKey(app::kSettingsKey, true))
        reg.WriteString(name, value);
}

// The question after which the imported profile is stored: always Yes.
const std::string kStoreQuestion = "Do you want to save this file?";

struct Answers {
    int dive = 1;
    bool yes = false;
    bool noSuchDive = false;
};

int AnswerBox(const vcl::ModalRequest& r, const Answers& a) {
    const bool yes = a.yes || r.text == kStoreQuestion;
    switch (r.buttons) {
        case vcl::MessageButtons::OK:
            return vcl::mrOk;
        case vcl::MessageButtons::OKCancel:
            return yes ? vcl::mrOk : vcl::mrCancel;
        case vcl::MessageButtons::YesNo:
        case vcl::MessageButtons::YesNoCancel:
            return yes ? vcl::mrYes : vcl::mrNo;
        case vcl::MessageButtons::RetryCancel:
            return vcl::mrCancel;
        case vcl::MessageButtons::AbortRetryIgnore:
            return yes ? vcl::mrIgnore : vcl::mrAbort;
    }
    return vcl::mrCancel;
}

const char* AnswerName(int result) {
    switch (result) {
        case vcl::mrOk:
            return "OK";
        case vcl::mrCancel:
            return "Cancel";
        case vcl::mrYes:
            return "Yes";
        case vcl::mrNo:
            return "No";
        case vcl::mrAbort:
            return "Abort";
        case vcl::mrIgnore:
            return "Ignore";
        default:
            return "other";
    }
}

int Answer(vcl::ModalRequest& r, Answers& a) {
    switch (r.kind) {
        case vcl::ModalKind::MessageBox: {
            Echo("box", r.text);
            const int result = AnswerBox(r, a);
            Echo("answer", AnswerName(result));
            return result;
        }
        case vcl::ModalKind::SaveDialog: {
            // The user keeps the name and the folder the dialog proposes.
            auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
            std::string name = dialog->WithDefaultExt(dialog->FileName);
            if (vcl::ExtractFilePath(name).empty() && !dialog->InitialDir.empty())
                name = vcl::JoinPath(dialog->InitialDir, name);
            dialog->FileName = name;
            Echo("save", name);
            return vcl::mrOk;
        }
        case vcl::ModalKind::Form: {
            if (SelectForm != nullptr && r.subject == SelectForm) {
                vcl::TListBox& list = SelectForm->ListBox;
                Echo("list", r.title);
                if (a.dive > list.Items().Count()) {
                    a.noSuchDive = true;
                    return vcl::mrCancel;
                }
                list.SetItemIndex(a.dive - 1);
                if (list.MultiSelect()) {
                    for (int i = 0; i < list.Items().Count(); ++i)
                        list.SetSelected(i, i == a.dive - 1);
                }
            } else {
                Echo("window", r.title);
            }
            return vcl::mrOk;
        }
        default:
            // No file is chosen and nothing is printed.
            Echo("dialog", r.title);
            return vcl::mrCancel;
    }
}

// Every request takes this step, which puts itself back first so that a box opened inside a window finds it.
void AnswerEverything(Answers& a) {
    vcl::modal::Script([&a](vcl::ModalRequest& r) {
        AnswerEverything(a);
        return Answer(r, a);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4)
        return Usage();
    Answers answers;
    const std::string number = argv[2];
    if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
        return Usage();
    answers.dive = std::stoi(number);
    if (answers.dive < 1)
        return Usage();
    if (argc == 4) {
        if (std::string(argv[3]) != "--yes")
            return Usage();
        answers.yes = true;
    }
    const std::string file = vcl::Utf8ToCp1252(fs::absolute(argv[1]).string());
    if (!vcl::FileExists(file)) {
        std::fprintf(stderr, "dive-import: %s: no such file\n", argv[1]);
        return 1;
    }

    SettleFolders();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    vcl::modal::SetScripted(true);
    AnswerEverything(answers);

    // A user who has started the program before, in English.
    SetUserValue("Language", "1");
    SetUserValue(app::kFirstStartDoneValue, "1");
    StartApplication({"pelagor"});
    MainForm->Show();

    // File-Open opens the profile it has just stored by running itself again on it: that file is the one stored,
    // whether or not it then opens.
    std::string stored;
    imports::ImportFrameHooks& hooks = imports::FrameHooks();
    const std::function<void()> reopen = hooks.RunFileOpen;
    hooks.RunFileOpen = [&stored, reopen] {
        stored = imports::MainOpenDialog().FileName;
        if (reopen)
            reopen();
    };
    MainForm->OpenDialog.FileName = file;
    MainForm->FileOpen1Execute(nullptr);
    vcl::FlushReleases();
    hooks.RunFileOpen = reopen;
    std::vector<std::string> summary;
    if (SelectForm != nullptr)
        summary = SelectForm->RichEditSelect.Lines().Lines();
    const int selected = imports::FileState().SelectedDiveNumber;

    while (MainForm->MDIChildCount() > 0)
        vcl::Free(MainForm->MDIChildren(MainForm->MDIChildCount() - 1));
    FreeAllWindows();

    if (answers.noSuchDive || (selected != 0 && selected != answers.dive)) {
        std::fprintf(stderr, "dive-import: %s: the file holds no dive %d\n", argv[1], answers.dive);
        return 1;
    }
    if (stored.empty() || !vcl::FileExists(stored)) {
        std::fprintf(stderr, "dive-import: %s: no profile was stored\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", vcl::Cp1252ToUtf8(stored).c_str());
    for (const std::string& line : summary)
        std::printf("%s\n", vcl::Cp1252ToUtf8(line).c_str());
    return 0;
}
