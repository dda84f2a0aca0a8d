/*
 * Carries the edits of a dive's Doppler rows and comment from the window to the dive form.
 * DopplerEditor's handlers check each change, write it into a DopplerRecordings and refresh the
 * caption. StoreDopplerRecordings later passes on the texts that no longer hold the marker, and
 * LoadDopplerTexts reads them back through the same slot mapping. Value and memo edits need their
 * enter handler first, since the exit handler compares against the text kept there.
 */
#include "observations/Doppler.h"

#include <algorithm>

#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace observations {

namespace {

constexpr int kFormFirstValue = 73;       // rows 1 to 4 and the comment in the dive form
constexpr int kDataBlockFirstValue = 34;  // rows 5 to 8 in its data block
constexpr int kFormRows = 4;

const Text3 kTitle{"Rilevamento delle bolle con apparato doppler ed eventuali sintomi",
                   "Survey of the bubbles with doppler device and symptoms",
                   "Relev\xE9 des bulles avec appareil doppler et sympt\xF4mes"};

}  // namespace

bool IsDopplerValueText(const std::string& text) {
    // An empty text passes, which lets a value be erased; "1.2.3" passes too, as points are not
    // counted here.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

Text3 NotADopplerValueMessage(const std::string& typed) {
    return {
        "Il valore doppler \"" + typed + "\" non è un numero: digita solo cifre ed al più un punto decimale (es. 1.5).",
        "The doppler value \"" + typed +
            "\" is not a number: type digits only, with at most one decimal point (ex. 1.5).",
        "La valeur doppler \"" + typed +
            "\" n'est pas un nombre: insérez seulement des chiffres, avec au plus un point décimal (ex. 1.5)."};
}

bool DopplerRecordings::AllUnchanged() const {
    return std::all_of(Texts.begin(), Texts.end(), [](const std::string& t) { return t == kDopplerUnchanged; });
}

DopplerRecordings& Recordings() {
    // One group shared by all callers, built at the marker on the first call.
    static DopplerRecordings recordings;
    return recordings;
}

std::string ApplyDopplerText(const std::string& stored, const std::string& text) {
    return text == kDopplerUnchanged ? stored : text;
}

DopplerFormSlot DopplerFormSlotOf(int textIndex) {
    // Three texts per row: indices 0 to 11 become form values 73 to 84, and 12 to 23 become
    // data-block values 34 to 45. The comment, index 24, must be tested before the last return,
    // which would otherwise send it to data-block value 46; it goes to 73 + 12 = 85.
    if (textIndex < 3 * kFormRows)
        return {false, kFormFirstValue + textIndex};
    if (textIndex == kDopplerCommentIndex)
        return {false, kFormFirstValue + 3 * kFormRows};
    return {true, kDataBlockFirstValue + textIndex - 3 * kFormRows};
}

void StoreDopplerRecordings(const DopplerRecordings& recordings, DopplerDiveFormValues& form) {
    for (int i = 0; i < kDopplerTextCount; ++i) {
        // A copy, so cutting the comment leaves the caller's recordings as they were.
        std::string text = recordings.Texts[i];
        if (text == kDopplerUnchanged)
            continue;
        if (i == kDopplerCommentIndex && text.size() > XmlSafeTextLimit)
            text.resize(XmlSafeTextLimit);
        const DopplerFormSlot slot = DopplerFormSlotOf(i);
        if (slot.DataBlock)
            form.SetDataBlockValue(slot.Index, text);
        else
            form.SetFormValue(slot.Index, text);
    }
}

std::array<std::string, kDopplerTextCount> LoadDopplerTexts(const DopplerDiveFormValues& form) {
    std::array<std::string, kDopplerTextCount> texts;
    for (int i = 0; i < kDopplerTextCount; ++i) {
        const DopplerFormSlot slot = DopplerFormSlotOf(i);
        texts[i] = slot.DataBlock ? form.DataBlockValue(slot.Index) : form.FormValue(slot.Index);
    }
    return texts;
}

std::string CleanDopplerComment(std::string text) {
    // The cleaning writes "@" as "&#x40;" and would turn that "&" into a word on the next pass.
    constexpr std::string_view kAt = "&#x40;";
    // References go back to "@" before the cleaning, which writes them anew. The search resumes
    // after the "@" just placed.
    for (size_t at = text.find(kAt); at != std::string::npos; at = text.find(kAt, at + 1))
        text.replace(at, kAt.size(), "@");
    return MakeXmlSafeText(std::move(text));
}

void DopplerEditor::RecordingChanged(int row) {
    DopplerRow& r = Rows[row];
    recordings_.FileName(row) = r.FileName;
    DataChanged = true;
    // A chosen recording takes its value at once, as the window's reopening would allow it.
    r.PlayEnabled = !r.FileName.empty();
    // A row without a recording cannot take a value, and clearing the file name locks the field
    // again.
    r.ValueEnabled = !r.FileName.empty();
    RefreshCaption();
}

void DopplerEditor::GradeChanged(int row) {
    recordings_.Grade(row) = Rows[row].Grade;
    DataChanged = true;
    RefreshCaption();
}

void DopplerEditor::ValueEnter(int row) {
    ValueOnEntry[row] = Rows[row].Value;
}

void DopplerEditor::ValueExit(int row) {
    DopplerRow& r = Rows[row];
    // An untouched value keeps its marker, so the store leaves the form's value alone.
    if (r.Value != ValueOnEntry[row]) {
        // The comma is converted before the check, so "1,5" is accepted as "1.5"; the refusal
        // message therefore shows the converted text.
        r.Value = CommaToPoint(r.Value);
        if (!IsDopplerValueText(r.Value)) {
            // One message for the whole text, not one per letter.
            Report(MakeFinding(FindingKind::RefusedInput, NotADopplerValueMessage(r.Value)));
            r.Value.clear();
        } else if (!ValidateDopplerValueChars(r.Value)) {
            r.Value.clear();
        }
        // A refused value is stored as empty, not as the marker, so it replaces the form's earlier
        // value.
        recordings_.Value(row) = r.Value;
        DataChanged = true;
    }
    // The grade is always derived from the value as it stands after the checks; GradeChanged also
    // refreshes the caption.
    r.Grade = DopplerGradeText(r.Value);
    GradeChanged(row);
}

void DopplerEditor::MemoEnter() {
    MemoOnEntry = Memo;
}

void DopplerEditor::MemoExit() {
    if (Memo != MemoOnEntry) {
        // Only the stored text is cleaned; Memo keeps what was typed.
        recordings_.Comment() = CleanDopplerComment(Memo);
        DataChanged = true;
    }
    RefreshCaption();
}

void DopplerEditor::PutValue(int row, const std::string& value) {
    // Entering first takes the current value as the baseline, so putting the same value again does
    // not count as a change of value.
    ValueEnter(row);
    Rows[row].Value = value;
    ValueExit(row);
}

void DopplerEditor::PutMemo(const std::string& text) {
    MemoEnter();
    Memo = text;
    MemoExit();
}

void DopplerEditor::EnableRows() {
    // Sets only the enabled states; neither the recordings nor DataChanged is touched, so filled
    // rows do not count as edited.
    for (DopplerRow& r : Rows) {
        r.PlayEnabled = !r.FileName.empty();
        r.ValueEnabled = !r.FileName.empty();
    }
    RefreshCaption();
}

void DopplerEditor::RefreshCaption() {
    Caption = DopplerSummaryCaption(Rows);
}

Text3 DopplerSummaryCaption(const std::array<DopplerRow, kDopplerRowCount>& rows) {
    // Summed and averaged in double, so that one row of 0.7 shows 0.70 rather than the float's 0.69.
    double sum = 0;
    int n = 0;
    std::array<int, 4> counts{};
    static const std::array<const char*, 4> grades{"0", "LBG", "HBG", "HBG+"};
    for (const DopplerRow& r : rows) {
        // Rows lacking a file or a value stay out of both the sum and n, so an empty field does
        // not pull the mean down as a zero would.
        if (r.FileName.empty() || r.Value.empty())
            continue;
        sum += TextToDouble(r.Value);
        // Grades are matched by exact text; a row with another grade still counts in the mean but
        // in none of the four groups.
        for (size_t g = 0; g < grades.size(); ++g) {
            if (r.Grade == grades[g]) {
                ++counts[g];
                break;
            }
        }
        ++n;
    }
    // Returning here also keeps the division below from having a zero divisor.
    if (n == 0)
        return kTitle;
    const std::string meanText = vcl::FloatToStr(sum / n);
    // The leading grade is that of the mean, not the most frequent one: values 1.5 and 2.5 give
    // sum 4, n 2, and the grade of 2.
    std::string part = DopplerGradeText(meanText) + "(" + FormatNumberText(meanText, 5, 2, ".") + ")";
    for (size_t g = 0; g < grades.size(); ++g) {
        if (counts[g] > 0)
            part += " (" + std::to_string(counts[g]) + " " + grades[g] + ")";
    }
    const std::string count = std::to_string(n);
    return {"Rilevamento delle bolle con apparato doppler su " + count + " files " + part,
            "Bubble recording with doppler device " + count + " files " + part,
            "Relev\xE9 des bulles avec un appareil doppler sur " + count + " files " + part};
}

std::string SafeRecordingName(const std::string& name) {
    // Such a name is refused whole, not stripped to its last part: "a/b.wav" gives an empty text,
    // and so does "a..b.wav".
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return std::string();
    return name;
}

}  // namespace observations
