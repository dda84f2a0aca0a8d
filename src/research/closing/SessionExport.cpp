// Subacqueo::ExportForCentre: one diver's share of a session's data handed to the session's summary files.
#include "research/closing/SessionExport.h"

#include <algorithm>
#include <cstddef>
#include <exception>

#include "common/CoordinateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "research/closing/Dl7Series.h"
#include "research/closing/SummaryFiles.h"
#include "research/diver/PlacedDl7Files.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/ListedNames.h"
#include "research/records/RecordLine.h"
#include "research/records/RecordsTable.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A list or summary of the station read whole, within the station files' bound; false when it was not read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::string bytes;
    if (ReadStationFile(path, bytes) != StationFileRead::Read)
        return false;
    lines = vcl::SplitLines(bytes);
    return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    ReadLines(path, lines);
    return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void ReportUnwritten(const std::string& path) {
    ReportUnwrittenFile(path);
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    if (vcl::WriteFileAtomic(path, JoinedLines(lines)))
        return true;
    ReportUnwritten(path);
    return false;
}

// The append step of every summary: a file that exists takes the lines (none without the diver's consent) in the
// batch, which writes it whole; under NoDataToSend it is written and deleted at once, unless it is kept
// (`deletable` false).
void AppendToSummary(SummaryBatch& batch, const std::string& path, const std::vector<std::string>& lines, bool consent,
                     bool deletable = true) {
    const SummaryRead read = batch.Take(path);
    if (read == SummaryRead::Missing)
        return;
    // A summary that cannot be read is left whole: written back it would lose every line it holds.
    if (read == SummaryRead::Unreadable) {
        ReportUnwritten(path);
        return;
    }
    batch.Append(path, consent ? lines : std::vector<std::string>());
    if (deletable && State().Export.NoDataToSend) {
        if (!batch.WriteNow(path))
            ReportUnwritten(path);
        vcl::DeleteFile(path);
    }
}

// A record file's lines joined, unscrambled when the text is not a plain record line.
std::string StoredRecordText(const std::string& path) {
    std::string text;
    if (!ReadRecordText(path, RecordTake::AllLines, text))
        return std::string();
    if (!text.empty() && text[0] != '"')
        text = DeCriptoLinea(text);
    return text;
}

