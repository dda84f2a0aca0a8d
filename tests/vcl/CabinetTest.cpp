#include "vcl/Cabinet.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kFloppy = 1457664;

// Incompressible content, so that compression cannot hide a wrong split.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::string Cabextract(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("cabextract"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QByteArray out = process.readAllStandardOutput();
    return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

// The stored names as cabextract lists them (it shows the cabinet's "\" as "/").
std::vector<std::string> ListedNames(const std::string& cabinet) {
    std::string listing = Cabextract({QStringLiteral("-l"), ToQString(cabinet)});
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        std::size_t bar = line.rfind(" | ");
        if (bar != std::string::npos && line.find("File size") == std::string::npos)
            names.push_back(line.substr(bar + 3));
    }
    return names;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(NativePath(folder), ec))
        names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned U16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// gcab's own reading of a cabinet: the member names it lists (-t), or the files it extracts (-x).
std::string Gcab(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("gcab"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QByteArray out = process.readAllStandardOutput();
    return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

std::vector<std::string> GcabMembers(const std::string& cabinet) {
    std::vector<std::string> names;
    const std::string listing = Gcab({QStringLiteral("-t"), ToQString(cabinet)});
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        if (end > start)
            names.push_back(listing.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Content shaped as the closing's files: a dive computer's periodic text, and a recording that compresses well
// within a block of its own but worse once the cabinet's blocks cut it elsewhere, so that a cabinet comes out
// larger than its files' sizes alone foretell.
std::string PeriodicText(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('0' + ((i + seed) * 7919 % 43));
    return bytes;
}

std::string RecordingLike(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(((i + seed * 977) * 2654435761u) >> 24);
    return bytes;
}

}  // namespace

class CabinetTest : public PelagorTest {};

// The directive the session closing writes: separate cabinets of at most a floppy each, with the header
// reserve, stored names under DestinationDir with "\", and every file back byte for byte.
TEST_F(CabinetTest, SessionDirectiveMakesFloppySizedCabinetsThatExtractWhole) {
    // Session folder with a blank and an accented letter: its paths are written unquoted, as the program does.
    const std::string session = Scratch("Sessione \xE8");
    const std::string send = Scratch("send");
    fs::create_directories(NativePath(session));

    struct Source {
        std::string copy;
        std::string destination;
        std::string bytes;
    };
    const std::vector<Source> sources = {
        {"FILE0001.gfs", "K1", RandomBytes(300000, 1)}, {"FILE0002.gfs", "K1", RandomBytes(420000, 2)},
        {"FILE0003.gfs", "", RandomBytes(380000, 3)},   {"FILE0004.gfs", "", RandomBytes(260000, 4)},
        {"FILE0005.gfs", "", RandomBytes(330000, 5)},   {"FILE0000.gfs", "", "FILE0001.gfs=K1\\a.txt\r\n"},
    };
    std::string directive =
        ".Option EXPLICIT\r\n.Set Cabinet=on\r\n.Set Compress=on\r\n.Set MaxDiskSize=1.44M\r\n"
        ".Set ReservePerCabinetSize=6144\r\n.Set DiskDirectoryTemplate=" +
        send +
        "/\r\n.Set CompressionType=MSZIP\r\n.Set CompressionLevel=7\r\n.Set CompressionMemory=21\r\n"
        ".Set CabinetNameTemplate=01_02_2024_Sessione(*).cab\r\n";
    for (const Source& source : sources) {
        const std::string path = session + "/" + source.copy;
        WriteText(path, source.bytes);
        std::string line = path;
        // Folder separators as the design writes them must work too.
        if (source.copy == "FILE0004.gfs") {
            for (char& c : line) {
                if (c == '/')
                    c = '\\';
            }
        }
        directive += ".Set DestinationDir=" + source.destination + "\r\n" + line + "\r\n";
    }
    const std::string directivePath = WriteText(session + "/01_02_2024_Sessione.ddf", directive);

    CabinetResult result = MakeCabinetsFromDirective(directivePath);
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.cabinets,
              (std::vector<std::string>{send + "/01_02_2024_Sessione(1).cab", send + "/01_02_2024_Sessione(2).cab"}));
    EXPECT_EQ(FilesIn(send), (std::vector<std::string>{"01_02_2024_Sessione(1).cab", "01_02_2024_Sessione(2).cab"}));

    // Filled in order while they fit.
    EXPECT_EQ(ListedNames(result.cabinets[0]),
              (std::vector<std::string>{"K1/FILE0001.gfs", "K1/FILE0002.gfs", "FILE0003.gfs", "FILE0004.gfs"}));
    EXPECT_EQ(ListedNames(result.cabinets[1]), (std::vector<std::string>{"FILE0005.gfs", "FILE0000.gfs"}));

    for (const std::string& cabinet : result.cabinets) {
        const std::string bytes = ReadText(cabinet);
        EXPECT_LE(bytes.size(), kFloppy);
        EXPECT_TRUE(U16(bytes, 30) & 0x0004) << "reserve flag";
        EXPECT_EQ(U16(bytes, 36), 6144u) << "header reserve";
        Cabextract({QStringLiteral("-q"), QStringLiteral("-d"), ToQString(Scratch("out")), ToQString(cabinet)});
    }
    EXPECT_NE(ReadText(result.cabinets[0]).find(std::string("K1\\FILE0002.gfs\0", 16)), std::string::npos);
    for (const Source& source : sources) {
        const std::string extracted =
            Scratch("out") + "/" + (source.destination.empty() ? "" : source.destination + "/") + source.copy;
        EXPECT_TRUE(ReadText(extracted) == source.bytes) << extracted;
    }
}

// Relative paths come from the directive's folder, which also receives the cabinets when no folder is set.
TEST_F(CabinetTest, FileTooBigForADiskGetsACabinetOfItsOwn) {
    const std::string folder = Scratch("work");
    fs::create_directories(NativePath(folder));
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"a.bin", RandomBytes(6000, 11)},
        {"big.bin", RandomBytes(30000, 12)},
        {"c.bin", RandomBytes(6000, 13)},
        {"d.bin", RandomBytes(6000, 14)},
    };
    for (const auto& [name, bytes] : sources)
        WriteText(folder + "/" + name, bytes);
    // The last line gives its own stored name, in Windows-1252.
    const std::string directive =
        ".Set MaxDiskSize=20000\n.Set CabinetNameTemplate=part*.cab\na.bin\nbig.bin\nc.bin\n"
        "\"d.bin\" \"donn\xE9"
        "e.bin\"\n";
    CabinetResult result = MakeCabinetsFromDirective(WriteText(folder + "/job.ddf", directive));
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.cabinets,
              (std::vector<std::string>{folder + "/part1.cab", folder + "/part2.cab", folder + "/part3.cab"}));
    EXPECT_EQ(ListedNames(result.cabinets[0]), std::vector<std::string>{"a.bin"});
    EXPECT_EQ(ListedNames(result.cabinets[1]), std::vector<std::string>{"big.bin"});
    EXPECT_LE(ReadText(result.cabinets[0]).size(), 20000u);
    EXPECT_GT(ReadText(result.cabinets[1]).size(), 20000u);

    // Stored as the cabinet maker stores a name in the code page: the bytes as given, not marked as UTF-8.
    const std::string third = ReadText(result.cabinets[2]);
    EXPECT_LE(third.size(), 20000u);
    const std::size_t name =
        third.find(std::string("donn\xE9"
                               "e.bin\0",
                               11));
    ASSERT_NE(name, std::string::npos);
    EXPECT_EQ(U16(third, name - 2) & 0x80, 0u);
    Cabextract({QStringLiteral("-q"), QStringLiteral("-d"), ToQString(Scratch("out")), ToQString(result.cabinets[2])});
    EXPECT_TRUE(ReadText(Scratch("out") + "/c.bin") == sources[2].second);
}

