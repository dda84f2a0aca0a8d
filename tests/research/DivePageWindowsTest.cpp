// The windows page 4 of the diver dialog opens, built offscreen for a stored diver: the site fields open the
// location chooser and the dive-site dialog (stood in for through their hooks, which the application test
// checks against the real dialogs); the apparatus and the rebreather button open the rebreather window, whose
// closing stores its choices into the dive form and writes "Rebreather.xml"; a trimix bottom mix is composed in
// the mixture window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DivePageFixture.h"
#include "DiverKeys.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DivePageFields.h"
#include "research/forms/DivePageState.h"
#include "research/forms/DiveSiteDialogs.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/RebForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class DivePageWindows : public DivePageFixture {
protected:
    void MoreFolders(shared::ProgramPaths& p) override {
        p.UserProgramFolder = Scratch("Pelagor");
        vcl::ForceDirectories(p.UserProgramFolder);
    }
    void SetUp() override {
        DivePageFixture::SetUp();
        MakeDialog();
    }

    void TearDown() override {
        dialog.reset();
        vcl::Free(RebForm);
        RebForm = nullptr;
        vcl::Free(profile::MixtureForm);
        profile::MixtureForm = nullptr;
        vcl::Free(profile::PreferencesForm);
        profile::PreferencesForm = nullptr;
        DivePageFixture::TearDown();
    }

    // A dive form of the diver, complete and not carried out, breathing air.
    void WriteForm(const std::string& name) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        const std::pair<int, const char*> filled[] = {
            {4, "01:30"},    {5, "10:25"},    {6, "11:05"},     {7, "00:40"},     {9, " 12,5"},    {10, "00:35"},
            {11, "24,50"},   {12, "18,00"},   {13, "200"},      {14, " 50"},      {15, "15"},      {16, "20,00"},
            {17, "Aria"},    {30, "Umida"},   {31, "8 kg"},     {32, "Normale"},  {33, "Bombola"}, {34, "3/10 mt"},
            {35, "Nessuna"}, {60, "Leggero"}, {61, "Adeguata"}, {62, "Standard"}, {63, "Nessuno"}, {64, "bella"}};
        for (const auto& [n, v] : filled)
            f.values[n] = v;
        f.values[1] = name.substr(0, 10);
        f.DiveDataBlock[69] = "+0100";
        f.DataBlockChanged = true;
        f.Save();
        f.SaveDataBlock();
    }

    void ListDives(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names)
            text += n + "\r\n";
        WriteText(plannedList, text);
    }

    // Page 4 entered as the frame enters it, its list walked.
    void EnterDivePage() {
        dialog->ShowTabsExceptPage1();
        dialog->PageControl1.SetActivePageIndex(3);
        const DiverDialogPageHooks& hooks = dialog->PageHooks;
        hooks.ResetDiveAndDayPages();
        hooks.ClearPreviousDiveFormValues();
        hooks.LoadDiveList();
    }

    void Select(int item) {
        Page().CheckListBoxImmPers.SetItemIndex(item);
        Page().CheckListBoxImmPersClick(nullptr);
    }

    // The user picks `text` in a combo box.
    static void Choose(vcl::TComboBox& box, const std::string& text) {
        box.SetText(text);
        box.OnChange(&box);
    }

    class research::DivePage& Page() {
        return dialog->Dive;
    }

    // The dive-site dialog stood in for: it records what it was given and leaves `answer`, the saved sites refused
    // in it when `refuses`.
    void InstallSiteDialogs(const profile::DiveSiteValues& answer, bool refuses = false) {
        DiveSiteDialogHooks& hooks = DiveSiteDialogs();
        hooks.ChooseLocation = [this](const std::string& location) {
            chooserGot.push_back(location);
            return std::string("FRANCE-REGION-PROVINCE-TOWN-NIZZA");
        };
        hooks.EditStartPoint = [this, answer, refuses] {
            dialogGot.push_back(profile::Planning().DiveSiteResult);
            profile::Planning().DiveSiteResult = answer;
            refused = refuses;
        };
        hooks.TakeSiteRefusal = [this] { return std::exchange(refused, false); };
        hooks.ResetSiteResult = [this] { ++resets; };
        GroupServices().StoreDiveSite = [this] { storedSites.push_back(profile::Planning().CurrentDiveValues); };
    }

    std::vector<std::string> chooserGot;
    std::vector<profile::DiveSiteValues> dialogGot;
    std::vector<profile::DiveSummaryTexts> storedSites;
    bool refused = false;
    int resets = 0;
};

}  // namespace

