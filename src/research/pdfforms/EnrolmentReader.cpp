#include "research/pdfforms/EnrolmentReader.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/SharedBuffers.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// The first line of a form export whose declaration lost its ">" when the form program cut the text at it.
constexpr std::string_view kCutDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?";
// A first line shorter than this is a form export whose elements run on together.
constexpr std::size_t kShortFirstLine = 21;

enum class Take {
    AsRead,       // cleaned and upper case
    Prefixed,     // as read, "_" in front when not empty
    Flag,         // "X" when the raw value is anything but "0"
    Computer,     // as read, the form's foreign wordings folded into the Italian ones
    Software,     // raw, kept for the closing message
    Name,         // first non-empty value, as read and trimmed
    Member,       // "SI" / "NO"
    BirthDate,    // raw, first line only
    Town,         // as read, five blanks count as none
    Province,     // joins the town, supplies the nation
    Nation,       // "ESPA..." becomes "ESPANA", then as read
    Email,        // raw in upper case
    Occupation,   // as read, "STUDENTE" becomes "ALLIEVO"
    Club,         // as read, and the certifying organisation
    Sex,          // "M" or "F"
    Level,        // the form's codes 1 to 5 as certification texts
    Date48h,      // as read, "/" becomes "-"
    Time48h,      // as read, ":" becomes "-"
    Pressurised,  // flag, and the cabin altitude
    OtherIlls,    // as read, and the "other problems in the past" box when not empty
};

struct ElementRule {
    const char* Name;
    Take How;
    int Position;  // 1 to 127, 0 for none
};

