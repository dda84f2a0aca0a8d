/*
 * Leads the researcher through adding symptoms, an identification code and a diagnosis to the
 * Doppler comment, all kept as bracketed tags inside one text. The tags already in the memo are
 * the only record of progress: they decide which questions are skipped and whether the diagnosis
 * may be asked at all. Each addition is measured against the storage limit before the editor's
 * memo changes. Once a diagnosis is accepted, the stored comment is also added to the dive's
 * evaluation table, whose name is worked out from the dive's date and time.
 */
#include "observations/DopplerReport.h"

#include <array>

#include "common/FreeText.h"
#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

namespace {

// Limits the typed text before its cleaning for storage; the cleaned tag may be longer and is
// measured separately against the comment's limit.
constexpr size_t kSymptomsLimit = 127;
// Serves both the identification code and the diagnosis code. Each entry of kDiagnosisCodes has
// exactly 7 characters, so a longer one would be cut and never match.
constexpr size_t kCodeLimit = 7;

// RunDcsReport shows these codes to the user from its own string, so a change here must be made
// there too.
constexpr std::array<const char*, 7> kDiagnosisCodes{"1CUTANE", "1ARTICU", "1LYMPHA", "2NEUROL",
                                                     "2PULMON", "2VESTIB", "3GASEMB"};

const Text3 kSymptomsPresent{"La descrizione dei sintomi del presunto incidente embolico è già presente.",
                             "The symptoms description already exist.",
                             "La description des symptômes d'un éventuel accident embolique est déjà présent."};
const Text3 kOfferSymptoms{
    "Conosci esattamente i sintomi del presunto incidente embolico e vuoi inserirli ora?",
    "Do you know the DCS symptoms and do you want add it?",
    "Vous connaissez les symptômes exacts de l'éventuel accident embolique, voulez-vous les insérer maintenant?"};
const Text3 kSymptomsCaption{"Introduci la descrizione dei sintomi", "Introduce the symptoms description",
                             "Insérez la description des symptômes"};
const Text3 kCodePresent{"Il codice identificativo del presunto incidente embolico è già presente.",
                         "The DCS ID code already exist.",
                         "Le code d'identification d'un éventuel accident embolique est déjà présent."};
const Text3 kOfferCode{
    "Conosci esattamente il codice identificativo del presunto incidente embolico e vuoi "
    "inserirlo ora?",
    "Do you know the DCS ID code and do you want add it?",
    "Vous connaissez le code d'identificaton exact de l'éventuel accident embolique, voulez-vous "
    "l'insérer maintenant?"};
const Text3 kCodeCaption{"Introduci il codice identificativo", "Introduce the DCS ID code.",
                         "Insérez le code d'identification."};
const Text3 kCodeHint{"copiandolo ed incollandolo dal messaggio inviato dal K.E.L.",
                      "coping and pasting from the previus message sent to K.E.L.",
                      "en le copiant et collant à partir du message envoyé par le K.E.L."};
const Text3 kDiagnosisPresent{"Il codice della diagnosi di incidente embolico è già presente.",
                              "The diagnosis code already exist.",
                              "Le code du diagnostic d' accident embolique est déjà présent."};
const Text3 kOfferDiagnosis{"Conosci esattamente il codice della diagnosi di incidente embolico e vuoi inserirlo ora?",
                            "Do you know the diagnosis code and do you want to add it?",
                            "Vous connaissez le code du diagnostic exact d' accident embolique, voulez-vous l'insérer "
                            "maintenant?"};
const Text3 kDiagnosisCaption{"Introduci il codice della diagnosi", "Introduce the diagnosis code",
                              "Insérez le code du diagnostic"};
const Text3 kDiagnosisWrong{"Il codice della diagnosi non è corretto.", "The diagnosis code is incorrect.",
                            "Le code du diagnostic ce n'est pas correct."};
const Text3 kTooLong{"Il commento non può superare i 255 caratteri: il dato non è stato inserito.",
                     "The comment can't exceed 255 characters: the data was not inserted.",
                     "Le commentaire ne peut pas dépasser 255 caractères: la donnée n'a pas été insérée."};

// The number shown comes from the constant that also cuts the text, so prompt and cut can't
// disagree.
Text3 SymptomsLabel() {
    const std::string n = std::to_string(kSymptomsLimit);
    return {"Introduci la descrizione sintetica dei sintomi (massimo " + n + " caratteri).",
            "Introduce the symptoms description (max " + n + " characters).",
            "Insérez la description des symptômes (Maximum " + n + " caractères)."};
}
Text3 CodeLabel() {
    const std::string n = std::to_string(kCodeLimit);
    return {"Introduci il codice identificativo dell'incidente embolico (" + n + " caratteri)",
            "Introduce the correct DCS ID code (max " + n + " characters)",
            "Insérez le code d'identification de l'accident embolique (Maximum " + n + " caractères)"};
}
Text3 DiagnosisLabel() {
    const std::string n = std::to_string(kCodeLimit);
    return {"Introduci un codice della diagnosi (" + n + " caratteri) fra i seguenti:",
            "Introduce the diagnosis code (max " + n + " characters)",
            "Insérez le code du diagnostic (Maximum " + n + " caractères)"};
}
// Receives the text already filtered and cut, but not yet cleaned for storage.
Text3 SymptomsConfirmation(const std::string& t) {
    return {"Sei sicuro che la descrizione dei sintomi \"" + t +
                "\" sia completa e corretta?\n\nNon sarà possibile correggerla in seguito.",
            "Please check the DCS description \"" + t + "\".\n\nIf you confirm it will be not possible to change it.",
            "Etes-vous sur que lla description des symptômes soit exactement \"" + t +
                "\"?\n\nIl sera impossible de la modifier par la suite."};
}
Text3 CodeConfirmation(const std::string& t) {
    return {"Sei sicuro che il codice identificativo sia esattamente \"" + t +
                "\"?\n\nNon sarà possibile correggerlo in seguito.",
            "Please check the DCS ID code \"" + t + "\".\n\nIf you confirm it will be not possible to change it.",
            "Etes-vous sur que le code d'identification soit exactement \"" + t +
                "\"?\n\nIl sera impossible de le modifier par la suite."};
}
Text3 DiagnosisConfirmation(const std::string& t) {
    return {"Sei sicuro che il codice della diagnosi sia esattamente \"" + t +
                "\"?\n\nNon sarà possibile correggerlo in seguito.",
            "Please check diagnosis code \"" + t + "\".\n\nIf you confirm it will be not possible to change it.",
            "Etes-vous sur que le code d'identification du diagnostic soit exactement \"" + t +
                "\"?\n\nIl sera impossible de le modifier par la suite."};
}

void Inform(const Text3& text) {
    Report(MakeFinding(FindingKind::Notice, text));
}

// Writes `tail` after the memo through the memo's enter and leave rules, or refuses it when the stored
// comment could not hold it whole.
bool AppendToMemo(DopplerEditor& editor, const std::string& tail) {
    // Built on a copy, so a refused addition leaves the editor's memo as it was.
    std::string memo = editor.Memo;
    if (!memo.empty() && memo.back() != ' ')
        memo += ' ';
    memo += tail;
    // The whole memo is measured, not just the tail: an addition that fits alone is still refused
    // when the text before it takes up the room. Storing it anyway would cut the closing ")]" or
    // more.
    if (!FitsDopplerComment(memo)) {
        Report(MakeFinding(FindingKind::RefusedInput, kTooLong));
        return false;
    }
    editor.PutMemo(memo);
    return true;
}

// Steps 1 and 2: a typed text, cut to `limit`, confirmed, then written as its tag.
void TypedTag(DopplerEditor& editor, const DcsReportHooks& hooks, const char* opening, const Text3& present,
              const Text3& offer, const Text3& caption, const Text3& label1, const Text3& label2, size_t limit,
              Text3 (*confirmation)(const std::string&)) {
    // Looked up before any question, so a tag is written once at most; a second run only tells the
    // user that it is there.
    if (HasDopplerTag(editor.Memo, opening)) {
        Inform(present);
        return;
    }
    if (!hooks.Ask(offer))
        return;
    // The input dialog keeps only free-text characters, so no typed value can close its tag early.
    std::string text = FilterFreeText(hooks.Input(caption, label1, label2));
    // Covers a cancelled dialog as well as a text of which the filter kept nothing.
    if (text.empty())
        return;
    // Cut before the confirmation, so that the user confirms the very text that goes into the tag.
    if (text.size() > limit)
        text.resize(limit);
    if (!hooks.Ask(confirmation(text)))
        return;
    // A refusal needs no handling here: AppendToMemo has reported it, and the missing tag later
    // keeps RunDcsReport from asking for the diagnosis.
    AppendToMemo(editor, std::string(opening) + MakeXmlSafeText(text) + kTagEnd);
}

// Reads `n` digits from position `from` and checks the number against both bounds, which are
// included. The caller must make sure that `s` reaches that far. "07" builds 0, then 0 * 10 + 7 =
// 7, which passes for a month from 1 to 12. `value` is changed even when the answer is false.
bool IsDigits(const std::string& s, size_t from, size_t n, int low, int high, int& value) {
    value = 0;
    for (size_t i = from; i < from + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return value >= low && value <= high;
}

}  // namespace

// A plain search for the opening anywhere in the text, case-sensitive; the closing ")]" is not
// required.
bool HasDopplerTag(const std::string& comment, const std::string& opening) {
    return comment.find(opening) != std::string::npos;
}

// With several tags in the text the opening picks the right one: in "[SYM(pain)] [DCS(AB12345)]"
// the opening "[DCS(" gives "AB12345". A tag that is never closed gives everything to the end of
// the text.
std::string DopplerTagValue(const std::string& comment, const std::string& opening) {
    const size_t at = comment.find(opening);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + opening.size();
    // The search starts behind the opening, so the ")]" of an earlier tag can't end this one.
    const size_t end = comment.find(kTagEnd, from);
    return comment.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Writes the value as given, neither cleaned nor measured, so the caller answers for both. "ok"
// with "[SYM(" and "pain" gives "ok [SYM(pain)]".
std::string WithDopplerTag(const std::string& comment, const std::string& opening, const std::string& value) {
    std::string out = comment;
    if (!out.empty() && out.back() != ' ')
        out += ' ';
    return out + opening + value + kTagEnd;
}

bool FitsDopplerComment(const std::string& text) {
    // The cleaning may lengthen a text (an accent becomes a vowel and "'", an "@" its reference) and cuts what
    // passes 255 characters; its length uncut is the sum of each character's cleaning.
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A reference already in the text counts as its six characters and is stepped over whole:
        // 5 here and 1 by the loop. Cleaned singly, its characters would not be recognised as one
        // reference.
        if (text.compare(i, 6, "&#x40;") == 0) {
            i += 5;
            length += 6;
            continue;
        }
        length += MakeXmlSafeText(std::string(1, text[i])).size();
    }
    return length <= XmlSafeTextLimit;
}

// Compares whole codes with their case, so the caller turns the typed text into capitals first.
bool IsDcsDiagnosisCode(const std::string& code) {
    for (const char* c : kDiagnosisCodes) {
        if (code == c)
            return true;
    }
    return false;
}

// The fixed positions are read as year, month, day, hour, minute and second: "20240229143005"
// gives "2024-02-29 14-30-05.csv", while the same day in 2023 gives an empty name.
std::string DiveEvaluationTableName(const std::string& folder, const std::string& dateTime) {
    // The length comes first because IsDigits reads its positions without checking them.
    if (dateTime.size() != 14)
        return std::string();
    int year, month, day, hour, minute, second;
    // The day is left out here, as its upper bound depends on the year and month. The month must
    // be known to lie within 1 to 12 before it indexes the table of days.
    if (!IsDigits(dateTime, 0, 4, 1, 9999, year) || !IsDigits(dateTime, 4, 2, 1, 12, month) ||
        !IsDigits(dateTime, 8, 2, 0, 23, hour) || !IsDigits(dateTime, 10, 2, 0, 59, minute) ||
        !IsDigits(dateTime, 12, 2, 0, 59, second))
        return std::string();
    // February stands at 29 and is lowered to 28 outside leap years: 2000 is a leap year, being
    // divisible by 400, and 1900 is not.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && !leap ? 28 : kDays[month - 1];
    if (!IsDigits(dateTime, 6, 2, 1, days, day))
        return std::string();
    const std::string& d = dateTime;
    const std::string name = d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + " " + d.substr(8, 2) + "-" +
                             d.substr(10, 2) + "-" + d.substr(12, 2) + ".csv";
    return vcl::JoinPath(folder, name);
}

std::string Dl7DiveEvaluationTable(const std::string& dl7File, const std::string& dateTime) {
    if (vcl::ExtractFileExt(dl7File) != ".zxl" || !vcl::FileExists(dl7File))
        return std::string();
    return DiveEvaluationTableName(vcl::ExtractFilePath(dl7File), dateTime);
}

bool AppendCommentToEvaluationTable(const std::string& tablePath, const std::string& storedComment) {
    vcl::TStringList table;
    if (!common::LoadStationLines(tablePath, table)) {
        Report(MakeFinding(FindingKind::FailedOperation, "File evaluation not loaded."));
        return false;
    }
    // A diagnosis anywhere in the table counts as success and leaves the file unwritten, so a
    // repeated call adds no second comment.
    if (table.Text().find(kTagDiagnosis) != std::string::npos)
        return true;
    std::string field = storedComment;
    // The table's fields are parted by ";", so one left in the comment would split it into further
    // fields.
    for (char& c : field) {
        if (c == ';')
            c = ',';
    }
    std::vector<std::string> lines = table.Lines();
    // An empty table gets one empty line, since back() needs an element.
    if (lines.empty())
        lines.emplace_back();
    // A last line "a;b" with the comment "x;y" becomes "a;b;x,y".
    lines.back() += ";" + field;
    table.SetLines(std::move(lines));
    if (!table.SaveToFile(tablePath)) {
        Report(MakeFinding(FindingKind::FailedOperation, "File evaluation not loaded."));
        return false;
    }
    return true;
}

// Symptoms and identification code are each optional and independent; declining one still leads to
// the next question. The diagnosis comes last because it needs their tags.
void RunDcsReport(DopplerEditor& editor, const DcsReportHooks& hooks, std::string& computerModel,
                  const std::string& evaluationTable) {
    // Both hooks are tested before the first question, because calling an empty std::function
    // throws.
    if (!hooks.Ask || !hooks.Input) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the Doppler report."));
        return;
    }
    TypedTag(editor, hooks, kTagSymptoms, kSymptomsPresent, kOfferSymptoms, kSymptomsCaption, SymptomsLabel(), Text3{},
             kSymptomsLimit, SymptomsConfirmation);
    TypedTag(editor, hooks, kTagDcsCode, kCodePresent, kOfferCode, kCodeCaption, CodeLabel(), kCodeHint, kCodeLimit,
             CodeConfirmation);

