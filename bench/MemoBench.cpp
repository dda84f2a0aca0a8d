// A hidden memo used as a line buffer must cost what a plain line list costs: its widget is not touched.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

namespace {

constexpr int kLines = 100000;

// Calls `add` once an iteration; `add` itself must append kLines lines, because the item count
// assumes it: 3 iterations report 300,000 items.
template <class AddLines>
void Fill(benchmark::State& state, AddLines add) {
    std::string line = "0123456789;profondita;temperatura;pressione";
    for (auto _ : state)
        add(line);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void PlainStringList(benchmark::State& state) {
    Fill(state, [](const std::string& line) {
        // Built anew in each iteration, so its growth and destruction are timed too.
        vcl::TStringList list;
        for (int i = 0; i < kLines; ++i)
            list.Add(line);
        benchmark::DoNotOptimize(list.Count());
    });
}
BENCHMARK(PlainStringList)->Unit(benchmark::kMillisecond);

void HiddenMemoLines(benchmark::State& state) {
    vcl::TForm form;
    vcl::TMemo memo(&form);
    // Hidden before the form is shown, so that Show finds it already hidden.
    memo.Hide();
    form.Show();
    Fill(state, [&](const std::string& line) {
        // The memo outlives the iterations: without this the second would end at 200,000 lines,
        // not 100,000.
        memo.Lines().Clear();
        for (int i = 0; i < kLines; ++i)
            memo.Lines().Add(line);
        benchmark::DoNotOptimize(memo.Lines().Count());
    });
}
BENCHMARK(HiddenMemoLines)->Unit(benchmark::kMillisecond);

}  // namespace