// In reading order: a line is tested against every rule, top to bottom.
constexpr ElementRule kRules[] = {
    {"COMPUTER_MARCA_MODELLO", Take::Computer, 4},
    {"COMPUTER_INTERFACCIA", Take::Software, 0},
    {"COGNOME", Take::Name, 7},
    {"NOME", Take::Name, 8},
    {"MEMBRO_KEL", Take::Member, 6},
    {"NUMERO_KEL_CARD", Take::Prefixed, 5},
    {"LOCALITA_DI_NASCITA", Take::AsRead, 120},
    {"DATA_DI_NASCITA", Take::BirthDate, 15},
    {"INDIRIZZO", Take::AsRead, 9},
    {"CAP", Take::AsRead, 11},
    {"CITTA", Take::Town, 10},
    {"PROVINCIA", Take::Province, 10},
    {"NAZIONE", Take::Nation, 12},
    {"TELEFONO", Take::Prefixed, 13},
    {"CELLULARE", Take::Prefixed, 14},
    {"FAX", Take::Prefixed, 122},
    {"E-MAIL", Take::Email, 19},
    {"PROFESSIONE", Take::Occupation, 123},
    {"SOCIETA_DI_APPARTENENZA", Take::Club, 127},
    {"SESSO", Take::Sex, 16},
    {"ALTEZZA", Take::AsRead, 17},
    {"PESO", Take::AsRead, 18},
    {"ANNO_CERTIFICAZIONE", Take::AsRead, 20},
    {"LIVELLO", Take::Level, 21},
    {"DATA_IMMERSIONE_48H", Take::Date48h, 22},
    {"ORA_IMMERSIONE_48H", Take::Time48h, 23},
    {"DATA_ALTITUDINE", Take::Date48h, 24},
    {"ORA_ALTITUDINE", Take::Time48h, 25},
    {"TEMPO_ALTITUDINE", Take::AsRead, 26},
    {"AEREO_PRESSURIZZATO", Take::Pressurised, 27},
    {"VIA_TERRA", Take::Flag, 29},
    {"ALTITUDINE_VIA_TERRA", Take::AsRead, 30},
    {"AEREO_NON_PRESSURIZZATO", Take::Flag, 31},
    {"ALTITUDINE_NON_PRESSURIZZATO", Take::AsRead, 32},
    {"NOME_ALTRO_FARMACO", Take::AsRead, 119},
    {"ALTRO_FARMACO", Take::Flag, 118},
    {"NOME_FARMACO_ANTIDOLORIFICO", Take::AsRead, 117},
    {"FARMACO_ANTIDOLORIFICO", Take::Flag, 116},
    {"NOME_FARMACO_DIABETICO_ORALE", Take::AsRead, 115},
    {"FARMACO_DIABETICO_ORALE", Take::Flag, 114},
    {"NOME_FARMACO_INSULINA", Take::AsRead, 113},
    {"FARMACO_INSULINA", Take::Flag, 112},
    {"NOME_FARMACO_CUORE-PRESSIONE", Take::AsRead, 111},
    {"FARMACO_CUORE-PRESSIONE", Take::Flag, 110},
    {"NOME_FARMACO_INFLUENZA-RAFFREDDORE", Take::AsRead, 109},
    {"FARMACO_INFLUENZA-RAFFREDDORE", Take::Flag, 108},
    {"NOME_FARMACO_DIARREA", Take::AsRead, 107},
    {"FARMACO_DIARREA", Take::Flag, 106},
    {"NOME_FARMACO_DECONGESTIONANTE", Take::AsRead, 105},
    {"FARMACO_DECONGESTIONANTE", Take::Flag, 104},
    {"NOME_FARMACO_PRESSIONE", Take::AsRead, 103},
    {"FARMACO_PRESSIONE", Take::Flag, 102},
    {"NOME_FARMACO_CONTRACCETTIVO", Take::AsRead, 101},
    {"FARMACO_CONTRACCETTIVO", Take::Flag, 100},
    {"NOME_FARMACO_ASMA", Take::AsRead, 99},
    {"FARMACO_ASMA", Take::Flag, 98},
    {"NOME_FARMACO_ANTIEPILETTICO", Take::AsRead, 97},
    {"FARMACO_ANTIEPILETTICO", Take::Flag, 96},
    {"NOME_FARMACO_ANTIDEPRESSIVO", Take::AsRead, 95},
    {"FARMACO_ANTIDEPRESSIVO", Take::Flag, 94},
    {"NOME_FARMACO_ANTIBIOTICO", Take::AsRead, 93},
    {"FARMACO_ANTIBIOTICO", Take::Flag, 92},
    {"NOME_FARMACO_PER_ALLERGIA", Take::AsRead, 91},
    {"FARMACO_PER_ALLERGIA", Take::Flag, 90},
    {"INDICARE_EVENTUALI_ALTRI_PROBLEMI_NON_INCLUSI_IN_ELENCO_INDICANDO_DATA", Take::OtherIlls, 89},
    {"DATA_MAL_DI_MARE_IN_PASSATO", Take::AsRead, 86},
    {"MAL_DI_MARE_NEL_PRESENTE", Take::Flag, 85},
    {"MAL_DI_MARE_IN_PASSATO", Take::Flag, 84},
    {"DATA_PROBLEMI_POLMONARI_IN_PASSATO", Take::AsRead, 83},
    {"PROBLEMI_POLMONARI_NEL_PRESENTE", Take::Flag, 82},
    {"PROBLEMI_POLMONARI_IN_PASSATO", Take::Flag, 81},
    {"DATA_EPISODI_PDD", Take::AsRead, 80},
    {"EPISODI_PDD", Take::Flag, 78},
    {"DATA_ULTIMA_GRAVIDANZA", Take::AsRead, 77},
    {"GRAVIDANZA", Take::Flag, 76},
    {"DATA_MALATTIA_VASCOLARE_PERIFERICA_NEL_PASSATO", Take::AsRead, 74},
    {"MALATTIA_VASCOLARE_PERIFERICA_NEL_PRESENTE", Take::Flag, 73},
    {"MALATTIA_VASCOLARE_PERIFERICA_NEL_PASSATO", Take::Flag, 72},
    {"DATA_DISORDINE_SISTEMA_NERVOSO_IN_PASSATO", Take::AsRead, 71},
    {"DISORDINE_SISTEMA_NERVOSO_NEL_PRESENTE", Take::Flag, 70},
    {"DISORDINE_SISTEMA_NERVOSO_IN_PASSATO", Take::Flag, 69},
    {"DATA_DOLORI_GIUNTURE-MUSCOLI_IN_PASSATO", Take::AsRead, 68},
    {"DOLORI_GIUNTURE-MUSCOLI_NEL_PRESENTE", Take::Flag, 67},
    {"DOLORI_GIUNTURE-MUSCOLI_IN_PASSATO", Take::Flag, 66},
    {"DATA_PROBLEMI_CUORE-PRESSIONE", Take::AsRead, 65},
    {"PROBLEMI_CUORE-PRESSIONE_NEL_PRESENTE", Take::Flag, 64},
    {"PROBLEMI_CUORE-PRESSIONE_NEL_PASSATO", Take::Flag, 63},
    {"DATA_INFLUENZA-RAFFREDDORE", Take::AsRead, 62},
    {"INFLUENZA-RAFFREDDORE_NEL_PRESENTE", Take::Flag, 61},
    {"INFLUENZA-RAFFREDDORE_NEL_PASSATO", Take::Flag, 60},
    {"DATA_CHIRURGIA_ORECCHIE-SENI_FRONTALI", Take::AsRead, 59},
    {"CHIRURGIA_ORECCHIE-SENI_FRONTALI_NEL_PRESENTE", Take::Flag, 58},
    {"CHIRURGIA_ORECCHIE-SENI_FRONTALI_NEL_PASSATO", Take::Flag, 57},
    {"DATA_PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PASSATO", Take::AsRead, 56},
    {"PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PRESENTE", Take::Flag, 55},
    {"PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PASSATO", Take::Flag, 54},
    {"DATA_DIABETE", Take::AsRead, 53},
    {"DIABETE_PRESENTE", Take::Flag, 52},
    {"DIABETE_PASSATO", Take::Flag, 51},
    {"DATA_SMESSO_DI_FUMARE", Take::AsRead, 50},
    {"FUMATORE_NEL_PRESENTE", Take::Flag, 49},
    {"FUMATORE_PASSATO", Take::Flag, 48},
    {"DATA_CHIRURGIA_ALLA_SCHIENA", Take::AsRead, 47},
    {"CHIRURGIA_ALLA_SCHIENA", Take::Flag, 45},
    {"DATA_DOLORI_AL_DORSO", Take::AsRead, 44},
    {"DOLORI_AL_DORSO_PRESENTE", Take::Flag, 43},
    {"DOLORI_AL_DORSO_IN_PASSATO", Take::Flag, 42},
    {"DATA_ASMA", Take::AsRead, 41},
    {"ASMA_PRESENTE", Take::Flag, 40},
    {"ASMA_PASSATO", Take::Flag, 39},
    {"DATA_ALLERGIA", Take::AsRead, 38},
    {"ALLERGIA_PRESENTE", Take::Flag, 37},
    {"ALLERGIE_NEL_PASSATO", Take::Flag, 36},
    {"NIENTE_DI_SIGNIFICANTE", Take::Flag, 34},
};

