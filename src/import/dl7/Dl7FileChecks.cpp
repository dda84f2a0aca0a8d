// The checks of a DL7 file before its dives are read: breath-hold and helicopter questions, dives that end
// when the next begins, unexpected surfacings and trimix codes written with nitrogen for helium. A repair the
// user confirms is applied alone to a fresh copy of the file, written as a new file (the user's own file is never
// written over), and ends the program run.
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "import/divelog/DiveLogImport.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogText.h"
#include "import/dl7/CorrectedCopy.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

namespace {

const Text3 kCheckError{"Errore durante la verifica del file zxl o zxu.",
                        "An error occurred while verifying this file zxl or zxu.",
                        "Une erreur s'est produite lors de la v\xE9rification du fichier zxl ou zxu."};

// What the checks find is told to the user at once, not collected with the findings of the file's reading.
void Tell(const Text3& text) {
    TellImportMessage(text);
}

bool Ask(const Text3& text) {
    return AskImportQuestion(text);
}

std::string Cut(std::string text) {
    if (text.size() > 1000)
        text = text.substr(0, 1000) + " ...";
    return text;
}

// The offers are made only before any dive list of this run has been captioned.
bool RepairOffersOpen() {
    const SelectWindow* window = InstalledSelectWindow();
    if (!window)
        return true;
    const std::string caption = window->ListCaption();
    return caption.empty() || caption == "SelectForm";
}

void TellTimeClash(const Dl7TimeClash& clash) {
    const std::string n = std::to_string(clash.DiveNumber);
    const std::string lines = clash.TrailerLine + "\n" + clash.HeaderLine;
    Tell({"Il momento di fine della " + n +
              "\xB0 immersione \xE8 incongruente e coincide con quello di inizio dell'immersione successiva.\nLa "
              "durata effettiva dell'immersione \xE8 " +
              std::to_string(clash.DurationSeconds) +
              " secondi ed il campo ReachSurface deve contenere 14 caratteri.\nOccorre diminuire manualmente il "
              "momento di fine della " +
              n + "\xB0 immersione nel segmento ZDT prima di continuare.\n" + lines,
          "The end of " + n +
              "\xB0 dive is inconsistent and coincide with the beginning of the next dive.\nYou must manually "
              "correct this mismatch before continuing.\n" +
              lines,
          "La fin de " + n +
              "\xB0 plong\xE9"
              "e est incompatible at co\xEF"
              "ncide avec le d\xE9"
              "but de la prochaine plong\xE9"
              "e.\nVous devez corriger manuellement de ce d\xE9"
              "calage avant de continuer\n" +
              lines});
}

// Reads the file again, applies the one rule the user confirmed and writes the result as the new file `target`
// (a name no file has). False (reported) when any step failed: nothing is then written.
bool WriteRepair(const std::string& fileName, const std::string& target, const Dl7PassOptions& options) {
    if (target.empty() || vcl::FileExists(target))
        return false;
    std::vector<std::string> fresh;
    if (!ReadDiveLogLines(fileName, fresh))
        return false;
    const Dl7PassResult redone = RunDl7Passes(fresh, options);
    if (redone.Failed || redone.TooManyProfiles)
        return false;
    return vcl::WriteFileAtomic(target, JoinDiveLogLines(fresh));
}

void CloseAfterRepair(DiveLogRun& run, const Text3& message) {
    run.KindKey.clear();
    State().Main.NoImportableProfile = 1;
    Tell(message);
    State().Requests.CloseProgramRequested = true;
}

void ReloadBuffer(const std::string& fileName) {
    vcl::TStrings& buffer = State().DiveFileLines;
    buffer.Clear();
    std::vector<std::string> lines;
    if (vcl::FileExists(fileName) && ReadDiveLogLines(fileName, lines))
        buffer.SetLines(std::move(lines));
}

}  // namespace

