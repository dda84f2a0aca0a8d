/*
 * Writes lists of lines as RTF and reads RTF back as lines, first in memory and then through files
 * on disk. The in-memory tests pass text through PlainToRtf and compare what RtfToLines or
 * RtfToPlain returns, or feed handwritten RTF to the reader. The file tests save and load under a
 * scratch folder, and two of them hand a saved file to an external program, skipping themselves
 * where it is not installed. Expected text is in Windows-1252, one byte per character, so è
 * appears as \xE8.
 */
#include "vcl/Rtf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"

using namespace vcl;

namespace {

TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList l;
    for (const char* s : lines)
        l.Add(s);
    return l;
}

// The list starts out empty, so the result holds just what the reader produced, in a form the
// assertions can compare and print.
std::vector<std::string> Read(std::string_view rtf) {
    TStringList l;
    RtfToLines(rtf, l);
    return l.Lines();
}

}  // namespace

// The Rtf tests work on strings alone and need no fixture; this one serves the tests that write
// files or start programs.
class RtfFiles : public PelagorTest {};

TEST(Rtf, WrittenDocumentIsSevenBitAndReadsBackLineForLine) {
    // Each entry is a different hazard for the writer: an empty line, a euro sign (byte 0x80), a
    // tab, RTF's own braces and backslashes, leading blanks that could be taken for the end of a
    // control word, text that looks like a control word, and byte 0x81, which Windows-1252 leaves
    // unassigned.
    TStringList lines = Lines({"Profondità massima: 30 m", "", "Prezzo: 5 €, «Très» Œuvre", "Tab\there",
                               "braces {a} and \\b\\", "   leading blanks  ", "\\par is text", "ÿ\x81 end"});
    std::string rtf = PlainToRtf(lines);
    // With position 0, rfind can match only at the start, so this is a prefix test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0", 0), 0u);
    EXPECT_NE(rtf.find("Arial;"), std::string::npos);
    EXPECT_NE(rtf.find("Profondit\\'e0 massima"), std::string::npos);
    // The comma directly after \'80 matters: a hex escape is exactly two digits long, so a
    // separating blank would show up as text.
    EXPECT_NE(rtf.find("5 \\'80,"), std::string::npos);
    // The loop variable is unsigned because a signed char above 0x7F would be negative and pass
    // the comparison.
    for (unsigned char c : rtf)
        EXPECT_LT(c, 0x80);
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            --depth;
            // Catches a group closed too early, even if a later opening brace would bring the
            // final depth back to 0.
            EXPECT_GE(depth, 0);
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(Read(rtf), lines.Lines());
    EXPECT_EQ(RtfToPlain(rtf), lines.Text());

    // A line break inside a line becomes a paragraph of its own.
    EXPECT_EQ(Read(PlainToRtf(Lines({"a\r\nb", "c\nd"}))), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty list reads back as no lines, not as one empty line.
    EXPECT_EQ(Read(PlainToRtf(TStringList())), std::vector<std::string>{});
    // The 16 is written as \fs16, and RTF counts \fs in half points, so the text is 8 point. The
    // blank after it ends the control word and is not part of the first line.
    RtfFont font{"MS Sans Serif", 16};
    EXPECT_NE(PlainToRtf(lines, font).find("MS Sans Serif;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16 "), std::string::npos);
}

TEST(Rtf, ReadsCharactersEscapesAndUnicodeFallbacks) {
    struct Case {
        const char* rtf;
        // Text after the last \par makes a line, but a final \par adds no empty one. Some expected
        // strings are split in two because a C++ hex escape takes in all hex digits that follow:
        // "\xA0c" would be read as one escape.
        std::vector<std::string> lines;
    } cases[] = {
        {"{\\rtf1 uno\\par due\\line tre\\par}", {"uno", "due", "tre"}},
        {"{\\rtf1 ultimo senza par}", {"ultimo senza par"}},
        {"{\\rtf1 a\\par\\par b\\par}", {"a", "", "b"}},
        {"{\\rtf1 \\\\ \\{x\\} a\\tab b\\~c}",
         {"\\ {x} a\tb\xA0"
          "c"}},
        {"{\\rtf1 \\'e8 \\'C8\\'80\\'zz!}", {"\xE8 \xC8\x80zz!"}},
        {"{\\rtf1 righe\r\nspezzate\r\n nel file}", {"righespezzate nel file"}},
        {"{\\rtf1 a\\\r\nb}", {"a", "b"}},  // backslash before a line end: an old spelling of \par
        {"{\\rtf1 \\ldblquote x\\rdblquote  \\endash \\emdash \\bullet }", {"\x93x\x94 \x96\x97\x95"}},
        // \uN with its fallback: skipped by \ucN characters, \'hh counting as one.
        {"{\\rtf1\\uc1 a\\u8364?b\\u8212\\'3fc}",
         {"a\x80"
          "b\x97"
          "c"}},
        {"{\\rtf1\\uc0 x\\u233 y}", {"x\xE9y"}},
        {"{\\rtf1\\uc2 \\u269 xyz}", {"?z"}},
        {"{\\rtf1 \\u-4064?\\u-10179?\\u-8704?!}",
         {"?"
          "?!"}},  // private use, then a surrogate pair
        {"{\\rtf1 {\\uc2 \\u233 ab}\\u233 cd}",
         {"\xE9\xE9"
          "d"}},  // \uc ends with its group
        {"{\\rtf1 x\\bin4 }{\\y}", {"x"}},
        {"{\\rtf1 a}tail{\\rtf1 b}", {"a"}},
        {"{\\rtf1 troncato {\\b grassetto", {"troncato grassetto"}},
        {"{\\rtf1 \\u", {}},
        {"{\\rtf1 a\\'", {"a"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.rtf), c.lines) << c.rtf;
}

// Groups are dropped either because their destination is a known one, such as fonttbl or header,
// or because they begin with \*, which covers words the reader has never heard of. A field keeps
// its result and loses its instruction.
TEST(Rtf, SkipsTablesMetadataPicturesAndOptionalDestinations) {
    // Skipped groups sit in the middle of lines, so the text around them must join up: "Testo" and
    // " visibile" become one line. The \par inside the header must not end a line either.
    const char* rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titolo}{\\author Autore}}{\\*\\generator Writer;}"
        "\\pard Testo{\\*\\bkmkstart segno}{\\*\\unknowndest invisibile} visibile\\par "
        "{\\pict\\pngblip\\picw10 89504e470d0a1a0a}{\\*\\shppict{\\pict 00ff}}{\\nonshppict{\\pict 00}}dopo\\par "
        "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt collegamento}}\\par "
        "{\\header intestazione\\par}{\\footer pi\\'e8 di pagina\\par}fine\\par}";
    EXPECT_EQ(Read(rtf), (std::vector<std::string>{"Testo visibile", "dopo", "collegamento", "fine"}));
}

