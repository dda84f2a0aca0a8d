/*
 * Turns the name an operator typed into a parked session: the text is made XML-safe, checked for
 * characters and compared with the names already listed, and only then handed to
 * ElencoAltreSessioni, which does the suspending. Each check returns at once with its own
 * ParkOutcome, so nothing is moved before they have passed. The caller has to act on Parked, as no
 * code here closes the program.
 */
#include "research/session/SessionParking.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "research/session/ElencoAltreSessioni.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// A path that is not set or a list file that does not exist counts as no parked sessions, so the
// first parking passes.
bool AlreadyParked(const std::string& name) {
    const std::string& list = shared::State().ProgramPaths.OpenSessionListFile;
    if (list.empty() || !vcl::FileExists(list))
        return false;
    vcl::TStringList names;
    common::LoadStationLines(list, names);
    return names.IndexOf(name) >= 0;
}

}  // namespace

ParkOutcome ParkCurrentSession(const std::string& typedName) {
    // The cleaned text, not the typed one, is used from here on, so the name that is checked is
    // the name handed on for suspending.
    const std::string name = MakeXmlSafeText(typedName);
    if (name.empty())
        return ParkOutcome::NoName;
    if (!ValidateFileNameChars(name)) {
        ShowInformation(
            Slots("Attribuisci a questa sessione un nome diverso.", "Rename this session.", "Renommez cette session."));
        return ParkOutcome::Refused;
    }
    if (AlreadyParked(name)) {
        ShowInformation(
            Slots("Non è possibile utilizzare questo nome in quanto esiste già un'altra sessione che ha lo "
                  "stesso nome.\n\nAttribuisci a questa sessione un nome diverso.",
                  "This name already exist.\n\nRename this session.",
                  "L'utilisation de ce nom est impossible car il existe déjà une session portant ce "
                  "nom.\n\nRenommez cette session."));
        return ParkOutcome::NameTaken;
    }
    ElencoAltreSessioni sessions;
    if (!sessions.SuspendCurrentSession(name))
        return ParkOutcome::Failed;
    ShowInformation(
        Slots("Questa sessione di raccolta dati potrà essere riaperta in seguito per completarla con i dati "
              "mancanti!\n\nL'applicazione ora verrà chiusa ...",
              "This data collection session could be open again in order to complete it!\n\nThe "
              "application will be closed ...",
              "Cette session de récolte de données pourra etre réouverte par la suite afin de la compléter "
              "avec les données mancantes!\n\nL'application se fermera maintenant ..."));
    return ParkOutcome::Parked;
}

}  // namespace research
