// The parameters dialog shown offscreen through the script: its first start and the summary file, the field
// editors, OK's checks, steppers and sensors, the limits page, the segmented-profile button, closing, and a
// screenshot of each page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/SelfLimits.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;
using namespace profile;

namespace {

// Works the parameters dialog through a queue of scripted modal steps, taken in the order in which
// the program opens boxes and windows. SetUp prepares folders, start values and a new form; Dialog
// steps then act on the controls while ShowModal runs, and Box steps answer the message boxes
// before, during and after them. Each box that a test provokes therefore needs its own queued
// answer, in the right place. The checks read the controls, the shared dive state, the saved
// summary file and the box texts kept in the modal records.
class PreferencesWindow : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        SetDecimalSeparator('.');
        shared::ProgramPaths& paths = shared::State().ProgramPaths;
        paths.UserProgramFolder = userDir;
        paths.PreliminaryDataFileName = "Dati Preliminari.rtf";
        StartDiveParameters(GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen],
                            GasMixtureTable.MixtureDensity[MixtureAir]);
        Build();
        // The hook takes the place of the window that would show the summary. It keeps the caption
        // and lines, so a test can also tell from an empty list that no summary was shown.
        ParametersFrame().ShowSummary = [this](const std::string& caption, const std::vector<std::string>& lines, int) {
            summaryCaption = caption;
            summary = lines;
        };
    }
    void TearDown() override {
        // The global pointer is cleared before the form is destroyed, so that nothing running
        // during the destruction can reach the dying window through it.
        PreferencesForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }
    // The window is created in the language current at that moment, as at program start.
    void Build() {
        // The assignment below constructs the new window before it destroys the old one, so
        // without this line the global would name the old window during that construction.
        PreferencesForm = nullptr;
        form = std::make_unique<TPreferencesForm>();
        PreferencesForm = form.get();
        // The call passes no form, so the global pointer has to be set before it.
        FillMixtureList();
    }
    // Script steps: a box answered with `result`, and the dialog itself.
    static void Box(int result = mrOk) {
        // The result is captured by value because the step runs long after Box has returned. If
        // the queue is out of order and the step meets a window instead of a box, the kind check
        // fails and prints the text it met.
        modal::Script([result](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::MessageBox) << r.text;
            return result;
        });
    }
    // Queues what the user does while the dialog is open. Whatever the step captures by reference
    // must live until ShowModal has run. It returns mrNone and so gives no answer of its own;
    // where a test wants OK or Cancel, the step clicks that button itself.
    static void Dialog(const std::function<void(TPreferencesForm&)>& step) {
        modal::Script([step](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::Form);
            step(*static_cast<TPreferencesForm*>(r.subject));
            return mrNone;
        });
    }
    // The texts of the boxes shown so far, from the `from`-th on.
    static std::vector<std::string> Texts(std::size_t from = 0) {
        std::vector<std::string> texts;
        const auto& records = modal::Records();
        // The index runs over records of all kinds, not over boxes alone. After a first showing
        // Texts(1) leaves out the notice of the missing summary, because that box is record 0.
        for (std::size_t i = from; i < records.size(); ++i)
            if (records[i].kind == ModalKind::MessageBox)
                texts.push_back(records[i].text);
        return texts;
    }
    // A first showing answered with OK, which writes the summary file.
    void FirstShowingSaved(const std::function<void(TPreferencesForm&)>& edit = {}) {
        // The three steps follow the order of events: the notice of the missing summary, the
        // dialog, then the question raised by OK. The last box is answered while the click inside
        // the dialog step is still running, so it must be queued before ShowModal.
        Box();
        Dialog([&](TPreferencesForm& f) {
            if (edit)
                edit(f);
            f.Button1.Click();
        });
        Box();  // the question on the summary
        form->ShowModal();
    }
    static bool EndsWith(const std::string& text, const std::string& tail) {
        // The length is compared first, because the unsigned subtraction would wrap round for a
        // text shorter than the tail.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    std::unique_ptr<TPreferencesForm> form;
    std::string summaryCaption;
    std::vector<std::string> summary;
};

