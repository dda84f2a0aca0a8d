/*
 * Reads the diver's data block from the first line of its file, and writes one-line files whose
 * failure is both reported in three languages and returned as false.
 */
#include "research/DiverLines.h"

#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "research/ImmersioneProgrammata.h"
#include "research/RecordLine.h"

namespace research {

std::vector<std::string> ReadDataBlockLine(const std::string& path) {
    std::string line;
    ReadRecordText(path, RecordTake::FirstLine, line);
    // Starting with one slot makes an empty line give a single empty slot; "a", TAB, TAB, "b"
    // gives three, the middle one empty.
    std::vector<std::string> slots(1);
    for (char c : line) {
        if (c == '\t') {
            // The TAB after the last permitted slot ends the reading, so the rest is dropped
            // instead of joining that slot.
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
    Sessione session;
    return DiverSessionFacts{};
}

}  // namespace research
