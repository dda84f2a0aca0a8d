#pragma once
// The windows the XML import writes into (the XML buffer and the dive list), English, "." as the decimal mark.
#include <string>

#include "common/BufferForms.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/windows/SelectForm.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

class XmlImportTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::State().Language.LanguageIndex = 1;
        vcl::SetDecimalSeparator('.');
        common::XmlForm = new common::TXmlForm();
        common::InstallBufferForms();
        imports::SelectForm = new imports::TSelectForm();
        // The decoders append to a pane that the selected-dive frame has emptied of its initial text.
        imports::SelectForm->RichEditSelect.Lines().Clear();
    }
    void TearDown() override {
        delete imports::SelectForm;
        imports::SelectForm = nullptr;
        delete common::XmlForm;
        common::XmlForm = nullptr;
        PelagorTest::TearDown();
    }
    static std::string Fixture(const std::string& name) { return PELAGOR_TEST_DATA_DIR "/import/xml/" + name; }
    static const std::vector<std::string>& Listed() { return imports::SelectForm->ListBox.Items().Lines(); }
    static const std::vector<std::string>& Shown() { return imports::SelectForm->RichEditSelect.Lines().Lines(); }
};