int DiveCountOf(const std::string& slot) {
    try {
        return TextToInt(slot, std::string());
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

// yyyy-mm-dd as dd-mm-yyyy, blanks made "0".
std::string DayMonthYear(const std::string& date) {
    std::string out = vcl::Copy(date, 9, 2) + "-" + vcl::Copy(date, 6, 2) + "-" + vcl::Copy(date, 1, 4);
    std::replace(out.begin(), out.end(), ' ', '0');
    return out;
}

void NoteDiveWithoutProfile(ExportTables& tables, const std::string& dive) {
    std::vector<std::string>& noted = tables.DivesWithoutProfile;
    if (std::find(noted.begin(), noted.end(), dive) == noted.end())
        noted.push_back(dive);
}

// The block of a diver's dive forms: each one prepared, saved and read back; the exported ones fill the tables.
void ExportDiveForms(Subacqueo& diver, const Sessione& session, ExportTables& tables) {
    const std::vector<std::string> names = ReadLines(diver.PlannedDivesListFile);
    const int n = static_cast<int>(names.size());
    SessionExportState& exported = State().Export;
    exported.SavedMainCaption = MainCaption();
    const vcl::FileChangeScope changes;
    for (int k = 0; k < n && !changes.Failed(); ++k) {
        const std::string& name = names[static_cast<std::size_t>(k)];
        // The form is saved, and its name written to the surface-interval list: only a form of the diver's folder.
        const std::string path = ListedFileInFolder(diver.DiverFolder, name, ".txt", diver.PlannedDivesListFile);
        if (path.empty())
            continue;
        shared::State().CurrentFileSlots.DiveFormFile = path;
        if (!vcl::FileExists(path))
            continue;
        diver.ComputerFilesText();
        diver.DopplerFilesText();
        DiveForms().DiveComputerFilesText = State().Diver.ComputerFileNamesText;
        ModuloImmersione form(kCurrentDiveForm);
        // What the summaries and the vCard take of the form is its state as it was opened, before translation.
        const RecordValues opened = form.values;
        tables.LastDate = DayMonthYear(opened[1]);
        tables.LastStartTime = opened[5];
        const std::string stamp = DiveStampOf(opened[1], opened[5], opened[21], opened[22], diver.DiverKey);
        SetMainCaption(DiveProgressText(diver.values[6], diver.values[7], tables.LastDate, opened[5], k + 1, n));

        form.PrependToDopplerNotes(session.BaseCode + " " + session.Operator);
        if (CurrentLanguage() != 0)
            form.TranslateValuesToItalian();
        form.WriteDecimalsWithComma();
        form.Save();
        form.CopyDayFormAnswers(diver.DiverFolder);
        try {
            diver.WriteVCard(
                VCardDiveLine(stamp, opened[26], opened[17], opened[15], opened[31], opened[9], opened[65]));
        } catch (const std::exception&) {
            Report(MakeFinding(FindingKind::FailedOperation, "RegistravCard error."));
        }
        std::vector<std::string> intervals;
        if (!diver.SurfaceIntervalsListFile.empty()) {
            if (!vcl::FileExists(diver.SurfaceIntervalsListFile) ||
                ReadLines(diver.SurfaceIntervalsListFile, intervals))
                WriteLines(diver.SurfaceIntervalsListFile, SetSurfaceInterval(intervals, name, opened[4]));
            else
                ReportUnwritten(diver.SurfaceIntervalsListFile);
        }
        const ModuloImmersione::Dl7AppendOutcome profiles = form.AppendToDl7Export();

        const std::string text = StoredRecordText(path);
        // A dive whose validation mark is empty was not carried out: it is prepared but not exported.
        if (name.empty() || text.size() < 2 || text.compare(0, 2, "\"\"") == 0)
            continue;
        tables.ExportedDiveNames.push_back(name);
        if (profiles.Appended.empty() && !profiles.Missing.empty())
            NoteDiveWithoutProfile(tables, name);
        tables.DiveLines.push_back(Quoted(diver.DiverKey) + "\t" + text);
        tables.SummaryDiveLines.push_back(Quoted(diver.DiverKey) + "\t\"" + stamp + text.substr(2));
        DayTexts day;
        for (std::size_t s = 0; s < day.size(); ++s)
            day[s] = form.DiveDataBlock[s];
        tables.DiveDayTexts.push_back(day);
        tables.DiveStamps.push_back(stamp);
    }
}

// The block of the diver's DL7 files: each takes the gap of its own dive form, the series are merged. Only the
// copies the import placed are merged (rewritten and deleted); any other file the list names is left as it is.
// An exported dive with listed copies of which none reached a series written is noted as without its profile.
void JoinDl7Series(const Subacqueo& diver, ExportTables& tables) {
    if (diver.Dl7FilesListFile.empty() || !vcl::FileExists(diver.Dl7FilesListFile))
        return;
    const Dl7ListSplit split = SplitDl7List(Dl7PlacesOf(diver), ReadLines(diver.Dl7FilesListFile));
    ReportLeftOutDl7Files(split.LeftOut, diver.Dl7FilesListFile);
    const std::vector<std::string>& files = split.Placed;
    const std::vector<std::string> intervals =
        diver.SurfaceIntervalsListFile.empty() ? std::vector<std::string>() : ReadLines(diver.SurfaceIntervalsListFile);
    const Dl7SeriesOutcome merged = MergeDl7Series(files, PlanDl7Series(Dl7FileGaps(files, intervals)));
    const auto inSeries = [&merged](const std::string& file) {
        return std::find(merged.Written.begin(), merged.Written.end(), file) != merged.Written.end() ||
               std::find(merged.Deleted.begin(), merged.Deleted.end(), file) != merged.Deleted.end();
    };
    for (const std::string& dive : tables.ExportedDiveNames) {
        const std::vector<std::string> own = Dl7FilesOfDive(files, dive);
        if (!own.empty() && std::none_of(own.begin(), own.end(), inSeries))
            NoteDiveWithoutProfile(tables, dive);
    }
}

void AppendRecordsTable(SummaryBatch& batch, const Subacqueo& diver, const Sessione& session,
                        const ExportTables& tables) {
    const std::string& path = session.RecordsSummaryFile;
    const SummaryRead read = batch.Take(path);
    if (read == SummaryRead::Missing)
        return;
    SessionExportState& exported = State().Export;
    RecordsTableDiver who;
    who.DiverKey = diver.DiverKey;
    who.DisplayName = diver.DisplayName;
    for (std::size_t i = 0; i < who.Codes.size(); ++i)
        who.Codes[i] = diver.values[i];
    who.ComputerFilesText = State().Diver.ComputerFileNamesText;
    if (read == SummaryRead::Unreadable) {
        ReportUnwritten(path);
        return;
    }
    std::vector<std::string> lines;
    for (const RecordsTableRow& row : BuildRecordsRows(tables.DayLines, tables.DiveLines, who)) {
        // A row of another width would shift every column after the break at the data centre.
        if (static_cast<int>(row.Columns.size()) != kRecordsTableColumns) {
            ++exported.RowsRefused;
            const std::string count = vcl::IntToStr(static_cast<long long>(row.Columns.size()));
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{"La riga del " + row.Date + " del sub " + diver.DiverKey + " ha " + count +
                                         " colonne invece di 225 e non è stata scritta.",
                                     "The row of " + row.Date + " of the diver " + diver.DiverKey + " has " + count +
                                         " columns instead of 225 and was not written.",
                                     "La ligne du " + row.Date + " du plongeur " + diver.DiverKey + " a " + count +
                                         " colonnes au lieu de 225 et n'a pas été écrite."}));
            continue;
        }
        if (!diver.ConsentGiven)
            continue;
        const std::string text = JoinRecordsRow(row, who);
        lines.push_back(shared::State().OptionFlags.ScrambleRecords ? CriptoLinea(text) : text);
        ++exported.RowsWritten;
    }
    AppendToSummary(batch, path, lines, true);
}

}  // namespace

