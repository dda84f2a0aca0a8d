// The program's folders are layers: a folder may include its own headers and those of the folders it uses,
// never one above it. The same order is what src/CMakeLists.txt links and what docs/architecture.md shows:
//   vcl < common < profile, dl7 < import < research < observations < printing < app
// Inside a domain folder the model lies below the folder's windows (its windows/ sub-folder): a model unit
// includes no window header of the platform layer, no window of any folder and no Qt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

// Each folder and the folders it uses directly.
const std::map<std::string, std::vector<std::string>> kLayerUses = {
    {"vcl", {}},
    {"common", {"vcl"}},
    {"profile", {"common"}},
    {"dl7", {"common"}},
    {"import", {"profile", "dl7"}},
    {"research", {"profile", "dl7", "import"}},
    {"observations", {"profile", "research"}},
    {"printing", {"profile", "research", "observations"}},
    {"app", {"profile", "dl7", "import", "research", "observations", "printing"}},
};

std::set<std::string> Reachable(const std::string& folder) {
    std::set<std::string> seen{folder};
    std::vector<std::string> todo{folder};
    while (!todo.empty()) {
        std::string f = todo.back();
        todo.pop_back();
        for (const std::string& used : kLayerUses.at(f)) {
            if (seen.insert(used).second)
                todo.push_back(used);
        }
    }
    return seen;
}

// Every include under `root` that reaches a folder its own folder may not use, as "file:line: target".
std::vector<std::string> FindUpwardIncludes(const fs::path& root) {
    std::vector<std::string> findings;
    const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path rel = fs::relative(entry.path(), root);
        const std::string folder = rel.begin()->string();
        if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end())
            continue;  // a file directly under src/ (the build file)
        if (!kLayerUses.count(folder)) {
            findings.push_back(rel.string() + ": a folder that is no layer");
            continue;
        }
        const std::set<std::string> allowed = Reachable(folder);
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include) && kLayerUses.count(m[1].str()) && !allowed.count(m[1].str()))
                findings.push_back(rel.string() + ":" + std::to_string(n) + ": " + m[1].str());
        }
    }
    return findings;
}

// The folders whose model lies below their windows.
const std::vector<std::string> kDomainFolders = {"profile", "dl7", "import", "research", "observations", "printing"};
// Domain folders whose windows have not moved to their windows/ sub-folder yet: their model is not checked.
// Remove a folder from this list as its split lands.
const std::set<std::string> kPendingWindowSplit = {};

// The platform layer's headers that declare windows: forms, controls, dialogs, menus and actions, timers owned by
// forms, and what draws on a canvas (a bitmap's or the printer's).
const std::set<std::string> kWindowHeaders = {
    "ActnList.h", "Clipping.h", "ComCtrls.h", "ControlSync.h", "Controls.h", "DateTimeCtrls.h",
    "Dialogs.h",  "ExtCtrls.h", "Forms.h",    "Graphics.h",    "Menus.h",    "ListControls.h",
    "PaintBox.h", "Printers.h", "StdCtrls.h", "Timer.h",
};

// Every include of a window in a model unit of a domain folder (outside `windows/`, the folder not pending), as
// "file:line: header": a window header of vcl, a header of any folder's windows/, or a Qt header.
std::vector<std::string> FindWindowIncludesInModel(const fs::path& root, const std::set<std::string>& pending) {
    std::vector<std::string> findings;
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    const std::regex windowOfVcl(R"(^vcl/([^/]+)$)");
    for (const std::string& domain : kDomainFolders) {
        if (pending.count(domain) || !fs::is_directory(root / domain))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / domain)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path rel = fs::relative(entry.path(), root);
            if (std::next(rel.begin()) != rel.end() && std::next(rel.begin())->string() == "windows")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string header = m[1].str();
                std::smatch vcl;
                const bool window =
                    (std::regex_match(header, vcl, windowOfVcl) && kWindowHeaders.count(vcl[1].str())) ||
                    header.find("/windows/") != std::string::npos ||
                    (header.size() > 1 && header[0] == 'Q' && std::isupper(static_cast<unsigned char>(header[1])));
                if (window)
                    findings.push_back(rel.string() + ":" + std::to_string(n) + ": " + header);
            }
        }
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

// Qt belongs to the platform layer: outside vcl/ only the program's entry point (app/main.cpp) includes a Qt
// header. Every other include of one under `root`, as "file:line: header".
std::vector<std::string> FindQtIncludes(const fs::path& root) {
    std::vector<std::string> findings;
    const std::regex qt(R"(^\s*#\s*include\s*<((Q\w*|Qt\w+/[^>]*|q\w+\.h))>)");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (rel.rfind("vcl/", 0) == 0 || rel == "app/main.cpp")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, qt))
                findings.push_back(rel + ":" + std::to_string(n) + ": " + m[1].str());
        }
    }
    return findings;
}