TEST_F(PreferencesWindow, FirstStartShowsTheStartValuesAndOkSavesThemForTheNextShowing) {
    std::string mixture;
    Box();
    Dialog([&](TPreferencesForm& f) {
        // No summary yet: the box shows the first mixture, the one the dive computes with.
        ASSERT_GT(f.ComboBoxMisc.Items().Count(), 0);
        mixture = f.ComboBoxMisc.Items()[0];
        EXPECT_FALSE(mixture.empty());
        EXPECT_EQ(f.ComboBoxMisc.Text(), mixture);
        EXPECT_EQ(f.ComboBoxMisc.ItemIndex(), 0);
        EXPECT_TRUE(profile::State().Requests.PreferencesOpen);
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheet1);
        // The table holds plain controls, so labels, edit fields and combo boxes are all read
        // through Text(). Leading blanks are part of the expected texts, since the numbers are
        // padded to a width.
        const std::pair<TControl*, const char*> fields[] = {
            {&f.EditDur1, " 60.00"},      {&f.LabelDtNum, " 10.00"},        {&f.EditDt2, " 10.00"},
            {&f.EditTem, "14.00"},        {&f.EditTemAria, "20.00"},        {&f.EditPsAcqua, "1.02600000"},
            {&f.EditPrAtm, "1.03300000"}, {&f.EditPrMBar, "1013"},          {&f.EditPrMmHg, "759.8"},
            {&f.LabelAltSlm, "   0"},     {&f.ComboBoxBomb, "15.0"},        {&f.EditPrBomb, "200.0"},
            {&f.EditVolRes, "20.0"},      {&f.EditRis, " 750.0"},           {&f.EditVelDis, "100.0"},
            {&f.EditVelRis, "100.0"},     {&f.EditLatLong, DefaultLatLong}, {&f.ComboBoxGrApp, "nessuno"},
        };
        for (const auto& [control, text] : fields)
            EXPECT_EQ(control->Text(), text) << control->Name();
        EXPECT_FALSE(f.EditSosSup.Visible());
        EXPECT_EQ(f.LabelPrecSiNo.Caption(), "Non è stata effettuata nessuna immersione precedente");
        // Steppers: the atmospheric pressure counts down in hundredths, the ambient sensor in tenths.
        EXPECT_EQ(f.UpDownPrAtm.Min(), 60);
        EXPECT_EQ(f.UpDownPrAtm.Max(), 104);
        EXPECT_EQ(f.UpDownPrAtm.Increment(), -1);
        EXPECT_EQ(f.UpDown1.Min(), 10);
        // 64 tenths are an ambient sensor of 6.4 kg/cm², from which the depth bar checked below
        // gets its maximum: (6.4 - 1.033) × 10 / 1.026 = 52.3 m, cut to 52.
        EXPECT_EQ(f.UpDown1.Position(), 64);
        EXPECT_TRUE(f.ImageMare.Visible());
        EXPECT_TRUE(EndsWith(f.BitBtn0.Hint(), "65536 intervalli di misurazione."));
        // Limits: the sensor reaches 52 m; air under 1.43 and 4.17 stops at 42 m, without a message.
        EXPECT_EQ(f.TrackBarProf.Max(), 52);
        // Nitrogen decides here. With a share of 0.78 the limit of 4.17 is met at 5.346 kg/cm²,
        // and (5.346 - 1.033) × 10 / 1.026 gives 42.04 m, which the bar holds as 42.
        EXPECT_EQ(f.TrackBarProf.Position(), 42);
        EXPECT_FLOAT_EQ(profile::DiveState().NewProfileMaxDepth, 42);
        EXPECT_EQ(f.TrackBarO2.Max(), 164);
        EXPECT_EQ(f.TrackBarO2.Position(), 143);
        EXPECT_EQ(f.TrackBarN2.Position(), 417);
        EXPECT_FLOAT_EQ(GasMixtureTable.OxygenPartialPressureLimit, 1.43f);
        EXPECT_FLOAT_EQ(GasMixtureTable.NitrogenPartialPressureLimit, 4.17f);
        EXPECT_FLOAT_EQ(profile::State().Dialog.DurationLimit, 60);
        EXPECT_FLOAT_EQ(profile::State().Dialog.SavedPpN2Limit, 4.17f);
        EXPECT_EQ(f.GroupBoxProfMax.Caption(), "Profondità massima da non superare espressa in metri 42");
        // The bars count hundredths of kg/cm² while the captions speak of bar: 1.43 × 0.980665 is
        // 1.40.
        EXPECT_EQ(f.GroupBoxPPO2Max.Caption(), "Pressione parziale di ossigeno da non superare espressa in bar 1.4");
        f.Button1.Click();
    });
    Box();
    form->ShowModal();
    const std::vector<std::string> texts = Texts();
    // One box tells of the missing file before the dialog opens, the other is the question asked
    // by OK.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Il file " + TPreferencesForm::SummaryFile() +
                            ", che contiene i dati impostati nell'ultima immersione simulata, non è presente e quindi "
                            "verrà creato ora utilizzando i dati impostati di default dal programma.");
    EXPECT_EQ(texts[1].substr(0, 60), "I dati iniziali forniti per l'immersione sono esatti?\n\nSe no");
    EXPECT_EQ(summaryCaption, "Riepilogo dei dati forniti prima dell'inizio dell'immersione simulata");
    ASSERT_EQ(summary.size(), 17u);
    EXPECT_EQ(summary[0], "Durata massima espressa in minuti= 60.00");
    EXPECT_EQ(summary[6], "Pressione atmosferica espressa in kg/cm2 =1.03300000");
    EXPECT_EQ(summary[7], "Tipo di miscela utilizzata =" + mixture);
    EXPECT_EQ(summary[16], "Latitudine e Longitudine =" + std::string(DefaultLatLong));
    TStringList saved;
    ASSERT_TRUE(LoadRtfFile(TPreferencesForm::SummaryFile(), saved));
    // The file holds as many lines as the summary that was shown.
    EXPECT_EQ(saved.Count(), 17);
    EXPECT_FALSE(profile::State().Requests.PreferencesOpen);
    EXPECT_EQ(form->DialogCancelled, 0);

    // The next showing reads the file without a word, and Cancel is told to the caller.
    modal::ClearRecords();
    // No Box is queued ahead of this step: if the showing still raised a notice, the notice would
    // take the step and fail its kind check.
    Dialog([](TPreferencesForm& f) {
        EXPECT_EQ(f.EditDur1.Text(), " 60.00");
        f.Button2.Click();
    });
    form->ShowModal();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(form->DialogCancelled, 1);
}

// A window manager may activate the dialog once more after it appears (and it comes back active after its own
// windows): the missing summary file is still told once per showing, and again at the next showing while the
// file is still missing.
TEST_F(PreferencesWindow, TheMissingSummaryIsToldOncePerShowingHoweverOftenItIsActivated) {
    const std::string told = "Il file " + TPreferencesForm::SummaryFile() + ", che contiene";
    // The second round shows that the notice is renewed with each showing. Cancel writes no
    // summary, so the file is still missing then.
    for (int showing = 0; showing < 2; ++showing) {
        modal::ClearRecords();
        // A single answer is queued per showing, so a notice repeated on a later activation would
        // find no answer meant for it.
        Box();
        Dialog([](TPreferencesForm& f) {
            TForm other;
            other.Show();  // another window takes the activation ...
            EXPECT_EQ(Screen().ActiveForm(), &other);
            f.Show();  // ... and the dialog gets it back
            // Showing the dialog when it is already active must not bring the notice back either.
            f.Show();
            EXPECT_EQ(Screen().ActiveForm(), &f);
            other.Hide();
            f.Button2.Click();
        });
        form->ShowModal();
        const std::vector<std::string> texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << showing;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(texts[0].rfind(told, 0), 0u) << texts[0];
        EXPECT_EQ(form->DialogCancelled, 1);
    }
}