ExportFrameHooks& ExportFrame() {
    static ExportFrameHooks hooks;
    return hooks;
}

std::string MainCaption() {
    if (ExportFrame().ReadCaption)
        return ExportFrame().ReadCaption();
    return State().Export.MainCaption;
}

void SetMainCaption(const std::string& caption) {
    State().Export.MainCaption = caption;
    if (ExportFrame().ShowCaption)
        ExportFrame().ShowCaption(caption);
}

std::string DiveStampOf(const std::string& date, const std::string& startTime, const std::string& latitude,
                        const std::string& longitude, const std::string& diverKey) {
    return date + "T" + startTime + ":00 " + FormatLatitude(latitude) + " " + FormatLongitude(longitude) + " " +
           diverKey;
}

std::string DayFormLineOf(const std::string& diverKey, std::string storedText) {
    if (storedText.empty())
        return std::string();
    if (storedText[0] != '"')
        storedText = DeCriptoLinea(storedText);
    if (storedText.compare(0, 2, "\"\"") == 0)
        storedText.replace(0, 2, "\"X\"");
    return Quoted(diverKey) + "\t" + storedText;
}

std::string DiveProgressText(const std::string& lastName, const std::string& firstName, const std::string& date,
                             const std::string& startTime, int k, int n) {
    const std::string kText = vcl::IntToStr(k);
    const std::string nText = vcl::IntToStr(n);
    return Slots(Text3{"Scrittura dei dati dell'immersione effettuata dal sub " + lastName + " " + firstName +
                           " in data " + date + " " + startTime + " (" + kText + "° su " + nText + ").",
                       "Dive of diver " + lastName + " " + firstName + " " + date + " " + startTime + " (" + kText +
                           " of " + nText + ").",
                       "Ecriture des données de la plongée effectuée par le plongeur " + lastName + " " + firstName +
                           " le " + date + " " + startTime + " (" + kText + "° sur " + nText + ")."});
}

std::string VCardDiveLine(const std::string& stamp, const std::string& point, const std::string& bottomMix,
                          const std::string& tankVolume, const std::string& weight, const std::string& depth,
                          const std::string& buddy) {
    std::string line = stamp.substr(0, 42);
    const auto add = [&line](const std::string& value, const char* unit) {
        if (!value.empty())
            line += " " + value + unit;
    };
    add(point, "");
    add(bottomMix, "");
    add(tankVolume, " lt");
    add(weight, "");
    add(depth, " m");
    add(buddy, "");
    return line;
}

std::vector<std::string> SetSurfaceInterval(std::vector<std::string> lines, const std::string& name,
                                            const std::string& interval) {
    // An export run again (a closing interrupted and repeated) must not list the form twice.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&name](const std::string& line) {
                                   return line.size() == name.size() + 5 && line.compare(0, name.size(), name) == 0;
                               }),
                lines.end());
    lines.push_back(name + interval);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
    return lines;
}

