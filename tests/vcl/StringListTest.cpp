#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace vcl;

class StringListFiles : public PelagorTest {};

TEST(StringList, TextSplitsOnEveryLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},  // DL7 files end lines with CR alone
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"x\n\r", {"x", ""}},
        // Line ends of every kind in one text: each CR and each LF ends a line, a CRLF pair one.
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r", {""}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n\r\n", {"", ""}},
        {"long line one\rlong line two\r\n\nend", {"long line one", "long line two", "", "end"}},
        // Texts with no CR take a faster search; they split the same.
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"solo", {"solo"}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetText(c.text);
        EXPECT_EQ(l.Lines(), c.lines) << c.text;
    }
    TStringList l;
    l.Add("uno");
    l.Add("");
    EXPECT_EQ(l.Text(), "uno\r\n\r\n");
}

// Texts of every mix of line ends, lines across the splitter's sixteen-byte steps, against a split byte by byte.
TEST(StringList, TextSplitsAsAByteByByteSplitDoes) {
    const auto byteByByte = [](const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (size_t p = 0; p < text.size(); ++p) {
            if (text[p] != '\r' && text[p] != '\n') {
                line += text[p];
                continue;
            }
            lines.push_back(line);
            line.clear();
            if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n')
                ++p;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    };
    std::mt19937 random(29);
    const char ends[] = {'\r', '\n'};
    const char others[] = {'a', '|', '\xE9', '\0'};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        // Long runs without a line end in most texts, line ends thick in others.
        const unsigned spread = round % 3 == 0 ? 6 : 40;
        for (int k = 0; k < length; ++k) {
            const unsigned pick = random() % spread;
            text += pick < 4 ? ends[pick % 2] : others[pick % 4];
        }
        TStringList l;
        l.SetText(text);
        ASSERT_EQ(l.Lines(), byteByByte(text)) << round;
    }
}

