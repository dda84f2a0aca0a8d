#pragma once
// The main window's members that the file imports share: the current dive's texts the decoders fill and the
// dive form takes, the decoded dive's start, the flags by which the importers tell File-Open what they found,
// and the attached file of a diver whose dives are being imported. One set for the run, in imports::State().Main.
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace imports {

// The 40 texts of the dive being imported or documented, numbered 1 to 40 as the dive form numbers them
// (entry 0 is unused). The numbers the imports name:
enum CurrentDiveIndex : int {
    ImmCorStrData = 10,                       // yyyy-mm-dd
    ImmCorStrDataEstesa,                      // long start date and time
    ImmCorStrGruppoFineImmersionePrecedente,  // group at the end of the previous dive
    ImmCorStrIntervalloDiSuperficie,          // hh:mm
    ImmCorStrOraEntrata,                      // hh:mm
    ImmCorStrOraUscita,                       // hh:mm
    ImmCorStrTempoTotale,                     // hh:mm
    ImmCorStrGruppoFineImmersioneCorrente,    // group at the end of the dive
    ImmCorStrProfonditaMassima,               // "  0,0"
    ImmCorStrTempoDiFondo,                    // hh:mm
    ImmCorStrTemperaturaAria,                 // "00,00"
    ImmCorStrTemperaturaAcqua,                // "00,00"
    ImmCorStrPressioneIniziale,               // whole bar, 3 characters
    ImmCorStrPressioneFinale,                 // whole bar, 3 characters
    ImmCorStrVolumeBomboleInLt,               // 24
    ImmCorStrVentilazioneMedia = 26,
    ImmCorStrMiscelaDiFondo,
    ImmCorStrPressioneParzialeOssigeno,
    ImmCorStrMiscelaDiDecompressione,
    ImmCorStrLuogoDiImmersione,
    ImmCorStrLatitudine,
    ImmCorStrLongitudine,
    ImmCorStrCoordinate,
    ImmCorStrDistanza,  // 34
    ImmCorStrAltezza = 36,
    ImmCorStrPresBar,
    ImmCorStrMire,  // 38
};
inline constexpr int CurrentDiveTextCount = 40;

struct CurrentDiveTexts {
    std::array<std::string, CurrentDiveTextCount + 1> Text{};
    std::string& operator[](int n) { return Text.at(static_cast<std::size_t>(n)); }
    const std::string& operator[](int n) const { return Text.at(static_cast<std::size_t>(n)); }
};

// Sets the texts every import starts a dive from, in the current language: hh:mm texts "00:00", depth
// "  0,0", temperatures "00,00", tank 200 and " 50" bar of 15 l, ventilation "20,00" ("20.00" in English), air
// as both mixes, pO2 "1,4" ("1.4" in English), distance "00,0", altitude "0", 1013 mbar; the site texts and the
// groups empty. With `fromFirst` the texts 1 to 9 are emptied too; texts 25, 35, 39 and 40 keep their values.
void ResetCurrentDiveTexts(CurrentDiveTexts& texts, bool fromFirst);

struct ImportMainMembers {
    CurrentDiveTexts CurrentDiveValues;

    // The start of the dive being imported (year, month, day, hour, minute, second) and its stamp
    // "yyyy-mm-dd hh-nn-ss", which File-Open copies into the record it builds.
    std::array<int, 6> DiveStartDateTime{};
    std::string DiveStartStamp;

    // What the importers tell File-Open: no profile can be stored from this file or dive; a strokes file was
    // turned into a SmartTrak text (no "no profile" notice then); a profile was filled from the program's own
    // XML; the decoded dive's surface interval was "00:00".
    std::uint8_t NoImportableProfile = 0;
    std::uint8_t SmartTrakTextWritten = 0;
    std::uint8_t StrokesReadOnce = 0;
    std::uint8_t XmlProfileImported = 0;
    std::uint8_t ZeroSurfaceIntervalFlag = 0;

    // The attached file of a diver whose dives the selection window lists: its kind (entries 1 to 7: memory
    // log, CSV export, CSV logbook, -, XML, DL7, XML logbook of the "DiveSmartPro" dialect), the selection mode,
    // its names and the dive names recorded for its dives (entry n: dive n).
    std::array<std::uint8_t, 8> ImportKindFlags{};
    std::uint8_t MultiDiveImportMode = 0;
    std::string AttachedLogbookFile;
    std::string AttachedImportEntry;
    std::string AttachedImportFolder;
    std::string AttachedImportExtension;
    std::string ImportLogbookFolder;
    std::string ImportLogbookFileName;
    std::array<std::string, 256> AttachedFileList{};
    std::uint8_t DiverDataCheckRequest = 0;
    std::uint8_t DiveAddedMark = 0;
    std::uint8_t DiveFormLoadedMark = 0;

    // The opening of what an import stored.
    std::uint8_t OpeningRecordedDive = 0;
    std::uint8_t OpeningImportedProfile = 0;
    std::uint8_t ReopenAfterBatchStore = 1;

    // The dive-log import: its DL7 checks run on every other call; an immediate ascent by helicopter was
    // confirmed; the level-5 sender of the current dive; the enrolment check is settled.
    std::uint8_t Dl7ChecksSwitch = 0;
    std::uint8_t HelicopterAscent = 0;
    std::string Level5SourceApplication;
    std::uint8_t EnrolmentCheckDone = 0;
    // The selected dive's values the profile conversion reads, and the surface interval in minutes.
    std::string SurfaceIntervalMinutes;
    std::string SelectedDiveTankVolume;
    std::string SelectedDiveMinWaterTemperature;
    std::string SelectedDiveWeightBelt;
    // The same dive's recorded tank volume in litres (0: none recorded) and minimum water temperature in degrees
    // Celsius (NaN: none recorded), for a profile whose samples carry none.
    double SelectedDiveTankLitres = 0;
    double SelectedDiveWaterCelsius = std::numeric_limits<double>::quiet_NaN();
    std::string RecordedDiveComputerModel;
    // The gas name and the position text of the record an import built last, beside its date text
    // (FileState().ImportedDiveLabel).
    std::string ImportedMixtureText;
    std::string ImportedPositionText;
    // The selected dive's total time in hundredths of a second.
    std::int64_t ImportedDiveTotalTime = 0;

    // The SmartTrak conversion.
    // The text exports the user is asked for, each "SmartTrak " + dive name + ".txt" followed by ", ".
    std::string SmartTrakExportNames;

    // File-Open and the storing of an imported profile.
    // The file whose dive a chained import of a dive series takes next (the dive number is the profile's
    // DiveSetResumeIndex).
    std::string ChainSourceFile;

    // The import of selected dives into dive forms.
    // The 1-based list position of the dive being decoded.
    std::int32_t SelectedItemNumber = 0;
    // The fillable PDF dive forms the dive-form constructor made during an import: whether any, their names
    // (each after a line feed), the path of the last one and the diver's address in lower case ("" without "@").
    std::uint8_t PdfFormCreated = 0;
    std::string CreatedPdfFormNames;
    std::string LastCreatedPdfForm;
    std::string DiverEmailForForms;
};

}  // namespace imports
