#include "import/profiles/StoreImportedProfile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/SiteAltitude.h"
#include "common/Units.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Units.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/files/GfsRecord.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

enum class StorePath { Batch, Interactive };

// The dive's profile as the DL7 writer takes it, copied out of the staged record.
dl7::RecordedDiveProfile RecordedProfileOf(const GfsRecord& r) {
    dl7::RecordedDiveProfile p;
    p.IntervalSeconds = r.Interval_between_samplings_seconds;
    p.SampleCount = std::clamp<int>(r.Number_of_samplings, 0, GfsMaxSamples);
    p.AirSpecificWeight = r.Specific_weight_of_air_gram_on_normal_liter;
    auto calibration = [&r](int channel) {
        return dl7::SensorCalibration{r.SensorMinOutput[channel], r.SensorMaxOutput[channel], r.SensorMinValue[channel],
                                      r.SensorMaxValue[channel]};
    };
    p.BottlePressure = calibration(0);
    p.ImmersionPressure = calibration(1);
    p.Temperature = calibration(2);
    p.BottleRaw.assign(r.Samples[0], r.Samples[0] + GfsMaxSamples);
    p.ImmersionRaw.assign(r.Samples[1], r.Samples[1] + GfsMaxSamples);
    p.TemperatureRaw.assign(r.Samples[2], r.Samples[2] + GfsMaxSamples);
    p.DateAndHour.assign(r.Date_and_hour, strnlen(r.Date_and_hour, sizeof r.Date_and_hour));
    p.GasNumbers.assign(r.Running_number_of_the_gas_mixture, r.Running_number_of_the_gas_mixture + GfsMaxSamples);
    p.OxygenFractions.assign(r.Running_Percentage_in_volume[0], r.Running_Percentage_in_volume[0] + GfsMaxSamples);
    p.NitrogenFractions.assign(r.Running_Percentage_in_volume[1], r.Running_Percentage_in_volume[1] + GfsMaxSamples);
    p.FirstTankVolumeLiters = r.Inner_volume_of_bottles_liters;
    p.InitialValue0 = r.Initial_Value0;
    return p;
}

// What the DL7 reader kept of the stored dive (the tank volumes of its gas switches and its final tank
// pressure), for its recorded DL7 copy; nothing when the dive did not come from the DL7 file just read.
struct ReaderValues {
    std::array<std::string, dl7::kTankVolumeSlots> Volumes;  // litres
    bool Known = false;
};

ReaderValues ReaderValuesOfStoredDive(const ImportFileState& file) {
    ReaderValues values;
    const std::string key = vcl::LowerCase(file.ImportExtensionKey);
    const int n = file.SelectedDiveNumber;
    if ((key != "zxl" && key != "zxu") || file.ImportReaderFamily != "KelDL7Txt" || n < 1 || n > dl7::kDiveSlots)
        return values;
    const dl7::Dl7State& dl7State = dl7::State();
    // The reader keeps the volumes as the file writes them; the copy, which has no unit header, holds litres of
    // water capacity, as the profile does.
    const bool cubicFeet = dl7State.ImportArea.Staging.TankVolumeUnit == "CF";
    const double startPressure =
        dl7::Dl7TextValue(dl7State.ImportArea.Staging.Dives[static_cast<std::size_t>(n - 1)].MaximumTankPressure);
    const auto& kept = dl7State.ReaderTables.GasSwitchTankVolumes[static_cast<std::size_t>(n - 1)];
    for (std::size_t k = 0; k < kept.size(); ++k)
        values.Volumes[k] =
            cubicFeet && !kept[k].empty()
                ? dl7::Dl7Number(dl7::CubicFeetTankLitres(dl7::Dl7TextValue(kept[k]) * 28.32, startPressure), 5, 2)
                : kept[k];
    values.Known = true;
    return values;
}

