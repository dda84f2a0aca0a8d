/*
 * Checks the file helpers on real files in a scratch folder, along with the filters of the open
 * and save dialogs. CopyFileChecked refuses empty names, identical names and a missing source, and
 * after copying it compares the sizes of both files. Failures come back as false; some also open a
 * message box, whose answer the test gives beforehand and whose text it reads from the records.
 * Messages and filters are written to LanguageSlots in three languages, and the one shown is
 * picked by LanguageIndex.
 */
#include <gtest/gtest.h>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class FileChecks : public PelagorTest {};

TEST_F(FileChecks, CopyWritesTheDestinationAndChecksItsSize) {
    const std::string source = WriteText(Scratch("a.txt"), "hello");
    // The old content is longer than the new, so a copy that did not cut the file down would leave
    // extra text and a size other than 5.
    const std::string destination = WriteText(Scratch("b.txt"), "an older and longer text");
    EXPECT_TRUE(CopyFileChecked(source, destination));
    EXPECT_EQ(ReadText(destination), "hello");
    // An empty file copies too: both sizes are 0.
    EXPECT_TRUE(CopyFileChecked(WriteText(Scratch("empty.txt"), ""), Scratch("empty copy.txt")));
    EXPECT_TRUE(FileExists(Scratch("empty copy.txt")));
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(FileChecks, EmptyNamesFailSilently) {
    const std::string source = WriteText(Scratch("a.txt"), "hello");
    // The first pair names its type because the element type of the list is deduced from it; the
    // second can then be a plain braced pair.
    for (auto [from, to] : {std::pair{source, std::string()}, {std::string(), source}})
        EXPECT_FALSE(CopyFileChecked(from, to));
    // An empty name on either side returns false before any message is made.
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(FileChecks, CopyOntoItselfIsRefused) {
    const std::string source = WriteText(Scratch("a.txt"), "hello");
    modal::Answer(mrOk);
    EXPECT_FALSE(CopyFileChecked(source, source));
    // The slots are filled in all three languages whichever one is shown, so they can be compared
    // without switching the language. The English text names no file.
    EXPECT_EQ(shared::State().Language.LanguageSlots,
              (std::array<std::string, 3>{
                  "Il file di partenza (" + source + ") e di destinazione (" + source +
                      ") coincidono; non è quindi possibile effettuare la copia.",
                  "The destination and departure file coincide; it is not therefore possible to carry "
                  "out the copy.",
                  "Le fichier " + source +
                      " de départ et de destination coincident; il est donc impossible d'effectuer la "
                      "copie."}));
    // The refusal has to come before the destination is opened for writing, or the file would be
    // emptied by its own copy.
    EXPECT_EQ(ReadText(source), "hello");

    // Under the sessions' root folder the same refusal is silent.
    shared::State().ProgramPaths.SessionsRootFolder = root + "/";
    // No answer is prepared for this call, as no box should open; the count of 1 below is the
    // record of the first refusal.
    EXPECT_FALSE(CopyFileChecked(source, source));
    EXPECT_EQ(modal::Records().size(), 1u);
}

TEST_F(FileChecks, MissingSourceIsReported) {
    // Only the name is made; nothing is written under it.
    const std::string source = Scratch("gone.txt");
    shared::State().Language.LanguageIndex = 2;
    modal::Answer(mrOk);
    EXPECT_FALSE(CopyFileChecked(source, Scratch("b.txt")));
    EXPECT_EQ(
        shared::State().Language.LanguageSlots,
        (std::array<std::string, 3>{"Il file " + source +
                                        " è stato rimosso dalla sua posizione originale; non è quindi possibile "
                                        "effettuare la copia.",
                                    "The file " + source +
                                        " it has been removed from its position originates them; it is not therefore "
                                        "possible to carry out the copy.",
                                    "Le fichier " + source +
                                        " a été effacé de sa position d'origine, il est donc impossible d'effectuer la "
                                        "copie."}));
    // The box shows the slot of the current language, here index 2, French.
    EXPECT_EQ(modal::Records().back().text, shared::State().Language.LanguageSlots[2]);
    // The source is checked first, so a failed copy leaves no empty destination behind.
    EXPECT_FALSE(FileExists(Scratch("b.txt")));
}

TEST_F(FileChecks, UnwritableDestinationEndsInTheSizeMessage) {
    const std::string source = WriteText(Scratch("a.txt"), "hello");
    // An ordinary file takes the place of the parent folder, so nothing can be created below it.
    const std::string blocker = WriteText(Scratch("not a folder"), "x");
    const std::string destination = blocker + "/b.txt";
    shared::State().Language.LanguageIndex = 1;
    modal::Answer(mrOk);
    EXPECT_FALSE(CopyFileChecked(source, destination));
    // The failed write is noticed only by comparing sizes: "hello" has 5 bytes, and a destination
    // that does not exist counts as 0.
    EXPECT_EQ(modal::Records().back().text, "5 bytes in " + source + "\n0 bytes in " + destination);
}

// 260 characters are still accepted and 261 are not. The check looks at the text alone, so the
// path need not exist.
TEST_F(FileChecks, PathLengthLimit) {
    const std::string limit(260, 'a');
    EXPECT_TRUE(CheckPathLength(limit));
    modal::Answer(mrOk);
    EXPECT_FALSE(CheckPathLength(limit + "b"));
    EXPECT_EQ(modal::Records().back().text, "Path \"" + limit + "b\" length exceeded .");

    // An over-long path only gets its message: the copy is still made.
    const std::string source = WriteText(Scratch("a.txt"), "hello");
    // The folder grows by 41 characters a turn until it has at least 250. The separator, twenty
    // letters and ".txt" add 25 more, so the destination has at least 275, while each single name
    // stays short enough for the file system.
    std::string folder = root;
    while (folder.size() < 250)
        folder += "/" + std::string(40, 'f');
    ForceDirectories(folder);
    const std::string destination = folder + "/" + std::string(20, 'd') + ".txt";
    // Makes sure the path really is over the limit; otherwise the rest would pass without testing
    // the message.
    ASSERT_GT(destination.size(), 260u);
    modal::Answer(mrOk);
    EXPECT_TRUE(CopyFileChecked(source, destination));
    EXPECT_EQ(ReadText(destination), "hello");
}

// 0 is the answer for a missing file, an empty file and a folder alike, so a caller cannot tell
// from the size whether a file exists.
TEST_F(FileChecks, FileSizes) {
    EXPECT_EQ(FileSizeOf(Scratch("missing.txt")), 0);
    EXPECT_EQ(FileSizeOf(WriteText(Scratch("empty.txt"), "")), 0);
    EXPECT_EQ(FileSizeOf(WriteText(Scratch("five.txt"), "12345")), 5);
    EXPECT_EQ(FileSizeOf(root), 0);
}

TEST_F(FileChecks, ShortPathKeepsTheFileNameAndFailsQuietly) {
    // No short names on this system: an existing folder is its own short form.
    const std::string folder = root + "/Some Folder/";
    ForceDirectories(folder);
    // Only the folder part is looked up and the file name is put back unchanged, so the file
    // itself need not exist.
    EXPECT_EQ(GetShortFilePath(folder + "my long name.txt"), folder + "my long name.txt");
    EXPECT_EQ(GetShortFilePath(""), "");
    EXPECT_EQ(GetShortFilePath(root + "/missing/x.txt"), "");
    EXPECT_TRUE(modal::Records().empty());

    // The result on failure is the same empty text with or without DiagnosticMode; the mode only
    // adds a box that gives the reason.
    shared::State().DiagnosticMode = true;
    modal::Answer(mrOk);
    EXPECT_EQ(GetShortFilePath(root + "/missing/x.txt"), "");
    EXPECT_EQ(modal::Records().back().text, "GetShortPathName fails (0)");
    modal::Answer(mrOk);
    // With its two separators this folder part has 1026 characters, and it is reported with a
    // message of its own.
    EXPECT_EQ(GetShortFilePath("/" + std::string(1024, 'a') + "/x.txt"), "");
    EXPECT_EQ(modal::Records().back().text, "Length>260");

    // A folder of exactly 1024 characters does not fit the buffer with its terminating zero.
    std::string deep = root;
    // Builds a path of exactly 1023 characters out of names of at most 200, since one name of that
    // length could not be created. The separator added in the call below makes it 1024.
    while (deep.size() < 1023) {
        const size_t left = 1023 - deep.size();
        size_t part = std::min<size_t>(200, left - 1);
        // With 202 characters left, a name of 200 and its separator would leave 1, too little for
        // a separator and a name. Taking 199 leaves 2, which the next turn fills with "/d".
        if (left - part - 1 == 1)
            --part;  // never leave room for a bare separator
        deep += "/" + std::string(part, 'd');
    }
    ASSERT_EQ(deep.size(), 1023u);
    ASSERT_TRUE(ForceDirectories(deep));
    modal::Answer(mrOk);
    EXPECT_EQ(GetShortFilePath(deep + "/x.txt"), "");
    // 1024 characters and the terminating zero make the 1025 reported.
    EXPECT_EQ(modal::Records().back().text, "Buffer required (1025)");
}

// Each setter replaces the old filter and default extension and fills the three language slots.
// The open dialog also loses its overwrite prompt, while the save dialog keeps the one it had.
TEST_F(FileChecks, DialogFiltersInTheCurrentLanguage) {
    TOpenDialog open;
    open.OverwritePrompt = true;
    open.Filter = "Pictures|*.jpg";
    shared::State().Language.LanguageIndex = 1;
    SetOpenDialogFilter(open);
    // The open dialog gets all its extensions joined by bars, the save dialog below just one.
    EXPECT_EQ(open.DefaultExt, "gfs|log|txt|zxl|zxu|CSV|xml");
    EXPECT_EQ(open.Filter,
              "Dive profiles (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml");
    EXPECT_FALSE(open.OverwritePrompt);
    EXPECT_EQ(shared::State().Language.LanguageSlots[0],
              "Profili d'immersione (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml");
    EXPECT_EQ(shared::State().Language.LanguageSlots[2],
              "Profils de plongée (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml");

    TSaveDialog save;
    save.OverwritePrompt = true;
    shared::State().Language.LanguageIndex = 2;
    SetSaveDialogFilter(save);
    EXPECT_EQ(save.DefaultExt, "gfs");
    // Descriptions and patterns alternate between the bars, so a translation may change the
    // descriptions but must keep the number and order of the parts.
    EXPECT_EQ(save.Filter, "Profils de plongée|*.gfs|Texte au format Rich Text|*.rtf|Graphiques au fomat BitMap|*.bmp");
    EXPECT_TRUE(save.OverwritePrompt);
    EXPECT_EQ(shared::State().Language.LanguageSlots[0],
              "Profili d'immersione|*.gfs|Testo in formato Rich Text|*.rtf|Grafici in formato BitMap|*.bmp");
    EXPECT_EQ(shared::State().Language.LanguageSlots[1],
              "Profiles of dive|*.gfs|Text format Rich Text|*.rtf|Graphics format BitMap|*.bmp");
}
