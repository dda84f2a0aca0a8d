/*
 * Supplies the wording of the new-profile parameters dialog in Italian, English and French, in
 * that slot order, together with two lists of choices. Captions and fixed hints are handed out as
 * whole tables of control name plus three texts, leaving the matching of names and the choice of
 * language to the caller. Stepper and sensor-button hints are instead looked up here by name or
 * channel, passed through Slots and returned as one finished string. The tables are function-local
 * statics, built at the first call and constant afterwards, so the functions can be called in any
 * order.
 */
#include "profile/simulation/PreferencesPages.h"

#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

// An entry is tied to its control by name alone, so a control renamed in the dialog must be
// renamed here too, or the two no longer match. The rows go tab by tab: each TabSheet row is
// followed by the group boxes and labels of its subject, and a new caption belongs in the same
// place. ComboBoxGrApp is the exception among them, because its text is a choice of the list and
// not a label. Its three words are those of NoPreviousDiveText, and the two must change together.
const std::vector<ControlText>& PreferencesCaptions() {
    // The slot decides the language, so the three texts of a row must stay in the order Italian,
    // English, French; nothing else marks which is which. In a VCL caption an ampersand makes the
    // next character the shortcut key, so "&?" shows an underlined question mark, and an ampersand
    // meant to be seen would have to be written twice. Spaces at the end of a text are part of it
    // and reach the caller unchanged.
    static const std::vector<ControlText> kCaptions = {
        {"",
         {"Dati da fornire prima dell'inizio dell'immersione simulata",
          "Data to enter before the beginning of the simulated dive",
          "Données à fournir avant le début de la plongée simulée"}},
        {"SpeedButtonCamera", {"Profilo a tratti", "Profil to rates", "Profil à segments"}},
        {"Button2", {"Annulla", "Cancel", "Annulez"}},
        {"Button3", {"&?", "&?", "&?"}},
        {"TabSheet1", {"Durata", "Length", "Durée"}},
        {"GroupBoxDurata",
         {"Durata complessiva massima prevista per l'immersione", "Maximum expected time for the dive",
          "Durée totale max prévue pour la plongée"}},
        {"LabelDur1",
         {"Durata massima espressa in minuti", "Maximum time expressed in minutes", "Durée max en minutes"}},
        {"LabelDt",
         {"L'intervallo di rilevazione minimo possibile è pari a secondi",
          "The minimum record interval is equal to seconds", "L'intervalle minimal de relevé est égal à secondes"}},
        {"GroupBoxPrec",
         {"Dati relativi ad un'eventuale immersione precedente", "Data of previous dive",
          "Données relatives à une éventuelle précédente plongée"}},
        {"LabelGrApp",
         {"Gruppo ripetitivo alla  fine della precedente", "Repetitive group of the end of the previous dive",
          "Groupe de plongée successive à la fin de la précédente"}},
        {"LabelSosSup",
         {"Intervallo di superficie dopo la precedente espresso in min",
          "Surfarce interval after the previous dive expressed in min",
          "Intervalle de surface après la précédente plongée en min"}},
        {"ComboBoxGrApp", {"nessuno", "none", "aucun"}},
        {"TabSheet2", {"Computer", "Computer", "Ordinateur"}},
        {"GroupBoxDt",
         {"Modalità di rilevazione dei dati", "Procedure of survey of the data", "Modalités de relevé des données"}},
        {"LabelDt2",
         {"Intervallo di rilevazione espresso in secondi", "Record interval expressed in seconds",
          "Intervalle de relevé en secondes"}},
        {"TabSheet3", {"Ambiente", "Environment", "Milieu"}},
        {"GroupBoxAmb", {"Parametri ambientali", "Environmental parameters", "Paramètres ambiants"}},
        {"LabelTempAria",
         {"Temperatura ambientale espressa in °C", "Environmental temperature expressed in °C",
          "Température ambiante en °C"}},
        {"LabelTemp",
         {"Temperatura dell'acqua espressa in °C", "Water temperature expressed in °C", "Température de l'eau en °C"}},
        {"LabelPsAcqua",
         {"Peso Specifico dell'acqua espresso in kg/lt ", "Specific weight  of water expressed in kg/lt ",
          "Poids spécifique de l'eau en kg/lt"}},
        {"LabelPsAria",
         {"Peso pecifico dell'aria espresso in g/nlt ", "Specific weight of air in g/nlt",
          "Poids spécifique de l'air en g/nlt"}},
        {"LabelPsAtmos",
         {"Pressione atmosferica espressa in kg/cm2 ", "Atmospheric pressure in kg/cm2",
          "Pression atmosphérique en kg/cm2"}},
        {"LabelPsAtmNew",
         {"Pressione atmosferica in mBar e mmHg ", "Atmospheric pressure in mBar and mmHg ",
          "Pression atmosphérique en mBar et mmHg"}},
        {"LabelQuota",
         {"Quota sul livello del mare espressa in metri ", "Height on the sea level expressed in meters ",
          "Altitude par rapport au niveau de la mer en m "}},
        {"TabSheet4", {"Miscela", "Mix", "Mélange"}},
        {"GroupBoxMisc",
         {"Caratteristiche della miscela respiratoria utilizzata", "Details of the gas mix",
          "Caractéristiques du mélange respiratoire utilisé"}},
        {"LabelMisc", {"Tipo di miscela utilizzata ", "Type of gas mix", "Type de mélange utilisé"}},
        {"LabelPerc", {"Percentuale di gas inerte ", "Percentage of inert gas", "Pourcentage de gaz inerte"}},
        {"LabelPsMisc",
         {"Peso specifico della miscela espresso in g/nlt ", "Specific weight of the gas mix expressed in g/nlt ",
          "Poids spécifique du mélange en g/nlt"}},
        {"GroupBoxBomb",
         {"Quantità di miscela disponibile e volumi respiratori previsti",
          "Breathing gas mix available and breathing consumption planned",
          "Quantité de mélange disponible et volumes respiratoires prévus"}},
        {"LabelVolBomb",
         {"Volume iniziale delle bombole espresso in litri ", "Initial tanks volume in liters ",
          "Volume initial des bouteilles en litres "}},
        {"LabelPrBomb",
         {"Pressione nelle bombole espressa in bar  ", "Tanks pressure expressed in bar ",
          "Pression dans les bouteilles en bar"}},
        {"LabelVolVent",
         {"Volume respiratorio espresso in litri/' ", "Breathing consumption expressed in liters/' ",
          "Volume respiratoire en litres/' "}},
        {"TabSheet5", {"Varie", "Various", "Divers"}},
        {"GroupBoxRis",
         {"Riserva di sicurezza richiesta", "Safety gas reserve planned", "Réserve de sécurité demandée"}},
        {"LabelRis",
         {"Riserva di sicurezza espressa in nlt  ", "Safety gas reserve expressed in nlt ",
          "Réserve de sécurité en nlt"}},
        {"GroupBoxVel",
         {"Criteri cautelativi personalizzati", "Personal caution", "Critères de sécurité personnalisés"}},
        {"LabelVelDis",
         {"Percentuale del valore M in %", "Percentage of M Value in %", "Pourcentage de la valeur M en %"}},
        {"LabelVelRis",
         {"Percentuale del gradiente M in %", "Percentage of gradient of M Value in %",
          "Pourcentage du gradient M en %"}},
        {"GroupBoxLatLong",
         {"Localizzazione geografica del punto d'inizio dell'immersione",
          "Geographic localization of point of start dive",
          "Localisation géographique du point de départ de la plongée"}},
        {"LabelLatLong", {"Latitudine e Longitudine ", "Latitude and Longitude", "Latitude et Longitude"}},
        {"TabSheet6", {"Autolimitazioni", "Autolimitations", "Autolimitations"}},
    };
    // Hands out the static vector itself and not a copy. The reference and the addresses of its
    // entries stay valid until the program destroys its static objects, so a caller may keep them,
    // but must not use them from a destructor that runs after that. The const keeps callers from
    // changing wording that the whole program shares.
    return kCaptions;
}

