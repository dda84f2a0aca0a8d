// The storing of an imported dive: which files are turned away, which dives are stored silently or after a
// question, the name of the ".gfs", its writing (whole, never over an existing file) and its reopening.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

namespace {

class StoreImportedProfileTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::State().Language.LanguageIndex = 0;
        common::shared::State().ProgramPaths.UserProgramFolder = documentsDir;
        folder = vcl::IncludeTrailingPathDelimiter(Scratch("logs"));
        vcl::ForceDirectories(folder);
        imports::FrameHooks().RunFileOpen = [this] { reopened.push_back(imports::MainOpenDialog().FileName); };
        launched = &vcl::InstallLaunchRecorder();
    }

    // A decoded dive waiting in the staged record, from the file `name` of the logs folder.
    void Stage(const std::string& name, const std::string& label) {
        imports::ImportFileState& fs = imports::FileState();
        profile::GfsRecord& r = fs.StagedGfsRecord;
        r = profile::GfsRecord{};
        r.Interval_between_samplings_seconds = 20;
        r.Number_of_samplings = 3;
        r.Specific_weight_of_water_kilogram_on_liter = 1.025f;
        r.Specific_weight_of_air_gram_on_normal_liter = 1.293f;
        std::strcpy(r.Date_and_hour, "2015-06-14 09:30:00");
        for (int c = 0; c < 3; ++c) {
            r.SensorMaxOutput[c] = 65535;
            r.SensorMaxValue[c] = 10;
        }
        r.Samples[1][0] = 6770;  // 1.033 kg/cm²: the surface at sea level
        r.Samples[1][1] = 30000;
        fs.ImportExtensionKey = imports::ExtensionKey(name);
        fs.ImportFileName = name;
        fs.ImportedDiveLabel = label;
        fs.ProfileReadyMark = 1;
        imports::MainOpenDialog().FileName = folder + name;
    }

    static std::string StagedBytes() { return std::string(GfsBytes(imports::FileState().StagedGfsRecord)); }

    // The save dialog answers OK with `name` (the proposal when empty) and remembers what it was shown.
    void SaveAs(const std::string& name) {
        vcl::modal::Script([this, name](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::SaveDialog);
            auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
            proposed = dialog->FileName;
            initialDir = dialog->InitialDir;
            if (!name.empty())
                dialog->FileName = name;
            return vcl::mrOk;
        });
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }

    std::string folder;
    std::vector<std::string> reopened;
    std::string proposed, initialDir;
    vcl::LaunchRecorder* launched = nullptr;
};

const std::string kLabel = "2015-06-14 09-30-00";

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

