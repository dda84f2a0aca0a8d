#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"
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