void RefuseDiveName(const std::string& name) {
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"Il nome dell'immersione \"" + name + "\" non è valido: il profilo non è stato registrato.",
              "The dive name \"" + name + "\" is not valid: the profile was not saved.",
              "Le nom de la plongée \"" + name + "\" n'est pas valide : le profil n'a pas été enregistré."}));
}

// Whether the profile file `name` holds the dive of `staged`: its start, interval and depths. The start alone
// names the file, so another dive, or a file that is no profile, may stand under the same name.
bool HoldsSameDive(const std::string& name, const GfsRecord& staged) {
    std::string bytes;
    // No profile layout is larger than the current one: a larger file is no profile and is not read.
    if (vcl::ReadFileBytesUpTo(name, bytes, GfsRecordSize) != vcl::ReadOutcome::Read)
        return false;
    auto existing = std::make_unique<GfsRecord>();
    if (DecodeGfs(bytes, GasMixtureTable.MixtureFraction[MixtureAir], *existing).Problem != GfsProblem::None)
        return false;
    const GfsRecord& e = *existing;
    if (std::memcmp(e.Date_and_hour, staged.Date_and_hour, sizeof e.Date_and_hour) != 0 ||
        e.Interval_between_samplings_seconds != staged.Interval_between_samplings_seconds ||
        e.Number_of_samplings != staged.Number_of_samplings)
        return false;
    const int n = std::clamp<int>(staged.Number_of_samplings, 0, GfsMaxSamples);
    return std::equal(staged.Samples[1], staged.Samples[1] + n, e.Samples[1]);
}

// What to do with an imported dive whose profile file already exists.
enum class ExistingProfile { Open, Replace, Leave };

// Tells what stands under the name (this same dive or another one) and offers to open it or else to replace it
// with the dive just imported; two OK/Cancel questions, so that any installed question hook can answer them.
ExistingProfile AskAboutExistingProfile(const std::string& name) {
    const bool same = HoldsSameDive(name, FileState().StagedGfsRecord);
    const Text3 found = same ? Text3{"Il profilo di questa immersione è già stato registrato nel file " + name + ".",
                                     "The profile of this dive is already saved in the file " + name + ".",
                                     "Le profil de cette plongée est déjà enregistré dans le fichier " + name + "."}
                             : Text3{"Il file " + name + " esiste già e contiene un'altra immersione.",
                                     "The file " + name + " already exists and holds another dive.",
                                     "Le fichier " + name + " existe déjà et contient une autre plongée."};
    if (AskImportQuestion(Text3{found.It + "\n\nVuoi aprire il profilo registrato?",
                                found.En + "\n\nDo you want to open the saved profile?",
                                found.Fr + "\n\nVoulez-vous ouvrir le profil enregistré?"}))
        return ExistingProfile::Open;
    if (AskImportQuestion(Text3{"Vuoi sostituire il file " + name + " con il profilo dell'immersione importata?",
                                "Do you want to replace the file " + name + " with the profile of the imported dive?",
                                "Voulez-vous remplacer le fichier " + name + " par le profil de la plongée importée?"}))
        return ExistingProfile::Replace;
    return ExistingProfile::Leave;
}

// Writes the profile file (over an existing one only when `replace` is set); tells the user when it could not be
// stored.
bool WriteProfileFile(const std::string& name, StorePath path, bool replace = false) {
    // An existing profile is replaced only on the user's word; it stands for this dive only when it holds it, or
    // the user would be shown another dive as the one just imported.
    if (!replace && vcl::FileExists(name) && !HoldsSameDive(name, FileState().StagedGfsRecord)) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Il file " + name +
                      " esiste già e contiene un'altra immersione: l'immersione importata non è stata "
                      "registrata.",
                  "The file " + name + " already exists and holds another dive: the imported dive was not saved.",
                  "Le fichier " + name +
                      " existe déjà et contient une autre plongée : la plongée importée n'a pas été "
                      "enregistrée."}));
        return false;
    }
    bool stored = false;
    try {
        stored = WriteStagedProfile(name, FileState().StagedGfsRecord, replace);
    } catch (...) {
        stored = false;
    }
    if (!stored) {
        // The atomic save leaves no partial file behind, so there is nothing of ours to remove.
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non è stato possibile registrare il file " + name,
                                 (path == StorePath::Batch ? "It has not been possible to save the file "
                                                           : "It has not been possible to record the file ") +
                                     name,
                                 "L'enregistrement du fichier " + name + " n'a pas été possible"}));
    }
    return stored;
}

