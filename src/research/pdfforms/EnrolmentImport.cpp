/*
 * Turns an enrolment data set into a stored diver: a one-line record file and an entry in the
 * names list. The folder pass hands its XML files one at a time to the single-file import, which
 * checks the diver's key, looks it up in the names list, asks for password and consent when the
 * diver is already listed, and writes the record before the list. The names list is held in a
 * shared buffer meanwhile, so an import gives up when that buffer is in use. The data set is
 * deleted only after it was stored or declined; other outcomes leave it for a later pass.
 */
#include "research/pdfforms/EnrolmentImport.h"

#include <algorithm>

#include "common/Reporter.h"
#include "common/SharedBuffers.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/Validators.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// An installed hook answers in place of the program's own question window.
bool Ask(const Text3& question) {
    const EnrolmentImportHooks& hooks = EnrolmentHooks();
    return hooks.Ask ? hooks.Ask(question) : AskQuestion(Slots(question));
}

// Shows the bare file name, without its folder.
void CannotRead(const std::string& fileName) {
    const std::string name = vcl::ExtractFileName(fileName);
    Report(MakeFinding(FindingKind::FailedOperation, Text3{"Non è stato possibile leggere il file " + name + ".",
                                                           "Impossible to read the file " + name + ".",
                                                           "Ce n'est pas possible lire le fichier" + name + "."}));
}

// The XML buffer, held while the names list is in it, and left empty on every way out.
class HeldBuffer {
public:
    // Falls back to the private list when no shared buffer is available, so lines_ is never null
    // afterwards.
    HeldBuffer() {
        vcl::TStrings* shared = SharedLines(BufferHooks().XmlMemoLines);
        lines_ = shared != nullptr ? shared : &scratch_;
    }
    ~HeldBuffer() { lines_->Clear(); }
    // Copying is barred because lines_ may point at the object's own scratch_: a copy would use,
    // and on its end clear, the list of another object.
    HeldBuffer(const HeldBuffer&) = delete;
    HeldBuffer& operator=(const HeldBuffer&) = delete;
    vcl::TStrings& Lines() { return *lines_; }
    // Meaningful only before the names list is loaded. The private list starts empty, so a busy
    // answer at that point means the shared buffer holds somebody else's lines.
    bool Busy() const { return lines_->Count() > 0; }

private:
    vcl::TStringList scratch_;
    vcl::TStrings* lines_ = nullptr;
};

// A stored diver with a personal password of his own must give it before his record is replaced.
bool PasswordAccepted(const std::string& key) {
    // A slot without a password lets the import go on without asking.
    const std::string stored = ReadDiverPasswordFile(key);
    if (!SlotHoldsPassword(stored))
        return true;
    const EnrolmentImportHooks& hooks = EnrolmentHooks();
    // With no window to ask in, the answer is a refusal, so a protected record is not replaced
    // unasked.
    if (!hooks.EnterPersonalPassword) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the personal password."));
        return false;
    }
    std::string typed = hooks.EnterPersonalPassword(key);
    return VerifyPersonalPassword(stored, typed);
}

// A missing marker is no error, and a failed deletion is told only in diagnostic mode; neither
// changes the outcome of the import.
void DeleteUpdateMarker(const std::string& dataFolder, const std::string& key) {
    const std::string marker = dataFolder + "/Upd " + key + ".txt";
    if (vcl::FileExists(marker) && !vcl::DeleteFile(marker) && shared::State().DiagnosticMode)
        Report(MakeFinding(FindingKind::FailedOperation, "File " + marker + " not deleted."));
}

