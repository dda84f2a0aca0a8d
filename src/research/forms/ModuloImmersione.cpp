/*
 * Holds a dive form in memory as numbered text fields and moves it between its files, the filled
 * electronic form and the DL7 export. Load reads the record, then the data block of 70 slots kept
 * beside it, then the filled form when one can be used, and ends with the completeness report and
 * the problem codes. Save first forces the fields into their stored shapes, then writes the
 * record, then applies the profile edits left pending in the shared DiveForms() state. The data
 * block has a write of its own, SaveDataBlock, which Save does not call. The field table gives
 * each field its captions, hint, tab position and visibility, and the order of its rows is the
 * field numbering that the code below uses.
 */
#include "research/forms/ModuloImmersione.h"

#include <string_view>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportMain.h"
#include "import/roads/ImportState.h"
#include "research/forms/DivePageState.h"
#include "research/pdfforms/FilledDiveForm.h"
#include "research/records/LineScrambler.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace research {

namespace {

// The field table; fields 0 to 2 have no hint, and the comment's hint (64) is built around its limit.
const DiveFormFieldRow kFields[kDiveFormFieldCount] = {
    {"Immersione effettuata", "Dive carried out", "Plongée effectuée", {}, -1, 1},
    {"Data", "Date", "Date", {}, -1, 1},
    {"Data Estesa", "Extended date", "Date complète", {}, -1, 1},
    {"Coefficiente d'azoto residuo a fine immersione precedente (solo se conosciuto)",
     "Repetitive group (or residual nitrogen) of previous dive (only if known)",
     "Coefficient d’azote résiduel à la fin de la précédente plongée ( si connu)",
     {"Selezionare con un click del mouse il coefficiente d'azoto residuo alla fine dell'ultima immersione ricavato "
      "dalle tabelle",
      "Click ont the right button of the mouse to select the repetitive group (or residual nitrogen) of previous dive "
      "extracetd from the decompression tables",
      "Sélectionner avec la souris le coefficient d’azote résiduel à la fin de la dernière plongée extrait des tables"},
     0,
     0},
    {"Intervallo di superficie in ore e minuti",
     "Surface interval in hours and minutes",
     "Intervalle de surface en heures et minutes",
     {"Selezionare l'intervallo in superficie dopo l'ultima immersione nelle 48 ore espresso in ore e minuti",
      "Enter the surface interval within the last 48 hours in hours and minutes",
      "Sélectionner l’intervalle de surface à la suite de la dernière plongée des dernières 48 heures, en heures et "
      "minutes"},
     1,
     1},
    {"Ora di inizio in ore e minuti",
     "Time of the beginning dive in hours and minutes",
     "Heure du début en heures et minutes",
     {"Selezionare l'ora di inizio dell'immersione espressa in ore e minuti",
      "Enter the time of the beginning dive in hours and minutes",
      " Sélectionner l’heure du début de la plongée en heures et minutes"},
     2,
     1},
    {"Ora di uscita in ore e minuti",
     "Time of end dive in hours and minutes",
     "Heure de sortie en heures et minutes",
     {"Selezionare l'ora di uscita dall'immersione espressa in ore e minuti",
      "Enter the time of end dive in hours and minutes",
      "Sélectionner l’heure de sortie de la plongée en heures et minutes"},
     3,
     1},
    {"Tempo totale in ore e minuti",
     "Total time in hours and minutes",
     "Temps total en heures et minutes",
     {"Selezionare il tempo totale d'immersione espresso in ore e minuti", "Enter the total time in hours and minutes",
      "Sélectionner le temps total de la plongée en heures et minutes"},
     4,
     1},
    {"Coefficiente d'azoto residuo a fine immersione (solo se le tabelle sono applicabili e sono state rispettate)",
     "Repetitive group (or residual nitrogen) to end of the dive(only if the decompression tables are applicables and "
     "were respected)",
     "Coefficient d’azote résiduel à la fin de la plongée (uniquement si les tables sont applicables et ont été "
     "respectées)",
     {"Selezionare con un click del mouse il coefficiente d'azoto residuo alla fine dell'immersione ricavato dalle "
      "tabelle",
      "Enter with a click of the mouse the repetitive group at the end of previous dive extracted from the "
      "decompression tables",
      "Sélectionner avec la souris le coefficient d’azote résiduel à la fin de la plongée extrait des tables"},
     5,
     0},
    {"Profondità massima in metri",
     "Max depth in meters",
     "Profondeur maximale en mètres",
     {"Selezionare la profondità massima espressa in metri", "Enter the max depth in meters",
      "Sélectionner la profondeur maximale exprimée en mètres"},
     6,
     1},
    {"Tempo di fondo in ore e minuti",
     "Bottom time of dive table in hours and minutes",
     "Temps de fond en heure et minutes",
     {"Selezionare il tempo di fondo espresso in ore e minuti nel caso di immersione quadra",
      "Enter the bottom time in hours and minutes in case of squarred dive",
      "Sélectionner le temps de fond exprimé en heures et minutes dans le cas d’une plongée carrée"},
     7,
     1},
    {"Temperatura esterna media (dell'aria) in °C",
     "Outside average temperature (of the air) in °C",
     "Température extérieure moyenne (de l’air) en °C",
     {"Selezionare la temperatura esterna media (dell'aria) espressa in °C",
      "Enter the outside average temperature of the air in °C",
      "Sélectionner la température extérieure moyenne (de l’air) en °C"},
     8,
     1},
    {"Temperatura media (o minima) dell'acqua in °C",
     "Water average (or smaller) temperature in °C",
     "Température moyenne (ou minimum) de l’eau en °C",
     {"Selezionare la temperatura media (o minima) dell'acqua espressa in °C",
      "Enter the water average (or smaller) temperature in °C",
      "Sélectionner la température moyenne (ou minimum) de l’eau en °C"},
     9,
     1},
    {"Pressione iniziale delle bombole in bar",
     "Bar in",
     "Pression initiale des bouteilles en bar",
     {"Selezionare la pressione iniziale delle bombole espressa in bar", "Enter bar in pressure",
      "Sélectionner la pression initiale des bouteilles en bar"},
     10,
     1},
    {"Pressione finale delle bombole in bar",
     "Bar out",
     "Pression finale des bouteilles en bar",
     {"Selezionare la pressione finale delle bombole espressa in bar", "Enter bar out pressure",
      "Sélectionner la pression finale des bouteilles en bar"},
     11,
     1},
    {"Volume iniziale delle bombole in litri",
     "Initial tank size in liters",
     "Volume initial des bouteilles en litres",
     {"Selezionare il volume interno delle bombole usate all'inizio dell'immersione espresso in litri",
      "Enter tank size in liters at dive start",
      "Sélectionner le volume interne des bouteilles utilisées au début de la plongée exprimé en litres"},
     12,
     1},
    {"Volume di  ventilazione medio in litri al minuto",
     "Gas consumption in liters of minutes",
     "Volume de ventilation moyen en litres par minute",
     {"Selezionare il volume di ventilazione medio riscontrato durante l'immersione espresso in litri al minuto",
      "Enter gas consumption in liters of minutes",
      "Sélectionner le volume de ventilation moyen relevé durant la plongée exprimé en litres par minute"},
     13,
     1},
    {"Miscela di fondo",
     "Bottom breathing mix",
     "Mélange de fond",
     {"Selezionare il tipo di miscela di fondo", "Enter bottom breathing mix",
      "Sélectionner le type de mélange de fond"},
     14,
     1},
    {"Pressione parziale dell'ossigeno (solo per le miscele)",
     "Partial pressure of oxygen (only of gas mix)",
     "Pression partielle d’oxygène (uniquement pour les mélanges)",
     {"Selezionare con un click del mouse la pressione parziale dell'ossigeno per le miscele diverse dall'aria",
      "Enter with mouse click the partial pressure of oxygen for gas mix different from the air",
      "Sélectionner en cliquant avec la souris, la pression partielle d’oxygène pour les mélanges autres que l’air"},
     15,
     1},
    {"Miscela per la decompressione",
     "Gas decompression",
     "Mélange pour la décompression",
     {"Selezionare l'eventuale tipo di miscela per la decompressione", "Enter the eventual gas mix decompression used",
      "Sélectionner l’éventuel type de mélange pour la décompression"},
     16,
     1},
    {"Località d'immersione",
     "Dive locality",
     "Località de plongée",
     {"Introdurre la località d'immersione", "Enter the dive locality", "Insérer la località de plongée"},
     17,
     1},
    {"Latitudine secondo il datum geodetico WGS84",
     "Latitude",
     "Latitude selon le datum géodétique WGS84",
     {"Latitudine del punto di inizio immersione espressa in gradi con frazioni di grado espresse in decimali (DEG)",
      "Enter the latitude of the point of start of dive expressed in degree with the fraction of degree expressed in "
      "decimal (DEG)",
      "Insérer la latitude du point de départ de la plongée en degrés et fractions de degrés exprimées en décimales "
      "(DEG)"},
     18,
     1},
    {"Longitudine secondo il datum geodetico WGS84",
     "Longitude",
     "Longitude selon le datum géodétique WGS84",
     {"Longitudine del punto di inizio immersione espressa in gradi con frazioni di grado espresse in decimali (DEG)",
      "Enter the longitude of the point of start of dive expressed in degree with the fraction of degree expressed in "
      "decimal (DEG)",
      "Insérer la longitude du point de départ de la plongée en degrés et fractions de degrés exprimées en décimales "
      "(DEG)"},
     19,
     1},
    {"Distanza dal porto in miglia nautiche",
     "Distance of the port expressed in nautical miles",
     "Distance depuis le port en milles nautiques",
     {"Introdurre la distanza dal porto espressa in miglia nautiche pari a 1.852,000 metri",
      "Enter the distance of the port expressed in nautical miles",
      "Insérer la distance depuis le port en milles nautiques ou 1852,00 mètres"},
     20,
     1},
    {"Altezza sul livello del mare in metri",
     "Height on the level of the sea in meters",
     "Hauteur par rapport au niveau de la mer en mètres",
     {"Selezionare l'altezza sul livello del mare del punto di inizio immersione espressa in metri",
      "Enter the height on the level of the sea in meters",
      "Sélectionner la hauteur par rapport au niveau de la mer du point de départ de la plongée, exprimée en mètres"},
     21,
     1},
    {"Pressione atmosferica in millibar",
     "Atmospheric pressure in millibar",
     "Pression atmosphérique en milibar",
     {"Selezionare la pressione atmosferica indicata dal barometro espressa in millibar",
      "Enter the atmospheric pressure in millibar",
      "Sélectionner la pression atmosphérique indiquée par le baromètre en milibar"},
     22,
     1},
    {"Denominazione del punto d'immersione ed eventuali allineamenti",
     "Name of dive point and the eventual alignments",
     "Nom du point de plongée et éventuels alignements",
     {"Introdurre la denominazione del punto d'immersione e gli eventuali allineamenti con punti cospicui",
      "Enter the name of dive point and the eventual alignments",
      "Insérer la dénomination du point de plongée et des éventuels alignements"},
     23,
     1},
    {"Profondità della prima sosta profonda in metri",
     "Depth of the first deep stop in meters",
     "Profondeur du premier palier profond en mètres",
     {"Introdurre la profondità della prima sosta profonda espressa in metri, se effettuata",
      "Enter the depth of the first deep stop in meters",
      "Insérer la profondeur du premier palier profond en mètres, si effectué"},
     24,
     1},
    {"Profondità della sosta di sicurezza in metri",
     "Depth of the safety stop in meters",
     "Profondeur du palier de sécurité en mètres",
     {"Introdurre la profondità della sosta di sicurezza espressa in metri, se effettuata",
      "Enter the depth of the safety stop in meters",
      "Insérer la profondeur du palier de sécurité en mètres, si effectué"},
     25,
     1},
    {"Durata della sosta di sicurezza in minuti",
     "Length of the safety stop in minutes",
     "Durée du palier de sécurité en minutes",
     {"Introdurre la durata della sosta di sicurezza espressa in minuti, se effettuata",
      "Enter the length of the safety stop in minutes",
      "Insérer la durée du palier de sécurité en minutes, si effectué"},
     26,
     1},
    {"Tipo di muta",
     "Dress",
     "Type de combinaison",
     {"Selezionare il tipo di muta indossata", "Select dress", "Sélectionner le type de combinaison portée"},
     27,
     1},
    {"Zavorra in chilogrammi",
     "Weight belt in kilograms",
     "Ceinture de plomb",
     {"Selezionare il peso complessivo della zavorra indossata epresso in chilogrammi",
      "Select weight belt in kilograms", "Sélectionner le poids total de la ceinture portée en kilogrammes"},
     28,
     1},
    {"Tipo di attrezzatura",
     "Apparatus",
     "Type d’équipement",
     {"Selezionare il tipo di attrezzatura respiratoria usata", "Select apparatus",
      "Sélectionner le type d’équipement respiratoire utilisé"},
     29,
     1},
    {"Fonte di gas",
     "Gas source",
     "Source de gaz",
     {"Selezionare la fonte di gas respiratorio utilizzata", "Select gas source",
      "Sélectionner la source de gaz respiratoire utilisé"},
     30,
     1},
    {"Visibilità",
     "Water visibility",
     "Visibilité",
     {"Selezionare la visibilità riscontrata in immersione", "Select water visibility",
      "Sélectionner la visibilité rencontrée durant la plongée"},
     31,
     1},
    {"Corrente",
     "Water current",
     "Courant",
     {"Selezionare la intensità della corrente riscontrata in immersione", "Select the water current intensity",
      "Sélectionner l’intensité du courant rencontrée durant la plongée"},
     32,
     1},
    {"Nessun problema personale",
     "No personal problem",
     "Aucun problème",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     33,
     1},
    {"Problemi di compensazione",
     "Problems of equalization",
     "Problèmes de compensation",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     34,
     1},
    {"Problemi di vertigini",
     "Vertigo problems",
     "Problèmes de vertiges",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     35,
     1},
    {"Problemi di mal di mare",
     "Seasikness problems",
     "Problèmes de mal de mer",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     36,
     1},
    {"Problemi di aria esaurita",
     "Out of air problems",
     "Problèmes d’air insuffisant",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     37,
     1},
    {"Problemi di assetto",
     "Buovancy problems",
     "Problèmes d’équilibre hydrostatique",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     38,
     1},
    {"Problemi di condivisione dell'aria",
     "Shared air problems",
     "Problèmes de partage de l’air",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     39,
     1},
    {"Problemi di risalita rapida",
     "Rapid ascent problems",
     "Problèmes de remontée",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     40,
     1},
    {"Problemi di omessa decompressione",
     "Missed deco stop problems",
     "Problèmes d’oubli de décompression",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     41,
     1},
    {"Problemi di mal di testa",
     "Headache problems",
     "Problèmes de mal de tête",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     42,
     1},
    {"Problemi di altro tipo",
     "Other problems",
     "Autre type de problèmes",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     43,
     1},
    {"Altri problemi personali",
     "Other personal problems",
     "Autres problèmes personnels",
     {"Introdurre un altro problema personale presentatosi", "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     44,
     1},
    {"Nessun problema all'attrezzatura",
     "No equipment problems",
     "Aucun problème d’équipement",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     45,
     1},
    {"Problemi alla maschera",
     "Face mask problems",
     "Problèmes avec le masque",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     46,
     1},
    {"Problemi alle pinne",
     "Fins problems",
     "Problèmes avec les palmes",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     47,
     1},
    {"Problemi alla zavorra",
     "Weight belt problems",
     "Problèmes avec la ceinture de plomb",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     48,
     1},
    {"Problemi al gav",
     "Buovancy problems",
     "Problèmes avec le gilet",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     49,
     1},
    {"Problemi alla protezione termica",
     "Thermal protection problems",
     "Problèmes avec la protection thermique",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     50,
     1},
    {"Problemi al computer",
     "Dive computer problems",
     "Problèmes avec l’ordinateur de plongée",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     51,
     1},
    {"Problemi al profondimetro",
     "Depth gauge problems",
     "Problèmes avec le profondimètre",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     52,
     1},
    {"Problemi agli erogatori",
     "Breathing equipment problems",
     "Problèmes avec le détendeur",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     53,
     1},
    {"Problemi al boccaglio",
     "Mouthpiece problems",
     "Problèmes avec l’embout",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     54,
     1},
    {"Problemi al manometro",
     "Pressure gauge problems",
     "Problèmes avec le manomètre",
     {"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
      "Click on the left button of the mouse or press space bar",
      "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"},
     55,
     1},
    {"Altri problemi all'attrezzatura",
     "Other problems of the equipment",
     "Autres problèmes avec l’équipement",
     {"Introdurre un altro problema all'attrezzatura presentatosi",
      "Click on the left button of the mouse or press space bar",
      "Insérer un autre problème rencontré avec l’équipement"},
     56,
     1},
    {"Sforzo fisico",
     "Work load",
     "Effort physique",
     {"Selezionare una descrizione dello sforzo fisico",
      "Select the effort needed during diving by choosing the suitable option listed",
      "Sélectionner une description de l’effort physique"},
     57,
     1},
    {"Condizione termica",
     "Thermal comfort",
     "Condition thermique",
     {"Selezionare una descrizione della situazione termica", "Select thermal comfort",
      "Sélectionner une description de la situation thermique"},
     58,
     1},
    {"Tipo di boccaglio",
     "Mouthpiece",
     "Type d’embout",
     {"Selezionare il tipo di boccaglio", "Select mouthpiece", "Sélectionner le type d’embout"},
     59,
     1},
    {"Problemi al boccaglio",
     "Mouthpiece problems",
     "Problèmes avec l’embout",
     {"Selezionare eventuali problemi al boccaglio", "Select mouthpiece problem",
      "Sélectionner d’éventuels problèmes avec l’embout"},
     60,
     1},
    {"Commento eventuale", "Comments", "Commentaire éventuel", {}, 61, 1},
    {"Istruttore o guida o compagno d'immersione",
     "Instructor or divemaster or buddy",
     "Instructeur ou guide ou compagnon de plongée",
     {"Selezionare il nome dell'istruttore, della guida o del compagno di coppia durante l'immersione già effettuata",
      "Enter name of instructor or divemaster or buddy",
      "Sélectionner le nom de l’instructeur, du guide ou du compagnon durant la plongée déjà effectuée"},
     62,
     1},
    {"Tipo d'immersione",
     "Dive typology",
     "Type de plongée",
     {"Selezionare il tipo d'immersione effettuata", "Select the dive typology",
      "Sélectionner le type de plongée effectuée"},
     63,
     1},
    {"Forza del vento",
     "Wind force",
     "Force du vent",
     {"Selezionare la forza del vento secondo la scala Beaufort", "Select wind force in Beaufort scale",
      "Sélectionner la force du vent selon l’échelle de Beaufort"},
     64,
     1},
    {"Altezza delle onde in metri",
     "Waves height in meters",
     "Hauteur des vagues en mètres",
     {"Selezionare l'altezza delle onde espressa in metri", "Select waves height in meters",
      "Sélectionner la hauteur des ondes exprimée en mètres"},
     65,
     1},
    {"Coefficiente residuo",
     "Repetitive group (or residual nitrogen)",
     "Coefficient résiduel",
     {"Introdurre il coefficiente residuo", "Select the repetitive group (or residual nitrogen)",
      "Insérer le coefficient résiduel"},
     66,
     0},
    {"Minuti maggiorazione",
     "Minutes of increase",
     "Minutes majoration",
     {"Introdurre i minuti di maggiorazione", "Select the minutes of increase", "Insérer les minutes de majoration"},
     67,
     0},
    {"Computer",
     "Dive computer",
     "Ordinateur",
     {"Introdurre il tipo di computer subacqueo", "Select your dive computer model",
      "Insérer le type d’ordinateur de plongée"},
     68,
     0},
    {"Files di computer",
     "Dive computer files",
     "Fichiers d’ordinateur",
     {"Introdurre i nomi dei files prodotti dal computer subacqueo",
      "Enter the dive computer files names produced by your dive computer",
      "Insérer les noms des fichiers produits par l’ordinateur de plongée"},
     69,
     0},
    {"Nome del file audio doppler",
     "Name of the doppler recording file",
     "Nom du fichier audio doppler",
     {"Introdurre il nome del file audio prodotto dall'apparato doppler",
      "Enter the doppler recording file name produced by your doppler unit",
      "Insérer le nom du fichier audio produit par l’appareil doppler"},
     -1,
     1},
    {"Campo 74", "Campo 74", "Campo 74", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 75", "Campo 75", "Campo 75", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 76", "Campo 76", "Campo 76", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 77", "Campo 77", "Campo 77", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 78", "Campo 78", "Campo 78", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 79", "Campo 79", "Campo 79", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 80", "Campo 80", "Campo 80", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 81", "Campo 81", "Campo 81", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 82", "Campo 82", "Campo 82", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 83", "Campo 83", "Campo 83", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 84", "Campo 84", "Campo 84", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Campo 85", "Campo 85", "Campo 85", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Paese", "Country", "Pays", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Regione", "Region", "Région", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Provincia", "Province", "Département", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Comune", "Town", "Commune", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
    {"Citta", "City", "Ville", {"Introdurre i dati", "Enter the data", "Insérer les données"}, -1, 1},
};

// Both ends belong to the range, so a call with 36 and 47 looks at twelve fields, and a range
// whose last lies below its first counts as empty. Save uses the answer to decide whether a whole
// problem group was left blank.
bool AllEmpty(const RecordValues& v, int first, int last) {
    for (int i = first; i <= last; ++i)
        if (!v[i].empty())
            return false;
    return true;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The caption part before the first "|".
std::string CaptionOnly(const std::string& caption) {
    // With no bar in the text, find gives npos and substr takes the whole of it, so a caption
    // without a hint comes back unchanged. "Latitude|Enter the latitude" gives "Latitude".
    return caption.substr(0, caption.find('|'));
}

// Both conditions must hold before Save shows its reset messages on screen: the diagnostic mode,
// and a program folder whose path contains this text letter for letter. The answer changes what
// the user sees and whether the diver's key is put in the report; the report entry itself is
// written either way.
bool DiagnosticReportsShown() {
    const shared::SharedState& s = shared::State();
    return s.DiagnosticMode && Contains(s.ProgramPaths.ProgramFolder, "Cartella Pelagor New");
}

// Characters `from` (counted from 1) and the `count` after it, as far as the text reaches.
std::string Mid(const std::string& text, std::size_t from, std::size_t count) {
    // The bound is tested first because substr throws when it starts past the end. Here a start
    // beyond the text gives an empty string, and a short tail gives what is left: from "2015",
    // characters 3 and on with a count of 5 are "15", and a start at 6 is empty. A `from` of 0
    // wraps to the largest size and gives an empty string too.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

// A current-dive text with its decimal part behind a comma, as the form takes it: "ddd,d" or "dd,dd".
std::string WithComma(const std::string& text, std::size_t whole, std::size_t decimals) {
    // The character after the whole part is dropped whatever it is and the comma takes its place,
    // so the decimals start at whole + 2. With 3 and 1, "018.5" becomes "018,5"; with 2 and 2,
    // "18.50" becomes "18,50". An empty text gives a lone comma.
    return Mid(text, 1, whole) + "," + Mid(text, whole + 2, decimals);
}

}  // namespace

// There is no range check: the caller must pass 0 to kDiveFormFieldCount - 1. The reference points
// into the constant table, so it stays valid for the whole run.
const DiveFormFieldRow& DiveFormField(int field) {
    return kFields[field];
}

// Joins the caption and its hint with a bar, the mark at which CaptionOnly cuts them apart again.
// The table is read afresh on each call, so the language is the caller's choice and not the
// form's.
std::string DiveFormCaption(int field, int language) {
    // 1 is English and 2 is French. Any other number falls back to Italian, so an unexpected
    // language cannot index past the three columns of the table.
    const int l = language == 1 || language == 2 ? language : 0;
    const DiveFormFieldRow& row = kFields[field];
    std::string caption = row.caption[l];
    // The table holds no hint for this field because its text contains the length limit. It is put
    // together here from XmlSafeTextLimit, so the number the user reads follows the constant.
    if (field == 64) {
        static const char* const kCommentHint[3][2] = {
            {"Introdurre un eventuale breve commento scritto relativo a questa immersione (massimo ", " caratteri)"},
            {"Enter your comments (max ", " characters)"},
            {"Insérer un bref commentaire écrit relatif à cette plongée (Maximum ", " caractères)"}};
        return caption + "|" + kCommentHint[l][0] + std::to_string(XmlSafeTextLimit) + kCommentHint[l][1];
    }
    // Fields 0 to 2 have {} for their hints, which leaves null pointers, and they return the bare
    // caption with no bar. The test is needed because adding a null character pointer to a string
    // is undefined.
    if (row.hint[l] != nullptr)
        caption += std::string("|") + row.hint[l];
    return caption;
}

// Gives the one state shared by the dive forms, made at the first call. What one form leaves in
// it, such as pending profile edits or the report text, is what the next form or page finds there.
DiveFormState& DiveForms() {
    static DiveFormState state;
    // The initialiser of this second static runs once, so the reset is registered a single time
    // however often the function is called. The reset assigns a fresh state into the same object,
    // so references taken earlier stay valid but then see the default values.
    static const bool registered = (vcl::RegisterReset([] { state = DiveFormState(); }), true);
    (void)registered;
    return state;
}

// Fills the page data of each field from the table. The captions are taken in the language current
// at this moment and kept, and both the completeness report and the list of reset fields use them
// later; a change of language therefore reaches forms built after it.
ModuloImmersione::ModuloImmersione() {
    const int language = CurrentLanguage();
    for (int i = 0; i < kDiveFormFieldCount; ++i) {
        captions[i] = DiveFormCaption(i, language);
        shown[i] = kFields[i].shown;
        // Rows marked -1 have no place in the tab order and get 0, which is also the real position
        // of field 3. A 0 here does not tell the two apart; the table does.
        tabPositions[i] = kFields[i].tab < 0 ? 0 : kFields[i].tab;
    }
}

// Sets both paths together because the block's file is found by its name: the same folder, with
// "Dati " before the form's name, so "a/x.txt" has its block in "a/Dati x.txt". The folder part
// must keep its ending separator, since the pieces are joined without one. ReadDiveDataBlock
// builds the same name on its own, so a change of the rule has to be made in both places.
void ModuloImmersione::SetFormFile(const std::string& path) {
    FormFile = path;
    DataBlockFile = vcl::ExtractFilePath(path) + "Dati " + vcl::ExtractFileName(path);
}

// The slot is five characters: the sign, two digits of hours and two of minutes, so "+0130" shows
// as "GMT + 01:30". An empty slot gives just "GMT  :", which TimeZoneSlotFromBox turns back into
// an empty slot.
std::string TimeZoneBoxText(const std::string& slot) {
    return "GMT " + Mid(slot, 1, 1) + " " + Mid(slot, 2, 2) + ":" + Mid(slot, 4, 2);
}

// The reverse of TimeZoneBoxText. A text that is not exactly of that shape gives an empty slot
// rather than a partly filled one, so a caller can take empty as "no zone chosen".
std::string TimeZoneSlotFromBox(const std::string& text) {
    const auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length has to be tested first: the chain of conditions stops there, so the fixed
    // positions are read only in a text of 11 characters. In "GMT + 01:30" the sign is at 4, the
    // hours at 6 and 7, the colon at 8 and the minutes at 9 and 10.
    if (text.size() != 11 || text.compare(0, 4, "GMT ") != 0 || (text[4] != '+' && text[4] != '-') || text[5] != ' ' ||
        text[8] != ':' || !digit(6) || !digit(7) || !digit(9) || !digit(10))
        return std::string();
    // Takes the sign, the hours and the minutes and leaves out the blank and the colon: "GMT -
    // 03:30" gives "-0330".
    return text.substr(4, 1) + text.substr(6, 2) + text.substr(9, 2);
}

// Gives the record as plain text in the quoted form that ReadDiveFormValues splits. Scrambling is
// left to Save, so this is not what lands on disk when the option is on. The number of values
// handed over is the form's own fieldCount, not the size of the table.
std::string DiveFormRecordLine(const ModuloImmersione& form) {
    return BuildRecordLine(form.values, form.fieldCount, RecordLineForm::Quoted);
}

namespace {

// Returns false with the caller's block untouched when the file is missing or cannot be read. The
// block is one line without quotes and is split with no unscrambling, whatever the option says,
// because SaveDataBlock writes it plain.
bool ReadDataBlockFile(const std::string& blockFile, std::array<std::string, kDiveDataBlockSlots>& block) {
    std::string text;
    if (!vcl::FileExists(blockFile) || !ReadRecordText(blockFile, RecordTake::FirstLine, text))
        return false;
    // The splitter works on RecordValues, so the 70 slots are copied in and then back out.
    // Starting from the caller's values rather than from blanks means that a slot the split does
    // not set keeps what the caller held.
    RecordValues slots{};
    for (int i = 0; i < kDiveDataBlockSlots; ++i)
        slots[i] = block[i];
    SplitRecordLine(text, slots, RecordLineForm::Unquoted);
    for (int i = 0; i < kDiveDataBlockSlots; ++i)
        block[i] = slots[i];
    return true;
}

}  // namespace

// Lets a caller read a dive's block from the form's path alone, without building a
// ModuloImmersione. The day form does so through ReadDiveFormBlock, which does not use the result:
// a dive form that has no block file counts there as found, with empty slots.
bool ReadDiveDataBlock(const std::string& formPath, std::array<std::string, kDiveDataBlockSlots>& slots) {
    return ReadDataBlockFile(vcl::ExtractFilePath(formPath) + "Dati " + vcl::ExtractFileName(formPath), slots);
}

// Slots are known by their position alone, so each of the 70 is written, empty ones too, with a
// tab between neighbours. Leaving out an empty slot would move all later ones down by one when
// ReadDataBlockFile splits the line.
std::string DiveDataBlockLine(const ModuloImmersione& form) {
    std::string line;
    for (int i = 0; i < kDiveDataBlockSlots; ++i) {
        if (i > 0)
            line += '\t';
        // Each value goes through RecordSafeValue on its way into the line, because the line has
        // no quotes to keep a value apart from the tabs around it.
        line += RecordSafeValue(form.DiveDataBlock[i]);
    }
    return line;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool ReadDiveFormValues(const std::string& formPath, RecordValues& values) {
    std::string text;
    // All the lines of the record are taken, where the block takes its first line only. On a
    // missing or unreadable file the function returns before the split, so `values` keeps what it
    // held, and Load uses the false answer to stop early.
    if (!vcl::FileExists(formPath) || !ReadRecordText(formPath, RecordTake::AllLines, text))
        return false;
    // A line that begins with a double quote was stored plain, whatever the option says now.
    if (shared::State().OptionFlags.ScrambleRecords && !text.empty() && text[0] != '"')
        text = DeCriptoLinea(text);
    SplitRecordLine(text, values, RecordLineForm::Quoted);
    return true;
}

// Reads the record, the block and the filled form in that order and then judges the result.
// Without a readable record the block is still loaded, but the filled form, the report and the
// problem codes are skipped, so FormComplete, CheckedOnReading and the DL7 problem marks keep
// their former values.
void ModuloImmersione::Load() {
    const bool recordRead = ReadDiveFormValues(FormFile, values);
    if (recordRead)
        DiveForms().LinkedDopplerNotes.clear();
    // The block is read before the filled form, so that the values the form confirms (slots 16 to 19) are not
    // overwritten by the block's older ones.
    ReadDataBlockFile(DataBlockFile, DiveDataBlock);
    if (!recordRead)
        return;
    // The filled form is looked at only when the blank PDF is in the documents folder. The search
    // for a newer XML path runs only when PdfFormCopy exists; otherwise the path already in
    // PdfFormXml is tried as it stands.
    if (vcl::FileExists(vcl::JoinPath(shared::State().ProgramPaths.DocumentsFolder, kBlankDiveFormPdf))) {
        if (vcl::FileExists(PdfFormCopy))
            PdfFormXml = FindFilledFormXml(PdfFormXml);
        // Tested after the search above, which may have replaced the path. A path to a file that
        // is not there leaves the form as the record and the block gave it.
        if (vcl::FileExists(PdfFormXml))
            ReadFilledFormXml(PdfFormXml);
    }
    // Both steps come after the filled form because they judge the fields as they finally stand. A
    // report made before it could list as missing an answer that the filled form supplies.
    BuildCompletenessReport();
    DeriveProblemCodes();
}

// Starts from a complete form and lets each missing item lower FormComplete and add its caption to
// the texts in one step, so the flag and the list cannot disagree. The three languages are built
// side by side and one is chosen at the end. It changes no field, so it can be run again after an
// edit.
void ModuloImmersione::BuildCompletenessReport() {
    static const Text3 kLeadIn{"In questa scheda d'immersione non sono stati ancora introdotti i seguenti dati:",
                               "In this dive log still were not entered the following data:",
                               "Les données suivantes n’ont pas encore été insérées dans cette fiche de plongée:"};
    std::array<std::string, 3> texts{kLeadIn.It, kLeadIn.En, kLeadIn.Fr};
    CheckedOnReading = true;
    FormComplete = true;
    std::string separator = " ";
    // The separator is a blank for the first item and a comma for the ones after it, so on an
    // Italian form two gaps read "dati: Visibilità, Corrente". The tail gives a reason behind the
    // caption and is empty for a plain gap.
    auto missing = [&](int field, const Text3& tail) {
        FormComplete = false;
        const std::string caption = CaptionOnly(captions[field]);
        texts[0] += separator + caption + tail.It;
        texts[1] += separator + caption + tail.En;
        texts[2] += separator + caption + tail.Fr;
        if (separator == " ")
            separator = ", ";
    };
    // The federation's operators answer the weight; the research programme's own do not.
    const bool programmeOperator = shared::State().OptionFlags.KelProgrammeMode;
    // These are the answers a complete form needs: dress, weight, apparatus, gas source,
    // visibility and current, then work load, thermal comfort, mouthpiece and mouthpiece problems.
    // Here it is enough that a field is not empty; what it holds is judged in the next loop where
    // the field has a kind.
    for (int field : {30, 31, 32, 33, 34, 35, 60, 61, 62, 63}) {
        if (field == 31 && programmeOperator)
            continue;
        if (values[field].empty())
            missing(field, Text3{});
    }
    // Letters in a number field would reach the data centre's files: the form is not complete until they go.
    for (const TypedField& typed : DiveFormTypedFields()) {
        // This pass goes over the typed fields, not over the ten above, so a form with all ten
        // answered can still be incomplete. The tail is made from the kind and the value held, so
        // the report can say why a filled field is listed.
        const std::string& value = values[static_cast<std::size_t>(typed.Field)];
        if (!HoldsKind(typed.Kind, value))
            missing(typed.Field, NotOfKindTail(typed.Kind, value));
    }
    // A comment still holding the event name with empty parentheses waits for the planned profile.
    const std::string& comment = values[64];
    // The three searches together pick out an event still without a profile. "[EVENT()]" makes the
    // form incomplete; "[EVENT(P1)]" has no "()]" and passes; "[()]", with no event name, and
    // "[PROFILES ONLY()]" are let through by the second and third test.
    if (Contains(comment, "()]") && !Contains(comment, "[(") && !Contains(comment, "[PROFILES ONLY("))
        missing(64, Text3{" (Profilo teorico)", " (Profile template)", " (Profil théorique)"});
    // Added whether or not a gap was found. For a complete form this does no harm, because the
    // whole text is dropped at the return below.
    texts[0] += ", Problemi e Problemi all'Attrezzatura";
    texts[1] += ", Problems and Problems to the Equipment";
    texts[2] += ", Problèmes et Problèmes d’Equipement";
    // A complete form leaves CompletenessReportText as it was, possibly with the text of a form
    // read earlier. FormComplete therefore has to be asked before the shared text is shown.
    if (FormComplete)
        return;
    texts[0] =
        "I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per i "
        "rilevamenti ambientali.\n\n" +
        texts[0] + ".\n\nPer poter compilare anche i moduli KEL BTK occorre introdurre i dati mancanti.";
    texts[1] =
        "The entered data are sufficient alone to fill in the forms for the dives booklet and for "
        "environmental surveys.\n\n" +
        texts[1] +
        ".\n\nTo be able to fill in also the forms KEL BTK is necessary to introduce the data that they are "
        "missing.";
    texts[2] =
        "Les données insérées ne sont suffisantes que pour remplir les formulaires du livret de plongée ou les "
        "relevés environnementaux.\n\n" +
        texts[2] +
        ".\n\nAfin de pouvoir remplir également les formulaires KEL BTK il suffit d’insérer les données "
        "manquantes.";
    // The language number serves as an index, so the texts must stay in the order Italian,
    // English, French, the order of the table's columns.
    DiveForms().CompletenessReportText = texts[CurrentLanguage()];
}

// Turns the problem answers into a mark for each filled field and one code for each group, the
// code of its first filled field. With fields 39 and 41 filled, both marks are set, `first` is 3
// and the code is "7". The marks lie in the shared DL7 state, so they describe the form this last
// ran for, while the two codes go into this form's own export image.
void ModuloImmersione::DeriveProblemCodes() {
    // Indexed by field - 36, for fields 36 to 46. The codes do not rise with the fields:
    // seasickness, field 39, has 7, while missed decompression, headache and other, fields 44 to
    // 46, share 8.
    static const char* const kPersonalCodes[11] = {"0", "1", "2", "7", "3", "4", "5", "6", "8", "8", "8"};
    // Field 58 is the page's "other" box: it exports as another problem with the other-malfunction mark, so a
    // ticked problem is never exported as none.
    static const char* const kEquipmentCodes[12] = {"10", "1", "2", "3", "4", "5", "6", "7", "9", "11", "11", "11"};
    // The DL7 export writes these marks into the dive's problem segment.
    dl7::DiveDetailsDl7Data& d = dl7::State().DiveDetailsDl7;
    // These pointers have to stay in the order of fields 36 to 46 and of kPersonalCodes, as one
    // offset serves all three. Moving one entry would mark one problem and export the code of
    // another.
    std::string* const personal[11] = {&d.FlagProbNone,       &d.FlagProbEqualization, &d.FlagProbVertigo,
                                       &d.FlagProbSeaSikness, &d.FlagProbOutOfAir,     &d.FlagProbBuovancy,
                                       &d.FlagProbSharedAir,  &d.FlagProbRapidAscent,  &d.FlagProbDecoMissing,
                                       &d.FlagProbHeadache,   &d.FlagProbOther};
    // The pressure-gauge mark belongs to no field and is left as it is.
    std::string* const equipment[12] = {&d.FlagMalfNone,         &d.FlagMalfFaceMask,   &d.FlagMalfFins,
                                        &d.FlagMalfWeightBelt,   &d.FlagMalfBC,         &d.FlagMalfThermalProtection,
                                        &d.FlagMalfDiveComputer, &d.FlagMalfDepthGauge, &d.FlagMalfBreathingApparatus,
                                        &d.FlagMalfMouthpiece,   &d.FlagMalfOther,      &d.FlagMalfOther};
    int first = -1;
    // The marks outlive the form, so they are cleared first. Without this the problems of a form
    // read earlier would stay marked on this one.
    for (std::string* flag : personal)
        flag->clear();
    for (int field = 36; field <= 46; ++field) {
        if (values[field].empty())
            continue;
        if (first < 0)
            first = field - 36;
        *personal[field - 36] = "X";
    }
    // A group with nothing filled gives the same code as its no-problem field: "0" here and "10"
    // for the equipment below.
    Dl7ExportImage[81] = first < 0 ? "0" : kPersonalCodes[first];
    // The variable is used again for the equipment, so it must go back to -1. Otherwise the offset
    // of a personal problem would choose the equipment code.
    first = -1;
    for (std::string* flag : equipment)
        flag->clear();
    // The same steps with the offset field - 48. A filled field 51 gives offset 3, the weight-belt
    // mark and code "3". Fields 57 to 59 all give "11", and the last two of them also share one
    // mark.
    for (int field = 48; field <= 59; ++field) {
        if (values[field].empty())
            continue;
        if (first < 0)
            first = field - 48;
        *equipment[field - 48] = "X";
    }
    Dl7ExportImage[83] = first < 0 ? "10" : kEquipmentCodes[first];
}

// ---------------------------------------------------------------------------------------------------------------
// Saving

void ModuloImmersione::Save() {
    // Empty times and temperatures take their zero forms, unreported.
    for (int field : {4, 5, 6, 7, 10})
        if (values[field].empty() || values[field] == "0" || values[field] == "00")
            values[field] = "00:00";
    // The temperatures are stored as five characters with the comma in third place, which " 0,00"
    // satisfies. Like the times above, they get their zero form before the check of fixed forms
    // runs; otherwise a field simply left empty would be listed as wrong and would start an error
    // report.
    for (int field : {11, 12})
        if (values[field].empty() || values[field] == "0")
            values[field] = " 0,00";
    // No problem recorded in a group ticks its no-problem mark.
    if (AllEmpty(values, 36, 47))
        values[36] = "X";
    // The equipment group is judged apart from the personal one, so a dive with a personal problem
    // can still get the tick for no equipment problem. Anything filled in the range prevents the
    // tick, the free text in field 59 included.
    if (AllEmpty(values, 48, 59))
        values[48] = "X";
    // The comment.
    values[64] = MakeXmlSafeText(values[64]);
    // The length is measured after the conversion above, so the limit holds for the text as it
    // will be stored. It applies only while a closed session's update is active; at other times
    // the comment keeps the length the conversion gave it.
    if (DiveForms().ClosedSessionUpdateActive && values[64].size() > kClosedSessionCommentLimit) {
        values[64].resize(kClosedSessionCommentLimit);
        const std::string& date = values[1];
        // The date is cut by position: year in characters 1 to 4, month in 6 and 7, day in 9 and
        // 10. "2015-03-08" with a start at "10:30" gives "08-03-2015 10:30". An empty start time
        // has already become "00:00" further up.
        const std::string when = Mid(date, 9, 2) + "-" + Mid(date, 6, 2) + "-" + Mid(date, 1, 4) + " " + values[5];
        const std::string limit = std::to_string(kClosedSessionCommentLimit);
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{
                "Nell'immersione " + when + " la lunghezza del commento è stata ridotta a " + limit + " caratteri.",
                "Informations length " + limit + " caracters.",
                "Dans la plongée " + when + " la longueur du commentaire a été réduite à " + limit + " caractères."}));
    }
    // The diver's dive computer and its files, empty texts included.
    values[71] = State().Diver.CurrentDiverComputer;
    // Fields 71 and 72 are taken from shared state at every save and replace what the record held.
    // That state has to belong to this dive before Save is called, or the form is stored with
    // another dive's computer and files.
    values[72] = DiveForms().DiveComputerFilesText;
    // The locality's placeholders.
    if (values[20] == "ITALIA") {
        // A locality that is just the country's name has no hyphen, so SplitLocation puts it into
        // the city, and into the town when that is empty. Here it goes to the country field, and
        // fields 87 to 90 are blanked.
        values[86] = "ITALIA";
        for (int i = 87; i <= 90; ++i)
            values[i].clear();
    }
    // The names stand in the order of fields 87 to 90, and each is cleared only in its own field.
    // "TOWN" in field 89 goes here, while "TOWN" in field 90 is left for the check that follows.
    static const char* const kPlaceholders[4] = {"REGION", "PROVINCE", "TOWN", "PORT"};
    for (int i = 0; i < 4; ++i)
        if (values[87 + i] == kPlaceholders[i])
            values[87 + i].clear();
    // A place abroad given without a port ends in the town's placeholder, which the split put into the city (and
    // left the town of the place before where there was one): neither is a town of this place.
    if (values[90] == kPlaceholders[2]) {
        // "FRANCE-REGION-PROVINCE-TOWN" comes here: its three hyphens fill fields 86 to 88 and the
        // remainder "TOWN" lands in field 90. The country stays as it is.
        values[89].clear();
        values[90].clear();
    }
    // A locality without a hyphen, other than "ITALIA", leaves its text in the city. When no
    // country is held, that text is taken out of town and city again, while field 20 still has it;
    // region and province are not touched.
    if (values[86].empty()) {
        values[89].clear();
        values[90].clear();
    }
    // The fixed forms: one character at its place and five characters in all.
    static const struct {
        int field;
        std::size_t position;
        char mark;
        // Each reset text itself meets the check of its row, for example "  0,0" with five
        // characters and the comma in fourth place. A second save of the same form therefore finds
        // nothing to reset. A new row has to keep to this, or its field would be reported at every
        // save.
        const char* reset;
    } kChecks[] = {{4, 3, ':', "00:00"},  {5, 3, ':', "00:00"},  {6, 3, ':', "00:00"},
                   {7, 3, ':', "00:00"},  {9, 4, ',', "  0,0"},  {10, 3, ':', "00:00"},
                   {11, 3, ',', " 0,00"}, {12, 3, ',', " 0,00"}, {16, 3, ',', "20,00"}};
    std::string resets;
    for (const auto& c : kChecks) {
        std::string& v = values[c.field];
        // The size is tested first so that the index lies inside the text. Length and mark are all
        // that is looked at, not the digits: in field 9 "018,5" passes, while "18,5" has four
        // characters and becomes "  0,0".
        if (v.size() == 5 && v[c.position - 1] == c.mark)
            continue;
        // Written before the value is replaced, since this list is what keeps the wrong text. A
        // "5:30" in field 5 adds that text in quotes, then (5), the caption without its hint and a
        // blank.
        resets += "\"" + v + "\"(" + std::to_string(c.field) + ")" + CaptionOnly(captions[c.field]) + " ";
        v = c.reset;
    }
    // Set at every save, with an empty list too, so it tells about the latest save and not about
    // an earlier one.
    LastResetList = resets;
    // The error report, added to what the file already holds.
    if (!resets.empty()) {
        const bool shownToUser = DiagnosticReportsShown();
        if (shownToUser)
            Report(MakeFinding(FindingKind::Notice,
                               Text3{"In questa immersione alcuni dati sono stati azzerati automaticamente perchè "
                                     "errati.\n\nE' stato creato un rapporto sull'errore.",
                                     "Data's inserted are uncorrect, please fill in all the information's required.",
                                     "Dans cette plongée certaines données ont été annulées automatiquement car "
                                     "erronées.\n\nUn rapport d’erreur a été créé "}));
        const shared::SharedState& s = shared::State();
        std::vector<std::string> lines;
        const auto line = [&lines](const std::string& text) { lines.push_back(text); };
        const shared::WindowsVersionFlags& w = s.WindowsVersionFlags;
        // Each flag that is set adds its own line, in this order. With none set, the report has no
        // line for the system.
        const std::pair<bool, const char*> kSystems[] = {
            {w.OnWindows10, "Sistema Operativo Windows 10"},       {w.OnWindows81, "Sistema Operativo Windows 8.1"},
            {w.OnWindows8, "Sistema Operativo Windows 8"},         {w.OnWindows7, "Sistema Operativo Windows 7"},
            {w.OnWindowsVista, "Sistema Operativo Windows Vista"}, {w.OnWindowsXp, "Sistema Operativo Windows XP"}};
        for (const auto& [set, name] : kSystems)
            if (set)
                line(name);
        if (shownToUser)
            line("Sub " + s.CurrentDiverSlots.DiverKey);
        line("");
        line("Campo[0]=>" + values[0] + "<");
        // The current-dive text beside each field, for a person to compare.
        static const struct {
            // The index of the text in the current-dive values. The row's own place in the table
            // is the field it is printed beside, so rows cannot be moved or left out without
            // shifting the comparison. Row 0 is a filler: field 0 has its own line above and the
            // loop starts at 1.
            int text;
            const char* name;
            // Widths are given for rows 9, 11, 12 and 16: 3 and 1 for the depth, 2 and 2 for the
            // temperatures and the ventilation. These are the comma shapes that kChecks asks of
            // the same fields, so both sides of the line can be compared directly.
            std::size_t whole, decimals;  // 0: as held
        } kSources[27] = {
            {0, "", 0, 0},
            {imports::ImmCorStrData, "ImmCorStrData", 0, 0},
            {imports::ImmCorStrDataEstesa, "ImmCorStrDataEstesa", 0, 0},
            {imports::ImmCorStrGruppoFineImmersionePrecedente, "ImmCorStrGruppoFineImmersionePrecedente", 0, 0},
            {imports::ImmCorStrIntervalloDiSuperficie, "ImmCorStrIntervalloDiSuperficie", 0, 0},
            {imports::ImmCorStrOraEntrata, "ImmCorStrOraEntrata", 0, 0},
            {imports::ImmCorStrOraUscita, "ImmCorStrOraUscita", 0, 0},
            {imports::ImmCorStrTempoTotale, "ImmCorStrTempoTotale", 0, 0},
            {imports::ImmCorStrGruppoFineImmersioneCorrente, "ImmCorStrGruppoFineImmersioneCorrente", 0, 0},
            {imports::ImmCorStrProfonditaMassima, "ImmCorStrProfonditaMassima", 3, 1},
            {imports::ImmCorStrTempoDiFondo, "ImmCorStrTempoDiFondo", 0, 0},
            {imports::ImmCorStrTemperaturaAria, "ImmCorStrTemperaturaAria", 2, 2},
            {imports::ImmCorStrTemperaturaAcqua, "ImmCorStrTemperaturaAcqua", 2, 2},
            {imports::ImmCorStrPressioneIniziale, "ImmCorStrPressioneIniziale", 0, 0},
            {imports::ImmCorStrPressioneFinale, "ImmCorStrPressioneFinale", 0, 0},
            {imports::ImmCorStrVolumeBomboleInLt, "ImmCorStrVolumeBomboleInLt", 0, 0},
            {imports::ImmCorStrVentilazioneMedia, "ImmCorStrVentilazioneMedia", 2, 2},
            {imports::ImmCorStrMiscelaDiFondo, "ImmCorStrMiscelaDiFondo", 0, 0},
            {imports::ImmCorStrPressioneParzialeOssigeno, "ImmCorStrPressioneParzialeOssigeno", 0, 0},
            // The bottom mix again, beside the decompression mix.
            {imports::ImmCorStrMiscelaDiFondo, "ImmCorStrMiscelaDiFondo", 0, 0},
            {imports::ImmCorStrLuogoDiImmersione, "ImmCorStrLuogoDiImmersione", 0, 0},
            {imports::ImmCorStrLatitudine, "ImmCorStrLatitudine", 0, 0},
            {imports::ImmCorStrLongitudine, "ImmCorStrLongitudine", 0, 0},
            {imports::ImmCorStrDistanza, "ImmCorStrDistanza", 0, 0},
            {imports::ImmCorStrAltezza, "ImmCorStrAltezza", 0, 0},
            {imports::ImmCorStrPresBar, "ImmCorStrPresBar", 0, 0},
            {imports::ImmCorStrMire, "ImmCorStrMire", 0, 0}};
        const imports::CurrentDiveTexts& dive = imports::State().Main.CurrentDiveValues;
        for (int i = 1; i <= 26; ++i) {
            const auto& src = kSources[i];
            const std::string& held = dive[src.text];
            const std::string shownText = src.whole == 0 ? held : WithComma(held, src.whole, src.decimals);
            // The resets have already happened, so a reset field shows its new text here and its
            // old one in the closing list. A start time stored as "5:30" reads Campo[5]=>00:00<,
            // with the current-dive text in the brackets behind it.
            line("Campo[" + std::to_string(i) + "]=>" + values[i] + "< (" + src.name + "=>" + shownText + "<)");
        }
        line("");
        line("Campi azzerati " + resets);
        // The lines are joined with a break between them and none after the last. The same text
        // then goes to the error file and, where the messages are shown, to the user.
        std::string report;
        for (std::size_t i = 0; i < lines.size(); ++i)
            report += (i > 0 ? "\r\n" : "") + lines[i];
        // The moment and version head the entry; earlier reports are kept.
        AppendErrorReportEntry(report);
        if (shownToUser)
            Report(MakeFinding(FindingKind::Notice, report));
    }
    // The record file.
    std::string line = DiveFormRecordLine(*this);
    // With the option off the test stops at once and the line goes out plain; with it on,
    // ScrambleForStoring works on `line` itself and tells whether it succeeded.
    const bool scrambled = !shared::State().OptionFlags.ScrambleRecords || ScrambleForStoring(line);
    // When scrambling fails the write is skipped, so a plain line does not go to disk in place of
    // a scrambled one and the record stored before stays. The user gets the same message as for a
    // failed write, and the caller gets no result to test.
    if (!scrambled || !WriteRecordFile(FormFile, line))
        Report(
            MakeFinding(FindingKind::FailedOperation, Text3{"Non è stato possibile registrare il modulo d'immersione.",
                                                            "It has not been possible to record the dive form.",
                                                            "Impossible d’enregistrer un formulaire de plongée."}));
    // Pending edits of the linked profile, for a dive carried out only; a listed file they leave alone is told once.
    const DistinctFindings toldOnce;
    DiveFormState& s = DiveForms();
    // A form whose field 0 is not "X" leaves the pending mark raised, so the edit waits in the
    // shared state for a save that has it. The volume passed on is the field's final value, after
    // all the corrections above.
    if (values[0] == "X" && s.Dl7TankVolumePending) {
        UpdateDl7TankVolume(values[15]);
        // Lowered once the edit has been handed on, so that the next save does not apply the same
        // volume again.
        s.Dl7TankVolumePending = false;
        // The page may not have set this action, so it is tested before the call.
        if (DivePage().EnableProfileButton)
            DivePage().EnableProfileButton();
    }
    if (values[0] == "X" && s.Dl7InitialMixPending) {
        // Only a bottom mix spelled exactly "Trimix" passes on the two fractions held in the
        // shared state. Any other mix passes 0 for both, so that fractions left by an earlier
        // trimix dive do not reach this profile.
        const bool trimix = values[17] == "Trimix";
        UpdateDl7InitialMix(values[17], trimix ? s.TrimixOxygenFraction : 0, trimix ? s.TrimixHeliumFraction : 0);
        s.Dl7InitialMixPending = false;
        if (DivePage().EnableProfileButton)
            DivePage().EnableProfileButton();
    }
}

// Whoever changes a slot must raise DataBlockChanged first; without it the method returns at once,
// and neither the file nor the export image sees the change. The two are brought up to date
// together here, which keeps the export in step with the stored block.
void ModuloImmersione::SaveDataBlock() {
    if (!DataBlockChanged)
        return;
    WriteRecordFile(DataBlockFile, DiveDataBlockLine(*this));
    // Members 35 to 44, 46 to 48, 49 to 62 and 63, 64 hold slots 0 to 9, 10 to 12, 20 to 33 and 13, 14.
    for (int i = 0; i <= 9; ++i)
        Dl7ExportImage[35 + i] = DiveDataBlock[i];
    // The offset is one more than in the loop above because member 45 is passed over: slot 10 goes
    // to 46 and slot 12 to 48.
    for (int i = 10; i <= 12; ++i)
        Dl7ExportImage[36 + i] = DiveDataBlock[i];
    Dl7ExportImage[63] = DiveDataBlock[13];
    Dl7ExportImage[64] = DiveDataBlock[14];
    // Slot 20 goes to 49, right after slot 12's 48, and slot 33 to 62, right before slot 13's 63.
    // The slots between 14 and 20 have no member here.
    for (int i = 20; i <= 33; ++i)
        Dl7ExportImage[29 + i] = DiveDataBlock[i];
    // Slot 69 is the last of the block. It is written to the file whatever the option says, but
    // reaches the export image only with the option on; with it off, member 131 keeps its value.
    if (shared::State().OptionFlags.TimeZoneField)
        Dl7ExportImage[131] = DiveDataBlock[69];
}

// Raises the mark itself, so the path is on disk when the call returns. The write carries all 70
// slots from memory, so the block should have been loaded before: on a form not yet loaded, blanks
// would replace the other slots in the file.
void ModuloImmersione::SetSourceLogbookFile(const std::string& path) {
    DiveDataBlock[15] = path;
    DataBlockChanged = true;
    SaveDataBlock();
}

// Cuts the locality at its hyphens into country, region, province and town, fields 86 to 89, and
// gives the remainder to the city, field 90. "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO" fills the five
// in that order. With fewer hyphens the fields not reached keep their old values, apart from an
// empty town, which the last step may fill. Field 20 is not changed, as the scans work on a copy.
void ModuloImmersione::SplitLocation() {
    // Four nested scans, each resuming after its cut on the shortened text: past four "-" the remainder of the
    // deeper scans decides what town and city get.
    std::string s = values[20];
    // The lambda receives itself as `self` because it has no name inside its own body. All levels
    // shorten the one text `s`, held by reference, while each has its own position `p`.
    const auto scan = [&s, this](auto&& self, int level) -> void {
        for (std::size_t p = 1; p <= s.size(); ++p) {
            if (s[p - 1] != '-')
                continue;
            // The level chooses the field: 0 is the country and 3 the town. A hyphen at the very
            // start cuts an empty text, so "-X" blanks the country.
            values[86 + level] = s.substr(0, p - 1);
            // The loop goes on from the next position of the shortened text, not from its start.
            // "A-B-C-D-E-F" gives town "D" and city "E-F", because the last hyphen lies before the
            // point where the scans resume; "A-B-C-D-EE-F" gives town "EE" and city "F".
            s = s.substr(p);
            // Level 3 calls no deeper scan, since the field after the town takes the whole
            // remainder instead of a cut piece.
            if (level < 3)
                self(self, level + 1);
        }
    };
    scan(scan, 0);
    values[90] = s;
    // With three hyphens, as in "FRANCE-PACA-VAR-TOULON", the last name goes to the city and is
    // copied into an empty town. A town already held is left alone, and an empty locality empties
    // the city without touching the town.
    if (!values[90].empty() && values[89].empty())
        values[89] = values[90];
}

}  // namespace research