TEST(Rtf, ReadsDocumentOfAnotherWordProcessor) {
    // As a word processor saves a short letter: tables, revision ids, styles, list text, a bold run, smart
    // quotes and accents both as \'hh and as \u with fallback, and a last paragraph without \par.
    const char* rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505\\deflang1040"
        "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}\r\n"
        "{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\defchp \\fs22\\loch\\af31506}{\\*\\defpap \\ql \\li0\\ri0\\sa200\\sl276\\slmult1}\r\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault \\snext0 \\sqformat \\spriority0 Normal;}}\r\n"
        "{\\*\\rsidtbl \\rsid1077034\\rsid2432561}{\\*\\generator Word 16;}{\\info{\\title Lettera}"
        "{\\creatim\\yr2024\\mo3\\dy1}{\\*\\company Ditta}}\\paperw11906\\paperh16838\\margl1134\r\n"
        "{\\*\\xmlnstbl {\\xmlns1 http://schemas.example/office}}\\sectd \\linex0\\endnhere\\sectlinegrid360\r\n"
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}\r\n"
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\rtlch\\fcs1 \\af31507\\afs22 "
        "\\ltrch\\fcs0 \\f1\\fs22\\lang1040\\langfe1033\\cgrid\\insrsid2432561 "
        "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\b\\insrsid2432561 Gentile Sig.ra Rossi,}"
        "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid2432561 \\par }"
        "\\pard \\ltrpar\\ql \\li0\\ri0\\sa200 {\\insrsid2432561 la sua immersione \\'e8 stata "
        "registrata il 1\\u176\\'b0 marzo: \\ldblquote ottimo\\rdblquote  \\u8211\\'96 20 \\u8364\\'80.\\par }"
        "{\\listtext\\pard\\plain \\f1 \\'95\\tab}Punto elenco\\par "
        "{\\*\\themedata 504b030414000600080000002100e9de0fbfff0000001c020000130000005b436f6e74656e745f5479}\r\n"
        "{\\*\\datastore 0105000002000000180000004d73786d6c322e534158584d4c5265616465722e362e30}\r\n"
        "\\pard Cordiali saluti{\\insrsid1077034 \r\n}}\r\n\0\0";
    EXPECT_EQ(Read(std::string_view(rtf, std::char_traits<char>::length(rtf) + 2)),
              (std::vector<std::string>{"Gentile Sig.ra Rossi,",
                                        "la sua immersione \xE8 stata registrata il 1\xB0 marzo: \x93ottimo\x94 "
                                        "\x96 20 \x80.",
                                        "\x95\tPunto elenco", "Cordiali saluti"}));
}

