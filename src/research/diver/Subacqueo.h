#pragma once
// Subacqueo ("diver"): one diver's record in the open session; research/diver/.
// The record of one diver of the open data-collection session: the 127 field values (personal data, the last 48
// hours, medical conditions and medications, the diving centres' extra data), the 70 bookkeeping texts of his
// data block, and the names of his files and folders. A caller builds one on its stack for the current diver
// (research::State().Diver and shared::State().CurrentDiverSlots), reads and changes its members, saves it
// explicitly and drops it; nothing is saved when it goes out of scope.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "research/diver/DiverFields.h"

namespace dl7 {
struct ImportStaging;
}

namespace research {

// What a diver record takes of the open session.
struct DiverSessionFacts {
    bool Loaded = false;
    std::string Folder;  // the session folder, without a final separator
    std::string Name;    // begins with the creation moment yyyy-mm-dd hh-nn-ss
    std::string BaseCode;
    std::string Operator;
    int GroupCount = 0;
};
// Builds the session record of the open session and gives what the diver record needs of it.
std::function<DiverSessionFacts()>& DiverSessionSource();
DiverSessionFacts CurrentDiverSession();

// Slot 3 of a diver without a personal password of his own. No stored password can equal it.
inline constexpr const char* kNoPersonalPassword = "*NESSUNA*";
// Slot 3 names a personal password: not empty and not the marker.
bool SlotHoldsPassword(const std::string& slot3);

// Whole years from the birth date to the date (both yyyy-mm-dd at characters 1 to 10): the birthdays reached,
// one that falls on the date included; never below 0.
int WholeYearsBetween(const std::string& birthDate, const std::string& date);

// Once a group dive was planned in this run, a diver without a sex is not stored: the not-validated message names
// him, the program is asked to close, and the result is true. False, and nothing told, otherwise.
bool RefusesUnvalidatedDiver(const std::string& sex, const std::string& displayName);

// Whether the current diver key names a diver whose record is stored. Building the record of any other diver
// prepares a new diver and opens the dialog to register him, so a lookup on behalf of another routine (an import,
// a survey) builds the record only when this holds.
bool CurrentDiverIsStored();
// The current diver's folder in the open session (empty without one), named without building his record.
std::string CurrentDiverSessionFolder();

// Facts for the diver's data block gathered while one action runs and stored by one save at its end: the tick
// of a dive form counts the dive done and may mark a day form pending, one write of the record for both.
struct DataBlockFacts {
    int DoneDives = 0;
    bool DayFormPending = false;
    bool Any() const { return DoneDives != 0 || DayFormPending; }
};

// The diver group a new diver gets.
inline constexpr const char* kDefaultGroupNumber = "001";
// The values a pseudonym hides, in the order of HiddenContact.
inline constexpr std::array<int, 7> kPseudonymHiddenFields = {8, 9, 10, 11, 12, 13, 18};
// A record line longer than this, quotes and TABs included, is not stored.
inline constexpr std::size_t kMaxDiverLineLength = 900;

class Subacqueo {
public:
    // Builds the current diver's record: the field table, the dressing of the diver dialog, the names of his
    // files, then loads the stored record, or prepares a new diver and opens the dialog for him.
    Subacqueo();

    // The field table.
    std::array<std::string, kDiverFieldCount> values{};
    std::array<std::string, kDiverFieldCount> captions{};
    std::array<std::int32_t, kDiverFieldCount> printX{};
    std::array<std::int32_t, kDiverFieldCount> printY{};
    std::array<std::uint8_t, kDiverFieldCount> shown{};
    std::array<std::int16_t, kDiverFieldCount> tabPositions{};
    std::int32_t fieldCount = kDiverFieldCount;

    std::array<std::string, kDiverDataBlockSlots> DataBlock{};