// Hints mostly hang on the input fields while captions hang on the labels, so the names differ
// from those of PreferencesCaptions: the maximum time is captioned through LabelDur1 and explained
// through EditDur1. Three names occur in both tables: the empty one, SpeedButtonCamera and
// ComboBoxGrApp. The steppers have no row here, as StepperHint serves them, and neither have the
// sensor buttons, whose hint contains a number that changes and therefore cannot sit in a constant
// table.
const std::vector<ControlText>& PreferencesHints() {
    // Shared by the three languages of the EditLatLong hint, so the format shown to the user
    // cannot differ between them. It has two digits for the degrees of latitude and three for
    // those of longitude, a decimal comma in the seconds, and a hyphen between the halves. It is a
    // std::string because the hints append it with +, which would not compile between two plain
    // literals, and it must be declared before kHints, whose construction reads it.
    static const std::string example = "Lat43°43'05,00\"N-Lon013°13'20,00\"E";
    // In the VCL hint format the part before "|" is the short hint shown at the control and the
    // part after it the long one, for a status line for example. The window's hint starts with "|"
    // and so has an empty short part; a hint without "|" serves as both. Long texts are cut into
    // adjacent literals, which the compiler joins with nothing in between: each piece needs its
    // own space at the cut, and a comma lost between two languages would melt them into one text.
    static const std::vector<ControlText> kHints = {
        {"",
         {"|In questa finestra vanno forniti i dati necessari per descrivere le modalità d'immersione e di "
          "funzionamento del computer sub",
          "|In this window should be show the necessary data in order to describe the formal procedure of dive "
          "and the operation of the dive computer",
          "|Vous devez fournir, dans cette fenetre, les données nécessaires à la description des modalités de "
          "plongée et de fonctionnement de l'ordinateur de plongée"}},
        {"SpeedButtonCamera",
         {"Profilo a tratti|Premere il pulsante per tracciare un profilo d'immersione semplificato costituito da soli "
          "tratti perfettamente rettilinei",
          "Profile to rates|Press the button to trace a dive profile with segments(rates)",
          "Profil à segments|Cliquez sur le bouton afin de tracer un profil de plongée simplifié, constitué de "
          "segments exclusivement rectilignes"}},
        {"EditDur1",
         {"Introdurre la durata complessiva massima prevista per l'immersione comprese fase operativa, risalita e "
          "decompressione",
          "Enter the maximum expeted time for the dive including the descent, ascent procedure and decompression "
          "stops if necessary ",
          "Insérez la durée totale max prévue pour la plongée comprenant phase opérationnelle, remontée et "
          "décompression"}},
        {"ComboBoxGrApp",
         {"Introdurre l'eventuale gruppo ripetitivo alla fine dell'immersione precedente",
          "Enter the repetitive group of the end of the previous dive",
          "Insérez l'éventuel groupe de plongée successive à la fin de la précédente plongée"}},
        {"EditSosSup",
         {"Introdurre l'eventuale sosta trascorsa in superficie dalla fine dell'immersione precedente",
          "Enter the surfarce interval to the end of the previous dive",
          "Insérez l'éventuelle pause passée à la superficie depuis la fin de la précédente plongée"}},
        {"EditDt2",
         {"Introdurre l'intervallo di rilevazione con cui i dati debbono essere aggiornati dal computer sub",
          "Set up the record interval in order to update the data from the dive computer",
          "Insérez l'intervalle de relevé avec lequel les données doivent etre mises à jour par l'ordinateur de "
          "plongée"}},
        {"EditTemAria",
         {"Introdurre la temperatura ambientale in superficie", "Enter the surface environmental temperature",
          "Insérez la température ambiante à la surface"}},
        {"EditTem",
         {"Introdurre la temperatura dell'acqua", "Enter the water temperature", "Insérez la température de l'eau"}},
        {"EditPsAcqua",
         {"Introdurre il peso specifico dell'acqua che è diverso nelle immersioni in acqua dolce o in acqua salata",
          "Enter the specific weight of water, obviusly it is different for the sea water the fresh water",
          "Insérez le poids spécifique de l'eau qui est différent dans les plongées en eau douce ou en eau de mer"}},
        {"EditPrAtm",
         {"Introdurre la pressione atmosferica che è diversa nelle immersioni effettuate a livello del mare o in "
          "montagna",
          "Enter the atmospheric pressure, it is different for the dive to the sea level and the altitude dive",
          "Insérez la pression atmosphérique qui est différente dans les plongées effectuées au niveau de la mer ou "
          "en montagne"}},
        {"EditPrMBar",
         {"Introdurre la pressione atmosferica in millibar che è diversa nelle immersioni effettuate in mare o in "
          "montagna",
          "Enter the atmospheric pressure in millibar, it is different for the dive to the sea level and the "
          "altitude dive",
          "Insérez la pression atmosphérique en millibar qui est différente dans les plongées effectuées en mer ou "
          "en montagne"}},
        {"EditPrMmHg",
         {"Introdurre la pressione atmosferica in millimetri di mercurio che è diversa nelle immersioni effettuate in "
          "mare o in montagna",
          "Enter the atmospheric pressure in millimeters of hydrargilium, it is different for the dive to the sea "
          "level and the altitude dive",
          "Insérez la pression atmosphérique en millimètres de mercure qui est différente dans les plongées "
          "effectuées en mer ou en montagne"}},
        {"ImageMare",
         {"Immersione in mare|Immersione effettuata sotto i 700 metri di altezza sopra il livello del mare",
          "Dive in sea water|Dive effected under within 700 meters of sea level",
          "Plongée en mer|Plongée effectuée en dessous de 700m d'altitude par rapport au niveau de la mer"}},
        {"ImageMonti",
         {"Immersione in quota|Immersione effettuata oltre i 700 metri di altezza sopra il livello del mare",
          "Altitude Dive|Dive effected upper of the 700 meters of the sea level",
          "Plongée en altitude|Plongée effectuée au dessus de 700m d'altitude par rapport au niveau de la mer"}},
        {"ComboBoxMisc",
         {"Introdurre la denominazione convenzionale della miscela respiratoria utilizzata scegliendola fra quelle "
          "disponibili",
          "Enter the conventional name of the gas mix",
          "Insérez l'appellation conventionnelle du mélange respiratoire utilisé, choisissant parmi celles "
          "disponibles"}},
        {"ComboBoxBomb",
         {"Introdurre il volume totale di tutte le bombole fra loro direttamente collegate",
          "Enter the total volume of all the tanks connected",
          "Insérez le volume total de l'ensemble des bouteilles reliées entre elles"}},
        {"EditPrBomb",
         {"Introdurre la pressione della miscela contenuta nelle bombole",
          "Enter the pressure of the gas mix contained in the tanks",
          "Insérez la pression du mélange contenu dans les bouteilles"}},
        {"EditVolRes",
         {"Introdurre il volume respiratorio medio previsto", "Enter the average breathing consumption planned",
          "Insérez le volume respiratoire moyen prévu"}},
        {"EditRis",
         {"Introdurre la riserva di miscela che si vuole che rimanga comunque disponibile dopo l'immersione e la "
          "relativa decompressione",
          "Enter your chooise for the gas reserve that will be abvailable after all the dive precedure necessary",
          "Insérez la réserve de mélange que vous désirez qu'il vous reste après la plongée et la décompression "
          "relative"}},
        {"EditVelDis",
         {"Introdurre la percentuale del valore M che si vuol rispettare per aumentare la sicurezza",
          "Enter the percentage of M value that is want to respect to increase the safety",
          "Insérez le pourcentage de la valeur M que vous voulez respecter afin d'augmenter la sécurité"}},
        {"EditVelRis",
         {"Introdurre la percentuale del gradiente del valore M che si vuol rispettare per aumentare la sicurezza",
          "Enter the percentage of gradient of M Value that is want to respect to increase the safety",
          "Insérez le pourcentage du gradient de la valeur M que vous voulez respecter afin d'augementer la "
          "sécurité"}},
        {"EditLatLong",
         {"Introdurre latitudine e longitudine rispettando il formato indicato nel seguente esempio: " + example,
          "Enter latitude and longitude, respect the following format : " + example,
          "Insérez latitude et longitude en respectant le format indiqué dans l'exemple suivant: " + example}},
        {"TrackBarProf",
         {"Introdurre la profondità massima d'immersione che non si intende comunque superare",
          "Enter the maximum depth that you want",
          "Insérez la profondeur maximale de plongée que vous ne voulez pas dépasser"}},
        {"TrackBarDur",
         {"Introdurre la durata della fase operativa dell'immersione (o tempo sul fondo) che non si intende "
          "comunque superare",
          "Enter the maximum time of the operative phase of the dive (bottom time) that you want",
          "Insérez la durée de la phase opérationnelle de la plongée (ou temps de fond) que vous ne voulez pas "
          "dépasser"}},
        {"TrackBarO2",
         {"Introdurre la pressione parziale dell'ossigeno che non si intende superare",
          "Enter the maximum value of the oxygen partial pressure that you want",
          "Insérez la pression partielle d'oxygène que vous ne voulez pas dépasser"}},
        {"TrackBarN2",
         {"Introdurre la pressione parziale dell'azoto che non si intende superare",
          "Enter the maximum nitrogen partial pressure that you want",
          "Insérez la pression partielle d'azote que vous ne voulez pas dépasser"}},
    };
    // As each row still holds its three languages, a change of language does not require building
    // the table again. The 700 metres in the ImageMare and ImageMonti hints are plain wording that
    // this function compares with nothing, so a different limit means editing six texts.
    return kHints;
}

