/*
 * Turns a diver's day-form and dive-form lines into the coded rows of the records table, at most
 * three dives to a row. BuildRecordsRows groups adjacent dive lines by their day key, StartDayLine
 * joins the day form and a dive into one line of positions, and CodeDayLine replaces each position
 * with its code or drops it. Values keep their quotes up to JoinRecordsRow, which makes the final
 * text. The order matters: medications are rearranged before coding, and a dive's bottom mix is
 * coded before its partial pressure, which reads that code.
 */
#include "research/records/RecordsTable.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "common/XmlSafeText.h"

using namespace common;

namespace research {

namespace {

// Every value of the day line keeps its double quotes: the empty answer is two quotes, the empty text (no quotes
// at all) a position left out of the row.
const std::string kEmptyAnswer = "\"\"";

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Compares with the quotes included, so text without quotes matches no answer, and letter case
// counts.
bool Is(const std::string& value, const char* answer) {
    return value == Quoted(answer);
}

bool IsAnyOf(const std::string& value, std::initializer_list<const char*> answers) {
    for (const char* answer : answers)
        if (Is(value, answer))
            return true;
    return false;
}

// rfind from position 0 tests the start only. The opening quote is part of what is sought, so the
// quoted value "EAN32" begins with EAN.
bool BeginsWith(const std::string& value, const char* prefix) {
    return value.rfind("\"" + std::string(prefix), 0) == 0;
}

std::string Joined(std::initializer_list<std::string> columns) {
    std::string out;
    for (const std::string& column : columns) {
        // The TAB depends on something being written already, so the first column must not be the
        // empty text; the callers here start with a quoted code.
        if (!out.empty())
            out += '\t';
        out += column;
    }
    return out;
}

struct Answer {
    const char* text;
    const char* code;
};

// A single-choice table: the first answer equal to the value gives its code; a value that already is one of the
// table's codes stays; any other value (no text at all included) takes the catch-all code.
std::string CodeChoice(const std::string& value, std::initializer_list<Answer> answers,
                       std::initializer_list<const char*> codes, const char* otherwise) {
    // Texts are tried before codes. With the table of position 9, "Stanco" gives "2", a stored "2"
    // stays "2", and an empty answer falls to the catch-all "4".
    for (const Answer& a : answers)
        if (Is(value, a.text))
            return Quoted(a.code);
    if (IsAnyOf(value, codes))
        return value;
    return Quoted(otherwise);
}

std::string CodeMedicationMark(const std::string& value) {
    // No text at all stays out of the row, while an empty answer in quotes is coded "0".
    if (value.empty())
        return value;
    if (Is(value, "X"))
        return Quoted("1");
    if (Is(value, "1") || Is(value, "0"))
        return value;
    return Quoted("0");
}

std::string CodeCheckBox(const std::string& value) {
    if (value.empty())
        return value;
    if (Is(value, "X"))
        return Quoted("1");
    if (Is(value, "1") || Is(value, "0"))
        return value;
    return Quoted("0");
}

// Gives four columns: the code, then one place each for the nitrox, trimix and heliox name.
// "EAN32" becomes "2", "EAN32" and two empty answers. The column count has to stay the same on
// every path, or the later columns of the row would shift.
std::string CodeBottomMix(const std::string& v) {
    if (Is(v, "Aria"))
        return Joined({Quoted("1"), kEmptyAnswer, kEmptyAnswer, kEmptyAnswer});
    if (Is(v, "Nitrox") || BeginsWith(v, "EAN") || BeginsWith(v, "NN"))
        return Joined({Quoted("2"), v, kEmptyAnswer, kEmptyAnswer});
    if (BeginsWith(v, "Trimix"))
        return Joined({Quoted("3"), kEmptyAnswer, v, kEmptyAnswer});
    if (BeginsWith(v, "Heliox"))
        return Joined({Quoted("4"), kEmptyAnswer, kEmptyAnswer, v});
    if (IsAnyOf(v, {"1", "2", "3", "4"}))
        return Joined({v, kEmptyAnswer, kEmptyAnswer, kEmptyAnswer});
    return Joined({Quoted("5"), kEmptyAnswer, kEmptyAnswer, kEmptyAnswer});
}

// `bottomMix` is the result of CodeBottomMix, four columns joined by TAB, so the text before the
// first TAB is the code. The result here has two columns, the code and a free value: "1,5" is not
// one of the listed pressures and gives "4" and "1,5".
std::string CodePartialPressure(const std::string& v, const std::string& bottomMix) {
    // Air has no partial pressure to tell, whatever the form holds.
    if (bottomMix.substr(0, bottomMix.find('\t')) == Quoted("1"))
        return Joined({Quoted("5"), kEmptyAnswer});
    if (Is(v, "1,2"))
        return Joined({Quoted("1"), kEmptyAnswer});
    if (Is(v, "1,4"))
        return Joined({Quoted("2"), kEmptyAnswer});
    if (Is(v, "1,6"))
        return Joined({Quoted("3"), kEmptyAnswer});
    if (Is(v, "Altro"))
        return Joined({Quoted("4"), Quoted("4")});
    if (IsAnyOf(v, {"1", "2", "3"}))
        return Joined({v, kEmptyAnswer});
    if (Is(v, "Non specificato") || v == kEmptyAnswer)
        return Joined({Quoted("5"), kEmptyAnswer});
    return Joined({Quoted("4"), v});
}

std::string CodeDecoMix(const std::string& v) {
    if (Is(v, "Aria"))
        return Joined({Quoted("1"), kEmptyAnswer});
    if (Is(v, "Nitrox") || BeginsWith(v, "EAN") || BeginsWith(v, "NN"))
        return Joined({Quoted("2"), v});
    if (Is(v, "Ossigeno"))
        return Joined({Quoted("3"), kEmptyAnswer});
    if (IsAnyOf(v, {"1", "2", "3"}))
        return Joined({v, kEmptyAnswer});
    return Joined({Quoted("4"), kEmptyAnswer});
}

std::string CodeMouthpieceProblems(const std::string& v) {
    const char* answers[4] = {"Dolori e/o irritazioni gengivali", "Dolore e/o affaticamento muscoli",
                              "Scricchiolii dell'articolazione dentale", "Dolori cervicali"};
    std::string out;
    // The form holds one answer, so at most one of the four flags is "1": "Dolori cervicali" gives
    // 0, 0, 0, 1, and an unlisted or empty answer gives four zeros.
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += '\t';
        out += Quoted(Is(v, answers[i]) ? "1" : "0");
    }
    return out;
}

// The grade "0" is an answer of its own and gets code "1"; anything outside the three grades
// passes unchanged, the empty text included.
std::string CodeDopplerGrade(const std::string& v) {
    if (Is(v, "0"))
        return Quoted("1");
    if (Is(v, "LBG"))
        return Quoted("2");
    if (Is(v, "HBG"))
        return Quoted("3");
    return v;
}

std::vector<std::string> SplitAtTabs(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Positions 1-based: entry 0 is unused.
std::vector<std::string> Positions(const std::string& dayLine) {
    std::vector<std::string> positions = SplitAtTabs(dayLine);
    positions.insert(positions.begin(), std::string());
    return positions;
}

std::string DayKeyOf(const std::string& line, std::size_t length) {
    return line.substr(0, std::min(length, line.size()));
}

}  // namespace

// An empty result drops the position from the row. The choice positions do not give one: even
// missing text takes the catch-all code, so their columns are present whenever the position is
// reached.
std::string CodeDayPosition(int position, const std::string& value) {
    switch (position) {
        case 9:
            return CodeChoice(value, {{"Riposato", "1"}, {"Stanco", "2"}, {"Esausto", "3"}}, {"1", "2", "3"}, "4");
        case 10:
            return CodeChoice(
                value, {{"Niente", "1"}, {"Nessuno", "1"}, {"Leggero", "2"}, {"Moderato", "3"}, {"Pesante", "4"}},
                {"1", "2", "3", "4"}, "5");
        case 11:
            // Any other form of yes or no, and no answer, reaches the row as it stands.
            if (IsAnyOf(value, {"Si", "SI", "si"}))
                return Quoted("1");
            if (IsAnyOf(value, {"No", "NO", "no"}))
                return Quoted("0");
            return value;
        case 12:
            return CodeChoice(value,
                              {{"Spiaggia", "1"},
                               {"Piccola barca", "2"},
                               {"Barca", "2"},
                               {"Barca a noleggio", "3"},
                               {"Noleggio", "3"},
                               {"Crociera", "4"},
                               {"Altro", "5"},
                               {"Non specificato", "6"}},
                              {"1", "2", "3", "4", "5", "6"}, "6");
        case 13:
            return CodeChoice(value,
                              {{"Oceano/Mare", "1"},
                               {"Mare", "1"},
                               {"Grotta/Caverna", "2"},
                               {"Grotta", "2"},
                               {"Sifone", "2"},
                               {"Sotto ghiaccio", "3"},
                               {"Ghiaccio", "3"},
                               {"Altro", "4"},
                               {"Non specificato", "5"}},
                              {"1", "2", "3", "4", "5"}, "4");
        case 14:
            return CodeChoice(value,
                              {{"Ricreativo", "1"},
                               {"Addestramento", "2"},
                               {"Didattico", "2"},
                               {"Medico", "3"},
                               {"Altro", "4"},
                               {"Non specificato", "5"}},
                              {"1", "2", "3", "4", "5"}, "4");
        // An empty or unlisted answer takes "5", the code of "Altro", and not the "6" of "Non
        // specificato"; position 16 does the same.
        case 15:
            return CodeChoice(value,
                              {{"Turismo", "1"},
                               {"Studente", "2"},
                               {"Studio", "2"},
                               {"Ricerca", "3"},
                               {"Fotografia", "4"},
                               {"Altro", "5"},
                               {"Non specificato", "6"}},
                              {"1", "2", "3", "4", "5", "6"}, "5");
        case 16:
            return CodeChoice(value,
                              {{"Computer", "1"},
                               {"Software", "1"},
                               {"Tabelle", "2"},
                               {"Niente", "3"},
                               {"Altro Sub", "4"},
                               {"Altro sub", "4"},
                               {"Altro", "5"},
                               {"Non specificato", "6"}},
                              {"1", "2", "3", "4", "5", "6"}, "5");
        case 17:
            return CodeChoice(value,
                              {{"PADI", "1"},
                               {"NAUI", "2"},
                               {"US Navy", "3"},
                               {"BSAC", "4"},
                               {"Buehlmann", "5"},
                               {"Buhlmann", "5"},
                               {"Altro", "6"},
                               {"Non specificato", "7"}},
                              {"1", "2", "3", "4", "5", "6", "7"}, "7");
        case 18:
        case 49:
        case 50:
            return std::string();
        default:
            break;
    }
    // Includes the even positions that RearrangeMedications has emptied; they stay empty here and
    // so leave no column.
    if (position >= 19 && position <= 48)
        return CodeMedicationMark(value);
    return value;
}

void RearrangeMedications(std::vector<std::string>& positions) {
    // Gives a short line empty entries up to position 48, so that the fixed indexes below exist.
    if (positions.size() <= 48)
        positions.resize(49);
    // The copy is needed because targets overlap sources: position 23 is overwritten in the second
    // round, and its old value is wanted for 27 in the third.
    const std::vector<std::string> old(positions.begin(), positions.begin() + 49);
    // Interleaves two runs, the odd positions 19 to 31 and 35 to 47. For i = 1, old 21 goes to 23
    // and old 37 to 25.
    for (int i = 0; i <= 6; ++i) {
        positions[static_cast<std::size_t>(19 + 4 * i)] = old[static_cast<std::size_t>(19 + 2 * i)];
        positions[static_cast<std::size_t>(21 + 4 * i)] = old[static_cast<std::size_t>(35 + 2 * i)];
    }
    positions[47] = old[33];
    for (int p = 20; p <= 48; p += 2)
        positions[static_cast<std::size_t>(p)].clear();
}

// Orders the columns by time, then dive, then kind. Field 74 of the second dive (`dive` 1) has
// time 1 and kind 1: 9 + 3 + 1 = 13. With fields 70 to 81 and `dive` 0 to 2 the results run from 0
// to 35 without a gap or a duplicate.
int DopplerColumnOf(int field, int dive) {
    const int time = (field - 70) / 3;
    const int kind = (field - 70) % 3;
    return time * 9 + dive * 3 + kind;
}

// Returns the row's columns for one dive field, several joined by TAB where an answer is spread
// out, or an empty text for a field that gets none. `dive` counts from 0 and `field` from 1.
// `bottomMix` matters to field 15 alone.
std::string CodeDivePosition(int field, int dive, const std::string& value, const std::string& bottomMix,
                             DopplerColumns& doppler) {
    if ((field >= 1 && field <= 4) || (field >= 6 && field <= 11))
        return value;
    switch (field) {
        case 14:
            return CodeBottomMix(value);
        case 15:
            return CodePartialPressure(value, bottomMix);
        case 16:
            return CodeDecoMix(value);
        case 27:
            return CodeChoice(value,
                              {{"Umida", "1"}, {"Stagna", "2"}, {"Semistagna", "3"}, {"Nessuna", "3"}, {"Altro", "3"}},
                              {"1", "2", "3"}, "4");
        case 29:
            return CodeChoice(value, {{"SCUBA, Open", "1"}, {"Normale", "1"}, {"Rebreather", "2"}, {"Tecnica", "3"}},
                              {"1", "2", "3"}, "4");
        case 30:
            // The catch-all of the gas source is the code of "Altro", not the unspecified one.
            return CodeChoice(value, {{"Bombola", "1"}, {"Altro", "2"}, {"Non Specificato", "3"}}, {"1", "2", "3"},
                              "2");
        case 31:
            return CodeChoice(value, {{">10 mt", "1"}, {"3/10 mt", "2"}, {"<3 mt", "3"}}, {"1", "2", "3"}, "4");
        case 32:
            return CodeChoice(value, {{"Niente", "1"}, {"Nessuna", "1"}, {"Leggera", "2"}, {"Forte", "3"}},
                              {"1", "2", "3"}, "4");
        case 57:
            return CodeChoice(value,
                              {{"Riposato", "1"},
                               {"Nessuno", "1"},
                               {"Leggero", "2"},
                               {"Moderato", "3"},
                               {"Severo", "4"},
                               {"Estenuante", "5"},
                               {"Non specificato", "6"}},
                              {"1", "2", "3", "4", "5"}, "6");
        case 58:
            return CodeChoice(value,
                              {{"Adeguato", "1"},
                               {"Adeguata", "1"},
                               {"Freddo", "2"},
                               {"Molto Freddo", "3"},
                               {"Molto freddo", "3"},
                               {"Caldo", "4"},
                               {"Non specificato", "5"}},
                              {"1", "2", "3", "4"}, "5");
        case 59:
            return CodeChoice(value,
                              {{"Standard", "1"},
                               {"Su misura dentista", "2"},
                               {"Su misura, fatto dal dentista", "2"},
                               {"Altro", "3"},
                               {"Non specificato", "4"}},
                              {"1", "2", "3"}, "4");
        case 60:
            return CodeMouthpieceProblems(value);
        default:
            break;
    }
    if ((field >= 33 && field <= 43) || (field >= 45 && field <= 55))
        return CodeCheckBox(value);
    if (field >= 70 && field <= 81) {
        // The middle field of each group of three (71, 74, 77 and 80) is the grade and is coded;
        // the other two are stored as they stand. The empty return keeps them out of the dive's
        // own columns, since CodeDayLine appends the Doppler columns at the end of the row.
        const bool grade = (field - 70) % 3 == 1;
        doppler[static_cast<std::size_t>(DopplerColumnOf(field, dive))] = grade ? CodeDopplerGrade(value) : value;
        return std::string();
    }
    // Fields 5, 12, 13, 17 to 26, 28, 44, 56, 61 to 69 and 82 to 87 never reach the row.
    return std::string();
}

std::string StartDayLine(const std::string& dayFormLine, const std::string& diveLine, const RecordsTableDiver& diver) {
    const std::size_t keyLength = diver.DiverKey.size() + 19;
    // The day key ends with the quoted ten-character date.
    const std::string date = dayFormLine.size() >= keyLength ? dayFormLine.substr(keyLength - 11, 10) : std::string();
    const auto part = [&date](std::size_t from, std::size_t count) {
        return from < date.size() ? date.substr(from, count) : std::string();
    };
    std::string line = kEmptyAnswer + "\t" + Quoted(diver.DiverKey) + "\t";
    for (const std::string& code : diver.Codes)
        line += Quoted(code) + "\t";
    // Turns 2003-01-05 into 05/01/2003. With an empty date the parts are empty and "//" remains.
    line += Quoted(part(8, 2) + "/" + part(5, 2) + "/" + part(0, 4));
    // The key is cut off both lines and no TAB is put in, so each remainder has to start with its
    // own.
    line += dayFormLine.size() > keyLength ? dayFormLine.substr(keyLength) : std::string();
    line += diveLine.size() > keyLength ? diveLine.substr(keyLength) : std::string();
    return line;
}

RecordsTableRow CodeDayLine(const std::string& dayLine, int dives, const RecordsTableDiver& diver) {
    std::vector<std::string> positions = Positions(dayLine);
    RearrangeMedications(positions);
    const int present = static_cast<int>(positions.size()) - 1;
    // Stops at the last position there is, and also ignores what stands beyond the dives of the
    // row, such as the empty part left by a trailing TAB.
    const int last = std::min(kDayPositionCount + dives * kDiveFieldCount, present);
    DopplerColumns doppler;
    doppler.fill(kEmptyAnswer);
    RecordsTableRow row;
    if (positions.size() > 7)
        row.Date = positions[7].size() >= 2 ? positions[7].substr(1, positions[7].size() - 2) : positions[7];
    for (int p = 1; p <= last; ++p) {
        std::string& value = positions[static_cast<std::size_t>(p)];
        if (p <= kDayPositionCount) {
            value = CodeDayPosition(p, value);
        } else {
            const int dive = (p - kDayPositionCount - 1) / kDiveFieldCount;
            const int field = (p - kDayPositionCount - 1) % kDiveFieldCount + 1;
            // The position before has already been coded in this same pass; for field 15 it is the
            // bottom mix that CodePartialPressure expects.
            value = CodeDivePosition(field, dive, value, positions[static_cast<std::size_t>(p - 1)], doppler);
        }
        if (!value.empty())
            for (std::string& column : SplitAtTabs(value))
                row.Columns.push_back(std::move(column));
    }
    // A dive whose values are all present fills 52 columns: 10 copied, 8 for the three mix and
    // pressure fields, 8 single choices, 4 mouthpiece flags and 22 check boxes. One dive therefore
    // gets 104 empty answers, two get 52 and three none, which keeps the closing columns in place.
    const int padding = (3 - std::clamp(dives, 1, 3)) * 52;
    for (int i = 0; i < padding; ++i)
        row.Columns.push_back(kEmptyAnswer);
    row.Columns.push_back(Quoted(diver.ComputerFilesText.substr(0, 50)));
    for (const std::string& column : doppler)
        row.Columns.push_back(column);
    return row;
}

std::vector<RecordsTableRow> BuildRecordsRows(const std::vector<std::string>& dayLines,
                                              const std::vector<std::string>& diveLines,
                                              const RecordsTableDiver& diver) {
    std::vector<RecordsTableRow> rows;
    if (diveLines.empty())
        return rows;
    const std::size_t keyLength = diver.DiverKey.size() + 19;
    // Grouping compares a line only with the next one, so the dive lines of one day must stand
    // together.
    std::string currentKey = DayKeyOf(diveLines[0], keyLength);
    std::string dayLine;
    int gathered = 0;
    int dives = 0;
    for (std::size_t i = 0; i < diveLines.size(); ++i) {
        const std::string& diveLine = diveLines[i];
        bool dayEnds = i + 1 == diveLines.size() || DayKeyOf(diveLines[i + 1], keyLength) != currentKey;
        if (dayEnds && i + 1 < diveLines.size())
            currentKey = DayKeyOf(diveLines[i + 1], keyLength);
        ++gathered;
        // currentKey may already belong to the next day here, so the key of this line is taken
        // afresh.
        const std::string key = DayKeyOf(diveLine, keyLength);
        const std::string* dayForm = nullptr;
        for (const std::string& candidate : dayLines)
            if (candidate.size() >= keyLength && DayKeyOf(candidate, keyLength) == key) {
                dayForm = &candidate;
                break;
            }
        // The date of the day form stands after the key and the quote; "-" as its fourth character is refused.
        const bool refused = dayForm == nullptr || (*dayForm)[keyLength - 11 + 3] == '-';
        if (!refused) {
            if (gathered == 1) {
                dayLine = StartDayLine(*dayForm, diveLine, diver);
                dives = 1;
            } else if (gathered <= 3) {
                // The whole line is rebuilt only to find the dive's fields at their usual
                // positions; its day part is skipped.
                const std::vector<std::string> more = Positions(StartDayLine(*dayForm, diveLine, diver));
                // The first dive ends without a TAB of its own; the second leaves one behind, so
                // the third needs none.
                if (gathered == 2)
                    dayLine += '\t';
                for (std::size_t p = kDayPositionCount + 1; p < more.size(); ++p)
                    dayLine += more[p] + '\t';
                dives = gathered;
                // A row holds three dives at most: a fourth of the same date starts a new row.
                if (gathered == 3)
                    dayEnds = true;
            }
        }
        if (dayEnds) {
            // Dives of one day share one day form, so a refused day reaches its end with `dives`
            // at 0 and gives no row. Five accepted lines, four of one day and one of the next,
            // give rows of 3, 1 and 1 dives.
            if (dives > 0)
                rows.push_back(CodeDayLine(dayLine, dives, diver));
            gathered = 0;
            dives = 0;
            dayLine.clear();
        }
    }
    return rows;
}

std::string JoinRecordsRow(const RecordsTableRow& row, const RecordsTableDiver& diver) {
    std::string joined;
    for (std::size_t i = 0; i < row.Columns.size(); ++i) {
        if (i > 0)
            joined += '\t';
        std::string column = row.Columns[i];
        // A separator typed into a value would split it into extra columns at the data centre.
        std::replace(column.begin(), column.end(), kRecordsTableSeparator, ' ');
        joined += column;
    }
    // An empty key would be found at position 0 and put the name in front of the row. Only the
    // first match is replaced, which is the key's own column near the start of the row.
    if (!diver.DiverKey.empty()) {
        const std::size_t at = joined.find(diver.DiverKey);
        if (at != std::string::npos)
            joined.replace(at, diver.DiverKey.size(), diver.DisplayName);
    }
    return StripQuotesAndTabs(joined);
}

}  // namespace research
