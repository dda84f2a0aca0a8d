// Which controls cut their text, how a window makes room for it, and the default font the layouts were drawn for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "support/fixture.h"
#include "vcl/Clipping.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestTrace.h"

using namespace vcl;

class Clipping : public PelagorTest {};

TEST_F(Clipping, TheDefaultFontIsTheNarrowSansAtElevenPixelsAndAGivenHeightIsKept) {
    TFont font;
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.ToQFont().pixelSize(), 11);
    // 10 and 11 pixels are both 8 points: the height asked for is the one drawn.
    for (int height : {10, 11, 13}) {
        font.SetHeight(height);
        EXPECT_EQ(font.Height(), -height);
        EXPECT_EQ(font.ToQFont().pixelSize(), height);
    }
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
}

// A place of five names in a field narrower than it: while the field is read-only or not typed into, the names
// between the first and the last two give way to "…" as far as needed, so no part runs off the box; its text
// stays whole. A text without separators is shortened in its middle.
TEST_F(Clipping, AnEditThatShortensItsTextShowsItWithinItsBox) {
    const std::string place = "ITALIA-EMILIA ROMAGNA-FORLI' CESENA-CASTROCARO TERME E TERRA DEL SOLE-PORTO";
    TForm form;
    form.SetClientWidth(440);
    form.SetClientHeight(130);
    TEdit cut(&form), shown(&form), typed(&form), shortPlace(&form);
    int top = 4;
    for (TEdit* edit : {&cut, &shown, &typed, &shortPlace}) {
        edit->SetBounds(10, top, 400, 21);
        edit->SetText(place);
        top += 24;
    }
    cut.SetName("Cut");
    shown.SetName("Shown");
    shown.SetReadOnly(true);
    ShortenLongText(shown, '-');
    typed.SetName("Typed");
    ShortenLongText(typed);
    ShortenLongText(shortPlace);
    shortPlace.SetText("ITALIA-LAZIO-ROMA");
    form.Show();
    QApplication::processEvents();
    const auto names = [&form] {
        std::string listed;
        for (const ClippedControl& c : ClippedControls(form))
            listed += c.name + " ";
        return listed;
    };
    EXPECT_EQ(names(), "Cut ");
    EXPECT_EQ(shown.Text(), place);
    EXPECT_EQ(ShownText(cut), place);
    const std::string kept = ShownText(shown);
    EXPECT_EQ(kept.substr(0, 9), "ITALIA-\x85-") << kept;
    EXPECT_NE(kept.find("CASTROCARO TERME E TERRA DEL SOLE-PORTO"), std::string::npos) << kept;
    const std::string middle = ShownText(typed);
    EXPECT_LT(middle.size(), place.size());
    EXPECT_EQ(middle.substr(0, 10), place.substr(0, 10));
    EXPECT_NE(middle.find('\x85'), std::string::npos) << middle;
    // The shortened text is drawn: the field's picture differs from the cut one's.
    const QImage cutPicture = cut.Editor()->grab().toImage();
    EXPECT_NE(shown.Editor()->grab().toImage(), cutPicture);
    TEdit plainShort(&form);
    plainShort.SetBounds(10, top, 400, 21);
    plainShort.SetText("ITALIA-LAZIO-ROMA");
    QApplication::processEvents();
    EXPECT_EQ(shortPlace.Editor()->grab().toImage(), plainShort.Editor()->grab().toImage())
        << "a text that fits is drawn as it is";
}

