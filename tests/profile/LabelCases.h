#pragma once
// The rows of the label tests: a text's three languages, and the pressure units and sample the texts are read at.
#include <array>
#include <functional>
#include <string>

using LabelTexts = std::array<std::string, 3>;  // Italian, English, French

struct LabelCase {
    const char* label;
    std::function<std::string()> call;
    LabelTexts expected;
};

// Pressure units by their index in the options.
constexpr int UnitBar = 2;
constexpr int UnitPsi = 7;

// Sample 3 carries a value of its own in every quantity, so a text that reads the wrong index shows it.
constexpr int S = 3;