TEST_F(PreferencesWindow, ASavedPreviousDiveIsShownAndReadInAnotherLanguage) {
    FirstShowingSaved([](TPreferencesForm& f) {
        f.ComboBoxGrApp.SetText("C (1.2)");
        // The tests set a text and then call the handler themselves, in place of the user's typing
        // or leaving the field.
        f.ComboBoxGrAppChange(&f.ComboBoxGrApp);
        EXPECT_TRUE(f.EditSosSup.Visible());
        f.EditSosSup.SetText("90");
        f.EditSosSupExit(&f.EditSosSup);
    });
    // The group in the live parameters is reset before the second showing, so that it cannot be
    // the source of the C (1.2) expected there.
    profile::DiveState().DiveParameters.PreviousGroup = '0';
    shared::State().Language.LanguageIndex = 1;
    Dialog([](TPreferencesForm& f) {
        EXPECT_EQ(f.ComboBoxGrApp.Text(), "C (1.2)");
        EXPECT_TRUE(f.EditSosSup.Visible());
        EXPECT_EQ(f.EditSosSup.Text(), "  90.0");
        EXPECT_EQ(f.LabelPrecSiNo.Caption(), "A previous dive is done");
        // Typing a group that is not in the list gives the none word of the language at once.
        f.ComboBoxGrApp.SetText("Q");
        f.ComboBoxGrAppChange(&f.ComboBoxGrApp);
        EXPECT_EQ(f.ComboBoxGrApp.Text(), "none");
        EXPECT_FALSE(f.EditSosSup.Visible());
    });
    form->ShowModal();
    EXPECT_EQ(profile::DiveState().DiveParameters.PreviousGroup, '0');
    // The group and the flag are separate: the unknown group has put '0' in the parameters, while
    // the flag is still set after the dialog has closed.
    EXPECT_TRUE(shared::State().OptionFlags.PreviousDiveSet);
}

TEST_F(PreferencesWindow, FieldEditorsClampAndDeriveWhatDependsOnThem) {
    Box();
    Dialog([&](TPreferencesForm& f) {
        struct Case {
            TControl* field;
            std::function<void()> exit;
            const char* typed;
            const char* shown;
        };
        // Clamping happens in the exit handlers, so each row types a text and then leaves the
        // field. A text that is no number counts as 0, which the water temperature accepts and the
        // reserve raises to 100. The rows run in order on one form, so the 180 minutes of the
        // first row still hold for the checks after the loop.
        const Case cases[] = {
            {&f.EditDur1, [&] { f.EditDur1Exit(nullptr); }, "200", " 180.00"},
            {&f.EditTem, [&] { f.EditTemExit(nullptr); }, "abc", " 0.00"},
            {&f.EditRis, [&] { f.EditRisExit(nullptr); }, "abc", " 100.0"},  // raised to the minimum
            {&f.EditTemAria, [&] { f.EditTemAriaExit(nullptr); }, "99", "50.00"},
            {&f.EditPsAcqua, [&] { f.EditPsAcquaExit(nullptr); }, "0.5", "1.00000000"},
            {&f.ComboBoxBomb, [&] { f.ComboBoxBombExit(nullptr); }, "12.5", "12.5"},
            {&f.EditPrBomb, [&] { f.EditPrBombExit(nullptr); }, "350", "300.0"},
            {&f.EditVolRes, [&] { f.EditVolResExit(nullptr); }, "-5", " 0.0"},
            {&f.EditRis, [&] { f.EditRisExit(nullptr); }, "50", " 100.0"},
            {&f.EditVelDis, [&] { f.EditVelDisExit(nullptr); }, "95.55", "95.5"},
            {&f.EditVelRis, [&] { f.EditVelRisExit(nullptr); }, "101", "100.0"},
        };
        for (const Case& c : cases) {
            c.field->SetText(c.typed);
            c.exit();
            EXPECT_EQ(c.field->Text(), c.shown) << c.field->Name();
        }
        // 180 minutes take the interval to 30 s; the duration bar follows.
        EXPECT_EQ(f.EditDt2.Text(), " 30.00");
        EXPECT_EQ(f.LabelDtNum.Caption(), " 30.00");
        // The smallest interval in seconds is the duration in minutes divided by 6, here 180 / 6 =
        // 30.
        EXPECT_EQ(f.UpDownDt.Min(), 30);
        EXPECT_EQ(f.TrackBarDur.Max(), 180);
        EXPECT_FLOAT_EQ(profile::State().Dialog.DurationLimit, 180);
        // 180 minutes in steps of 30 s are 360 intervals, and the sample at the start makes 361.
        EXPECT_EQ(profile::DiveState().DiveParameters.SampleCount, 361);
        EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.WaterTemp, 0);

        // The atmospheric pressure: too low, too high, a hair below sea level; each shown as the decimal it stands
        // for, not as the float's 0.61000001 or 1.03299999.
        struct Pressure {
            const char* typed;
            const char* shown;
            const char* altitude;
            const char* water;
        } pressures[] = {{"0.5", "0.61000000", "4185", "1.00000000"},
                         {"2", "1.03300000", "   0", "1.02600000"},
                         {"1.0325", "1.03250000", "   3", "1.02600000"}};
        // Density follows pressure: at the lowest pressure the water field falls to 1.0, and near
        // sea level it returns to 1.026. The few metres of altitude of the last row are not enough
        // to change it.
        for (const Pressure& p : pressures) {
            f.EditPrAtm.SetText(p.typed);
            f.EditPrAtmExit(nullptr);
            EXPECT_EQ(f.EditPrAtm.Text(), p.shown);
            EXPECT_EQ(f.LabelAltSlm.Caption(), p.altitude) << p.typed;
            EXPECT_EQ(f.EditPsAcqua.Text(), p.water) << p.typed;
        }
        // In another unit: 500 mbar is below the lowest pressure.
        f.EditPrMBar.SetText("500");
        f.EditPrMBarExit(nullptr);
        // The pressure is held at 0.61 kg/cm² and written back in each unit: 598.2 mbar, and
        // 448.69 mmHg cut to one decimal.
        EXPECT_EQ(f.EditPrMBar.Text(), " 598");
        EXPECT_EQ(f.EditPrMmHg.Text(), "448.6");
        EXPECT_NEAR(profile::DiveState().DiveParameters.AtmPressure, 0.61f, 1e-6);
        EXPECT_NEAR(profile::DiveState().DiveParameters.Altitude, 4186, 1);
        EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.WaterDensity, 1.0f);
        // 800 mmHg lies above the highest pressure, so both unit fields return to the sea level
        // value of 1.033 kg/cm².
        f.EditPrMmHg.SetText("800");
        f.EditPrMmHgExit(nullptr);
        EXPECT_EQ(f.EditPrMmHg.Text(), "759.8");
        EXPECT_EQ(f.EditPrMBar.Text(), "1013");

        // Intervals above 30 s and 60 s are told; the samples follow.
        f.EditDt2.SetText("45");
        f.EditDt2Exit(nullptr);
        f.EditDt2.SetText("90");
        f.EditDt2Exit(nullptr);
        // 180 minutes in steps of 90 s are 120 intervals and the first sample.
        EXPECT_EQ(profile::DiveState().DiveParameters.SampleCount, 121);
    });
    Box();
    Box();
    Box();
    form->ShowModal();
    const std::vector<std::string> texts = Texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].substr(0, 45), "Intervalli di rilevazione superiori ai 30 sec");
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2],
              "Intervalli di rilevazione superiori ai 60 secondi comportano la disattivazione della "
              "risalita automatica.");
}

