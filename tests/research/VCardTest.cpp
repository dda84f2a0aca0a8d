/*
 * Exercises the diver's card file: how values are shaped, how the dive list is written and read
 * back, and when the card is set aside or refused. Filled opens the shared path, so the list
 * already on disk comes in before new dives are added; a test then compares the raw lines or a
 * second card opened on the same file. Answers to dialogs are queued before the save that asks,
 * because the base fixture fails a test for an unanswered dialog as well as for an unused answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/diver/VCard.h"
#include "research/diver/VCardText.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace research;

namespace {

class VCardFile : public PelagorTest {
protected:
    // The base runs first because Scratch builds on the root folder it sets. No card is created
    // here, so a test's first Filled starts with an empty list.
    void SetUp() override {
        PelagorTest::SetUp();
        std::filesystem::create_directories(Scratch("cards"));
        path = Scratch("cards") + "/Sub ROSSI MARIA 1980-01-02.vcf";
    }

    // A card with the contact values a diver record gives it, saved with `dives` added first.
    vCard Filled(const std::vector<std::string>& dives = {}) {
        vCard card(path, "2.1");
        card.SetLastName("ROSSI");
        // The first word becomes the given name and the rest the additional names, giving
        // Maria;Luisa Anna in the N line.
        card.SetFirstNames("maria luisa anna");
        // One leading underscore is dropped: this gives 0612345, while the two in the cell number
        // leave _333.
        card.SetHomePhone("_0612345");
        card.SetCellPhone("__333");
        card.SetFax("");
        card.SetStreet("via dei MILLE 4");
        card.SetCityProvince("roma_rm");
        card.SetPostalCode("00100");
        card.SetCountry("ITALIA");
        card.SetEmail("Maria.Rossi@Example.IT");
        card.SetFiscalCode("rssmra80a42h501x");
        for (const std::string& d : dives)
            card.AddDive(d);
        return card;
    }

    std::vector<std::string> FileLines() const { return SplitCardLines(ReadText(path)); }

    // Dive n sits at index n - 1 here but at DiveLines[n] in a card. The day is just the counter,
    // so 254 gives 2016-02-254: the texts need to differ, not to be real dates.
    static std::vector<std::string> Dives(int count) {
        std::vector<std::string> dives;
        for (int n = 1; n <= count; ++n)
            dives.push_back("2016-02-" + std::to_string(n) + " 10:00 Secca di Capo Testa 32,5 m 41 min");
        return dives;
    }

    std::string path;
};

// A save stamps the current time, so a test on a saved file can check the shape but not the value.
const std::regex kRevision("REV:\\d{8}T\\d{6}Z");

}  // namespace

TEST_F(VCardFile, ACardWithoutDivesHasNoNoteAndEveryContactProperty) {
    Filled().SaveVCard();
    const std::string text = ReadText(path);
    std::vector<std::string> lines = SplitCardLines(text);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(std::regex_match(lines[8], kRevision)) << lines[8];
    lines[8] = "REV";
    EXPECT_EQ(lines, (std::vector<std::string>{"BEGIN:VCARD", "VERSION:2.1", "N;LANGUAGE=it:Rossi;Maria;Luisa Anna;",
                                               "FN:Maria Luisa Anna Rossi", "TEL;HOME;VOICE:0612345",
                                               "TEL;CELL;VOICE:_333", "ADR;HOME:;;Via Dei Mille 4;Roma;Rm;00100;Italia",
                                               "EMAIL;PREF;INTERNET:maria.rossi@example.it", "REV", "END:VCARD"}));
    // Every line ends in CR LF, the last one too.
    EXPECT_EQ(text.size() - text.rfind("END:VCARD"), std::string("END:VCARD\r\n").size());
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(VCardFile, SettersNormaliseAsTheCardWritesThem) {
    vCard card;
    card.SetFirstNames("marco");
    EXPECT_EQ(card.GivenName, "Marco");
    EXPECT_EQ(card.AdditionalNames, "");
    card.SetFirstNames("");
    card.SetLastName("verdi");
    EXPECT_EQ(card.FirstNames, "");
    card.SetCityProvince("roma");
    EXPECT_EQ(card.City, "Roma");
    EXPECT_EQ(card.Province, "");
    card.SetCityProvince("reggio emilia_re");
    EXPECT_EQ(card.City, "Reggio Emilia");
    EXPECT_EQ(card.Province, "Re");
    card.SetHomePhone("__123");
    EXPECT_EQ(card.HomePhone, "_123");
    card.SetHomePhone("_123");
    EXPECT_EQ(card.HomePhone, "123");
    card.Version = "2.1";
    // Empty first names: one blank before the last name. A postal code missing: no address line.
    card.SetStreet("via roma 1");
    card.SetCountry("italia");
    // The stamp is passed in, so here the REV line can be compared exactly.
    const std::vector<std::string> lines = CardLines(card, "20160201T093005Z");
    EXPECT_EQ(lines, (std::vector<std::string>{"BEGIN:VCARD", "VERSION:2.1", "N;LANGUAGE=it:Verdi;;;", "FN: Verdi",
                                               "TEL;HOME;VOICE:123", "REV:20160201T093005Z", "END:VCARD"}));
}

TEST_F(VCardFile, DiveListsOfOneAndOfTheFullCountReadBackInOrder) {
    // 254 is the most a card holds; with 1 the first dive is also the last and has no continuation
    // mark.
    for (const int count : {1, 2, 254}) {
        SCOPED_TRACE(count);
        // Otherwise Filled would read the previous round's list and add to it.
        std::filesystem::remove(path);
        const std::vector<std::string> dives = Dives(count);
        if (count >= kVCardArchiveAt)
            vcl::modal::Answer(vcl::mrCancel);  // the full-card question, declined
        Filled(dives).SaveVCard();
        const std::vector<std::string> lines = FileLines();
        ASSERT_GT(lines.size(), 4u + count);
        EXPECT_EQ(lines[4], "NOTE;ENCODING=QUOTED-PRINTABLE:Elenco delle immersioni (c.f.RSSMRA80A42H501X):=0D=0A=");
        for (int n = 1; n < count; ++n)
            EXPECT_EQ(lines[static_cast<std::size_t>(4 + n)], dives[static_cast<std::size_t>(n - 1)] + "=0D=0A=");
        // The last dive carries no =0D=0A=, since a trailing equals sign would continue the note
        // into the phone line.
        EXPECT_EQ(lines[static_cast<std::size_t>(4 + count)], dives.back());
        EXPECT_EQ(lines[static_cast<std::size_t>(5 + count)], "TEL;HOME;VOICE:0612345");

        const vCard back(path, "2.1");
        ASSERT_EQ(back.DiveCount, count);
        for (int n = 1; n <= count; ++n)
            EXPECT_EQ(back.DiveLines[static_cast<std::size_t>(n)], dives[static_cast<std::size_t>(n - 1)]);
        // The contact values are not read back: each save takes them from the record.
        EXPECT_EQ(back.LastName, "");
    }
}

TEST_F(VCardFile, AnEmptyFiscalCodeLeavesItOutOfTheHeader) {
    vCard card = Filled({"one dive"});
    card.SetFiscalCode("");
    // The parentheses go with the code, while the colon stays. The stamp R is arbitrary.
    EXPECT_EQ(CardLines(card, "R")[4], "NOTE;ENCODING=QUOTED-PRINTABLE:Elenco delle immersioni:=0D=0A=");
    EXPECT_EQ(CardLines(card, "R")[5], "one dive");
}

TEST_F(VCardFile, ASaveAddsOneDiveToTheListAlreadyInTheFile) {
    Filled({"first"}).SaveVCard();
    vCard again = Filled({"second"});
    // Already 2 before the save: the constructor read the first dive and AddDive put the second
    // after it.
    EXPECT_EQ(again.DiveCount, 2);
    again.SaveVCard();
    const vCard back(path, "2.1");
    ASSERT_EQ(back.DiveCount, 2);
    EXPECT_EQ(back.DiveLines[1], "first");
    EXPECT_EQ(back.DiveLines[2], "second");
}

// 252 dives and one more: the save asks whether to set the card aside, and asks again at every save while the
// user declines; a full card drops the next dive.
TEST_F(VCardFile, TheCardNearItsLimitAsksToBeSetAsideWithTheDate) {
    Filled(Dives(252)).SaveVCard();
    // 252 dives save without a question; the next one brings it.
    EXPECT_TRUE(vcl::modal::Records().empty());

    vcl::modal::Answer(vcl::mrCancel);
    Filled({"dive 253"}).SaveVCard();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Vuoi rinominare ora l'intero file \"Sub ROSSI MARIA 1980-01-02.vcf\"?");
    EXPECT_EQ(vCard(path, "2.1").DiveCount, 253);

    vcl::modal::Answer(vcl::mrCancel);
    Filled({"dive 254"}).SaveVCard();
    vcl::modal::Answer(vcl::mrCancel);
    vCard full = Filled({"dive 255"});
    EXPECT_EQ(full.DiveCount, 254);
    EXPECT_EQ(full.DiveLines[254], "dive 254");
    full.SaveVCard();
    // The third save asks as well, though its new dive was dropped and the count stayed at 254.
    EXPECT_EQ(vcl::modal::Records().size(), 3u);

    // The archive's name takes this moment, so a fixed clock makes it predictable: 2016-02-01
    // 09-30-05.
    vcl::SetClockForTests(vcl::EncodeDate(2016, 2, 1) + vcl::EncodeTime(9, 30, 5, 0));
    // Two boxes come up in the next save; an answer left over would fail the test in TearDown.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Filled().SaveVCard();
    EXPECT_FALSE(vcl::FileExists(path));
    const vCard archived(Scratch("cards") + "/Sub ROSSI MARIA 1980-01-02 2016-02-01 09-30-05.vcf", "2.1");
    EXPECT_EQ(archived.DiveCount, 254);
    // The next card starts empty.
    Filled({"new"}).SaveVCard();
    EXPECT_EQ(vCard(path, "2.1").DiveCount, 1);
}

TEST_F(VCardFile, ACardThatCannotBeReadIsReportedAndNotRewritten) {
    // A folder where the card should be, and a file too large to be a card.
    std::filesystem::create_directories(path);
    // Two boxes, one for the load and one for the save, for both of the blocked cards.
    for (int box = 0; box < 4; ++box)
        vcl::modal::Answer(vcl::mrOk);
    vCard blocked = Filled({"lost"});
    EXPECT_TRUE(blocked.Unreadable);
    blocked.SaveVCard();
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "File vCard not loaded.");
    EXPECT_EQ(vcl::modal::Records()[1].text, "File vCard not saved.");
    EXPECT_TRUE(vcl::DirectoryExists(path));

    std::filesystem::remove(path);
    {
        std::string big = "BEGIN:VCARD\r\n";
        // 5 << 20 is 5,242,880 bytes. The text starts like a card, so it is the size that is
        // refused.
        big.resize(5u << 20, 'x');
        WriteText(path, big);
    }
    vcl::modal::ClearRecords();
    Filled({"lost"}).SaveVCard();
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "File vCard not loaded.");
    EXPECT_EQ(std::filesystem::file_size(path), 5u << 20);
}

TEST_F(VCardFile, AnotherVersionIsNeitherReadNorWritten) {
    Filled({"kept"}).SaveVCard();
    const std::string before = ReadText(path);
    vCard other(path, "3.0");
    // The file holds a dive, but a card opened as 3.0 does not take the 2.1 list. Its save then
    // leaves the bytes alone and shows no box.
    EXPECT_EQ(other.DiveCount, 0);
    other.AddDive("x");
    other.SaveVCard();
    EXPECT_EQ(ReadText(path), before);
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(VCardFile, TheReaderTakesOnlyTheNoteListWhateverTheLineEnds) {
    vCard card;
    // The input mixes LF, CR and CR LF. A dive is cut at =0D=0A=, so "due=0D=0A= resto" gives due,
    // and tre, which has no mark, ends the list: quattro is not taken.
    ReadDiveList(
        "BEGIN:VCARD\nFN:A B\rNOTE;ENCODING=QUOTED-PRINTABLE:Elenco delle immersioni:=0D=0A=\r\n"
        "uno=0D=0A=\ndue=0D=0A= resto\rtre\r\nTEL;HOME;VOICE:1\r\nquattro\r\nEND:VCARD\r\n",
        card);
    ASSERT_EQ(card.DiveCount, 3);
    EXPECT_EQ(card.DiveLines[1], "uno");
    EXPECT_EQ(card.DiveLines[2], "due");
    EXPECT_EQ(card.DiveLines[3], "tre");
    // A value holding a line end would start a false property: it is written on its own line's blank.
    card.Version = "2.1";
    card.LastName = "A\r\nEND:VCARD";
    // CR and LF each become a blank, hence the two blanks after A.
    EXPECT_EQ(CardLines(card, "R")[2], "N;LANGUAGE=it:A  END:VCARD;;;");
}
