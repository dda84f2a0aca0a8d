#include "research/pdfforms/DayFormXmlScan.h"

#include "vcl/StringList.h"

namespace research {

namespace {

enum class Conversion { Code, Alcohol, Mark };

struct Element {
    const char* Name;
    int Field;
    Conversion How;
    // Code and alcohol conversions: the day answer whose list gives the code's item.
    dl7::DayAnswer Answer = dl7::DayAnswer::Rest;
};

// In the order each line is tested. The form's codes are those of the DL7 research segments.
const Element kElements[] = {
    {"StatoDiRiposoPrima", 3, Conversion::Code, dl7::DayAnswer::Rest},
    {"EsercizioPrima", 4, Conversion::Code, dl7::DayAnswer::Exercise},
    {"AlcolPrima", 5, Conversion::Alcohol, dl7::DayAnswer::Alcohol},
    {"Posizione", 6, Conversion::Code, dl7::DayAnswer::Platform},
    {"Ambiente", 7, Conversion::Code, dl7::DayAnswer::Environment},
    {"Programma", 8, Conversion::Code, dl7::DayAnswer::Program},
    {"Proposito", 9, Conversion::Code, dl7::DayAnswer::Purpose},
    {"Pianificazione", 10, Conversion::Code, dl7::DayAnswer::DivePlan},
    {"TabelleUsate", 11, Conversion::Code, dl7::DayAnswer::DiveTable},
    {"Allergia", 13, Conversion::Mark},
    {"Antibiotici", 15, Conversion::Mark},
    {"Antidepressivi", 17, Conversion::Mark},
    {"Antiepilettici", 19, Conversion::Mark},
    {"Asma", 21, Conversion::Mark},
    {"Contraccettivi", 23, Conversion::Mark},
    {"Pressione", 25, Conversion::Mark},
    {"Decongestionanti", 27, Conversion::Mark},
    {"Diarrea", 29, Conversion::Mark},
    {"Raffeddoreinfluenza", 31, Conversion::Mark},
    {"CuoreCircolazione", 33, Conversion::Mark},
    {"Insulina", 35, Conversion::Mark},
    {"DiabeticiOrali", 37, Conversion::Mark},
    {"AntidolorificiAspirina", 39, Conversion::Mark},
    {"Altro_7", 41, Conversion::Mark},
    {"NomeDelFarmaco", 42, Conversion::Mark},
};

// The other elements whose names begin with "Pressione" (the dive's pressures) are not the medication.
bool IsOtherPressure(const std::string& line) {
    return line.find("PressioneParzialeOssigeno") != std::string::npos ||
           line.find("PressioneInizialeConvalidata") != std::string::npos ||
           line.find("PressioneFinaleConvalidata") != std::string::npos;
}

std::string Converted(const Element& e, const std::string& value, const std::function<int(const std::string&)>& toInt,
                      const DayCodeItem& codeItem) {
    switch (e.How) {
        case Conversion::Alcohol:
            if ((value != "0" && value != "1") || !codeItem)
                return value;
            return codeItem(e.Answer, value).value_or(value);
        case Conversion::Mark:
            return value == "1" ? "X" : value == "0" ? "" : value;
        case Conversion::Code:
            break;
    }
    // One digit is a code: the item of the day form's list it stands for, in the station's language (0, no
    // answer, takes the item an imported dive's 0 takes). Another character is read, and told of, as a number.
    if (value.size() != 1)
        return value;
    const int code = toInt(value);
    if (value[0] < '0' || value[0] > '9' || !codeItem)
        return value;
    return codeItem(e.Answer, std::to_string(code)).value_or(value);
}

}  // namespace

DayFormXmlScan ScanFilledDayFormText(const std::string& text, const std::function<int(const std::string&)>& toInt,
                                     const DayCodeItem& codeItem) {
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
            scan.Values.push_back({e.Field, Converted(e, value, toInt, codeItem)});
        }
    }
    return scan;
}

}  // namespace research
