/*
 * Runs LoadDefaultsFileLines and SetFieldDefault on a scratch defaults file and compares three
 * outcomes of an answer: the question texts, the line left in the file and the entry in
 * FieldDefaultTable. Replies are queued before the call that asks for them, and the questions it
 * put are read back afterwards. Each line begins with its own three-digit number, so a field
 * number is also a zero-based line index.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/SharedState.h"
#include "research/records/FieldDefaults.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
using namespace vcl;

namespace {

class FieldDefaults : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        file = Scratch("Elenco dei defaults.txt");
        // SetFieldDefault takes no path, so the shared state must name the scratch file before a
        // test calls it.
        shared::State().ProgramPaths.DefaultsFile = file;
    }

    // Reloads the file on each call, so a check sees what is on disk and not a list held in
    // memory.
    std::string Line(int n) const {
        TStringList lines;
        lines.LoadFromFile(file);
        return lines[n];
    }

    // Answers the next questions in order and keeps their texts.
    void Answers(std::initializer_list<int> results) {
        // One handler is queued per reply and records its text only when its question comes up, so
        // the size of asked also shows how many questions were put.
        for (int r : results)
            modal::Script([this, r](ModalRequest& q) {
                asked.push_back(q.text);
                return r;
            });
    }

    std::string file;
    std::vector<std::string> asked;
};

TEST_F(FieldDefaults, AMissingOrShortFileIsCompletedWithBareNumbers) {
    TStringList lines = LoadDefaultsFileLines(file);
    ASSERT_EQ(lines.Count(), 200);
    EXPECT_EQ(lines[0], "000");
    EXPECT_EQ(lines[199], "199");
    // Index 2 must keep its value while the numbers after 002 are filled in up to 199.
    WriteText(file, "000\r\n001\r\n002Secco\r\n");
    lines = LoadDefaultsFileLines(file);
    ASSERT_EQ(lines.Count(), 200);
    EXPECT_EQ(lines[2], "002Secco");
    EXPECT_EQ(lines[3], "003");
}

TEST_F(FieldDefaults, AnAnswerBecomesTheDefaultOfItsNumber) {
    Answers({mrOk});
    SetFieldDefault(91, "10 kg");
    EXPECT_EQ(asked.at(0), "Vuoi che questo valore (10 kg) venga utilizzato come valore predefinito?");
    EXPECT_EQ(State().FieldDefaultTable[91], "10 kg");
    // Number and value are joined without a separator: 091 and "10 kg" give "09110 kg".
    EXPECT_EQ(Line(91), "09110 kg");
    EXPECT_EQ(Line(90), "090");
}

TEST_F(FieldDefaults, TheTimeZoneIsStoredAsSignAndFourDigits) {
    Answers({mrOk});
    // The question quotes the text as passed, but "GMT - 05:00" is stored without the prefix,
    // blanks and colon.
    SetFieldDefault(136, "GMT - 05:00");
    EXPECT_EQ(asked.at(0), "Vuoi che questo valore (GMT - 05:00) venga utilizzato come valore predefinito?");
    EXPECT_EQ(Line(136), "136-0500");
    EXPECT_EQ(State().FieldDefaultTable[136], "-0500");
}

TEST_F(FieldDefaults, RemovingADefaultTakesTwoConfirmations) {
    Answers({mrOk});
    SetFieldDefault(91, "10 kg");
    // Drops the question from storing the value, so index 0 is the first removal question.
    asked.clear();
    Answers({mrOk, mrOk});
    SetFieldDefault(91, "10 kg");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0], "Vuoi eliminare il valore predefinito (10 kg)?");
    EXPECT_EQ(asked[1], "Sei sicuro di non voler utilizzare nessun valore predefinito?");
    EXPECT_EQ(Line(91), "091");
    EXPECT_EQ(State().FieldDefaultTable[91], "");
}

TEST_F(FieldDefaults, AValueFoundAnywhereInTheLineOffersTheRemovalAndCancelKeepsTheTable) {
    Answers({mrOk});
    SetFieldDefault(91, "10 kg");
    asked.clear();
    // "0 kg" occurs in "09110 kg": the removal is offered first; cancelling both keeps the default.
    Answers({mrCancel, mrCancel});
    SetFieldDefault(91, "0 kg");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0], "Vuoi eliminare il valore predefinito (0 kg)?");
    EXPECT_EQ(asked[1], "Vuoi che questo valore (0 kg) venga utilizzato come valore predefinito?");
    EXPECT_EQ(State().FieldDefaultTable[91], "10 kg");
    EXPECT_EQ(Line(91), "09110 kg");
}

}  // namespace
