/*
 * Reduces typed text to an allowed set of characters, testing it byte by byte and keeping the
 * order of those that pass.
 */
#include "common/FreeText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace common {

namespace {

bool IsFreeTextCharacter(unsigned char c) {
    // Each accented vowel must compile to one Windows-1252 byte; in UTF-8 it would become two,
    // each then allowed by itself.
    constexpr std::string_view kAllowedSigns = " '-:;.,àéèìòù";
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           kAllowedSigns.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string FilterFreeText(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return IsFreeTextCharacter(static_cast<unsigned char>(c)); });
    return kept;
}

}  // namespace common
