/*
 * Builds the data folder that the session check tests run against, then states what the check
 * should report about it. FourDivers writes the diver list first and then each diver's record,
 * before any of his forms or attached files, because those are placed through the folder and list
 * paths his record supplies. The methods pass the diver along through the shared current key:
 * whatever they construct after setting it belongs to that diver. SessionCheckTest repeats this
 * setup for each test in a freshly created session. The expected texts follow from the values
 * given in Make, so a change there must be carried into both language versions.
 */
#pragma once
// An open session of four divers for the completeness check, made with the records themselves:
//   ALFA BETA     complete: two dives validated, each linked to its Doppler recording (one in the form's values,
//                 one in its data block), a validated day form, a validated dive-computer file;
//   GAMMA DELTA   behind his personal password: one of two dives validated, an open day form, no computer file;
//   EPSILON ZETA  personal data incomplete, one day form validated and one not;
//   ETA THETA     without consent: a computer file not validated, a Doppler recording linked to no dive.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DiverValues.h"
#include "ResearchFixture.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

namespace sessioncheck_test {

using namespace research;

// Each key is first name, surname and a ten-character year-month-day date, separated by single
// blanks. Diver cuts the name and birth date out of it by position, so a key of another shape
// would give wrong personal data.
inline const std::string kAlfa = "ALFA BETA 1970-05-31";
inline const std::string kGamma = "GAMMA DELTA 1980-01-02";
inline const std::string kEpsilon = "EPSILON ZETA 1975-03-04";
inline const std::string kEta = "ETA THETA 1990-07-08";

// Makes the four divers in the open session, their attached files in `downloads` (a folder ending in "/").
class FourDivers {
public:
    explicit FourDivers(std::string downloadsFolder) : downloads(std::move(downloadsFolder)) {}

