/*
 * Loads an XML dive file into lines kept in the import state, picks the dialect by the markers on
 * the third line, clears the current dive and hands the lines to that dialect's branch. The branch
 * counts the dives in a scan state made anew for each call, and that count is returned. A list
 * pass that found dives leaves its lines and the file name behind, so fill passes that follow on
 * the same name work without reading the disk. Text is brought to Windows-1252 before it is split,
 * so the branches see one encoding.
 */
#include "import/xml/XmlDiveImport.h"

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialects.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace imports {

namespace {

// The lead byte decides how many continuation bytes must follow. Windows-1252 text with an
// accented letter nearly always fails here: E9 followed by a space has no continuation byte. Plain
// ASCII passes.
bool IsUtf8(const std::string& bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        std::size_t more = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the file is refused before its bytes are read: with 6
        // bytes, a three-byte lead at index 4 gives 4 + 2 >= 6.
        if (i + more >= n)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// The dialect markers of the third line, in the order they are tested: a later match overrides.
struct DialectMarker {
    const char* Marker;
    const char* Dialect;
    const char* SubKind;  // the DiveMares version key, or null to leave it
    std::uint8_t NoProfile;
};
// The closing bracket belongs to the marker, so "<Model>" does not match a line that holds
// "<Model2122>".
const DialectMarker kMarkers[] = {
    {"<ZeviVaz>", "ZeviVaz", nullptr, 0},         {"<DIVE>", "DiveMares", "DIVE", 0},
    {"<Model>", "DiveMares", "Model", 0},         {"<Model2122>", "DiveMares", "Model2122", 0},
    {"<Model2124>", "DiveMares", "Model2124", 0}, {"<Model2125>", "DiveMares", "Model2125", 0},
    {"<Dives>", "DiveSmartPro", nullptr, 1},      {"<Stroke_of_the_dive>", "DiveToStrokes", nullptr, 1},
};

// On a failure `lines` stays as the caller passed it, that is empty, and the import then finds no
// dialect and counts no dives.
void LoadLines(const std::string& fileName, vcl::TStrings& lines) {
    if (!vcl::FileExists(fileName)) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Questo file \xE8 stato rinominato, spostato o cancellato, eliminalo dell'elenco.",
                  "This file has been renamed, moved or deleted. Delete it from the list.",
                  "Ce fichier a \xE9t\xE9 renomm\xE9, d\xE9plac\xE9 ou effac\xE9, \xE9liminez-le de la liste."}));
        return;
    }
    std::string bytes;
    const DiveFileRead read = ReadDiveFile(fileName, bytes);
    if (read == DiveFileRead::TooLarge)
        return;
    if (read != DiveFileRead::Read) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non si dispone di memoria sufficiente per leggere questo file.",
                                 "The memory is not enough in order to read this file.",
                                 "M\xE9moire insuffisante pour lire ce fichier."}));
        return;
    }
    // The text is split and the bytes let go: the file is never held as bytes, text and lines at once.
    const std::string text = XmlFileText(std::move(bytes));
    lines.SetLines(vcl::SplitLines(text));
}

// The current dive's texts and answers every XML import starts from.
void ResetCurrentDive() {
    ImportMainMembers& main = State().Main;
    ResetCurrentDiveTexts(main.CurrentDiveValues, false);
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    details.Clear(5, 60);
    details.Clear(75, 76);
    ProfileSampleArrays& samples = SampleArrays();
    samples.SampleCount = 0;
    samples.MaxDepth = 0;
    samples.MaxAmbientPressure = 0;
}

}  // namespace

std::string XmlFileText(std::string bytes) {
    return IsUtf8(bytes) ? vcl::Utf8ToCp1252(bytes) : std::move(bytes);
}

// One pass from left to right, and decoded characters are not looked at again: "&amp;lt;" gives
// "&lt;", not "<". Other entities stay as written.
std::string DecodeOwnXmlEntities(const std::string& value) {
    if (value.find('&') == std::string::npos)
        return value;
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        if (value.compare(i, 5, "&amp;") == 0) {
            out += '&';
            i += 5;
        } else if (value.compare(i, 4, "&lt;") == 0) {
            out += '<';
            i += 4;
        } else if (value.compare(i, 4, "&gt;") == 0) {
            out += '>';
            i += 4;
        } else {
            out += value[i++];
        }
    }
    return out;
}

int ImportDiveXmlFile(const std::string& fileName, const std::string& kindKey, int diveIndex) {
    ImportFileState& file = FileState();
    ImportMainMembers& main = State().Main;
    file.ImportXmlDialect.clear();
    if (kindKey != "DiveXml")
        return 0;

    // Only the dive chosen is told about, not the ones listed.
    const ListingDecode listing(diveIndex == 0);
    XmlScanState scan;
    scan.DiveIndex = diveIndex;
    main.DiveStartDateTime.fill(0);

    // A dive of the file just listed is decoded from the lines the list pass read: the file is read once.
    ImportState& state = State();
    vcl::TStrings& lines = state.DiveXmlLines;
    // The kept lines are matched by file name alone. A list pass never reuses them, so listing
    // again is what picks up a file changed on disk.
    const bool listedLines = diveIndex != 0 && !fileName.empty() && state.DiveXmlLinesSource == fileName;
    if (!listedLines) {
        // The name goes before the lines do, so a load that fails cannot leave a name that vouches
        // for lines of another file.
        state.DiveXmlLinesSource.clear();
        lines.Clear();
        LoadLines(fileName, lines);
    }

    std::string dialect;
    // Stands for a file that is too short or has no known marker; a marker found below replaces it
    // with its own value.
    main.NoImportableProfile = 1;
    if (lines.Count() >= 4) {
        const std::string& third = lines[2];
        for (const DialectMarker& m : kMarkers) {
            if (third.find(m.Marker) == std::string::npos)
                continue;
            dialect = m.Dialect;
            if (m.SubKind)
                file.ImportSubKind = m.SubKind;
            main.NoImportableProfile = m.NoProfile;
        }
        file.ImportXmlDialect = dialect;
        if (dialect == "DiveSmartPro")
            main.ImportKindFlags[7] = 1;
    }

    StartXmlProgress(lines.Count(), diveIndex == 0);
    // The old list must go before the branch runs, because the branch adds its line per dive to
    // it. An unknown file therefore leaves the list empty.
    if (diveIndex == 0 && SelectListLines())
        SelectListLines()->Clear();

    ResetCurrentDive();

    // Stays true when no branch runs, so the progress window is also asked to close after an
    // unknown or unreadable file.
    bool scannedToEnd = true;
    if (dialect == "ZeviVaz")
        scannedToEnd = RunZeviVazBranch(lines, scan);
    else if (dialect == "DiveMares")
        scannedToEnd = RunDiveMaresBranch(lines, scan);
    else if (dialect == "DiveSmartPro")
        scannedToEnd = RunDiveSmartProBranch(lines, scan);
    else if (dialect == "DiveToStrokes")
        scannedToEnd = RunDiveToStrokesBranch(lines, scan, fileName);

    if (scannedToEnd && !State().BatchConversionActive)
        State().Requests.CloseProgressRequested = true;
    // A strokes file counts its markers in its own reader and leaves DiveCounter at 0, so its name
    // is not kept and it is loaded from disk on each call.
    if (diveIndex == 0 && scan.DiveCounter > 0 && lines.Count() > 0)
        state.DiveXmlLinesSource = fileName;
    return scan.DiveCounter;
}

}  // namespace imports
