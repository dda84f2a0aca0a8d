#pragma once
// What the dive-log import tests share: the DL7 window, the import's line list of the file read, English messages, and
// the hand-made dive logs of tests/data/import/divelog copied where a test may change them.
#include <filesystem>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "support/fixture.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

class DiveLogTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::State().Language.LanguageIndex = 1;
        vcl::SetDecimalSeparator('.');
        vcl::Application().CreateForm(imports::DL7Form);
    }
    void TearDown() override {
        delete imports::DL7Form;
        imports::DL7Form = nullptr;
        PelagorTest::TearDown();
    }
    // A fixture copied under the test's root (in `folder` when given), by its own name or `asName`.
    std::string Fixture(const std::string& name, const std::string& folder = "", const std::string& asName = "") {
        const std::string dir = Scratch(folder);
        std::filesystem::create_directories(dir);
        return WriteText(dir + "/" + (asName.empty() ? name : asName),
                         ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/import/divelog/" + name));
    }
    static std::vector<std::string> Lines(const std::string& path) {
        vcl::TStringList list;
        list.LoadFromFile(path);
        return list.Lines();
    }
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    // The stand-ins' log, only the names.
    static std::vector<std::string> Phases() {
        std::vector<std::string> names;
        for (const std::string& call : common::UnsetHookCalls())
            names.push_back(call.substr(0, call.find(' ')));
        return names;
    }
    const std::vector<std::string>& Buffer() const { return imports::State().DiveFileLines.Lines(); }
};
