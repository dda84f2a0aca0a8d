#pragma once
// The closing and sending tests' folders: the user's program folder with its data folder, the send and archive
// folders, the registers and e-mail files, the cabinet option on and every box answered by a queue of answers.
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/closing/SessionClosing.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

// What the closing says when the session is stored whole, and when some of its files are not.
const char* const kClosedNotice =
    "I dati introdotti ed i files ad essi allegati sono stati correttamente memorizzati.\n\nDa ora in poi potrai "
    "inviarli in qualsiasi momento al centro di elaborazione dei dati.";
const char* const kKeptNotice = "Non è stato possibile memorizzare tutti i files della sessione di raccolta dati";
// What it says when a file change failed; the file's path follows.
const char* const kNotClosedNotice = "La sessione di raccolta dati non è stata chiusa: non è stato possibile ";

// The texts of the message boxes recorded, in their order.
inline std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    for (const auto& r : vcl::modal::Records())
        if (r.kind == vcl::ModalKind::MessageBox)
            texts.push_back(r.text);
    return texts;
}

// Closes the session on a fresh record of boxes, the first answered OK: the texts of the boxes it showed.
inline std::vector<std::string> CloseAnsweringOk() {
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    research::CloseSession();
    return MessageBoxTexts();
}

class ClosingTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        common::shared::ProgramPaths& p = Paths();
        const std::string user = Scratch("user");
        p.MakerDocumentsFolder = documentsDir + "/Quorvatek";
        p.UserProgramFolder = user;
        p.ProgramFolder = Scratch("program") + "/";
        p.ProgramDataFolder = Scratch("program") + "/Cartella dati";
        std::filesystem::create_directories(p.ProgramDataFolder);
        const std::string& d = p.DataFolder;
        p.ProfileListFile = d + "/Elenco dei profili.txt";
        p.DiveSiteListFile = d + "/Elenco dei punti.txt";
        p.StandardSiteListFile = d + "/Elenco dei punti standard.txt";
        p.ProgramStandardSiteListFile = p.ProgramFolder + "Elenco dei punti standard.txt";
        p.CabFileListFile = d + "/Elenco dei files cab.txt";
        p.NameListFile = d + "/Elenco dei nomi.txt";
        p.ClosedSessionListFile = d + "/Elenco delle sessioni chiuse.txt";
        p.LastClosedSessionReport = d + "/Ultima sessione chiusa.rtf";
        p.LastFolderFile = d + "/Ultima cartella.txt";
        p.ErrorReportFile = d + "/Rapporto su errore.txt";
        p.ResearchEventFile = d + "/Evento di ricerca.txt";
        p.EmailInfoFile = user + "/EmailInfo.xml";
        p.EmailJobFile = user + "/Email.xml";
        p.EmailFolder = user + "/Cartella email";
        p.OutgoingEmailFolder = user + "/Cartella email in uscita";
        p.DriveWorkFolder = Scratch("drive") + "/Cartella";
        p.CabListFolder = Scratch("drive") + "/FilesCabList";
        p.CabListFile = p.CabListFolder + "/FilesCabList.txt";
        p.SessionsRootFolder = Scratch("archive") + "/";
        p.SessionsToUpdateFile = p.DriveWorkFolder + "/Elenco sessioni da aggiornare.txt";
        p.DiveLogbookFile = user + "/Registro delle immersioni.txt";
        p.SurveyLogbookFile = user + "/Registro dei rilevamenti.txt";
        p.ResearcherListFile = user + "/Cartella rilevamenti/Elenco dei ricercatori.txt";
        std::filesystem::create_directories(user + "/Cartella rilevamenti");
        common::shared::OptionFlags& o = common::shared::State().OptionFlags;
        o.CabinetSending = o.EmailJobSending = o.FtpUploadSending = true;
    }

public:
    // Writes the file, making its folder first.
    static std::string WriteText(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return PelagorTest::WriteText(path, bytes);
    }
    // The next boxes answer these results, in order; every box is recorded.
    void Answers(std::initializer_list<int> results) {
        for (int r : results)
            vcl::modal::Answer(r);
    }
    std::vector<std::string> Boxes() const { return MessageBoxTexts(); }
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        return text;
    }

    // Runs cabextract on a cabinet; its exit code (0: every file tests whole).
    static int CabextractTest(const std::string& cabinet) {
        QProcess process;
        process.start(QStringLiteral("cabextract"), QStringList{QStringLiteral("-t"), vcl::ToQString(cabinet)});
        if (!process.waitForFinished(60000))
            return -1;
        return process.exitCode();
    }
    static std::vector<std::string> Files(const std::string& folder, const std::string& mask = "*") {
        std::vector<std::string> names;
        for (const std::string& f : vcl::ListFolder(folder, mask))
            names.push_back(vcl::ExtractFileName(f));
        std::sort(names.begin(), names.end());
        return names;
    }
};
