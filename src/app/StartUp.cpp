/*
 * Fills the application state with folders, file names, decompression-table choices and the
 * repetitive-group table. BuildProgramPaths comes first: BuildListFiles joins its names to the
 * folders set there, RemoveStaleSaveFiles clears folders taken from both, and
 * SetLanguageDependentState needs the program folder for the help file. With PerUserStorage the
 * working paths are first laid on the program folder and then moved to the user's own.
 */
#include "app/StartUp.h"

#include <algorithm>

#include "common/Units.h"
#include "research/records/PrivateFolders.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/KnownFolders.h"

using namespace common;

namespace app {

namespace {

// What BuildProgramPaths learns of the first folder the system could not give.
struct Problem {
    // Both pointers are borrowed for the length of one BuildProgramPaths call. The text pointer is
    // null when the caller asks for no message, so Taken tests it before writing.
    std::string* text;
    StartUpSettings* settings;
};

// The path a lookup gave, or "" with its message and refusal kept (the first ones only).
std::string Taken(bool found, const std::string& path, const std::string& error, const vcl::FolderRefusal& refusal,
                  Problem& problem) {
    if (found)
        return path;
    // An empty text is the sign that no refusal has been kept yet. A caller's string that already
    // holds something is left alone, while FolderProblem is emptied at the start of
    // BuildProgramPaths, so the two are tested separately.
    if (problem.text && problem.text->empty())
        *problem.text = error;
    if (problem.settings && problem.settings->FolderProblem.empty()) {
        problem.settings->FolderProblem = error;
        problem.settings->RefusedFolder = refusal;
    }
    return std::string();
}

std::string Folder(vcl::Folder f, Problem& problem) {
    std::string path, error;
    vcl::FolderRefusal refusal;
    // Whatever a failed lookup may have written into the path is dropped, because Taken then
    // returns an empty string. Callers can therefore take an empty path as the sign of a refusal.
    bool found = vcl::GetKnownFolder(f, path, &error, &refusal);
    return Taken(found, path, error, refusal, problem);
}

std::string Drive(const std::string& designPath, Problem& problem) {
    std::string path, error;
    vcl::FolderRefusal refusal;
    bool found = vcl::DrivePath(designPath, path, &error, &refusal);
    return Taken(found, path, error, refusal, problem);
}

void MakeFolder(const std::string& path) {
    // A folder that cannot be created is met later by whoever uses it.
    if (!path.empty() && !vcl::DirectoryExists(path))
        vcl::ForceDirectories(path);
}

// The working files and folders the program keeps in one folder: the program folder, or the user's own folder
// when each user keeps his files. `base` ends with the path delimiter.
void SetWorkFiles(ProgramPaths& p, const std::string& base) {
    // This is the base itself and so keeps its trailing delimiter, unlike the folders below.
    // FoldersTheProgramWrites strips it before comparing.
    p.LastSaveFolder = base;
    p.PrintFolder = base + "Cartella files in stampa";
    p.EmailFolder = base + "Cartella email";
    p.EmailJobFile = base + "Email.xml";
    p.OutgoingEmailFolder = base + "Cartella email in uscita";
    p.ThumbnailFile = base + "Miniatura.bmp";
    p.PrintTextFile = base + "Testo in stampa.rtf";
    p.PrintChartFile = base + "Grafico in stampa.bmp";
    p.DataControllerFile = base + "Diving.rtf";
    p.DopplerSoundFile = base + "FileAudio.wav";
    p.DiverRegisterFile = base + "Registro dei sub.txt";
    p.DataFolder = base + "Cartella dati";
}

}  // namespace

void ClearFileList(ApplicationState& s) {
    // Names and count are cleared together, so that no old name lies beyond the count.
    s.Frame.FileList.Names.fill(std::string());
    s.Frame.FileList.Count = 0;
}

void BuildProgramPaths(ApplicationState& s, std::string* problemText) {
    ProgramPaths& p = s.Shared.ProgramPaths;
    // A second run must not report the refusal of the first, and Taken keeps a new refusal only
    // while FolderProblem is empty.
    s.Frame.StartUpSettings.FolderProblem.clear();
    s.Frame.StartUpSettings.RefusedFolder = vcl::FolderRefusal();
    Problem problem{problemText, &s.Frame.StartUpSettings};
    p.SessionsRootFolder = vcl::IncludeTrailingPathDelimiter(Drive("C:\\Cartella\\", problem));
    p.ZeviVazSchemaName = "ZeviVaz.xsd";
    p.ZeviVazGeneratedStamp = "2004-02-07T19:07:18";
    p.UsNavyRevision = "6";

    p.ProgramDrive = Folder(vcl::Folder::ProgramDrive, problem);
    // A provisional value: with PerUserStorage it is replaced below by the user's program folder.
    // BuildListFiles places the researcher list under whichever of the two stands at the end.
    p.SurveyBaseFolder = p.ProgramDrive;
    p.ProgramFolder = vcl::IncludeTrailingPathDelimiter(Folder(vcl::Folder::Program, problem));
    // These names remain in force when the function returns early for shared storage.
    SetWorkFiles(p, p.ProgramFolder);

    // ProgramDrive is joined with an explicit slash, whereas ProgramFolder was given its trailing
    // delimiter above and takes names directly.
    p.DriveWorkFolder = p.ProgramDrive + "/Cartella";
    p.CabListFolder = p.ProgramDrive + "/FilesCabList";
    p.CabListFile = p.CabListFolder + "/FilesCabList.txt";
    p.PreliminaryDataFileName = "Dati Preliminari.rtf";
    p.ChartFileName = "Grafico.bmp";
    p.GradientsWorkbook = p.ProgramFolder + "Gradimetro.xls";
    p.DopplerEndSoundFile = p.ProgramFolder + "FileAudioEnd.wav";
    p.ProgramDataFolder = p.ProgramFolder + "Cartella dati";
    p.XmlHelperProgram = p.ProgramDataFolder + "/Xmelda.exe";
    // Cabinets are made inside the program by the platform layer; the cabinet maker is the program itself.
    p.CabinetMakerProgram = vcl::Application().ExeName();

    // For shared storage the members below are not touched and no folder is created.
    if (!s.Shared.OptionFlags.PerUserStorage)
        return;
    p.DocumentsFolder = Folder(vcl::Folder::Documents, problem);
    p.CommonDocumentsFolder = Folder(vcl::Folder::CommonDocuments, problem);
    p.WindowsFolder = Folder(vcl::Folder::Windows, problem);
    p.DesktopFolder = Folder(vcl::Folder::Desktop, problem);
    p.CommonAppDataFolder = Folder(vcl::Folder::CommonAppData, problem);
    p.ProgramFilesFolder = Folder(vcl::Folder::ProgramFiles, problem);
    p.ProgramFilesDrive = Folder(vcl::Folder::ProgramFilesDrive, problem);

    // Without a documents folder the user's folders are not made: built on an empty path they would land at the
    // root of the file system. The first activation says which folder was refused.
    const bool documentsGiven = !p.DocumentsFolder.empty();
    auto make = [documentsGiven](const std::string& folder) {
        if (documentsGiven)
            MakeFolder(folder);
    };
    // The path members are filled even when the documents folder was refused; only the creation on
    // disk is held back. They then begin at "/Quorvatek", so a filled member does not prove that
    // its folder exists.
    p.MakerDocumentsFolder = p.DocumentsFolder + "/Quorvatek";
    make(p.MakerDocumentsFolder);
    p.UserProgramFolder = p.MakerDocumentsFolder + "/Pelagor";
    p.LogbooksFolder = p.MakerDocumentsFolder + "/Logbooks";
    p.DiverFilesFolder = p.MakerDocumentsFolder + "/Sub";
    make(p.UserProgramFolder);
    make(p.LogbooksFolder);
    // The divers' cards hold their addresses and phones: the folder is the user's only.
    if (s.Shared.OptionFlags.DiverFolderFeature && documentsGiven && !vcl::DirectoryExists(p.DiverFilesFolder))
        research::CreatePrivateFolder(p.DiverFilesFolder);

    p.SurveyBaseFolder = p.UserProgramFolder;
    // The second call overwrites all the names laid on the program folder above. ProgramDataFolder
    // is not one of them and stays with the program. The slash is added because the base must end
    // with a delimiter, and UserDataFolder can be taken from DataFolder only after this call has
    // moved it.
    SetWorkFiles(p, p.UserProgramFolder + "/");
    p.UserDataFolder = p.DataFolder;
    // The data folder holds the session and diver records: created readable by the user only.
    if (documentsGiven && !vcl::DirectoryExists(p.UserDataFolder))
        research::CreatePrivateFolder(p.UserDataFolder);
}

// Only joins strings and touches no disk. DataFolder, PrintFolder, DriveWorkFolder and
// SurveyBaseFolder must already have their final values, and the function has to run again if one
// of them changes.
void BuildListFiles(ApplicationState& s) {
    ProgramPaths& p = s.Shared.ProgramPaths;
    const std::string& d = p.DataFolder;
    p.SessionFile = d + "/Sessione di raccolta dati.txt";
    p.WebSessionFile = d + "/Sessione di raccolta WEB.txt";
    p.DiverListFile = d + "/Elenco dei sub.txt";
    p.NewSessionFile = d + "/Sessione di raccolta dati new.txt";
    p.DefaultsFile = d + "/Elenco dei defaults.txt";
    p.ProfileListFile = d + "/Elenco dei profili.txt";
    p.DiveSiteListFile = d + "/Elenco dei punti.txt";
    p.StandardSiteListFile = d + "/Elenco dei punti standard.txt";
    p.CabFileListFile = d + "/Elenco dei files cab.txt";
    // This list stays beside the program in both storage modes, while StandardSiteListFile above
    // follows the data folder.
    p.ProgramStandardSiteListFile = p.ProgramFolder + "Elenco dei punti standard.txt";
    p.NameListFile = d + "/Elenco dei nomi.txt";
    p.OpenSessionListFile = d + "/Elenco delle sessioni aperte.txt";
    p.ClosedSessionListFile = d + "/Elenco delle sessioni chiuse.txt";
    p.LastClosedSessionFile = d + "/Ultima sessione chiusa.txt";
    p.LastClosedSessionReport = d + "/Ultima sessione chiusa.rtf";
    p.LastFolderFile = d + "/Ultima cartella.txt";
    p.LastWorkFolderFile = d + "/Ultima cartella di lavoro.txt";
    p.PrintListFile = p.PrintFolder + "/Elenco files in stampa.txt";
    p.TempListFile = p.PrintFolder + "/Elenco files temporanei.txt";
    p.AutomaticActionsFile = d + "/Azioni automatiche.txt";
    p.ErrorReportFile = d + "/Rapporto su errore.txt";
    p.SessionsToUpdateFile = p.DriveWorkFolder + "/Elenco sessioni da aggiornare.txt";
    // The array counts from 0 and the file names from 1: element 0 is "Elenco sessioni azione
    // 1.txt" and element 5 is "Elenco sessioni azione 6.txt".
    for (int i = 0; i < 6; ++i) {
        p.SessionActionFiles[static_cast<size_t>(i)] =
            p.DriveWorkFolder + "/Elenco sessioni azione " + std::to_string(i + 1) + ".txt";
    }
    p.ResearchEventFile = d + "/Evento di ricerca.txt";
    p.ZxlDeleteListFile = d + "/Elenco files zxl da cancellare.txt";
    p.ResearcherListFile = p.SurveyBaseFolder + "/Cartella rilevamenti/Elenco dei ricercatori.txt";
    if (s.Shared.OptionFlags.PerUserStorage)
        p.EmailInfoFile = p.UserProgramFolder + "/EmailInfo.xml";
    p.EnrollmentFormName = "EnrollmentIT.pdf";
    p.DiveFormName = "DiveFormIT.pdf";
    p.ApneaDiveFormName = "DiveFormApneaIT.pdf";
}

// The paths are taken as they stand at the call. ResearcherListFile is set by BuildListFiles, so
// the survey folder can be listed only after that has run. A new folder the program saves into
// must be added here, or RemoveStaleSaveFiles will not visit it.
std::vector<std::string> FoldersTheProgramWrites(const ProgramPaths& p) {
    const std::string candidates[] = {
        p.UserProgramFolder,
        p.DataFolder,
        p.LogbooksFolder,
        p.DiverFilesFolder,
        p.PrintFolder,
        p.EmailFolder,
        p.OutgoingEmailFolder,
        p.DriveWorkFolder,
        p.CabListFolder,
        p.SessionsRootFolder,
        vcl::ExtractFileDir(p.ResearcherListFile),
        vcl::ExtractFileDir(p.EmailJobFile),
        p.LastSaveFolder,
    };
    std::vector<std::string> folders;
    // Each candidate is copied because it is trimmed before the comparison. With per-user storage
    // LastSaveFolder is UserProgramFolder plus "/", and after trimming the two count as one
    // folder.
    for (std::string folder : candidates) {
        // The size test keeps a lone "/" from being trimmed to an empty path and dropped.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

// The settings folder is not among them: the settings reader clears it at its first read.
void RemoveStaleSaveFiles(const ProgramPaths& p) {
    // The vcl function of the same name works on one folder; the qualifier keeps this from being
    // taken for a recursive call.
    for (const std::string& folder : FoldersTheProgramWrites(p))
        vcl::RemoveStaleSaveFiles(folder);
}

// The position in the arrays is the identity of a table: SetLanguageDependentState writes its
// texts by the same index, so US Navy r6 must be entry 6 in both. A table added or moved here has
// to be moved there too.
void FillDecoTableChoices(ApplicationState& s) {
    static const char* const bases[8] = {"US Navy", "US Navy", "US Navy",    "Galfetti",
                                         "KEL E C", "KEL E B", "US Navy r6", "KEL E D"};
    static const bool available[8] = {true, true, true, true, false, false, true, false};
    for (size_t i = 0; i < 8; ++i) {
        s.Profile.DecoTableChoices[i].BaseName = bases[i];
        s.Profile.DecoTableChoices[i].Available = available[i];
    }
    // Entry 3 is the Galfetti table. The loop above rewrites its availability at each call, so
    // calling again after the option is switched on brings it back.
    if (!s.Shared.OptionFlags.GalfettiTableOn)
        s.Profile.DecoTableChoices[3].Available = false;
}

void SetLanguageDependentState(ApplicationState& s, int language) {
    // The return comes before the first assignment, so an unknown language leaves the earlier
    // texts, nation and help file in place.
    if (language < 0 || language > 2)
        return;
    DefaultNation = "ITALIA";
    // SetHelpFile, run by BuildSystemReport, replaces this value when it finds a folder of help
    // pages, so the later of the two calls decides.
    vcl::Application().HelpFile = s.Shared.ProgramPaths.ProgramFolder + "Pelagor.hlp";
    struct Texts {
        const char* display[2];
        const char* rate[2];
        const char* file[2];
    };
    // Column 0 for Italian and French (metres), column 1 for English (feet).
    static const Texts texts[8] = {
        {{"US Navy (18mt/')", "US Navy (60ft/')"}, {"18 mt/'", "60 ft/'"}, {"US Navy 18 mt_min", "US Navy 60 ft_min"}},
        {{"US Navy (10mt/')", "US Navy (33ft/')"}, {"10 mt/'", "33 ft/'"}, {"US Navy 10 mt_min", "US Navy 33 ft_min"}},
        {{"US Navy (9mt/')", "US Navy (30ft/')"}, {"9 mt/'", "30 ft/'"}, {"US Navy 9 mt_min", "US Navy 30 ft_min"}},
        {{"Galfetti   (9mt/')", "Galfetti   (30ft/')"},
         {"9 mt/'", "30 ft/'"},
         {"Galfetti 9 mt_min", "Galfetti 30 ft_min"}},
        {{"KEL E C (18mt/')", "KEL E C (60ft/')"}, {"18 mt/'", "60 ft/'"}, {"KEL E C 18 mt_min", "KEL E C 60 ft_min"}},
        {{"KEL E B (10mt/')", "KEL E B (33ft/')"}, {"10 mt/'", "33 ft/'"}, {"KEL E B 10 mt_min", "KEL E B 33 ft_min"}},
        {{"US Navy r6 (9mt/')", "US Navy r6 (30ft/')"},
         {"9 mt/'", "30 ft/'"},
         {"US Navy r6 9 mt_min", "US Navy r6 30 ft_min"}},
        {{"KEL E D (9mt/')", "KEL E D (30ft/')"}, {"9 mt/'", "30 ft/'"}, {"KEL E D 9 mt_min", "KEL E D 30 ft_min"}},
    };
    // Languages 0 and 2 share the metric column and only 1 takes the other: entry 0 reads "18
    // mt/'" for 0 and 2, and "60 ft/'" for 1.
    const size_t column = language == 1 ? 1 : 0;
    // BaseName and Available are not written here, so this and FillDecoTableChoices can run in
    // either order, and a change of language does not disturb what is available.
    for (size_t i = 0; i < 8; ++i) {
        s.Profile.DecoTableChoices[i].DisplayName = texts[i].display[column];
        s.Profile.DecoTableChoices[i].AscentRateText = texts[i].rate[column];
        s.Profile.DecoTableChoices[i].FileNameText = texts[i].file[column];
    }
}

void FillRepetitiveGroupTable(ApplicationState& s) {
    struct Row {
        char letter;
        const char* pressure;
        const char* shortText;
        double value;
    };
    static const Row rows[] = {
        {'A', "1.066", "1.07", 1.066}, {'B', "1.122", "1.1", 1.122}, {'C', "1.188", "1.2", 1.188},
        {'D', "1.254", "1.25", 1.254}, {'E', "1.320", "1.3", 1.320}, {'F', "1.386", "1.4", 1.386},
        {'G', "1.452", "1.45", 1.452}, {'H', "1.518", "1.5", 1.518}, {'I', "1.584", "1.6", 1.584},
        {'J', "1.650", "1.65", 1.650}, {'K', "1.716", "1.7", 1.716}, {'L', "1.782", "1.8", 1.782},
        {'M', "1.848", "1.85", 1.848}, {'N', "1.914", "1.9", 1.914}, {'O', "1.980", "2.0", 1.980},
        {'Z', "2.000", "2.0", 2.000},
    };
    RepetitiveGroupTable& t = s.Profile.RepetitiveGroupTable;
    // The table is reset first, so that letters without a row, such as P to Y, hold the type's
    // default values and nothing from an earlier fill.
    t = RepetitiveGroupTable();
    for (const Row& r : rows) {
        // The character code itself is the index, 'A' being 65 and 'Z' 90, so the arrays must
        // reach past 90. Going through unsigned char keeps the index from turning negative where
        // char is signed.
        size_t i = static_cast<unsigned char>(r.letter);
        t.PressureText[i] = r.pressure;
        t.ShortText[i] = r.shortText;
        // Only the part of the value above 1.0 is kept, multiplied by the constant: A gives 0.066
        // times StandardAtmosphereKgCm2 and Z exactly once that constant. The texts above keep the
        // full value, so they must not be compared with this number.
        t.ExcessPressure[i] = static_cast<float>((r.value - 1.0) * units::StandardAtmosphereKgCm2);
    }
}

}  // namespace app
