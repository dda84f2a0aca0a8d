// The records the import works with, through the hooks the application installs; where none is installed each
// routine reports that no window is installed.
#include "import/roads/DiveFormServices.h"

#include <memory>

#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

// The object is static, so a caller may hold the reference: a reset overwrites the values in place
// and never replaces the object.
DiveFormStandInValues& DiveFormStandIns() {
    static DiveFormStandInValues values;
    // Initialised on the first call only, so the reset is registered once however often the values
    // are asked for.
    static const bool reset = [] {
        vcl::RegisterReset([] { values = DiveFormStandInValues(); });
        return true;
    }();
    (void)reset;
    return values;
}

std::function<SessionRecordValues()>& CurrentSessionHook() {
    static std::function<SessionRecordValues()> hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

SessionRecordValues CurrentSessionRecord() {
    if (CurrentSessionHook())
        return CurrentSessionHook()();
    NoWindowInstalled("Sessione");
    return {DiveFormStandIns().SessionName, DiveFormStandIns().SessionFolder};
}

std::function<std::string()>& DiverFolderHook() {
    static std::function<std::string()> hook;
    static const bool reset = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)reset;
    return hook;
}

std::string CurrentDiverFolder() {
    if (DiverFolderHook())
        return DiverFolderHook()();
    NoWindowInstalled("Subacqueo");
    return DiveFormStandIns().DiverFolder;
}

DiverCountHooks& DiverRecordHooks() {
    static DiverCountHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DiverCountHooks(); }), true);
    (void)registered;
    return hooks;
}

void IncrementDiverDiveCount() {
    if (DiverRecordHooks().IncrementDiveCount)
        DiverRecordHooks().IncrementDiveCount();
    else
        NoWindowInstalled("Subacqueo.IncrementDiveCount");
}

void AddDiverDl7File(const std::string& path) {
    if (DiverRecordHooks().AddDl7File)
        DiverRecordHooks().AddDl7File(path);
    else
        NoWindowInstalled("Subacqueo.AddDl7File " + path);
}

// The match on "DIVE.xml" is exact in letter case; other names keep their own folder.
std::string Dl7CopyFolder(const std::string& logbook) {
    if (vcl::ExtractFileName(logbook) == "DIVE.xml") {
        const int p = vcl::Pos("DIVE.xml", logbook);
        // Pos counts from 1, so p - 1 characters precede the name and p - 7 drops six more: a
        // five-character folder name and its separator. For "C:\Logs\ABCDE\DIVE.xml" p is 15 and
        // the first 8 characters, "C:\Logs\", remain. With p at 7 or less nothing remains and the
        // result is empty.
        return logbook.substr(0, static_cast<std::size_t>(p > 7 ? p - 7 : 0));
    }
    return vcl::ExtractFilePath(logbook);
}

void CheckImportedDiverData() {
    if (DiverRecordHooks().CheckImportedDiverData)
        DiverRecordHooks().CheckImportedDiverData();
    else
        NoWindowInstalled("Subacqueo.CheckImportedDiverData");
}

DiveFormRecordHooks& DiveFormHooks() {
    static DiveFormRecordHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DiveFormRecordHooks(); }), true);
    (void)registered;
    return hooks;
}

// Without a hook the caller still gets a surface interval, read from the current dive values
// rather than from DiveFormStandIns().
std::string BuildDiveForm() {
    if (DiveFormHooks().Build)
        return DiveFormHooks().Build();
    NoWindowInstalled("ModuloImmersione " + shared::State().CurrentFileSlots.DiveFormFile);
    return State().Main.CurrentDiveValues[ImmCorStrIntervalloDiSuperficie];
}

void SetDiveFormSourceLogbookFile(const std::string& entry) {
    // The return ends the routine here, so the report below is reached only when no hook is set.
    if (DiveFormHooks().SetSourceLogbookFile)
        return DiveFormHooks().SetSourceLogbookFile(entry);
    NoWindowInstalled("ModuloImmersione.SetSourceLogbookFile " + entry);
}

}  // namespace imports