// The position in the list matches the letter as far as O: "nessuno" is 0, A is 1, B is 2 and O is
// 15. The letters from P to Y are left out, so Z comes at 16, where counting on from A would give
// 26. Code that turns an index into a group, or back, has to treat the last item separately.
// Inserting or removing an item shifts the index of those after it.
const std::vector<std::string>& PreviousGroupItems() {
    // The number in parentheses belongs to the item's text, and A, D, G, J, M and Z have none.
    // Comparing an item with a bare letter therefore fails for B, which reads "B (1.1)", but works
    // for A; the first character is what the lettered items have in common. The Italian "nessuno"
    // is a placeholder that keeps index 0 occupied until the dialog puts the word of its language
    // there.
    static const std::vector<std::string> kItems = {"nessuno", "A", "B (1.1)", "C (1.2)", "D", "E (1.3)",
                                                    "F (1.4)", "G", "H (1.5)", "I (1.6)", "J", "K (1.7)",
                                                    "L (1.8)", "M", "N (1.9)", "O (2.0)", "Z"};
    // The list is const, so the word for index 0 has to be replaced in the caller's own copy or in
    // the control, and this one stays in Italian.
    return kItems;
}

// The volumes are kept as text because they are choices to display. The number of decimals varies,
// so a search by text must use the exact spelling: "7.00" is found, while "7" and "7.0" are not.
// Compare converted numbers when the volume comes from a calculation.
const std::vector<std::string>& TankVolumeItems() {
    // The items rise by value, from 2 to 72 litres, and a new one should be put in by value as
    // well. Sorting them as strings would break the order, since "10.0" comes before "2.0" by
    // characters. They are written with a decimal point, unlike the coordinate example above,
    // which has a comma, so whatever converts them must accept the point whatever the regional
    // settings are.
    static const std::vector<std::string> kItems = {"2.0",  "3.0",  "5.0",  "5.2",  "6.75", "7.00", "9.00",
                                                    "10.0", "11.0", "12.0", "12.5", "15.0", "18.0", "20.0",
                                                    "24.0", "25.0", "30.0", "36.0", "40.0", "60.0", "72.0"};
    return kItems;
}

