// The reports of what the DL7 reader found in a file's dives, shown one after another under diagnostic mode.
// A confirmed report ends the run so that the user corrects the file and starts again.
#include <algorithm>
#include <string>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/dl7/CorrectedCopy.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"

using namespace common;

namespace imports {

namespace {

// A list of findings longer than this is cut inside its message.
constexpr std::size_t FindingListLimit = 1000;

// The limit counts bytes of the whole list, so the cut can fall in the middle of a line. A list of
// 1000 bytes passes unchanged; one of 1500 comes back as its first 1000 bytes and " ...", 1004 in
// all.
std::string CutFindingList(const std::string& list) {
    if (list.size() <= FindingListLimit)
        return list;
    return list.substr(0, FindingListLimit) + " ...";
}

// Shared by the questions that end in a list of findings; the leading blank line sets the question
// apart from the list.
const Text3 TryAgainSuffix = {"\n\nVuoi correggere il file eliminando manualmente gli errori, e poi riprovare?",
                              "\n\nDo you want to correct this file and then try again?",
                              "\n\nVous voulez corriger ce fichier et puis essayez à nouveau?"};

// The prefix, the list and the suffix of each language joined.
Text3 WithList(const Text3& prefix, const std::string& list, const Text3& suffix) {
    // The list goes unchanged into all three languages, so only the text around it is translated.
    return {prefix.It + list + suffix.It, prefix.En + list + suffix.En, prefix.Fr + list + suffix.Fr};
}

// Nothing of the file can be imported now: the program closes itself on the main timer's next tick, and every
// import until then returns at once.
bool EndProgramRun(DiveLogRun& run) {
    // Always returns false, so that a check can end the run with a single return statement. The
    // flags it sets live in the import state and outlast this call.
    ImportState& state = State();
    state.Main.NoImportableProfile = 1;
    const Text3 closing{"Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo.",
                        "The program will be closed.\n\nIt will be necessary restart it.",
                        "Le programme se fermera automatiquement.\n\nIl faudra ensuite le redémarrer."};
    // An empty CorrectedCopy means that no corrected copy was saved in this run, and the plain
    // closing text is enough. Otherwise the notice must also name the new file, since that is the
    // one to open at the next start.
    Report(MakeFinding(FindingKind::Notice, run.CorrectedCopy.empty()
                                                ? closing
                                                : CorrectedCopyNotice(run.FileName, run.CorrectedCopy, closing)));
    // Requested only after the notice has been reported. The result of 0 then tells the caller
    // that there are no dives to import.
    state.Requests.CloseProgramRequested = true;
    run.Result = 0;
    return false;
}

// The reader's corrections go to a new file in the program's logbooks folder: the file the user chose stays as
// it was. A failed save writes nothing: the import then goes on as after a Cancel.
bool SaveReaderCorrections(DiveLogRun& run) {
    // The path returned is a name that was free when looked up, so saving does not replace the
    // user's file. An empty path is tested first, and nothing is then written.
    const std::string copy = CorrectedCopyPath(run.FileName);
    if (copy.empty() || !State().DiveFileLines.SaveToFile(copy)) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non è stato possibile registrare il file DL7.", "The DL7 file could not be saved.",
                                 "Impossible d'enregistrer le fichier DL7."}));
        return false;
    }
    // Set only once the save has succeeded, because EndProgramRun reads it to decide whether to
    // announce a corrected file.
    run.CorrectedCopy = copy;
    return true;
}

}  // namespace

