/*
 * Checks the print and instruction commands of a session window and the editing of the data
 * controller's details. A print command takes the selected list item, cuts the diver's key out of
 * it, asks about paper where needed and passes the diver to a printer hook. The hooks record calls
 * in place of printing, and boxes get queued answers. The editing tests follow a text from its RTF
 * file through an edit hook and a confirmation, back to the file and to a block of four lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/session/SessionPrintCommands.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// Stores one diver under kA and puts recorders in place of the printers. The mode stays -1 until
// the paper hook is called, then is 0 for white sheets and 1 for preprinted forms.
class SessionPrinting : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        ASSERT_TRUE(Sessione().Loaded);
        // The diver object below is made without a key, so the current key has to be set first. It
        // is cleared once the diver is saved, so that the key found after a print command was put
        // there by the command.
        shared::State().CurrentDiverSlots.DiverKey = kA;
        {
            Subacqueo d;
            d.values[6] = "ALFA";
            d.values[7] = "BETA";
            d.values[14] = "31-05-1970";
            d.Save();
        }
        shared::State().CurrentDiverSlots.DiverKey.clear();
        SessionPrintHooks& h = PrintHooks();
        // Builds one recorder per printer. The name is a pointer to a string literal, so it stays
        // valid after set-up has returned.
        const auto record = [this](const char* name) {
            return [this, name](const Subacqueo& d) { printed.push_back(std::string(name) + " " + d.DiverKey); };
        };
        h.PrintResearchForm = record("research");
        h.PrintDiveCentreForms = record("centre");
        h.PrintFederationDiveForms2005 = record("2005");
        h.PrintOldFederationDiveForms = record("old");
        h.SetPreprintedForms = [this](bool preprinted) { mode = preprinted ? 1 : 0; };
        vcl::modal::ClearRecords();
    }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }
    std::vector<std::string> printed;
    int mode = -1;
};

TEST_F(SessionPrinting, EachPrintItemAsksWhatItMustAndHandsTheSelectedDiverToItsPrinter) {
    struct Case {
        PaperForms forms;
        std::vector<int> answers;  // the question, if any, then the notice
        std::string first;         // the first box shown
        std::string printer;
        int mode;
    };
    const std::string white = "Introduci nella stampante dei fogli bianchi.";
    // OK to the question means white sheets (2005 forms) or the 2003 format (old forms) and gives
    // mode 0; Cancel gives mode 1. Research forms show just the paper notice and dive centre forms
    // no box; neither touches the mode. An empty first text means that it isn't compared.
    const Case cases[] = {
        {PaperForms::ResearchForm, {vcl::mrOk}, white, "research", -1},
        {PaperForms::DiveCentreForms, {}, "", "centre", -1},
        {PaperForms::FederationForms2005,
         {vcl::mrOk, vcl::mrOk},
         "Puoi stampare o su fogli bianchi o su moduli prestampati per libretto d'immersione NORVEM.\n\nVuoi stampare "
         "i moduli su fogli bianchi?",
         "2005",
         0},
        {PaperForms::FederationForms2005, {vcl::mrCancel, vcl::mrOk}, "", "2005", 1},
        {PaperForms::OldFederationForms,
         {vcl::mrOk, vcl::mrOk},
         "Puoi stampare i moduli nel vecchio formato 2003 oppure  nel vecchio formato 2004.\n\nVuoi stampare i moduli "
         "nel vecchio formato 2003?",
         "old",
         0},
        {PaperForms::OldFederationForms, {vcl::mrCancel, vcl::mrOk}, "", "old", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer + " " + std::to_string(c.mode));
        printed.clear();
        mode = -1;
        // Nothing selected: nothing is asked, shown or printed.
        PrintPaperForms(c.forms, false, "");
        EXPECT_TRUE(Boxes().empty());
        for (int a : c.answers)
            vcl::modal::Answer(a);
        PrintPaperForms(c.forms, true, "001 " + kA);
        // No answer left over means no box was missing; the size check below means none was added.
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.answers.size());
        if (!c.first.empty()) {
            EXPECT_EQ(boxes.front(), c.first);
        }
        if (c.mode == 0) {
            EXPECT_EQ(boxes.back(), white);
        }
        if (c.mode == 1) {
            // rfind with position 0 tests for a prefix, as the rest of the notice depends on the
            // form.
            EXPECT_EQ(boxes.back().rfind("Introduci nella stampante dei moduli", 0), 0u);
        }
        // The exact list also proves that the call without a selection printed nothing.
        EXPECT_EQ(printed, std::vector<std::string>{c.printer + " " + kA});
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kA);
    }
    // An item of four characters gives no key: the notice is shown and nothing printed.
    printed.clear();
    vcl::modal::Answer(vcl::mrOk);
    // The key begins after the four characters of "001 ", so here it is empty.
    PrintPaperForms(PaperForms::ResearchForm, true, "001 ");
    EXPECT_EQ(Boxes(), std::vector<std::string>{white});
    EXPECT_TRUE(printed.empty());
    // The loop left kA in this slot, so an empty value shows that the command stored the empty key
    // before it gave up printing.
    EXPECT_TRUE(shared::State().CurrentDiverSlots.DiverKey.empty());
}

TEST_F(SessionPrinting, InstructionTopicsByLanguage) {
    struct Case {
        InstructionTopic topic;
        std::array<int, 3> topics;
    };
    // Columns are languages 0, 1 and 2. Two topics share one page for all languages, while the
    // other two have a page for each.
    const Case cases[] = {
        {InstructionTopic::FillingTheForms, {55, 55, 55}},
        {InstructionTopic::ValidatingADive, {208, 208, 208}},
        {InstructionTopic::ComputerAndDopplerFiles, {312, 318, 324}},
        {InstructionTopic::KelInstructions, {209, 210, 211}},
    };
    for (const Case& c : cases)
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(InstructionHelpTopic(c.topic, l), c.topics[static_cast<std::size_t>(l)]) << l;
    // Opening a topic turns the fast help off.
    shared::State().OptionFlags.FastHelpOn = true;
    // A box may or may not appear here, so unscripted boxes are allowed and launches are recorded.
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    const vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
    ShowInstructions(InstructionTopic::FillingTheForms);
    EXPECT_FALSE(shared::State().OptionFlags.FastHelpOn);
    // The help page opens, or the box says no help is installed.
    EXPECT_EQ(launched.calls.size() + vcl::modal::Records().size(), 1u);
}

// Starts with a controller file of four paragraphs and a block of recognisable old values, so a
// refused edit can be told from a stored one.
class DataControllerEdit : public SessionPrinting {
protected:
    void SetUp() override {
        SessionPrinting::SetUp();
        Paths().DataControllerFile = Scratch("Diving.rtf");
        vcl::TStringList lines;
        for (const char* l : {"Titolare del trattamento", "Indirizzo", "Telefoni", "E-mail e sito web"})
            lines.Add(l);
        ASSERT_TRUE(vcl::SaveRtfFile(Paths().DataControllerFile, lines));
        block = {"old name", "old address", "old phones", "old web"};
        PrintHooks().SetControllerBlock = [this](const std::array<std::string, 4>& b) { block = b; };
    }
    // The window gives back `typed` in place of what it was shown.
    void Typed(std::vector<std::string> typed) {
        // The typed text is captured by value because the hook runs after this helper has
        // returned. The parameter hides the member of the same name, hence this->shown.
        PrintHooks().EditControllerText = [this, typed](const std::vector<std::string>& shown) {
            this->shown = shown;
            return typed;
        };
    }
    // Reads through the RTF loader, so paragraphs are compared and not the formatting around them.
    std::vector<std::string> Stored() {
        vcl::TStringList lines;
        vcl::LoadRtfFile(Paths().DataControllerFile, lines);
        return lines.Lines();
    }
    std::array<std::string, 4> block;
    std::vector<std::string> shown;
};

TEST_F(DataControllerEdit, FewerThanFourParagraphsAreRefusedFiveAreStoredWhole) {
    // Taken through the same loader as the later reads, so that any difference comes from the
    // edit.
    const std::vector<std::string> original = Stored();
    // Three paragraphs: told, nothing stored.
    Typed({"Club Nautilus", "Via del Porto 1, Genova", "010 123456"});
    // Three boxes are answered, and the third is the notice that fewer than four lines were typed.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(EditDataController());
    EXPECT_EQ(shown, original);
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].rfind("Il numero di righe digitate è inferiore a 4.", 0), 0u);
    EXPECT_EQ(block[0], "old name");
    EXPECT_EQ(Stored(), original);

    // Five paragraphs, not confirmed: nothing stored.
    const std::vector<std::string> five{"Club Nautilus", "Via del Porto 1, Genova", "010 123456",
                                        "info@nautilus.example www.nautilus.example", "Note"};
    Typed(five);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    // The third box is now the confirmation; Cancel there must leave the file as it was.
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(EditDataController());
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], ControllerConfirmation(five, 0));
    EXPECT_EQ(boxes[2].rfind("Il titolare del trattamento dei dati è \"Club Nautilus\",\nil suo indirizzo completo è "
                             "\"Via del Porto 1, Genova\",",
                             0),
              0u);
    EXPECT_EQ(Stored(), original);

    // Confirmed: the first four in the block, all five in the file.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(EditDataController());
    // The block takes the first four paragraphs; the fifth, "Note", is found in the file alone.
    EXPECT_EQ(block, (std::array<std::string, 4>{five[0], five[1], five[2], five[3]}));
    EXPECT_EQ(Stored(), five);
}

TEST_F(DataControllerEdit, NothingHappensWithoutTheFileOrAfterCancel) {
    Typed({"a", "b", "c", "d"});
    // Cancel at the first box ends the command before the edit window opens, which is why nothing
    // was shown to it.
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(EditDataController());
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(shown.empty());
    // Deleted after the Cancel case, which needs the file. Without it the command returns false
    // with no box at all.
    vcl::DeleteFile(Paths().DataControllerFile);
    EXPECT_FALSE(EditDataController());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SessionPrinting, TheWindowsPrintItemsTakeTheSelectedItem) {
    vcl::Application().CreateForm(SubForm);
    SubForm->RefreshDiverList();
    SubForm->CheckListBoxSub.Items().Add("001 " + kA);
    // Index -1 means no selection, so the click must print nothing even though the list holds a
    // diver.
    SubForm->CheckListBoxSub.SetItemIndex(-1);
    SubForm->Modulipericentridimmersione1.Click();
    EXPECT_TRUE(printed.empty());
    SubForm->CheckListBoxSub.SetItemIndex(0);
    // This item raises no box, so no answer has to be queued for it.
    SubForm->Modulipericentridimmersione1.Click();
    EXPECT_EQ(printed, std::vector<std::string>{"centre " + kA});
    delete SubForm;
    SubForm = nullptr;
}

}  // namespace