bool RunDl7FileChecks(DiveLogRun& run) {
    ImportMainMembers& main = State().Main;
    vcl::TStrings& buffer = State().DiveFileLines;
    // The passes work on the buffer's own lines, taken out of it and handed back: no second copy of the file.
    std::vector<std::string> lines = buffer.TakeLines();

    Dl7PassOptions options;
    options.FilePath = run.FileName;
    options.DiagnosticMode = shared::State().DiagnosticMode;
    options.HelicopterAlreadySet = main.HelicopterAscent != 0;
    options.AskBreathHold = [] {
        return Ask({"Questo file contiene solo immersioni in apnea?", "This file contains only snorkeling?",
                    "Ce fichier contient uniquement le snorkeling?"});
    };
    options.AskHelicopter = [] {
        return Ask(
            {"Vuoi davvero simulare una salita immediata in alta quota con elicottero?\nIl programma dovr\xE0 "
             "essere chiuso prima di aprire altre immersioni.",
             "Do you really want to simulate a high-altitude ascent immediately with helicopter?\nThe program "
             "must be closed before opening other dives.",
             "Voulez-vous vraiment simuler une mont\xE9"
             "e en haute altitude imm\xE9"
             "diatement avec l'h\xE9"
             "licopt\xE8"
             "re ?\nLe programme doit \xEA"
             "tre ferm\xE9 avant d'ouvrir d'autres plong\xE9"
             "es."});
    };
    const Dl7PassResult found = RunDl7Passes(lines, options);
    if (found.HelicopterConfirmed)
        main.HelicopterAscent = 1;
    // The buffer keeps what the passes rewrote: the reading takes the samples as corrected, the file stays.
    buffer.SetLines(std::move(lines));

    if (found.TooManyProfiles) {
        Tell(
            {"Ci sono troppe immersioni in questo file per poter verificare la presenza di affioramenti in superficie.",
             "There are too many dives in this file to verify the presence of reach surface.",
             "Il y a trop de plong\xE9"
             "es dans ce fichier pour v\xE9rifier la pr\xE9sence des affleurements de surface."});
        return true;
    }
    for (const Dl7TimeClash& clash : found.TimeClashes)
        TellTimeClash(clash);
    if (found.Failed) {
        Tell(kCheckError);
        return true;
    }
    if (!found.RefusedTrimixCodes.empty()) {
        std::string codes;
        for (const std::string& code : found.RefusedTrimixCodes)
            codes += (codes.empty() ? "" : ", ") + code;
        codes = Cut(codes);
        Tell({"Nei codici Trimix seguenti ossigeno e azoto superano il 1000 per mille: restano come sono.\n" + codes,
              "In these Trimix codes oxygen and nitrogen exceed 1000 per mil: they are left as they are.\n" + codes,
              "Dans ces codes Trimix oxyg\xE8"
              "ne et azote d\xE9passent 1000 pour mille: ils restent tels quels.\n" +
                  codes});
    }
    if (!RepairOffersOpen())
        return true;

    Dl7PassOptions repair;
    repair.FilePath = run.FileName;
    repair.BreathHoldConfirmed = found.BreathHoldConfirmed;
    const Text3 closing{"Il programma verr\xE0 ora chiuso automaticamente.\n\nOccorrer\xE0 poi riavviarlo.",
                        "The program will be closed.\n\nIt will be necessary restart it.",
                        "Le programme se fermera automatiquement.\n\nIl faudra ensuite le red\xE9marrer."};
    if (found.SurfacingRewritten) {
        if (Ask({"In almeno un'immersione sono stati rilevati degli affioramenti in superficie.\n\nVuoi correggere il "
                 "file eliminando automaticamente gli affioramenti, e poi riprovare?",
                 "Reach surface unexpectedly in this file.\n\nDo you want to correct this file and then try again?",
                 "Fin de la plong\xE9"
                 "e inattendue dans ce fichier.\n\nVous voulez corriger ce fichier et puis essayez \xE0 nouveau?"})) {
            repair.ApplySurfacing = true;
            repair.ApplyHelium = false;
            const std::string copy = CorrectedCopyPath(run.FileName);
            if (!WriteRepair(run.FileName, copy, repair)) {
                Tell(kCheckError);
                return true;
            }
            CloseAfterRepair(run, CorrectedCopyNotice(run.FileName, copy, closing));
            return false;
        }
        ReloadBuffer(run.FileName);
    }
    if (found.HeliumRewritten) {
        if (Ask({"In almeno un'immersione \xE8 stata usata una miscela Trimix.\n\nVuoi correggere il file sostituendo "
                 "l'Azoto con l'Elio?",
                 "Trimix mix emploied in this file.\n\nDo you want to correct Nitrogen with Helium in this file?",
                 "Dans ce fichier estemploi\xE9"
                 "e une Trimix melange.\n\nVous voulez corriger ce fichier avec He et non plus N2?"})) {
            const std::string target = FreeFileName(vcl::ChangeFileExt(
                run.FileName, imports::FileState().ImportSubKind == "KelDl7Zxu" ? " He.zxu" : " He.zxl"));
            repair.ApplySurfacing = false;
            repair.ApplyHelium = true;
            if (!WriteRepair(run.FileName, target, repair)) {
                Tell(kCheckError);
                return true;
            }
            const std::string name = vcl::ExtractFileName(target);
            CloseAfterRepair(run, {"Il nome del nuovo file \xE8 \"" + name + "\".\n\n" + closing.It,
                                   "The new file name \"" + name + "\".\n\n" + closing.En,
                                   "Le nuveau nom du fichier c'est \"" + name + "\".\n\n" + closing.Fr});
            return false;
        }
        ReloadBuffer(run.FileName);
    }
    return true;
}

}  // namespace imports
