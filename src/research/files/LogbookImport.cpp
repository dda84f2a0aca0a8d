// The logbook import command: the entry, the chain of file-kind steps, the direct import of readable files and
// the closing steps.
#include "research/files/LogbookImport.h"

#include <algorithm>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/ImportState.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImportRun.h"
#include "research/files/LogbookPrograms.h"
#include "research/planning/DiverSelection.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace research {

namespace logbook {

int ImportRun::Index() const {
    const int index = site.ItemIndex ? site.ItemIndex() : -1;
    return site.Items && index >= 0 && index < site.Items->Count() ? index : -1;
}

std::string ImportRun::Entry() const {
    const int index = Index();
    return index < 0 ? std::string() : (*site.Items)[index];
}

void ImportRun::ReplaceEntry(const std::string& path) {
    const int index = Index();
    if (index < 0)
        return;
    savedEntry = (*site.Items)[index];
    savedIndex = index;
    site.Items->Put(index, path);
}

void ImportRun::PutBackEntry() {
    if (savedEntry.empty())
        return;
    if (site.Items && savedIndex >= 0 && savedIndex < site.Items->Count())
        site.Items->Put(savedIndex, savedEntry);
    savedEntry.clear();
    savedIndex = -1;
}

bool ConverterFound() {
    const SessionClosingHooks& hooks = ClosingHooks();
    if (hooks.FindLogbookConverter && !hooks.FindLogbookConverter())
        return false;
    return vcl::IsExecutableFile(imports::State().LogbookConverterPath);
}

void HandToConverter(const std::string& file) {
    if (!ConverterFound())
        return;
    const std::string& program = imports::State().LogbookConverterPath;
    const std::string listFile = vcl::ExtractFilePath(program) + "File da convertire.txt";
    if (!vcl::WriteFileAtomic(listFile, file + "\r\n"))
        ReportFileNotSaved(listFile);
    vcl::GetLauncher().StartProgram(program, {});
}

bool OpenAttachedDocument(const std::string& path) {
    return vcl::IsOpenableDocument(path) && vcl::GetLauncher().OpenDocument(path);
}

bool StartLogbookProgram(const std::string& path) {
    return vcl::IsExecutableFile(path) && vcl::GetLauncher().StartProgram(path, {});
}

}  // namespace logbook

