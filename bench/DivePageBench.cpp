// Entering page 4 of the diver dialog for a diver with 100 dive forms: the list is read and walked, each form
// built from its files and shown on the page's controls (the rebreather window emptied and filled from it), the
// walk's end form shown again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/RebForm.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

void EnterDivePageWithHundredForms(benchmark::State& state) {
    namespace fs = std::filesystem;
    Sandbox sandbox;
    PointDiverDialogAt(sandbox.Root());
    std::string folder, list;
    {
        research::Subacqueo diver;
        diver.values[6] = "ALFA";
        diver.values[7] = "BETA";
        diver.values[14] = "31-05-1970";
        diver.Save();
        folder = diver.DiverFolder;
        list = diver.PlannedDivesListFile;
    }
    fs::create_directories(folder);
    vcl::TStringList names;
    for (int i = 0; i < 100; ++i) {
        const int day = 1 + i / 4, hour = 8 + 3 * (i % 4);
        const std::string name = std::string("2016-03-") + (day < 10 ? "0" : "") + std::to_string(day) + " " +
                                 (hour < 10 ? "0" : "") + std::to_string(hour) + "-00-00";
        research::ModuloImmersione form;
        form.SetFormFile(folder + "/" + name + ".txt");
        form.values[0] = i < 50 ? "X" : "";
        form.values[1] = name.substr(0, 10);
        form.values[5] = name.substr(11, 2) + ":00";
        form.values[7] = "00:45";
        form.values[9] = " 18,0";
        form.values[12] = "16,00";
        form.values[30] = "Umida";
        form.Save();
        names.Add(name);
    }
    names.SaveToFile(list);
    auto dialog = std::make_unique<TPagesDlgMod>();
    vcl::Application().CreateForm(RebForm);
    // The page's own part of the entry, as the frame calls it once the diver's pages passed its checks (those
    // checks are the diver dialog's).
    dialog->ShowTabsExceptPage1();
    const DiverDialogPageHooks& hooks = dialog->PageHooks;
    for (auto _ : state) {
        dialog->PageControl1.SetActivePageIndex(3);
        hooks.ResetDiveAndDayPages();
        hooks.ClearPreviousDiveFormValues();
        hooks.LoadDiveList();
        benchmark::DoNotOptimize(dialog->Dive.CheckListBoxImmPers.ItemIndex());
        dialog->PageControl1.SetActivePageIndex(0);
    }
    if (dialog->Dive.CheckListBoxImmPers.Items().Count() != 100 || dialog->Dive.CheckListBoxImmPers.ItemIndex() != 50)
        state.SkipWithError("the walk did not end on the first open form of the 100");
    dialog.reset();
    vcl::Free(RebForm);
    RebForm = nullptr;
}
BENCHMARK(EnterDivePageWithHundredForms)->Unit(benchmark::kMillisecond);

}  // namespace
