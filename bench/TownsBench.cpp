// The province handling of the location chooser runs at every keystroke in the province field: it reads the
// whole "Comuni.txt" (7,998 towns), sorts it as the town list does and scans it for the province.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "observations/Location.h"
#include "observations/windows/LocalForm.h"
#include "vcl/Charset.h"

using namespace common;
using namespace observations;

namespace {

std::string ProgramFolder() {
    const std::filesystem::path data =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "data";
    return vcl::Utf8ToCp1252(data.lexically_normal().string()) + "/";
}

// The model's part: the file read and sorted, the province's towns taken.
void TownScanOfAProvince(benchmark::State& state) {
    const std::string file = ProgramFolder() + "Comuni.txt";
    std::vector<std::string> lines;
    for (auto _ : state) {
        if (observations::LoadTownLines(file, lines) != observations::TownFileState::Loaded) {
            state.SkipWithError("Comuni.txt is missing");
            return;
        }
        benchmark::DoNotOptimize(observations::ScanTowns(lines, "TORINO"));
    }
}
BENCHMARK(TownScanOfAProvince)->Unit(benchmark::kMillisecond);

// The whole handling in the window: the town list filled (315 towns of Torino, the most of any province).
void ProvinceHandlingInTheChooser(benchmark::State& state) {
    shared::State().ProgramPaths.ProgramFolder = ProgramFolder();
    TLocalForm form;
    form.ComboBoxNazione.SetText("ITALIA");
    form.ComboBoxRegione.SetText("PIEMONTE");
    form.ComboBoxRegioneChange(&form);
    form.ComboBoxProvincia.SetText("TORINO");
    for (auto _ : state)
        form.ComboBoxProvinciaChange(&form);
    if (form.ComboBoxComune.Items().Count() != 315)
        state.SkipWithError("Torino has not its 315 towns");
}
BENCHMARK(ProvinceHandlingInTheChooser)->Unit(benchmark::kMillisecond);

}  // namespace