TEST_F(CabinetTest, FailureIsReportedAndLeavesNoCabinet) {
    const std::string folder = Scratch("work");
    const std::string send = folder + "/send";
    fs::create_directories(NativePath(send));
    WriteText(folder + "/a.bin", RandomBytes(6000, 21));
    WriteText(folder + "/b.bin", RandomBytes(6000, 22));
    WriteText(folder + "/blocker", "a file where a folder should be");
    fs::create_directories(NativePath(send + "/disk1"));
    WriteText(send + "/disk2", "a file where the second disk's folder should be");

    struct Case {
        std::string settings;
        std::string files;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {".Set DiskDirectoryTemplate=" + send + "\n", "a.bin\nmissing.gfs\n", folder + "/missing.gfs"},
        {".Set DiskDirectoryTemplate=" + folder + "/blocker/cabs\n", "a.bin\n", "Cannot make the folder"},
        // The first disk's cabinet is written, then taken back when the second cannot be.
        {".Set MaxDiskSize=8000\n.Set DiskDirectoryTemplate=" + send + "/disk*\n", "a.bin\nb.bin\n",
         "Cannot make the folder " + send + "/disk2/"},
        {".Set MaxDiskSize=8000\n.Set CabinetNameTemplate=one.cab\n.Set DiskDirectoryTemplate=" + send + "\n",
         "a.bin\nb.bin\n", "no \"*\""},
        {".Set DestinationDir=K1\n", "a.bin\nb.bin a.BIN\n", "K1\\a.BIN twice (lines 2 and 3"},
        {".Set Colour=blue\n", "a.bin\n", "Line 1: unknown variable \"Colour\""},
        {".Set MaxDiskSize=big\n", "a.bin\n", "MaxDiskSize \"big\" is not a size"},
        {".Set CompressionType=LZX:21\n", "a.bin\n", "not supported"},
        {".Set ReservePerCabinetSize=70000\n", "a.bin\n", "ReservePerCabinetSize"},
        {".New Cabinet\n", "a.bin\n", "unsupported directive \".New\""},
        {".Set DiskDirectoryTemplate=" + send + "\n", "\"a.bin\n", "Line 2: the file name has no closing quote"},
        {".Set DestinationDir=\"K1\n", "a.bin\n", "no closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + c.files);
        const FileChangeScope changes;
        CabinetResult result = MakeCabinetsFromDirective(WriteText(folder + "/job.ddf", c.settings + c.files));
        EXPECT_FALSE(result.ok);
        // Whatever stopped it, a cabinet not made is one failed file change for whoever counts them.
        EXPECT_EQ(changes.Failures(), 1);
        EXPECT_FALSE(changes.FirstFailedPath().empty());
        EXPECT_NE(result.message.find(c.expected), std::string::npos) << result.message;
        EXPECT_TRUE(result.cabinets.empty());
        EXPECT_EQ(FilesIn(send), (std::vector<std::string>{"disk1", "disk2"}));
        EXPECT_TRUE(FilesIn(send + "/disk1").empty());
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"a.bin", "b.bin", "blocker", "job.ddf", "send"}));
    }
    EXPECT_NE(MakeCabinetsFromDirective(folder + "/none.ddf").message.find("Cannot read the cabinet directive"),
              std::string::npos);
}