// Each folder's namespace; a unit may open a namespace nested in it (`common::units`).
const std::map<std::string, std::string> kFolderNamespaces = {
    {"vcl", "vcl"},        {"common", "common"},     {"profile", "profile"},           {"dl7", "dl7"},
    {"import", "imports"}, {"research", "research"}, {"observations", "observations"}, {"printing", "printing"},
    {"app", "app"},
};

// Every header and unit under `root` that opens no namespace of its folder, as "file". The program's entry point
// (`main` is global) is the one exception.
std::vector<std::string> FindUnitsOutsideTheirNamespace(const fs::path& root) {
    std::vector<std::string> findings;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path rel = fs::relative(entry.path(), root);
        const std::string name = rel.generic_string();
        const auto ns = kFolderNamespaces.find(rel.begin()->string());
        if (std::next(rel.begin()) == rel.end() || ns == kFolderNamespaces.end() || name == "app/main.cpp")
            continue;
        const std::regex opens("^namespace " + ns->second + R"((::\w+)* \{)");
        std::ifstream in(entry.path());
        bool found = false;
        for (std::string line; !found && std::getline(in, line);)
            found = std::regex_search(line, opens);
        if (!found)
            findings.push_back(name);
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

class Layers : public PelagorTest {};

TEST_F(Layers, NoIncludeUnderSrcPointsUpTheOrder) {
    EXPECT_EQ(FindUpwardIncludes(PELAGOR_SOURCE_DIR), std::vector<std::string>{});
}

TEST_F(Layers, AnIncludePlantedInAScratchCopyIsFound) {
    const fs::path copy = Scratch("src");
    fs::copy(PELAGOR_SOURCE_DIR, copy, fs::copy_options::recursive);
    {
        std::ofstream out(copy / "common" / "Planted.cpp");
        out << "#include \"common/Language.h\"\n#include <string>\n  #include \"app/Main.h\"\n";
        std::ofstream sideways(copy / "profile" / "Sideways.h");
        sideways << "#include \"import/roads/ImportState.h\"\n";
        std::ofstream below(copy / "printing" / "Below.h");
        below << "#include \"research/records/ResearchState.h\"\n#include \"vcl/Forms.h\"\n";
    }
    fs::create_directories(copy / "extras");
    std::ofstream(copy / "extras" / "Stray.cpp") << "\n";
    // A topic sub-folder belongs to its layer.
    fs::create_directories(copy / "import" / "topic");
    std::ofstream(copy / "import" / "topic" / "Deep.h")
        << "#include \"profile/Deep.h\"\n#include \"research/Deep.h\"\n";
    std::vector<std::string> found = FindUpwardIncludes(copy);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{"common/Planted.cpp:3: app", "extras/Stray.cpp: a folder that is no layer",
                                        "import/topic/Deep.h:2: research", "profile/Sideways.h:1: import"}));
}

TEST_F(Layers, NoModelUnitOfADomainFolderIncludesAWindow) {
    EXPECT_EQ(FindWindowIncludesInModel(PELAGOR_SOURCE_DIR, kPendingWindowSplit), std::vector<std::string>{});
}

// A folder whose split has landed leaves the pending list, so that its model is checked from then on.
TEST_F(Layers, EveryFolderPendingItsSplitStillHasAWindowInItsModel) {
    const std::vector<std::string> all = FindWindowIncludesInModel(PELAGOR_SOURCE_DIR, {});
    for (const std::string& folder : kPendingWindowSplit) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const std::string& f) {
            return f.rfind(folder + "/", 0) == 0;
        })) << folder;
    }
}