TEST_F(PreferencesWindow, OkRefusesFieldsOutOfRangeAndAnUnknownGroup) {
    Box();
    Dialog([&](TPreferencesForm& f) {
        // 60.2 minutes: the smallest interval shows as 10.03, which OK takes through its tolerance.
        f.EditDur1.SetText("60.2");
        f.EditDur1Exit(nullptr);
        EXPECT_EQ(f.EditDt2.Text(), " 10.03");
        // The exact minimum is 60.2 / 6 = 10.033, so even the displayed 10.03 lies a little under
        // it. One hundredth less is outside the tolerance and is refused with a general box and
        // one that names the field, the value and the limit.
        f.EditDt2.SetText("10.02");
        f.Button1.Click();  // too low: two boxes
        f.EditDt2.SetText(" 10.03");
        // The exit handlers are deliberately not called here: they would clamp the values, and OK
        // would have nothing to refuse. With two fields out of range there is one general box and
        // one for each field.
        f.EditDur1.SetText("500");
        f.EditRis.SetText("2000");
        f.Button1.Click();  // too high: three boxes
        f.EditDur1.SetText(" 60.20");
        f.EditRis.SetText(" 750.0");
        f.ComboBoxGrApp.SetText("Q");
        f.Button1.Click();  // the group: one box
        EXPECT_FALSE(vcl::FileExists(TPreferencesForm::SummaryFile()));
        f.ComboBoxGrApp.SetText("Z");
        f.Button1.Click();  // accepted: the question, answered Cancel, leaves the dialog open
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.Button2.Click();
    });
    // The refusals need two, three and one answers. The seventh box is the question after the
    // accepted entries, and only that one is cancelled.
    for (int i = 0; i < 6; ++i)
        Box();
    Box(mrCancel);
    form->ShowModal();
    const std::vector<std::string> texts = Texts(1);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Hai fornito un valore inferiore al minimo consentito, correggilo ...");
    EXPECT_EQ(texts[1], "Intervallo di rilevazione espresso in secondi 10.02<10.03");
    EXPECT_EQ(texts[2], "Hai fornito un valore superiore al massimo consentito, correggilo ...");
    EXPECT_EQ(texts[3], "Durata massima espressa in minuti 500");
    EXPECT_EQ(texts[4], "Riserva di sicurezza espressa in nlt   2000");
    EXPECT_EQ(texts[5].substr(0, 57), "Hai fornito un valore non compreso fra quelli consentiti,");
    EXPECT_EQ(texts[6].substr(0, 30), "I dati iniziali forniti per l'");
    // Passing the checks is not enough to save: with the question cancelled, no summary file is
    // written.
    EXPECT_FALSE(vcl::FileExists(TPreferencesForm::SummaryFile()));
}

