// The closing of a session in the running program, with a diver whose lists name files outside his folder: the
// closing refuses each such name once, goes on with the rest, merges only the DL7 copies the import placed and
// leaves every file outside the data folder exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "research/DiverKeys.h"
#include "research/DiverValues.h"
#include "research/closing/SessionClosing.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

const std::string kFirst = "2016-02-01 10-25-00";
const std::string kSecond = "2016-02-01 14-00-00";

// A DL7 copy of one dive as the import leaves it: the six header lines, the series line, the dive's segments.
std::string Dl7Copy(const std::string& stamp) {
    return "FSH|^~<>{}|KEL^1|ZXL^1|" + stamp +
           "|\r\nZRH|ME|1|\r\nZAR{\r\nZAR|x|\r\nZAR}\r\nZPD|||\r\n"
           "ZAR{series containing dives}\r\nZDH|1||I|Q20S|" +
           stamp + "||12.5|FO2||0.000|\r\nZDT|1|| 10.00|" + stamp + "| 18| 50|\r\n";
}

class ClosingLists : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(GetParam());
        ShowFrame();
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        sessionName = session.SessionName;
        EnrolOnlyDiver(session, [](research::Subacqueo& diver) {
            diver.DataBlock[1] = "2";
            diver.DataBlock[2] = "2";
        });
        vcl::modal::ClearRecords();
    }

    // The diver's two validated dives, their DL7 copies beside his attached logbook, and lists that also name
    // the user's own files outside the data folder (each a sentinel whose bytes must not change).
    void FillDiver() {
        WithoutDiverDialog([this] {
            research::Subacqueo d;
            ASSERT_FALSE(d.DiverFolder.empty());
            std::filesystem::create_directories(vcl::NativePath(d.DiverFolder));
            const std::string downloads = Scratch("downloads") + "/";
            const std::string mine = Scratch("mydocs") + "/";
            const std::string victim = Scratch("victim") + "/";
            for (const std::string& folder : {downloads, mine, victim})
                std::filesystem::create_directories(vcl::NativePath(folder));
            for (const std::string& f : {victim + "entry.txt", victim + "day.txt", mine + "thesis-part1.odt",
                                         mine + "thesis-part2.odt", mine + kSecond + ".zxl"})
                sentinels[f] = ReadText(WriteText(f, "my own " + vcl::ExtractFileName(f) + "\r\n"));
            // Names that climb out of the diver's folder to the sentinels, as a hand-edited list would have them.
            const std::string up =
                std::filesystem::relative(vcl::NativePath(victim), vcl::NativePath(d.DiverFolder)).string() + "/";
            plannedEntry = up + "entry";
            dayEntry = up + "day";

            AddDive(d, kFirst, "10:25", "00:00");
            AddDive(d, kSecond, "14:00", "01:30");
            WriteText(d.PlannedDivesListFile, kFirst + "\r\n" + plannedEntry + "\r\n" + kSecond + "\r\n");
            WriteText(d.DayFormsListFile, dayEntry + "\r\n");
            WriteText(d.SurfaceIntervalsListFile, "thesis-part201:00\r\n");
            const std::string logbook = WriteText(downloads + "logbook.log", "log\r\n");
            WriteText(d.ComputerFilesListFile, logbook + "\r\n");
            research::FileAggiunto(logbook).MarkCheckedAndSave();
            first = WriteText(downloads + kFirst + ".zxl", Dl7Copy("20160201102500"));
            second = WriteText(downloads + kSecond + ".zxl", Dl7Copy("20160201140000"));
            leftOut = {mine + "thesis-part1.odt", mine + "thesis-part2.odt", mine + kSecond + ".zxl"};
            WriteText(d.Dl7FilesListFile, first + "\r\n" + leftOut[0] + "\r\n" + second + "\r\n" + leftOut[1] + "\r\n" +
                                              leftOut[2] + "\r\n");
        });
    }

    static void AddDive(const research::Subacqueo& d, const std::string& name, const std::string& start,
                        const std::string& interval) {
        research::ModuloImmersione f;
        f.SetFormFile(d.DiverFolder + "/" + name + ".txt");
        f.values[0] = "X";
        f.values[1] = "2016-02-01";
        f.values[4] = interval;
        f.values[5] = start;
        f.Save();
    }

    // The boxes of the closing that hold every one of `parts`.
    static int BoxesWith(const std::vector<std::string>& parts) {
        int n = 0;
        for (const auto& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox &&
                std::all_of(parts.begin(), parts.end(),
                            [&r](const std::string& part) { return r.text.find(part) != std::string::npos; }))
                ++n;
        return n;
    }

    std::string sessionName, plannedEntry, dayEntry, first, second;
    std::vector<std::string> leftOut;
    std::map<std::string, std::string> sentinels;
};

}  // namespace

TEST_P(ClosingLists, NamesOutsideTheDiversFolderAreRefusedOnceAndNothingOutsideIsTouched) {
    FillDiver();
    vcl::modal::Answer(vcl::mrOk);  // close the session now; the report and notices are only passed over
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    research::CloseSession();

    for (const auto& [file, bytes] : sentinels)
        EXPECT_EQ(ReadText(file), bytes) << file;
    // Each refused entry is told once, by its list, though the check, the export and the deletion all read it.
    EXPECT_EQ(BoxesWith({"\"" + plannedEntry + "\"", "Elenco delle immersioni programmate.txt"}), 1);
    EXPECT_EQ(BoxesWith({"\"" + dayEntry + "\"", "Elenco delle schede giornaliere.txt"}), 1);
    // The DL7 merge tells every file it left alone, in one box.
    EXPECT_EQ(BoxesWith({"Elenco dei files in formato KelDL7.txt", leftOut[0], leftOut[1], leftOut[2]}), 1);

    // The rest went on: the import's two copies made one series in the first one's file, the session closed.
    EXPECT_FALSE(vcl::FileExists(second));
    std::string merged;
    for (const std::string& line : vcl::SplitLines(ReadText(first)))
        merged += research::DeCriptoLinea(line) + "\n";
    EXPECT_NE(merged.find("containing 2 dives}"), std::string::npos) << merged;
    EXPECT_NE(merged.find("ZDH|2||I|Q20S|20160201140000"), std::string::npos) << merged;
    EXPECT_NE(ReadText(app::MainForm->Shared.ProgramPaths.ClosedSessionListFile).find(sessionName), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, ClosingLists, ::testing::Values(0, 1, 2));