TEST_F(StoreImportedProfileTest, DiveLogKindsAreStoredWithoutAQuestionAndDl7GoesBesideItsFile) {
    struct Case {
        const char* file;
        bool throughDialog;
    } cases[] = {{"Registro.zxl", false}, {"Registro.zxu", false}, {"Export.CSV", true}, {"Logbook.csv", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vcl::modal::ClearRecords();
        reopened.clear();
        imports::State().PendingOpenFile = folder + c.file;
        Stage(c.file, kLabel);
        const std::string chosen = documentsDir + "/" + kLabel + ".gfs";
        if (c.throughDialog)
            SaveAs(chosen);
        imports::StoreImportedProfile();
        const std::string stored = c.throughDialog ? chosen : folder + kLabel + ".gfs";
        // Nothing asked: only the save dialog, where one is shown.
        EXPECT_EQ(vcl::modal::Records().size(), c.throughDialog ? 1u : 0u);
        EXPECT_EQ(ReadText(stored), StagedBytes());
        EXPECT_EQ(ReadText(stored).size(), profile::GfsRecordSize);
        EXPECT_EQ(reopened, std::vector<std::string>{stored});
        EXPECT_EQ(imports::State().Main.OpeningImportedProfile, 1);
        EXPECT_EQ(imports::State().Main.OpeningRecordedDive, 0);
        EXPECT_EQ(imports::FileState().ProfileReadyMark, 0);
        EXPECT_EQ(common::shared::State().ProgramPaths.LastSaveFolder, vcl::ExtractFilePath(stored));
        // Only a DL7 file forgets the command-line name here.
        EXPECT_EQ(imports::State().PendingOpenFile.empty(), !c.throughDialog);
        vcl::DeleteFile(stored);
        imports::State().Main.OpeningImportedProfile = 0;
    }
}

TEST_F(StoreImportedProfileTest, OtherKindsAskFirstAndCancelStoresNothing) {
    Stage("dive.txt", "");
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_EQ(Texts(),
              std::vector<std::string>{
                  "Vuoi registrare in archivio il profilo di questa immersione importata da un file di tipo txt?"});
    EXPECT_EQ(imports::MainOpenDialog().FileName, "");
    EXPECT_TRUE(reopened.empty());
    EXPECT_TRUE(vcl::ListFolder(documentsDir, "*.gfs").empty());

    // Agreed: the proposal without a label is the file's own name as ".gfs" in the per-user folder.
    Stage("dive.txt", "");
    vcl::modal::Answer(vcl::mrOk);
    SaveAs(documentsDir + "/dive.gfs");
    imports::StoreImportedProfile();
    EXPECT_EQ(proposed, "dive.gfs");
    EXPECT_EQ(initialDir, documentsDir);
    EXPECT_EQ(imports::State().Main.OpeningRecordedDive, 1);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(vcl::ExtractFileName(reopened[0]), "dive.gfs");
    EXPECT_EQ(ReadText(reopened[0]), StagedBytes());
}

TEST_F(StoreImportedProfileTest, NameFromTheDialogIsCorrectedOnlyForAWrongExtension) {
    struct Case {
        const char* chosen;
        std::string label;
        const char* stored;  // "" when nothing may be stored
        bool notice;
        int boxes;
    } cases[] = {
        {"Tuffo.GFS", kLabel, "Tuffo.GFS", false, 0},
        {"Tuffo.txt", kLabel, "2015-06-14 09-30-00.gfs", true, 1},
        // An empty label never makes a file named ".gfs": the dive is refused with a message.
        {"Tuffo.txt", "", "", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + (" / " + c.label));
        vcl::modal::ClearRecords();
        reopened.clear();
        Stage("Export.CSV", c.label);
        SaveAs(documentsDir + "/" + c.chosen);
        for (int i = 0; i < c.boxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        std::vector<std::string> texts = Texts();
        const bool shown = std::find(texts.begin(), texts.end(),
                                     "Attenzione !\n\nIl nome del file utilizzato non è corretto.\n\nIl nome verrà "
                                     "sostituito con uno corretto.") != texts.end();
        EXPECT_EQ(shown, c.notice);
        if (*c.stored) {
            const std::string stored = documentsDir + "/" + c.stored;
            EXPECT_EQ(ReadText(stored), StagedBytes());
            EXPECT_EQ(reopened, std::vector<std::string>{stored});
            vcl::DeleteFile(stored);
        } else {
            EXPECT_FALSE(vcl::FileExists(documentsDir + "/.gfs"));
            EXPECT_TRUE(reopened.empty());
        }
    }
}

// A second import of a dive already stored says so, and offers to open the stored profile or else to replace it;
// the DL7 road (beside its file, no dialog) as a diver takes it twice in one run.
TEST_F(StoreImportedProfileTest, ASecondImportOfADiveOffersToOpenOrReplaceItsProfile) {
    Stage("Registro.zxl", kLabel);
    imports::StoreImportedProfile();
    const std::string existing = folder + kLabel + ".gfs";
    ASSERT_EQ(reopened, std::vector<std::string>{existing});
    // The stored profile differs from the dive imported now in its mixture only: it is the same dive.
    const std::string stored =
        std::string(StagedBytes())
            .replace(offsetof(profile::GfsRecord, Running_number_of_the_gas_mixture), 1, 1, static_cast<char>(32));
    WriteText(existing, stored);
    const std::string found = "Il profilo di questa immersione è già stato registrato nel file " + existing + ".";
    const std::string open = found + "\n\nVuoi aprire il profilo registrato?";
    const std::string replace = "Vuoi sostituire il file " + existing + " con il profilo dell'immersione importata?";
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<std::string> asked;
        bool opened, replaced;
    } cases[] = {
        {"open the stored profile", {vcl::mrOk}, {open}, true, false},
        {"leave it", {vcl::mrCancel, vcl::mrCancel}, {open, replace}, false, false},
        {"replace it", {vcl::mrCancel, vcl::mrOk}, {open, replace}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopened.clear();
        vcl::modal::ClearRecords();
        Stage("Registro.zxl", kLabel);
        for (int answer : c.answers)
            vcl::modal::Answer(answer);
        imports::StoreImportedProfile();
        EXPECT_EQ(Texts(), c.asked);
        EXPECT_EQ(ReadText(existing), c.replaced ? StagedBytes() : stored);
        EXPECT_EQ(reopened, c.opened ? std::vector<std::string>{existing} : std::vector<std::string>{});
        if (!c.opened) {
            EXPECT_EQ(imports::MainOpenDialog().FileName, "");
        }
        WriteText(existing, stored);
    }
}

TEST_F(StoreImportedProfileTest, AFailedWriteLeavesNothing) {
    // A regular file where the folder should be: the write fails, is reported, leaves no file and opens nothing.
    reopened.clear();
    vcl::modal::ClearRecords();
    const std::string blocker = WriteText(documentsDir + "/blocker", "x");
    const std::string target = blocker + "/" + kLabel + ".gfs";
    Stage("Export.CSV", kLabel);
    SaveAs(target);
    vcl::modal::Answer(vcl::mrOk);
    imports::StoreImportedProfile();
    EXPECT_EQ(Texts().back(), "Non è stato possibile registrare il file " + target);
    EXPECT_EQ(ReadText(blocker), "x");
    EXPECT_TRUE(reopened.empty());
    EXPECT_EQ(imports::MainOpenDialog().FileName, "");
}

// The name is the dive's start: another dive (of the same start, or a file that is no profile) may hold it. The
// user is told so, on either road; declining both offers keeps it, and it is never opened as the dive imported.
TEST_F(StoreImportedProfileTest, ANameHoldingAnotherDiveIsToldAndKeptUnlessReplaced) {
    Stage("Registro.zxl", kLabel);
    imports::FileState().StagedGfsRecord.Samples[1][1] = 31000;  // deeper at the second sample
    const std::string other = StagedBytes();
    struct Case {
        const char* what;
        std::string bytes;
        const char* file;
    } cases[] = {
        {"another dive beside a DL7 file", other, "Registro.zxl"},
        {"no profile, through the dialog", "kept bytes", "Export.CSV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopened.clear();
        vcl::modal::ClearRecords();
        const bool dialog = std::string(c.file) == "Export.CSV";
        const std::string existing = WriteText((dialog ? documentsDir + "/" : folder) + kLabel + ".gfs", c.bytes);
        Stage(c.file, kLabel);
        if (dialog)
            SaveAs(existing);
        vcl::modal::Answer(vcl::mrCancel);
        vcl::modal::Answer(vcl::mrCancel);
        imports::StoreImportedProfile();
        EXPECT_EQ(ReadText(existing), c.bytes);
        EXPECT_TRUE(reopened.empty());
        EXPECT_EQ(imports::MainOpenDialog().FileName, "");
        const std::vector<std::string> texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], "Il file " + existing +
                                               " esiste già e contiene un'altra immersione.\n\nVuoi aprire il "
                                               "profilo registrato?");
        // Replaced on the user's word: the imported dive is stored and opened.
        reopened.clear();
        Stage(c.file, kLabel);
        if (dialog)
            SaveAs(existing);
        vcl::modal::Answer(vcl::mrCancel);
        vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        EXPECT_EQ(ReadText(existing), StagedBytes());
        EXPECT_EQ(reopened, std::vector<std::string>{existing});
        vcl::DeleteFile(existing);
    }
}

TEST_F(StoreImportedProfileTest, DiveNameThatWouldLeaveItsFolderIsRefused) {
    for (const std::string label : {"../2015-06-14 09-30-00", "a/b"}) {
        SCOPED_TRACE(label);
        vcl::modal::ClearRecords();
        Stage("Registro.zxl", label);
        vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_NE(Texts()[0].find("non è valido"), std::string::npos);
        EXPECT_TRUE(vcl::ListFolder(folder, "*.gfs").empty());
        EXPECT_TRUE(vcl::ListFolder(Scratch(""), "*.gfs").empty());
        EXPECT_TRUE(reopened.empty());
    }
}

// Every reader's dive ends here, the kinds stored without a question too: one that starts at a pressure of no dive
// site (above 4,000 m, or beyond any weather at sea level) is refused by its file and dive, and nothing is stored.
TEST_F(StoreImportedProfileTest, ADiveStartingAtAPressureOfNoDiveSiteIsRefused) {
    struct Case {
        const char* file;
        std::int32_t surfaceRaw;
        const char* shown;
    } cases[] = {{"Registro.zxl", 3277, "0,4903"}, {"Registro.zxu", 7864, "1,1767"}, {"Export.CSV", 3277, "0,4903"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vcl::modal::ClearRecords();
        Stage(c.file, kLabel);
        imports::FileState().SelectedDiveNumber = 3;
        imports::FileState().StagedGfsRecord.Samples[1][0] = c.surfaceRaw;
        vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], "L'immersione 3 (" + kLabel + ") del file " + c.file +
                                  " parte da una pressione atmosferica di " + c.shown +
                                  " bar, che nessun luogo d'immersione può avere: l'immersione non è stata importata.");
        EXPECT_TRUE(vcl::ListFolder(folder, "*.gfs").empty());
        EXPECT_TRUE(vcl::ListFolder(Scratch(""), "*.gfs").empty());
        EXPECT_TRUE(reopened.empty());
        EXPECT_EQ(imports::FileState().ProfileReadyMark, 0);
    }
    imports::FileState().SelectedDiveNumber = 0;
}