void ShowEquipment(const EnrolmentReading& reading) {
    const std::string& key = reading.DiverKey;
    const std::string& computer = reading.Values[3];
    // The comparison is exact, case included, which is why the name is put in capitals only
    // afterwards, for display.
    if (reading.Software != "Nessuno" && reading.Software != "Nessun software") {
        const std::string software = vcl::AnsiUpperCase(reading.Software);
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{"Il sub " + key + " dispone del software \"" + software +
                      "\"\n\nper scaricare i profili d'immersione dal computer subacqueo \"" + computer + "\".",
                  "The diver " + key + " will use the software \"" + software + "\".",
                  "Le plongeur " + key + " utilisera le software \"" + software + "\"."}));
    } else {
        Report(MakeFinding(FindingKind::Notice,
                           Text3{"Il sub " + key + " dispone del computer subacqueo \"" + computer + "\".",
                                 "The diver " + key + " will use the computer \"" + computer + "\".",
                                 "Le plongeur " + key + " utilisera l'ordinateur de plongée \"" + computer + "\"."}));
    }
}

}  // namespace

// The reset assigns an empty set to the same object, so references handed out earlier stay valid
// but find no hooks.
EnrolmentImportHooks& EnrolmentHooks() {
    static EnrolmentImportHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = EnrolmentImportHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

// Works on a copy, so the reading keeps its own first three values while the line takes the
// session's operator, an empty text and the session's base code. Values are quoted and separated
// by tabs: operator "AB" and base code "F001" begin the line with "AB", tab, "", tab, "F001".
std::string EnrolmentRecordLine(const EnrolmentReading& reading, const std::string& sessionOperator,
                                const std::string& sessionBaseCode) {
    std::array<std::string, kEnrolmentRecordValues> values = reading.Values;
    values[0] = sessionOperator;
    values[1].clear();
    values[2] = sessionBaseCode;
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += '"' + values[i] + '"';
    }
    line += '\n';
    return line;
}

