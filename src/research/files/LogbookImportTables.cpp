// The tables of the logbook import chain: which step takes an entry, which lister the direct import hands a
// readable file to, and the names of the exports the outside programs are asked for.
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImport.h"
#include "research/files/LogbookPrograms.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

namespace research {

namespace {

// The comparison is exact, letter case included, so a caller that wants any case to match has to
// lower the value first and list lower-case texts.
bool OneOf(const std::string& value, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (value == item)
            return true;
    return false;
}

// An empty folder answers false before any comparison; without that test a file at
// "/Suunto/D9.mdb" would pass for the database while the folder is not known.
bool IsDiveManager3Database(const std::string& entry, const std::string& commonAppDataFolder) {
    // The whole path, letter case included: the database lies where Dive Manager 3.x keeps it.
    return !commonAppDataFolder.empty() &&
           (entry == commonAppDataFolder + "/Suunto/D9.mdb" || entry == commonAppDataFolder + "/Suunto/d9.mdb");
}

// Expects a name already lowered, as DirectListerFor passes it, so "Model.XML" counts as well.
bool IsModelXmlName(const std::string& lowerName) {
    return OneOf(lowerName, {"model.xml", "model2122.xml", "model2124.xml", "model2125.xml"});
}

}  // namespace

// Answers for one step alone, without regard to the others. The conditions exclude one another:
// each rests on a different extension or, for the two ".mdb" steps, on a different file name, so
// one entry satisfies at most one step. A new step should keep to this, or the order in
// kLogbookSteps starts to matter.
bool LogbookStepApplies(LogbookStep step, const std::string& entry, const std::string& commonAppDataFolder) {
    const std::string lower = LowerExtension(entry);
    switch (step) {
        case LogbookStep::None:
            return false;
        case LogbookStep::SmartTrak: {
            // Exact: a logbook whose extension mixes cases is not SmartTrak's.
            const std::string ext = vcl::ExtractFileExt(entry);
            return ext == ".slg" || ext == ".SLG";
        }
        case LogbookStep::OceanLog:
            return lower == ".dlg";
        case LogbookStep::DiveManager3:
            return IsDiveManager3Database(entry, commonAppDataFolder);
        // The file name is compared in its exact case and in any folder, unlike the whole path the
        // Dive Manager 3 step asks for.
        case LogbookStep::IrisDrak:
            return !IsDiveManager3Database(entry, commonAppDataFolder) && vcl::ExtractFileName(entry) == "dives.mdb";
        case LogbookStep::DiveManager16:
            return lower == ".sdl";
        case LogbookStep::PcLogBook:
            return lower == ".lgb";
        case LogbookStep::Dl7:
            return lower == ".zxl" || lower == ".zxu";
        case LogbookStep::Apd:
            return lower == ".ccl";
    }
    // Reached only by a value that no case names.
    return false;
}

// Tries the steps in the order of kLogbookSteps and stops at the first that takes the entry; None
// says that no step did.
LogbookStep FirstLogbookStep(const std::string& entry, const std::string& commonAppDataFolder) {
    for (LogbookStep step : kLogbookSteps)
        if (LogbookStepApplies(step, entry, commonAppDataFolder))
            return step;
    return LogbookStep::None;
}

const char* LogbookStepName(LogbookStep step) {
    switch (step) {
        case LogbookStep::None:
            return "none";
        case LogbookStep::SmartTrak:
            return "SmartTrak";
        case LogbookStep::OceanLog:
            return "OceanLog";
        case LogbookStep::DiveManager3:
            return "Dive Manager 3.x";
        case LogbookStep::IrisDrak:
            return "IRIS and DRAK";
        case LogbookStep::DiveManager16:
            return "Dive Manager 1.6";
        case LogbookStep::PcLogBook:
            return "PC LogBook";
        case LogbookStep::Dl7:
            return "DL7";
        case LogbookStep::Apd:
            return "APD Log Viewer";
    }
    return "none";
}

// Only a first filter on the extension, in any letter case. An ".lgb" file passes here but matches
// no row of DirectListerFor, which answers None for it.
bool DirectImportLooksAt(const std::string& entry) {
    return OneOf(LowerExtension(entry), {".log", ".csv", ".xml", ".zxl", ".zxu", ".lgb"});
}

DirectLister DirectListerFor(const std::string& entry) {
    if (!DirectImportLooksAt(entry))
        return DirectLister::None;
    const std::string ext = vcl::ExtractFileExt(entry);
    const std::string lower = LowerExtension(entry);
    const std::string name = vcl::ExtractFileName(entry);
    // The rows in their order; the CSV rows and the first XML row compare the exact case.
    if (lower == ".log")
        return DirectLister::MemoryLog;
    // Letter case alone separates the two CSV listers: "a.CSV" goes to CsvExport, "a.csv" to
    // CsvLogbook further down, and "a.Csv" passes the filter but matches neither row and ends as
    // None.
    if (ext == ".CSV")
        return DirectLister::CsvExport;
    // The four dive names count only in these spellings, while the model names count in any case.
    if (OneOf(name, {"Dives.xml", "DIVE.xml", "DIVES.XML", "DIVE.XML"}) || IsModelXmlName(LowerFileName(entry)))
        return DirectLister::XmlFile;
    if (lower == ".zxl" || lower == ".zxu")
        return DirectLister::Dl7File;
    if (ext == ".csv")
        return DirectLister::CsvLogbook;
    return DirectLister::None;
}

const char* DirectListerName(DirectLister lister) {
    switch (lister) {
        case DirectLister::None:
            return "none";
        case DirectLister::MemoryLog:
            return "ListLogFileDives";
        case DirectLister::CsvExport:
            return "ListCsvExportDives";
        case DirectLister::XmlFile:
            return "ListXmlFileDives";
        case DirectLister::Dl7File:
            return "ListDl7FileDives";
        case DirectLister::CsvLogbook:
            return "ListCsvFileDives";
    }
    return "none";
}

std::string LogbookExportName(LogbookStep step, const std::string& entry, bool smartTrakSingleDive) {
    const std::string name = vcl::ExtractFileName(entry);
    switch (step) {
        case LogbookStep::SmartTrak:
            // A path holding " Exp" is the export copy itself.
            if (entry.find(" Exp") != std::string::npos)
                return name;
            // Cuts the four characters of ".slg" and adds the new ending: "Week.slg" becomes "Week
            // Exp.slg" for a single dive and "Week Exp.zxu" otherwise. The size test keeps the
            // subtraction from wrapping round on a name shorter than four characters.
            return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) +
                   (smartTrakSingleDive ? " Exp.slg" : " Exp.zxu");
        case LogbookStep::DiveManager3:
            return vcl::ChangeFileExt(name, " Exp.zxu");
        case LogbookStep::DiveManager16:
            return vcl::ChangeFileExt(name, ".CSV");
        case LogbookStep::PcLogBook:
            return vcl::ChangeFileExt(name, ".csv");
        case LogbookStep::Apd:
            return ConvertedCclName(name);
        // The steps without a row here, OceanLog for one, ask no outside program for a named
        // export, and the empty text says so.
        default:
            return std::string();
    }
}

std::string DiveManagerDateSuffix(int year, int month, int day) {
    // Pads month and day to two digits, so 2009, 3, 7 gives "20090307.ZXL"; the year is written as
    // it is.
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(year) + two(month) + two(day) + ".ZXL";
}

LogbookImportState& LogbookImport() {
    static LogbookImportState state;
    // A local static is initialised once, so the reset is registered at the first call and not
    // again. The reset assigns a fresh state to the same object, which keeps references handed out
    // earlier valid.
    static const bool registered = (vcl::RegisterReset([] { state = LogbookImportState(); }), true);
    (void)registered;
    return state;
}

}  // namespace research
