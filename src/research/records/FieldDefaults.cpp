/*
 * Changes one field's default answer in the defaults file and in FieldDefaultTable, after asking
 * the user. The whole file is read, one line is replaced and all lines are written back, so the
 * position of a line must keep matching its index.
 */
#include "research/records/FieldDefaults.h"

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// Pads to three digits, so 7 gives "007". The number must not have more than three, because the
// unsigned subtraction would wrap.
std::string LineNumber(int n) {
    std::string number = vcl::IntToStr(n);
    number.insert(0, 3 - number.size(), '0');
    return number;
}

}  // namespace

vcl::TStringList LoadDefaultsFileLines(const std::string& file) {
    vcl::TStringList lines;
    if (vcl::FileExists(file))
        common::LoadStationLines(file, lines);
    // Every reader takes a default by its line number, so a short file gets its missing lines as bare numbers.
    while (lines.Count() < FieldDefaultCount)
        lines.Add(LineNumber(lines.Count()));
    return lines;
}

void SetFieldDefault(int index, const std::string& boxText) {
    if (index < 0 || index >= FieldDefaultCount)
        return;
    std::string shown = boxText;
    // The time zone is stored in another form than the box shows, so the questions use the shown
    // text and the file gets the value.
    std::string value = index == 136 ? TimeZoneSlotFromBox(boxText) : boxText;
    const std::string& file = shared::State().ProgramPaths.DefaultsFile;
    vcl::TStringList lines = LoadDefaultsFileLines(file);
    // Choosing the present default again offers its removal. A yes empties the value, which turns
    // the next question into a confirmation of having no default; a no goes on to the usual
    // question.
    if (!value.empty() && lines[index].find(value) != std::string::npos &&
        AskQuestion(Slots("Vuoi eliminare il valore predefinito (" + shown + ")?",
                          "Do you want to delete the default value (" + shown + ")?",
                          "Voulez-vous éliminer la valeur prédéfinie(" + shown + ")?"))) {
        value.clear();
        shown.clear();
    }
    const std::string question =
        !value.empty() ? Slots("Vuoi che questo valore (" + shown + ") venga utilizzato come valore predefinito?",
                               "Do you want to use this information (" + shown + ") like default value?",
                               "Voulez-vous que cette valeur (" + shown + ") soit utilisée comme valeur prédéfinie?")
                       : Slots("Sei sicuro di non voler utilizzare nessun valore predefinito?",
                               "Are you sure that you don't want use the default value?",
                               "Etes-vous certain  de ne  vouloir utiliser aucune valeur prédéfinie?");
    // The table and the line change together or not at all. An empty value leaves the bare number,
    // such as "012".
    if (AskQuestion(question)) {
        State().FieldDefaultTable[static_cast<std::size_t>(index)] = value;
        lines.Put(index, LineNumber(index) + value);
    }
    if (!lines.SaveToFile(file))
        Report(MakeFinding(FindingKind::FailedOperation, "The defaults file \"" + file + "\" could not be written."));
}

}  // namespace research