// Cabinets larger than their files alone foretell are split where the limit falls: each holds the longest run of
// files from its first that fits, the next file would not fit, and a file too big for any cabinet gets its own.
TEST_F(CabinetTest, CabinetsSplitAtTheLimitHoldTheLongestRunThatFits) {
    const std::string work = Scratch("work");
    fs::create_directories(NativePath(work));
    constexpr std::uint64_t kLimit = 40000;
    std::vector<std::pair<std::string, std::string>> sources;  // stored name, bytes
    for (unsigned i = 1; i <= 36; ++i) {
        std::string bytes = i % 2 == 1 ? PeriodicText(20000, i) : RecordingLike(50000, i);
        if (i == 17)
            bytes = RandomBytes(60000, i);
        sources.push_back({"FILE" + std::string(i < 10 ? "000" : "00") + std::to_string(i) + ".gfs", bytes});
    }
    const std::string settings =
        ".Set MaxDiskSize=" + std::to_string(kLimit) + "\r\n.Set ReservePerCabinetSize=6144\r\n.Set Compress=on\r\n";
    std::string directive =
        settings + ".Set DiskDirectoryTemplate=" + Scratch("send") + "\r\n.Set CabinetNameTemplate=part(*).cab\r\n";
    for (const auto& [name, bytes] : sources)
        directive += WriteText(work + "/" + name, bytes) + "\r\n";
    CabinetResult result = MakeCabinetsFromDirective(WriteText(work + "/split.ddf", directive));
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_GT(result.cabinets.size(), 4u);
    // Each cabinet built once, each file packed once: the splits were worked out before any build.
    long long bytes = 0;
    for (const auto& source : sources)
        bytes += static_cast<long long>(source.second.size());
    EXPECT_EQ(PackingCounts().Builds, static_cast<long long>(result.cabinets.size()));
    EXPECT_EQ(PackingCounts().BytesBuilt, bytes);

    // The same files, in order, cabinet after cabinet; the big one alone.
    std::vector<std::vector<std::string>> members;
    std::vector<std::string> all;
    for (const std::string& cabinet : result.cabinets) {
        members.push_back(GcabMembers(cabinet));
        all.insert(all.end(), members.back().begin(), members.back().end());
        const std::uint64_t size = ReadText(cabinet).size();
        if (members.back() == std::vector<std::string>{"FILE0017.gfs"}) {
            EXPECT_GT(size, kLimit);
        } else {
            EXPECT_LE(size, kLimit) << cabinet;
        }
        Gcab({QStringLiteral("-x"), QStringLiteral("-C"), ToQString(Scratch("out")), ToQString(cabinet)});
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : sources) {
        names.push_back(name);
        EXPECT_TRUE(ReadText(Scratch("out") + "/" + name) == bytes) << name;
    }
    EXPECT_EQ(all, names);
    EXPECT_NE(std::find(members.begin(), members.end(), std::vector<std::string>{"FILE0017.gfs"}), members.end());

    // Split at the limit: a cabinet with the next file as well, made without a limit, would be too big.
    std::size_t next = 0;
    for (std::size_t c = 0; c + 1 < members.size(); ++c) {
        next += members[c].size();
        std::string whole =
            ".Set ReservePerCabinetSize=6144\r\n.Set DiskDirectoryTemplate=" + Scratch("whole" + std::to_string(c)) +
            "\r\n";
        for (std::size_t f = next - members[c].size(); f <= next; ++f)
            whole += work + "/" + names[f] + "\r\n";
        CabinetResult one = MakeCabinetsFromDirective(WriteText(work + "/whole.ddf", whole));
        ASSERT_TRUE(one.ok) << one.message;
        ASSERT_EQ(one.cabinets.size(), 1u);
        EXPECT_GT(ReadText(one.cabinets[0]).size(), kLimit) << "cabinet " << c + 1 << " could take " << names[next];
    }
}