TEST_F(StoreImportedProfileTest, FileWithoutProfileIsTurnedAwayWithTheNoticeOfItsKind) {
    const std::string generic =
        "Da questo file non è possibile importare profili d'immersione.\n\nNon è quindi possibile importarlo in un "
        "file gfs.";
    const std::string xml =
        "Da questo file xml non è possibile importare profili d'immersione.\n\nPuoi comunque esaminarne il contenuto "
        "premendo il pulsante.";
    const std::string personal = "Questo file contiene dati personali riservati.\n\nNon è quindi possibile aprirlo.";
    struct Case {
        const char* file;
        bool batch;
        bool strokesText;
        std::vector<std::string> texts;
        bool shellOpen;
        bool forgetsCommandLine;
        const char* readAs = "KelDL7Txt";  // the kind the import found the file to be
    } cases[] = {
        {"Dive.txt", false, false, {generic}, false, false},
        {"Dives.xml", false, false, {xml}, true, false},
        {"Dives.xml", true, false, {}, false, false},
        {"dives.xml", true, false, {xml}, true, false},
        {"Registro.zxl", false, false, {personal}, false, true},
        {"Registro.zxu", false, true, {}, false, true},
        // A file named as DL7 that is none holds no personal data to speak of.
        {"Random.zxl", false, false, {generic}, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vcl::modal::ClearRecords();
        launched->calls.clear();
        WriteText(folder + c.file, "<x/>");
        Stage(c.file, kLabel);
        imports::FileState().ImportReaderFamily = c.readAs;
        imports::State().BatchConversionActive = c.batch;
        imports::State().PendingOpenFile = "cmd";
        imports::State().Main.NoImportableProfile = 1;
        imports::State().Main.SmartTrakTextWritten = c.strokesText ? 1 : 0;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(launched->calls.size(), c.shellOpen ? 1u : 0u);
        if (c.shellOpen) {
            EXPECT_EQ(launched->calls[0].target, folder + c.file);
        }
        EXPECT_EQ(imports::State().PendingOpenFile.empty(), c.forgetsCommandLine);
        EXPECT_EQ(imports::State().Main.NoImportableProfile, 0);
        EXPECT_EQ(imports::State().Main.SmartTrakTextWritten, 0);
        EXPECT_EQ(imports::FileState().ProfileReadyMark, 0);
        EXPECT_TRUE(vcl::ListFolder(folder, "*.gfs").empty());
    }
}

// "Examine the content" where the desktop has no program for an XML file: the user is told so, in his language,
// rather than nothing happening.
TEST_F(StoreImportedProfileTest, AnXmlFileTheDesktopCannotOpenIsToldInTheUsersLanguage) {
    launched->result = false;
    const struct {
        int language;
        const char* notice;
        const char* told;
    } cases[] = {
        {0,
         "Da questo file xml non è possibile importare profili d'immersione.\n\nPuoi comunque esaminarne il "
         "contenuto premendo il pulsante.",
         "Nel desktop nessun programma può aprire il file strokes.xml."},
        {1,
         "Is not possibile to import the profile form this xml file.\n\nYou are able to examine the content "
         "pressing the button.",
         "No program of the desktop can open the file strokes.xml."},
        {2,
         "Il est impossible d'importer des profils de plongée à partir de ce fichier xml.\n\nVous pouvez "
         "toutefois en examiner le contenu cliquant sur ce bouton.",
         "Aucun programme du bureau ne peut ouvrir le fichier strokes.xml."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        common::shared::State().Language.LanguageIndex = c.language;
        vcl::modal::ClearRecords();
        launched->calls.clear();
        WriteText(folder + "strokes.xml", "<x/>");
        Stage("strokes.xml", kLabel);
        imports::State().Main.NoImportableProfile = 1;
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Answer(vcl::mrOk);
        imports::StoreImportedProfile();
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.notice, c.told}));
        ASSERT_EQ(launched->calls.size(), 1u);
        EXPECT_EQ(launched->calls[0].target, folder + "strokes.xml");
        EXPECT_TRUE(vcl::ListFolder(folder, "*.gfs").empty());
    }
}

