/*
 * Serves the diver record with small file and session helpers: it cuts a data-block line into
 * slots, writes a one-line file and reports a failed write, and copies the open session's details.
 */
#include "research/diver/DiverLines.h"

#include "common/Reporter.h"
#include "common/UnsetHooks.h"
#include "research/records/RecordLine.h"
#include "research/session/Sessione.h"

using namespace common;

namespace research {

// An empty line gives one empty slot, never an empty vector. A line with two TABs gives three
// slots, so the caller must check the size before indexing.
std::vector<std::string> ReadDataBlockLine(const std::string& path) {
    std::string line;
    ReadRecordText(path, RecordTake::FirstLine, line);
    std::vector<std::string> slots(1);
    for (char c : line) {
        if (c == '\t') {
            // The TAB that closes slot 70 ends the reading; what follows it is dropped.
            if (slots.size() == static_cast<std::size_t>(kDiverDataBlockSlots))
                break;
            slots.emplace_back();
        } else {
            slots.back() += c;
        }
    }
    return slots;
}

bool WriteOneLine(const std::string& path, const std::string& line) {
    if (WriteRecordFile(path, line, true))
        return true;
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Impossibile registrare il file \"" + path + "\".",
                             "It is not possible to save the file \"" + path + "\".",
                             "Ce n'est pas possible enregistrer le fichier \"" + path + "\"."}));
    return false;
}

DiverSessionFacts OpenSessionFacts() {
    const Sessione session;
    DiverSessionFacts facts;
    facts.Loaded = session.Loaded;
    facts.Folder = session.Loaded ? session.SessionFolder : std::string();
    facts.Name = session.SessionName;
    facts.BaseCode = session.BaseCode;
    facts.Operator = session.Operator;
    facts.GroupCount = session.GroupCount;
    return facts;
}

}  // namespace research