// Gives the word that takes the place of the first item of PreviousGroupItems. Nothing is stored
// between calls: Pick runs each time, so a text fetched before a change of language has to be
// fetched again. Code that recognises the choice "no previous dive" is better off testing for
// index 0 than for this word, which differs between languages.
std::string NoPreviousDiveText() {
    return Pick({"nessuno", "none", "aucun"});
}

// Searches a fixed table of fourteen steppers for the control's full name, prefix "UpDown"
// included; "Dur" alone finds nothing. Unlike PreferencesHints it returns one string and not
// three, so the caller can assign the result directly but must ask again after a change of
// language.
std::string StepperHint(const std::string& stepper) {
    // Local to the function because no other code needs the pair. It differs from ControlText in
    // holding the name as a plain pointer, which is enough here since the names are string
    // literals and live as long as the program.
    struct Row {
        const char* name;
        Text3 text;
    };
    // UpDown0 to UpDown3 stand for tank pressure, ambient pressure, ambient temperature and
    // breathing volume, the same order as channels 0 to 3 in SensorButtonHint. A sensor added or
    // moved in one place must be added or moved in the other, or a stepper and its button would
    // describe different quantities. Each text carries its own "|", with the short hint before it
    // and the advice on the arrows after it.
    static const Row kRows[] = {
        {"UpDownDur",
         {"Modifica la durata complessiva massima prevista per l'immersione|Premere la freccia a destra per "
          "aumentare la durata, quella a sinistra per diminuirla",
          "Modify maximum time of dive|Press the button to change it: the right arrow raises it, the left one "
          "lowers it",
          "Modifie la durée totale max prévue pour la plongée|Cliquez sur la flèche de droite pour l'augmenter, sur "
          "celle de gauche pour la diminuer"}},
        {"UpDownDt",
         {"Modifica l'intervallo di rilevazione dei dati|Premere la freccia a destra per aumentare l'intervallo, "
          "quella a sinistra per diminuirlo",
          "Modify the record interval|Press the button to change it: the right arrow raises it, the left one "
          "lowers it",
          "Modifie l'intervalle de relevé des données|Cliquez sur la flèche de droite pour l'augmenter, sur celle "
          "de gauche pour le diminuer"}},
        {"UpDownTemAria",
         {"Modifica la temperatura ambientale|Premere la freccia a destra per aumentare la temperatura, quella a "
          "sinistra per diminuirla",
          "Modify the external temperature|Press the button to change it: the right arrow raises it, the left one "
          "lowers it",
          "Modifie la température ambiante|Cliquez sur la flèche de droite pour l'augmenter, sur celle de gauche "
          "pour la diminuer"}},
        {"UpDownTem",
         {"Modifica la temperatura dell'acqua|Premere la freccia a destra per aumentare la temperatura, quella a "
          "sinistra per diminuirla",
          "Modify the water temperature|Press the button to change it: the right arrow raises it, the left one "
          "lowers it",
          "Modifie la température de l'eau|Cliquez sur la flèche de droite pour l'augmenter, sur celle de gauche "
          "pour la diminuer"}},
        {"UpDown0",
         {"Modifica la massima pressione misurabile dal sensore della pressione nelle bombole|Premere la freccia a "
          "destra per aumentare la pressione massima, quella a sinistra per diminuirla",
          "Modify the maximum pressure readable with the tank sensor|Press the button to change it: the right "
          "arrow raises it, the left one lowers it",
          "Modifie la pression maximale mesurable par le capteur de la pression dans les bouteilles|Cliquez sur la "
          "flèche de droite pour l'augmenter, sur celle de gauche pour la diminuer"}},
        {"UpDown1",
         {"Modifica la massima pressione misurabile dal sensore della pressione ambientale|Premere la freccia a "
          "destra per aumentare la pressione massima, quella a sinistra per diminuirla",
          "Modify the maximum pressure readable with an external sensor|Press the button to change it: the right "
          "arrow raises it, the left one lowers it",
          "Modifie la pression maximale mesurable par le capteur de la pression ambiante|Cliquez sur la flèche de "
          "droite pour l'augmenter, sur celle de gauche pour la diminuer"}},
        {"UpDown2",
         {"Modifica la massima temperatura misurabile dal sensore della temperatura ambientale|Premere la freccia "
          "a destra per aumentare la temperatura massima, quella a sinistra per diminuirla",
          "Modify the maximum temperature readable with an external sensor|Press the button to change it: the "
          "right arrow raises it, the left one lowers it",
          "Modifie la température maximale mesurable par le capteur de la température ambiante|Cliquez sur la "
          "flèche de droite pour l'augmenter, sur celle de gauche pour la diminuer"}},
        {"UpDown3",
         {"Modifica il massimo volume misurabile dal sensore del volume respiratorio|Premere la freccia a destra "
          "per aumentare il volume massimo, quella a sinistra per diminuirlo",
          "Modify the maximum volume readable with the breathing consuption sensor|Press the button to change it: "
          "the right arrow raises it, the left one lowers it",
          "Modifie le volume maximal mesurable par le capteur du volume respiratoire|Cliquez sur la flèche de "
          "droite pour l'augmenter, sur celle de gauche pour le diminuer"}},
        {"UpDownPrAtm",
         {"Modifica la quota e quindi la pressione atmosferica|Premere la freccia a destra per aumentare la quota, "
          "quella a sinistra per diminuirla",
          "Modify the altitude and the atmospheric pressure|Press the button to change it: the right arrow raises "
          "the altitude, the left one lowers it",
          "Modifie l'altitude et donc la pression atmosphérique|Cliquez sur la flèche de droite pour augmenter "
          "l'altitude, sur celle de gauche pour la diminuer"}},
        {"UpDownPrBomb",
         {"Modifica la pressione della miscela contenuta nelle bombole|Premere la freccia a destra per aumentare "
          "la pressione, quella a sinistra per diminuirla",
          "Modify the mix gas pressure in the tanks|Press the button to change it: the right arrow raises it, the "
          "left one lowers it",
          "Modifie la pression du mélange contenu dans les bouteilles|Cliquez sur la flèche de droite pour "
          "l'augmenter, sur celle de gauche pour la diminuer"}},
        {"UpDownVolRes",
         {"Modifica il volume respiratorio medio previsto|Premere la freccia a destra per aumentare il volume, "
          "quella a sinistra per diminuirlo",
          "Modify the breathing consumption average|Press the button to change it: the right arrow raises it, the "
          "left one lowers it",
          "Modifie le volume respiratoire moyen prévu|Cliquez sur la flèche de droite pour l'augmenter, sur celle "
          "de gauche pour le diminuer"}},
        {"UpDownRis",
         {"Modifica la riserva di sicurezza|Premere la freccia a destra per aumentare la riserva, quella a sinistra "
          "per diminuirla",
          "Modify the safety reserve of gas|Press the button to change it: the right arrow raises it, the left one "
          "lowers it",
          "Modifie la réserve de sécurité|Cliquez sur la flèche de droite pour l'augmenter, sur celle de gauche "
          "pour la diminuer"}},
        {"UpDownVelDis",
         {"Modifica la percentuale del valore M|Premere la freccia a destra per aumentare la percentuale, quella a "
          "sinistra per diminuirla",
          "Modify the percentage of the M Value|Press the button to change it: the right arrow raises it, the left "
          "one lowers it",
          "Modifie le pourcentage de la valeur M|Cliquez sur la flèche de droite pour l'augmenter, sur celle de "
          "gauche pour le diminuer"}},
        {"UpDownVelRis",
         {"Modifica la percentuale del gradiente del valore M|Premere la freccia a destra per aumentare la "
          "percentuale, quella a sinistra per diminuirla",
          "Modify the percentage of gradient of the M Value|Press the button to change it: the right arrow raises "
          "it, the left one lowers it",
          "Modifie le pourcentage du gradient de la valeur M|Cliquez sur la flèche de droite pour l'augmenter, sur "
          "celle de gauche pour le diminuer"}},
    };
    // Goes through the rows from the top and stops at the first match. For "UpDown2" it passes six
    // rows and returns the text of the seventh. With so few rows, a plain scan costs nothing
    // noticeable, and no sorting has to be kept up when a stepper is added.
    for (const Row& row : kRows) {
        // With a std::string on the left, == compares characters and not pointers, and it is
        // case-sensitive. The whole name has to agree, so "UpDownTem" does not match the row of
        // "UpDownTemAria", and the order of the rows does not affect the result as long as names
        // are not repeated.
        if (stepper == row.name)
            return Slots(row.text);
    }
    // An unknown name gives an empty string and no error, so a misspelt or newly added stepper
    // shows up merely as a control without a hint.
    return {};
}

