// Runs a libFuzzer harness's entry point over the files of its seed corpus, without a fuzzer engine: the program's
// own build makes one of these per harness, so that a harness that no longer builds, or a seed that now fails one
// of its checks, fails the test run. The fuzzing itself is fuzz/run.sh's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some harnesses prepare themselves once before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        std::error_code error;
        const std::filesystem::path root(folder);
        if (std::filesystem::is_regular_file(root, error)) {
            files.push_back(root);
            continue;
        }
        for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error))
                files.push_back(it->path());
        }
        if (error) {
            std::fprintf(stderr, "replay: cannot read %s: %s\n", folder.c_str(), error.message().c_str());
            std::exit(2);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::filesystem::path> files = CorpusFiles(std::vector<std::string>(argv + 1, argv + argc));
    if (files.empty()) {
        std::fprintf(stderr, "replay: no input in the corpus\n");
        return 2;
    }
    // libFuzzer always tries the empty input first; so does the replay.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(""), 0);
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 2;
        }
        std::printf("replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs ran clean\n", files.size() + 1);
    return 0;
}