TEST(StringList, SortedListFindsWithoutCaseAndHandlesDuplicates) {
    TStringList l;
    l.Add("Zeta");
    l.Add("alfa");
    l.Add("\xC8lite");
    l.SetSorted(true);
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"alfa", "\xC8lite", "Zeta"}));
    int index = -1;
    EXPECT_TRUE(l.Find("ZETA", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(l.Find("beta", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(l.Add("ALFA"), 0);  // ignored duplicate
    EXPECT_EQ(l.Count(), 3);
    l.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(l.Add("alfa"), StringListError);
    EXPECT_THROW(l.Insert(0, "x"), StringListError);
    EXPECT_EQ(l.IndexOf("\xE8LITE"), 1);
    EXPECT_THROW(l.Get(3), StringListError);
}

TEST(StringList, ChangeNotificationComesOncePerBatch) {
    TStringList l;
    int changes = 0;
    l.OnChange = [&] { ++changes; };
    l.Add("a");
    EXPECT_EQ(changes, 1);
    l.BeginUpdate();
    for (int i = 0; i < 10; ++i)
        l.Add("x");
    l.Delete(0);
    EXPECT_EQ(changes, 1);
    l.EndUpdate();
    EXPECT_EQ(changes, 2);
    l.SetText("p\nq");
    EXPECT_EQ(changes, 3);
}

TEST_F(StringListFiles, SavesCrlfWithoutByteOrderMarkAndLoadsItBack) {
    std::string path = Scratch("lista.txt");
    TStringList l;
    l.Add("Cartella dati");
    l.Add("caf\xE9");
    ASSERT_TRUE(l.SaveToFile(path));
    EXPECT_EQ(ReadText(path), "Cartella dati\r\ncaf\xE9\r\n");
    TStringList back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back, l);
    EXPECT_FALSE(back.LoadFromFile(Scratch("missing.txt")));
    // No temporary file is left beside the saved one.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(root))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(StringListFiles, FailedSaveLeavesTheOldFileUntouched) {
    std::string path = Scratch("vecchio.txt");
    WriteText(path, "old\r\n");
    TStringList l;
    l.Add("new");
    // A regular file where the folder should be: the write fails, also for root.
    WriteText(Scratch("notafolder"), "x");
    EXPECT_FALSE(l.SaveToFile(Scratch("notafolder/x.txt")));
    // A folder in the target's place.
    std::filesystem::create_directory(NativePath(Scratch("afolder")));
    EXPECT_FALSE(l.SaveToFile(Scratch("afolder")));
    EXPECT_EQ(ReadText(path), "old\r\n");
}

TEST_F(StringListFiles, AtomicSaveKeepsPermissionsAndAppendKeepsContent) {
    std::string path = Scratch("perm.txt");
    WriteText(path, "a\r\n");
    std::filesystem::permissions(NativePath(path), std::filesystem::perms(0600));
    ASSERT_TRUE(AppendFileAtomic(path, "b\r\n"));
    EXPECT_EQ(ReadText(path), "a\r\nb\r\n");
    auto perms = std::filesystem::status(NativePath(path)).permissions();
    EXPECT_EQ(static_cast<int>(perms) & 0777, 0600);
}

namespace {

// Short names over a few letters in random case, so that equal keys (with and without case) come often.
std::vector<std::string> RandomLines(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, 3), letter(0, 3), upper(0, 1);
    const char letters[] = {'a', 'b', '\xE8', 'e'};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string line;
        for (int n = length(rng); n > 0; --n) {
            unsigned char c = static_cast<unsigned char>(letters[letter(rng)]);
            line.push_back(static_cast<char>(upper(rng) ? UpperChar(c) : c));
        }
        lines.push_back(line + (i % 7 == 0 ? "" : std::string(1, static_cast<char>('0' + i % 3))));
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, const char* end) {
    std::string text;
    for (const auto& l : lines)
        text += l + end;
    return text;
}

struct Outcome {
    std::vector<std::string> lines;
    bool threw = false;
};

// The reference: every line added on its own through the binary-search insert.
Outcome AddOneByOne(TStringList& list, const std::vector<std::string>& lines) {
    Outcome o;
    try {
        for (const auto& l : lines)
            list.Add(l);
    } catch (const StringListError&) {
        o.threw = true;
    }
    o.lines = list.Lines();
    return o;
}

}  // namespace

// Loading many lines at once must give exactly what adding them one by one gives: the same order of equal keys
// (a later equal line goes before the earlier ones when duplicates are accepted) and the same duplicates rule.
TEST_F(StringListFiles, SortedListLoadedAtOnceEqualsAddingLineByLine) {
    const TDuplicates modes[] = {TDuplicates::dupIgnore, TDuplicates::dupAccept, TDuplicates::dupError};
    std::string path = Scratch("names.txt");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::vector<std::string> first = RandomLines(seed, 300);
        std::vector<std::string> more = RandomLines(seed + 100, 300);
        for (TDuplicates mode : modes) {
            for (bool caseSensitive : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "seed " << seed << " mode " << static_cast<int>(mode) << " case " << caseSensitive);
                auto fresh = [&] {
                    TStringList l;
                    l.SetCaseSensitive(caseSensitive);
                    l.SetSorted(true);
                    l.SetDuplicates(mode);
                    return l;
                };
                // dupError also gets a first batch without duplicates, so that the second batch meets the list's.
                std::vector<std::string> batch = first;
                if (mode == TDuplicates::dupError && seed % 2 == 0) {
                    TStringList unique;
                    unique.SetCaseSensitive(caseSensitive);
                    unique.SetSorted(true);
                    AddOneByOne(unique, first);
                    batch = unique.Lines();
                    std::shuffle(batch.begin(), batch.end(), std::mt19937(seed));
                }
                TStringList reference = fresh();
                Outcome expected = AddOneByOne(reference, batch);

                TStringList byText = fresh();
                Outcome got;
                try {
                    byText.SetText(Joined(batch, "\n"));
                } catch (const StringListError&) {
                    got.threw = true;
                }
                EXPECT_EQ(got.threw, expected.threw);
                EXPECT_EQ(byText.Lines(), expected.lines);

                WriteText(path, Joined(batch, "\r\n"));
                TStringList byFile = fresh();
                try {
                    got.threw = !byFile.LoadFromFile(path);
                } catch (const StringListError&) {
                    got.threw = true;
                }
                EXPECT_EQ(got.threw, expected.threw);
                EXPECT_EQ(byFile.Lines(), expected.lines);

                // A batch added to a list that already holds lines (with duplicates of its own when accepted).
                if (!expected.threw) {
                    Outcome expectedMore = AddOneByOne(reference, more);
                    TStringList other;
                    for (const auto& l : more)
                        other.Add(l);
                    try {
                        byText.AddStrings(other);
                        got.threw = false;
                    } catch (const StringListError&) {
                        got.threw = true;
                    }
                    EXPECT_EQ(got.threw, expectedMore.threw);
                    EXPECT_EQ(byText.Lines(), expectedMore.lines);
                }
            }
        }
    }
}

// Lines handed over whole, in either direction, are the list's lines as SetText makes them, with one notification.
TEST(StringList, LinesAreHandedOverWholeAndClearGivesTheRoomBack) {
    const std::string text = "a\r\nb\rc\n\nd";
    TStringList viaText;
    viaText.SetText(text);
    EXPECT_EQ(SplitLines(text), viaText.Lines());
    EXPECT_TRUE(SplitLines("").empty());

    TStringList list;
    list.Add("old");
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    list.SetLines(SplitLines(text));
    EXPECT_EQ(list.Lines(), viaText.Lines());
    EXPECT_EQ(changes, 1);
    const std::vector<std::string> taken = list.TakeLines();
    EXPECT_EQ(taken, viaText.Lines());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(changes, 2);

    list.SetLines(std::vector<std::string>(1000, "line"));
    list.Clear();
    EXPECT_EQ(list.Lines().capacity(), 0u);

    // A sorted list still sorts what it is handed.
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetLines({"b", "a"});
    EXPECT_EQ(sorted.Lines(), (std::vector<std::string>{"a", "b"}));
}