TEST(CabinetDirective, ParsesTheCabinetMakersForm) {
    const std::string text =
        "; comment\r\n"
        "  .option explicit\r\n"
        ".SET maxdisksize = 720K\r\n"
        ".Set ReservePerCabinetSize=6144\r\n"
        ".Set Compress=off\r\n"
        ".Set RptFileName=nul\r\n"
        ".Set DiskDirectoryTemplate=\"C:\\Cartella con spazi\\\"\r\n"
        "\r\n"
        "plain.txt\r\n"
        ".Set DestinationDir=K7\r\n"
        "\"with blank.txt\" stored.txt\r\n"
        ".Set DestinationDir=\r\n"
        "\\folder\\last.txt\r\n";
    CabinetDirective d;
    std::string message;
    ASSERT_TRUE(ParseCabinetDirective(text, d, message)) << message;
    EXPECT_EQ(d.maxDiskSize, 730112u);
    EXPECT_EQ(d.reserveSize, 6144u);
    EXPECT_FALSE(d.compress);
    EXPECT_EQ(d.diskDirectoryTemplate, "C:\\Cartella con spazi\\");
    EXPECT_EQ(d.cabinetNameTemplate, "*.cab");
    ASSERT_EQ(d.files.size(), 3u);
    EXPECT_EQ(d.files[0].lineNumber, 9);
    EXPECT_EQ(CabinetStoredName(d.files[0]), "plain.txt");
    EXPECT_EQ(d.files[1].source, "with blank.txt");
    EXPECT_TRUE(d.files[1].quoted);
    EXPECT_EQ(CabinetStoredName(d.files[1]), "K7\\stored.txt");
    EXPECT_EQ(d.files[2].source, "\\folder\\last.txt");
    EXPECT_EQ(CabinetStoredName(d.files[2]), "last.txt");
}