    std::string ExportRoCode, ExportBaseCode;
    std::string DisplayName, DiverKey, ListEntry;
    std::string RecordFile, VCardFile, DataBlockFile, DiverFolder;
    std::string ListedDiveCount, DoneDiveCount;
    std::string PlannedDivesListFile, DoneDivesListFile, DayFormsListFile, ComputerFilesListFile, DopplerFilesListFile,
        Dl7FilesListFile, SurfaceIntervalsListFile;
    std::string GroupNumber, StoredPassword;
    std::string ExportCardNumber, ExportLastName, ExportFirstName, BirthDate;
    std::string ExportBirthPlace, ExportTaxCode, ExportStreet, ExportPostcode, ExportCityProvince, ExportCountry;
    std::string ExportPhone1, ExportPhone2, ExportSex, ExportFax, ExportEmail, ExportProfession;
    std::string ExportCertificationYear, YearsCertified, ExportCertifyingAgency, ExportHighestCertification;
    std::string ExportCertificateNumber, ExportMaxCertifiedDepth, ExportDivingSchool, ExportDiveComputer;
    std::string ExportChannel, ExportWork1, ExportWork2, SessionStamp, ExportHeight, ExportWeight;
    std::array<std::string, 55> ExportConditions{};
    std::string ExportOtherToday;
    std::array<std::string, 16> ExportMedicationNames{};

    bool NewDiver = false;
    bool PasswordProtected = false;
    bool Pseudonymous = false;
    // A pseudonymous diver's street, city, postcode, country, phones and e-mail as stored: the pages show
    // "IGNOTO" in their place, and a save writes these back wherever the placeholder still stands.
    std::array<std::string, 7> HiddenContact{};
    bool Complete = false;
    std::array<bool, 4> FormComplete{};
    bool Changed = false;
    bool HasListedDives = false;
    bool HasDoneDives = false;
    bool HasUnvalidatedDayForms = false;
    bool HasPendingDayForm = false;
    bool ConsentGiven = false;

    // Reads the record file and the data block, rebuilds the names, decides completeness and the report, and
    // leaves the current diver's state in the main window.
    void Load();
    // Stores the record line (scrambled), the data block when it changed, and the empty list files. Refuses, with
    // its message, a line of more than 900 characters and a diver without a sex once a group dive was planned.
    // True when the record was written: a caller that enrols the diver goes on only then.
    bool Save();
    // Rewrites the diver's vCard from his record, keeping its dive list; a non-empty dive line adds one dive.
    void WriteVCard(const std::string& diveLine);
    // Writes the data block when `Changed`, creating the diver folder and his missing list files.
    void SaveDataBlock();
    // Slot 9 and Dl7SessionDateTime = the session's creation moment as yyyymmddhhnnss; saves the data block.
    void StampSessionTimeForDl7();

    // Ages and dates.
    void SetBirthDateFromField();
    int AgeInYears() const;
    int AgeAtDate(const std::string& date) const;
    int YearsSinceYear(const std::string& year) const;

    // The data-block setters: each records one fact, marks the block changed and saves.
    void StorePassword();
    void MarkValidated();
    void GiveConsent();
    void RefuseConsent();
    void SetValidatedDayFormCount(int count);
    void MarkDayFormPending();
    void ClearDayFormPending();

    // The diver's group: slot 0, his list entry, his line moved to the end of the session's group list; saves.
    void SetGroup(const std::string& group);
    // The dive counters of slots 1 (dives listed) and 2 (dives done): each reloads, counts, saves; never below 0.
    void IncrementDiveCount();
    void DecrementDiveCount();
    void IncrementDoneDiveCount();
    void DecrementDoneDiveCount();
    // Reloads the record, adds the facts to its data block and saves it once; nothing when there are none.
    void StoreFacts(const DataBlockFacts& facts);
    // Values 5 and 20 into Italian for the session export, and back into the current language; each saves.
    void TranslateValuesToItalian();
    void TranslateValuesToCurrent();

