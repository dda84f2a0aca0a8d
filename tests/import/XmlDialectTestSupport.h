#pragma once
// What the tests of the foreign XML dialects share: a selection window whose list and text they read, the
// current dive's texts as the import frame resets them, and the lines of a hand-made file.
#include <memory>
#include <string>
#include <vector>

#include "import/roads/ImportMain.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "import/xml/XmlDialects.h"
#include "support/fixture.h"
#include "vcl/StringList.h"

class XmlDialectTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        form = std::make_unique<imports::TSelectForm>();
        imports::SelectForm = form.get();
        // The dialects append to a pane that the selected-dive frame has emptied of its initial text.
        form->RichEditSelect.Lines().Clear();
        imports::ResetCurrentDiveTexts(imports::State().Main.CurrentDiveValues, true);
    }
    void TearDown() override {
        imports::SelectForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }

    void LoadFixture(const std::string& name) {
        lines.Clear();
        ASSERT_TRUE(lines.LoadFromFile(std::string(PELAGOR_TEST_DATA_DIR) + "/import/xml/" + name));
    }
    // A file of its declaration, a root and the given lines (a line may hold several, split at "\n").
    void LoadLines(const std::vector<std::string>& body) {
        lines.Clear();
        lines.Add("<?xml version=\"1.0\"?>");
        lines.Add("<Root>");
        for (const std::string& text : body) {
            std::size_t from = 0;
            for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
                lines.Add(text.substr(from, at - from));
            lines.Add(text.substr(from));
        }
    }

    static std::vector<std::string> All(const vcl::TStrings& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(list[i]);
        return out;
    }
    std::vector<std::string> ListLines() const { return All(form->ListBox.Items()); }
    std::vector<std::string> SummaryLines() const { return All(form->RichEditSelect.Lines()); }
    static std::string& Current(int n) { return imports::State().Main.CurrentDiveValues[n]; }

    std::unique_ptr<imports::TSelectForm> form;
    vcl::TStringList lines;
    imports::XmlScanState scan;
};
