// The start the user confirms in the date-time window reaches the dive that asked for it, on the program's own
// windows: the window closes, the frame becomes the active window again (its activation forgets the chosen moment
// for the next new dive), and only then does the caller read the answer.
#include <gtest/gtest.h>

#include <string>

#include <QDate>
#include <QDateTimeEdit>
#include <QTime>

#include "MainWindowFixture.h"
#include "common/DateCheck.h"
#include "import/roads/ImportFileState.h"
#include "profile/files/GfsFile.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

class PickedStart : public MainWindowTest {
protected:
    // Answers the date-time window as a user does: sets its pickers, then OK.
    static void ConfirmStart(const QDate& date, const QTime& time) {
        vcl::modal::Script([date, time](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, DataTimePickerForm);
            if (r.subject != DataTimePickerForm)
                return static_cast<int>(vcl::mrCancel);
            DataTimePickerForm->DatePicker.Edit()->setDate(date);
            DataTimePickerForm->TimePicker.Edit()->setTime(time);
            DataTimePickerForm->OKbtnClick(&DataTimePickerForm->OKbtn);
            return static_cast<int>(vcl::mrOk);
        });
    }
};

// A SmartTrak text whose name holds no date, opened twice in one run with two starts: each time the dive is
// stored at the start confirmed and opens as a profile, never refused for a date of the year 1.
TEST_F(PickedStart, ADatelessSmartTrakTextStartsAtTheConfirmedMomentAndOpens) {
    Start(0);
    ShowFrame();
    const std::string text = ReadText(std::string(PELAGOR_TEST_DATA_DIR) +
                                      "/import/divelog/SmartTrak 2005-07-14 "
                                      "10-20-30.txt");
    struct Case {
        QDate date;
        QTime time;
        const char* stamp;
        const char* dateAndHour;
    };
    const Case cases[] = {{QDate(2019, 6, 15), QTime(9, 30, 0), "2019-06-15 09-30-00", "2019-06-15 09-30-00"},
                          {QDate(2021, 1, 2), QTime(17, 5, 9), "2021-01-02 17-05-09", "2021-01-02 17-05-09"}};
    int opened = 0;
    for (const Case& c : cases) {
        vcl::modal::ClearRecords();
        const std::string file = WriteText(Scratch("plongee-sans-date.txt"), text);
        std::string stored;
        vcl::modal::Answer(vcl::mrOk);  // the notice that the text may hold a dive
        ConfirmStart(c.date, c.time);
        vcl::modal::Answer(vcl::mrOk);  // store it
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
            EXPECT_EQ(dialog->FileName, c.stamp);
            stored = Scratch(std::string(c.stamp) + ".gfs");
            dialog->FileName = stored;
            return static_cast<int>(vcl::mrOk);
        });
        MainForm->OpenDialog.FileName = file;
        MainForm->FileOpen1Execute(nullptr);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        for (const vcl::ModalRecord& shown : vcl::modal::Records())
            EXPECT_EQ(shown.text.find("not a valid profile"), std::string::npos) << shown.text;
        EXPECT_EQ(imports::FileState().ImportedDiveLabel, c.stamp);
        ASSERT_TRUE(vcl::FileExists(stored)) << c.stamp;
        GfsRecord record;
        ASSERT_EQ(ReadGfsFile(stored, GasMixtureTable, record), GfsReadResult::Read);
        EXPECT_EQ(std::string(record.Date_and_hour, 19), c.dateAndHour);
        ASSERT_EQ(MainForm->MDIChildCount(), ++opened);
        EXPECT_EQ(MainForm->ActiveMDIChild()->Caption(), stored);
    }
}

// The start of the next dive, confirmed in the window for a chain of dives, is the moment the check gives back:
// the frame's activation between the window's close and the reading does not turn it into the year 1.
TEST_F(PickedStart, TheNextDivesStartIsTheMomentConfirmed) {
    Start(1);
    ShowFrame();
    ConfirmStart(QDate(2016, 2, 1), QTime(12, 0, 0));
    EXPECT_EQ(NormaliseNextDiveStartDateTime("2016-02-01 10-30-00"), "2016-02-01 12-00-00");
    ConfirmStart(QDate(2016, 2, 3), QTime(8, 15, 30));
    EXPECT_EQ(NormaliseNextDiveStartDateTime("2016-02-01 10-30-00"), "2016-02-03 08-15-30");
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
}

}  // namespace
