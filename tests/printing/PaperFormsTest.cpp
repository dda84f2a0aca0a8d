/*
 * Drives the printing of the diver's research form and the federation's dive forms, from record
 * files to the saved page bitmap and the printer call. SetUp opens a research session, stores one
 * complete diver and puts recorders in place of the print dialog, the password dialog and the
 * launcher. The dive form tests write their day, dive and list files, then build the diver and
 * print. Results are read from the page files, the print list, the message records and the
 * launcher. Layout checks skip the drawing and compare positions and texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/SharedState.h"
#include "printing/PaperForms.h"
#include "printing/windows/PageDrawer.h"
#include "research/DiverValues.h"
#include "research/ResearchFixture.h"
#include "research/diver/DiverPages.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

using printing::PageItem;
using printing::PageLayout;

namespace {

// Name and birth date together identify the current diver and begin the file names of his pages,
// while messages show only the name part.
const std::string kKey = "ROSSI MARIO 1970-05-31";

// A research session with one complete diver, the page drawer, a print dialog and a launcher that record.
class PaperFormsTest : public ResearchTest {
protected:
    // The order matters: the base fixture first, then the date and the paths, so that they are in
    // place when the session is opened, then the diver's key, which a Subacqueo needs beforehand
    // because it is created without an argument.
    void SetUp() override {
        ResearchTest::SetUp();
        answer.date = "2007-03-04";
        shared::ProgramPaths& p = shared::State().ProgramPaths;
        p.ProgramFolder = programDir + "/";
        p.ThumbnailFile = Scratch("user") + "/Miniatura.bmp";
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        ASSERT_TRUE(vcl::FileExists(p.PrintListFile));
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        {
            // The object that saves ends with this block. Tests build their own diver from the
            // saved state, and only the folder is remembered for writing form files.
            research::Subacqueo d;
            FillRossiDiver(d);
            d.Save();
            diverFolder = d.DiverFolder;
        }
        printing::InstallPageDrawer();
        // Counts each request and answers with confirmPrint, so a test can decline the print by
        // clearing that flag.
        printing::FormHooks().ConfirmPrint = [this] {
            ++printDialogs;
            return confirmPrint;
        };
        // Stands in for the user: a text in typedPassword is entered as the password, a null
        // pointer closes the dialog as cancelled.
        research::DiverPages().ShowPasswordDialog = [this] {
            ++passwordDialogs;
            research::DiverState& d = research::State().Diver;
            if (typedPassword)
                d.EnteredPersonalPassword = typedPassword;
            else
                d.PasswordDialogCancelled = true;
        };
        launcher = &vcl::InstallLaunchRecorder();
        // Messages from the setup must not turn up in what Messages() returns to a test.
        vcl::modal::ClearRecords();
    }

    // The diver as the print items build him; `password` protects him with that personal password.
    research::Subacqueo Diver(const char* password = nullptr) {
        research::Subacqueo d;
        if (password) {
            std::string typed = password;
            // The stored password is the hash of the typed one. Both settings live only in the
            // returned object and are not saved here, so a later Diver() without a password is
            // unprotected again.
            d.StoredPassword = research::HashPersonalPassword(typed);
            d.PasswordProtected = true;
        }
        return d;
    }

    std::string PrintFile(const std::string& name) const {
        return shared::State().ProgramPaths.PrintFolder + "/" + name;
    }
    // Reads the list from disk in its order and keeps repeated entries, since printing the same
    // page twice is expected to list it twice.
    std::vector<std::string> Listed() const {
        vcl::TStringList l;
        l.LoadFromFile(shared::State().ProgramPaths.PrintListFile);
        std::vector<std::string> lines;
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(l[i]);
        return lines;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }

    // A dive form file of the diver's folder, unscrambled (the reader takes a line that begins with a quote).
    void WriteDiveForm(const std::string& name, const research::RecordValues& v) {
        WriteText(diverFolder + "/" + name + ".txt",
                  research::BuildRecordLine(v, research::kRecordFieldCount, research::RecordLineForm::Quoted) + "\r\n");
    }
    void WriteDayForm(const std::string& day, const std::string& programme, const std::string& plan) {
        // The day serves both as file name and as field 1; fields 8 and 10 hold programme and
        // plan, and the others stay empty.
        research::RecordValues v{};
        v[1] = day;
        v[8] = programme;
        v[10] = plan;
        WriteText(
            diverFolder + "/" + day + ".txt",
            research::BuildRecordLine(v, research::kDayFormFieldCount, research::RecordLineForm::Quoted) + "\r\n");
    }
    // Dives carried out: their forms, the list and the diver's count of dives done.
    void WriteDoneDives(const std::vector<std::string>& names) {
        std::string list;
        for (const std::string& n : names)
            list += n + "\r\n";
        WriteText(diverFolder + "/" + printing::kDoneDivesListName, list);
        // The count is saved through this separate object, so tests call Diver() after this method
        // to get a diver that carries it.
        research::Subacqueo d;
        d.DataBlock[2] = std::to_string(names.size());
        d.Changed = true;
        d.SaveDataBlock();
    }
    // A dive already carried out, which the X in field 0 marks. Only field 1 follows the argument:
    // the written date in field 2 stays 4 July 2010. The pressures and the tank size feed the
    // expected gas figures, (200 - 50) bar x 15 litres = 2250 litres.
    static research::RecordValues Dive(const std::string& day) {
        research::RecordValues v{};
        v[0] = "X";
        v[1] = day;
        v[2] = "04 luglio 2010 09:05";
        v[5] = "09:05";
        v[6] = "09:50";
        v[8] = "1,20";
        v[9] = "18";
        v[10] = "00:40";
        v[13] = "200";
        v[14] = "50";
        v[15] = "15";
        v[17] = "Aria";
        v[20] = "ITALIA-TOSCANA-LIVORNO-PORTOFERRAIO-DARSENA";
        v[21] = "42,816666";
        v[22] = "10,316666";
        v[24] = "0";
        v[26] = "Relitto del traghetto, boa gialla";
        v[31] = "6";
        v[65] = "Bianchi";
        v[70] = "5x";
        return v;
    }

    // Some ink of the drawn text (darker than the boxes' grey) in the 40 x 12 pixels from (x, y).
    static bool InkAt(vcl::TBitmap& page, int x, int y) {
        for (int j = y; j < y + 12; ++j)
            for (int i = x; i < x + 40; ++i) {
                // A value of -1 stands for no pixel and is not counted. The two low bytes, red and
                // green in a TColor, must both be under 100; blue is not looked at.
                const vcl::TColor c = page.Canvas().Pixels(i, j);
                if (c != static_cast<vcl::TColor>(-1) && (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100)
                    return true;
            }
        return false;
    }
    static void SaveArtifact(const std::string& path, const std::string& name) {
        // Overwrites the copy of an earlier run; without that option copy_file would throw the
        // second time.
        std::filesystem::copy_file(path, ArtifactDir() + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }

    std::string diverFolder;
    vcl::LaunchRecorder* launcher = nullptr;
    int printDialogs = 0;
    int passwordDialogs = 0;
    bool confirmPrint = true;
    const char* typedPassword = nullptr;
};

}  // namespace

TEST(PaperFormTexts, DrawnValuesTakeTheirPrintedForms) {
    EXPECT_EQ(printing::SlashedDate("2007-03-04"), "04/03/2007");
    struct Extra {
        const char* field;
        const char* drawn;
    };
    // A mark after the digits is dropped and 60 minutes make an hour, so 75' gives 01:15. A marked
    // zero is drawn as a bare 00, unlike the empty field.
    for (const Extra& e : {Extra{"", "00:00"}, Extra{"5x", "00:05"}, Extra{"75'", "01:15"}, Extra{"0m", "00"}})
        EXPECT_EQ(printing::ExtraMinutesText(e.field), e.drawn) << e.field;
    EXPECT_EQ(printing::ClockMinutes("00:40") + printing::ClockMinutes("00:05"), 45);

    const std::string hundred(100, 'x');
    // The limit is three times the line width, 162 = 3 x 54. A hundred characters fill one line
    // and 46 places of the next; the third is returned empty, so callers get three entries all the
    // same.
    const std::vector<std::string> old = printing::SplitIntoThreeLines(hundred, 162, 54);
    EXPECT_EQ(old, (std::vector<std::string>{std::string(54, 'x'), std::string(46, 'x'), ""}));
    const std::vector<std::string> e = printing::SplitIntoThreeLines(hundred, 120, 40);
    EXPECT_EQ(e, (std::vector<std::string>{std::string(40, 'x'), std::string(40, 'x'), std::string(20, 'x')}));

    EXPECT_EQ(printing::DisplayNameOfKey(kKey), "ROSSI MARIO");
    // Each reserved or control character in this name becomes one blank. The \x01 escape ends
    // before the L, because L is not a hexadecimal digit.
    EXPECT_EQ(printing::SafeFileNameComponent("A/B\\C:D*E?F\"G<H>I|J\tK\x01L M"), "A B C D E F G H I J K L M");
}

TEST_F(PaperFormsTest, ResearchFormDrawsTheDiverOnTheLanguagesPictureSavesListsAndPrints) {
    const research::Subacqueo diver = Diver();
    ASSERT_TRUE(diver.Complete);
    printing::PrintResearchForm(diver);

    const std::string page = PrintFile(kKey + " Modulo 1.bmp");
    ASSERT_TRUE(vcl::FileExists(page));
    EXPECT_EQ(Listed(), (std::vector<std::string>{page}));
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(launcher->calls, (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, page, {}, false}}));
    EXPECT_EQ(passwordDialogs, 0);
    EXPECT_TRUE(Messages().empty());
    SaveArtifact(page, "research form.bmp");

    // The layout: fields 0 and 2 to 20 at their positions, never field 1; the session's start date last.
    const PageLayout layout = printing::ResearchFormLayout(diver, "04/03/2007", "x");
    // Field 0 and fields 2 to 20 make 20 items, and the date is the twenty-first.
    ASSERT_EQ(layout.Items.size(), 21u);
    // Fields 0 and 2 (operator and base code) are the session's.
    EXPECT_EQ(layout.Items.front(), (PageItem{105, 184, "XYZ"}));
    EXPECT_EQ(layout.Items[1], (PageItem{389, 184, "F001"}));
    EXPECT_EQ(layout.Items[2], (PageItem{550, 184, "Suunto"}));
    EXPECT_EQ(layout.Items.back(), (PageItem{390, 1022, "04/03/2007"}));

    vcl::TBitmap drawn;
    drawn.LoadFromFile(page);
    // 794 x 1123 pixels is an A4 sheet at 96 dots per inch.
    EXPECT_EQ(drawn.Width(), 794);
    EXPECT_EQ(drawn.Height(), 1123);
    for (const PageItem& item : layout.Items)
        EXPECT_TRUE(InkAt(drawn, item.X, item.Y)) << item.Text;
    EXPECT_FALSE(InkAt(drawn, 298, 184));  // the diver's own code stays off the page

    // A second print deletes the first page before drawing its own; both paths stay listed.
    confirmPrint = false;
    printing::PrintResearchForm(diver);
    EXPECT_EQ(Listed(), (std::vector<std::string>{page, page}));
    // Declining comes after the page is drawn and listed, so only the launcher call is missing.
    EXPECT_EQ(launcher->calls.size(), 1u);
}

TEST_F(PaperFormsTest, ResearchFormOfAnIncompleteDiverOrWithoutItsPictureSaysWhatItShould) {
    research::Subacqueo diver = Diver();
    diver.Complete = false;
    // The answer is queued before the call, because the message box takes it while the print
    // function is still running.
    vcl::modal::Answer(vcl::mrOk);
    printing::PrintResearchForm(diver);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Il sub ROSSI MARIO non ha ancora completamente compilato il "
                                                    "modulo."}));
    EXPECT_FALSE(vcl::FileExists(PrintFile(kKey + " Modulo 1.bmp")));

    // English with "Allegato A.bmp" present and "Allegato AL1.bmp" missing: nothing printed, nothing said.
    vcl::modal::ClearRecords();
    diver.Complete = true;
    shared::State().Language.LanguageIndex = 1;
    vcl::DeleteFile(programDir + "/Allegato AL1.bmp");
    printing::PrintResearchForm(diver);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(vcl::FileExists(PrintFile(kKey + " Modulo 1.bmp")));
    EXPECT_EQ(printDialogs, 0);
}

// Each language prints on its own page picture, titled and captioned in that language (its picture is kept in the
// artifacts for a reader to look at).
TEST_F(PaperFormsTest, TheResearchFormPrintsOnThePageOfEachLanguage) {
    const research::Subacqueo diver = Diver();
    const std::string page = PrintFile(kKey + " Modulo 1.bmp");
    std::vector<std::string> printed;
    for (int language : {0, 1, 2}) {
        shared::State().Language.LanguageIndex = language;
        printing::PrintResearchForm(diver);
        ASSERT_TRUE(vcl::FileExists(page)) << language;
        vcl::TBitmap picture;
        picture.LoadFromFile(page);
        EXPECT_TRUE(InkAt(picture, 105, 184)) << "the operator's code at its place, language " << language;
        std::string bytes;
        // Each language writes the same file name, so the bytes must be read before the next pass
        // replaces them.
        ASSERT_TRUE(vcl::ReadFileBytes(page, bytes));
        printed.push_back(bytes);
        SaveArtifact(page, "research form " + std::to_string(language) + ".bmp");
    }
    // All three pairs are compared, since two differences alone would not exclude that the first
    // and the third are equal.
    EXPECT_NE(printed[0], printed[1]);
    EXPECT_NE(printed[1], printed[2]);
    EXPECT_NE(printed[0], printed[2]);
}

TEST_F(PaperFormsTest, PasswordMatrixForTheResearchOldAnd2005Forms) {
    WriteDayForm("2010-07-04", "Ricreativo", "Tabelle");
    WriteDiveForm("2010-07-04 09-05-00", Dive("2010-07-04"));
    WriteDoneDives({"2010-07-04 09-05-00"});
    const std::string wrong =
        "La password non è corretta e quindi la stampa dei dati del sub ROSSI MARIO non è consentita.\n\n"
        "Digita nuovamente la password.";
    const std::string finished =
        "Premi il pulsante \"OK\" solo quando la stampante avrà terminato la stampa del "
        "modulo del sub ROSSI MARIO oppure nel caso in cui la stampa sia stata annullata!";
    struct Case {
        const char* name;
        const char* stored;  // the diver's personal password, none when null
        const char* typed;   // what the dialog gives, cancelled when null
        bool prints;
    };
    const Case cases[] = {{"none", nullptr, nullptr, true},
                          {"right", "segreto", "segreto", true},
                          {"wrong", "segreto", "sbagliato", false},
                          {"cancelled", "segreto", nullptr, false}};
    enum Kind { Research, Old, New2005 };
    // Twelve runs: three forms with four password situations each. Messages, launcher calls and
    // the typed password are set anew every time, so a run is judged alone.
    for (Kind kind : {Research, Old, New2005}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(kind));
            vcl::modal::ClearRecords();
            launcher->calls.clear();
            typedPassword = c.typed;
            const research::Subacqueo diver = Diver(c.stored);
            // Only a wrong password brings up the refusal; a cancelled dialog ends the print in
            // silence.
            const bool wrongPassword = c.stored && c.typed && !c.prints;
            if (wrongPassword)
                vcl::modal::Answer(vcl::mrOk);
            // The research form of a protected diver asks the user to wait until the printer is
            // done and needs an OK; the dive forms ask nothing. An answer is queued only where a
            // message is due, so none is left for the final check.
            if (kind == Research && c.stored && c.prints)
                vcl::modal::Answer(vcl::mrOk);
            switch (kind) {
                case Research:
                    printing::PrintResearchForm(diver);
                    break;
                case Old:
                    printing::PrintOldFederationDiveForms(diver);
                    break;
                case New2005:
                    printing::PrintFederationDiveForms2005(diver);
                    break;
            }
            EXPECT_EQ(launcher->calls.size(), c.prints ? 1u : 0u);
            std::vector<std::string> expected;
            if (wrongPassword)
                expected.push_back(wrong);
            if (kind == Research && c.stored && c.prints)
                expected.push_back(finished);
            EXPECT_EQ(Messages(), expected);
            // Typed and entered password must be wiped after each run, whether it printed, was
            // refused or was cancelled.
            EXPECT_TRUE(research::State().Diver.TypedPersonalPassword.empty());
            EXPECT_TRUE(research::State().Diver.EnteredPersonalPassword.empty());
            // A protected diver's research page is gone once the printer is done, and never listed.
            if (kind == Research && c.stored) {
                EXPECT_FALSE(vcl::FileExists(PrintFile(kKey + " Modulo 1.bmp")));
            }
        }
    }
    // A leftover answer would mean that an expected message never came.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
}

TEST_F(PaperFormsTest, OldFormsLayOutTheDiveAsThe2003And2004Pages) {
    research::ModuloImmersione form;
    form.values = Dive("2010-07-04");
    form.values[26] = std::string(100, 'p');
    form.values[27] = "9";
    form.values[28] = "5";
    form.values[29] = "3";
    printing::OldPageFacts facts{"ROSSI MARIO", "Didattico", "RO123", "Suunto", "Club Sub Pisa", "", programDir + "/"};
    // The programme "Didattico" gives page C. Further down an empty programme gives D, and true as
    // the last argument gives the booklet's page E.
    const PageLayout cd = printing::OldFederationLayout(form, facts, false);
    EXPECT_EQ(cd.Background, programDir + "/Allegato C.bmp");
    // Position and text must both match, so a value drawn in the wrong place counts as missing.
    const auto has = [](const PageLayout& page, const PageItem& item) {
        for (const PageItem& i : page.Items)
            if (i == item)
                return true;
        return false;
    };
    // The total is 00:40 plus the 5 extra minutes, so 00:45, with 00:05 drawn separately. The 100
    // characters of notes break into 54 and 46, the place is cut to 40 characters, the written
    // date loses its time of day, and the X at height 80 marks air.
    for (const PageItem& item :
         {PageItem{10, 5, "Sub ROSSI MARIO"}, PageItem{333, 56, "Didattica"}, PageItem{263, 218, "00:45"},
          PageItem{204, 218, "00:05"}, PageItem{315, 209, "1"}, PageItem{333, 227, "5"}, PageItem{315, 227, "3"},
          PageItem{364, 80, "X"}, PageItem{42, 608, std::string(54, 'p')}, PageItem{42, 626, std::string(46, 'p')},
          PageItem{74, 56, "04 luglio 2010"}, PageItem{103, 130, "200 bar"}, PageItem{115, 114, "15 lt."},
          PageItem{354, 113, "6."}, PageItem{40, 372, "Lat. 42,816666° Lon. 10,316666° Alt. 0 mt"},
          PageItem{106, 34, "ITALIA-TOSCANA-LIVORNO-PORTOFERRAIO-DARS"}, PageItem{10, 673, "Sub ROSSI MARIO"}})
        EXPECT_TRUE(has(cd, item)) << item.X << "," << item.Y << " " << item.Text;

    form.values = Dive("2010-07-04");
    form.values[26] = std::string(100, 'p');
    form.values[17] = "Nitrox 32";
    // An empty extra time is drawn as 00:00 and leaves the total at 00:40.
    form.values[70].clear();
    facts.Programme.clear();
    const PageLayout d = printing::OldFederationLayout(form, facts, false);
    EXPECT_EQ(d.Background, programDir + "/Allegato D.bmp");
    EXPECT_TRUE(has(d, PageItem{204, 218, "00:00"}));
    EXPECT_TRUE(has(d, PageItem{263, 218, "00:40"}));
    for (const PageItem& i : d.Items)
        EXPECT_NE(i.Y, 80) << "no mark for a nitrox";

    form.values = Dive("2010-07-04");
    form.values[26] = std::string(100, 'p');
    facts.Programme = "Ricreativo";
    const PageLayout e = printing::OldFederationLayout(form, facts, true);
    EXPECT_EQ(e.Background, programDir + "/Allegato E.bmp");
    EXPECT_EQ(e.Font, printing::PageFont::Arial8);
    // Lines are narrower on page E: the notes break into 40, 40 and 20, the club is cut to 10
    // characters, and the place loses its leading country instead of its end. Gas used is (200 -
    // 50) x 15 = 2250.
    for (const PageItem& item :
         {PageItem{34, 0, "04 luglio 2010 Sub ROSSI MARIO"}, PageItem{74, 72, "Ricreativo"},
          PageItem{202, 110, "Suunto"}, PageItem{117, 54, "Club Sub P"}, PageItem{180, 326, "RO123"},
          PageItem{255, 388, "2250 nlt"}, PageItem{82, 388, "200 bar"}, PageItem{161, 388, "50 bar"},
          PageItem{260, 368, "15 lt"}, PageItem{34, 20, "TOSCANA-LIVORNO-PORTOFERRAIO-DARSENA"},
          PageItem{62, 405, std::string(40, 'p')}, PageItem{62, 415, std::string(40, 'p')},
          PageItem{62, 425, std::string(20, 'p')}})
        EXPECT_TRUE(has(e, item)) << item.X << "," << item.Y << " " << item.Text;
    form.values = Dive("2010-07-04");
    // With the end pressure equal to the start pressure no gas was used, and the item is left out
    // instead of being drawn as 0.
    form.values[14] = "200";
    const PageLayout noGas = printing::OldFederationLayout(form, facts, true);
    for (const PageItem& i : noGas.Items)
        EXPECT_EQ(i.Text.find("nlt"), std::string::npos);
}

TEST_F(PaperFormsTest, OldFormsRunPrintsTheLastOfThreePagesDAndCAndD) {
    // The programme of the day decides the page: the first dive goes on D, the second on C and the
    // third, lacking a day form, on D.
    WriteDayForm("2010-07-04", "Ricreativo", "");
    WriteDayForm("2010-07-05", "Didattico", "");
    WriteDiveForm("2010-07-04 09-05-00", Dive("2010-07-04"));
    WriteDiveForm("2010-07-05 09-05-00", Dive("2010-07-05"));
    WriteDiveForm("2010-07-06 09-05-00", Dive("2010-07-06"));  // no day form: no programme
    WriteDoneDives({"2010-07-04 09-05-00", "2010-07-05 09-05-00", "2010-07-06 09-05-00"});
    printing::PrintRun().PrintOnPreprintedForms = false;
    printing::PrintOldFederationDiveForms(Diver());

    const std::vector<std::string> pages = {PrintFile(kKey + " 2010-07-04 09-05-00.bmp"),
                                            PrintFile(kKey + " 2010-07-05 09-05-00.bmp"),
                                            PrintFile(kKey + " 2010-07-06 09-05-00.bmp")};
    for (const std::string& page : pages)
        EXPECT_TRUE(vcl::FileExists(page)) << page;
    // The last dive's page is saved and listed twice, once per call.
    EXPECT_EQ(Listed(), (std::vector<std::string>{pages[0], pages[1], pages[2], pages[2]}));
    EXPECT_EQ(printDialogs, 1);
    // Only the last page goes to the printer; the earlier ones are just saved and listed.
    EXPECT_EQ(launcher->calls, (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, pages[2], {}, false}}));
    EXPECT_FALSE(printing::PrintRun().MorePagesFollow);
    SaveArtifact(pages[1], "old form C.bmp");
    SaveArtifact(pages[0], "old form D.bmp");

    // The 2004 format on the booklet's picture; a run whose last dive is not carried out prints the last page
    // it drew.
    research::RecordValues open = Dive("2010-07-06");
    // The name stays in the list of done dives; the empty field 0 alone takes the dive out of the
    // run.
    open[0].clear();
    WriteDiveForm("2010-07-06 09-05-00", open);
    printing::PrintRun().PrintOnPreprintedForms = true;
    launcher->calls.clear();
    printDialogs = 0;
    printing::PrintOldFederationDiveForms(Diver());
    EXPECT_TRUE(vcl::FileExists(pages[0]));
    EXPECT_FALSE(vcl::FileExists(pages[2]));
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(launcher->calls, (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, pages[1], {}, false}}));
    SaveArtifact(pages[0], "old form E.bmp");
}

TEST_F(PaperFormsTest, OldAnd2005FormsOfADiverWithoutDivesOrPicturesSayOnlyWhatTheyShould) {
    // Two prints follow, each with one message, so two answers are queued.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    printing::PrintOldFederationDiveForms(Diver());
    printing::PrintFederationDiveForms2005(Diver());
    const std::string none = "Il sub ROSSI MARIO non ha ancora registrato nessuna immersione come già effettuata.";
    EXPECT_EQ(Messages(), (std::vector<std::string>{none, none}));

    // From here the diver has a dive, so the message about none no longer applies and only the
    // missing pictures stop the runs.
    WriteDiveForm("2010-07-04 09-05-00", Dive("2010-07-04"));
    WriteDoneDives({"2010-07-04 09-05-00"});
    vcl::modal::ClearRecords();
    vcl::DeleteFile(programDir + "/Allegato C.bmp");
    vcl::DeleteFile(programDir + "/Allegato B.bmp");
    printing::PrintRun().PrintOnPreprintedForms = true;  // the 2005 run needs "Allegato B.bmp" all the same
    // Pictures B and C are gone, and the old forms stop as well, although this mode draws them on
    // picture E.
    printing::PrintOldFederationDiveForms(Diver());
    printing::PrintFederationDiveForms2005(Diver());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(PaperFormsTest, The2005RunDrawsEachDiveWithItsProfileAndPrintsTheLast) {
    const std::vector<std::string> dives = {"2010-07-04 09-05-00", "2010-07-05 09-05-00", "2010-07-06 09-05-00"};
    std::string dl7List;
    // Each dive gets its form, a day form and a DL7 file named after it, whose path is collected
    // for the diver's list.
    for (std::size_t i = 0; i < dives.size(); ++i) {
        research::RecordValues v = Dive(dives[i].substr(0, 10));
        v[4] = "00:00";
        v[27] = "9";
        v[29] = "3";
        v[70] = "75'";
        WriteDiveForm(dives[i], v);
        WriteDayForm(dives[i].substr(0, 10), "Ricreativo turistico e fotografico", "Computer subacqueo");
        const std::string dl7 = Scratch(dives[i] + ".DL7");
        WriteText(dl7, "profile " + std::to_string(i));
        dl7List += dl7 + "\r\n";
    }
    WriteDoneDives(dives);
    // Built after the dives are recorded, so that it carries their count; the DL7 list then goes
    // to the path this diver names.
    research::Subacqueo diver = Diver();
    WriteText(diver.Dl7FilesListFile, dl7List);
    // The chart window in capture mode writes the dive's chart as the thumbnail; each dive gets its own grey.
    std::vector<std::string> charts;
    printing::FormHooks().CaptureProfile = [this, &charts](const std::string& dl7File) {
        charts.push_back(dl7File);
        vcl::TBitmap chart;
        chart.SetSize(458, 180);
        // The file is added before the shade is worked out, so the greys run 40, 80, 120 and none
        // is plain black.
        const int shade = 40 * static_cast<int>(charts.size());
        chart.Canvas().Brush().SetColor(static_cast<vcl::TColor>(shade | shade << 8 | shade << 16));
        chart.Canvas().FillRect(vcl::TRect{0, 0, 458, 180});
        chart.SaveToFile(shared::State().ProgramPaths.ThumbnailFile);
    };
    printing::PrintRun().PrintOnPreprintedForms = false;
    printing::PrintFederationDiveForms2005(diver);

    ASSERT_EQ(charts.size(), 3u);  // the final call takes the third dive's picture again
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].target, PrintFile(kKey + " CST " + dives[2] + ".bmp"));
    EXPECT_TRUE(vcl::FileExists(shared::State().ProgramPaths.ThumbnailFile));
    for (std::size_t i = 0; i < dives.size(); ++i) {
        vcl::TBitmap page;
        page.LoadFromFile(PrintFile(kKey + " CST " + dives[i] + ".bmp"));
        const int shade = 40 * static_cast<int>(i + 1);
        // The point lies inside the chart on the page. Three different greys show that each page
        // took its own dive's chart, although all charts pass through the same thumbnail file.
        EXPECT_EQ(page.Canvas().Pixels(55 + 200, 417 + 90), static_cast<vcl::TColor>(shade | shade << 8 | shade << 16))
            << dives[i];
        EXPECT_TRUE(InkAt(page, 50, 15));
    }
    SaveArtifact(PrintFile(kKey + " CST " + dives[2] + ".bmp"), "federation 2005 form.bmp");

    research::ModuloImmersione form;
    form.values = Dive("2010-07-04");
    form.values[4] = "00:00";
    // Only the latitude is emptied: its item must vanish while the longitude is still drawn at its
    // usual place.
    form.values[21].clear();
    form.values[29] = "3";
    form.values[70] = "75'";
    const PageLayout layout =
        printing::Federation2005Layout(form, printing::Page2005Facts{"ROSSI MARIO", {}, {}, {}, {}});
    // Gas is drawn as a volume: 200 bar x 15 litres = 3000 at the start and (200 - 50) x 15 = 2250
    // used. The minutes 3 and 75' become 00:03 and 01:15.
    std::vector<PageItem> expected = {{50, 15, "Sub ROSSI MARIO"}, {149, 647, "3000"},     {264, 647, "2250"},
                                      {332, 158, "00:40"},         {473, 158, "18"},       {470, 665, "00:03"},
                                      {147 + 25, 211, "01:15"},    {410, 93, "10,316666°"}};
    for (const PageItem& item : expected) {
        bool found = false;
        for (const PageItem& i : layout.Items)
            found = found || i == item;
        EXPECT_TRUE(found) << item.X << "," << item.Y << " " << item.Text;
    }
    // The first two checks go by position alone, so even an empty text placed there would fail
    // them.
    for (const PageItem& i : layout.Items) {
        EXPECT_FALSE(i.X == 121 + 25 && i.Y == 173) << "no surface interval of 00:00";
        EXPECT_FALSE(i.X == 410 && i.Y == 72) << "no empty latitude";
        EXPECT_NE(i.Text, "00:01") << "no deep stop";
    }
}
