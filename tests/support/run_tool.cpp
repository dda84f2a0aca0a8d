/*
 * Runs a tool through the shell, reading its output to the end before pclose collects the status;
 * a pipe that cannot be opened gives -1 and empty text.
 */
#include "support/run_tool.h"

#include <sys/wait.h>

#include <cstdio>

std::pair<int, std::string> RunTool(const std::string& tool, const std::string& args) {
    const std::string command = std::string(PELAGOR_BUILD_DIR) + "/tests/" + tool + " " + args + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, out};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out};
}
