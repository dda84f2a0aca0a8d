/*
 * Adds a dive site to the saved list and supplies the texts with which sites are shown and chosen.
 * StoreDiveSite takes the current dive's values to StoreSiteInFile, which reads the list file,
 * lets StoreSiteInLines decide on the lines in memory, and writes them back unless the site was
 * refused. The outcome carries that decision from one step to the next, while refusals and
 * failures are reported where they are found. The message functions only build texts in three
 * languages and leave showing them to their caller.
 */
#include "printing/SavedSites.h"

#include <algorithm>

#include "common/Locations.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "profile/simulation/PlannedDive.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace printing {

namespace {

// Number of lines at which the list takes no more: with 899,999 lines one more site still fits.
constexpr int kListBound = 900000;

// Closes the incomplete-location message in all three languages, hence the full stop inside it.
// Its four hyphens are the fewest that StoreSiteInLines accepts.
constexpr const char* kExample = "\"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO\".";

}  // namespace

// Tests run from the site to the list: location, missing values, room, then duplicates. The two
// refusals return with `lines` untouched; the other outcomes hand it back sorted, even when
// nothing was added.
StoreOutcome StoreSiteInLines(const SavedSite& site, std::vector<std::string>& lines, bool listExists) {
    const std::string& location = site.Location;
    // A complete location has at least five parts, so four hyphens:
    // "ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO" passes, "ITALIA-SARDEGNA-PULA" has two and is refused.
    // An empty location is refused without a message.
    if (std::count(location.begin(), location.end(), '-') <= 3) {
        if (!location.empty())
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"La descrizione della località d'immersione \"" + location +
                          "\" non è completa e, anche se sarà normalmente utilizzata nel programma, non verrà però "
                          "memorizzata nell'elenco dei punti d'immersione.\n\nUn esempio di descrizione completa è "
                          "il seguente:" +
                          kExample,
                      "Description of the location \"" + location +
                          "\n\n not complet it and it will not be saved.\n\nThis is an example of th ename of the "
                          "location :" +
                          kExample,
                      "La description de la localité de plongée \"" + location +
                          "\" n'est pas complète et, meme si elle sera utilisée normalement dans le programmme, elle "
                          "ne sera toutefois pas enregistrée dans la liste des sites de plongée.\n\nExemple de "
                          "description complète:" +
                          kExample}));
        return StoreOutcome::Incomplete;
    }
    const std::string line = SavedSiteLine(site);
    // Two adjacent quotes can only come from an empty value, since SavedSiteLine removes quotes
    // inside values and puts a TAB between them. One search therefore checks all five values,
    // including those that became empty by that cleaning. A list that could not be read is refused
    // with the same message.
    if (line.find("\"\"") != std::string::npos || !listExists) {
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"Punto d'immersione " + line + " non memorizzabile; mancano dati indispensabili.",
                  "Dive point " + line + " not savable; data missing.",
                  "La localité de plongée " + line + " n'est pas mémorisable; les donnèes ne sont pas complètes."}));
        return StoreOutcome::NotStorable;
    }
    vcl::TStringList list = SortedSiteList(lines);
    // Stands when the line is found in the list. The whole line is compared, so a known location
    // with another altitude counts as a new site.
    StoreOutcome outcome = StoreOutcome::AlreadyListed;
    // Room is tested before duplicates, so a full list gives Full even for a site it already
    // holds.
    if (list.Count() >= kListBound) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Occorre cancellare alcuni elementi del file 'Elenco dei punti.txt' (oppure l'intero file) per "
                  "poter aggiungere nuovi punti d'immersione!",
                  "Please delete some elements of the file 'Elenco di punti.txt' or the file in order to add new "
                  "dive points!",
                  "Effacez certains éléments du fichier 'Elenco di punti.txt' (ou l'intégralité du fichier) pour "
                  "pouvoir ajouter de nouveaux sites de plongée!"}));
        outcome = StoreOutcome::Full;
    } else if (list.IndexOf(line) < 0) {
        list.Add(line);
        outcome = StoreOutcome::Stored;
    }
    lines = SiteLinesOf(list);
    return outcome;
}

// A list file that is missing or fails to load gives `exists` false, which StoreSiteInLines turns
// into a refusal. The file is then neither created nor overwritten with a list of one line.
StoreOutcome StoreSiteInFile(const SavedSite& site, const std::string& listFile) {
    std::vector<std::string> lines;
    const bool exists = ReadSiteList(listFile, lines);
    const StoreOutcome outcome = StoreSiteInLines(site, lines, exists);
    if (outcome == StoreOutcome::Incomplete || outcome == StoreOutcome::NotStorable)
        return outcome;
    // Also runs for AlreadyListed and Full, which puts the file's lines into sorted order although
    // no site was added. The archive call for a full list comes after it and so follows the sorted
    // write.
    WriteSiteList(listFile, lines);
    if (outcome == StoreOutcome::Full)
        ArchiveFileWithDate(listFile);
    return outcome;
}