TEST_F(PreferencesWindow, SteppersSensorScalesAndResolutions) {
    Box();
    Dialog([&](TPreferencesForm& f) {
        // The pressure stepper counts down: its lowest position is below the lowest pressure.
        f.UpDownPrAtm.SetPosition(61);
        // The increment is negative, so the next button lowers 61 to 60. That stands for 0.60
        // kg/cm²; the stepper stays there while the pressure is raised to the lowest allowed,
        // 0.61.
        f.UpDownPrAtm.ClickButton(btNext);
        EXPECT_EQ(f.UpDownPrAtm.Position(), 60);
        EXPECT_NEAR(profile::DiveState().DiveParameters.AtmPressure, 0.61f, 1e-6);
        EXPECT_EQ(f.EditPrMBar.Text(), " 598");
        EXPECT_EQ(f.EditPrMmHg.Text(), "448.6");
        EXPECT_FALSE(f.ImageMare.Visible());
        f.UpDownPrAtm.SetPosition(103);
        // In the same way the previous button raises 103 to 104, and 1.04 is held at the sea level
        // pressure.
        f.UpDownPrAtm.ClickButton(btPrev);
        EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.AtmPressure, SeaLevelPressure);
        EXPECT_EQ(f.EditPrMBar.Text(), "1013");
        EXPECT_EQ(f.EditPrMmHg.Text(), "759.8");
        EXPECT_TRUE(f.ImageMare.Visible());

        // A tank sensor of 200 kg/cm² caps the tank pressure at 196.13 bar.
        f.UpDown0.SetPosition(201);
        f.UpDown0.ClickButton(btPrev);
        EXPECT_NEAR(profile::DiveState().DiveParameters.TankPressureMax, 196.13f, 0.01);
        EXPECT_EQ(f.EditPrBomb.Text(), "196.1");
        EXPECT_EQ(f.UpDownPrBomb.Max(), 196);
        // The sensitivity is the range divided by the largest output of 16 bits: 196.13 / 65535 =
        // 0.00299.
        EXPECT_EQ(f.LabelSens0.Caption(), "Pressione nelle Bombole da   0.0 a  196.1 bar (sensibilità 0.00299)");
        // An ambient sensor of 3.0 kg/cm² reaches 19 m.
        f.UpDown1.SetPosition(31);
        f.UpDown1.ClickButton(btPrev);
        // (3.0 - 1.033) × 10 / 1.026 = 19.2 m, cut to 19, and the depth limit of the new profile
        // comes down with the bar.
        EXPECT_EQ(f.TrackBarProf.Max(), 19);
        EXPECT_FLOAT_EQ(profile::DiveState().NewProfileMaxDepth, 19);
        // The temperature sensor lowers the water temperature with it.
        f.UpDown2.SetPosition(11);
        f.UpDown2.ClickButton(btPrev);
        EXPECT_EQ(f.EditTem.Text(), "10.00");
        EXPECT_EQ(f.UpDownTem.Max(), 10);
        // A value stepper writes its field and runs the field's editor.
        f.UpDownRis.SetPosition(740);
        f.UpDownRis.ClickButton(btNext);
        EXPECT_EQ(f.EditRis.Text(), " 750.0");
        EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.Reserve, 750);

        // Resolution: one press gives 8 bits, nine bring back 16.
        f.BitBtn0.Click();
        EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorOutputMax[0], 255);
        EXPECT_TRUE(EndsWith(f.BitBtn0.Hint(), "con 256 intervalli di misurazione.")) << f.BitBtn0.Hint();
        // The first press went from 16 bits to 8, and eight more climb back to 16, where the
        // largest output is 65535 again.
        for (int i = 0; i < 8; ++i)
            f.BitBtn0.Click();
        EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorOutputMax[0], 65535);
    });
    form->ShowModal();
}

TEST_F(PreferencesWindow, EverySensorRangeReadsWholeBesideItsStepperInEachLanguage) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        // The captions are made when the window is created, so each language needs a new window
        // built after the index is set.
        Build();
        // Every round ends with Cancel and leaves no summary behind, so the notice has to be
        // answered in each language.
        Box();
        Dialog([](TPreferencesForm& f) {
            f.PageControl1.SetActivePage(&f.TabSheet2);
            // The widest figures: the largest tank sensor and a coarse resolution.
            f.UpDown0.SetPosition(399);
            f.UpDown0.ClickButton(btNext);
            f.BitBtn1.Click();
            // Pending layout events are handled before anything is measured; otherwise the widths
            // could still be those from before the caption changes.
            QApplication::processEvents();
            // Each clipped control is reported as a failure of its own, with its text and both
            // widths, so one run shows everything that does not fit.
            for (const ClippedControl& c : ClippedControls(f))
                ADD_FAILURE() << c.name << " \"" << c.text << "\" needs " << c.neededWidth << " has " << c.actualWidth;
            const TLabel* labels[] = {&f.LabelSens0, &f.LabelSens1, &f.LabelSens2, &f.LabelSens3};
            const TUpDown* steppers[] = {&f.UpDown0, &f.UpDown1, &f.UpDown2, &f.UpDown3};
            const TBitBtn* buttons[] = {&f.BitBtn0, &f.BitBtn1, &f.BitBtn2, &f.BitBtn3};
            for (int i = 0; i < 4; ++i) {
                // In the font of the page's other rows, not a smaller one squeezed in.
                EXPECT_EQ(labels[i]->Font().Height(), f.LabelDt2.Font().Height());
                EXPECT_LT(labels[i]->Left() + labels[i]->Width(), steppers[i]->Left()) << labels[i]->Caption();
                EXPECT_EQ(steppers[i]->Left(), f.EditDt2.Left() + 68);  // one column with the interval's field
                EXPECT_LE(buttons[i]->Left() + buttons[i]->Width(), f.GroupBoxSens.Width() - 4);
            }
            EXPECT_LE(f.GroupBoxSens.Left() + f.GroupBoxSens.Width(), f.TabSheet2.Width());
            EXPECT_EQ(f.GroupBoxDurata.Width(), f.GroupBoxSens.Width());  // the pages' frames alike
            EXPECT_LE(f.PageControl1.Width(), f.ClientWidth());
            f.Button2.Click();
        });
        form->ShowModal();
    }
}