bool ContinuesName(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':' || c >= 0x80;
}

constexpr std::size_t kRuleCount = sizeof kRules / sizeof kRules[0];

// The rule of an element name, or kRuleCount.
std::size_t RuleOf(std::string_view name) {
    static const std::unordered_map<std::string_view, std::size_t> rules = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        for (std::size_t i = 0; i < kRuleCount; ++i)
            map.emplace(kRules[i].Name, i);
        return map;
    }();
    const auto found = rules.find(name);
    return found == rules.end() ? kRuleCount : found->second;
}

// Where each rule's element closes in the line (npos where it does not): the first "</" followed by the name
// whole ("</NOME" followed by "_FARMACO_ASMA" is another element's tag). One pass over the line, whatever the
// number of rules.
void FindClosingTags(const std::string& line, std::array<std::size_t, kRuleCount>& at) {
    at.fill(std::string::npos);
    for (std::size_t open = line.find("</"); open != std::string::npos; open = line.find("</", open + 1)) {
        std::size_t end = open + 2;
        while (end < line.size() && ContinuesName(static_cast<unsigned char>(line[end])))
            ++end;
        const std::size_t rule = RuleOf(std::string_view(line).substr(open + 2, end - open - 2));
        if (rule < kRuleCount && at[rule] == std::string::npos)
            at[rule] = open;
    }
}

