/*
 * Saves one diver under kKey in an open session and gives derived tests shorthand for that diver's
 * day forms. Store and Stored run the same quoted, scrambled line format in opposite directions,
 * so a test compares plain field values. SetUp must run first, since it sets the folder every form
 * path is built on.
 */
#pragma once
// A research test with an open session and a stored diver whose day forms a test writes and reads.
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace dayform_test {

using namespace research;

class DayForm : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        const Sessione session;
        ASSERT_FALSE(session.SessionFolder.empty());
        // Set before the Subacqueo below, which is given no key of its own.
        common::shared::State().CurrentDiverSlots.DiverKey = kKey;
        {
            Subacqueo d;
            d.values[6] = "ALFA";
            d.values[7] = "BETA";
            d.values[14] = "31-05-1970";
            d.Save();
            // The paths are copied out because d ends with this block and tests make their own
            // Subacqueo.
            folder = d.DiverFolder;
            dayList = d.DayFormsListFile;
            doneList = d.DoneDivesListFile;
        }
        ASSERT_TRUE(vcl::FileExists(dayList));
    }
    std::string FormOf(const std::string& day) const { return folder + "/" + day + ".txt"; }
    void Select(const std::string& day) { DayForms().CurrentDayFormFile = FormOf(day); }
    // The values as stored, unscrambled.
    RecordValues Stored(const std::string& day) const {
        std::string text;
        ReadRecordText(FormOf(day), RecordTake::AllLines, text);
        RecordValues v{};
        SplitRecordLine(DeCriptoLinea(text), v, RecordLineForm::Quoted);
        return v;
    }
    void Store(const std::string& day, const RecordValues& v) const {
        // The line end is added after the scrambling, so it stays readable as a line end.
        WriteText(FormOf(day), CriptoLinea(BuildRecordLine(v, kDayFormFieldCount, RecordLineForm::Quoted)) + "\r\n");
    }
    // Lines come back as they stand in the file, without unscrambling; day forms need Stored
    // instead.
    std::vector<std::string> Lines(const std::string& path) const {
        vcl::TStringList l;
        l.LoadFromFile(path);
        std::vector<std::string> lines;
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(l[i]);
        return lines;
    }
    // A complete form of one day: every answer 1 to 11 given, with medications.
    static RecordValues Complete(const std::string& day, bool validated) {
        RecordValues v{};
        v[0] = validated ? "X" : "";
        v[1] = day;
        v[2] = "ELBA";
        const char* answers[] = {"Stanco",     "Leggero", "No",      "Barca", "Mare",
                                 "Ricreativo", "Turismo", "Tabelle", "PADI"};
        // Fills fields 3 to 11: i = 0 puts "Stanco" in field 3, i = 8 puts "PADI" in field 11.
        for (int i = 0; i < 9; ++i)
            v[static_cast<std::size_t>(3 + i)] = answers[i];
        v[13] = "X";
        v[14] = "ZIRTEC";
        v[41] = "X";
        v[42] = "ASPIRINA";
        return v;
    }
    std::string folder, dayList, doneList;
};

}  // namespace dayform_test