TEST_F(Clipping, ControlsNarrowerThanTheirTextAreListedWithTheirNeeds) {
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    const std::string longText = "Operating range and sensibility of the sensors used";
    TLabel fits(&form);
    fits.SetCaption("OK");
    TButton button(&form);
    button.SetName("Button1");
    button.SetCaption(longText);
    button.SetBounds(0, 30, 60, 25);
    TCheckBox check(&form);
    check.SetCaption(longText);
    check.SetBounds(0, 60, 80, 17);
    TEdit edit(&form);
    edit.SetText(longText);
    edit.SetBounds(0, 80, 50, 21);
    TGroupBox group(&form);
    group.SetCaption(longText);
    group.SetBounds(0, 110, 70, 40);
    TLabel hidden(&form);
    hidden.SetAutoSize(false);
    hidden.SetCaption(longText);
    hidden.SetBounds(0, 160, 20, 13);
    hidden.Hide();
    // Below the window's bottom edge, a label shows nothing until the window grows over it.
    TLabel below(&form);
    below.SetAutoSize(false);
    below.SetCaption(longText);
    below.SetBounds(0, 200, 20, 13);
    // An auto-sized label running under an edit to its right is cut where the edit starts.
    TLabel covered(&form);
    covered.SetBounds(100, 0, 10, 13);
    covered.SetCaption(longText);
    TEdit right(&form);
    right.SetBounds(150, 0, 100, 21);
    // The same under an up-down's arrows.
    TLabel underArrows(&form);
    underArrows.SetBounds(100, 30, 10, 13);
    underArrows.SetCaption(longText);
    TUpDown arrows(&form);
    arrows.SetBounds(170, 28, 30, 20);
    TStatusBar bar(&form);
    bar.Panels().Add()->SetWidth(40);
    bar.Panels().Items(0)->SetText(longText);
    bar.Panels().Add()->SetText("x");

    std::map<std::string, ClippedControl> cut;
    for (const ClippedControl& c : ClippedControls(form))
        cut[c.name + (c.name == "TLabel" ? "@" + std::to_string(c.actualWidth) : "")] = c;
    ASSERT_EQ(cut.size(), 7u);
    EXPECT_EQ(cut.count("Button1"), 1u);
    EXPECT_EQ(cut["Button1"].text, longText);
    EXPECT_EQ(cut["Button1"].actualWidth, 56);
    EXPECT_GT(cut["Button1"].neededWidth, 200);
    EXPECT_EQ(cut.count("TCheckBox"), 1u);
    EXPECT_EQ(cut.count("TEdit"), 1u);
    EXPECT_EQ(cut.count("TGroupBox"), 1u);
    EXPECT_EQ(cut.count("TLabel@50"), 1u) << "the covered label shows 50 pixels";
    EXPECT_EQ(cut.count("TLabel@70"), 1u) << "the label under the arrows shows 70 pixels";
    EXPECT_EQ(cut.count("TStatusBar panel 0"), 1u);
    EXPECT_EQ(cut["TStatusBar panel 0"].actualWidth, 32);
}

TEST_F(Clipping, AShownWindowWidensACutControlIntoFreeRoomButNotOverANeighbourOrPastItsEdge) {
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(100);
    TButton free(&form);  // room to its right: grows to fit
    free.SetCaption("Pass to the next method ->");
    free.SetBounds(10, 10, 60, 25);
    TButton blocked(&form);  // a neighbour at 130 and the left edge at 100: grows into the gap only
    blocked.SetCaption("Pass to the next method ->");
    blocked.SetBounds(100, 50, 20, 25);
    TButton neighbour(&form);
    neighbour.SetCaption("x");
    neighbour.SetBounds(130, 50, 30, 25);
    TButton leftNeighbour(&form);
    leftNeighbour.SetCaption("y");
    leftNeighbour.SetBounds(70, 50, 25, 25);
    TButton atEdge(&form);  // against the right edge: grows to the left
    atEdge.SetCaption("Pass to the next method ->");
    atEdge.SetBounds(240, 10, 60, 25);

    form.Show();
    EXPECT_EQ(free.Left(), 10);
    EXPECT_GT(free.Width(), 60);
    EXPECT_EQ(atEdge.Left() + atEdge.Width(), 300);
    EXPECT_LT(atEdge.Left(), 240);
    EXPECT_EQ(blocked.Left(), 95);
    EXPECT_EQ(blocked.Left() + blocked.Width(), 130);
    EXPECT_EQ(neighbour.Left(), 130);
    const std::vector<ClippedControl> left = ClippedControls(form);
    ASSERT_EQ(left.size(), 1u) << "only the button between its neighbours stays cut";
    EXPECT_EQ(left[0].actualWidth, 31);
}