TEST_F(RtfFiles, SaveAndLoadAsARichEditControlDoes) {
    std::string path = Scratch("Diving.rtf");
    TStringList lines = Lines({"Titolare del trattamento", "Indirizzo", "Telefoni", "E-mail e sito web"});
    ASSERT_TRUE(SaveRtfFile(path, lines));
    EXPECT_TRUE(IsRtf(ReadText(path)));
    TStringList loaded;
    ASSERT_TRUE(LoadRtfFile(path, loaded));
    EXPECT_EQ(loaded, lines);

    // A file that is not rich text loads as plain lines; a missing one leaves the list as it was.
    WriteText(Scratch("plain.rtf"), "prima riga\r\nè seconda\r\n");
    // The list still holds the four lines loaded before, so this also shows that loading replaces
    // the content instead of adding to it.
    ASSERT_TRUE(LoadRtfFile(Scratch("plain.rtf"), loaded));
    EXPECT_EQ(loaded.Lines(), (std::vector<std::string>{"prima riga", "\xE8 seconda"}));
    EXPECT_FALSE(LoadRtfFile(Scratch("missing.rtf"), loaded));
    // The 2 is the count left by the plain text load above.
    EXPECT_EQ(loaded.Count(), 2);

    // A folder in the target's place: the save fails and nothing is left behind.
    std::filesystem::create_directories(NativePath(Scratch("blocked")));
    EXPECT_FALSE(SaveRtfFile(Scratch("blocked"), lines));
    // Here an ordinary file stands where the path needs a folder, so the target cannot be created.
    WriteText(Scratch("file"), "x");
    EXPECT_FALSE(SaveRtfFile(Scratch("file/inside.rtf"), lines));
}

// Another reader must open what we write. Runs where an office suite is installed; needs none otherwise.
TEST_F(RtfFiles, OfficeSuiteReadsWrittenDocument) {
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "no office suite installed";
    TStringList lines = Lines({"Prima riga con è e €", "", "{graffe} e \\barra", "ultima"});
    std::string path = Scratch("check.rtf");
    ASSERT_TRUE(SaveRtfFile(path, lines));
    QProcess process;
    process.start(
        office, {QStringLiteral("--headless"), ToQString("-env:UserInstallation=file://" + root + "/office-profile"),
                 QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                 ToQString(root), ToQString(path)});
    // The limit is in milliseconds, three minutes here, because a first start has to build the new
    // profile.
    ASSERT_TRUE(process.waitForFinished(180000));
    std::string utf8;
    // The converter names its output after the input, and a conversion that failed shows up here
    // as a missing check.txt.
    ASSERT_TRUE(ReadFileBytes(Scratch("check.txt"), utf8));
    // Left in place, the mark would become part of the first line and break the comparison.
    if (utf8.rfind("\xEF\xBB\xBF", 0) == 0)
        utf8.erase(0, 3);  // byte order mark
    TStringList converted;
    converted.SetText(Utf8ToCp1252(utf8));
    EXPECT_EQ(converted, lines);
}

// The same with a small converter to HTML, where it is installed.
TEST_F(RtfFiles, RtfConverterReadsWrittenDocument) {
    QString converter = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (converter.isEmpty())
        GTEST_SKIP() << "no rtf converter installed";
    std::string path = Scratch("check.rtf");
    ASSERT_TRUE(SaveRtfFile(path, Lines({"Profondità: 30 m", "5 €, «Très» Œuvre", "{graffe} \\barra"})));
    QProcess process;
    process.start(converter, {QStringLiteral("--html"), ToQString(path)});
    ASSERT_TRUE(process.waitForFinished(60000));
    QByteArray out = process.readAllStandardOutput();
    std::string html(out.constData(), static_cast<size_t>(out.size()));  // ASCII: characters come as entities
    // Each fragment ends in <br>, so the paragraph break is tested along with the text. The
    // entities show that the escapes were understood as Windows-1252, with \'80 coming out as
    // &euro;.
    for (const char* expected : {"Profondit&agrave;: 30 m<br>", "5 &euro;, &laquo;Tr&egrave;s&raquo; &OElig;uvre<br>",
                                 "{graffe} \\barra<br>"}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
    }
}
