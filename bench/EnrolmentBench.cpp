// Reading an enrolment data set (the XML of a filled form) of about 1 MB: a real one is a few kilobytes, so the
// reader's cost per megabyte is what a large or hostile file costs. Both shapes a form program writes: one
// element a line, and one long line cut at every ">".
#include <benchmark/benchmark.h>

#include <string>

#include "research/pdfforms/EnrolmentReader.h"

namespace {

std::string DataSet(bool oneLine) {
    const std::string end = oneLine ? "" : "\n";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xfa:data>" + end + "<topmostSubform>" + end +
                       "<COMPUTER_INTERFACCIA>Nessuno</COMPUTER_INTERFACCIA>" + end;
    if (oneLine)
        text = "<topmostSubform><COMPUTER_INTERFACCIA>Nessuno</COMPUTER_INTERFACCIA>";
    static const char* const kElements[] = {"COGNOME",           "NOME",         "DATA_DI_NASCITA", "CITTA",
                                            "NOME_FARMACO_ASMA", "FARMACO_ASMA", "INDIRIZZO",       "ALTRO"};
    for (int i = 0; text.size() < (1u << 20); ++i) {
        const std::string name = kElements[i % 8];
        text += "<" + name + ">" +
                (name == "DATA_DI_NASCITA" ? "21/05/1970" : "Valore &amp; testo " + std::to_string(i)) + "</" + name +
                ">" + end;
    }
    return text + "</topmostSubform>" + end;
}

void ReadOneMegabyteDataSet(benchmark::State& state) {
    const std::string text = DataSet(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(research::ReadEnrolmentText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadOneMegabyteDataSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