TEST_F(Clipping, TheTraceOfAShownWindowNamesACaptionDrawnOverAnotherCaption) {
    const std::string trace = Scratch("trace.txt");
    ASSERT_EQ(setenv("PELAGOR_TEST_TRACE", trace.c_str(), 1), 0);
    TForm form;
    form.SetCaption("Heads");
    form.SetClientWidth(300);
    form.SetClientHeight(120);
    TLabel past(&form), present(&form), apart(&form);
    past.SetCaption("Passato");
    past.SetBounds(10, 4, 80, 13);  // its text runs under the next head
    present.SetCaption("Presente");
    present.SetBounds(30, 4, 80, 13);
    apart.SetCaption("Data");
    apart.SetBounds(200, 4, 40, 13);
    form.Show();
    form.Hide();
    unsetenv("PELAGOR_TEST_TRACE");
    const std::string text = ReadText(trace);
    std::string lines;  // the overlap lines of the trace, which also names the cut and shown captions
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.rfind("overlap: ", 0) == 0)
            lines += line;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // The pair once, whichever of the two is named first.
    EXPECT_TRUE(lines == "overlap: Heads | \"Passato\" over \"Presente\"\n" ||
                lines == "overlap: Heads | \"Presente\" over \"Passato\"\n")
        << text;
    EXPECT_EQ(lines.find("\"Data\""), std::string::npos) << text;
}

// The trace names a control that stays cut, not one cut for a moment (a window still being shown, placed or sized
// may be measured with a passing size or font).
TEST_F(Clipping, TheTraceNamesAControlThatStaysCutNotOneCutForAMoment) {
    const std::string trace = Scratch("trace.txt");
    ASSERT_EQ(setenv("PELAGOR_TEST_TRACE", trace.c_str(), 1), 0);
    TForm form;
    form.SetCaption("Passing");
    form.SetClientWidth(300);
    form.SetClientHeight(100);
    TButton cut(&form), neighbour(&form), passing(&form);
    cut.SetCaption("Pass to the next method ->");
    cut.SetBounds(10, 10, 30, 25);
    neighbour.SetCaption("x");
    neighbour.SetBounds(40, 10, 30, 25);  // keeps the first button from growing
    passing.SetCaption("Back to the first method");
    passing.SetBounds(10, 50, 250, 25);
    form.Show();
    passing.SetBounds(10, 50, 20, 25);
    TraceClippedControls(form);
    passing.SetBounds(10, 50, 250, 25);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1400)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    form.Hide();
    unsetenv("PELAGOR_TEST_TRACE");
    const std::string text = ReadText(trace);
    EXPECT_NE(text.find("clipped: Passing | TButton \"Pass to the next method ->\""), std::string::npos) << text;
    EXPECT_EQ(text.find("clipped: Passing | TButton \"Back"), std::string::npos) << text;
}