TEST(DiveSiteRules, TheChooserComesFirstForAnEmptyPlaceOrTheNationsItKnows) {
    // The chooser's own list, drawn from the saved sites, with its empty entry.
    const std::vector<std::string> listed = {"CROAZIA", "SPAGNA", ""};
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"ITALIA-LIGURIA-GE-CAMOGLI-PORTO", true},
        {"FRANCE", true},
        {"CROATIA-ISTRIA", true},
        {"EGYPT-SINAI", true},
        {"ESPANA", true},
        {"CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO", true},
        {"CROAZIA", true},
        {"SPAGNA-REGION-PROVINCE-TOWN", true},
        {"CROAZIAX-REGION-PROVINCE-TOWN", false},
        {"-REGION-PROVINCE-TOWN", false},
        {"croazia-REGION-PROVINCE-TOWN", false},
        {"GERMANIA-BAVIERA", false},
        {"FRANCIA", false},
        {"italia", false},
        {" ITALIA", false},
    };
    for (const auto& [location, chooser] : cases)
        EXPECT_EQ(LocationOpensChooser(location, listed), chooser) << location;
    // Without a list only the five nations open it.
    EXPECT_FALSE(LocationOpensChooser("CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO", {}));
    EXPECT_TRUE(LocationOpensChooser("ESPANA", {}));
}

TEST(DiveSiteRules, TheTankVolumeTakesTheFormOfTheParametersTankSizes) {
    const std::pair<const char*, const char*> cases[] = {{" 9", "9.00"}, {"15", "15.0"}, {"10", "10.0"}};
    for (const auto& [volume, text] : cases)
        EXPECT_EQ(TrimixTankVolumeText(volume), text) << volume;
}

TEST_F(DivePageWindows, ThePlaceOpensTheChooserOnlyForTheNationsItKnowsThenTheSiteDialog) {
    WriteForm(kDive1);
    ListDives({kDive1});
    EnterDivePage();
    profile::DiveSiteValues answer;
    answer.Place = "GERMANIA-BAVIERA-X-Y-Z";
    InstallSiteDialogs(answer);
    class research::DivePage& p = Page();
    p.Edit80.SetText("GERMANIA-BAVIERA-X-Y-Z");
    p.Edit80Click(nullptr);
    EXPECT_TRUE(chooserGot.empty());
    ASSERT_EQ(dialogGot.size(), 1U);
    EXPECT_EQ(dialogGot[0].Place, "GERMANIA-BAVIERA-X-Y-Z");

    p.Edit80.SetText("");
    answer.Place = "FRANCE-REGION-PROVINCE-TOWN-NIZZA";
    InstallSiteDialogs(answer);
    p.Edit80Click(nullptr);
    EXPECT_EQ(chooserGot, std::vector<std::string>{""});
    ASSERT_EQ(dialogGot.size(), 2U);
    EXPECT_EQ(dialogGot[1].Place, "FRANCE-REGION-PROVINCE-TOWN-NIZZA") << "the dialog gets the chosen place";
    EXPECT_EQ(p.Edit80.Text(), "FRANCE-REGION-PROVINCE-TOWN-NIZZA");
}

