#include "observations/OrganismRecords.h"

namespace observations {

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The value between an element's tags. The archive puts each element at the very start of its line, so the value
// is taken from the start tag's length on, counted from the chunk's first character, up to the first end tag: an
// indented or run-on element gives a wrong value, as the files written by hand have always shown.
bool ElementValue(const std::string& chunk, const std::string& name, std::string& value) {
    const std::string start = "<" + name + ">";
    const std::string end = "</" + name + ">";
    if (!Has(chunk, start))
        return false;
    const size_t endAt = chunk.find(end);
    if (endAt == std::string::npos)
        return false;
    value = endAt > start.size() ? chunk.substr(start.size(), endAt - start.size()) : std::string();
    return true;
}

struct RecordReading {
    int Records = 0;
    bool Storing = false;
    std::string Latin, Italian, Family;
};

void ReadChunk(const std::string& chunk, RecordReading& r, SpeciesTable& table) {
    if (Has(chunk, "<Organism>")) {
        ++r.Records;
        r.Latin = "(";
        r.Italian = "(";
        r.Storing = table.SpeciesCount < SpeciesCapacity;
        if (r.Storing) {
            table.SpeciesCount = r.Records;
        }
    }
    // Elements before the first record, or past the capacity, belong to no row.
    if (!r.Storing)
        return;
    SpeciesRow& row = table.Row(table.SpeciesCount);
    std::string v;
    if (ElementValue(chunk, "kingdom", v))
        row.Kingdom = v;
    if (ElementValue(chunk, "phylum", v)) {
        r.Latin += v;
        r.Italian += ItalianGroupName(GroupLevel::Phylum, v);
    }
    if (ElementValue(chunk, "subphylum", v)) {
        r.Latin += "-" + v;
        r.Italian += "-" + ItalianGroupName(GroupLevel::Subphylum, v);
    }
    if (ElementValue(chunk, "class", v)) {
        r.Latin += "-" + v;
        r.Italian += "-" + ItalianGroupName(GroupLevel::Class, v);
    }
    if (ElementValue(chunk, "order", v)) {
        r.Latin += "-" + v;
        if (OrderEntersItalianPath(r.Latin))
            r.Italian += "-" + ItalianGroupName(GroupLevel::Order, v);
    }
    if (ElementValue(chunk, "family", v)) {
        r.Latin += "-" + v;
        r.Family = v;
    }
    if (ElementValue(chunk, "genus", v)) {
        r.Latin += ")";
        r.Italian += ")";
        row.Family = r.Family;
        row.LatinPath = r.Latin;
        row.ItalianPath = r.Italian;
    }
    if (ElementValue(chunk, "species", v))
        row.Species = v;
    if (ElementValue(chunk, "info", v))
        row.Info = v;
    if (ElementValue(chunk, "local_denominations", v))
        row.LocalNames = v;
}

}  // namespace

std::vector<std::string> SplitArchiveLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

OrganismReading ReadOrganismRecords(const std::vector<std::string>& lines, SpeciesTable& table) {
    RecordReading reading;
    std::string chunk;
    for (size_t i = 2; i < lines.size(); ++i) {
        // A value that runs over several lines is rejoined, with nothing between its parts, until a line ends
        // with ">".
        chunk += lines[i];
        if (chunk.empty() || chunk.back() != '>')
            continue;
        ReadChunk(chunk, reading, table);
        chunk.clear();
    }
    return {reading.Records, reading.Records > table.SpeciesCount && table.SpeciesCount == SpeciesCapacity};
}

std::string WriteOrganismArchive(const std::vector<SpeciesTaxonomy>& species) {
    const std::string eol = "\r\n";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" + eol +
                      "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" "
                      "generated=\"2004-06-24T05:46:28\">" +
                      eol;
    auto element = [&](const char* name, const std::string& value) {
        out += std::string("<") + name + ">" + value + "</" + name + ">" + eol;
    };
    for (const SpeciesTaxonomy& s : species) {
        out += "<Organism>" + eol;
        element("kingdom", s.Kingdom);
        element("phylum", s.Phylum);
        element("subphylum", s.Subphylum);
        element("class", s.Class);
        element("order", s.Order);
        element("family", s.Family);
        element("genus", s.Genus);
        element("species", s.Species);
        element("info", s.Info);
        element("local_denominations", s.LocalNames);
        out += "</Organism>" + eol;
    }
    out += "</dataroot>" + eol;
    return out;
}

}  // namespace observations