TEST_F(PreferencesWindow, LimitsPageReconcilesTheDepthWithThePartialPressures) {
    Box();
    Dialog([&](TPreferencesForm& f) {
        f.TrackBarN2.SetPosition(300);
        EXPECT_EQ(f.GroupBoxPPN2Max.Caption(), "Pressione parziale di azoto da non superare espressa in bar 2.94");
        // Moving the bar changes its caption, but the depth is reconciled only when the bar is
        // left. 3.00 / 0.78 is 3.846 kg/cm², and (3.846 - 1.033) × 10 / 1.026 = 27.4 m, cut to 27.
        f.TrackBarN2Exit(nullptr);
        EXPECT_EQ(f.TrackBarProf.Position(), 27);
        EXPECT_FLOAT_EQ(profile::DiveState().NewProfileMaxDepth, 27);
        // No oxygen allowed: the depth goes to 0.
        f.TrackBarO2.SetPosition(0);
        f.TrackBarO2Exit(nullptr);
        EXPECT_EQ(f.TrackBarProf.Position(), 0);
        EXPECT_FLOAT_EQ(profile::DiveState().NewProfileMaxDepth, 0);
        // A planned dive whose depth must shrink to fit the limits is told so.
        f.TrackBarO2.SetPosition(143);
        // The flag silences one message and is back at 0 afterwards, so it is set again before
        // each of the two exits that restore the limits. Without it these exits could raise boxes
        // for which no answer is queued.
        profile::State().Dialog.LimitsMessageSuppressed = 1;
        f.TrackBarO2Exit(nullptr);
        f.TrackBarN2.SetPosition(417);
        profile::State().Dialog.LimitsMessageSuppressed = 1;
        f.TrackBarN2Exit(nullptr);
        EXPECT_EQ(profile::State().Dialog.LimitsMessageSuppressed, 0);
        profile::State().PlannedDiveMode = true;
        // 50 m is more than the restored limits allow, so showing the page has something to
        // reduce.
        profile::DiveState().NewProfileMaxDepth = 50;
        f.TabSheet4Show(nullptr);
    });
    Box();
    Box();
    Box();
    form->ShowModal();
    const std::vector<std::string> texts = Texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0],
              "Per rimanere entro entrambi i limiti di pressione parziale dell'ossigeno e di pressione "
              "parziale dell'azoto impostati la profondità massima da non superare è  27 mt.");
    EXPECT_TRUE(EndsWith(texts[1], " è  0 mt.")) << texts[1];
    // The depth as a single-precision value written with up to 15 digits.
    EXPECT_EQ(texts[2].substr(0, 53), "La profondità massima preventivata è stata ridotta da");
    // The message gives the unrounded depth: (4.17 / 0.78 - 1.033) × 10 / 1.026 = 42.0385, where
    // the bar holds only whole metres.
    EXPECT_NE(texts[2].find(" da 50 a 42.0385398864746 mt per non superare"), std::string::npos) << texts[2];
}

TEST_F(PreferencesWindow, ATankChangeKeepsToTheMixturePageAndTheSavedLimits) {
    // The summary must exist first, so that the showing below opens without the notice of a
    // missing file.
    FirstShowingSaved();
    shared::State().OptionFlags.ParametersFromPanel = true;
    ParametersFrame().NewCommandEnabled = [] { return false; };
    // These values differ from the bars' 1.43 and 4.17 and from the usual 60 minutes, so the
    // checks below can tell a saved limit that is overwritten from one that is taken back.
    profile::State().Dialog.SavedPpO2Limit = 1.2f;
    profile::State().Dialog.SavedPpN2Limit = 3.5f;
    profile::State().Dialog.SavedDurationLimit = 25;
    Dialog([&](TPreferencesForm& f) {
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheet4);
        EXPECT_FALSE(f.SpeedButtonCamera.Visible());
        // The six tabs shown side by side, the window as wide as its pages.
        QApplication::processEvents();
        EXPECT_FALSE(vcl::TabBarScrolls(f.PageControl1));
        EXPECT_EQ(vcl::EmptyRoomBeside(f).Right, 0);
        f.Window()->grab().save(ToQString(ArtifactDir() + "/preferences-tank-change.png"));
        // The bars' exit handlers saved the partial pressures again; the duration was not saved while File-New
        // was disabled, and comes back.
        EXPECT_FLOAT_EQ(GasMixtureTable.OxygenPartialPressureLimit, profile::State().Dialog.SavedPpO2Limit);
        EXPECT_FLOAT_EQ(profile::State().Dialog.SavedPpO2Limit, 1.43f);
        EXPECT_FLOAT_EQ(GasMixtureTable.NitrogenPartialPressureLimit, 4.17f);
        EXPECT_FLOAT_EQ(profile::State().Dialog.DurationLimit, 25);
        f.PageControl1.SetActivePage(&f.TabSheet2);
        // Turning to another page is undone by the change handler, which returns to the mixture
        // page.
        f.PageControl1Change(nullptr);
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheet4);
        const int depth = f.TrackBarProf.Position();
        f.ComboBoxMisc.SetItemIndex(32);
        f.ComboBoxMiscChange(nullptr);
        EXPECT_EQ(profile::DiveState().CurrentMixture, 32);
        // A mixture with 0.68 of nitrogen reaches its limits at other depths than air does, yet
        // during a tank change the depth bar keeps its place.
        EXPECT_EQ(f.TrackBarProf.Position(), depth);
        EXPECT_NEAR(profile::DiveState().DiveParameters.InertFraction, 0.68f, 1e-4);
        f.Button1.Click();
    });
    Box();
    form->ShowModal();
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);  // the tracing stays paused after a tank change
}