TEST_F(DivePageWindows, TheSiteDialogFillsThePageAndHandsTheSiteToTheSavedSites) {
    WriteForm(kDive1);
    ListDives({kDive1});
    EnterDivePage();
    class research::DivePage& p = Page();
    p.Edit80.SetText("ITALIA-LIGURIA-GE-CAMOGLI-PORTO");
    p.Edit86.SetText("Boa rossa");
    p.ComboBoxEdit83.SetText("02,0");
    p.ComboBoxEdit85.SetText("1000");
    profile::Planning().DiveSiteResult.Distance = "07,5";
    profile::DiveSiteValues answer;
    answer.Place = "ITALIA-LIGURIA-GE-CAMOGLI-PORTO";
    answer.Latitude = "44,321000";
    answer.Longitude = "9,154000";
    answer.Distance = "01,5";
    answer.Altitude = 500;
    answer.AltitudeText = "500 mt";
    answer.Landmarks = "Punta Chiappa";
    InstallSiteDialogs(answer);
    ASSERT_FALSE(DivePageFlags().DiveFormModified);
    p.Edit86Click(nullptr);

    // The dialog got the place and the point; the coordinates, bearing, altitude and barometer empty; the
    // distance as it was.
    ASSERT_EQ(dialogGot.size(), 1U);
    EXPECT_EQ(dialogGot[0].Place, "ITALIA-LIGURIA-GE-CAMOGLI-PORTO");
    EXPECT_EQ(dialogGot[0].Landmarks, "Boa rossa");
    EXPECT_EQ(dialogGot[0].Latitude, "");
    EXPECT_EQ(dialogGot[0].AltitudeText, "");
    EXPECT_EQ(dialogGot[0].BarometerText, "");
    EXPECT_EQ(dialogGot[0].Distance, "07,5");
    // The page takes what it left; the pressure stays.
    EXPECT_EQ(p.Edit81.Text(), "44,321000");
    EXPECT_EQ(p.Edit82.Text(), "9,154000");
    EXPECT_EQ(p.ComboBoxEdit83.Text(), "01,5");
    EXPECT_EQ(p.ComboBoxEdit84.Text(), "500");
    EXPECT_EQ(p.ComboBoxEdit85.Text(), "1000");
    EXPECT_EQ(p.Edit86.Text(), "Punta Chiappa");
    // The site went to the saved sites through the current dive's site values, emptied afterwards.
    ASSERT_EQ(storedSites.size(), 1U);
    EXPECT_EQ(storedSites[0].SiteLocation, "ITALIA-LIGURIA-GE-CAMOGLI-PORTO");
    EXPECT_EQ(storedSites[0].SiteLatitude, "44,321000");
    EXPECT_EQ(storedSites[0].SiteLongitude, "9,154000");
    EXPECT_EQ(storedSites[0].SiteAltitude, "500");
    EXPECT_EQ(storedSites[0].SiteLandmarks, "Punta Chiappa");
    EXPECT_EQ(profile::Planning().CurrentDiveValues.SiteLocation, "");
    EXPECT_EQ(profile::Planning().CurrentDiveValues.SiteAltitude, "");
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(DivePageFlags().DiveFormModified);
}

TEST_F(DivePageWindows, ACoordinateEntryOpensTheDialogOnceAndRefusedSitesKeepTheRememberedCoordinates) {
    WriteForm(kDive1);
    ListDives({kDive1});
    EnterDivePage();
    class research::DivePage& p = Page();
    profile::DiveSiteValues answer;
    answer.Latitude = "45,000000";
    answer.Longitude = "9,000000";
    InstallSiteDialogs(answer);
    // Entered by a click: the entry opens the dialog, the click that made it opens no second one.
    p.Edit81Enter(nullptr);
    p.Edit81Click(nullptr);
    EXPECT_EQ(dialogGot.size(), 1U);
    EXPECT_EQ(p.Edit81.Text(), "45,000000");
    // A later click opens it again; the saved sites refused, the dialog leaves no position and the page keeps
    // the coordinates it had.
    InstallSiteDialogs(profile::DiveSiteValues{}, true);
    p.Edit81Click(nullptr);
    EXPECT_EQ(dialogGot.size(), 2U);
    EXPECT_FALSE(refused) << "the refusal is taken once";
    EXPECT_EQ(p.Edit81.Text(), "45,000000");
    EXPECT_EQ(p.Edit82.Text(), "9,000000");
    InstallSiteDialogs(profile::DiveSiteValues{});  // the later dialogs refuse nothing
    // Left and entered again: the entry opens it once more.
    p.Edit81Exit(nullptr);
    p.Edit81Enter(nullptr);
    EXPECT_EQ(dialogGot.size(), 3U);
    // The keyboard coming back to the coordinate as the dialog hands the page back opens no second dialog,
    // and a click then opens it.
    p.Edit81Exit(nullptr);
    p.Edit86Click(nullptr);
    EXPECT_EQ(dialogGot.size(), 4U);
    p.Edit81Enter(nullptr);
    EXPECT_EQ(dialogGot.size(), 4U);
    p.Edit81Click(nullptr);
    EXPECT_EQ(dialogGot.size(), 5U);
}