namespace {

// One diver's export, his summary lines gathered in `batch`.
void ExportDiver(Subacqueo& diver, SummaryBatch& batch) {
    SessionExportState& exported = State().Export;
    exported.ExportedDives = 0;
    exported.RowsWritten = 0;
    exported.RowsRefused = 0;
    const Sessione session(Sessione::OpenOnly{});
    if (!session.Loaded)
        return;
    // A file not written ends the export: the closing that asked for it fails and is undone, so the steps after it
    // would only tell of more files.
    const vcl::FileChangeScope changes;
    const auto stopped = [&changes] {
        if (!changes.Failed())
            return false;
        State().Diver.DopplerFileNamesText.clear();
        return true;
    };

    // The diver line, the enrolment line (the scrambled line when the diver summary exists, else the plain line
    // without quotes and with "§" between the values).
    std::string diverLine = vcl::FileExists(diver.RecordFile) ? StoredRecordText(diver.RecordFile) : std::string();
    if (vcl::FileExists(session.DiversSummaryFile)) {
        diverLine = CriptoLinea(diverLine);
        AppendToSummary(batch, session.DiversSummaryFile, {diverLine}, diver.ConsentGiven);
    }
    if (vcl::FileExists(session.EnrolmentSummaryFile)) {
        diverLine = StripQuotesAndTabs(diverLine);
        AppendToSummary(batch, session.EnrolmentSummaryFile, {diverLine}, diver.ConsentGiven);
    }
    if (exported.NoDataToSend && vcl::FileExists(session.LinksFile))
        vcl::DeleteFile(session.LinksFile);
    if (stopped())
        return;

    ExportTables tables;
    if (!diver.DayFormsListFile.empty() && vcl::FileExists(diver.DayFormsListFile)) {
        for (const std::string& name : ReadLines(diver.DayFormsListFile)) {
            // A refused name keeps its place in the table, as a missing form does, and its form is never opened:
            // the translation below saves it.
            const std::string form = ListedFileInFolder(diver.DiverFolder, name, ".txt", diver.DayFormsListFile);
            if (form.empty()) {
                tables.DayLines.emplace_back();
                continue;
            }
            DayForms().CurrentDayFormFile = form;
            if (CurrentLanguage() != 0) {
                ModuloGiorno day;
                day.TranslateToItalian();
            }
            const std::string& path = DayForms().CurrentDayFormFile;
            tables.DayLines.push_back(vcl::FileExists(path) ? DayFormLineOf(diver.DiverKey, StoredRecordText(path))
                                                            : std::string());
        }
        // A listed day form whose file is missing or empty has no line to write.
        std::vector<std::string> scrambled;
        for (const std::string& line : tables.DayLines)
            if (!line.empty())
                scrambled.push_back(CriptoLinea(line));
        AppendToSummary(batch, session.DayFormsSummaryFile, scrambled, diver.ConsentGiven);
    }
    if (stopped())
        return;

    if (DiveCountOf(diver.DataBlock[1]) <= 0 || diver.PlannedDivesListFile.empty() ||
        !vcl::FileExists(diver.PlannedDivesListFile))
        return;
    ExportDiveForms(diver, session, tables);
    if (stopped())
        return;
    exported.ExportedDives = static_cast<int>(tables.DiveLines.size());
    SetMainCaption(
        exported.SavedMainCaption +
        Slots(Text3{" Preparazione dei files da inviare al centro di elaborazione dati in corso ...",
                    " Preparation of the files for the shipment to data collection center in progress ...",
                    " Préparation des fichiers à envoyer au centre d’élaboration des données en cours ..."}));
    JoinDl7Series(diver, tables);
    for (const std::string& dive : tables.DivesWithoutProfile)
        exported.DivesWithoutProfile.push_back({diver.DisplayName, dive});
    if (stopped())
        return;

    if (!tables.LastDate.empty() && !tables.LastStartTime.empty()) {
        diver.values[21] = tables.LastDate;
        diver.values[22] = tables.LastStartTime;
        State().Diver.LastDiveStoring = true;
        diver.Save();
        State().Diver.LastDiveStoring = false;
    }
    std::vector<std::string> summaryLines;
    for (const std::string& line : tables.SummaryDiveLines)
        summaryLines.push_back(CriptoLinea(line));
    AppendToSummary(batch, session.DivesSummaryFile, summaryLines, diver.ConsentGiven);
    if (stopped())
        return;

    XmlSummaryDiver xmlDiver;
    xmlDiver.Values = diver.values;
    xmlDiver.BirthDate = diver.BirthDate;
    xmlDiver.DiverKey = diver.DiverKey;
    // The XML summary has no consent test and is never deleted here.
    AppendToSummary(
        batch, session.DivesXmlSummaryFile,
        XmlSummaryRecords(tables.DiveLines, tables.DiveDayTexts, xmlDiver, State().Diver.DopplerFileNamesText), true,
        false);
    State().Diver.DopplerFileNamesText.clear();

    diver.ComputerFilesText();
    AppendRecordsTable(batch, diver, session, tables);
    SetMainCaption(exported.SavedMainCaption);
}

}  // namespace

void Subacqueo::ExportForCentre() {
    // A closing gathers every diver's summary lines in its batch and writes each summary once; a diver exported
    // alone writes them at the end of his export, wherever it stopped, as each summary's own step did before.
    if (SummaryBatch* open = SummaryBatch::Current()) {
        ExportDiver(*this, *open);
        return;
    }
    SummaryBatch own;
    ExportDiver(*this, own);
    if (const std::string unwritten = own.Write(); !unwritten.empty())
        ReportUnwritten(unwritten);
}

}  // namespace research