TEST_F(Layers, AWindowPlantedInAScratchCopyOfAModelUnitIsFound) {
    const fs::path copy = Scratch("src");
    fs::copy(PELAGOR_SOURCE_DIR, copy, fs::copy_options::recursive);
    const auto plant = [&](const fs::path& file, const std::string& text) {
        std::ofstream(copy / file, std::ios::app) << text;
    };
    plant("profile/computation/CompartmentTensions.cpp", "#include \"vcl/Forms.h\"\n");
    plant("profile/files/GfsRecord.h", "  #  include \"profile/windows/ChildWin.h\"\n#include <QWidget>\n");
    plant("dl7/Dl7Syntax.cpp", "#include \"vcl/Dialogs.h\"\n#include \"vcl/StringList.h\"\n");
    // Windows may include windows; a model unit in a topic sub-folder is checked as any other.
    plant("profile/windows/ChildWin.cpp", "#include \"vcl/Forms.h\"\n");
    fs::create_directories(copy / "research" / "topic");
    plant("research/topic/Planted.cpp", "#include \"vcl/StdCtrls.h\"\n");
    std::vector<std::string> found = FindWindowIncludesInModel(copy, kPendingWindowSplit);
    const auto planted = [&](const std::string& file) {
        std::ifstream in(copy / file);
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    };
    const int tensions = planted("profile/computation/CompartmentTensions.cpp"),
              record = planted("profile/files/GfsRecord.h"), syntax = planted("dl7/Dl7Syntax.cpp");
    EXPECT_EQ(found, (std::vector<std::string>{
                         "dl7/Dl7Syntax.cpp:" + std::to_string(syntax - 1) + ": vcl/Dialogs.h",
                         "profile/computation/CompartmentTensions.cpp:" + std::to_string(tensions) + ": vcl/Forms.h",
                         "profile/files/GfsRecord.h:" + std::to_string(record - 1) + ": profile/windows/ChildWin.h",
                         "profile/files/GfsRecord.h:" + std::to_string(record) + ": QWidget",
                         "research/topic/Planted.cpp:1: vcl/StdCtrls.h",
                     }));
}

TEST_F(Layers, QtIsIncludedOnlyByThePlatformLayerAndTheEntryPoint) {
    EXPECT_EQ(FindQtIncludes(PELAGOR_SOURCE_DIR), std::vector<std::string>{});
}

TEST_F(Layers, AQtIncludePlantedInAScratchCopyIsFound) {
    const fs::path copy = Scratch("src");
    fs::copy(PELAGOR_SOURCE_DIR, copy, fs::copy_options::recursive);
    {
        // Appended to a copy of a common unit, and in the two forms Qt's headers are also reached by.
        std::ofstream language(copy / "common" / "Language.cpp", std::ios::app);
        language << "\n#include <QString>\n";
        std::ofstream image(copy / "profile" / "Planted.h");
        image << "#include <string>\n #include <QtGui/QImage>\n#include <qwidget.h>\n";
        // The platform layer and the entry point may.
        std::ofstream(copy / "vcl" / "Planted.cpp") << "#include <QWidget>\n";
    }
    std::vector<std::string> found = FindQtIncludes(copy);
    std::sort(found.begin(), found.end());
    const int languageLines = [&] {
        std::ifstream in(copy / "common" / "Language.cpp");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    }();
    EXPECT_EQ(found, (std::vector<std::string>{"common/Language.cpp:" + std::to_string(languageLines) + ": QString",
                                               "profile/Planted.h:2: QtGui/QImage", "profile/Planted.h:3: qwidget.h"}));
}

TEST_F(Layers, EveryLayerReachesThePlatformLayerAndNoneReachesTheFrame) {
    for (const auto& [folder, uses] : kLayerUses) {
        EXPECT_TRUE(Reachable(folder).count("vcl")) << folder;
        if (folder != "app") {
            EXPECT_FALSE(Reachable(folder).count("app")) << folder;
        }
    }
}

TEST_F(Layers, EveryUnitLiesInItsFoldersNamespace) {
    EXPECT_EQ(FindUnitsOutsideTheirNamespace(PELAGOR_SOURCE_DIR), std::vector<std::string>{});
}

TEST_F(Layers, AUnitPlantedOutsideItsNamespaceIsFound) {
    const fs::path copy = Scratch("src");
    fs::copy(PELAGOR_SOURCE_DIR, copy, fs::copy_options::recursive);
    // Another folder's namespace, a nested one, a look-alike and none at all.
    std::ofstream(copy / "common" / "Planted.h") << "#pragma once\nnamespace profile {\nint f();\n}\n";
    std::ofstream(copy / "common" / "Nested.h") << "#pragma once\nnamespace common::units {\nint g();\n}\n";
    std::ofstream(copy / "import" / "windows" / "Planted.cpp") << "namespace importsx {\nint h() { return 0; }\n}\n";
    std::ofstream(copy / "profile" / "Planted.cpp") << "int k() { return 0; }\n";
    EXPECT_EQ(FindUnitsOutsideTheirNamespace(copy),
              (std::vector<std::string>{"common/Planted.h", "import/windows/Planted.cpp", "profile/Planted.cpp"}));
}

}  // namespace
