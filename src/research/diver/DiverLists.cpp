// The lists around a diver's stored record: the names list of stored divers, the diver's DL7 files, the names of
// his attached files, and a record stored under his display name alone.
#include <algorithm>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// A list kept in the case-insensitive order of its entries, repeats and empty lines included.
void LoadSortedList(vcl::TStringList& list, const std::string& file, bool& read) {
    list.SetSorted(true);
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    read = common::LoadStationLines(file, list);
}

// The file name of a listed path: after the last "\", ":" or "/".
std::string ListedFileName(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The names of the listed files in file order, each followed by a blank; the first name apart.
std::string ListedFileNames(const std::string& listFile, std::string* first) {
    std::string text;
    vcl::TStringList lines;
    if (listFile.empty() || !vcl::FileExists(listFile) || !common::LoadStationLines(listFile, lines))
        return text;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string name = ListedFileName(lines[i]);
        if (i == 0 && first)
            *first = name;
        text += name + " ";
    }
    return text;
}

bool IsDateText(const std::string& t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (i != 4 && i != 7 && (t[i] < '0' || t[i] > '9'))
            return false;
    return true;
}

}  // namespace

NamesListOutcome AddKeyToNamesList(const std::string& file, const std::string& key) {
    vcl::TStringList list;
    bool read = false;
    LoadSortedList(list, file, read);
    if (!read)
        return NamesListOutcome::NotWritten;
    NamesListOutcome outcome = NamesListOutcome::Added;
    int at = 0;
    if (list.Count() >= kNamesListLimit)
        outcome = NamesListOutcome::Full;
    else if (list.Find(key, at))
        outcome = NamesListOutcome::AlreadyListed;
    else
        list.Add(key);  // a sorted list inserts at its place by binary search
    if (!list.SaveToFile(file)) {
        ReportFileNotSaved(file);
        return NamesListOutcome::NotWritten;
    }
    return outcome;
}

void Subacqueo::AddToNamesList() {
    const std::string& file = shared::State().ProgramPaths.NameListFile;
    if (DiverKey.empty() || file.empty() || !vcl::FileExists(file))
        return;
    const NamesListOutcome outcome = AddKeyToNamesList(file, DiverKey);
    if (outcome == NamesListOutcome::Full)
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Occorre cancellare alcuni elementi del file 'Elenco dei nomi.txt' (oppure rinominare "
                                 "l'intero file) per poter aggiungere nuovi nomi!",
                                 "It is necessary to cancel some elements of the file 'Elenco dei nomi.txt' for being "
                                 "able to add new names!",
                                 "Il faut effacer certains éléments du fichier 'Elenco dei nomi.txt'(ou renommer le "
                                 "fichier complet) afin de pouvoir ajouter de nouveaux noms!"}));
    if (GroupServices().WriteDiverPasswordFile)
        GroupServices().WriteDiverPasswordFile(DiverKey, StoredPassword);
    else
        WriteDiverPasswordFile(DiverKey, StoredPassword);
    if (outcome == NamesListOutcome::Full)
        ArchiveFileWithDate(file);
}

void Subacqueo::AddDl7File(const std::string& path) {
    // The list is created with the diver's other lists; without it nothing is written.
    if (Dl7FilesListFile.empty() || !vcl::FileExists(Dl7FilesListFile))
        return;
    vcl::TStringList list;
    bool read = false;
    LoadSortedList(list, Dl7FilesListFile, read);
    if (!read)
        return;
    list.Add(path);
    if (!list.SaveToFile(Dl7FilesListFile))
        ReportFileNotSaved(Dl7FilesListFile);
}

void Subacqueo::ComputerFilesText() {
    DiverState& diver = State().Diver;
    diver.ComputerFileNamesText = ListedFileNames(ComputerFilesListFile, &diver.FirstComputerFileName);
}

void Subacqueo::DopplerFilesText() {
    State().Diver.DopplerFileNamesText = ListedFileNames(DopplerFilesListFile, nullptr);
}

std::string Subacqueo::JoinDopplerFileNames() const {
    int listed = 0;
    if (!vcl::TryStrToInt(ListedDiveCount, listed) || listed <= 0 || PlannedDivesListFile.empty() ||
        !vcl::FileExists(PlannedDivesListFile))
        return {};
    vcl::TStringList planned;
    common::LoadStationLines(PlannedDivesListFile, planned);
    std::string joined;
    std::string& current = shared::State().CurrentFileSlots.DiveFormFile;
    const int count = std::min(planned.Count(), 255);
    for (int i = 0; i < count; ++i) {
        current = DiverFolder + "/" + planned[i] + ".txt";
        if (!vcl::FileExists(current))
            continue;
        // Only the stored values are read: the form is neither shown nor saved.
        ModuloImmersione form;
        form.SetFormFile(current);
        form.Load();
        joined += form.DopplerFileNames();
    }
    return joined;
}

void Subacqueo::RenameStoredFileWithBirthDate(const std::string& path) {
    std::string text;
    if (!ReadRecordText(path, RecordTake::AllLines, text))
        return;
    if (!text.empty() && text[0] != '"')
        text = DeCriptoLinea(text);
    RecordValues stored{};
    SplitRecordLine(text, stored, RecordLineForm::Quoted);
    values[14] = stored[14];
    SetBirthDateFromField();
    const std::string newPath =
        shared::State().ProgramPaths.DataFolder + "/Sub " + DisplayName + " " + BirthDate + ".txt";
    // The old file is the only copy of the record until the new one exists.
    if (CopyFileChecked(path, newPath)) {
        vcl::DeleteFile(path);
        RecordFile = newPath;
    }
    State().Diver.StoredDiverHint = DisplayName + " " + vcl::Copy(BirthDate, 9, 2) + "-" + vcl::Copy(BirthDate, 6, 2) +
                                    "-" + vcl::Copy(BirthDate, 1, 4);
}

void Subacqueo::FindStoredFileByName() {
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    if (data.empty() || DisplayName.empty())
        return;
    // Only the display name followed by a blank and a date: never a longer name that begins with this one.
    const std::string head = "Sub " + DisplayName + " ";
    for (const std::string& name : vcl::ListFolder(data, "*.txt")) {
        if (name.size() != head.size() + 14 || !vcl::AnsiSameText(name.substr(0, head.size()), head) ||
            !vcl::AnsiSameText(name.substr(name.size() - 4), ".txt") || !IsDateText(name.substr(head.size(), 10)))
            continue;
        RecordFile = data + "/" + name;
        return;
    }
}

}  // namespace research