    // The order of the divers here is the order of the report's sections and of its Divers
    // entries. ETA THETA comes last, and a test relies on his key being the current one after the
    // check.
    void Make() {
        std::string keys;
        for (const std::string* key : {&kAlfa, &kGamma, &kEpsilon, &kEta})
            keys += *key + "\r\n";
        // The list holds one key per line, each ended by a carriage return and line feed. It is
        // written whole before the divers are added, while the session's own diver count grows
        // separately through AddDiver.
        Write(common::shared::State().ProgramPaths.DiverListFile, keys);

        // The two numbers go straight into the data block and are not counted from forms: GAMMA
        // DELTA and EPSILON ZETA have dive counts here but no dive form at all.
        Diver(kAlfa, "2", "2", /*complete=*/true, /*consent=*/true, /*password=*/false);
        DiveForm(kAlfa, "2004-02-24 10-00-00", "alfa1.wav", "");
        DiveForm(kAlfa, "2004-02-24 14-00-00", "", "alfa2.wav");
        DayForms(kAlfa, {{"2004-02-24", true}});
        Attached(kAlfa, false, "alfa.zxl", true);
        Attached(kAlfa, true, "alfa1.wav", true);
        Attached(kAlfa, true, "alfa2.wav", true);

        Diver(kGamma, "2", "1", true, true, /*password=*/true);
        DayForms(kGamma, {{"2004-02-24", false}});

        Diver(kEpsilon, "1", "1", /*complete=*/false, true, false);
        DayForms(kEpsilon, {{"2004-02-24", true}, {"2004-02-25", false}});
        Attached(kEpsilon, false, "epsilon.zxl", true);

        Diver(kEta, "1", "1", true, /*consent=*/false, false);
        // Only eta1.wav is named by a form, so eta2.wav, attached below, is the one recording left
        // without a dive.
        DiveForm(kEta, "2004-02-24 11-00-00", "eta1.wav", "");
        Attached(kEta, false, "eta.zxl", false);
        Attached(kEta, true, "eta1.wav", true);
        Attached(kEta, true, "eta2.wav", true);
    }
    // Stores a diver of the session with his data block's counts.
    void Diver(const std::string& key, const char* listed, const char* validated, bool complete, bool consent,
               bool password) {
        // The key must be current before a Subacqueo is constructed, since the constructor is
        // given no diver.
        Current(key);
        {
            Subacqueo d;
            const std::string first = key.substr(0, key.find(' '));
            // The 12 stands for the ten characters of the date and the two blanks. For "ALFA BETA
            // 1970-05-31", 20 characters long with a first name of 4, the surname starts at 5 and
            // has 20 - 4 - 12 = 4 characters: "BETA".
            const std::string surname = key.substr(first.size() + 1, key.size() - first.size() - 12);
            // Turns the date round to day-month-year, counting from the end of the key:
            // "1970-05-31" becomes "31-05-1970".
            const std::string born =
                key.substr(key.size() - 2) + "-" + key.substr(key.size() - 5, 2) + "-" + key.substr(key.size() - 10, 4);
            FillCompleteDiver(d, first.c_str(), surname.c_str(), born.c_str());
            if (!complete)
                d.values[16].clear();
            // Slot 0 is the group printed in the report; slots 1 and 2 are the listed and
            // validated dives. They are stored as text.
            d.DataBlock[0] = "001";
            d.DataBlock[1] = listed;
            d.DataBlock[2] = validated;
            // The slot records the refusal, not the consent: "1" means that consent is missing,
            // and empty that it was given.
            d.DataBlock[5] = consent ? "" : "1";
            // Raised before Save wherever these tests alter the data block.
            d.Changed = true;
            d.Save();
        }
        // Opens the session SetUp has already created, instead of creating another. One AddDiver
        // for each call brings its count to the 4 shown at the head of the report.
        Sessione session{Sessione::OpenOnly{}};
        session.AddDiver();
        if (password) {
            Subacqueo d;
            // StorePassword takes no argument, so the password is put into the shared state before
            // it is called.
            State().Diver.TypedPersonalPassword = "hash";
            d.StorePassword();
        }
    }
    void Current(const std::string& key) { common::shared::State().CurrentDiverSlots.DiverKey = key; }
    // Asking for a folder also makes that diver the current one, so a caller that needs another
    // diver afterwards must set his key again.
    std::string FolderOf(const std::string& key) {
        Current(key);
        return Subacqueo().DiverFolder;
    }
    // A planned dive's form, stored plain, naming its Doppler recordings at 15 and at 75 minutes.
    void DiveForm(const std::string& key, const std::string& name, const std::string& at15, const std::string& at75) {
        // The diver's record must already be stored, because the form, its data block and the dive
        // list all go into his folder.
        const std::string folder = FolderOf(key);
        RecordValues v{};
        // The first ten characters of the form's name are its day: "2004-02-24 10-00-00" gives
        // "2004-02-24".
        v[1] = name.substr(0, 10);
        // The two recordings are kept in different files: the one at 15 minutes in slot 73 of the
        // form, the one at 75 minutes in slot 34 of the data block. An empty name leaves its slot
        // empty, so either place can be tested alone.
        v[73] = at15;
        Write(folder + "/" + name + ".txt", BuildRecordLine(v, kDiveFormFieldCount, RecordLineForm::Quoted));
        std::string block;
        // Joins the slots with tabs, with none before slot 0. Slot 34 therefore follows exactly 34
        // tabs, a position another test reproduces by hand.
        for (int i = 0; i < kDiveDataBlockSlots; ++i)
            block += (i ? "\t" : "") + (i == 34 ? at75 : std::string());
        Write(folder + "/Dati " + name + ".txt", block + "\r\n");
        AppendLine(folder + "/Elenco delle immersioni programmate.txt", name);
    }
    // The diver's day forms, scrambled as the records store them, and his day list.
    void DayForms(const std::string& key, std::initializer_list<std::pair<const char*, bool>> days) {
        // The day list is replaced, not extended, so one call must give all of a diver's days.
        const std::string folder = FolderOf(key);
        std::string list;
        for (const auto& [day, validated] : days) {
            RecordValues v{};
            // An "X" in slot 0 marks a validated day form; an open one has the slot empty.
            v[0] = validated ? "X" : "";
            v[1] = day;
            // The line break is added after scrambling, so it stays readable as the end of the
            // line.
            Write(folder + "/" + day + ".txt",
                  CriptoLinea(BuildRecordLine(v, kDayFormFieldCount, RecordLineForm::Quoted)) + "\r\n");
            list += std::string(day) + "\r\n";
        }
        Write(folder + "/Elenco delle schede giornaliere.txt", list);
    }
    // A dive-computer file or Doppler recording in the diver's list, with its record (validated or not).
    void Attached(const std::string& key, bool doppler, const std::string& name, bool validated) {
        Current(key);
        const Subacqueo d;
        // The folder and the name are joined with no separator, hence the required final "/". Four
        // bytes of content are enough for a file that merely has to exist. Attaching a name again
        // for another diver rewrites the same file and lists the same path for both.
        const std::string path = Write(downloads + name, "RIFF");
        AppendLine(doppler ? d.DopplerFilesListFile : d.ComputerFilesListFile, path);
        // Made only once the file is on disk and listed for the current diver. Both branches save
        // a record, so an unvalidated file still has one.
        FileAggiunto file(path);
        if (validated)
            file.MarkCheckedAndSave();
        else
            file.Save();
    }
    // Hands the path back so that a caller can write a file and keep its path in one statement.
    static std::string Write(const std::string& path, const std::string& bytes) {
        vcl::WriteFileAtomic(path, bytes);
        return path;
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        vcl::ReadFileBytes(path, bytes);
        return bytes;
    }
    // Reads the whole file and writes it back with the line added. A missing file counts as empty,
    // so the first call creates the list. Existing text must already end in a line break, or the
    // new entry would join the last one.
    static void AppendLine(const std::string& file, const std::string& line) {
        std::string text;
        if (vcl::FileExists(file))
            text = Read(file);
        Write(file, text + line + "\r\n");
    }