TEST_F(PreferencesWindow, TrimixIsComposedInTheMixtureWindowBeforeItIsTaken) {
    TMixtureForm mixture;
    // The global points at a window on this test's stack, so it is cleared again below, before
    // that window goes out of scope.
    MixtureForm = &mixture;
    // The change handler opens the mixture window modally and waits for it, so the step that
    // closes the window must be queued before the handler is called.
    modal::Script([](ModalRequest& r) {
        EXPECT_EQ(r.subject, MixtureForm);
        MixtureForm->Close();
        return mrNone;
    });
    form->ComboBoxMisc.SetItemIndex(MixtureTrimix);
    form->ComboBoxMiscChange(nullptr);
    MixtureForm = nullptr;
    EXPECT_EQ(profile::State().Main.EditedMixtureNumber, MixtureTrimix);
    EXPECT_EQ(profile::DiveState().CurrentMixture, MixtureTrimix);
    const auto& trimix = GasMixtureTable.MixtureFraction[MixtureTrimix];
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.InertFraction, trimix[GasNitrogen]);
    EXPECT_EQ(profile::DiveState().DiveParameters.MixtureName, form->ComboBoxMisc.Items()[MixtureTrimix]);
    EXPECT_EQ(form->LabelComp.Caption(), GasMixtureTable.MixtureCompositionTexts[MixtureTrimix]);
    EXPECT_EQ(form->LabelMOD.Caption().substr(0, 25), "Max profondità operativa ");
    // Trimix reaches its limits deeper than the bar goes: the bar stays at its maximum.
    EXPECT_GT(profile::DiveState().MixtureDepthLimit, form->TrackBarProf.Max());
    EXPECT_EQ(form->TrackBarProf.Position(), form->TrackBarProf.Max());
}

TEST_F(PreferencesWindow, APlannedDiveTakesTheSitesPointDepthAndTime) {
    // With the summary saved there is no notice of a missing file, so the one box of the next
    // showing is the notice about the duration.
    FirstShowingSaved();
    profile::State().PlannedDiveMode = true;
    profile::State().Dialog.DiveSiteResult = {"Lat43 43 05.00 N-Lon 13 13 20.00 E", 30, 55};
    modal::ClearRecords();
    Box();
    Dialog([](TPreferencesForm& f) {
        EXPECT_EQ(f.EditLatLong.Text(), "Lat43 43 05.00 N-Lon 13 13 20.00 E");
        // The site's depth becomes the maximum of the bar as well as its position, in place of the
        // sensor's range; the duration bar takes the site's minutes as its maximum.
        EXPECT_EQ(f.TrackBarProf.Max(), 30);
        EXPECT_EQ(f.TrackBarProf.Position(), 30);
        EXPECT_EQ(f.TrackBarDur.Max(), 55);
        EXPECT_FLOAT_EQ(profile::State().Dialog.DurationLimit, 55);
        f.Button2.Click();
    });
    form->ShowModal();
    // 55 minutes at the site leave no room for the ascent within a dive of 60.
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, 22), "Nella pagina\"Durata\" l");
    EXPECT_TRUE(EndsWith(texts[0], " esattamente su 55 min.")) << texts[0];
}

TEST_F(PreferencesWindow, SegmentedProfileButtonAsksForTheStrokesAndTheChain) {
    profile::ParametersDialogMembers& d = profile::State().Dialog;
    shared::OptionFlags& flags = shared::State().OptionFlags;
    // Cancel on the first question changes nothing.
    Box(mrCancel);
    form->SpeedButtonCameraClick(nullptr);
    EXPECT_FALSE(flags.SegmentedProfilePending);
    EXPECT_TRUE(form->SpeedButtonCamera.Visible());
    EXPECT_EQ(d.SecondProfileOffered, 0);

    // Strokes without a chain: the first time only the offer to create the second profile.
    Box();
    Box(mrCancel);
    Box(mrCancel);
    form->SpeedButtonCameraClick(nullptr);
    EXPECT_TRUE(flags.SegmentedProfilePending);
    EXPECT_FALSE(form->SpeedButtonCamera.Visible());
    // This mark outlives the click: it is what makes the same refusal lead to the closing of the
    // program next time.
    EXPECT_EQ(d.SecondProfileOffered, 1);
    EXPECT_EQ(d.ProgramCloseRequested, 0);
    EXPECT_EQ(d.CreateSecondProfile, 0);
    // Declined again, the program is to end; the offer still follows.
    modal::ClearRecords();
    // The same refusal now brings one box more. The third box announces the closing, and the
    // fourth, answered OK, accepts the second profile.
    Box();
    Box(mrCancel);
    Box();
    Box();
    form->SpeedButtonCameraClick(nullptr);
    EXPECT_EQ(d.ProgramCloseRequested, 1);
    EXPECT_EQ(d.CreateSecondProfile, 1);
    EXPECT_EQ(Texts()[2], "Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo.");

    // A chain with a chosen file names it without its folder.
    modal::ClearRecords();
    ParametersFrame().SelectSmartTrakTextFile = [this] { return Scratch("Cartella/Dive SmartTrak.txt"); };
    // The answers accept the strokes, accept the chain and close the box that names the chosen
    // file.
    Box();
    Box();
    Box();
    form->SpeedButtonCameraClick(nullptr);
    EXPECT_EQ(d.ConcatenationActive, 1);
    EXPECT_EQ(d.ConcatenationStart, 1);
    EXPECT_EQ(d.ConcatenatedProfileCount, 0);
    EXPECT_EQ(Texts()[2],
              "Il profilo dell'immersione successiva contenuto nel file \"Dive SmartTrak.txt\" potrà essere "
              "concatenato al profilo della prima immersione che verrà creato ora.");
    // Without a file chooser the user is told that none is installed, and the chain stays off.
    ParametersFrame().SelectSmartTrakTextFile = nullptr;
    modal::ClearRecords();
    Box();
    Box();
    Box();
    form->SpeedButtonCameraClick(nullptr);
    EXPECT_EQ(d.ConcatenationActive, 0);
    EXPECT_TRUE(d.SecondProfileFile.empty());
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Texts()[2], "Nessuna finestra di scelta dei file è installata: nessun file SmartTrak è stato scelto.");
    // No unset hook was called: the missing chooser is noticed beforehand and told to the user.
    EXPECT_TRUE(UnsetHookCalls().empty());

    // Cancel gives the button back.
    form->Button2Click(nullptr);
    EXPECT_FALSE(flags.SegmentedProfilePending);
    EXPECT_TRUE(form->SpeedButtonCamera.Visible());
}

