// The day form filled from the day's dive form and from the data of the diver's filled electronic form, and its
// choice answers turned to Italian for the session export.
#include <algorithm>

#include "common/BufferForms.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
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
// The other medication's tick and name.
constexpr int kOtherMedicationTick = 41;

// The day answers a dive form's block carries: each non-empty slot as the day-form field it fills. A medication
// gives its name's field; its tick is the field before.
std::vector<std::pair<int, std::string>> DayAnswersOfBlock(const DiveFormBlock& block) {
    std::vector<std::pair<int, std::string>> answers;
    const auto slot = [&block](int i) -> const std::string& { return block.Slots[static_cast<std::size_t>(i)]; };
    for (const auto& [s, field] : kBlockToField)
        if (!slot(s).empty())
            answers.emplace_back(field, slot(s));
    for (int k = 0; k < 14; ++k)
        if (!slot(kFirstMedicationSlot + k).empty())
            answers.emplace_back(kFirstMedicationField + 1 + 2 * k, slot(kFirstMedicationSlot + k));
    if (!slot(kOtherMedicationSlot).empty())
        answers.emplace_back(kOtherMedicationTick + 1, slot(kOtherMedicationSlot));
    return answers;
}

bool IsMedicationName(int field) {
    return field > kFirstMedicationField && field % 2 == 0;
}

// The choice answers compare in Italian, so that an item given in another language is the same answer.
bool SameAnswer(int field, const std::string& a, const std::string& b) {
    if (field >= 3 && field <= 11)
        return common::TranslateToItalian(a) == common::TranslateToItalian(b);
    return a == b;
}

}  // namespace

std::vector<DayAnswerDifference> TakeDiveDayAnswers(RecordValues& form, const DiveFormBlock& block) {
    std::vector<DayAnswerDifference> differences;
    for (const auto& [field, answer] : DayAnswersOfBlock(block)) {
        std::string& given = form[static_cast<std::size_t>(field)];
        // The tables used belong to a plan by tables only.
        if (field == 11 && !IsTablesPlan(form[10]))
            continue;
        if (given.empty()) {
            given = answer;
            if (IsMedicationName(field))
                form[static_cast<std::size_t>(field - 1)] = "X";
        } else if (!SameAnswer(field, given, answer)) {
            differences.push_back({field, given, answer});
        }
    }
    // Named in the form's order.
    std::stable_sort(differences.begin(), differences.end(),
                     [](const DayAnswerDifference& a, const DayAnswerDifference& b) { return a.Field < b.Field; });
    return differences;
}

DiveFormBlock ReadDiveFormBlock(const std::string& path) {
    DiveFormBlock block;
    block.Found = vcl::FileExists(path);
    if (block.Found)
        ReadDiveDataBlock(path, block.Slots);
    return block;
}

void ModuloGiorno::ImportFilledFormXml(const std::string& diveFormPath) {
    if (!vcl::FileExists(diveFormPath)) {
        // A new form left to this first save is still made, blank.
        if (listOnSave_)
            Save();
        return;
    }
    DayFormState& state = DayForms();
    state.CurrentDiveFormFile = diveFormPath;
    const DiveFormBlock block = ReadDiveFormBlock(diveFormPath);
    RecordValues& v = table.values;
    const std::vector<std::pair<int, std::string>> answers = DayAnswersOfBlock(block);
    for (const auto& [field, answer] : answers)
        if (!IsMedicationName(field))
            v[static_cast<std::size_t>(field)] = answer;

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

    // The dive form's medications win over the data's.
    for (const auto& [field, answer] : answers) {
        if (IsMedicationName(field)) {
            v[static_cast<std::size_t>(field - 1)] = "X";
            v[static_cast<std::size_t>(field)] = answer;
        }
    }
    Save();
    // The altitude exposure after the day's first dive goes to the diver's personal page.
    if (!block.Slots[kAltitudeExposureSlot].empty() && state.DayFormFromFirstDive) {
        Subacqueo diver;
        diver.TakeAltitudeExposureFromDiveForm(diveFormPath);
    }
}

void ModuloGiorno::TakeAnswersOfDive(const std::string& diveFormPath) {
    const DiveFormBlock block = ReadDiveFormBlock(diveFormPath);
    RecordValues stored{};
    if (!block.Found || !ReadStoredValues(stored))
        return;
    const RecordValues before = stored;
    const std::vector<DayAnswerDifference> differences = TakeDiveDayAnswers(stored, block);
    if (stored != before) {
        // The stored answers and the dive's, without the defaults the constructor put into the object.
        table.values = stored;
        FillDayAnswers();
        Save();
    }
    if (differences.empty())
        return;
    const std::string dive = vcl::ChangeFileExt(vcl::ExtractFileName(diveFormPath), "");
    const std::string day = Day();
    Text3 text{"La scheda giornaliera del giorno " + day + " contiene già risposte diverse da quelle dell'immersione " +
                   dive + ", e le mantiene:\n",
               "The daily log of the day " + day + " already holds answers other than those of the dive " + dive +
                   ", and keeps them:\n",
               "La fiche journalière du jour " + day +
                   " contient déjà des réponses différentes de celles de la plongée " + dive + ", et les garde:\n"};
    const Text3 inDive{" (nell'immersione: \"", " (in the dive: \"", " (dans la plongée: \""};
    for (const DayAnswerDifference& d : differences) {
        const Text3 caption = DayFormCaption(d.Field);
        for (auto [part, l] : {std::pair{&text.It, 0}, std::pair{&text.En, 1}, std::pair{&text.Fr, 2}}) {
            // A caption that asks a question takes the answer without a colon.
            const std::string& name = caption.In(l);
            const char* const colon = !name.empty() && name.back() == '?' ? " \"" : ": \"";
            *part += "\n" + name + colon + d.Given + "\"" + inDive.In(l) + d.OfDive + "\")";
        }
    }
    Report(MakeFinding(FindingKind::Notice, text));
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
