#pragma once
// ModuloImmersione ("dive form"): one diver's answers about one dive; research/forms/.
// The dive form: the answers one diver gives about one dive of a data-collection session (91 fields), the 70
// further texts of its data block, the paths of its files and the values the DL7 export reads. A caller builds
// one on its stack, reads and changes it, saves it explicitly and drops it; nothing is written when it goes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "research/records/RecordLine.h"

namespace research {

struct DataBlockFacts;

inline constexpr int kDiveFormFieldCount = 91;
inline constexpr int kDiveDataBlockSlots = 70;
// Members 1 to 133 of the export image; entry 0 is unused so that members keep their numbers.
inline constexpr int kDl7ExportImageSize = 134;
// The longest comment a closed session being modified keeps.
inline constexpr std::size_t kClosedSessionCommentLimit = 128;

// One row of the field table: caption and hint in Italian, English and French, the tab position on the dive page
// (-1: none) and whether the field's control is shown.
struct DiveFormFieldRow {
    const char* caption[3];
    const char* hint[3];
    std::int16_t tab;
    std::uint8_t shown;
};
const DiveFormFieldRow& DiveFormField(int field);
// Caption and hint joined by "|" in the language (fields 0 to 2 have no hint part).
std::string DiveFormCaption(int field, int language);

// What the dive forms keep in the main window between forms.
struct DiveFormState {
    // The dive-computer files text the session export sets for each diver before it saves his forms.
    std::string DiveComputerFilesText;
    // Once a closed session was reopened for modification, every saved comment is cut to 128 characters.
    bool ClosedSessionUpdateActive = false;
    // The dive page changed the tank volume or the bottom mix; the next save of a carried-out dive passes it on.
    bool Dl7TankVolumePending = false;
    bool Dl7InitialMixPending = false;
    float TrimixOxygenFraction = 0;
    float TrimixHeliumFraction = 0;
    // The completeness report of the form loaded last that missed answers, in the current language.
    std::string CompletenessReportText;
    // The Doppler notes a filled electronic form linked to the dive loaded last.
    std::string LinkedDopplerNotes;
    // The electronic-form slots: the blank form for the current diver (by his nation), the copies made for the
    // divers (file names, each after a line feed), whether one was made, the last one and its recipient.
    std::string BlankFormForDiver;
    std::string CreatedFormsList;
    bool FormsCreated = false;
    std::string LastCreatedForm;
    std::string FormsRecipient;
    // While set (a planned dive's profile was made), forms take the dive's site texts without emptying them.
    bool KeepDiveSiteValues = false;
    // The computer's offset from Greenwich, "+hhmm" or "-hhmm", given to new forms.
    std::string ComputerTimeZone;
    // The ".gfs" profile beside the logbook the dive came from; set or emptied by every construction.
    std::string LinkedProfileFile;
    // A filled electronic form's text was reflowed for reading; the dive-list import tells it and clears it.
    bool FormXmlImported = false;
    // The carry-over of a walk of the dive list (the values remembered are DayForms().PreviousFormValues, which
    // the day forms share): the end minute of the dive remembered last (0: none since the walk began) and whether
    // the first open form of the walk has taken them.
    std::int32_t PreviousEndMinute = 0;
    bool CarryOverDone = false;
    // While a planned dive is handed to its divers: its first deep stop, safety-stop depth and length, residual
    // coefficient and minutes of increase, for fields 27, 28, 29, 69 and 70 of the new forms.
    std::array<std::string, 5> PlannedStopValues{};
};
DiveFormState& DiveForms();

// What a dive form takes of its diver's record: his key, birth date (yyyy-mm-dd), e-mail address and the folder
// of his forms to fill (empty when it cannot be used).
struct DiveFormDiver {
    std::string DiverKey, BirthDate, Email, FormsFolder;
};
// Builds the current diver's record and gives those; unset, they come from the current diver key alone.
std::function<DiveFormDiver()>& DiveFormDiverSource();
// What the key alone gives: the key and the birth date it ends with.
DiveFormDiver DiveFormDiverFromKey(const std::string& key);

// Tag of the construction for the main window's current dive-form file.
struct CurrentDiveForm {};
inline constexpr CurrentDiveForm kCurrentDiveForm{};

class ModuloImmersione {
public:
    // An empty form: field table in the current language, no values, no paths. The construction for the current
    // dive-form file (which loads or creates the form) comes on top of this.
    ModuloImmersione();
    // The form of the current dive-form file (CurrentFileSlots) of the current diver: loaded when its file
    // exists, else created from the current dive's values, saved with its data block and given its PDF copy.
    explicit ModuloImmersione(CurrentDiveForm);

