// Every test program runs headless: offscreen platform, one QApplication, fresh folders per test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A test program killed or crashed mid-test never reaches its fixture's TearDown: the folders of a process that
// no longer runs ("pelagor-test-<pid>") go at the next start of any test program.
void RemoveFoldersOfEndedTestRuns() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string prefix = "pelagor-test-";
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path(ec), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string runtime = "/tmp/pelagor-runtime-" + std::to_string(::getuid());
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(internal_run_death_test).empty())
        RemoveFoldersOfEndedTestRuns();
    return RUN_ALL_TESTS();
}