// The room a window shows beside its content: from its shown controls' right-most and bottom-most edges to its
// client area's. Hidden controls are no content; a control aligned to an edge reaches it; a window that draws on
// its canvas shows its drawing there.
TEST_F(Clipping, TheEmptyRoomBesideAWindowsContentIsMeasuredFromItsShownControls) {
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(100);
    TButton ok(&form);
    ok.SetBounds(8, 8, 100, 25);
    TButton later(&form);
    later.SetBounds(8, 60, 280, 25);
    later.Hide();
    EXPECT_EQ(EmptyRoomBeside(form).Right, 192);
    EXPECT_EQ(EmptyRoomBeside(form).Below, 67);
    later.Show();
    EXPECT_EQ(EmptyRoomBeside(form).Right, 12);
    EXPECT_EQ(EmptyRoomBeside(form).Below, 15);
    TPanel status(&form);
    status.SetHeight(20);
    status.SetAlign(alBottom);
    EXPECT_EQ(EmptyRoomBeside(form).Right, 0);
    EXPECT_EQ(EmptyRoomBeside(form).Below, 0);

    TForm chart;
    chart.SetClientWidth(300);
    chart.SetClientHeight(100);
    TButton print(&chart);
    print.SetBounds(8, 70, 80, 25);
    chart.OnPaint = [](TObject*) {};
    EXPECT_EQ(EmptyRoomBeside(chart).Right, 0);
    TForm empty;
    EXPECT_EQ(EmptyRoomBeside(empty).Right, 0);
}

// The trace names, as the walks check them, a window with more than a margin of empty room beside its content
// ("empty strip:") and a tab bar that scrolls with room for its tabs ("tab bar scrolls:"), not a window whose
// content reaches within a margin of its edges nor a bar whose control is too narrow for its tabs.
TEST_F(Clipping, TheTraceNamesAnEmptyStripAndATabBarScrollingWithRoom) {
    const std::string trace = Scratch("trace.txt");
    ASSERT_EQ(setenv("PELAGOR_TEST_TRACE", trace.c_str(), 1), 0);
    TForm strip;
    strip.SetCaption("Strip");
    strip.SetClientWidth(300);
    strip.SetClientHeight(100);
    TButton ok(&strip);
    ok.SetBounds(8, 8, 100, 25);
    TForm fitted;
    fitted.SetCaption("Fitted");
    fitted.SetClientWidth(300);
    fitted.SetClientHeight(100);
    TButton wide(&fitted);
    wide.SetBounds(8, 8, 260, 70);  // 32 and 22 pixels from the edges: a margin
    TForm tabbed;
    tabbed.SetCaption("Tabbed");
    tabbed.SetClientWidth(600);
    tabbed.SetClientHeight(100);
    TPageControl roomy(&tabbed), narrow(&tabbed);
    roomy.SetName("Roomy");
    roomy.SetBounds(0, 0, 600, 50);
    narrow.SetName("Narrow");
    narrow.SetBounds(0, 50, 60, 50);
    std::vector<std::unique_ptr<TTabSheet>> sheets;
    for (TPageControl* pages : {&roomy, &narrow})
        for (const char* caption : {"Durata", "Ambiente", "Miscela"}) {
            sheets.push_back(std::make_unique<TTabSheet>(pages));
            sheets.back()->SetCaption(caption);
        }
    for (TForm* form : {&strip, &fitted, &tabbed})
        form->Show();
    QApplication::processEvents();
    // The roomy control's bar kept from using its room: it scrolls tabs that the control has room for.
    roomy.TabBar()->setMaximumWidth(80);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1400)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(TabBarScrolls(narrow));
    EXPECT_EQ(ScrollingTabBars(tabbed), (std::vector<const TPageControl*>{&roomy}));
    for (TForm* form : {&strip, &fitted, &tabbed})
        form->Hide();
    unsetenv("PELAGOR_TEST_TRACE");
    const std::string text = ReadText(trace);
    EXPECT_NE(text.find("empty strip: Strip | 192 px on the right\n"), std::string::npos) << text;
    EXPECT_NE(text.find("empty strip: Strip | 67 px below\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("empty strip: Fitted"), std::string::npos) << text;
    EXPECT_EQ(text.find("empty strip: Tabbed"), std::string::npos) << text;
    EXPECT_NE(text.find("tab bar scrolls: Tabbed | Roomy "), std::string::npos) << text;
    EXPECT_EQ(text.find("tab bar scrolls: Tabbed | Narrow"), std::string::npos) << text;
}