// The stored dive is computed on its first ambient-pressure sample as the site's pressure; every reader's dive
// passes here.
bool StagedSitePressurePlausible() {
    const ImportFileState& file = FileState();
    return StagedDiveSitePlausible(file.SelectedDiveNumber, file.ImportFileName);
}

// A file without importable profile: its notice (or none), and nothing stored.
void TurnAwayFile() {
    ImportState& st = State();
    ImportMainMembers& main = st.Main;
    ImportFileState& file = FileState();
    main.NoImportableProfile = 0;
    const std::string opened = MainOpenDialog().FileName;
    const std::string ext = vcl::LowerCase(vcl::ExtractFileExt(file.ImportFileName));
    // A run that ended the program (a repaired file, a refusal already told) was never read to its end: what it
    // left behind says nothing about the file's kind, so nothing more is told while the program closes.
    if (st.Requests.CloseProgramRequested) {
        if (ext == ".zxl" || ext == ".zxu")
            st.PendingOpenFile.clear();
        file.ProfileReadyMark = 0;
        return;
    }
    if (!(file.ImportFileName == "Dives.xml" && st.BatchConversionActive)) {
        Text3 text{
            "Da questo file non è possibile importare profili d'immersione.\n\nNon è quindi possibile importarlo in "
            "un file gfs.",
            "No dive profiles in this file.",
            "Il est impossible d'importer des profils de plongée à partir de ce fichier.\n\n"};
        if (ext == ".xml") {
            text = Text3{
                "Da questo file xml non è possibile importare profili d'immersione.\n\nPuoi comunque esaminarne il "
                "contenuto premendo il pulsante.",
                "Is not possibile to import the profile form this xml file.\n\nYou are able to examine the content "
                "pressing the button.",
                "Il est impossible d'importer des profils de plongée à partir de ce fichier xml.\n\nVous pouvez "
                "toutefois en examiner le contenu cliquant sur ce bouton."};
        }
        // Only a DL7 file with no dive to import is one of personal data; any other file named so is told as
        // any file without profiles.
        if ((ext == ".zxl" || ext == ".zxu") && file.ImportReaderFamily == "KelDL7Txt") {
            text = Text3{"Questo file contiene dati personali riservati.\n\nNon è quindi possibile aprirlo.",
                         "This file contains personal data reserved.\n\nIs not possibile to open it.",
                         "Ce fichier contient des données personnelles protégées.\n\nPar conséquent son ouverture "
                         "est impossible."};
        }
        if (ext == ".zxl" || ext == ".zxu")
            st.PendingOpenFile.clear();
        if (main.SmartTrakTextWritten)
            main.SmartTrakTextWritten = 0;
        else
            Report(MakeFinding(FindingKind::RefusedInput, text));
        // The button promises the content: where the desktop has no program for the file, the user is told so.
        if (ext == ".xml" && !vcl::GetLauncher().OpenDocument(opened)) {
            const std::string name = vcl::ExtractFileName(opened);
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{"Nel desktop nessun programma può aprire il file " + name + ".",
                                     "No program of the desktop can open the file " + name + ".",
                                     "Aucun programme du bureau ne peut ouvrir le fichier " + name + "."}));
        }
    }
    file.ProfileReadyMark = 0;
}

