#pragma once
// The survey notes editor's unit. Its free-text filter also serves the one-line text input dialog.
#include <string>

// The text with every character removed but blank, ' - : ; . , the small vowels à é è ì ò ù, digits and ASCII
// letters (75 characters in all, compared as Windows-1252 bytes, case counting). Shows nothing.
std::string FilterFreeText(const std::string& text);