    // The diver's key into the names list of stored divers, then his personal-password file.
    void AddToNamesList();
    // A DL7 file's path into the diver's sorted list of DL7 files (listed again when already there).
    void AddDl7File(const std::string& path);
    // The names of the diver's dive-computer files and Doppler recordings, each followed by a blank.
    void ComputerFilesText();
    void DopplerFilesText();
    // The file names of the Doppler recordings linked to the dive forms of his first 255 listed dives, joined
    // without separator (empty when he has no dives); the current dive-form file is left on the last one tried.
    std::string JoinDopplerFileNames() const;
    // Takes over a record stored under the display name alone: its birth date, then its file under the full key.
    // The old file is deleted only once the copy is made; otherwise the record keeps the old path.
    void RenameStoredFileWithBirthDate(const std::string& path);
    // A record stored as "Sub " + display name + " " + a ten-character date + ".txt" becomes the record file.
    void FindStoredFileByName();

    // The diver dialog: the diver shown on its pages; the dialog opened behind his personal password; the pages
    // stored back, a new or returning diver enrolled; his validation and consent; the reserved values emptied;
    // the altitude exposure of a dive form taken into the pages.
    void ShowOnPages();
    void OpenDataPages();
    void StorePersonalPages();
    void AskValidation();
    void ClearReservedValues();
    void TakeAltitudeExposureFromDiveForm(const std::string& path);

    // The diver's identity, address and medical history into the diver segments (ZPD, ZPA, ADA) of the staging
    // area; the no-argument form writes the main window's.
    void CopyToDl7Fields(dl7::ImportStaging& staging) const;
    void CopyToDl7Fields() const;
    // Compares the diver named in the staged DL7 file with this one; a difference is shown only in diagnostic
    // mode and nothing is changed. Always true: the listing goes on.
    bool CheckImportedDiverData() const;
    // A day form for each day of his first 255 dives carried out that has none, filled from that day's first
    // dive form and written once. When any was made a day form is marked pending: in `facts` when given (the
    // caller stores them), otherwise at once, by one save of the reloaded record. The form of the dive just
    // validated, `validatedDiveForm`, gives its day answers to its day's form when that form was not made from it
    // (TakeDayAnswersOfDive).
    void CreateDayForm(DataBlockFacts* facts = nullptr, const std::string& validatedDiveForm = {});
    // The day answers of the dive form `diveForm` into the empty answers of its day's existing form, the
    // operator told of those it gives otherwise: so a day's answers reach its form whichever dive came first.
    void TakeDayAnswersOfDive(const std::string& diveForm);

    // The diver's share of the session being closed, handed to the session's summary files (diver, enrolment,
    // day-form and dive summaries, the XML summary, the records table), his dive forms prepared and saved, his
    // DL7 files joined into series. Run by the closing for each diver right after his record is built.
    void ExportForCentre();

    // Deletion. DeleteDiver asks first, takes him out of the session's lists and deletes his files (his record,
    // vCard and password file only while his enrolment data are incomplete). DeleteFiles deletes his working
    // files after archiving his attached files, profiles and recordings for the session being closed.
    void DeleteDiver();
    void DeleteFiles();
    // Set by DeleteFiles when a file meant for the archive could not be copied there.
    bool FilesKeptBack = false;
    void DeleteAllDayForms();
    void DeleteDayFormsWithoutDives();

private:
    void DeleteWorkingFiles(bool archive);
    void RecordConsent(bool given);
    void Enrol();
    void FillFieldTable();
    // The data block, the diver folder and its lists in the session folder (none without a session).
    void BuildFileNames(const std::string& sessionFolder);
    void DecideCompleteness(bool consentRefused);
    void ApplyPasswordState();
};

// The diver's record line as Save builds it, before scrambling: every value in double quotes, joined by TAB.
std::string DiverRecordLine(const Subacqueo& diver);

}  // namespace research
