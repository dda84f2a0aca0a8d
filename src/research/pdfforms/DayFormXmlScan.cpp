#include "research/pdfforms/DayFormXmlScan.h"

#include "vcl/StringList.h"

namespace research {

namespace {

enum class Conversion { Code, Alcohol, Mark };

struct Element {
    const char* Name;
    int Field;
    Conversion How;
    // Code conversion: the texts of the codes 1 to 9; an empty one keeps the digit.
    const char* Codes[9];
};

// In the order each line is tested. The codes and their texts are those of the electronic form.
const Element kElements[] = {
    {"StatoDiRiposoPrima", 3, Conversion::Code, {"Riposato", "Stanco", "Esausto"}},
    {"EsercizioPrima", 4, Conversion::Code, {"Nessuno", "Leggero", "Moderato", "Pesante"}},
    {"AlcolPrima", 5, Conversion::Alcohol, {}},
    {"Posizione", 6, Conversion::Code, {"Spiaggia", "", "Barca", "Noleggio", "Crociera", "", "", "", "Altro"}},
    {"Ambiente", 7, Conversion::Code, {"Mare", "", "", "Grotta", "", "", "Ghiaccio", "Altro"}},
    {"Programma", 8, Conversion::Code, {"Ricreativo", "Didattico", "", "Medico", "", "", "", "Altro"}},
    {"Proposito", 9, Conversion::Code, {"Turismo", "Studio", "", "Ricerca", "Fotografia", "", "", "", "Altro"}},
    {"Pianificazione", 10, Conversion::Code, {"Niente", "Tabelle", "Computer", "Altro sub"}},
    {"TabelleUsate", 11, Conversion::Code, {"PADI", "NAUI", "BSAC", "Buhlmann", "", "US Navy", "", "", "Altro"}},
    {"Allergia", 13, Conversion::Mark, {}},
    {"Antibiotici", 15, Conversion::Mark, {}},
    {"Antidepressivi", 17, Conversion::Mark, {}},
    {"Antiepilettici", 19, Conversion::Mark, {}},
    {"Asma", 21, Conversion::Mark, {}},
    {"Contraccettivi", 23, Conversion::Mark, {}},
    {"Pressione", 25, Conversion::Mark, {}},
    {"Decongestionanti", 27, Conversion::Mark, {}},
    {"Diarrea", 29, Conversion::Mark, {}},
    {"Raffeddoreinfluenza", 31, Conversion::Mark, {}},
    {"CuoreCircolazione", 33, Conversion::Mark, {}},
    {"Insulina", 35, Conversion::Mark, {}},
    {"DiabeticiOrali", 37, Conversion::Mark, {}},
    {"AntidolorificiAspirina", 39, Conversion::Mark, {}},
    {"Altro_7", 41, Conversion::Mark, {}},
    {"NomeDelFarmaco", 42, Conversion::Mark, {}},
};

// The other elements whose names begin with "Pressione" (the dive's pressures) are not the medication.
bool IsOtherPressure(const std::string& line) {
    return line.find("PressioneParzialeOssigeno") != std::string::npos ||
           line.find("PressioneInizialeConvalidata") != std::string::npos ||
           line.find("PressioneFinaleConvalidata") != std::string::npos;
}

std::string Converted(const Element& e, const std::string& value, const std::function<int(const std::string&)>& toInt) {
    switch (e.How) {
        case Conversion::Alcohol:
            return value == "0" ? "No" : value == "1" ? "Si" : value;
        case Conversion::Mark:
            return value == "1" ? "X" : value == "0" ? "" : value;
        case Conversion::Code:
            break;
    }
    if (value.size() != 1)
        return value;
    const int code = toInt(value);
    if (code < 1 || code > 9 || e.Codes[code - 1] == nullptr || *e.Codes[code - 1] == '\0')
        return value;
    return e.Codes[code - 1];
}

}  // namespace

DayFormXmlScan ScanFilledDayFormText(const std::string& text, const std::function<int(const std::string&)>& toInt) {
    DayFormXmlScan scan;
    std::vector<std::string> lines = vcl::SplitLines(text);
    const std::string first = lines.empty() ? std::string() : lines.front();
    // The declaration without its ">", as it reads once its ">" has moved to the next line.
    if (text.find("TipoModulo") != std::string::npos || first == "<?xml version=\"1.0\" encoding=\"UTF-8\"?" ||
        first.size() < 21) {
        scan.Rewritten = true;
        std::string split;
        split.reserve(text.size() + text.size() / 8);
        for (const char c : text) {
            if (c == '>')
                split += '\n';
            split += c;
        }
        lines = vcl::SplitLines(split);
    }
    for (const std::string& line : lines) {
        for (const Element& e : kElements) {
            const std::size_t at = line.find(std::string("</") + e.Name);
            if (at == std::string::npos)
                continue;
            if (e.Field == 25 && IsOtherPressure(line))
                continue;
            // From the line's second character: the first is the ">" of the opening tag.
            const std::string value = at > 1 ? line.substr(1, at - 1) : std::string();
            scan.Values.push_back({e.Field, Converted(e, value, toInt)});
        }
    }
    return scan;
}

}  // namespace research