void StoreDiveSite() {
    const DiveSummaryTexts& v = Planning().CurrentDiveValues;
    // The five texts fill SavedSite by position, so they must keep the order of its fields; a swap
    // would still compile. The outcome is dropped here because refusals have already been
    // reported.
    StoreSiteInFile({v.SiteLocation, v.SiteLatitude, v.SiteLongitude, v.SiteAltitude, v.SiteLandmarks},
                    shared::State().ProgramPaths.DiveSiteListFile);
}

// Values are shown as they come, so CheckSavedSite should run first: an entirely empty site then
// reads "Errore 0,0° 0,0° 0 mt Errore".
std::string SavedSiteDisplayText(const SavedSite& site) {
    return site.Location + " " + site.Latitude + "° " + site.Longitude + "° " + site.Altitude + " mt " + site.Landmarks;
}

// The position is printed as given, so the caller chooses where counting starts.
Text3 FaultySiteMessage(int position, const std::string& location) {
    const std::string n = vcl::IntToStr(position);
    return {"Nella descrizione del punto d'immersione " + n + " è presente un errore.\n\n" + location +
                " ...\n\nNon selezionare quel punto d'immersione e ripristina l'elenco originale dei punti fornito "
                "assieme al programma.",
            "In the description of the dive site " + n + " there's a mistake.\n\n" + location +
                " ...\n\nDon't select this dive site and restores the original list of the dive site.",
            "Une erreur est présente dans la description du point de plongée " + n + ".\n\n" + location +
                " ...\nNe sélectionnez pas ce point de plongée et restaurez la liste originale des points fournis "
                "avec le programme."};
}

Text3 SiteChooserCaption(int count) {
    // A single site gets its own wording without a number; any other count, zero included, takes
    // the plural text.
    if (count == 1)
        return {"Puoi usare questo punto d'immersione precedentemente memorizzato",
                "Use these dive site previously saved",
                "Vous pouvez utiliser ce point de plongée précédemment mémorisé"};
    const std::string n = vcl::IntToStr(count);
    return {"Puoi selezionare uno di questi " + n + " punti d'immersione precedentemente memorizzati",
            "Choose one of these " + n + " dive site previously saved",
            "Vous pouvez sélectionner un de ces " + n + " points de plongée précédemment mémorisés"};
}

// The bar follows the VCL hint convention: the part before it is the short hint, the part after it
// the long one. Each translation needs exactly one.
Text3 SiteChooserHint() {
    return {
        "Località, Latitudine, Longitudine, Altezza e Punto d'immersione|Seleziona un punto d'immersione "
        "precedentemente memorizzato",
        "Location, Latitude, Longitude, Altitude and dive site|Select one dive site previously saved",
        "Localité,latitude, longitude, hauteur et point de plongée|Sélectionnez un point de plongée "
        "précédemment mémorisé"};
}

Text3 NoSavedSiteMessage() {
    return {
        "Questo punto d'immersione non risulta essere stato precedentemente memorizzato.\n\nProva a digitare "
        "una descrizione diversa della stessa località d'immersione e premi poi il pulsante...\n\noppure "
        "introduci tutti i dati necessari ad identificare univocamente questo nuovo punto d'immersione.",
        "This dive site is not previously saved.\n\nChoose a different description of the same location and "
        "press the button...\n\nor introduce all of the data in order to identify this new dive site.",
        "Ce point de plongée ne résulte pas mémorisé précédemment.\n\nEssayer d'insérer une description "
        "différente de la meme localité de plongée et cliquez sur le bouton...\n\nou alors insérez toutes les "
        "données nécessaires afin d'identifier de façon univoque ce nouveau point de plongée."};
}

// False means that the file is missing or could not be loaded, and `lines` is then empty; an
// existing file without lines gives true. Lines keep the file's order.
bool ReadSiteList(const std::string& listFile, std::vector<std::string>& lines) {
    lines.clear();
    if (!vcl::FileExists(listFile))
        return false;
    vcl::TStringList list;
    if (!common::LoadStationLines(listFile, list))
        return false;
    lines = SiteLinesOf(list);
    return true;
}

// Sorts a copy before saving, so the file is in order whatever order the caller's lines have. A
// failed save is reported here, and callers need not report it again.
bool WriteSiteList(const std::string& listFile, const std::vector<std::string>& lines) {
    if (SortedSiteList(lines).SaveToFile(listFile))
        return true;
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Impossibile scrivere il file " + listFile, "Cannot write the file " + listFile,
                             "Impossible d'écrire le fichier " + listFile}));
    return false;
}

}  // namespace printing
