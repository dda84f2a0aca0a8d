// The day form filled from the day's dive form and from the data of the diver's filled electronic form, and its
// choice answers turned to Italian for the session export.
#include "common/BufferForms.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/DayFormXmlScan.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// The dive form's slots of the day answers, and the day-form field each fills.
constexpr int kBlockToField[][2] = {{0, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}, {10, 3}, {11, 4}, {12, 5}};
constexpr int kFirstMedicationSlot = 20;
constexpr int kOtherMedicationSlot = 13;
constexpr int kAltitudeExposureSlot = 14;

}  // namespace

DiveFormBlock ReadDiveFormBlock(const std::string& path) {
    DiveFormBlock block;
    block.Found = vcl::FileExists(path);
    if (block.Found)
        ReadDiveDataBlock(path, block.Slots);
    return block;
}

void ModuloGiorno::ImportFilledFormXml(const std::string& diveFormPath) {
    if (!vcl::FileExists(diveFormPath))
        return;
    DayFormState& state = DayForms();
    state.CurrentDiveFormFile = diveFormPath;
    const DiveFormBlock block = ReadDiveFormBlock(diveFormPath);
    RecordValues& v = table.values;
    for (const auto& [slot, field] : kBlockToField)
        if (!block.Slots[static_cast<std::size_t>(slot)].empty())
            v[static_cast<std::size_t>(field)] = block.Slots[static_cast<std::size_t>(slot)];

    const std::string& documents = shared::State().ProgramPaths.DocumentsFolder;
    const std::string blankForm = documents + "/" + shared::State().ProgramPaths.DiveFormName;
    vcl::TStringList scratch;
    vcl::TStrings& buffer = XmlForm ? XmlForm->Memo.Lines() : scratch;
    // A buffer in use is left to its user; the data file then waits for a later day form.
    if (vcl::FileExists(blankForm) && vcl::FileExists(FilledFormDataFile) && buffer.Count() == 0) {
        std::string text;
        bool read = common::ReadStationFile(FilledFormDataFile, text) == common::StationFileRead::Read;
        if (read) {
            buffer.SetText(text);
            try {
                // A code gives its list item in the station's language, as a code of an imported dive does.
                const DayFormXmlScan scan = ScanFilledDayFormText(
                    text, [](const std::string& code) { return StoredTextToInt(code, ""); }, dl7::DayAnswerOfCode);
                if (scan.Rewritten)
                    state.XmlFormImported = true;
                for (const DayFormXmlValue& found : scan.Values)
                    v[static_cast<std::size_t>(found.Field)] = found.Value;
            } catch (const std::exception&) {
                read = false;
            }
        }
        // Emptied after a failure too: the buffer is shared by every XML reader.
        buffer.Clear();
        if (read) {
            vcl::DeleteFile(FilledFormDataFile);
        } else {
            const std::string name = vcl::ExtractFileName(FilledFormDataFile);
            ShowInformation(Slots("Non è stato possibile leggere il file " + name + ".",
                                  "Impossible to read the file " + name + ".",
                                  "Ce n'est pas possible lire le fichier" + name + "."));
        }
    }

    for (int k = 0; k < 14; ++k) {
        const std::string& name = block.Slots[static_cast<std::size_t>(kFirstMedicationSlot + k)];
        if (!name.empty()) {
            v[static_cast<std::size_t>(kFirstMedicationField + 2 * k)] = "X";
            v[static_cast<std::size_t>(kFirstMedicationField + 1 + 2 * k)] = name;
        }
    }
    if (!block.Slots[kOtherMedicationSlot].empty()) {
        v[41] = "X";
        v[42] = block.Slots[kOtherMedicationSlot];
    }
    Save();
    // The altitude exposure after the day's first dive goes to the diver's personal page.
    if (!block.Slots[kAltitudeExposureSlot].empty() && state.DayFormFromFirstDive) {
        Subacqueo diver;
        diver.TakeAltitudeExposureFromDiveForm(diveFormPath);
    }
}

void ModuloGiorno::TranslateToItalian() {
    for (int i = 3; i <= 11; ++i)
        table.values[static_cast<std::size_t>(i)] =
            common::TranslateToItalian(table.values[static_cast<std::size_t>(i)]);
    if (table.values[4] == "None" || table.values[4] == "Aucun")
        table.values[4] = "Nessuno";
    Save();
}

}  // namespace research
