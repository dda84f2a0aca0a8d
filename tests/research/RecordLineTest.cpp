#include <gtest/gtest.h>

#include <string>

#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "support/fixture.h"

using namespace research;

namespace {

class RecordLine : public PelagorTest {};

RecordValues Values(std::initializer_list<std::string> list) {
    RecordValues v{};
    int i = 0;
    for (const std::string& s : list)
        v[i++] = s;
    return v;
}

}  // namespace

TEST_F(RecordLine, QuotedAndUnquotedForms) {
    const RecordValues v = Values({"A", "", "C é", "m1", "m2", "unused"});
    EXPECT_EQ(BuildRecordLine(v, 3, RecordLineForm::Quoted), "\"A\"\t\"\"\t\"C é\"");
    // The unquoted form carries its tail after the fields.
    EXPECT_EQ(BuildRecordLine(v, 3, RecordLineForm::Unquoted, 2), "A\t\tC é\tm1\tm2");
    EXPECT_EQ(BuildRecordLine(v, 3, RecordLineForm::Unquoted), "A\t\tC é");
}

TEST_F(RecordLine, ControlCharactersAreWrittenAsBlanks) {
    // A TAB inside a value would shift every later field; a line break would cut the record.
    const RecordValues v = Values({"a\tb", std::string("c\r\nd\0e", 6), "f"});
    const std::string line = BuildRecordLine(v, 3, RecordLineForm::Quoted);
    EXPECT_EQ(line, "\"a b\"\t\"c  d e\"\t\"f\"");
    RecordValues back{};
    SplitRecordLine(line, back, RecordLineForm::Quoted);
    EXPECT_EQ(back[0], "a b");
    EXPECT_EQ(back[1], "c  d e");
    EXPECT_EQ(back[2], "f");
    // So a record line never holds a zero byte and always scrambles.
    EXPECT_EQ(DeCriptoLinea(CriptoLinea(line)), line);
}

TEST_F(RecordLine, ReaderCases) {
    struct Case {
        std::string text;
        std::vector<std::string> values;  // values[0..] after the read
    };
    const Case cases[] = {
        {"ABC", {"B"}},                      // a bare value loses its outer characters
        {"\"\"\t\"x\"", {"", "x"}},          // two quotes read empty
        {"A\t\"\"\"\"", {"", "\"\""}},       // one character reads empty; only the outer quotes go
        {"\"a\"\t\t\"c\"", {"a", "", "c"}},  // an empty slot between TABs
        {"\"a\"", {"a", "keep", "keep"}},    // later values keep what they held
    };
    for (const Case& c : cases) {
        RecordValues v{};
        v.fill("keep");
        SplitRecordLine(c.text, v, RecordLineForm::Quoted);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(v[i], c.values[i]) << c.text << " value " << i;
    }
    // Unquoted values stay as they are; past 127 values the rest are ignored.
    RecordValues v{};
    std::string many;
    for (int i = 0; i < 130; ++i)
        many += (i ? "\t" : "") + std::to_string(i);
    SplitRecordLine(many, v, RecordLineForm::Unquoted);
    EXPECT_EQ(v[0], "0");
    EXPECT_EQ(v[126], "126");
}

TEST_F(RecordLine, FilesAreOneLineReadFirstOrJoined) {
    const std::string file = Scratch("record.txt");
    ASSERT_TRUE(WriteRecordFile(file, "\"a\"\t\"b\""));
    EXPECT_EQ(ReadText(file), "\"a\"\t\"b\"\r\n");

    WriteText(file, "\"a\"\t\"b\r\nc\"\r\n\"second\"\r\n");
    std::string text;
    ASSERT_TRUE(ReadRecordText(file, RecordTake::FirstLine, text));
    EXPECT_EQ(text, "\"a\"\t\"b");
    ASSERT_TRUE(ReadRecordText(file, RecordTake::AllLines, text));
    EXPECT_EQ(text, "\"a\"\t\"bc\"\"second\"");

    RecordValues v{};
    v.fill("default");
    EXPECT_FALSE(LoadRecordFile(Scratch("missing.txt"), v, RecordLineForm::Quoted, RecordTake::FirstLine));
    EXPECT_EQ(v[0], "default");
    // A file with no line reads as all values empty.
    WriteText(file, "");
    EXPECT_TRUE(LoadRecordFile(file, v, RecordLineForm::Quoted, RecordTake::FirstLine));
    EXPECT_EQ(v[0], "");
    EXPECT_EQ(v[126], "");
}