TEST_F(PreferencesWindow, CancelStillLeavesTheClosingTextsInEnglishToo) {
    shared::State().Language.LanguageIndex = 1;
    // SetUp built the window in the default language, so it is built again after the index has
    // changed.
    Build();
    EXPECT_EQ(form->Caption(), "Data to enter before the beginning of the simulated dive");
    EXPECT_EQ(form->Button2.Caption(), "Cancel");
    EXPECT_EQ(form->Button1.Caption(), "OK");
    EXPECT_EQ(form->TabSheet1.Caption(), "Length");
    Box();
    Dialog([](TPreferencesForm& f) { f.Button2.Click(); });
    form->ShowModal();
    EXPECT_EQ(form->DialogCancelled, 1);
    // The duration and temperature texts are filled in on closing even though the dialog was
    // cancelled.
    EXPECT_EQ(profile::DiveState().PlannedDurationText, " 60.00");
    EXPECT_EQ(profile::DiveState().WaterTemperatureText, "14.00");
    EXPECT_EQ(profile::Planning().CurrentDiveValues.AirTemperatureText, "20.00");
    EXPECT_FALSE(profile::State().Requests.PreferencesOpen);
    // In English the depth is given in feet: 42 m are 137.8 ft, shown as 137.
    EXPECT_EQ(form->GroupBoxProfMax.Caption(), "Maximum depth, don't exced it expressed in feet 137");
}

TEST_F(PreferencesWindow, ResettingThePreviousDiveSavesWithoutAQuestionOrRefuses) {
    shared::State().OptionFlags.PreviousDiveSet = true;
    // 500 minutes is beyond the maximum, so the save is refused with the general box and the one
    // for the field. The previous dive is cleared from the flag all the same.
    form->EditDur1.SetText("500");
    Box();
    Box();
    ResetPreviousDive(form.get());
    EXPECT_FALSE(vcl::FileExists(TPreferencesForm::SummaryFile()));
    EXPECT_TRUE(shared::State().OptionFlags.ConfirmInitialData);
    EXPECT_FALSE(shared::State().OptionFlags.PreviousDiveSet);

    // No answers are queued for this second reset, which has to save without raising a box.
    form->EditDur1.SetText(" 60.00");
    form->ComboBoxGrApp.SetText("A");
    ResetPreviousDive(form.get());
    TStringList saved;
    ASSERT_TRUE(LoadRtfFile(TPreferencesForm::SummaryFile(), saved));
    // The group A typed above is not what gets saved: the reset writes the word for none.
    EXPECT_EQ(saved[2], "Gruppo ripetitivo alla  fine della precedente=nessuno");
    EXPECT_TRUE(summary.empty());  // no summary shown
}

TEST_F(PreferencesWindow, HelpOpensTheDialogsTopicFirstThenThePages) {
    vcl::ForceDirectories(programDir + "/help/it");
    for (const char* page : {"index", "201", "301", "303"})
        WriteText(programDir + "/help/it/" + page + ".html", "<html></html>");
    // The recorder keeps the launch targets, so the test can read which pages were asked for and
    // in what order.
    vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
    form->PageControl1.SetActivePage(&form->TabSheet3);
    // The first press opens the dialog's own topic, 201, whatever page is active. The later
    // presses go by the active page: 303 for the third tab and 301 for the first.
    form->Button3Click(nullptr);
    form->Button3Click(nullptr);
    form->PageControl1.SetActivePage(&form->TabSheet1);
    form->Button3Click(nullptr);
    ASSERT_EQ(launched.calls.size(), 3u);
    const char* topics[] = {"201", "303", "301"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(launched.calls[static_cast<std::size_t>(i)].target, programDir + "/help/it/" + topics[i] + ".html");
    EXPECT_EQ(form->HelpContext(), 0);
}

TEST_F(PreferencesWindow, ScreenshotsOfTheSixPages) {
    Box();
    Dialog([&](TPreferencesForm& f) {
        // Air is chosen first, so that the pages are pictured with a known mixture.
        f.ComboBoxMisc.SetItemIndex(MixtureAir);
        f.ComboBoxMiscChange(nullptr);
        for (int page = 0; page < f.PageControl1.PageCount(); ++page) {
            f.PageControl1.SetActivePageIndex(page);
            // The page just activated gets its pending layout and paint events before it is
            // grabbed.
            QApplication::processEvents();
            const QImage shot = f.Window()->grab().toImage();
            // Inside the lambda a failed assertion ends only this step, not the whole test, so
            // ShowModal still returns normally.
            ASSERT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(ToQString(ArtifactDir() + "/preferences-page-" + std::to_string(page + 1) + ".png")));
        }
    });
    form->ShowModal();
}

}  // namespace
