// The XML dive import over any bytes as a file: the list pass, then the fill pass of the first and of the last
// dive it counted, as the dive list makes them. Each call returns, lists nothing without a dive, leaves the
// record's sample count within its arrays, and two readings of a strokes file offer one SmartTrak text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "ScratchFolder.h"
#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/files/GfsRecord.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/StringList.h"

using namespace common;
using namespace profile;

namespace {
vcl::TStringList listLines, shownLines;
int smartTrakTexts = 0;
}  // namespace

// What the harness does not link: the windows, the stroke text writer, the method table and the dialects of the
// other makers' programs.
namespace imports {
vcl::TStrings* SelectListLines() {
    return &listLines;
}
vcl::TStrings* SelectTextLines() {
    return &shownLines;
}
void StartXmlProgress(int, bool) {}
void StepXmlProgress() {}
bool RunDiveMaresBranch(const vcl::TStrings&, XmlScanState&) {
    return true;
}
bool RunDiveSmartProBranch(const vcl::TStrings&, XmlScanState&) {
    return true;
}
}  // namespace imports

DecoMethodTableData profile::DecoMethodTable = [] {
    DecoMethodTableData t;
    for (int m = 0; m < MethodCapacity; ++m) {
        t.MethodEnabled[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(m % 2);
        t.CompartmentCount[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(m);
    }
    return t;
}();

// The gas table's storage is in xmldialects_tables.cpp (clang cannot build its type): the names a record's
// mixture is looked up by are made in place.
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);

namespace {

bool SetUpGasNames() {
    for (auto& language : GasMixtureTable.MixtureNameTexts)
        for (std::string& name : language)
            new (&name) std::string("Miscela");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool gasNames = SetUpGasNames();
    FUZZ_CHECK(gasNames);
    static const std::string file = ScratchFolder("xmldive") + "/dive.xml";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CollectedFindings found;
    shared::State().Language.LanguageIndex = static_cast<int>(size % 3);
    listLines.Clear();
    const int strokeTexts = smartTrakTexts;
    // The SmartTrak text writer only counts the texts offered.
    imports::SmartTrakTextWriterHook() = [](const std::string&) { ++smartTrakTexts; };

    const int dives = imports::ImportDiveXmlFile(file, "DiveXml", 0);
    FUZZ_CHECK(dives >= 0);
    const std::string dialect = imports::FileState().ImportXmlDialect;
    if (dialect == "ZeviVaz")
        FUZZ_CHECK(dives > 0 || listLines.Count() == 0);
    else
        FUZZ_CHECK(listLines.Count() == 0);
    for (int wanted : {1, dives}) {
        if (wanted < 1)
            continue;
        shownLines.Clear();
        const int got = imports::ImportDiveXmlFile(file, "DiveXml", wanted);
        FUZZ_CHECK(got >= 0 && got <= dives);
        FUZZ_CHECK(imports::FileState().ImportXmlDialect == dialect);
    }
    if (dialect == "DiveToStrokes")
        FUZZ_CHECK(dives == 0 && smartTrakTexts == strokeTexts + 1);  // two readings make one pair
    const GfsRecord& r = imports::FileState().StagedGfsRecord;
    FUZZ_CHECK(r.Number_of_samplings <= GfsMaxSamples);
    FUZZ_CHECK(imports::State().DiveXmlLines.Count() >= 0);
    return 0;
}
