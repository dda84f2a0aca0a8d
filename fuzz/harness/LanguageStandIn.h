#pragma once
// The language service for harnesses that run code building three-language texts: the window layer behind the
// real service is not linked, and with findings collected no box may ever be asked for. Included by one source
// of a harness only (it defines the service).
#include <array>
#include <string>

#include "Check.h"
#include "common/Language.h"
#include "common/SharedState.h"

namespace common {

// The language and the message slots are the shared state's, which the harness links.
int CurrentLanguage() {
    const int language = shared::State().Language.LanguageIndex;
    return language >= 0 && language <= 2 ? language : 0;
}
std::string Pick(const Text3& text) {
    return text.In(CurrentLanguage());
}
std::string Slots(const Text3& text) {
    shared::State().Language.LanguageSlots = {text.It, text.En, text.Fr};
    return Pick(text);
}
std::string Slots(const std::string& italian, const std::string& english, const std::string& french) {
    return Slots(Text3{italian, english, french});
}
// A harness whose code reports through information boxes defines LANGUAGE_STAND_IN_ALLOWS_BOXES first: its boxes
// are then only passed over.
void ShowInformation(const std::string&) {
#ifndef LANGUAGE_STAND_IN_ALLOWS_BOXES
    FUZZ_CHECK(!"a box was asked for while findings are collected");
#endif
}

}  // namespace common