TEST_F(StoreImportedProfileTest, BatchStoresInTheLogbookFolderKeepsAnExistingCopyAndHonoursTheRemovalMarker) {
    imports::ImportFileState& fs = imports::FileState();
    imports::State().BatchConversionActive = true;
    fs.BatchLogbookFolder = folder;
    fs.BatchDiveName = kLabel;
    imports::State().Main.AttachedLogbookFile = folder + "Logbook.slg";
    const std::string copy = WriteText(folder + kLabel + ".zxl", "existing copy");
    Stage("SmartTrak " + kLabel + ".txt", kLabel);
    imports::StoreImportedProfile();
    const std::string stored = folder + kLabel + ".gfs";
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(ReadText(stored), StagedBytes());
    EXPECT_EQ(ReadText(copy), "existing copy");
    EXPECT_EQ(reopened, std::vector<std::string>{stored});

    // A removal marker for the dive: the profile and then the marker go, and nothing is opened.
    vcl::DeleteFile(stored);
    reopened.clear();
    const std::string marker = WriteText(folder + kLabel + ".eli", "");
    Stage("SmartTrak " + kLabel + ".txt", kLabel);
    imports::StoreImportedProfile();
    EXPECT_FALSE(vcl::FileExists(stored));
    EXPECT_FALSE(vcl::FileExists(marker));
    EXPECT_TRUE(reopened.empty());
}

