// The chosen dive's summary, last rows: the diver's comments, the linked files, the Doppler recordings after
// the dive, the site and the sea. These rows only add lines.
#include "common/SharedState.h"
#include "dl7/Dl7Codes.h"
#include "import/divelog/DiveLogSummary.h"

using namespace common;
using namespace dl7;

namespace imports {

void WriteFileAndSiteRows(SummaryLines& out, const dl7::StagedDive& d) {
    out.TextRow("Commenti:", "Comments:", "Commentaires:", d.DiverComments);
    if (shared::State().DiagnosticMode)
        out.TextRow("File di computer sub:", "Dive computer file:", "Fichier d'ordinateur de plongée:", d.ComputerFile);
    out.TextRow(
        "Osservazioni del ricercatore:", "Researcher comments:", "Observations du chercheur:", d.ResearcherComments);

    // Recording k was made 15 x k minutes after the dive; its file, grade and value rows come together.
    for (std::size_t k = 0; k < d.DopplerRows.size(); ++k) {
        const dl7::Dl7DopplerRow& row = d.DopplerRows[k];
        const std::string m = std::to_string(15 * k);
        out.TextRow("File doppler (" + m + " min):", "Doppler File (" + m + " min):",
                    "Fichier doppler (" + m + " min):", row.DopplerFileName);
        out.TextRow("Livello di bolle (" + m + " min):", "Bubbles level (" + m + " min):",
                    "Niveau de bulles(" + m + " min):", row.BubblesLevel);
        out.TextRow("Valore numerico (" + m + " min):", "Numeric value (" + m + " min):",
                    "Valeur numérique (" + m + " min):", row.NumericValue);
    }

    out.TextRow("Nazione:", "Country:", "Pays:", d.Country);
    out.TextRow("Regione:", "Region:", "Région:", d.Region);
    out.TextRow("Provincia:", "Province:", "Département:", d.Province);
    out.TextRow("Comune:", "Town:", "Ville:", d.Town);
    out.TextRow("Porto:", "Port:", "Port:", d.Port);
    out.TextRow("Latitudine:", "Latitude:", "Latitude:", d.Latitude);
    out.TextRow("Longitudine:", "Longitude:", "Longitude:", d.Longitude);
    out.TextRow("Altezza slm:", "Altitude:", "Hauteur slm:", d.GPSAltitude, "x1000 m");
    out.TextRow("Punto d'immersione:", "Dive point:", "Site de plongée:", d.Point);
    if (!d.DistanceMiles.empty()) {
        const std::string suffix = Slots(" miglia", " miles", " milles");
        out.TextRow("Distanza dal porto:", "Distance:", "Distance du port:", d.DistanceMiles, suffix);
    }
    if (!d.WindForceBeaufort.empty()) {
        // A force the converter does not know still gives its row, empty.
        const std::string label =
            SummaryLines::Label("Forza del vento (Beaufort):", "Wind force (Beaufort):", "Force du vent (Beaufort):");
        out.Row(label, Dl7CodeWindForce(d.WindForceBeaufort));
    }
    out.TextRow("Altezza delle onde (Douglas):", "Waves height(Douglas):", "Hauteur des vagues (Douglas):",
                d.WavesHeightMtDouglas, " m");
    out.TextRow("Fuso orario:", "Time zone:", "Fuseau horaire:", d.DiveTimeZone);
}

}  // namespace imports
