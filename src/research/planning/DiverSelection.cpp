/*
 * Keeps the selection of divers and the hooks to the windows as shared objects, built on first
 * use, and turns diver keys into names for questions and captions. Callers get references, so what
 * one writes into the selection the next one reads.
 */
#include "research/planning/DiverSelection.h"

#include "common/Language.h"
#include "common/UnsetHooks.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace research {

DiverSelection& Selection() {
    static DiverSelection selection;
    // Registered on the first call alone. The reset assigns fresh defaults to the same object, so
    // references already handed out stay valid.
    static const bool registered = (vcl::RegisterReset([] { selection = DiverSelection(); }), true);
    (void)registered;
    return selection;
}

GroupHooks& GroupServices() {
    static GroupHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = GroupHooks(); }), true);
    (void)registered;
    return hooks;
}

std::string DiverDisplayName(const std::string& key) {
    // Eleven is the blank plus the ten date characters; a key no longer than that gives an empty
    // name.
    return key.size() > 11 ? key.substr(0, key.size() - 11) : std::string();
}

std::string JoinDisplayNames(const std::string* keys, int count) {
    if (count < 1)
        return std::string();
    std::string joined = DiverDisplayName(keys[0]);
    const std::string word = count == 2 ? Slots(" e ", " and ", " et ") : std::string(", ");
    for (int k = 1; k < count; ++k)
        joined += word + DiverDisplayName(keys[k]);
    return joined;
}

}  // namespace research

#include "common/Reporter.h"

namespace research {

void ReportFileNotSaved(const std::string& path) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Impossibile registrare il file \"" + path + "\".",
                             "It is not possible to save the file \"" + path + "\".",
                             "Ce n'est pas possible enregistrer le fichier \"" + path + "\"."}));
}

}  // namespace research