TEST_F(StoreImportedProfileTest, BatchWritesTheDl7CopyWhenItIsMissing) {
    imports::State().BatchConversionActive = true;
    imports::FileState().BatchLogbookFolder = folder;
    imports::FileState().BatchDiveName = kLabel;
    // The conversion's own run does not open what it stores.
    imports::State().Main.ReopenAfterBatchStore = 0;
    Stage("SmartTrak " + kLabel + ".txt", kLabel);
    imports::StoreImportedProfile();
    EXPECT_TRUE(vcl::FileExists(folder + kLabel + ".gfs"));
    EXPECT_TRUE(vcl::FileExists(folder + kLabel + ".zxl"));
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_TRUE(reopened.empty());
}

// A dive label from the file that climbs out of the save folder names no entry of the chain, so closing the chain
// deletes nothing outside it.
TEST_F(StoreImportedProfileTest, AChainEntryIsNeverMadeFromALabelThatIsNoPlainName) {
    common::shared::State().DiagnosticMode = true;
    vcl::ForceDirectories(Scratch("a/b/saves"));
    common::shared::State().ProgramPaths.LastSaveFolder = Scratch("a/b/saves/");
    const std::string victim = WriteText(Scratch("a/victim.gfs"), "p");
    profile::ParametersDialogMembers& chain = profile::State().Dialog;
    chain.ConcatenationActive = 1;
    chain.ConcatenationStart = 1;
    chain.ConcatenatedProfileCount = 1;
    Stage("dive.log", "../../victim");
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_EQ(chain.ConcatenatedProfileNames[2], "");

    vcl::modal::ClearRecords();
    Stage("dive.log", kLabel);
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_TRUE(vcl::FileExists(victim));
}

