#pragma once
// The fixture every test derives from: fresh temporary folders for settings, documents, desktop, application
// data, the per-user data and a copy of the program folder, pointed at through the known-folder overrides, and an
// empty working folder that must stay empty; the layer's global state is reset after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class PelagorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Program paths (Windows-1252 text) of the fresh folders.
    std::string root;
    std::string programDir;
    std::string documentsDir;
    std::string desktopDir;
    std::string appDataDir;
    std::string userDir;
    std::string configDir;

    // A path under the test's root, for scratch files.
    std::string Scratch(const std::string& name) const;
    static std::string WriteText(const std::string& path, const std::string& bytes);
    static std::string ReadText(const std::string& path);
    // Where tests save screenshots and other things a reviewer may look at.
    static std::string ArtifactDir();

private:
    std::filesystem::path startFolder, workingFolder;
};