TEST_F(DivePageWindows, TheApparatusOpensTheRebreatherWindowWhoseClosingStoresIntoTheDiveForm) {
    WriteForm(kDive1);
    WriteForm(kDive2);
    ListDives({kDive1, kDive2});
    vcl::Application().CreateForm(RebForm);
    TRebForm& reb = *RebForm;
    EnterDivePage();
    Select(1);
    class research::DivePage& p = Page();
    EXPECT_EQ(reb.ComboBox10.Caption(), "Aria") << "the first mix box shows the dive's bottom mix";
    EXPECT_FALSE(p.SpeedButtonReb.Visible());

    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, RebForm);
        Choose(reb.ComboBox1, "Inspiration");
        Choose(reb.ComboBox2, "Classic");
        Choose(reb.ComboBox4, "Chiuso (CCR)");
        Choose(reb.ComboBox5, "a miscela");
        Choose(reb.ComboBox14, "1.30");
        reb.Button1.Click();
        return int(vcl::mrNone);
    });
    Choose(p.ComboBoxEdit92, "Rebreather");
    EXPECT_TRUE(p.SpeedButtonReb.Visible());
    EXPECT_EQ(reb.Caption(), "Rebreather Inspiration Classic");
    ModuloImmersione stored = Stored(kDive2);
    EXPECT_EQ(stored.values[32], "Rebreather") << "the page was stored with the choices";
    EXPECT_EQ(stored.DiveDataBlock[46], "Inspiration");
    EXPECT_EQ(stored.DiveDataBlock[47], "Classic");
    EXPECT_EQ(stored.DiveDataBlock[49], "Chiuso (CCR)");
    EXPECT_EQ(stored.DiveDataBlock[50], "a miscela");
    EXPECT_EQ(stored.DiveDataBlock[61], "Aria");
    EXPECT_EQ(stored.DiveDataBlock[65], "1.30");
    EXPECT_EQ(stored.DiveDataBlock[55], "");
    EXPECT_EQ(Stored(kDive1).DiveDataBlock[46], "");
    for (const std::string& slot : research::State().Rebreather.RebreatherValues)
        EXPECT_EQ(slot, kNotChanged) << "no choice reaches another dive";

    const std::string xmlFile = Scratch("Pelagor/Rebreather.xml");
    const std::string xml = ReadText(xmlFile);
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
              "<dataroot>\r\n"
              "<REB>\n"
              "<DiveREBExportSequence>2</DiveREBExportSequence>\n"
              "<DiveREBInternalDiveSequence></DiveREBInternalDiveSequence>\n"
              "<Manufacturer>Inspiration</Manufacturer>\n"
              "<Model>Classic</Model>\n"
              "<ControlType></ControlType>\n"
              "<CircuitType1>Chiuso (CCR)</CircuitType1>\n"
              "<CircuitType2>a miscela</CircuitType2>\n"
              "<CircuitType3></CircuitType3>\n"
              "<GasAddingType></GasAddingType>\n"
              "<OxygenPercentageKnown></OxygenPercentageKnown>\n"
              "<InertsPercentageKnown></InertsPercentageKnown>\n"
              "<scrBottomBottleMix></scrBottomBottleMix>\n"
              "<scrDecoEndBottleMix></scrDecoEndBottleMix>\n"
              "<scrCostantFlowLtMin></scrCostantFlowLtMin>\n"
              "<scrIntervalsFlow></scrIntervalsFlow>\n"
              "<scrRespiratoryMix></scrRespiratoryMix>\n"
              "<scrVO2LtMin></scrVO2LtMin>\n"
              "<ccrBottomDiluentMix>Aria</ccrBottomDiluentMix>\n"
              "<ccrDecoEndDiluentMix></ccrDecoEndDiluentMix>\n"
              "<ccrCostantFlow></ccrCostantFlow>\n"
              "<ccrIntervalsFlow></ccrIntervalsFlow>\n"
              "<ccrPPO2bar>1.30</ccrPPO2bar>\n"
              "<DiveID>2016-02-01T10:25:00 00 00,00 N 000 00,00 E ALFA BETA 1970-05-31</DiveID>\n"
              "</REB>\n"
              "\r\n"
              "<REB>\r\n"
              "</REB>\r\n"
              "</dataroot>\r\n");

    // The button reopens it; closed without a change, the form stays as it was and the file is written again.
    ASSERT_TRUE(vcl::DeleteFile(xmlFile));
    vcl::modal::Script([&](vcl::ModalRequest&) {
        EXPECT_EQ(reb.ComboBox1.Caption(), "Inspiration");
        return int(vcl::mrCancel);
    });
    p.SpeedButtonRebClick(nullptr);
    EXPECT_EQ(ReadText(xmlFile), xml);
    EXPECT_EQ(Stored(kDive2).DiveDataBlock, stored.DiveDataBlock);

    // Each selection empties the window's boxes and the selected form fills them.
    Select(0);
    EXPECT_EQ(reb.ComboBox1.Caption(), "");
    EXPECT_EQ(reb.ComboBox14.Caption(), "");
    Select(1);
    EXPECT_EQ(reb.ComboBox1.Caption(), "Inspiration");
    EXPECT_EQ(reb.ComboBox4.Caption(), "Chiuso (CCR)");
    EXPECT_EQ(reb.ComboBox14.Caption(), "1.30");

    // Another apparatus hides the button, empties the window and, once confirmed, the stored description.
    Choose(p.ComboBoxEdit92, "Tecnica");
    EXPECT_FALSE(p.SpeedButtonReb.Visible());
    EXPECT_EQ(reb.ComboBox1.Caption(), "");
    p.SpeedButtonOkModificheImmClick(nullptr);
    stored = Stored(kDive2);
    EXPECT_EQ(stored.values[32], "Tecnica");
    EXPECT_EQ(stored.DiveDataBlock[46], "");
    EXPECT_EQ(stored.DiveDataBlock[49], "");
}

