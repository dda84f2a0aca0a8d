/*
 * Checks the life of a diver's record: built from the key in the shared slot, filled, saved, and
 * loaded again by building another Subacqueo with the same key. Two files carry the data, the
 * record line in the data folder and the tab-separated data block in the session folder, and a
 * card follows the record. Loading also sets shared results in State().Diver, such as the caption,
 * the completeness report, consent and password flags, which the tests read after the constructor.
 * Hooks, session facts, language and key must therefore be set before a diver is built. The last
 * test replaces the made-up session facts with a real Sessione.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "DiverValues.h"
#include "ResearchFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverLines.h"
#include "research/diver/Subacqueo.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace research;

namespace {

// Gives every test its own data, card and session folders and a loaded session with one group, and
// counts how often the privacy view is asked for.
class DiverRecord : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().ProgramPaths.DataFolder = Scratch("data");
        shared::State().ProgramPaths.DiverFilesFolder = Scratch("cards");
        vcl::ForceDirectories(Scratch("data"));
        vcl::ForceDirectories(Scratch("cards"));
        vcl::ForceDirectories(Scratch("session"));
        session.Loaded = true;
        session.Folder = Scratch("session");
        session.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
        session.BaseCode = "F001";
        session.Operator = "XYZ";
        session.GroupCount = 1;
        // Hands out the member at each call, so a test can unload the session or change its group
        // count between two divers.
        DiverSessionSource() = [this] { return session; };
        DiverDialog().HidePersonalDataForPrivacy = [this] { ++privacyViews; };
    }

    // Stores a new diver under `key` with `prepare` applied to the record before the save.
    template <class F>
    void StoreDiver(const std::string& key, F prepare) {
        // The key must be in the slot before the constructor runs, since the paths of the record
        // are derived from it. The slot keeps this key afterwards.
        shared::State().CurrentDiverSlots.DiverKey = key;
        Subacqueo d;
        prepare(d);
        d.Save();
    }

    DiverSessionFacts session;
    int privacyViews = 0;
};

// Only the first line is taken, without its line end, so the result can be compared with the slots
// joined by tabs.
std::string DataBlockOf(const std::string& path) {
    std::string text;
    ReadRecordText(path, RecordTake::FirstLine, text);
    return text;
}

}  // namespace

// Captions are taken from the table when the diver is built, so each language needs a new
// Subacqueo after the index is changed. An object built earlier is not used to test the next
// language.
TEST_F(DiverRecord, FieldTableHoldsEveryFieldInTheCurrentLanguage) {
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    shared::State().Language.LanguageIndex = 1;
    Subacqueo d;
    EXPECT_EQ(d.fieldCount, 127);
    EXPECT_EQ(d.captions[15], "Sex M/F|Select M if diver is male, F if female");
    EXPECT_EQ(d.captions[126], "Name of the diving school or society|Enter the name of the diving school or society");
    shared::State().Language.LanguageIndex = 2;
    Subacqueo f;
    // The French hint of a check box keeps the blank some captions put before or after it.
    EXPECT_EQ(f.captions[33],
              "Rien de signifiant aujourd’hui| Cliquer avec le bouton gauche de la souris ou cliquer "
              "sur la barre espace");
    EXPECT_EQ(f.captions[39],
              "Asthme aujourd’hui|Cliquer avec le bouton gauche de la souris ou cliquer sur la barre "
              "espace ");
    shared::State().Language.LanguageIndex = 0;
    Subacqueo i;
    EXPECT_EQ(i.captions[0], "Codice RO|Mostra il codice che identifica l'operatore e viene emesso dal KEL");
    EXPECT_EQ(i.captions[88], "Data di manifestazione|Introdurre la data in cui la malattia si è manifestata");
    for (int n = 0; n < 127; ++n) {
        // Seven fields of the table are not shown; all the others have the value 1.
        const bool hidden = n == 1 || n == 32 || n == 45 || n == 56 || n == 59 || n == 74 || n == 78;
        EXPECT_EQ(i.shown[n], hidden ? 0 : 1) << n;
        // Field 27 and the fields from 119 on have no place on the printed page, which the table
        // marks with both coordinates at zero.
        const bool unprinted = n == 27 || n >= 119;
        EXPECT_EQ(i.printX[n] == 0 && i.printY[n] == 0, unprinted) << n;
        EXPECT_NE(i.captions[n].find('|'), std::string::npos) << n;
    }
    // The tab positions start again at 0 with field 21. Field 118 stands at 86 and field 126,
    // eight fields later, at 94.
    EXPECT_EQ(i.tabPositions[20], 20);
    EXPECT_EQ(i.tabPositions[21], 0);
    EXPECT_EQ(i.tabPositions[118], 86);
    EXPECT_EQ(i.tabPositions[126], 94);
    EXPECT_EQ(i.printX[118], 610);
    EXPECT_EQ(i.printY[118], 857);
}

TEST_F(DiverRecord, OnlyAKeyWithAStoredRecordNamesAStoredDiver) {
    EXPECT_FALSE(CurrentDiverIsStored());
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    EXPECT_FALSE(CurrentDiverIsStored());
    StoreDiver(kKey, [](Subacqueo& d) {
        d.values[6] = "ALFA";
        d.values[7] = "BETA";
        d.values[14] = "31-05-1970";
    });
    EXPECT_TRUE(CurrentDiverIsStored());
    shared::State().CurrentDiverSlots.DiverKey = "GAMMA DELTA 1971-01-01";
    EXPECT_FALSE(CurrentDiverIsStored());
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    // The key still names the stored diver, but without a data folder there is no record to find.
    shared::State().ProgramPaths.DataFolder.clear();
    EXPECT_FALSE(CurrentDiverIsStored());
}

TEST_F(DiverRecord, NamesOfTheDiverFilesAndFolders) {
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    // The display name is the key without its birth date; the file and folder names keep the whole
    // key.
    EXPECT_EQ(d.DisplayName, "ALFA BETA");
    EXPECT_EQ(d.RecordFile, Scratch("data") + "/Sub ALFA BETA 1970-05-31.txt");
    EXPECT_EQ(d.DataBlockFile, Scratch("session") + "/Dati ALFA BETA 1970-05-31.txt");
    EXPECT_EQ(d.DiverFolder, Scratch("session") + "/ALFA BETA 1970-05-31");
    EXPECT_EQ(d.DoneDivesListFile, d.DiverFolder + "/Elenco delle immersioni effettuate.txt");
    EXPECT_EQ(d.Dl7FilesListFile, d.DiverFolder + "/Elenco dei files in formato KelDL7.txt");
    EXPECT_EQ(d.VCardFile, Scratch("cards") + "/Sub ALFA BETA 1970-05-31.vcf");
    EXPECT_EQ(State().Diver.DiverCaptionHead, "Dati del sub ALFA BETA");
    EXPECT_EQ(State().Diver.DiverCaptionTail, "");
    // A new diver: the defaults of his data block, his list entry, and the dialog opened for him.
    EXPECT_TRUE(d.NewDiver);
    // Slot 0 is the group number with three digits, and the list entry puts it in front of the
    // key.
    EXPECT_EQ(d.DataBlock[0], "001");
    EXPECT_EQ(d.DataBlock[1], "0");
    EXPECT_EQ(d.DataBlock[2], "0");
    EXPECT_EQ(State().Diver.CurrentListEntry, std::string("001 ") + kKey);
    // A reference to the log of hooks that no test has set, which shows what the constructor asked
    // of the dialog and of other parts.
    const auto& calls = UnsetHookCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Subacqueo.OpenDataPages"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("CreateResearcherFolder ") + kKey), calls.end());
    // Nothing is created by building a record.
    EXPECT_FALSE(vcl::DirectoryExists(d.DiverFolder));
    EXPECT_EQ(State().Diver.DiverSharedFolder, "");
    // The diver's folder among the shared dives, when that folder exists.
    State().Diver.SharedDivesFolder = Scratch("shared") + "/";
    // The shared folder is named but does not exist yet, so the diver gets no folder in it.
    Subacqueo missing;
    EXPECT_EQ(State().Diver.DiverSharedFolder, "");
    vcl::ForceDirectories(Scratch("shared"));
    Subacqueo present;
    EXPECT_EQ(State().Diver.DiverSharedFolder, Scratch("shared") + "/" + kKey);
}

TEST_F(DiverRecord, AKeyWithoutNameGivesANewDiverCaptionAndNoFiles) {
    for (const std::string& key : {std::string(), std::string("1970-05-31")}) {
        // Emptied in each round, so that the call found below was made for this key and not for
        // the one before.
        UnsetHookCalls().clear();
        shared::State().CurrentDiverSlots.DiverKey = key;
        Subacqueo d;
        EXPECT_EQ(d.DisplayName, "");
        // Head and tail are joined because the text may be divided between them; only the whole is
        // checked.
        EXPECT_EQ(State().Diver.DiverCaptionHead + State().Diver.DiverCaptionTail,
                  "Dati del sub (per inserire il sub introduci cognome, nome e data di nascita e premi il "
                  "pulsante\"OK\")");
        const auto& calls = UnsetHookCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "HideTabsExceptPage1"), calls.end());
        // The two keys differ in their files: an empty key gives no paths at all, while a lone
        // date still gives a record path.
        if (key.empty()) {
            EXPECT_EQ(d.RecordFile, "");
            EXPECT_EQ(d.DataBlockFile, "");
            EXPECT_EQ(d.VCardFile, "");
        } else {
            EXPECT_EQ(d.RecordFile, Scratch("data") + "/Sub 1970-05-31.txt");
        }
    }
}

TEST_F(DiverRecord, StoredScrambledAndReadBack) {
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        // An accented letter, to show that scrambling and reading back keep characters outside
        // ASCII.
        d.values[90] = "CETIRIZINA è";
        d.values[118] = "ULTIMO";
    });
    const std::string stored = ReadText(Scratch("data") + "/Sub ALFA BETA 1970-05-31.txt");
    ASSERT_FALSE(stored.empty());
    // A plain record line begins with a quote, so another first character shows that the line was
    // scrambled.
    EXPECT_NE(stored[0], '"');
    EXPECT_EQ(stored.substr(stored.size() - 2), "\r\n");
    // The CR LF is not part of the scrambled line and is cut off before descrambling.
    const std::string plain = DeCriptoLinea(stored.substr(0, stored.size() - 2));
    // The operator and base codes come from the session facts; the test never set fields 0 and 2.
    EXPECT_EQ(plain.substr(0, 15), "\"XYZ\"\t\"\"\t\"F001\"");
    // Two tabs between the three defaults and 67 after them make 69, so the block has 70 slots,
    // most of them empty.
    EXPECT_EQ(DataBlockOf(Scratch("session") + "/Dati ALFA BETA 1970-05-31.txt"), "001\t0\t0" + std::string(67, '\t'));
    // The diver folder holds personal data: the owner's alone, with the seven empty lists.
    struct stat st {};
    ASSERT_EQ(::stat((Scratch("session") + "/ALFA BETA 1970-05-31").c_str(), &st), 0);
    // The mask leaves the permission bits only; 0700 gives the owner full access and nobody else
    // any.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(vcl::FileExists(Scratch("session") + "/ALFA BETA 1970-05-31/Elenco dei tempi di superficie.txt"));

    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo back;
    EXPECT_FALSE(back.NewDiver);
    EXPECT_EQ(back.values[0], "XYZ");
    EXPECT_EQ(back.values[2], "F001");
    EXPECT_EQ(back.values[90], "CETIRIZINA è");
    EXPECT_EQ(back.values[118], "ULTIMO");
    EXPECT_EQ(back.DiverKey, kKey);
    EXPECT_EQ(back.BirthDate, "1970-05-31");
    // Field 90 is the first medication name and lands at index 1, so this array is not counted
    // from 0.
    EXPECT_EQ(back.ExportMedicationNames[1], "CETIRIZINA è");
    EXPECT_EQ(back.ListEntry, std::string("001 ") + kKey);
    EXPECT_TRUE(back.Complete);
    EXPECT_EQ(State().Diver.DiverCompletenessReport, "");
    EXPECT_EQ(State().Diver.CurrentDiverComputer, "D4");
}

// The card follows the record: made by the first save, rewritten only when one of its values changed in the
// dialog, and its dive list kept.
TEST_F(DiverRecord, TheFirstSaveMakesTheCardAndAChangedValueRewritesItWithItsDives) {
    const std::string card = Scratch("cards") + "/Sub ALFA BETA 1970-05-31.vcf";
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[120] = "bta";
    });
    ASSERT_TRUE(vcl::FileExists(card));
    EXPECT_NE(ReadText(card).find("\r\nADR;HOME:;;Via Roma 1;Roma;Rm;00100;Italia\r\n"), std::string::npos);

    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    // Puts a dive into the card, which the later rewriting has to carry over.
    d.WriteVCard("2016-02-01 Secca");
    d.values[12] = "_06123";
    // The record is saved with the new telephone number, but VCardDataChanged is not set, so the
    // card stays as it was.
    d.Save();
    EXPECT_EQ(ReadText(card).find("TEL;HOME"), std::string::npos);
    // The flag is what makes the next save rewrite the card; that save also clears it again.
    State().Diver.VCardDataChanged = true;
    d.Save();
    EXPECT_FALSE(State().Diver.VCardDataChanged);
    const std::string text = ReadText(card);
    // The leading underscore of "_06123" does not reach the card.
    EXPECT_NE(text.find("\r\nTEL;HOME;VOICE:06123\r\n"), std::string::npos);
    // The dive line still stands between the tax code, now in capitals, and the telephone entry.
    EXPECT_NE(text.find("(c.f.BTA):=0D=0A=\r\n2016-02-01 Secca\r\nTEL;"), std::string::npos);
}

TEST_F(DiverRecord, APlainRecordOverTwoLinesIsJoinedAndRead) {
    // The line break falls inside the quoted field 6, so "AL" and "FA" must be joined with nothing
    // between them. The record ends at field 14, the birth date; the fields after it are absent,
    // which leaves the diver incomplete.
    WriteText(Scratch("data") + "/Sub ALFA BETA 1970-05-31.txt",
              "\"\"\t\"\"\t\"\"\t\"D4\"\t\"\"\t\"\"\t\"AL\r\nFA\"\t\"BETA\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"31-"
              "05-1970\"\r\n");
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    EXPECT_EQ(d.values[6], "ALFA");
    EXPECT_EQ(d.DiverKey, kKey);
    EXPECT_FALSE(d.Complete);
}

TEST_F(DiverRecord, ALineOf900CharactersIsStoredAndOneOf901IsNot) {
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    FillCompleteDiver(d);
    // A save fills these two fields from the session. They are set beforehand so that the length
    // measured here is the length that is written.
    d.values[0] = "XYZ";
    d.values[2] = "F001";
    const std::size_t base = DiverRecordLine(d).size();
    // Pads the line to exactly 900 characters: with a base of 600, for instance, 300 letters are
    // added. The assertion below confirms the sum before the save.
    d.values[118] = std::string(900 - base, 'X');
    ASSERT_EQ(DiverRecordLine(d).size(), 900u);
    d.Save();
    const std::string file = d.RecordFile;
    ASSERT_TRUE(vcl::FileExists(file));
    const std::string before = ReadText(file);

    // One character more makes 901, the number the message quotes.
    d.values[118] += "Y";
    CollectedFindings found;
    d.Save();
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.It,
              "Il modulo \"Dati aggiuntivi\" oppure il modulo \"Condizioni mediche\" del sub ALFA BETA 1970-05-31 "
              "contengono troppi dati (901 caratteri), eliminane alcuni.");
    // A refused save leaves the earlier record on disk, byte for byte.
    EXPECT_EQ(ReadText(file), before);
    // While the session export stores the last dive, the message names that dive.
    State().Diver.LastDiveStoring = true;
    d.values[21] = "01-02-2016";
    d.values[22] = "10-00-00";
    d.Save();
    // The collector still holds the first finding, so the second message is at index 1.
    ASSERT_EQ(found.Findings().size(), 2u);
    EXPECT_EQ(found.Findings()[1].Text.En,
              "The date of the last dive of the diver ALFA BETA 1970-05-31 (01-02-2016 10-00-00) is not recorded.");
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(DiverRecord, NothingIsStoredWithoutASessionOrWithoutASexOnceAGroupDiveWasPlanned) {
    // With no loaded session and no folder, even a complete diver is not written to the data
    // folder.
    session.Loaded = false;
    session.Folder.clear();
    StoreDiver(kKey, [](Subacqueo& d) { FillCompleteDiver(d); });
    EXPECT_FALSE(vcl::FileExists(Scratch("data") + "/Sub ALFA BETA 1970-05-31.txt"));

    session.Loaded = true;
    session.Folder = Scratch("session");
    // Once this flag is set, a save without a sex is refused and ends in a request to close the
    // program.
    State().Diver.GroupDivePlanningStarted = true;
    CollectedFindings found;
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        // Field 15 is the sex; the rest of the record is complete, so it is the only reason for
        // the refusal.
        d.values[15].clear();
    });
    EXPECT_FALSE(vcl::FileExists(Scratch("data") + "/Sub ALFA BETA 1970-05-31.txt"));
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.It,
              "Dati del sub ALFA BETA non convalidati nella pagina \"Dati personali\".\n\nIl programma verrà ora "
              "chiuso, occorre riavviarlo per continuare.");
    EXPECT_TRUE(State().Requests.CloseProgramRequested);
}

TEST_F(DiverRecord, CompletenessReportInThreeLanguages) {
    // `missing` lists the fields emptied before the save, `kel` the programme mode, `report` the
    // whole expected text, and `forms` which groups of forms can still be filled in.
    struct Case {
        std::vector<int> missing;
        bool kel;
        int language;
        std::string report;
        std::array<bool, 4> forms;
    };
    // The four flags follow the order of the messages: booklet and environmental surveys,
    // Nauticard, ICRAM/NORVEM/CMAS, KEL BTK. A missing height (16) blocks only the last, dive
    // computer and profession (3 and 122) the last two, and a missing street (8) all four.
    const Case cases[] = {
        {{16},
         true,
         0,
         "I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per i "
         "rilevamenti ambientali, i moduli Nauticard ed i moduli ICRAM/NORVEM/CMAS.\n\nNelle pagine \"Dati "
         "personali\" non sono stati ancora introdotti i seguenti dati: Altezza in cm.\n\nPer poter compilare anche i "
         "moduli KEL BTK occorre introdurre i dati mancanti.",
         {true, true, true, false}},
        {{3, 122},
         false,
         1,
         "The entered data are sufficient alone to fill in the forms for the dives booklet and for environmental "
         "surveys and the forms Nauticard.\n\nPlease complete the following missing data in the pages \"Personal "
         "data\" or \"Additional data\": Dive computer, ProfessionTo be able to fill in also the forms "
         "ICRAM/NORVEM/CMAS and the forms KEL BTK is necessary to introduce the data that they are missing.",
         {true, true, false, false}},
        {{8},
         true,
         2,
         "Les informations insérées ne sont pas suffisantes et ce même pour remplir les formulaires pour le livret "
         "de plongée et pour les relevés environnementaux.\n\nInsérez s'il vous plait les informations suivantes "
         "dans la page \"Informations personnelles\": Adresse Rue/Place.\n\nAfin de pouvoir remplir au moins ces "
         "deux formulaires, il faut insérer au minimum l’Adresse, Ville, Code Postal et Pays.",
         {false, false, false, false}},
        // With the KEL programme's pages the diving centres' fields never count.
        {{122, 123, 126, 12, 13, 18}, true, 0, "", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Set before the diver is stored and loaded, because it decides which fields count as
        // missing.
        shared::State().OptionFlags.KelProgrammeMode = c.kel;
        StoreDiver(kKey, [&](Subacqueo& d) {
            FillCompleteDiver(d);
            for (int n : c.missing)
                d.values[n].clear();
        });
        // The record was stored in Italian; only the loading, which writes the report, runs in the
        // language of the case.
        shared::State().Language.LanguageIndex = c.language;
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        Subacqueo d;
        EXPECT_EQ(State().Diver.DiverCompletenessReport, c.report);
        EXPECT_EQ(d.FormComplete, c.forms);
        // An empty report and a complete diver go together in these cases.
        EXPECT_EQ(d.Complete, c.report.empty());
        if (!d.Complete) {
            // The first twelve characters are enough to tell the three languages apart, whatever
            // name and remarks follow.
            EXPECT_EQ(State().Diver.DiverCaptionHead.substr(0, 12), c.language == 0   ? "Dati del sub"
                                                                    : c.language == 1 ? "Data of the "
                                                                                      : "Informations");
        }
        // Back to Italian, so that the next case also stores its diver in that language.
        shared::State().Language.LanguageIndex = 0;
    }
}

TEST_F(DiverRecord, LettersInANumberFieldAreNamedAsNotANumber) {
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[16] = "ABC";
    });
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    EXPECT_FALSE(d.Complete);
    // A height that is no number blocks the KEL forms just as a missing one does, but the report
    // quotes the wrong text beside the caption.
    EXPECT_FALSE(d.FormComplete[3]);
    EXPECT_NE(State().Diver.DiverCompletenessReport.find("seguenti dati: Altezza in cm (\"ABC\" non è un numero)."),
              std::string::npos)
        << State().Diver.DiverCompletenessReport;
}

// The diving centres' maximum depth and the 48-hours page's date are fields of the table too: "ZZ" and an
// impossible date keep the personal data from completeness, each named.
TEST_F(DiverRecord, EveryFieldOfTheTableIsNamedWhenItHoldsAWrongValue) {
    // Both wrong values are stored as they are; the save does not reject them, and they are judged
    // when the diver is loaded.
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[125] = "ZZ";
        d.values[21] = "31-02-2026";
    });
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    EXPECT_FALSE(d.Complete);
    const std::string& report = State().Diver.DiverCompletenessReport;
    EXPECT_NE(report.find("Profondità massima a cui si è abilitati (\"ZZ\" non è un numero)"), std::string::npos)
        << report;
    EXPECT_NE(report.find("(\"31-02-2026\" non è una data)"), std::string::npos) << report;
}

TEST_F(DiverRecord, APseudonymHidesTheAddressAndCountsItPresent) {
    // The word has to be set before the diver is stored and loaded, since a family name equal to
    // it makes him pseudonymous.
    State().Diver.PseudonymWord = "NICKNAME";
    StoreDiver("NICKNAME BETA 1970-05-31", [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[6] = "NICKNAME";
        for (int n : {8, 9, 10, 11})
            d.values[n].clear();
    });
    shared::State().Language.LanguageIndex = 1;
    shared::State().CurrentDiverSlots.DiverKey = "NICKNAME BETA 1970-05-31";
    Subacqueo d;
    EXPECT_TRUE(d.Pseudonymous);
    // The emptied street is shown as "UNKNOWN", and so is the e-mail field 18, which was not
    // emptied here.
    EXPECT_EQ(d.values[8], "UNKNOWN");
    EXPECT_EQ(d.values[18], "UNKNOWN");
    // The placeholder is for display only: the export text of the street stays empty.
    EXPECT_EQ(d.ExportStreet, "");
    // The four address fields are empty in the record, yet they count as filled in, so the diver
    // is complete.
    EXPECT_TRUE(d.Complete);
}

TEST_F(DiverRecord, EachDiverLoadsWithHisOwnPasswordAndConsent) {
    // One validated diver with a password, one validated without, one who refused consent and lacks the
    // research programme's data: loaded in turn, each shows his own privacy view and completeness.
    StoreDiver("UNO A 1970-01-01", [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[6] = "UNO";
        d.values[7] = "A";
        d.values[14] = "01-01-1970";
        // Slot 3 holds the password text and slot 4 the "1" of a validated diver.
        d.DataBlock[3] = "pbkdf2-sha256$1000$c2FsdA$aGFzaA";
        d.DataBlock[4] = "1";
    });
    StoreDiver("DUE B 1971-01-01", [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[6] = "DUE";
        d.values[7] = "B";
        d.values[14] = "01-01-1971";
        d.DataBlock[3] = kNoPersonalPassword;
        d.DataBlock[4] = "1";
    });
    StoreDiver("TRE C 1972-01-01", [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[6] = "TRE";
        d.values[7] = "C";
        d.values[14] = "01-01-1972";
        // Without the height the KEL forms cannot be filled in, so this diver has something to
        // report.
        d.values[16].clear();
        d.DataBlock[4] = "1";
        // A "1" in slot 5 records the refused consent. Slot 3 is left empty, which means no
        // password, as the marker does for the second diver.
        d.DataBlock[5] = "1";
    });
    struct Expect {
        const char* key;
        bool password;
        bool privacy;
        bool complete;
        bool consent;
    };
    // The first and third divers come up again after others, so a flag left over from the previous
    // diver would show. TRE counts as complete although his height is missing, because he refused
    // consent.
    const Expect sequence[] = {{"UNO A 1970-01-01", true, false, true, true},
                               {"DUE B 1971-01-01", false, true, true, true},
                               {"TRE C 1972-01-01", false, true, true, false},
                               {"UNO A 1970-01-01", true, false, true, true},
                               {"TRE C 1972-01-01", false, true, true, false}};
    for (const Expect& e : sequence) {
        // Reset for each load, because storing the three divers also built records and the count
        // must cover this one only.
        privacyViews = 0;
        shared::State().CurrentDiverSlots.DiverKey = e.key;
        Subacqueo d;
        EXPECT_EQ(d.PasswordProtected, e.password) << e.key;
        EXPECT_EQ(State().Diver.CurrentDiverHasPassword, e.password) << e.key;
        // The privacy view is asked for once when a validated diver has no password, and not at
        // all when he has one.
        EXPECT_EQ(privacyViews, e.privacy ? 1 : 0) << e.key;
        EXPECT_EQ(d.Complete, e.complete) << e.key;
        EXPECT_EQ(State().Diver.CurrentDiverConsent, e.consent) << e.key;
        EXPECT_TRUE(State().Diver.CurrentDiverValidated) << e.key;
    }
    // The diver who refused consent keeps his report although the booklet's data make him complete.
    EXPECT_NE(State().Diver.DiverCompletenessReport.find("Altezza in cm"), std::string::npos);
}

TEST_F(DiverRecord, EmptyPasswordSlotOrTheMarkerMeanNoPassword) {
    EXPECT_FALSE(SlotHoldsPassword(""));
    EXPECT_FALSE(SlotHoldsPassword(kNoPersonalPassword));
    // Anything else is protected, also a text that is no password hash: such a diver cannot be opened.
    EXPECT_TRUE(SlotHoldsPassword("ALFA BETA"));
}

TEST_F(DiverRecord, TheSessionStampIsItsCreationMomentInDl7Order) {
    StoreDiver(kKey, [](Subacqueo& d) { FillCompleteDiver(d); });
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    // The stamp is built from the start of the session name: "2016-02-01 09-30-05" becomes
    // "20160201093005".
    d.StampSessionTimeForDl7();
    EXPECT_EQ(d.DataBlock[9], "20160201093005");
    EXPECT_EQ(State().Diver.Dl7SessionDateTime, "20160201093005");
    // Changed is already false again because the stamping wrote the data block itself; no separate
    // save is needed.
    EXPECT_FALSE(d.Changed);
    // Nine tabs stand before the stamp, which puts it in slot 9; with the 60 after it the block
    // keeps its 69 tabs.
    EXPECT_EQ(DataBlockOf(d.DataBlockFile),
              "001\t0\t0" + std::string(7, '\t') + "20160201093005" + std::string(60, '\t'));
}

TEST_F(DiverRecord, GroupPrefixNamesTheDiversOwnGroup) {
    // The group prefix appears with several groups; with the fixture's single group the captions
    // in the other tests have none.
    session.GroupCount = 3;
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[16].clear();
        // The group is read from slot 0 and shown without its zeros: "002" gives "Gruppo 2".
        d.DataBlock[0] = "002";
        // A "1" in slot 8 marks a day form that is still pending; it fills the tail of the caption
        // and HasPendingDayForm.
        d.DataBlock[8] = "1";
    });
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    EXPECT_EQ(State().Diver.DiverCaptionHead,
              "(Gruppo 2) Dati del sub ALFA BETA (non completi nelle pagine \"Dati personali\")");
    EXPECT_EQ(State().Diver.DiverCaptionTail, " (una scheda giornaliera non è stata ancora convalidata)");
    EXPECT_TRUE(d.HasPendingDayForm);
    EXPECT_EQ(d.ListEntry, std::string("002 ") + kKey);
    // The group is named in the program's language.
    const std::pair<int, const char*> languages[] = {{1, "(Group 2) Data of the diver ALFA BETA"},
                                                     {2, "(Groupe 2) Informations sur le plongeur ALFA BETA"}};
    for (const auto& [language, head] : languages) {
        shared::State().Language.LanguageIndex = language;
        Subacqueo again;
        // rfind from position 0 compares the beginning only, so the remark about missing data that
        // follows the name is left out.
        EXPECT_EQ(State().Diver.DiverCaptionHead.rfind(head, 0), 0u) << State().Diver.DiverCaptionHead;
    }
}

TEST_F(DiverRecord, AOneInTheNameIsNoGroupPrefix) {
    StoreDiver("ALFA1 BETA 1970-05-31", [](Subacqueo& d) {
        // The session has one group here, so neither the digit in the name nor the "002" in slot 0
        // may put a prefix in the caption.
        FillCompleteDiver(d);
        d.values[6] = "ALFA1";
        d.DataBlock[0] = "002";
    });
    shared::State().CurrentDiverSlots.DiverKey = "ALFA1 BETA 1970-05-31";
    Subacqueo d;
    EXPECT_EQ(State().Diver.DiverCaptionHead, "Dati del sub ALFA1 BETA");
}

TEST_F(DiverRecord, DataBlockSetters) {
    StoreDiver(kKey, [](Subacqueo& d) { FillCompleteDiver(d); });
    // Loads the diver anew and returns a copy of his slots, so the values compared below come from
    // the file and not from the object that set them.
    const auto block = [&] {
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        Subacqueo d;
        return d.DataBlock;
    };
    {
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        Subacqueo d;
        d.SetValidatedDayFormCount(12);
        d.MarkDayFormPending();
        // StorePassword takes the typed text from the shared state, writes it to slot 3 and
        // empties the shared copy, so the text is not stored a second time.
        State().Diver.TypedPersonalPassword = "hash";
        d.StorePassword();
        EXPECT_EQ(State().Diver.TypedPersonalPassword, "");
        EXPECT_TRUE(d.PasswordProtected);
        // Refusing and then giving consent leaves slot 5 empty, the same as if it had never been
        // refused.
        d.RefuseConsent();
        EXPECT_FALSE(State().Diver.CurrentDiverConsent);
        d.GiveConsent();
        EXPECT_TRUE(State().Diver.CurrentDiverConsent);
        EXPECT_TRUE(d.ConsentGiven);
        privacyViews = 0;
        // The diver has just received a password, so the flag is forced off to make MarkValidated
        // ask for the privacy view.
        State().Diver.CurrentDiverHasPassword = false;
        d.MarkValidated();
        EXPECT_EQ(privacyViews, 1);
    }
    auto b = block();
    EXPECT_EQ(b[3], "hash");
    EXPECT_EQ(b[4], "1");
    EXPECT_EQ(b[5], "");
    EXPECT_EQ(b[7], "12");
    EXPECT_EQ(b[8], "1");
    {
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        Subacqueo d;
        // A count of zero is stored as an empty slot, not as "0".
        d.SetValidatedDayFormCount(0);
        d.ClearDayFormPending();
        // An empty typed password is stored too: it means no password.
        d.StorePassword();
        // The earlier StorePassword emptied the typed text, so this second call stored an empty
        // password over "hash".
        EXPECT_FALSE(d.PasswordProtected);
        // A TAB in a slot would shift every later slot: it is written as a blank.
        State().Diver.TypedPersonalPassword = "a\tb";
        d.StorePassword();
    }
    b = block();
    EXPECT_EQ(b[7], "");
    EXPECT_EQ(b[8], "");
    EXPECT_EQ(b[3], "a b");
    // The validation in slot 4 survives the changes to the other slots.
    EXPECT_EQ(b[4], "1");

    // An incomplete diver can be neither validated nor asked for consent.
    StoreDiver(kKey, [](Subacqueo& d) {
        FillCompleteDiver(d);
        d.values[16].clear();
    });
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    ASSERT_FALSE(d.Complete);
    // Set to true by hand, so that a refusal that did take effect would be seen below.
    State().Diver.CurrentDiverConsent = true;
    // Taken from the file before the two calls, to show that neither of them writes anything for
    // an incomplete diver.
    const std::string before = DataBlockOf(d.DataBlockFile);
    d.MarkValidated();
    d.RefuseConsent();
    EXPECT_TRUE(State().Diver.CurrentDiverConsent);
    EXPECT_EQ(DataBlockOf(d.DataBlockFile), before);
}

TEST_F(DiverRecord, AgesCountWholeYearsByTheCalendar) {
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    d.values[14] = "15-06-2000";
    // BirthDate and the ages follow field 14 only after this call; changing the field alone does
    // not move them.
    d.SetBirthDateFromField();
    EXPECT_EQ(d.BirthDate, "2000-06-15");
    // The day before the birthday still counts one year less: 2016 - 2000 = 16, minus one, gives
    // 15.
    EXPECT_EQ(d.AgeAtDate("2016-06-14"), 15);
    EXPECT_EQ(d.AgeAtDate("2016-06-15"), 16);
    // A time after the date is accepted and does not change the count.
    EXPECT_EQ(d.AgeAtDate("2016-06-16 00-00-01"), 16);
    // The clock is set to midday, so the current moment has a time part that must not round the
    // age up to 16.
    vcl::SetClockForTests(vcl::EncodeDate(2016, 6, 14) + vcl::EncodeTime(12, 0, 0, 0));
    EXPECT_EQ(d.AgeInYears(), 15);
    vcl::SetClockForTests(vcl::EncodeDate(2016, 6, 15));
    EXPECT_EQ(d.AgeInYears(), 16);
    // A birth date ahead of today, a certification year ahead of this one: never a negative count.
    d.values[14] = "01-01-2030";
    d.SetBirthDateFromField();
    EXPECT_EQ(d.AgeInYears(), 0);
    // The clock stands in 2016, so 2020 lies ahead and gives 0, while 1998 gives 2016 - 1998 = 18.
    EXPECT_EQ(d.YearsSinceYear("2020"), 0);
    EXPECT_EQ(d.YearsSinceYear("1998"), 18);
    // The whole years of the calendar, where a count of 364-day years is wrong.
    EXPECT_EQ(WholeYearsBetween("1999-11-20", "2017-02-10"), 17);
    // No birth date counts from year 0.
    d.values[14] = "";
    d.SetBirthDateFromField();
    EXPECT_EQ(d.BirthDate, "0000-00-00");
    // With the zero date the whole current year is the result, 2016 - 0, and not 0 or an error.
    EXPECT_EQ(d.AgeInYears(), 2016);
}

TEST_F(DiverRecord, TheDialogIsDressedFromTheFields) {
    DiverDialogDressing dressing;
    std::vector<ControlBinding> centre;
    // Both hooks are set before the diver is built, because the constructor calls them; they copy
    // what they get, since it is read only afterwards.
    DiverDialog().Dress = [&](const DiverDialogDressing& d) { dressing = d; };
    DiverDialog().DressDivingCentre = [&](const std::vector<ControlBinding>& c) { centre = c; };
    shared::State().Language.LanguageIndex = 1;
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    // Looks a control up by name. An unknown name fails the test and gives back a default binding,
    // so the end iterator is never dereferenced.
    const auto find = [&](const std::string& name) {
        const auto it = std::find_if(dressing.Controls.begin(), dressing.Controls.end(),
                                     [&](const ControlBinding& b) { return b.Control == name; });
        EXPECT_NE(it, dressing.Controls.end()) << name;
        return it == dressing.Controls.end() ? ControlBinding() : *it;
    };
    EXPECT_EQ(find("Edit15").Hint, "Sex M/F|Select M if diver is male, F if female");
    EXPECT_EQ(find("ComboBoxEdit15").Hint, find("Edit15").Hint);
    EXPECT_EQ(find("ComboBoxEdit15").TabOrder, 15);
    for (const char* hidden :
         {"Edit1", "CheckBox29a", "CheckBox33b", "CheckBox37a", "CheckBox38a", "CheckBox43a", "CheckBox44b"})
        EXPECT_FALSE(find(hidden).Visible) << hidden;
    EXPECT_TRUE(find("Edit26").Disabled);
    // The number in a control's name is not its field number: Edit26 shows field 27, CheckBox28b
    // field 30 and Edit62 field 118.
    EXPECT_EQ(find("Edit26").Field, 27);
    EXPECT_EQ(find("CheckBox28b").Field, 30);
    EXPECT_EQ(find("Edit62").Field, 118);
    int coloured = 0;
    // Counts the controls that have the window colour; only their number is checked, not which
    // ones they are.
    for (const ControlBinding& b : dressing.Controls)
        coloured += b.WindowColour ? 1 : 0;
    EXPECT_EQ(coloured, 11);
    EXPECT_EQ(dressing.HiddenLabels.size(), 5u);
    EXPECT_NE(std::find(dressing.ShownControls.begin(), dressing.ShownControls.end(), "Edit14"),
              dressing.ShownControls.end());
    // An assertion, because fixed positions of this list are read next.
    ASSERT_EQ(centre.size(), 8u);
    EXPECT_EQ(centre[3].Control, "ComboBox4");
    EXPECT_EQ(centre[3].Hint, "Profession|Enter the profession");
    // The last of these controls has tab position 94, the one the field table gives to field 126.
    EXPECT_EQ(centre[7].TabOrder, 94);
    EXPECT_TRUE(centre[7].UpperCase);
}

namespace {

class DiverInSession : public ResearchTest {};

}  // namespace

TEST_F(DiverInSession, ADiverOfARealSessionTakesItsCodesFolderAndCreationMoment) {
    // The clock is set before the session is made, because this moment becomes the session's
    // creation time and later the stamp in slot 9.
    vcl::SetClockForTests(vcl::EncodeDate(2016, 2, 1) + vcl::EncodeTime(9, 30, 5, 0));
    // The date the session dialog will answer with; it must be ready before the first diver is
    // built.
    answer.date = "2016-02-01";
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    // The first record of no session asks for one.
    Subacqueo d;
    // Building the record opened the session dialog exactly once.
    ASSERT_EQ(dialogCount, 1);
    // Opened separately to learn the folder of the session that the diver has just joined.
    const Sessione session(Sessione::OpenOnly{});
    ASSERT_TRUE(session.Loaded);
    EXPECT_EQ(d.DataBlockFile, session.SessionFolder + "/Dati ALFA BETA 1970-05-31.txt");
    d.values[6] = "ALFA";
    d.values[7] = "BETA";
    d.values[14] = "31-05-1970";
    d.Save();
    // Fields 0 and 2 were never set by the test; the save took the operator and base codes from
    // the real session.
    EXPECT_EQ(d.values[0], "XYZ");
    EXPECT_EQ(d.values[2], "F001");
    d.StampSessionTimeForDl7();
    EXPECT_EQ(d.DataBlock[9], "20160201093005");
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo back;
    // The stamp comes back from the file, so StampSessionTimeForDl7 stored it without a further
    // save.
    EXPECT_EQ(back.DataBlock[9], "20160201093005");
    // The second diver found the session already there, so the dialog was not opened again.
    EXPECT_EQ(dialogCount, 1);
}