// The five XML entities and numeric character references, as a form program may write them; a reference to a
// character Windows-1252 text cannot hold becomes a blank, which the cleaning would make of it anyway.
std::string DecodeReferences(const std::string& raw) {
    if (raw.find('&') == std::string::npos)
        return raw;
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const std::string_view rest = std::string_view(raw).substr(i);
        bool done = false;
        for (const auto& [entity, character] : kEntities) {
            if (rest.starts_with(entity)) {
                out += character;
                i += entity.size();
                done = true;
                break;
            }
        }
        if (!done && rest.starts_with("&#")) {
            const bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
            std::size_t j = hex ? 3 : 2;
            unsigned long code = 0;
            std::size_t digits = 0;
            for (; j < rest.size() && digits < 8; ++j, ++digits) {
                const char c = rest[j];
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0)
                    break;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            }
            if (digits > 0 && j < rest.size() && rest[j] == ';') {
                out += code <= 0xFF ? static_cast<char>(code) : ' ';
                i += j + 1;
                done = true;
            }
        }
        if (!done)
            out += raw[i++];
    }
    return out;
}

std::string AsRead(const std::string& raw) {
    return vcl::AnsiUpperCase(MakeXmlSafeText(raw));
}

std::string Trimmed(std::string text) {
    while (text.size() >= 2 && text.back() == ' ')
        text.pop_back();
    while (text.size() >= 2 && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

std::string Part(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size())
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

struct ReadingState {
    EnrolmentReading Out;
    bool BirthDateRead = false;
    bool BirthDateWellFormed = false;
};

void Apply(const ElementRule& rule, const std::string& raw, ReadingState& st) {
    EnrolmentReading& r = st.Out;
    std::string& value = r.Values[static_cast<std::size_t>(rule.Position > 0 ? rule.Position - 1 : 0)];
    switch (rule.How) {
        case Take::AsRead:
            value = AsRead(raw);
            break;
        case Take::Prefixed: {
            const std::string v = AsRead(raw);
            value = v.empty() ? v : "_" + v;
            break;
        }
        case Take::Flag:
            if (raw != "0")
                value = "X";
            break;
        case Take::Computer: {
            const std::string v = AsRead(raw);
            if (v == "OTHER COMPUTER" || v == "OTRO ORDENADOR")
                value = "ALTRO COMPUTER";
            else if (v == "NO COMPUTER" || v == "NINGUNO ORDENADOR")
                value = "NESSUN COMPUTER";
            else
                value = v;
            break;
        }
        case Take::Software:
            r.Software = raw;
            break;
        case Take::Name:
            if (value.empty())
                value = Trimmed(AsRead(raw));
            break;
        case Take::Member:
            value = raw == "1" || raw.size() == 11 ? "SI" : "NO";
            break;
        case Take::BirthDate: {
            if (st.BirthDateRead)
                break;
            st.BirthDateRead = true;
            const std::string day = Part(raw, 0, 2), month = Part(raw, 3, 2), year = Part(raw, 6, 4);
            value = day + "-" + month + "-" + year;
            r.BirthDateKey = year + "-" + month + "-" + day;
            st.BirthDateWellFormed = Digits(raw, 0, 2) && Digits(raw, 3, 2) && Digits(raw, 6, 4);
            break;
        }
        case Take::Town: {
            const std::string v = AsRead(raw);
            value = v == "     " ? std::string() : v;
            break;
        }
        case Take::Province: {
            r.Province = AsRead(raw);
            std::string& town = r.Values[9];
            if (!town.empty() && !r.Province.empty())
                town += "_" + r.Province;
            std::string& nation = r.Values[11];
            if (nation.empty())
                nation = "ITALIA";
            break;
        }
        case Take::Nation: {
            std::string v = raw;
            if (vcl::AnsiUpperCase(Part(v, 0, 4)) == "ESPA")
                v = "ESPANA";
            value = AsRead(v);
            break;
        }
        case Take::Email: {
            // The value goes into a quoted, TAB-separated record line: what would break it becomes a blank.
            std::string v = vcl::AnsiUpperCase(raw);
            for (char& c : v)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"')
                    c = ' ';
            value = v;
            break;
        }
        case Take::Occupation: {
            const std::string v = AsRead(raw);
            value = v == "STUDENTE" ? "ALLIEVO" : v;
            break;
        }
        case Take::Club:
            value = AsRead(raw);
            r.Values[123] = "N.O.R.V.E.M.";
            break;
        case Take::Sex: {
            const std::string v = AsRead(raw);
            value = v == "M" || v == "1" ? "M" : "F";
            break;
        }
        case Take::Level: {
            static constexpr const char* kLevels[] = {"ALLIEVO", "SUBACQUEO", "SUBACQUEO ESPERTO",
                                                      "ACCOMPAGNATORE SUBACQUEO", "ISTRUTTORE O GRADO SUPERIORE"};
            const std::string v = AsRead(raw);
            value = v.size() == 1 && v[0] >= '1' && v[0] <= '5' ? kLevels[v[0] - '1'] : v;
            break;
        }
        case Take::Date48h:
            value = Replaced(AsRead(raw), '/', '-');
            break;
        case Take::Time48h:
            value = Replaced(AsRead(raw), ':', '-');
            break;
        case Take::Pressurised:
            if (raw != "0") {
                value = "X";
                r.Values[27] = "2440";
            }
            break;
        case Take::OtherIlls:
            value = AsRead(raw);
            if (!value.empty())
                r.Values[86] = "X";
            break;
    }
}

}  // namespace

bool IsEnrolmentDataSet(const std::string& text) {
    return (text.find("topmostSubform") != std::string::npos || text.find("TopmostSubform") != std::string::npos) &&
           text.find("COMPUTER_INTERFACCIA") != std::string::npos;
}

EnrolmentReading ReadEnrolmentText(const std::string& text) {
    ReadingState st;
    EnrolmentReading& r = st.Out;
    r.Values[122] = " ";
    r.Values[123] = " ";
    r.Values[126] = " ";
    std::vector<std::string> lines = vcl::SplitLines(text);
    if (lines.empty() || !IsEnrolmentDataSet(text)) {
        r.Result = EnrolmentReading::Outcome::NotADataSet;
        return r;
    }
    // A form export may hold its elements on one line or run them on: every ">" then begins a line, so each
    // value stands on a line of its own, from the ">" of its start tag to its closing tag.
    if (text.find("TipoModulo") != std::string::npos || lines.front() == kCutDeclaration ||
        lines.front().size() < kShortFirstLine || lines.size() == 1) {
        std::string cut;
        cut.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            if (c == '>')
                cut += '\n';
            cut += c;
        }
        lines = vcl::SplitLines(cut);
    }
    std::array<std::size_t, kRuleCount> closing{};
    for (const std::string& line : lines) {
        if (line.find("</") == std::string::npos)
            continue;
        FindClosingTags(line, closing);
        // The rules apply in their order, as a line may close more than one element.
        for (std::size_t i = 0; i < kRuleCount; ++i) {
            const std::size_t at = closing[i];
            if (at == std::string::npos)
                continue;
            const std::string raw = DecodeReferences(at >= 2 ? line.substr(1, at - 1) : std::string());
            Apply(kRules[i], raw, st);
        }
    }
    // The key is made once the whole file is read, so the order of the name and date elements does not matter;
    // without both names and a date of two, two and four digits there is no key and nothing is imported.
    const std::string& last = r.Values[6];
    const std::string& first = r.Values[7];
    const auto named = [](const std::string& s) { return !s.empty() && s != " "; };
    if (named(last) && named(first) && st.BirthDateWellFormed)
        r.DiverKey = last + " " + first + " " + r.BirthDateKey;
    r.Result = EnrolmentReading::Outcome::Read;
    return r;
}

EnrolmentReading ReadEnrolmentFile(const std::string& fileName) {
    EnrolmentReading r;
    if (!vcl::FileExists(fileName)) {
        r.Result = EnrolmentReading::Outcome::NoFile;
        return r;
    }
    // The program's XML buffer is shared: busy, the file waits for the next activation.
    vcl::TStringList scratch;
    vcl::TStrings* shared = SharedLines(BufferHooks().XmlMemoLines);
    vcl::TStrings& buffer = shared != nullptr ? *shared : scratch;
    if (buffer.Count() > 0) {
        r.Result = EnrolmentReading::Outcome::BufferBusy;
        return r;
    }
    // A data set far larger than any form is told and left alone, as one that is no data set.
    std::string bytes;
    const StationFileRead read = ReadStationFile(fileName, bytes);
    if (read == StationFileRead::TooLarge) {
        r.Result = EnrolmentReading::Outcome::NotADataSet;
        return r;
    }
    if (read != StationFileRead::Read) {
        r.Result = EnrolmentReading::Outcome::Unreadable;
        return r;
    }
    buffer.SetText(bytes);
    const std::string text = buffer.Text();
    buffer.Clear();
    return ReadEnrolmentText(text);
}

}  // namespace research
