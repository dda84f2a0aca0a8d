#pragma once
// A harness's own scratch folder, made once and removed when the process ends. It lies in /dev/shm when the
// machine has it: the writers sync every file they save, and on a disk that sync, not the code fuzzed, would
// take most of each input's time. Included by one source of a harness only.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Check.h"

inline const std::string& ScratchFolder(const char* name) {
    static const std::string folder = [name] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
        std::string pattern = base + "/pelagor-fuzz-" + name + "-XXXXXX";
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    static const bool removed = (std::atexit([] {
                                     std::error_code ignored;
                                     std::filesystem::remove_all(folder, ignored);
                                 }),
                                 true);
    (void)removed;
    return folder;
}
