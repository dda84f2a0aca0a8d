#include "research/DiverLines.h"

#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "research/ImmersioneProgrammata.h"
#include "vcl/StringList.h"

namespace research {

std::string ScrambleDiverLine(const std::string& line) {
    return line;
}

std::string UnscrambleDiverLine(const std::string& text) {
    return text;
}

std::vector<std::string> CutQuotedValues(const std::string& text) {
    std::vector<std::string> values(1);
    for (char c : text) {
        if (c == '\t') {
            if (values.size() == static_cast<std::size_t>(kDiverFieldCount))
                break;
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    for (std::string& v : values)
        v = v == "\"\"" || v.size() < 2 ? std::string() : v.substr(1, v.size() - 2);
    return values;
}

std::vector<std::string> ReadDataBlockLine(const std::string& path) {
    vcl::TStringList lines;
    lines.LoadFromFile(path);
    std::vector<std::string> slots(1);
    if (lines.Count() == 0)
        return slots;
    for (char c : lines[0]) {
        if (c == '\t') {
            if (slots.size() == static_cast<std::size_t>(kDiverDataBlockSlots))
                break;
            slots.emplace_back();
        } else {
            slots.back() += c;
        }
    }
    return slots;
}

std::string BlankControlCharacters(std::string value) {
    for (char& c : value)
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return value;
}

bool WriteOneLine(const std::string& path, const std::string& line) {
    vcl::TStringList lines;
    lines.Add(line);
    if (lines.SaveToFile(path))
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
