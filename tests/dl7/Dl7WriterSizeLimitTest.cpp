// The writers that read a DL7 file back to change it refuse one larger than any dive file before reading it, with
// the message every reader gives, and leave it as it was. The huge files are sparse: they take no disk room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Dl7ZxlFixture.h"
#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace dl7test;
using namespace common;

namespace {

class Dl7WriterSizeLimit : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        file = documentsDir + "/2016-02-01 10-00-00.zxl";
        head = ZxlTwoDives();
        WriteText(file, head);
        // Staged as the import stages it, so that every writer would otherwise go through.
        vcl::TStringList lines;
        lines.LoadFromFile(file);
        CollectedFindings quiet;
        dl7::KelDL7forPlg read(file, lines);
        // One byte past the limit.
        std::filesystem::resize_file(vcl::NativePath(file), kLargestDiveFile + 1);
    }
    static dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }
    // The size, the first bytes and the time of the last change: what a write would have changed.
    struct Look {
        std::uintmax_t size;
        std::string start;
        std::filesystem::file_time_type changed;
        bool operator==(const Look&) const = default;
    };
    Look LookAt() const {
        const std::filesystem::path p = vcl::NativePath(file);
        std::ifstream in(p, std::ios::binary);
        std::string start(head.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        return {std::filesystem::file_size(p), start, std::filesystem::last_write_time(p)};
    }
    std::string Refusal() const {
        return "The file \"" + file + "\" is larger than 256 MB, more than any dive file holds: it is not opened.";
    }

    std::string file, head;
};

}  // namespace

TEST_F(Dl7WriterSizeLimit, EachWriterRefusesAHugeFileAndLeavesIt) {
    const Look before = LookAt();
    ASSERT_EQ(before.start, head);
    struct Case {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"rewrite after a Doppler edit",
         [&] {
             Staging().Dives[0].DopplerRows[0].DopplerFileName = "rec.wav";
             return dl7::RewriteDl7Export(file, 0, Staging());
         }},
        {"append of the dive form",
         [&] {
             dl7::Dl7DiveFormValues form;
             form.Purpose = "Sightseing";
             dl7::DopplerRecordingsInput doppler;
             dl7::Dl7HeaderInputs header;
             return dl7::AppendDiveToDl7File(file, form, doppler, header, Staging());
         }},
        {"header in front",
         [&] {
             dl7::Dl7HeaderInputs header;
             header.Moment = "20160202120000";
             return dl7::CreateDl7FileHeader(file, header, Staging());
         }},
    };
    for (const Case& c : cases) {
        CollectedFindings found;
        EXPECT_FALSE(c.write()) << c.what;
        std::vector<std::string> told;
        for (const Finding& f : found.Findings())
            told.push_back(f.Text.En);
        EXPECT_EQ(told, std::vector<std::string>{Refusal()}) << c.what;
        EXPECT_TRUE(LookAt() == before) << c.what;
        EXPECT_TRUE(dl7::State().ImportArea.Dl7FileBeingRewritten.empty()) << c.what;
    }
}