// Puts the hint together from three pieces: an opening chosen by channel and occasion, the number
// of intervals, and a closing. The channel must be from 0 to 3, in the order tank pressure,
// ambient pressure, ambient temperature, breathing volume, because it is used directly as an index
// into the openings. The number becomes part of the text, so the caller has to request a new hint,
// with activation false, each time a press changes the resolution; the old string does not follow.
std::string SensorButtonHint(int channel, float intervals, bool activation) {
    // On activation the buttons carry one wording; after a press, another (both name the intervals in use).
    static const Text3 kActivation[SensorCount] = {
        {"Modifica la sensibilità del sensore della pressione nelle bombole|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibility of the tank pressure sensor|Press the button to change the sensibility of the "
         "tank pressure sensor, at the moment obtained with ",
         "Modifie la sensibilité du capteur de la pression dans les bouteilles|Cliquez sur le bouton pour modifier "
         "la sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore della pressione ambientale|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify of the enviromental pressure sensibility|Press the button to change the sensibility of the "
         "environmental pressure sensor, at the moment obtained with ",
         "Modifie la sensibilité du capteur de la pression ambiante|Cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore della temperatura ambientale|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibilty of the enviromental temperature sensor|Press the button to change the sensibility "
         "of the environmental temperature sensor, at the moment obtained with ",
         "Modifie la sensibilité du capteur de la température ambiante|Cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore del volume respiratorio|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibility of the  breathing consumption sensor|Press the button to change the sensibility "
         "of the breathing consumption sensor, at the moment obtained with ",
         "Modifie la sensibilité du capteur du volume respiratoire|Cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
    };
    // The rows must stay in the same channel order as kActivation, since one index serves both.
    // The Italian openings are identical in the two tables; the English ones are worded
    // differently, and the French ones differ just around the "|", where a small letter and extra
    // spaces appear. Those spaces belong to the short or long part they touch. Each opening ends
    // in a space, which separates it from the number added later.
    static const Text3 kPressed[SensorCount] = {
        {"Modifica la sensibilità del sensore della pressione nelle bombole|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the pressure sensor sensibility in the tanks|Press the button to change the sensibility of the "
         "pressure in the tanks, at the moment is obtained with ",
         "Modifie la sensibilité du capteur de la pression dans les bouteilles | cliquez sur le bouton pour "
         "modifier la sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore della pressione ambientale|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibility of the sensor of the environmental pressure|Press the button to change it, at the "
         "moment is obtained with ",
         "Modifie la sensibilité du capteur de la pression ambiante| cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore della temperatura ambientale|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibility of the sensor of the environmental temperature|Press the button to change it, at "
         "the moment is obtained with ",
         "Modifie la sensibilité du capteur de la température ambiante | cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
        {"Modifica la sensibilità del sensore del volume respiratorio|Premere il pulsante per modificare la "
         "sensibilità attualmente ottenuta con ",
         "Modify the sensibility of the sensor of the breathing consumption|Press the button for modify the "
         "sensibility of the sensor of the breathing consumption, at the moment is obtained with ",
         "Modifie la sensibilité du capteur du volume respiratoire| cliquez sur le bouton pour modifier la "
         "sensibilité actuellement obtenue avec "},
    };
    // The cast just gives the index an unsigned type; it does not check the range, which is up to
    // the caller.
    const std::size_t c = static_cast<std::size_t>(channel);
    // Activation is tested first, so the special case of channel 3 counts only after a press. The
    // Italian and English closings are the same in the three branches, and the choice shows in
    // French alone: channel 3 on activation ends in "mesure.", channel 3 after a press in "relevé"
    // without a full stop, and channel 0 after a press in "relevé." with one. Each closing starts
    // with the space that follows the number.
    const Text3 closing =
        activation     ? Text3{" intervalli di misurazione.", " record intervals.", " intervalles de mesure."}
        : channel == 3 ? Text3{" intervalli di misurazione.", " record intervals.", " intervalles de relevé"}
                       : Text3{" intervalli di misurazione.", " record intervals.", " intervalles de relevé."};
    // A reference is enough because both tables are static and outlive the call; the three texts
    // need not be copied to read them once.
    const Text3& opening = activation ? kActivation[c] : kPressed[c];
    // For channel 0 on activation with 256 intervals, the English pieces give "...at the moment
    // obtained with 256 record intervals." The opening holds the "|", so the number lands in the
    // long part of the hint and the short part stays the same whatever the resolution. Opening and
    // closing must go through Slots in the same call, so that both halves of the sentence are in
    // one language.
    return Slots(opening) + vcl::FloatToStr(intervals) + Slots(closing);
}

}  // namespace profile
