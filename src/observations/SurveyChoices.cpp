/*
 * Supplies the fixed choice lists of a survey and converts between stored texts and lists. The
 * four classification lists are constants built on first use and returned by reference, each row
 * holding the Italian, English and French wording in that order. The time, depth and bottom-depth
 * functions compute their offers from a dive duration, a maximum depth and a depth text. The
 * remaining functions translate between one delimited string and a vector of entries. Apart from
 * the constant lists nothing is kept between calls, so they can be called in any order.
 */
#include "observations/SurveyChoices.h"

#include <cmath>

#include "common/NumberConversion.h"
#include "common/NumberTexts.h"

using namespace common;

namespace observations {

// The list lives until the program ends, so a caller may keep the reference. Where a row starts
// with an abbreviation, it is the same in all three languages, as in "Cy Argilla", "Cy Clay" and
// "Cy Argile"; keep it so when a wording changes.
const std::vector<Text3>& BottomTypes() {
    static const std::vector<Text3> list{
        {"S Sabbia (s)", "S Sand (s)", "S Sable (s)"},
        {"M Fango (f)", "M Mud; Muddy (f)", "M Boue (f)"},
        {"Cy Argilla", "Cy Clay", "Cy Argile"},
        {"Si Melma", "Si Slime", "Si Vase"},
        {"St Pietre (p)", "St Stones (p)", "St Pierres (p)"},
        {"G Ghiaia", "G Gravel", "G Gravier"},
        {"P Ciottoli piccoli", "P Small pebbles", "P Petits cailloux"},
        {"Cb Ciottoli grandi", "Cb Large pebbles", "Cb Gros cailloux"},
        {"R Roccia (r)", "R Rock (r)", "R Roche (r)"},
        {"Co Corallo e alghe coralline (cr)", "Co Coral (cr)", "Co Coral et algues coraliennes (cr)"},
        {"Madrepora (m)", "Madrepores (m)", "Madrepores (m)"},
        {"Sh Conchiglie (cn)", "Sh Shells (cn)", "Sh Coquillages (cn)"},
        {"Wd Erbe marine e alghe (a)", "Wd Kelp (a)", "Wd herbes marines et algues (a)"},
        {"S/M Due strati (s.f.)", "S/M Two layers (s.f.)", "S/M Deux couches (s.f.)"},
        {"FS.M.Sh Miscugli", "FS.M.Sh Concoctions", "FS.M.Sh Mélanges"},
    };
    return list;
}

// Two rows may share a translation: "Trincea" and "Fossa" are both "Trench" in English. A
// translated text alone therefore does not identify a row.
const std::vector<Text3>& NaturalElements() {
    static const std::vector<Text3> list{
        {"Banco", "Bench", "Banc"},
        {"Bassofondo", "Shoal", "Bas-fond"},
        {"Secca", "Sand bank", "Sec"},
        {"Scogliera", "Reef", "Récif"},
        {"Scogliera corallina", "Coralline reef", "Récif coralien"},
        {"Scoglio sommerso", "Submerged rock", "Récif sous-marin"},
        {"Scoglio isolato", "Isolated rock", "Récif isolé"},
        {"Pinnacolo", "Pinnacle", "Pinacle"},
        {"Cresta", "Crest", "Crete"},
        {"Altura", "Height", "Hauteur"},
        {"Montagna sottomarina", "Submarine mountain", "Montagne sous-marine"},
        {"Picco", "Peak", "Pic"},
        {"Rialzo", "Rise", "Hausse"},
        {"Collina abissale", "Abysmal hill", "Colline abyssale"},
        {"Altopiano sottomarino", "Submarine plateau", "Haut plateau sous-marin"},
        {"Platea oceanica", "Oceanic platea", "Parterre océanique"},
        {"Terrazza", "Terrace", "Terrasse"},
        {"Sperone", "Spur", "Eperon"},
        {"Pendio", "Slope", "Pente"},
        {"Scarpata", "Escarpment", "Talus"},
        {"Bacino", "River basin", "Bassin"},
        {"Buco", "Hole", "Trou"},
        {"Grotta", "Cave", "Grotte"},
        {"Grotta passante", "Passing cove", "Grotte passante"},
        {"Trincea", "Trench", "Tranchée"},
        {"Fossa", "Trench", "Fosse"},
        {"Valle", "Valley", "Vallée"},
        {"Valle mediana", "Median valley", "Vallée médiane"},
        {"Canyon", "Canyon", "Canyon"},
        {"Alveo", "River bed", "Lit"},
        {"Fossato marino", "Marine ditch", "Fossé marin"},
        {"Cono sedimentoso", "Sediment cone", "Cône de sédiments"},
        {"Basamento", "Base", "Embasement"},
        {"Fascia rocciosa vulcanica", "Wrap full of rocks vulcanica", "Bande rocheuse volcanique"},
        {"Fessura", "Fissure", "Fente"},
        {"Sella", "Saddleback", "Selle"},
        {"Parete", "Wall", "Mur"},
    };
    return list;
}

const std::vector<Text3>& BiologicalHabitats() {
    static const std::vector<Text3> list{
        {"Sabbioso", "Sand", "Sableux"},
        {"Roccioso", "Rocks", "Rocheux"},
        {"Fangoso", "Muddy", "Boueux"},
        {"Detritico", "Detritus", "Boueux"},
        {"Posidonieto", "Posidonia", "Posidonie"},
        {"Precoralligeno", "Precorals", "Precorallien"},
        {"Ubiquitario", "Ubiquitarious", "Ubiquitaire"},
        {"Relitti", "Wrecks", "Epaves"},
        {"Barriere artificiali", "Barriers craft them", "Barrieres artificielles"},
        {"Moli", "Wharves", "Quais"},
        {"Dighe foranee", "Outer dams", "Digues foraines"},
    };
    return list;
}

// The prefixes "Relitto-" and "Reperto-", with their English and French counterparts, keep related
// entries together once the list is sorted by text. English wordings repeat here too:
// "Relitto-nave" and "Relitto-bastimento" are both "Wreck-ship".
const std::vector<Text3>& WrecksAndFinds() {
    static const std::vector<Text3> list{
        {"Relitto-aereo", "Wreck-airplane", "Epave-avion"},
        {"Relitto-bettolina", "Wreck-lighter", "Epave-porteur"},
        {"Relitto-nave", "Wreck-ship", "Epave-bateau"},
        {"Relitto-nave cisterna", "Wreck-tanker", "Epave-bateau citerne"},
        {"Relitto-nave da guerra", "Wreck-ship from war", "Epave-bateau de guerre"},
        {"Relitto-nave passeggeri", "Wreck-ship fleeting", "Epave-bateau de transport passagers"},
        {"Relitto-bastimento", "Wreck-ship", "Epave-navire"},
        {"Relitto-veliero", "Wreck-sailing ship", "Epave-voilier"},
        {"Relitto-veliero multialbero", "Wreck-sailing ship multitree", "Epave-voilier multi mats"},
        {"Relitto-motonave", "Wreck-motor-ship", "Epave-bateau à moteur"},
        {"Relitto-rimorchiatore", "Wreck-tug", "Epave-remorqueur"},
        {"Relitto-storico", "Wreck-historical", "Epave-historique"},
        {"Ostacolo non identificato", "Obstacle not identified", "Obstacle non identifié"},
        {"Tronchi d'albero", "Trunks of tree", "Troncs d’arbre"},
        {"Traliccio", "Trestle", "Treillis"},
        {"Fondo sporco", "Deep dirt", "Fond saleté"},
        {"Pozzo sottomarino", "Submarine sink", "Puit sous-marin"},
        {"Testa di pozzo", "Head of sink", "Tête de puit"},
        {"Cavo sottomarino", "Submarine cable", "Cable sous-marin"},
        {"Oleodotto Gasdotto", "Gasdotto oil pipe-line", "Oléoduc gazoduc"},
        {"Acquedotto", "Aqueduct", "Aqueduc"},
        {"Fogna", "Drain", "Egouts"},
        {"Scarico", "Drainage", "Décharge"},
        {"Presa acqua", "Taken water", "Prise eau"},
        {"Conduttura interrata", "Buried duct", "Conduite enterrée"},
        {"Diffusore", "Diffuser", "Diffuseu"},
        {"Reperto-catena", "Find-chain", "Pièce-chaine"},
        {"Reperto-catenaria", "Find-catenary", "Pièce-chainaire"},
        {"Reperto-ancora", "Find-still", "Pièce-ancre"},
        {"Reperto-ancora storica", "Find-still historical", "Pièce-ancre historique"},
        {"Reperto-anfora/e", "Find-amphora", "Pièce-amphore"},
        {"Reperto-mina/e", "Find-mine", "Pièce-mine"},
        {"Reperto-siluro", "Find-torpedo", "Pièce-torpille"},
        {"Reperto-proiettile/i", "Find-projectile", "Pièce-projectiles"},
        {"Reperto-esplosivi", "Find-explosive", "Pièce-explosifs"},
        {"Reperto-motore di aereo", "Find-airplane motor", "Pièce-moteur d’avion"},
        {"Reperto-motore di barca", "Find-boat motor", "Pièce-moteur de bateau"},
        {"Reperto-motore", "Find-motor", "Pièce-moteur"},
        {"Reperto-costruzione", "Find-construction", "Pièce-construction"},
        {"Reperto-costruzione storica", "Find-historical construction", "Pièce-construction historique"},
        {"Reperto-strada storica", "Find-historical road", "Pièce-route historique"},
        {"Reperto-madoninna", "Find-effigy of the Virgin Mary", "Pièce-petite vierge"},
        {"Reperto-crocifisso", "Find-crocifisso", "Pièce-crucifix"},
        {"Reperto-monumento subacqueo", "Find-underwater monument", "Pièce-monument sous-marin"},
        {"Reperto-statua", "Find-statue", "Pièce-statue"},
        {"Reperto-statua storica", "Find-historical statue", "Pièce-statue historique"},
    };
    return list;
}

namespace {

// Characters `from` (counted from 0) and the next of a text; empty where the text is shorter.
std::string Part(const std::string& text, std::size_t from) {
    // The length is tested first because substr throws when the start lies past the end of the
    // text. A single remaining character is returned alone: "01:2" read from 3 gives "2".
    return from < text.size() ? text.substr(from, 2) : std::string();
}

}  // namespace

// Turns the duration into seconds and walks through it a minute at a time. The start and the end
// of the dive are not offered, so a dive of 60 seconds or less gives an empty list.
std::vector<std::string> SurveyTimeItems(const std::string& diveDuration) {
    // Hours, minutes and seconds are taken by position (0, 3 and 6), so the separator characters
    // are not looked at. "01:02:30" gives 3600 + 120 + 30 = 3750.
    const long total = StoredTextToInt(Part(diveDuration, 0), "") * 3600L +
                       StoredTextToInt(Part(diveDuration, 3), "") * 60L + StoredTextToInt(Part(diveDuration, 6), "");
    std::vector<std::string> items;
    // The comparison is strict: for 3750 seconds the last instant is 3720, the 62nd item, while a
    // dive of exactly 2700 seconds stops at 2640 with 44 items.
    for (long t = 60; t < total; t += 60) {
        std::string text = FormatDuration(static_cast<float>(t));
        // A text without its hour part is completed so that every item has at least the width of
        // "hh:mm:ss": "45:00" becomes "00:45:00".
        if (text.size() < 8)
            text = "00:" + text;
        items.push_back(text);
    }
    return items;
}

std::vector<std::string> SurveyDepthItems(double maxDepth) {
    std::vector<std::string> items;
    // The whole number is compared with the unrounded maximum: 12.5 offers 0 to 12, thirteen
    // items, but 12.0 stops at 11. Zero or a negative maximum offers nothing.
    for (int d = 0; d < maxDepth; ++d)
        items.push_back(std::to_string(d) + " mt");
    return items;
}

// Accepts the items made by SurveyDepthItems, as "18 mt", and also depths with decimals. The unit
// with its leading space is what marks a text as a depth; without it the result is empty.
std::string ProposedBottomDepth(const std::string& depthText) {
    const std::size_t mt = depthText.find(" mt");
    if (mt == std::string::npos)
        return {};
    std::string depth = depthText.substr(0, mt);
    // Only a text with a decimal mark is recalculated; a whole depth is passed on unchanged. For
    // "18.4" the sum is 19.4, cut to "19". The mark alone decides, so "18.0" also becomes "19".
    if (depth.find_first_of(".,") != std::string::npos)
        depth = std::to_string(static_cast<long>(std::trunc(TextToFloat(depth) + 1.0f)));
    return depth;
}

// Writes into the caller's vector, which grows when needed and never shrinks. "Sarago 3-Cernia 1-"
// fills entries 0 and 1, leaves entry 2 empty and returns 2. Since older texts may remain above
// that, the caller must go by the returned count and not by the size of the vector.
int SplitSelections(const std::string& text, std::vector<std::string>& column) {
    int i = 0;
    // Entry 0 has to exist before it is cleared, even when the text is empty.
    if (column.empty())
        column.resize(1);
    column[0].clear();
    for (char c : text) {
        if (c == '-') {
            ++i;
            if (column.size() <= static_cast<std::size_t>(i))
                column.resize(static_cast<std::size_t>(i) + 1);
            // The entry may hold text from an earlier call, and the characters that follow are
            // appended, so it is emptied first.
            column[static_cast<std::size_t>(i)].clear();
        } else {
            column[static_cast<std::size_t>(i)] += c;
        }
    }
    return i;
}

// An entry is stored only when its closing bar is met: "a.jpg|b.jpg|" gives two entries,
// "a.jpg|b.jpg" only the first. Two bars in a row give an empty entry, which the caller has to
// skip if it wants none.
std::vector<std::string> SplitPhotoList(const std::string& text) {
    std::vector<std::string> entries;
    std::string current;
    for (char c : text) {
        if (c == '|') {
            entries.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return entries;
}

// The closing bar after the last entry is needed, because SplitPhotoList would drop that entry
// without it. No entries give an empty text.
std::string JoinPhotoList(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries)
        text += e + "|";
    return text;
}

}  // namespace observations