    std::string downloads;
};

// Gives each test the four divers, already stored, and the folder of their attached files, so that
// a test can change single details before it runs the check.
class SessionCheckTest : public ResearchTest {
protected:
    void SetUp() override {
        // The base class prepares the environment first, since the session and the scratch folder
        // depend on it.
        ResearchTest::SetUp();
        Sessione created;
        // A fatal failure here ends SetUp, and the framework then skips the test body, so no check
        // runs without a session.
        ASSERT_TRUE(created.Loaded);
        downloads = Scratch("downloads") + "/";
        std::filesystem::create_directories(downloads);
        FourDivers divers(downloads);
        divers.Make();
    }
    void Current(const std::string& key) { common::shared::State().CurrentDiverSlots.DiverKey = key; }
    // Constructing FourDivers only stores the folder, so this temporary adds one file without
    // making the divers again.
    void Attached(const std::string& key, bool doppler, const std::string& name, bool validated) {
        FourDivers(downloads).Attached(key, doppler, name, validated);
    }

    std::string downloads;
};

// The Italian report of the four divers.
inline std::vector<std::string> ItalianReport() {
    // Each section has a blank line, the name, two lines of counts and then the warnings. Day
    // forms are counted only when validated, so GAMMA DELTA's open one gives 0, while the computer
    // file count includes ETA THETA's unvalidated file. The comparison is exact, down to the blank
    // that ends EPSILON ZETA's line.
    return {
        "Data : 2004-02-24",
        "Codice della base : F001",
        "Operatore : XYZ",
        "Numero dei sub : 4",
        "Numero dei gruppi : 1",
        "",
        "Sub ALFA BETA :",
        "Gruppo 001 - Immersioni programmate 2 - Immersioni convalidate 2 - Schede Giornaliere 1",
        "Files di computer sub 1 - Files di rilevatore doppler 2",
        "",
        "Sub GAMMA DELTA (password) :",
        "Gruppo 001 - Immersioni programmate 2 - Immersioni convalidate 1 - Schede Giornaliere 0",
        "Files di computer sub 0 - Files di rilevatore doppler 0",
        "Attenzione: ancora non tutte le immersioni sono state convalidate!",
        "Attenzione: ancora non tutte le schede giornaliere sono state convalidate!",
        "Attenzione: ancora nessun file prodotto da computers subacquei è stato inserito!",
        "",
        "Sub EPSILON ZETA : I dati personali non sono stati completamente compilati ",
        "Gruppo 001 - Immersioni programmate 1 - Immersioni convalidate 1 - Schede Giornaliere 1",
        "Files di computer sub 1 - Files di rilevatore doppler 0",
        "Attenzione: ancora non tutte le schede giornaliere sono state convalidate!",
        "",
        "Sub ETA THETA :",
        "Gruppo 001 - Immersioni programmate 1 - Immersioni convalidate 1 - Schede Giornaliere 0",
        "Files di computer sub 1 - Files di rilevatore doppler 2",
        "Attenzione: ancora non tutti i files prodotti da computers subacquei sono stati convalidati!",
        "Attenzione: ancora non tutti i files dei rilevatori doppler sono stati collegati ad un'immersione!",
    };
}

// Matches the Italian report line by line. The wording is compared letter by letter, including the
// blank before the colon in the last line and the one after "filled in".
inline std::vector<std::string> EnglishReport() {
    return {
        "Date : 2004-02-24",
        "Base code : F001",
        "Operator : XYZ",
        "Divers number : 4",
        "Groups number : 1",
        "",
        "Diver ALFA BETA :",
        "Group 001 - Programmed dives 2 - Carried out dives 2 - Daily logs 1",
        "Dive computer files 1 - Doppler recording files 2",
        "",
        "Diver GAMMA DELTA (password) :",
        "Group 001 - Programmed dives 2 - Carried out dives 1 - Daily logs 0",
        "Dive computer files 0 - Doppler recording files 0",
        "Caution: not all the dives planned have been validated!",
        "Caution: not all the daily logs have been validated!",
        "Caution: any files produced from dive computers has been inserted!",
        "",
        "Diver EPSILON ZETA : the personal data have not been completely filled in ",
        "Group 001 - Programmed dives 1 - Carried out dives 1 - Daily logs 1",
        "Dive computer files 1 - Doppler recording files 0",
        "Caution: not all the daily logs have been validated!",
        "",
        "Diver ETA THETA :",
        "Group 001 - Programmed dives 1 - Carried out dives 1 - Daily logs 0",
        "Dive computer files 1 - Doppler recording files 2",
        "Caution: not all the files produced from dive computers have been validated!",
        "Caution : not all the doppler files has been linked at the dive!",
    };
}

// Names the file, which the general warning in the report does not. It is held in code page 1252,
// so the tool's test converts it to UTF-8 before comparing.
inline const char* const kUnlinkedEta =
    "Attenzione: il file doppler \"eta2.wav\" relativo al sub ETA THETA non è stato ancora collegato a nessuna "
    "immersione!";
// Contains two real line breaks, which the command-line tool prints as a backslash and an "n".
inline const char* const kIncompleteNotice =
    "I dati introdotti non sono ancora completi e coerenti!\n\nIntroduci eventuali dati mancanti e verifica di aver "
    "convalidato sia le immersioni che le schede giornaliere.";

}  // namespace sessioncheck_test
