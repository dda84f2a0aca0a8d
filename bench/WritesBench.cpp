// The disk work of one user action, beside its time: the tick of a complete dive form on page 4 of the diver
// dialog, and the first save of a new diver. Each write of the atomic save syncs the file and its folder, and a
// sync can take a large part of a second on a busy disk, so the counters say what one action asks of the disk:
// the whole-file writes, the distinct files written, the saves left out because the file already held the bytes,
// and the fsyncs.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PersonalPages.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// Counts the file work between its construction and Add, and reports it per action as counters.
class DiskWork {
public:
    DiskWork() {
        vcl::FileAboutToChange() = [this](std::string_view path, const vcl::PlannedContent&) {
            files_.insert(std::string(path));
            return true;
        };
    }
    ~DiskWork() { vcl::FileAboutToChange() = nullptr; }
    void Start() {
        files_.clear();
        vcl::WriteCounts() = vcl::FileWriteCounts();
    }
    void Add() {
        const vcl::FileWriteCounts& c = vcl::WriteCounts();
        writes_ += static_cast<double>(c.Written);
        unchanged_ += static_cast<double>(c.Unchanged);
        syncs_ += static_cast<double>(c.Syncs);
        fileCount_ += static_cast<double>(files_.size());
    }
    void Report(benchmark::State& state) const {
        const auto perAction = benchmark::Counter::kAvgIterations;
        state.counters["writes"] = benchmark::Counter(writes_, perAction);
        state.counters["files"] = benchmark::Counter(fileCount_, perAction);
        state.counters["unchanged"] = benchmark::Counter(unchanged_, perAction);
        state.counters["fsyncs"] = benchmark::Counter(syncs_, perAction);
    }

private:
    std::set<std::string> files_;
    double writes_ = 0, unchanged_ = 0, syncs_ = 0, fileCount_ = 0;
};

// A complete dive form, not yet carried out, whose data block holds the day's answers the day form takes.
void WriteOpenDiveForm(const std::string& path) {
    ModuloImmersione f;
    f.SetFormFile(path);
    const std::pair<int, const char*> filled[] = {
        {1, "2016-02-01"}, {2, "01/02/2016"}, {4, "01:30"},    {5, "10:25"},    {6, "11:05"},    {7, "00:40"},
        {9, " 12,5"},      {10, "00:35"},     {11, "24,50"},   {12, "18,00"},   {13, "200"},     {14, " 50"},
        {15, "15"},        {16, "20,00"},     {17, "Aria"},    {26, "Punta"},   {30, "Umida"},   {31, "8 kg"},
        {32, "Normale"},   {33, "Bombola"},   {34, "3/10 mt"}, {35, "Nessuna"}, {60, "Leggero"}, {61, "Adeguata"},
        {62, "Standard"},  {63, "Nessuno"},   {64, "bella"}};
    for (const auto& [n, v] : filled)
        f.values[static_cast<std::size_t>(n)] = v;
    f.values[20] = "ITALIA";
    f.DiveDataBlock[0] = "Barca";
    f.DiveDataBlock[69] = "+0100";
    f.DataBlockChanged = true;
    f.Save();
    f.SaveDataBlock();
}

// The tick of the one dive of a stored diver's list on page 4: the form validated, listed as done and counted,
// the day form of its day made and filled from it. Before each tick (untimed) the form is open again and its day
// has no day form.
void TickOfADiveForm(benchmark::State& state) {
    Sandbox sandbox;
    // Without the program folder's key table no dive form is stored, and the tick would validate none.
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    PointDiverDialogAt(sandbox.Root());
    std::string folder, planned, done, days;
    {
        Subacqueo diver;
        diver.values[5] = "SI";
        diver.values[6] = "ALFA";
        diver.values[7] = "BETA";
        diver.values[14] = "31-05-1970";
        vcl::ForceDirectories(diver.DiverFolder);
        diver.Changed = true;
        diver.Save();
        folder = diver.DiverFolder;
        planned = diver.PlannedDivesListFile;
        done = diver.DoneDivesListFile;
        days = diver.DayFormsListFile;
    }
    const std::string dive = "2016-02-01 10-25-00";
    vcl::WriteFileAtomic(planned, dive + "\r\n");
    auto dialog = std::make_unique<TPagesDlgMod>();
    dialog->ShowTabsExceptPage1();
    const DiverDialogPageHooks& hooks = dialog->PageHooks;
    DiskWork work;
    for (auto _ : state) {
        state.PauseTiming();
        WriteOpenDiveForm(folder + "/" + dive + ".txt");
        vcl::WriteFileAtomic(done, "");
        vcl::WriteFileAtomic(days, "");
        vcl::DeleteFile(folder + "/2016-02-01.txt");
        dialog->PageControl1.SetActivePageIndex(3);
        hooks.ResetDiveAndDayPages();
        hooks.ClearPreviousDiveFormValues();
        hooks.LoadDiveList();
        dialog->Dive.CheckListBoxImmPers.SetItemIndex(0);
        work.Start();
        state.ResumeTiming();
        dialog->Dive.CheckListBoxImmPersClickCheck(nullptr);
        state.PauseTiming();
        work.Add();
        if (!vcl::FileExists(folder + "/2016-02-01.txt")) {
            state.SkipWithError("the tick validated no form: no day form was made");
            break;
        }
        state.ResumeTiming();
    }
    work.Report(state);
}
BENCHMARK(TickOfADiveForm)->Unit(benchmark::kMillisecond)->Iterations(20);

// A name of letters only for the n-th new diver, so that each registration is a first save.
std::string NthName(int n) {
    std::string name = "NUOVO";
    do {
        name += static_cast<char>('A' + n % 26);
        n /= 26;
    } while (n > 0);
    return name;
}

// The first save of a new diver as the operator makes it: the session window's new-diver command, the diver
// dialog filled and confirmed, the birth date confirmed. His record, data block and folder's lists, the session's
// record, the divers list, the group list and the group's record.
void FirstSaveOfANewDiver(benchmark::State& state) {
    Sandbox sandbox;
    PointResearchFilesAt(sandbox.Root() / "data");
    AnswerSessionDialog();
    { const Sessione session; }
    vcl::Application().CreateForm(SubForm);
    vcl::Application().CreateForm(PagesDlgMod);
    InstallDiverDialogHooks();
    DiskWork work;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string surname = NthName(n++);
        vcl::modal::ClearRecords();
        vcl::modal::Script([&surname](vcl::ModalRequest&) {
            PagesDlgMod->Personal.Edit6.SetText(surname);
            PagesDlgMod->Personal.Edit7.SetText("BETA");
            PagesDlgMod->Personal.Edit14.SetText("31-05-1970");
            PagesDlgMod->OKBtnClick(&PagesDlgMod->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        vcl::modal::Answer(vcl::mrOk);  // the birth date is confirmed
        work.Start();
        state.ResumeTiming();
        SubForm->Inserisciunnuovosub1Click(SubForm);
        state.PauseTiming();
        work.Add();
        state.ResumeTiming();
    }
    work.Report(state);
    DiverDialog() = DiverDialogHooks();
    DiverPages() = DiverPagesHooks();
    delete PagesDlgMod;
    PagesDlgMod = nullptr;
    delete SubForm;
    SubForm = nullptr;
}
BENCHMARK(FirstSaveOfANewDiver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
