// Stand-ins for the dive form's validation and carry-over over the dive list, until they are built: the
// validation marks the form, saves it and lists the dive as carried out; the carry-over and the validation
// mark log their calls; remembering keeps the values of a validated form for the next one.
#include "common/Placeholders.h"
#include "research/DayFormState.h"
#include "research/ModuloImmersione.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace research {

void ModuloImmersione::Validate() {
    PlaceholderCall("ModuloImmersione.Validate");
    if (values[0].empty())
        values[0] = "X";
    Save();
    const std::string dive = vcl::ChangeFileExt(vcl::ExtractFileName(FormFile), "");
    const std::string list = vcl::ExtractFilePath(FormFile) + "Elenco delle pelagor effettuate.txt";
    vcl::TStringList done;
    if (vcl::FileExists(list))
        done.LoadFromFile(list);
    if (done.IndexOf(dive) < 0) {
        done.Add(dive);
        done.SaveToFile(list);
    }
}

void ModuloImmersione::ShowValidationMark() {
    PlaceholderCall("ModuloImmersione.ShowValidationMark");
}

void ModuloImmersione::CarryOverPreviousValues() {
    PlaceholderCall("ModuloImmersione.CarryOverPreviousValues");
}

void ModuloImmersione::RememberAsPrevious() {
    PlaceholderCall("ModuloImmersione.RememberAsPrevious");
    if (!values[0].empty())
        DayForms().PreviousFormValues = values;
}

}  // namespace research
