#pragma once
// The Doppler data of one dive as the Doppler window edits them: the 25 texts that carry each change to the
// store, the eight rows and the comment with their enter and leave rules, the caption summary and the
// evaluation files that may accompany a recording. No window here: the window binds its controls to these.
#include <array>
#include <string>
#include <vector>

#include "common/Language.h"

namespace observations {

inline constexpr int kDopplerRowCount = 8;
inline constexpr int kDopplerTextCount = 3 * kDopplerRowCount + 1;
inline constexpr int kDopplerCommentIndex = kDopplerTextCount - 1;
// The text that means "not changed since the window opened"; the store leaves such a value alone.
inline constexpr const char* kDopplerUnchanged = "non modificato";

// For each row its recording file name, grade and numeric value, then the comment; each holds a value or the
// marker. The group rests at the marker.
struct DopplerRecordings {
    std::array<std::string, kDopplerTextCount> Texts;
    DopplerRecordings() { Reset(); }
    void Reset() { Texts.fill(kDopplerUnchanged); }
    bool AllUnchanged() const;
    std::string& FileName(int row) { return Texts[3 * row]; }
    std::string& Grade(int row) { return Texts[3 * row + 1]; }
    std::string& Value(int row) { return Texts[3 * row + 2]; }
    std::string& Comment() { return Texts[kDopplerCommentIndex]; }
};
DopplerRecordings& Recordings();

// A stored value after the window's text: the marker keeps it, any other text (the empty one too) replaces it.
std::string ApplyDopplerText(const std::string& stored, const std::string& text);

// The dive form as the Doppler store sees it; the dive form implements it over its own values.
class DopplerDiveFormValues {
public:
    virtual ~DopplerDiveFormValues() = default;
    virtual std::string FormValue(int index) const = 0;
    virtual void SetFormValue(int index, const std::string& text) = 0;
    virtual std::string DataBlockValue(int index) const = 0;
    virtual void SetDataBlockValue(int index, const std::string& text) = 0;
};
// Where text `textIndex` of the group lives in a dive form: rows 1 to 4 and the comment are form values 73 to
// 85, rows 5 to 8 data-block values 34 to 45.
struct DopplerFormSlot {
    bool DataBlock = false;
    int Index = 0;
};
DopplerFormSlot DopplerFormSlotOf(int textIndex);
// Takes every text that is not the marker into the form (the comment cut to 255 characters).
void StoreDopplerRecordings(const DopplerRecordings& recordings, DopplerDiveFormValues& form);
// The form's stored texts in the group's order, for filling the window.
std::array<std::string, kDopplerTextCount> LoadDopplerTexts(const DopplerDiveFormValues& form);

// The comment as it is stored: one line, cleaned, at most 255 characters. An "@" stored earlier (held as its
// character reference) stays an "@" rather than being cleaned a second time.
std::string CleanDopplerComment(std::string text);

// A value field's text after its comma became a point: digits and points only (the point rules are the
// validator's).
bool IsDopplerValueText(const std::string& text);
// The one refusal of a value that holds anything else.
common::Text3 NotADopplerValueMessage(const std::string& typed);

// One row's controls as the handlers see them.
struct DopplerRow {
    std::string FileName, Grade, Value;
    bool PlayEnabled = false;
    bool ValueEnabled = false;
};

// The rows and the comment of the open window, with the change flag and the texts remembered on entry. Each
// handler writes its change into `Recordings` and ends, but for the enter handlers, with a fresh caption.
class DopplerEditor {
public:
    explicit DopplerEditor(DopplerRecordings& recordings) : recordings_(recordings) {}

    std::array<DopplerRow, kDopplerRowCount> Rows;
    std::string Memo;
    bool DataChanged = false;
    std::array<std::string, kDopplerRowCount> ValueOnEntry;
    std::string MemoOnEntry;
    common::Text3 Caption;

    void RecordingChanged(int row);
    void GradeChanged(int row);
    void ValueEnter(int row);
    void ValueExit(int row);
    void MemoEnter();
    void MemoExit();
    // Enter, set, leave: a change made on the user's behalf counts as typed.
    void PutValue(int row, const std::string& value);
    void PutMemo(const std::string& text);
    // Enables the play button and value field of the rows with a recording; refreshes the caption.
    void EnableRows();
    void RefreshCaption();
    const DopplerRecordings& Stored() const { return recordings_; }

private:
    DopplerRecordings& recordings_;
};

// The window caption: the title, or the summary of the rows with both a recording and a value.
common::Text3 DopplerSummaryCaption(const std::array<DopplerRow, kDopplerRowCount>& rows);

// A recording name taken from a DL7 file: a bare file name, or empty when it could lead out of its folder.
std::string SafeRecordingName(const std::string& name);

}  // namespace observations
