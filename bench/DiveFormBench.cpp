// Walking a diver's list of 50 dive forms as the dive page does when it loads the list: each form constructed
// from its stored record and data block, carried over from the form remembered before it, its mark shown and,
// once validated, remembered. The first ten dives are validated, so the eleventh takes the carry-over.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DiveListHooks.h"
#include "research/forms/ModuloImmersione.h"
#include "research/session/Sessione.h"

using namespace common;

namespace {

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

void WalkOfFiftyDiveForms(benchmark::State& state) {
    namespace fs = std::filesystem;
    Sandbox sandbox;
    const fs::path root = sandbox.Root();
    PointResearchFilesAt(root / "data");
    shared::State().ProgramPaths.ErrorReportFile = (root / "data" / "Rapporto su errore.txt").string();
    AnswerSessionDialog();
    DropDiverDialogRequests();
    int marks = 0;
    research::DiveList().SetSelectedDiveItem = [&marks](bool, bool) { ++marks; };
    research::DiveList().SetStartGroupCaption = [](const std::string&) {};

    const research::Sessione session;
    shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    std::string folder;
    {
        research::Subacqueo diver;
        diver.values[6] = "ALFA";
        diver.values[7] = "BETA";
        diver.values[14] = "31-05-1970";
        diver.Save();
        folder = diver.DiverFolder;
    }
    // Fifty dives over ten days, five a day two hours apart; the first ten carried out.
    std::vector<std::string> dives;
    for (int i = 0; i < 50; ++i) {
        const std::string day = "2016-02-" + TwoDigits(1 + i / 5);
        const int hour = 8 + 2 * (i % 5);
        const std::string name = day + " " + TwoDigits(hour) + "-00-00";
        research::ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        const std::pair<int, std::string> answers[] = {{0, i < 10 ? "X" : ""},
                                                       {1, day},
                                                       {5, TwoDigits(hour) + ":00"},
                                                       {6, TwoDigits(hour) + ":40"},
                                                       {7, "00:40"},
                                                       {8, "D"},
                                                       {9, " 12,5"},
                                                       {10, "00:35"},
                                                       {11, "24,50"},
                                                       {12, "18,00"},
                                                       {16, "20,00"},
                                                       {20, "ELBA"},
                                                       {30, "Umida"},
                                                       {31, "8 kg"},
                                                       {60, "Leggero"},
                                                       {64, "commento"}};
        for (const auto& [field, value] : answers)
            f.values[static_cast<std::size_t>(field)] = value;
        f.Save();
        f.DataBlockChanged = true;
        f.SaveDataBlock();
        dives.push_back(folder + "/" + name + ".txt");
    }
    const std::string eleventh = dives[10];
    std::string eleventhStored;
    {
        std::ifstream in(eleventh, std::ios::binary);
        eleventhStored.assign(std::istreambuf_iterator<char>(in), {});
    }

    for (auto _ : state) {
        research::DiveFormState& forms = research::DiveForms();
        forms.PreviousEndMinute = 0;
        forms.CarryOverDone = false;
        for (const std::string& dive : dives) {
            shared::State().CurrentFileSlots.DiveFormFile = dive;
            research::ModuloImmersione f(research::kCurrentDiveForm);
            f.CarryOverPreviousValues();
            f.ShowValidationMark();
            f.RememberAsPrevious();
        }
        // The carry-over saved the eleventh form: it goes back as it was, so each walk does the same work.
        state.PauseTiming();
        std::ofstream(eleventh, std::ios::binary | std::ios::trunc) << eleventhStored;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(marks);
}
BENCHMARK(WalkOfFiftyDiveForms)->Unit(benchmark::kMillisecond);

}  // namespace
