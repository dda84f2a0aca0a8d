/*
 * Converts between a card object and the lines of its vCard text, without touching files.
 * CardLines writes the dive list as a header line and one line a dive, with the separator ending
 * each line but the last; ReadDiveList relies on exactly that pattern to find where the list
 * stops. A change to one must be matched in the other, or dives are lost at the next load and
 * save.
 */
#include "research/diver/VCardText.h"

namespace research {

namespace {

// A line break inside a value would start a new card line and, in a dive, upset the list when it
// is read back; each such character becomes one blank.
std::string LineSafe(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return value;
}

}  // namespace

std::vector<std::string> SplitCardLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break; otherwise an empty line would follow each dive and be read as
        // the dive that ends the list.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break; text ending in a break adds no empty line.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

void ReadDiveList(std::string_view text, vCard& card) {
    card.DiveCount = 0;
    bool inList = false;
    for (const std::string& line : SplitCardLines(text)) {
        // The header line of the list holds no dive of its own.
        if (line.find(kDiveListProperty) != std::string::npos && line.find(kDiveListSeparator) != std::string::npos) {
            inList = true;
            continue;
        }
        if (!inList || card.DiveCount >= kVCardMaxDives)
            continue;
        // For three dives the lines are header, first and second with the separator, third
        // without: the count reaches 3 and the third closes the list, so the phone lines after it
        // are not taken for dives.
        ++card.DiveCount;
        const std::size_t end = line.find(kDiveListSeparator);
        if (end != std::string::npos) {
            card.DiveLines[static_cast<std::size_t>(card.DiveCount)] = line.substr(0, end);
        } else {
            // The last dive ends the property.
            card.DiveLines[static_cast<std::size_t>(card.DiveCount)] = line;
            inList = false;
        }
    }
}

std::vector<std::string> CardLines(const vCard& card, const std::string& revision) {
    std::vector<std::string> lines;
    lines.push_back("BEGIN:VCARD");
    lines.push_back("VERSION:" + LineSafe(card.Version));
    lines.push_back(
        LineSafe("N;LANGUAGE=it:" + card.LastName + ";" + card.GivenName + ";" + card.AdditionalNames + ";"));
    lines.push_back(LineSafe("FN:" + card.FirstNames + " " + card.LastName));
    // Without dives the whole property is left out, and reading the card back gives a count of 0.
    if (card.DiveCount >= 1) {
        const std::string separator(kDiveListSeparator);
        std::string header(kDiveListProperty);
        header += "Elenco delle immersioni";
        header += card.FiscalCode.empty() ? std::string(":") : " (c.f." + LineSafe(card.FiscalCode) + "):";
        lines.push_back(header + separator);
        // DiveCount is a public member, so it is capped here to keep the index within the used
        // entries.
        const int count = card.DiveCount > kVCardMaxDives ? kVCardMaxDives : card.DiveCount;
        for (int n = 1; n < count; ++n)
            lines.push_back(LineSafe(card.DiveLines[static_cast<std::size_t>(n)]) + separator);
        lines.push_back(LineSafe(card.DiveLines[static_cast<std::size_t>(count)]));
    }
    if (!card.HomePhone.empty())
        lines.push_back(LineSafe("TEL;HOME;VOICE:" + card.HomePhone));
    if (!card.CellPhone.empty())
        lines.push_back(LineSafe("TEL;CELL;VOICE:" + card.CellPhone));
    if (!card.Fax.empty())
        lines.push_back(LineSafe("TEL;WORK;FAX:" + card.Fax));
    // The address is written only when all four values are present; the two empty places before
    // the street are the post office box and the extended address.
    if (!card.Street.empty() && !card.CityProvince.empty() && !card.PostalCode.empty() && !card.Country.empty())
        lines.push_back(LineSafe("ADR;HOME:;;" + card.Street + ";" + card.City + ";" + card.Province + ";" +
                                 card.PostalCode + ";" + card.Country));
    if (!card.Email.empty())
        lines.push_back(LineSafe("EMAIL;PREF;INTERNET:" + card.Email));
    lines.push_back("REV:" + revision);
    lines.push_back("END:VCARD");
    return lines;
}

}  // namespace research
