#pragma once
// ModuloGiorno ("day form"): one diver's questionnaire for one day of dives; research/forms/.
// A diver's day form: the short questionnaire he answers once for each day he dives (how he feels, exercise,
// alcohol, the platform, environment, programme and purpose of the day's dives, dive plan, tables and the
// medications he takes). One scrambled quoted record line of 43 values in "<yyyy-mm-dd>.txt" of the diver's
// folder, and one line per day in his day list. A short-lived value: the caller sets
// DayForms().CurrentDayFormFile, builds one, works with it, saves it explicitly and drops it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kDayFormFieldCount = 43;
inline constexpr int kDayAnswerCount = 29;
// Fields 13 + 2k are the ticks of the fifteen medication classes, 14 + 2k their names.
inline constexpr int kFirstMedicationField = 13;
inline constexpr int kMedicationCount = 15;
// The dive plan that asks which tables were used, in any of the three languages.
bool IsTablesPlan(const std::string& plan);

// A dive form's data block (its 70 slots) as the day form reads it: slot 0 platform, 2 to 6 environment to
// tables, 10 to 12 general state to alcohol, 13 the other medication, 14 the altitude exposure, 20 to 33 the
// named medications.
struct DiveFormBlock {
    bool Found = false;
    std::array<std::string, kDiveDataBlockSlots> Slots{};
};
// The data block of the dive form `path`, as the dive form reads it (ReadDiveDataBlock); Found when the form exists.
DiveFormBlock ReadDiveFormBlock(const std::string& path);

// The caption of day-form field 0 to 42 in the three languages, without its hint.
common::Text3 DayFormCaption(int field);

// An answer of a day form that a dive form of its day gives otherwise.
struct DayAnswerDifference {
    int Field = 0;
    std::string Given, OfDive;
};
// The day answers of a dive form's block put into the empty answers of a day form's values (a medication with
// its tick; the tables used only under a plan by tables); an answer already given stays, and each one the block
// gives otherwise is returned.
std::vector<DayAnswerDifference> TakeDiveDayAnswers(RecordValues& form, const DiveFormBlock& block);

class ModuloGiorno {
public:
    // Loads the day form named by DayForms().CurrentDayFormFile, or creates it (taking a rebuilt ".eli" form of
    // a closed session's update when one waits) and lists its day; then puts the defaults into empty answers
    // (in the object only).
    ModuloGiorno();
    // The same for a caller that fills a new form and saves it at once: the new form is not written blank first,
    // and its day is listed by its first save that succeeds (a form waiting in the update folder is taken as
    // above).
    struct FilledAtOnce {};
    explicit ModuloGiorno(FilledAtOnce);

    FieldTableRecord table;
    std::string FormFile;
    std::string FilledFormDataFile;
    // Answers the dive form takes over, in its fixed order (position 1 at index 0).
    std::array<std::string, kDayAnswerCount> DayAnswers{};
    bool Loaded = false;
    bool Complete = false;
    bool Validated = false;

    void Save();
    void AddToDayList();
    // Reads the file, decides completeness and the missing-data report, applies the day page's privacy rule.
    void Load();

    // The day page.
    void ShowOnDayPage();
    void ReadFromDayPage();
    // Marks the form validated, saves it and clears the diver's pending day-form mark.
    void Validate();
    void UpdateDayItemState();
    // Fills the empty answers of an open form from the last validated form shown (never its medications).
    void FillFromDefaults();
    void StoreAsDefaults();
    // Whether the diver's list of dives carried out has a dive on this day.
    bool CheckDayHasDives();

    // Fills a new day form from the dive form at `diveFormPath` and from the data the diver's filled electronic
    // form left for this day (then deleted); saves. The dive form's medications win over the data's. Without the
    // dive form nothing changes, except that a new form made FilledAtOnce is saved blank.
    void ImportFilledFormXml(const std::string& diveFormPath);
    // The day answers of the dive form at `diveFormPath`, a dive of this day, into the stored form's empty
    // answers (saved when any was taken); the operator is told of each answer the dive gives otherwise, which the
    // form keeps. So a day's answers reach its form whichever of its dives comes first.
    void TakeAnswersOfDive(const std::string& diveFormPath);
    // The choice answers (fields 3 to 11) in Italian, as the session export stores them; saves.
    void TranslateToItalian();

    // The day, from the form file's name.
    std::string Day() const;

private:
    void Open(bool writeNewForm);
    // The values stored in FormFile, as Load reads them; false when there is no file.
    bool ReadStoredValues(RecordValues& values) const;
    void ApplyPrivacyRule();
    void ApplyDefaults();
    void FillDayAnswers();
    bool listOnSave_ = false;
};

}  // namespace research
