// The bound on the station's record, list and form files: one past it is told once, by name, and not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

class StationFileLimit : public PelagorTest {};

TEST_F(StationFileLimit, AFileBeyondTheLimitIsToldByNameAndNotRead) {
    const std::string path = Scratch("Elenco dei nomi.txt");
    WriteText(path, "ROSSI MARIO 1970-05-31\r\nBIANCHI LUCA 1980-01-01\r\n");
    std::string bytes;
    vcl::TStringList lines;
    {
        CollectedFindings findings;
        EXPECT_EQ(ReadStationFile(path, bytes), StationFileRead::Read);
        EXPECT_TRUE(LoadStationLines(path, lines));
        EXPECT_EQ(lines.Count(), 2);
        EXPECT_TRUE(findings.Findings().empty());
    }
    // A sparse file: its size is what is looked at, before a byte of it is read.
    std::filesystem::resize_file(vcl::NativePath(path), static_cast<std::uintmax_t>(kLargestStationFile) + 1);
    CollectedFindings findings;
    EXPECT_EQ(ReadStationFile(path, bytes), StationFileRead::TooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(LoadStationLines(path, lines));
    EXPECT_EQ(lines.Count(), 0);
    ASSERT_EQ(findings.Findings().size(), 2u);
    EXPECT_EQ(findings.Findings()[0].Text.En,
              "The file \"" + path +
                  "\" is larger than 64 MB, more than any file of the collected data holds: it is "
                  "not read.");
    EXPECT_EQ(ReadStationFile(Scratch("missing.txt"), bytes), StationFileRead::Unreadable);
}

}  // namespace