    if (HasDopplerTag(editor.Memo, kTagDiagnosis)) {
        Inform(kDiagnosisPresent);
        return;
    }
    // The evaluation tag is not written by this report and must already be in the memo. If one of
    // the three is missing, the report ends without a message.
    if (!HasDopplerTag(editor.Memo, kTagSymptoms) || !HasDopplerTag(editor.Memo, kTagDcsCode) ||
        !HasDopplerTag(editor.Memo, kTagEvaluation))
        return;
    if (!hooks.Ask(kOfferDiagnosis))
        return;
    const std::string list = "1CUTANE 1ARTICU 1LYMPHA 2NEUROL 2PULMON 2VESTIB 3GASEMB";
    std::string code = FilterFreeText(hooks.Input(kDiagnosisCaption, DiagnosisLabel(), Text3{list, list, list}));
    if (code.empty())
        return;
    // Capitals first, then the cut, then the comparison: "2neurolx" becomes "2NEUROL" and is
    // accepted.
    code = vcl::AnsiUpperCase(code);
    if (code.size() > kCodeLimit)
        code.resize(kCodeLimit);
    if (!hooks.Ask(DiagnosisConfirmation(code)))
        return;
    if (!IsDcsDiagnosisCode(code)) {
        Inform(kDiagnosisWrong);
        return;
    }
    // Diagnosis and computer tags go in as one piece, so the length check takes both or refuses
    // both. The blank between them is part of kTagComputer.
    std::string tail = std::string(kTagDiagnosis) + MakeXmlSafeText(code) + kTagEnd;
    if (!computerModel.empty())
        tail += kTagComputer + computerModel + kTagEnd;
    if (!AppendToMemo(editor, tail))
        return;
    // Emptied only once the memo has taken the tag; after a refusal the model is still there for
    // another attempt.
    computerModel.clear();
    // Stored() is read after the memo was written, so the table receives the comment with the new
    // diagnosis. A table that can't be updated is reported by the callee and does not undo the
    // tag.
    if (!evaluationTable.empty() && vcl::FileExists(evaluationTable))
        AppendCommentToEvaluationTable(evaluationTable, editor.Stored().Texts[kDopplerCommentIndex]);
}

}  // namespace observations