// The steps run from checks that change nothing to the writes, and each early return before the
// writes leaves record and names list as they were.
EnrolmentImportResult ImportDiverFormXml(const std::string& fileName) {
    const EnrolmentReading reading = ReadEnrolmentFile(fileName);
    if (reading.Result == EnrolmentReading::Outcome::Unreadable) {
        CannotRead(fileName);
        return EnrolmentImportResult::Failed;
    }
    // Ends without a message: a file that is no enrolment data set, or names no diver, is simply
    // passed over.
    if (reading.Result != EnrolmentReading::Outcome::Read || reading.DiverKey.empty())
        return EnrolmentImportResult::NotRead;
    const std::string& key = reading.DiverKey;
    if (!ValidateCodeChars(key))
        return EnrolmentImportResult::KeyRefused;
    // The key names the diver's files: a name the file system cannot hold is refused before anything is listed,
    // by the same rule as the diver dialog's.
    if (!DiverKeyFitsFileNames(key)) {
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"Il cognome e il nome del sub " + key +
                      " sono troppo lunghi per i nomi dei suoi files e quindi i suoi dati non possono essere "
                      "utilizzati.",
                  "The last name and name of the diver " + key +
                      " are too long for the names of his files, so his data cannot be used.",
                  "Le nom et le prénom du plongeur " + key +
                      " sont trop longs pour les noms de ses fichiers, ses données ne peuvent donc pas être "
                      "utilisées."}));
        return EnrolmentImportResult::KeyRefused;
    }

    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    const std::string& namesList = paths.NameListFile;
    // Tested before the buffer is taken; the import does not create a names list.
    if (namesList.empty() || !vcl::FileExists(namesList))
        return EnrolmentImportResult::NoNamesList;

    HeldBuffer buffer;
    if (buffer.Busy())
        return EnrolmentImportResult::NotRead;
    vcl::TStrings& lines = buffer.Lines();
    if (!common::LoadStationLines(namesList, lines)) {
        CannotRead(fileName);
        return EnrolmentImportResult::Failed;
    }
    // A key is on the list when a line is that key: one that merely ends with it is another diver.
    bool found = false;
    for (int i = 0; i < lines.Count() && !found; ++i)
        found = lines[i] == key;

    if (found) {
        // The password comes before the question because declining deletes the data set: only
        // someone who passed this check can reach that choice.
        if (!PasswordAccepted(key))
            return EnrolmentImportResult::PasswordRefused;
        const bool update =
            Ask(Text3{"Il sub " + key +
                          " è già compreso nell'elenco dei sub.\n\nVuoi aggiornare i suoi dati usando quelli pervenuti "
                          "tramite il modulo pdf o tramite il file DL7 (level 5)?",
                      "The diver " + key +
                          " it is already included in the list of the divers.\n\nDo you want to update the data with "
                          "the data collected in the pdf form or in the DL7 (level 5) file?",
                      "Le plongeur " + key +
                          " fait deja partie de la liste des plongeurs.\n\nVoulez-vous mettre à jour les données avec "
                          "les données dans la fiche pdf ou dans le fichier DL7 (level 5)?"});
        // Declining settles the matter, so marker and data set both go and the question does not
        // return at the next pass.
        if (!update) {
            DeleteUpdateMarker(paths.DataFolder, key);
            vcl::DeleteFile(fileName);
            return EnrolmentImportResult::Declined;
        }
    }

    // The line is built and its length tested before the names list changes, so a refused diver leaves no trace
    // and his data set waits.
    std::string line;
    {
        const Sessione session;
        line = EnrolmentRecordLine(reading, session.Operator, session.BaseCode);
    }
    // The length counts the quotes, tabs and final LF as well: n values add 2n quotes, n-1 tabs
    // and one LF, so 3n characters beyond their text. A line of exactly the limit is accepted.
    if (line.size() > kMaxEnrolmentLineLength) {
        const std::string length = vcl::IntToStr(static_cast<long long>(line.size()));
        Report(
            MakeFinding(FindingKind::RefusedInput,
                        Text3{"I dati pervenuti tramite il modulo pdf del sub " + key + " sono troppo numerosi (" +
                                  length + ") e quindi non possono essere utilizzati.",
                              "The pdf form of the diver " + key + " it contains too data (" + length + ").",
                              "La fiche pdf du plongeur " + key + " il contient trop de données (" + length + ")."}));
        return EnrolmentImportResult::TooLong;
    }
    // Written plain: the diver record takes a line that begins with a double quote as it stands, and scrambles
    // it the next time it saves the diver itself. The record comes first, so that the names list never lists a
    // diver without one.
    std::string record = line;
    // Swaps the final LF for CR LF, so the stored record is one byte longer than the length tested
    // above.
    record.pop_back();
    record += "\r\n";
    const std::string recordFile = paths.DataFolder + "/Sub " + key + ".txt";
    // Must be asked before the write, after which the file exists in either case; the undo step
    // below depends on it.
    const bool hadRecord = vcl::FileExists(recordFile);
    if (!vcl::WriteFileAtomic(recordFile, record)) {
        ReportFileNotSaved(recordFile);
        return EnrolmentImportResult::Failed;
    }
    // A listed diver needs only the new record; the names list is neither changed nor saved.
    if (!found) {
        lines.Add(key);
        if (!lines.SaveToFile(namesList)) {
            ReportFileNotSaved(namesList);
            // Undoes the write for a new diver, so no record is left without a names list entry. A
            // record file that was there before is not deleted.
            if (!hadRecord)
                vcl::DeleteFile(recordFile);
            return EnrolmentImportResult::Failed;
        }
    }
    // Emptied before the notice is shown rather than at the end of the method, so the buffer is
    // already free while the message is reported.
    lines.Clear();
    ShowEquipment(reading);
    vcl::DeleteFile(fileName);
    return EnrolmentImportResult::Stored;
}

// Does nothing when the documents folder is unset or absent. Empty files are skipped, and the
// result of each import is ignored, so one refused data set does not keep the next from being
// tried.
void ImportEnrolmentDataSets() {
    const std::string& folder = shared::State().ProgramPaths.DocumentsFolder;
    if (folder.empty() || !vcl::DirectoryExists(folder))
        return;
    for (const std::string& name : vcl::ListFolder(folder, "*.xml")) {
        const std::string file = folder + "/" + name;
        if (!name.empty() && vcl::FileSize(file) > 0)
            ImportDiverFormXml(file);
    }
}

}  // namespace research