// The store decision for the keys that are not stored silently; true when the user agreed.
bool AskToStore() {
    ImportMainMembers& main = State().Main;
    ImportFileState& file = FileState();
    profile::ParametersDialogMembers& chain = profile::State().Dialog;
    if (main.SmartTrakTextWritten)
        return false;
    if (chain.CreateSecondProfile) {
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{
                "Il secondo profilo, relativo ad un'immersione successiva, é stato memorizzato in un file di testo in "
                "formato SmartTrak.",
                "The other one profile is saved into the txt file SmartTrak.",
                "Le profil de plongée relatif à une plongée successive et a eté enregistré dans le fichier txt "
                "SmartTrak."}));
        chain.CreateSecondProfile = 0;
        return false;
    }
    Text3 question{"Vuoi registrare in archivio il profilo di questa immersione importata da un file di tipo " +
                       file.ImportExtensionKey + "?",
                   "Do you want to save this file?",
                   "Voulez-vous archiver le profil de cette plongée importée à partir d'un fichier de type " +
                       file.ImportExtensionKey + "?"};
    if (shared::State().DiagnosticMode && chain.ConcatenationActive) {
        if (chain.ConcatenationStart) {
            if (chain.ConcatenatedProfileCount < 9)
                ++chain.ConcatenatedProfileCount;
            const int n = std::clamp(chain.ConcatenatedProfileCount, 1, 9);
            // The chain's later entries are deleted when it closes: a label read from the file that is no plain
            // name ("../x") must never become a path, and leaves no entry.
            chain.ConcatenatedProfileNames[static_cast<std::size_t>(n)] =
                UsableDiveName(file.ImportedDiveLabel)
                    ? shared::State().ProgramPaths.LastSaveFolder + file.ImportedDiveLabel + ".gfs"
                    : std::string();
            chain.ConcatenationStart = 0;
        } else {
            question = Text3{
                "Il calcolo dello stato di saturazione nei compartimenti durante la sosta in superficie è stato "
                "effettuato.\n\nVuoi registrare ora in archivio il profilo relativo all'immersione successiva che "
                "hai dichiarato di voler concatenare?",
                "Elaboration of the state of saturation during the surface interval completed.\n\nDo you want to now "
                "record the profile of the following dive?",
                "Elaboration de l'état de saturation dans les compartiments durant l'intervalle de surface "
                "terminée.\n\nVoulez vous maintenant enregistrer en archive le profil de la plongée suivante?"};
            chain.ConcatenationActive = 0;
            chain.SecondProfileFile.clear();
            const int last = std::clamp(chain.ConcatenatedProfileCount, 0, 9);
            for (int i = 2; i <= last; ++i) {
                const std::string& later = chain.ConcatenatedProfileNames[static_cast<std::size_t>(i)];
                if (!later.empty() && vcl::FileExists(later))
                    vcl::DeleteFile(later);
            }
        }
    }
    if (!AskImportQuestion(question))
        return false;
    main.OpeningRecordedDive = 1;
    return true;
}

