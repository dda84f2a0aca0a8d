// The chosen dive's summary: the steps before the first row and the rows of the dive data, gases and
// pressures; the later runs of rows follow in their own files.
#include "import/divelog/DiveLogSummary.h"

#include <cmath>
#include <cstdio>

#include "common/DateTexts.h"
#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/Units.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Units.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/ProfileColumns.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// The labels of the dive data rows, by row.
Text3 DiveDataLabel(DiveDataRow row) {
    // The cases have no default, so a new DiveDataRow value needs its own case here. Each answer
    // lists Italian, English and French in that order, and WriteDiveDataRows passes them on by
    // position.
    switch (row) {
        case DiveDataRow::SurfaceInterval:
            return {"Permanenza in superficie:", "Dive surface time:", "Intervalle de surface:"};
        case DiveDataRow::StartDate:
            return {"Data immersione:", "Date leave surface:", "Date plongée:"};
        case DiveDataRow::StartHour:
            return {"Ora immersione:", "Hour leave surface:", "Heure plongée:"};
        case DiveDataRow::TimeZone:
            return {"Fuso orario:", "Time zone:", "Fuseau horaire:"};
        case DiveDataRow::RecordingInterval:
            return {"Intervallo di campionamento:", "Recording interval:", "Intervalle d'échantillonnage:"};
        case DiveDataRow::AirTemperature:
            return {"Temperatura dell'aria:", "Air temperature:", "Température de l'air:"};
        case DiveDataRow::TankVolume:
            return {"Capacità bombola:", "Tank volume:", "Capacité bouteille:"};
        case DiveDataRow::O2Mode:
            return {"Modalità O2:", "O2 mode:", "Mode O2:"};
        case DiveDataRow::DiluentGas:
            return {"Gas diluente per ricircolo:", "Rebreather diluent gas:", "Gaz diluant pour rebreather:"};
        case DiveDataRow::Altitude:
            return {"Altezza slm:", "Altitude of the dive site:", "Hauteur slm:"};
        case DiveDataRow::SampleCount:
            return {"Numero totale di campionamenti:", "Total intervals number:", "Nombre total d'échantillonnages:"};
        case DiveDataRow::MaximumDepth:
            return {"Profondità massima:", "Maximum depth:", "Profondeur max:"};
        case DiveDataRow::EndDate:
            return {"Data emersione:", "Date reach surface:", "Date fin plongée:"};
        case DiveDataRow::EndHour:
            return {"Ora emersione:", "Hour reach surface:", "Heure fin plongée:"};
        case DiveDataRow::TotalTime:
            return {"Tempo totale:", "Dive total time:", "Durée totale:"};
        case DiveDataRow::MinWaterTemperature:
            return {"Temperatura minima dell'acqua:", "Minimum water temperature:", "Température minimale de l'eau:"};
        case DiveDataRow::InitialMix:
            return {"Miscela iniziale:", "Initial mix:", "Mélange initial:"};
        case DiveDataRow::MaximumPressure:
            return {"Pressione massima:", "Maximum pressure:", "Pression maximale:"};
        case DiveDataRow::MinimumPressure:
            return {"Pressione minima:", "Minimum pressure:", "Pression minimale:"};
        case DiveDataRow::PressureDrop:
            return {"Consumo:", "Pressure drop:", "Consommation:"};
        case DiveDataRow::InitialDiluentPressure:
            return {"Pressione iniziale del gas diluente:", "Initial diluent pressure:",
                    "Pression initiale du gaz diluant:"};
        case DiveDataRow::FinalDiluentPressure:
            return {"Pressione finale del gas diluente:", "Final diluent pressure:", "Pression finale du gaz diluant:"};
        case DiveDataRow::MixtureList:
            return {"Elenco miscele:", "Mixture list:", "Liste des mélanges:"};
        case DiveDataRow::FinalMix:
            return {"Miscela finale:", "Final mix:", "Melange final:"};
    }
    // Reached only by a value that no case names. Its three empty texts still give a line, because
    // Row writes a blank and the value whatever the label holds.
    return {};
}