// True lets the import go on, false means that EndProgramRun has already set up the closing. The
// checks run in a fixed order and the first one that ends the run hides those after it. Without
// diagnostic mode no finding is shown, and even mismatched intervals do not stop the import here.
bool RunDiveDataChecksFirst(DiveLogRun& run, dl7::KelDL7forPlg& reader) {
    if (!shared::State().DiagnosticMode)
        return true;

    // The flag stands before the question in the condition, so the user is asked only when the
    // reader found something. A declined question falls through to the next check, as in the
    // checks below.
    if (reader.RecordingIntervalInvalid &&
        AskImportQuestion(
            Text3{"In almeno un'immersione l'intervallo di rilevazione indicato nel segmento ZDH non è "
                  "stato scritto nella corretta forma (ad esempio 4 secondi = |Q4S|).\n\nVuoi correggere il "
                  "file eliminando manualmente gli errori, e poi riprovare?",
                  "In at least one dive the recording interval indicated in the ZDH segment was not written "
                  "in the correct form (such as 4 seconds = |Q4S|).\n\nDo you want to correct this file and "
                  "then try again?",
                  "Dans au moins une plongée l'intervalle d'enregistrement indiqué dans le segment ZDH n'a pas été "
                  "écrit dans la forme correcte (par exemple 4 secondes = |Q4S|).\n\nVous voulez corriger ce "
                  "fichier et puis essayez à nouveau?"}))
        return EndProgramRun(run);

    // Sample times that do not fit the interval leave no choice: the file must be corrected.
    if (reader.IntervalMismatch) {
        Report(MakeFinding(
            FindingKind::RefusedInput,
            WithList({"In almeno un'immersione sono stati individuati intervalli di rilevazione incongruenti:\n",
                      "In at least one dive were detected different detection ranges of the correct value:\n",
                      "Au moins une plongée ont été détectés de détection différentes gammes de la valeur correcte:\n"},
                     CutFindingList(reader.IntervalProblemsText),
                     {"\n\nOccorre correggere il file eliminando manualmente gli errori, e poi riprovare!",
                      "\n\nYou must manually correct this file, and then try again!",
                      "\n\nVous devez corriger manualement ce fichier, et puis essayez à nouveau!"})));
        // Reached without any question: in diagnostic mode this finding ends the run whatever the
        // user would prefer.
        return EndProgramRun(run);
    }

    // Both findings share one question, so a file with wrong order and overlapping dives is asked
    // about once.
    if ((reader.DiveOrderWrong || reader.DiveOverlap) &&
        AskImportQuestion(
            Text3{"Le immersioni non sono elencate rispettando la loro effettiva successione temporale oppure ci "
                  "sono incongruenze fra i momenti di fine immersione e di inizio dell'immersione "
                  "successiva.\n\nVuoi correggere il file eliminando manualmente gli errori, e poi riprovare?",
                  "The dives are not listed according to their actual temporal sequence or there are "
                  "inconsistencies between the end and beginning of the next dive.\n\nDo you want to "
                  "correct this file and then try again?",
                  "Les plongées ne sont pas répertoriées selon leur séquence temporelle réelle ou il y a des "
                  "incohérences entre la fin et au début de la prochaine plongée.\n\nVous voulez corriger ce "
                  "fichier et puis essayez à nouveau?"}))
        return EndProgramRun(run);

    // The reader's report is cut before it is put between the texts, so the closing question stays
    // whole however long the list is.
    if (reader.TankPressureRiseFound &&
        AskImportQuestion(WithList(
            {"In almeno un'immersione sono state rilevate pressioni nelle bombole maggiori del valore "
             "minimo che era stato registrato poco prima:\n",
             "In at least one dive increments were not possible in pressure gas tanks:\n",
             "Au moins une plongée incréments n'étaient pas possibles dans les cylindres de gaz de pression:\n"},
            CutFindingList(reader.TankPressureRiseReport),
            {"\n\nVuoi correggere il file eliminando manualmente gli errori, e poi riprovare?",
             "\n\nDo you want to manually correct this file, and then try again?",
             "\n\nVous voulez corriger manualement ce fichier, et puis essayez à nouveau?"})))
        return EndProgramRun(run);

    if (reader.ManyEqualDepths) {
        // The reports of the counted dives and of the slot after them.
        std::string joined;
        // The size is made an int before 1 is taken off, so an empty Dives gives -1 and the loop
        // does not run, instead of wrapping round to a huge index. With 3 dives counted and 10
        // slots, slots 0 to 3 are read; with only 3 slots, last is 2.
        const int last = std::min(reader.DiveCount, static_cast<int>(reader.Dives.size()) - 1);
        for (int k = 0; k <= last; ++k)
            joined += reader.Dives[static_cast<std::size_t>(k)].IsoDepthReport;
        // Cut after joining, so the limit holds for all dives together and not for each one.
        joined = CutFindingList(joined);
        // The flag alone is not enough: when the slots hold no report text, there is nothing to
        // show and no question is asked.
        if (!joined.empty() &&
            AskImportQuestion(
                WithList({"In almeno un'immersione sono state rilevate molte ricorrenze della stessa profondità:\n",
                          "In at least one dive were taken over many occurrences of the same depth:\n",
                          "Au moins une plongée ont été repris de nombreuses occurrences de la même profondeur :\n"},
                         joined, TryAgainSuffix)))
            return EndProgramRun(run);
    }
    // Reached when nothing was found or when the user declined each question that was asked.
    return true;
}