TEST_F(DivePageWindows, ATrimixBottomMixIsComposedInTheMixtureWindow) {
    WriteForm(kDive1);
    ListDives({kDive1});
    vcl::Application().CreateForm(profile::PreferencesForm);
    vcl::Application().CreateForm(profile::MixtureForm);
    EnterDivePage();
    Select(0);
    class research::DivePage& p = Page();
    p.Edit75.SetText(" 9");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, profile::MixtureForm);
        EXPECT_NE(profile::MixtureForm->Caption().find("Trimix"), std::string::npos) << profile::MixtureForm->Caption();
        EXPECT_EQ(profile::PreferencesForm->ComboBoxBomb.Text(), "9.00");
        EXPECT_EQ(profile::MixtureForm->ComboBoxBomb.Text(), "9.00");
        profile::MixtureForm->SpeedButton1Click(profile::MixtureForm);
        return int(vcl::mrNone);
    });
    Choose(p.ComboBoxEdit77, "Trimix");
    // The mixture's name, with its fractions for the profile of the carried-out dive.
    EXPECT_EQ(p.ComboBoxEdit77.Text(), "Trimix");
    EXPECT_FLOAT_EQ(DiveForms().TrimixOxygenFraction, 0.13F);
    EXPECT_FLOAT_EQ(DiveForms().TrimixHeliumFraction, 0.34F);
    EXPECT_TRUE(p.SpeedButtonPPO2.Visible());
    EXPECT_TRUE(DivePageFlags().DiveFormModified);
    EXPECT_FALSE(p.SpeedButtonProfile.Enabled());
}