    RecordValues values{};
    RecordValues captions{};
    std::array<std::int32_t, kRecordFieldCount> printX{};
    std::array<std::int32_t, kRecordFieldCount> printY{};
    std::array<std::uint8_t, kRecordFieldCount> shown{};
    std::array<std::int16_t, kRecordFieldCount> tabPositions{};
    std::int32_t fieldCount = kDiveFormFieldCount;

    std::array<std::string, kDiveDataBlockSlots> DiveDataBlock{};
    std::string FormFile, DataBlockFile, PdfFormCopy, PdfFormXml, AdoptedFormXml, FilledFormDataXml, FilledFormDate;
    std::array<std::string, kDl7ExportImageSize> Dl7ExportImage{};
    std::int32_t StartMinute = 0;
    std::int32_t EndMinute = 0;
    bool CheckedOnReading = false;
    bool FormComplete = false;
    bool DataBlockChanged = false;

    // Sets FormFile and derives DataBlockFile ("Dati " and the record file's name, in the same folder).
    void SetFormFile(const std::string& path);

    // Reads the record file (scrambled unless it begins with a double quote) and the data block, then builds
    // the completeness report and the problem codes. Values the files do not supply keep what they held.
    void Load();
    // Normalises and checks the values, reports resets, writes the record file and performs pending profile
    // edits of a carried-out dive.
    void Save();
    // Writes the data block while DataBlockChanged is set and refreshes the export image's copies of it.
    void SaveDataBlock();
    // Slot 15 = the logbook file the dive was imported from; the block is written at once.
    void SetSourceLogbookFile(const std::string& path);
    // Fields 86 to 90 (country, region, province, town, city) from the locality of field 20.
    void SplitLocation();

    // The filled electronic form: the path to read for the form XML path (offering the documents folder's
    // candidates first when neither it nor its "_dati.xml" variant exists), the adoption of one candidate, and
    // the reading of the answers into the form.
    std::string FindFilledFormXml(const std::string& formXml);
    void ImportFilledFormXml(const std::string& candidate, const std::string& formXml);
    void ReadFilledFormXml(const std::string& path);

    // The completeness report and the DL7 problem codes (members 81 and 83), as a load derives them.
    void BuildCompletenessReport();
    void DeriveProblemCodes();

    // The profile edits of a carried-out dive: each of the diver's listed DL7 profiles whose path holds the dive's
    // name and exists gets the tank volume in its header and first sample, or the mixture's code as the first
    // sample's gas switch. A profile already holding the value is not written; one of another layout is left
    // whole and reported.
    void UpdateDl7TankVolume(const std::string& volume);
    void UpdateDl7InitialMix(const std::string& mix, float oxygenFraction, float heliumFraction);

    // Validation and carry-over along the diver's dive list. Validate marks the dive carried out, saves it, lists
    // and counts it, keeps the filled electronic form's data for the day and removes the form's PDF copy and XML,
    // and shows the notes on linked Doppler recordings. ShowValidationMark ticks and disables (or unticks and
    // enables) the selected item of the dive list. RememberAsPrevious keeps a validated form's values and end for
    // the next one; CarryOverPreviousValues fills the first open form of a walk from them (once per walk) and
    // saves it when it took anything. Given `facts`, Validate counts the dive there for its caller to store with
    // the rest of the action's, and leaves the Doppler notes to ShowLinkedDopplerNotes once they are stored.
    void Validate(DataBlockFacts* facts = nullptr);
    void ShowLinkedDopplerNotes();
    void ShowValidationMark();
    void RememberAsPrevious();
    void CarryOverPreviousValues();
    // The problem answers a new form keeps only from level-5 data (fields 44-47, 58, 59): emptied once, when the
    // form is created, so an answer the diver gives later is never taken away.
    void EmptyProblemAnswersWithoutLevel5Data();

