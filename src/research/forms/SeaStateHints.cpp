/*
 * Turns the text of the wind-force and wave-height boxes into a hint in three languages by looking
 * it up in constant tables. The wind side searches the text for a force number and uses that
 * number as the row index, while the wave side compares the whole text with the item stored in
 * each row. In both cases the short text of the row is joined to one long text that serves the
 * whole table. A text that matches no row still gets a general hint, and no state is kept between
 * calls.
 */
#include "research/forms/SeaStateHints.h"

#include <array>

using namespace common;

namespace research {

namespace {

// The order Italian, English, French matters: rows are filled by position, and Joined passes them
// on in the same order to Text3. No pointer may be null, because Joined builds a std::string from
// each of them.
struct HintRow {
    const char* it;
    const char* en;
    const char* fr;
};

// The row index is the Beaufort force itself, so the rows must stay in order and number 13: index
// 4 is the 11-16 knot row. Should a row be removed without changing the array size, the last one
// would be filled with null pointers and Joined would fail on it.
constexpr std::array<HintRow, 13> kWindRows = {{
    {"Il vento (0-1 nodi) mantiene la superficie liscia o speculare", "The wind (0-1 knots)",
     "Le vent (0-1 noeud) la mer est comme un miroir"},
    {"Il vento (1-3 nodi) genera piccole increspature", "The wind (1-3 knots)",
     "Le vent ( 1-3 noeuds) quelques rides ressemblant à des écailles de poissons, mais sans aucune écume"},
    {"Il vento (4-6 nodi) genera onde minuscole, brevi", "The wind (4-6 knots)",
     "Le vent (4-6 noeuds) vaguelettes ne déferlant pas"},
    {"Il vento (7-10 nodi) genera onde piccole, leggera schiuma", "The wind (7-10 knots)",
     "Le vent (7-10 noeuds) les moutons apparaissent"},
    {"Il vento (11-16 nodi) genera onde lunghe, schiumose", "The wind (11-16 knots)",
     "Le vent (11 -16 noeuds) petites vagues, de nombreux moutons"},
    {"Il vento (17-21 nodi) genera onde alte, lunghe e schiumose", "The wind (17-21 knots)",
     "Le vent (17-21 noeuds) vagues modérées, moutons, embruns"},
    {"Il vento (22-27 nodi) genera onde alte, lunghe e schiumose con estese zone bianche spumeggianti",
     "The wind (22-27 knots)", "Le vent ( 22-27 noeuds) lames, crêtes d'écumes blanches, embruns"},
    {"Il vento (28-33 nodi) genera onde alte, violente, la schiuma si dispone a strisce secondo il vento",
     "The wind (28-33 knots)", "Le vent (28-33 noeuds) lames déferlantes, trainées d'écumes"},
    {"Il vento (34-40 nodi) genera onde le cui creste si rovesciano a guisa di cascata", "The wind (34-40 knots)",
     "Le vent (34-40 noeuds) tourbillons d'écumes à la crête des lames, trainées d'écumes"},
    {"Il vento (41-47 nodi) genera onde le cui creste si rovesciano a guisa di cascata", "The wind (41-47 knots)",
     "Le vent (41-47noeuds) lames déferlantes grosses à énormes, visibilité réduite par les embruns"},
    {"Il vento (48-55 nodi) genera onde violentissime, la superficie è piena di schiuma, il mare rumoreggia",
     "The wind (48-55 knots)", "Le vent (48-55 noeuds) très grosse lames à longues crête en panache"},
    {"Il vento (56-63 nodi) genera onde tanto alte che le navi scompaiono dalla vista", "The wind (56-63 knots)",
     "Le vent (56-63 noeuds) lames exceptionnellement hautes (les navires de petits et moyen tonnage peuvent, par "
     "instant, être perdu de vus)"},
    {"Il vento (oltre 64 nodi) genera onde tanto alte che le navi scompaiono dalla vista", "The wind (over 64 knots)",
     "Le vent (au-delà des 64 noeuds) visibilité fortement reduite"},
}};

// The long half of the hint for every force; only the short half changes from row to row.
const HintRow kWindLong = {"Selezionare la forza del vento secondo la scala Beaufort",
                           "Chose wind force in Beaufort scale",
                           "Sélectionnez la force du vent selon l’échelle de Beaufort"};

// The item is the lookup key and must equal the box text character for character, decimal comma
// included.
struct WaveRow {
    const char* item;
    HintRow text;
};

// Neighbouring heights can share one Douglas force: "3,0", "3,5" and "4,0" all give force 5. The
// table holds single heights, not ranges, so a height between two items, such as "5,0", has no
// row.
constexpr std::array<WaveRow, 20> kWaveRows = {{
    {"0",
     {"Forza 0 = Mare calmo (scala Douglas)", "Force 0 = Calm glassy(Douglas scale)",
      "Force 0 = Plate(échelle de Douglas)"}},
    {"0,1",
     {"Forza 1 = Mare quasi calmo (scala Douglas)", "Force 1 = Calm rippled(Douglas scale)",
      "Force 1 = Ridée (échelle de Douglas)"}},
    {"0,2",
     {"Forza 2 = Mare poco mosso (scala Douglas)", "Force 2 = Smooth (Douglas scale)",
      "Force 2 = Mer peu agitée (échelle de Douglas)"}},
    {"0,3",
     {"Forza 2 = Mare poco mosso (scala Douglas)", "Force 2 = Smooth (Douglas scale)",
      "Force 2 = Mer peu agitée(échelle de Douglas)"}},
    {"0,6",
     {"Forza 3 = Mare mosso (scala Douglas)", "Force 3 = Slight (Douglas scale)",
      "Force 3 = Mer agitée(échelle de Douglas)"}},
    {"1,0",
     {"Forza 3 = Mare mosso (scala Douglas)", "Force 3 = Slight (Douglas scale)",
      "Force 3=  Mer agitée(échelle de Douglas)"}},
    {"1,5",
     {"Forza 4 = Mare molto mosso (scala Douglas)", "Force 4 = Moderate (Douglas scale)",
      "Force 4 = Mer très agitée (échelle de Douglas)"}},
    {"2,0",
     {"Forza 4 = Mare molto mosso (scala Douglas)", "Force 4 = Moderate (Douglas scale)",
      "Force 4 = Mer très agitée (échelle de Douglas)"}},
    {"2,5",
     {"Forza 4 = Mare molto mosso (scala Douglas)", "Force 4 = Moderate (Douglas scale)",
      "Force 4 = Mer très agitée  (échelle de Douglas)"}},
    {"3,0",
     {"Forza 5 = Mare agitato (scala Douglas)", "Force 5 = Rough (Douglas scale)",
      "Force 5 = Mer forte (échelle de Douglas)"}},
    {"3,5",
     {"Forza 5 = Mare agitato (scala Douglas)", "Force 5 = Rough (Douglas scale)",
      "Force 5 = Mer forte (échelle de Douglas)"}},
    {"4,0",
     {"Forza 5 = Mare agitato (scala Douglas)", "Force 5 = Rough (Douglas scale)",
      "Force 5 = Mer forte (échelle de Douglas)"}},
    {"5,5",
     {"Forza 6 = Mare molto agitato (scala Douglas)", "Force 6 = Very rough (Douglas scale)",
      "Force 6 = Mer très forte (échelle de Douglas)"}},
    {"6,0",
     {"Forza 6 = Mare molto agitato (scala Douglas)", "Force 6 = Very rough (Douglas scale)",
      "Force 6 = Mer très forte(échelle de Douglas)"}},
    {"7,0",
     {"Forza 7 = Mare grosso (scala Douglas)", "Force 7 = High (Douglas scale)",
      "Force 7 = Mer grosse (échelle de Douglas)"}},
    {"9,0",
     {"Forza 7 = Mare grosso (scala Douglas)", "Force 7 = High (Douglas scale)",
      "Force 7 = Mer grosse (échelle de Douglas)"}},
    {"11,5",
     {"Forza 8 = Mare molto grosso (scala Douglas)", "Force 8 = Very high (Douglas scale)",
      "Force 8 = Mer très grosse (échelle de Douglas)"}},
    {"12",
     {"Forza 8 = Mare molto grosso (scala Douglas)", "Force 8 = Very High (Douglas scale)",
      "Force 8 = Mer très grosse (échelle de Douglas)"}},
    {"14",
     {"Forza 8 = Mare molto grosso (scala Douglas)", "Force 8 = Very high (Douglas scale)",
      "Force 8 = Mer très grosse (échelle de Douglas)"}},
    {"15",
     {"Forza 9 = Mare tempestoso (scala Douglas)", "Force 9 = Phenomenal (Douglas scale)",
      "Force 9 = Mer énorme (échelle de Douglas)"}},
}};

// The long half for every listed height; the general hint in WaveHeightHint carries its own
// wording.
const HintRow kWaveLong = {"Selezionare l'altezza delle onde espressa in metri", "Select the waves height in meters",
                           "Sélectionnez la hauteur des vagues en mètres"};

// Joins the halves language by language: force 3 gives "The wind (7-10 knots)|Chose wind force in
// Beaufort scale" as its English text.
Text3 Joined(const HintRow& shortText, const HintRow& longText) {
    return {std::string(shortText.it) + "|" + longText.it, std::string(shortText.en) + "|" + longText.en,
            std::string(shortText.fr) + "|" + longText.fr};
}

}  // namespace

// Starts from the bare caption, which has no "|" and so no long half, and replaces it whenever a
// force is found; an empty text therefore keeps the caption.
Text3 WindForceHint(const std::string& boxText) {
    Text3 hint{"Forza del vento", "Wind force", "Force du vent"};
    // The loop must count upwards and run to the end, because the digits of a two-digit force also
    // contain smaller ones. For "12" it matches 1, then 2, then 12, and the last match stays;
    // stopping at the first would give force 1. The upper bound is also the last valid index of
    // the wind table.
    for (int force = 0; force <= 12; ++force)
        if (boxText.find(std::to_string(force)) != std::string::npos)
            hint = Joined(kWindRows[force], kWindLong);
    return hint;
}

// Needs an exact match, unlike the wind search: "12" finds its row, but "12,0" or "12 " falls
// through to the general hint.
Text3 WaveHeightHint(const std::string& boxText) {
    for (const WaveRow& row : kWaveRows)
        if (boxText == row.item)
            return Joined(row.text, kWaveLong);
    // Already joined by hand, so callers get both halves here too, even for an empty box.
    return {"Altezza delle onde in metri (scala Douglas)|Selezionare l'altezza delle onde espressa in metri",
            "Waves height in meters (Douglas scale)|Select waves height in meters",
            "Hauteur des vagues en mètres (échelle de Douglas)|Sélectionnez la hauteur des vagues en mètres"};
}

}  // namespace research