void StoreInBatch() {
    ImportMainMembers& main = State().Main;
    ImportFileState& file = FileState();
    if (!UsableDiveName(file.BatchDiveName)) {
        RefuseDiveName(file.BatchDiveName);
        return;
    }
    const std::string name = vcl::IncludeTrailingPathDelimiter(file.BatchLogbookFolder) + file.BatchDiveName + ".gfs";
    shared::State().ProgramPaths.LastSaveFolder = vcl::ExtractFilePath(name);

    const std::string copy = vcl::ChangeFileExt(name, ".zxl");
    if (!vcl::FileExists(copy)) {
        dl7::RecordedDiveContext context;
        context.AirTemperatureText = main.CurrentDiveValues[ImmCorStrTemperaturaAria];
        const ReaderValues reader = ReaderValuesOfStoredDive(file);
        if (reader.Known) {
            context.GasSwitchTexts = &reader.Volumes;
            context.EndPressure =
                &dl7::State().ReaderTables.Dl7FirstTankEndPressures[static_cast<std::size_t>(file.SelectedDiveNumber)];
        }
        dl7::WriteRecordedDiveZxl(copy, 1, RecordedProfileOf(file.StagedGfsRecord), context);
    }
    // The writer is done when it returns: one reminder is enough, a copy still missing will not come.
    if (!vcl::FileExists(copy))
        Report(MakeFinding(FindingKind::Notice, Text3{"Attendi.", "Please wait.", "Attendez"}));
    const bool stored = WriteProfileFile(name, StorePath::Batch);
    if (stored && !vcl::FileExists(copy))
        Report(MakeFinding(FindingKind::FailedOperation, "File not create " + copy));

    if (!main.AttachedLogbookFile.empty()) {
        const std::string marker =
            vcl::ExtractFilePath(main.AttachedLogbookFile) + vcl::ChangeFileExt(vcl::ExtractFileName(name), ".eli");
        if (vcl::FileExists(marker) && vcl::FileExists(name) && vcl::DeleteFile(name))
            vcl::DeleteFile(marker);
    }
    // Only a profile that was stored, and not taken away again by its removal marker, is opened.
    if (main.ReopenAfterBatchStore && stored && vcl::FileExists(name)) {
        MainOpenDialog().FileName = name;
        RunFileOpen();
    }
}

void StoreInteractively(std::string name) {
    ImportState& st = State();
    ImportFileState& file = FileState();
    vcl::FileDialogSettings& open = MainOpenDialog();
    vcl::FileDialogSettings& save = MainSaveDialog();
    std::string& lastSaveFolder = shared::State().ProgramPaths.LastSaveFolder;
    const std::string openedExt = vcl::LowerCase(vcl::ExtractFileExt(open.FileName));
    if (openedExt == ".zxl" || openedExt == ".zxu") {
        // The profile of a DL7 dive goes beside its file, without a dialog; its name is completed as the dialog
        // would complete it.
        name = vcl::ExtractFilePath(open.FileName) + save.WithDefaultExt(vcl::ExtractFileName(name));
        st.PendingOpenFile.clear();
    } else {
        if (!ExecuteMainSaveDialog() || !SaveWithDesktopFallback(save, open)) {
            open.FileName.clear();
            ClearDiveSetList(profile::State());
            return;
        }
        name = save.FileName;
    }
    lastSaveFolder = vcl::ExtractFilePath(name);
    if (vcl::LowerCase(vcl::ExtractFileExt(name)) != ".gfs") {
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"Attenzione !\n\nIl nome del file utilizzato non è corretto.\n\nIl nome verrà sostituito con uno "
                  "corretto.",
                  "Caution !\n\n The name of the file is not correct.\n\nIt will be replaced with a correct one.",
                  "Attention !\n\nLe nom du fichier utilisé est incorrect.\n\nIl sera remplacé par un nom correct."}));
        if (!UsableDiveName(file.ImportedDiveLabel)) {
            RefuseDiveName(file.ImportedDiveLabel);
            open.FileName.clear();
            return;
        }
        name = lastSaveFolder + file.ImportedDiveLabel + ".gfs";
    }
    bool replace = false;
    if (vcl::FileExists(name)) {
        const ExistingProfile choice = AskAboutExistingProfile(name);
        if (choice == ExistingProfile::Leave) {
            open.FileName.clear();
            return;
        }
        replace = choice == ExistingProfile::Replace;
    }
    if ((replace || !vcl::FileExists(name)) && !WriteProfileFile(name, StorePath::Interactive, replace)) {
        open.FileName.clear();
        return;
    }
    open.FileName = name;
    st.Main.OpeningImportedProfile = 1;
    RunFileOpen();
}

}  // namespace

bool UsableDiveName(const std::string& name) {
    return vcl::IsSafeFileName(name);
}

bool WriteStagedProfile(const std::string& fileName, const GfsRecord& record, bool replace) {
    if (!replace && vcl::FileExists(fileName))
        return true;
    const std::string_view bytes = GfsBytes(record);
    if (bytes.size() != GfsRecordSize)
        return false;
    return vcl::WriteFileAtomic(fileName, bytes);
}