    // The session export's preparation: the session text in front of the Doppler notes (once; cut to 255),
    // the answers stored in the user's language back in Italian, and the validated day form's answers of the
    // dive's day copied into the data block, which is then written.
    void PrependToDopplerNotes(const std::string& text);
    void TranslateValuesToItalian();
    // The decimal numbers with the data centre's comma, whatever mark the road that filled them used: a planned
    // dive's oxygen partial pressure ("1.4") and an imported one ("1,4") meet in one column of the summaries.
    void WriteDecimalsWithComma();
    void CopyDayFormAnswers(const std::string& diverFolder);
    // Appends the dive's detail segments to each of the diver's listed DL7 profiles whose path holds the dive's
    // name and exists, from the form's values as they stand (prepared and saved by the session export). Returns
    // the profiles it appended to and the listed ones of the dive that are not there.
    struct Dl7AppendOutcome {
        std::vector<std::string> Appended;
        std::vector<std::string> Missing;
    };
    Dl7AppendOutcome AppendToDl7Export();

    // The export image and the dive's start and end minutes, from the values as they stand.
    void FillExportImage(const DiveFormDiver& diver);
    // The file names of the eight Doppler recordings linked to the dive (15 to 60 minutes in the form's values,
    // 75 to 120 minutes in its data block), joined in that order without separator.
    std::string DopplerFileNames() const;

    // The dive page of the diver dialog: the form shown on it (DivePageState.h says what), and the page read
    // back, with the rebreather window's changes, and saved.
    void ShowOnDivePage();
    void StoreFromDivePage();

    // The reset list of the last save (empty when nothing was reset).
    std::string LastResetList;
};

// The ADD texts of the session export: the surface interval "hh:mm" as whole minutes in width 8 with two
// decimals (empty for none), the atmospheric pressure in bar from millibar, the water specific weight it
// selects, and the weight belt's kilograms.
std::string ExportSurfaceTimeMin(const std::string& interval);
struct ExportPressure {
    std::string AtmosphericPressureBar, WaterSpecificWeightKgL;
    float WaterSpecificWeight = 1.0F;
};
ExportPressure ExportPressureOf(const std::string& millibar);
std::string ExportWeightBeltKg(const std::string& weightBelt);
// The distance from the port with its unit word; empty for a zero distance ("00,0").
std::string ExportDistanceMiles(const std::string& distanceWithUnit);
// The fixed root of the link paths peers read in a DL7 export's LNK segment, whatever the local folders are.
inline constexpr const char* kDl7LinkRootFolder = "C:\\Cartella\\";
// What the DL7 file header of a series' first dive takes from outside the records. Unset: the moment now, the
// program version and the computer's time zone, no installation identifier.
struct DiveFormHeaderInputs {
    std::string InstallationIdentifier;
};
std::function<DiveFormHeaderInputs()>& DiveFormHeaderInputsSource();

// The time zone of slot 69 ("+0100") as the time-zone box shows it ("GMT + 01:00"), and back. A box text not of
// the form "GMT ±hh:mm" gives an empty slot rather than a zone made of whatever characters stand there.
std::string TimeZoneBoxText(const std::string& slot);
std::string TimeZoneSlotFromBox(const std::string& text);

// The surface interval field's "hh:mm" for a gap in minutes between two dives: 1 to 2879 minutes (under 48
// hours); empty for any other gap, which leaves the field as it is.
std::string CarriedSurfaceInterval(std::int32_t gapMinutes);

// The record line as Save writes it, before scrambling.
std::string DiveFormRecordLine(const ModuloImmersione& form);
// The data-block line as SaveDataBlock writes it: 70 values, 69 TABs, cleaned as record values are.
std::string DiveDataBlockLine(const ModuloImmersione& form);
// The data block beside the dive form `formPath` ("Dati " and the form's name, in the same folder), read as the
// form's loading reads it: its first line's TAB-separated slots over `slots`. False when the block is not there.
bool ReadDiveDataBlock(const std::string& formPath, std::array<std::string, kDiveDataBlockSlots>& slots);
// The stored values of the dive form `formPath` over `values`, as its loading reads them and with nothing else
// the loading does. False when the form is not there or cannot be read.
bool ReadDiveFormValues(const std::string& formPath, RecordValues& values);

}  // namespace research