// Follows the same pattern as the first round, with the same meaning of the returned value. The
// difference is that its last two checks offer to write the reader's corrections to a new file,
// while the profile check leaves the correcting to the user.
bool RunDiveDataChecksSecond(DiveLogRun& run, dl7::KelDL7forPlg& reader) {
    if (!shared::State().DiagnosticMode)
        return true;

    if (reader.ProfileProblem &&
        AskImportQuestion(WithList({"In almeno un'immersione sono state rilevate delle incongruenze nel profilo:\n",
                                    "In at least one dive of inconsistencies were identified in the profile :\n",
                                    "Au moins une plongée des incohérences ont été identifiés dans le profil:\n"},
                                   CutFindingList(reader.ProfileProblemsText), TryAgainSuffix)))
        return EndProgramRun(run);

    // The order of the three conditions matters: the copy is written only after the user agrees,
    // and the run ends only if the copy was written. After a failed save, which has already been
    // reported, control passes to the next check.
    if (reader.GasSwitchLinesRepaired &&
        AskImportQuestion(
            Text3{"In almeno un'immersione sono state rilevate delle incongruenze nella pressione iniziale "
                  "registrata nella prima bombola usata.\n\nVuoi correggere il file eliminando "
                  "automaticamente gli errori, e poi riprovare?",
                  "Initial pressure in cylinders indication error unexpectedly in this file.\n\nDo you want "
                  "to correct this file and then try again?",
                  "Erreurs d'indication de la pression initiale dans les bouteilles inattendue dans ce "
                  "fichier.\n\nVous voulez corriger ce fichier et puis essayez à nouveau?"}) &&
        SaveReaderCorrections(run))
        return EndProgramRun(run);

    // Asked only if the check above did not end the run, so at most one copy is saved in a call.
    // Both checks save the same DiveFileLines as they stand at that moment, not a separate set of
    // lines for each finding.
    if (reader.FirstTankDropCorrected &&
        AskImportQuestion(Text3{"In almeno un'immersione sono state rilevate delle incongruenze nel consumo registrato "
                                "nella prima bombola usata.\n\nVuoi correggere il file eliminando automaticamente gli "
                                "errori, e poi riprovare?",
                                "Pressure drop in the cylinder used before error unexpectedly in this file.\n\nDo you "
                                "want to correct this file and then try again?",
                                "Incohérences dans la chute de pression dans le cylindre utilisé avant inattendue "
                                "dans ce fichier.\n\nVous voulez corriger ce fichier et puis essayez à nouveau?"}) &&
        SaveReaderCorrections(run))
        return EndProgramRun(run);
    // Also reached after a failed save, so the import then goes on with the dives as the reader
    // left them.
    return true;
}

}  // namespace imports