bool StagedDiveSitePlausible(int diveNumber, const std::string& fileName) {
    const ImportFileState& file = FileState();
    const double pressure = ChannelSampleValue(file.StagedGfsRecord, 1, 0);
    if (PlausibleSitePressure(pressure))
        return true;
    std::string dive = diveNumber > 0 ? std::to_string(diveNumber) : std::string();
    if (!file.ImportedDiveLabel.empty())
        dive += dive.empty() ? file.ImportedDiveLabel : " (" + file.ImportedDiveLabel + ")";
    const auto bar = static_cast<float>(pressure * units::KgCm2ToBar);
    const std::string dot = FormatFixed(bar, 1, 1, 4), comma = FormatFixedComma(bar, 1, 1, 4);
    const std::string& name = fileName;
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"L'immersione " + dive + " del file " + name + " parte da una pressione atmosferica di " + comma +
                  " bar, che nessun luogo d'immersione può avere: l'immersione non è stata importata.",
              "The dive " + dive + " of the file " + name + " starts at an atmospheric pressure of " + dot +
                  " bar, which no dive site can have: the dive was not imported.",
              "La plongée " + dive + " du fichier " + name + " commence à une pression atmosphérique de " + comma +
                  " bar, qu'aucun site de plongée ne peut avoir : la plongée n'a pas été importée."}));
    return false;
}

void StoreImportedProfile() {
    ImportState& st = State();
    ImportFileState& file = FileState();
    profile::ProfileState& prof = profile::State();
    if (st.Main.NoImportableProfile) {
        TurnAwayFile();
        return;
    }
    if (!file.ProfileReadyMark)
        return;
    file.ProfileReadyMark = 0;
    if (!StagedSitePressurePlausible()) {
        // Nothing of the refused dive is opened; a DL7 file, as when it is turned away, is not opened again.
        MainOpenDialog().FileName.clear();
        const std::string ext = vcl::LowerCase(vcl::ExtractFileExt(file.ImportFileName));
        if (ext == ".zxl" || ext == ".zxu")
            st.PendingOpenFile.clear();
        return;
    }

    const std::string key = vcl::LowerCase(file.ImportExtensionKey);
    const std::string& seriesList = prof.SeriesFiles.SeriesListFile;
    const bool seriesRunning = !seriesList.empty() && vcl::FileExists(seriesList);
    bool store = key == "zxl" || key == "zxu" || key == "csv" || seriesRunning || st.BatchConversionActive;
    if (!store)
        store = AskToStore();
    if (!store) {
        MainOpenDialog().FileName.clear();
        return;
    }
    if (seriesRunning)
        st.Main.OpeningRecordedDive = 1;

    vcl::FileDialogSettings& save = MainSaveDialog();
    save.Title = Slots("Registra un file gfs contenente questo Profilo d'Immersione",
                       "Save file gfs containing this Profile of Dive",
                       "Enregistre un fichier gfs qui contient ce Profil de Plongée");
    save.FilterIndex = 1;
    save.DefaultExt = "gfs";
    save.InitialDir = shared::State().ProgramPaths.UserProgramFolder;
    std::string name = file.ImportedDiveLabel;
    // A name read from the file's content must not reach outside the folder it is stored in.
    if (!name.empty() && !UsableDiveName(name)) {
        RefuseDiveName(name);
        MainOpenDialog().FileName.clear();
        return;
    }
    std::string& nextProfile = prof.SeriesFiles.SeriesStateText;
    if (name.empty() && !nextProfile.empty()) {
        name = nextProfile;
        file.BatchDiveName = nextProfile;
        nextProfile.clear();
    }
    if (name.empty())
        name = vcl::ChangeFileExt(file.ImportFileName, ".gfs");
    save.FileName = name;

    if (st.BatchConversionActive)
        StoreInBatch();
    else
        StoreInteractively(name);
}

}  // namespace imports