// Every chosen dive starts from these: nothing of an earlier file or diver carries into it.
void ResetCarriedValues() {
    // The row writers mostly store a value only when the file has the field, so whatever is not
    // emptied here would stay from the dive chosen before.
    ImportMainMembers& main = State().Main;
    main.RecordedDiveComputerModel.clear();
    main.SurfaceIntervalMinutes.clear();
    main.Level5SourceApplication.clear();
    main.ImportedDiveTotalTime = 0;
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    details.Text(dl7::BallastText).clear();
    // The upper bound stops short of MedicationText, which needs no clearing:
    // WriteDiveFormAnswerRows assigns it for each dive, even when all three medication fields are
    // empty.
    details.Clear(dl7::FirstMedicationClassText, dl7::MedicationText - 1);
    details.Clear(dl7::PressureDropText, dl7::WeightText);
}

}  // namespace

// Writes a line even for an empty value. The suffix is joined directly to the value, so it must
// bring its own blank: "Height:", "180" and " cm" give "Height: 180 cm".
void SummaryLines::Row(const std::string& label, const std::string& value, const std::string& suffix) {
    lines_.Add(label + " " + value + suffix);
}

void SummaryLines::TextRow(const std::string& it, const std::string& en, const std::string& fr,
                           const std::string& value, const std::string& suffix) {
    // An empty value drops the whole line, so a suffix never stands alone and callers can pass
    // optional fields without testing them first.
    if (value.empty())
        return;
    const std::string label = Label(it, en, fr);
    Row(label, value, suffix);
}

void WriteDiveDataRows(SummaryLines& out, const dl7::ImportStaging& staging, const dl7::StagedDive& dive) {
    // All values are worked out before the first label is fetched, so a conversion cannot disturb
    // the language slots between a label and its row. The order of the lines is that of
    // values.Rows.
    const DiveDataValues values = ReadDiveDataValues(staging, dive);
    for (const DiveDataValue& row : values.Rows) {
        const Text3 label = DiveDataLabel(row.Row);
        out.Row(SummaryLines::Label(label.It, label.En, label.Fr), row.Value, row.Suffix);
        // The report is tied to the tank volume row and comes after it is written; if the values
        // hold no such row, the capped flag alone reports nothing.
        if (row.Row == DiveDataRow::TankVolume && values.TankVolumeCapped)
            Report(MakeFinding(FindingKind::RefusedInput,
                               Text3{"La capacità della bombola indicata è eccessiva.", "Tank volume ecessive.",
                                     "La capacité de la bouteille indiquée est excessive:."}));
    }
}

void WriteSelectedDiveSummary(DiveLogRun& run) {
    dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    // DiveIndex counts from 1, so dive 1 is read from Dives[0]. With three staged dives, index 0
    // or 4 returns here, before the reset, and both the window's text and the current-dive values
    // stay as they were. The kDiveSlots test bounds the index even if DiveCount is larger.
    if (run.DiveIndex < 1 || run.DiveIndex > staging.DiveCount || run.DiveIndex > dl7::kDiveSlots)
        return;
    const dl7::StagedDive& dive = staging.Dives[static_cast<std::size_t>(run.DiveIndex - 1)];

    // Has to run before the row writers, since they fill some of the same values; WriteDiverRows,
    // for example, sets RecordedDiveComputerModel again.
    ResetCarriedValues();
    // The start was settled just now only when no reader had named it.
    if (FileState().ImportedDiveLabel.empty())
        SettleSitePressure(staging, dive);

    // Without the selection window (a run with no frame) the lines go nowhere.
    vcl::TStringList scratch;
    // The writers run in full even without a window, because they also store the answers in the
    // current dive's values, which are needed whether or not the text is shown.
    SelectWindow* window = InstalledSelectWindow();
    vcl::TStrings& lines = window != nullptr ? window->DiveTextLines() : scratch;
    lines.Clear();
    // SummaryLines keeps a reference to the list, not a copy, so the scratch list is declared at
    // function level to outlive it.
    SummaryLines out(lines);
    // Groups the additions so that a visible list is not refreshed for each line. Each BeginUpdate
    // needs its EndUpdate, so an early return must not be put between the two.
    lines.BeginUpdate();
    WriteDiveDataRows(out, staging, dive);
    // The diver and dive computer rows take only the staging area, as these data belong to the
    // file as a whole; the other runs read the chosen dive.
    WriteDiverRows(out, staging);
    WriteDiveFormAnswerRows(out, dive);
    WriteFileAndSiteRows(out, dive);
    lines.EndUpdate();
}

}  // namespace imports