namespace {

using logbook::ImportRun;
using logbook::StepEnd;

bool OneOf(const std::string& value, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (value == item)
            return true;
    return false;
}

void HandOverToLister(const FileAggiunto& record, DirectLister lister) {
    switch (lister) {
        case DirectLister::None:
            return;
        case DirectLister::MemoryLog:
            ImportAttachedLogFile(record);
            return;
        case DirectLister::CsvExport:
            ImportAttachedComputerCsv(record);
            return;
        case DirectLister::XmlFile:
            ImportAttachedXmlFile(record);
            return;
        case DirectLister::Dl7File:
            ImportAttachedDl7File(record);
            return;
        case DirectLister::CsvLogbook:
            ImportAttachedCsvFile(record);
            return;
    }
}

// The record file the diver's folder would hold for a file of this name.
std::string RecordFileOf(const std::string& path) {
    const Subacqueo diver;
    return diver.DiverFolder.empty() ? std::string() : diver.DiverFolder + "/" + vcl::ExtractFileName(path) + ".txt";
}

// Hands a readable file to its lister, with the dives the attached file's record says were imported already.
void DirectImport(ImportRun& run) {
    const std::string entry = run.Entry();
    if (LogbookImport().DirectImportSuppressed || !vcl::FileExists(entry) || FileSizeOf(entry) <= 0)
        return;
    if (!DirectImportLooksAt(entry))
        return;
    imports::ImportMainMembers& main = imports::State().Main;
    main.MultiDiveImportMode = 1;
    main.DiveAddedMark = 0;
    main.AttachedImportEntry = run.attachedFilePath;
    const std::string attachedExt = LowerExtension(run.attachedFilePath);
    if (OneOf(attachedExt, {".log", ".sdl", ".mdb", ".zxl", ".zxu", ".lgb"}))
        FileAggiunto(run.attachedFilePath).LoadSelectedProfiles();

    // An export handed over in its logbook's place gets a record only for the listing; a record that was there
    // before belongs to an attached file of the same name and stays.
    const std::string exportRecord = RecordFileOf(entry);
    const bool recordExisted = !exportRecord.empty() && vcl::FileExists(exportRecord);
    {
        const FileAggiunto current(entry);
        HandOverToLister(current, DirectListerFor(entry));
    }
    if (run.EntryReplaced() && !recordExisted && !exportRecord.empty() && vcl::FileExists(exportRecord))
        vcl::DeleteFile(exportRecord);

    if (OneOf(attachedExt, {".log", ".csv", ".sdl", ".slg", ".mdb", ".zxl", ".zxu", ".lgb"}) ||
        OneOf(LowerFileName(run.attachedFilePath), {"model.xml", "model2122.xml", "model2124.xml", "model2125.xml"}))
        FileAggiunto(run.attachedFilePath).SaveSelectedProfiles();
    run.PutBackEntry();
}

// What the command's current file leaves for the profile conversion.
void ClosingSteps(ImportRun& run) {
    LogbookImport().DirectImportSuppressed = false;
    const std::string entry = run.Entry();
    imports::ImportMainMembers& main = imports::State().Main;
    main.AttachedImportEntry = entry;
    main.AttachedImportFolder = vcl::ExtractFilePath(entry);
    main.AttachedImportExtension = vcl::ExtractFileExt(entry);
    imports::ConvertSmartTrakDives();
}

StepEnd RunStep(LogbookStep step, ImportRun& run) {
    switch (step) {
        case LogbookStep::SmartTrak:
            return logbook::SmartTrakStep(run);
        case LogbookStep::OceanLog:
            return logbook::OceanLogStep(run);
        case LogbookStep::DiveManager3:
            return logbook::DiveManager3Step(run);
        case LogbookStep::IrisDrak:
            return logbook::IrisDrakStep(run);
        case LogbookStep::DiveManager16:
            return logbook::CsvExportStep(run, false);
        case LogbookStep::PcLogBook:
            return logbook::CsvExportStep(run, true);
        case LogbookStep::Dl7:
            return logbook::Dl7Step(run);
        case LogbookStep::Apd:
            return logbook::ApdStep(run);
        case LogbookStep::None:
            break;
    }
    return StepEnd::FallThrough;
}

// Whatever way the command ends: the logbook's text is back in its item (so no export path is ever saved into the
// diver's list in its place) and the running mark is cleared.
class RunEnd {
public:
    explicit RunEnd(ImportRun& run) : run(run) {}
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;
    ~RunEnd() {
        run.PutBackEntry();
        imports::State().ImportingDives = false;
    }

private:
    ImportRun& run;
};

}  // namespace

void RunLogbookImport(const LogbookImportSite& site) {
    ImportRun run(site);
    const RunEnd end(run);
    imports::State().ImportingDives = true;
    if (run.Index() >= 0) {
        run.attachedFilePath = run.Entry();
        imports::ImportMainMembers& main = imports::State().Main;
        main.ImportLogbookFolder = vcl::ExtractFilePath(run.attachedFilePath);
        main.ImportLogbookFileName = vcl::ExtractFileName(run.attachedFilePath);
        // The slots are this file's alone: another file's imported dives never reach its record or conversion.
        std::fill(main.AttachedFileList.begin(), main.AttachedFileList.end(), std::string());
        const std::string& common = shared::State().ProgramPaths.CommonAppDataFolder;
        for (LogbookStep step : kLogbookSteps) {
            // Each test reads the entry afresh: a step may have put an export in its logbook's place.
            if (!LogbookStepApplies(step, run.Entry(), common))
                continue;
            if (RunStep(step, run) == StepEnd::EndCommand)
                return;
        }
        if (!LogbookImport().DirectImportSuppressed)
            DirectImport(run);
        ClosingSteps(run);
    }
    if (LogbookImport().ReturnToFilesPage) {
        if (site.ActivateFilesPage)
            site.ActivateFilesPage();
        LogbookImport().ReturnToFilesPage = false;
    }
    imports::State().Main.AttachedLogbookFile.clear();
}

}  // namespace research
