#include "support/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeathTestChildMark = ".death-test-";

// The program folder of a test: a copy of data/, but the large page pictures, which the program only reads, are
// linked rather than copied (copying megabytes for every test would dominate the run).
void CopyProgramFolder(const fs::path& source, const fs::path& target) {
    constexpr std::uintmax_t kLinkedAbove = 512 * 1024;
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path to = target / entry.path().filename();
        if (entry.is_directory())
            CopyProgramFolder(entry.path(), to);
        else if (entry.is_regular_file() && entry.file_size() > kLinkedAbove)
            fs::create_symlink(fs::absolute(entry.path()), to);
        else
            fs::copy(entry.path(), to);
    }
}

std::string MakeFolder(const fs::path& base, const char* name, const char* envName) {
    fs::path p = base / name;
    fs::create_directories(p);
    ::setenv(envName, p.c_str(), 1);
    return p.string();
}

}  // namespace

void PelagorTest::SetUp() {
    vcl::ResetGlobalState();
    // No real dialog ever opens in a test: each one must be answered by the test's script.
    vcl::modal::SetScripted(true);
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest& r) {
        ADD_FAILURE() << "Unexpected dialog: title \"" << r.title << "\", text \"" << r.text << "\"";
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    // A death test's child (a new run of this program) works in a folder beside its parent's test folder, which
    // the parent's TearDown removes: the child ends by exit or by a signal and never reaches its own.
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    fs::path base =
        fs::temp_directory_path() / ("pelagor-test-" + std::to_string(deathTestChild ? ::getppid() : ::getpid()));
    fs::path dir = base / (deathTestChild ? name + kDeathTestChildMark + std::to_string(::getpid()) : name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    root = dir.string();
    documentsDir = MakeFolder(dir, "documents", "PELAGOR_DOCUMENTS_DIR");
    desktopDir = MakeFolder(dir, "desktop", "PELAGOR_DESKTOP_DIR");
    appDataDir = MakeFolder(dir, "appdata", "PELAGOR_APPDATA_DIR");
    userDir = MakeFolder(dir, "user", "PELAGOR_USER_DIR");
    configDir = MakeFolder(dir, "config", "PELAGOR_CONFIG_DIR");
    programDir = (dir / "program").string();
    CopyProgramFolder(PELAGOR_SOURCE_DATA_DIR, programDir);
    ::setenv("PELAGOR_PROGRAM_DIR", programDir.c_str(), 1);
    // A file named without a folder would land in the working folder, the build's or the repository's: each test
    // works in an empty folder of its own, which must still be empty at its end.
    startFolder = fs::current_path();
    workingFolder = dir / "working";
    fs::create_directories(workingFolder);
    fs::current_path(workingFolder);
}

void PelagorTest::TearDown() {
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u) << "scripted dialog steps were never used";
    vcl::ResetGlobalState();
    std::error_code ec;
    if (!workingFolder.empty()) {
        fs::current_path(startFolder, ec);
        for (const fs::directory_entry& entry : fs::directory_iterator(workingFolder, ec))
            ADD_FAILURE() << "written into the working folder: " << entry.path().filename().string();
    }
    // A failed test's folders are kept for a look, among the build's artifacts rather than in the system's
    // temporary folder, which the test command leaves as it found it.
    if (HasFailure() && !root.empty()) {
        const fs::path kept = fs::path(ArtifactDir()) / "failed-tests" / fs::path(root).filename();
        fs::remove_all(kept, ec);
        fs::create_directories(kept.parent_path(), ec);
        fs::copy(root, kept, fs::copy_options::recursive, ec);
        std::fprintf(stderr, "the failed test's folders are kept in %s\n", kept.string().c_str());
    }
    {
        fs::remove_all(root, ec);
        const std::string children = fs::path(root).filename().string() + kDeathTestChildMark;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root).parent_path(), ec))
            if (entry.path().filename().string().starts_with(children))
                fs::remove_all(entry.path(), ec);
        // The process's folder goes too once its last test's folder is gone (removing fails while one is kept).
        fs::remove(fs::path(root).parent_path(), ec);
    }
}

std::string PelagorTest::Scratch(const std::string& name) const {
    return root + "/" + name;
}

std::string PelagorTest::WriteText(const std::string& path, const std::string& bytes) {
    std::ofstream out(vcl::NativePath(path), std::ios::binary);
    out << bytes;
    return path;
}

std::string PelagorTest::ReadText(const std::string& path) {
    std::ifstream in(vcl::NativePath(path), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string PelagorTest::ArtifactDir() {
    fs::path p = fs::path(PELAGOR_BUILD_DIR) / "test-artifacts";
    fs::create_directories(p);
    return p.string();
}