TEST_F(StoreImportedProfileTest, ChainOfAFollowingDiveRecordsItsFirstProfileAndDropsTheLaterOnesWhenClosed) {
    common::shared::State().DiagnosticMode = true;
    common::shared::State().ProgramPaths.LastSaveFolder = folder;
    profile::ParametersDialogMembers& chain = profile::State().Dialog;
    chain.ConcatenationActive = 1;
    chain.ConcatenationStart = 1;
    chain.ConcatenatedProfileCount = 9;
    Stage("dive.log", kLabel);
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_EQ(chain.ConcatenatedProfileCount, 9);
    EXPECT_EQ(chain.ConcatenatedProfileNames[9], folder + kLabel + ".gfs");
    EXPECT_EQ(chain.ConcatenationStart, 0);
    EXPECT_TRUE(StartsWith(Texts()[0], "Vuoi registrare in archivio il profilo"));

    // Closing the chain: the saturation question, and the files of entries 2 and 3 go while entry 1's stays.
    vcl::modal::ClearRecords();
    chain.ConcatenatedProfileCount = 3;
    for (int i = 1; i <= 3; ++i)
        chain.ConcatenatedProfileNames[i] = WriteText(folder + "chain" + std::to_string(i) + ".gfs", "p");
    chain.SecondProfileFile = "next.txt";
    Stage("dive.log", kLabel);
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_TRUE(StartsWith(Texts()[0], "Il calcolo dello stato di saturazione nei compartimenti"));
    EXPECT_TRUE(vcl::FileExists(chain.ConcatenatedProfileNames[1]));
    EXPECT_FALSE(vcl::FileExists(chain.ConcatenatedProfileNames[2]));
    EXPECT_FALSE(vcl::FileExists(chain.ConcatenatedProfileNames[3]));
    EXPECT_EQ(chain.ConcatenationActive, 0);
    EXPECT_EQ(chain.SecondProfileFile, "");

    // The following dive made as a SmartTrak text: a notice instead of the question, nothing stored.
    vcl::modal::ClearRecords();
    chain.CreateSecondProfile = 1;
    Stage("dive.log", kLabel);
    vcl::modal::Answer(vcl::mrOk);
    imports::StoreImportedProfile();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Il secondo profilo, relativo ad un'immersione successiva, é stato "
                                                "memorizzato in un file di testo in formato SmartTrak."});
    EXPECT_EQ(chain.CreateSecondProfile, 0);
    EXPECT_TRUE(reopened.empty());
}

TEST_F(StoreImportedProfileTest, DiveOfARunningSeriesIsStoredWithoutAQuestionAsARecordedDive) {
    profile::State().SeriesFiles.SeriesListFile = WriteText(folder + "DivesGfsSet.txt", "x\r\n");
    Stage("dive.log", kLabel);
    SaveAs(documentsDir + "/" + kLabel + ".gfs");
    imports::StoreImportedProfile();
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(imports::State().Main.OpeningRecordedDive, 1);
    EXPECT_TRUE(vcl::FileExists(documentsDir + "/" + kLabel + ".gfs"));

    // A cancelled dialog ends the series.
    Stage("dive.log", "2015-06-14 10-30-00");
    vcl::modal::Answer(vcl::mrCancel);
    imports::StoreImportedProfile();
    EXPECT_FALSE(vcl::FileExists(folder + "DivesGfsSet.txt"));
    EXPECT_EQ(profile::State().SeriesFiles.SeriesListFile, "");
}

}  // namespace
