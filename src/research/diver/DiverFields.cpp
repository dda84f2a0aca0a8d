#include "research/diver/DiverFields.h"

#include <array>

namespace research {
namespace {

// The three hints that recur: of a check box, of a date of onset, of a medicine's name.
#define HINT_K_IT "Fare click col tasto sinistro del mouse o premere il tasto spaziatore"
#define HINT_K_EN "Click with the left button of the mouse or press the space bar"
#define HINT_K_FR "Cliquer avec le bouton gauche de la souris ou cliquer sur la barre espace"
#define HINT_D_IT "Introdurre la data in cui la malattia si è manifestata"
#define HINT_D_EN "Enter the date of the DCS"
#define HINT_D_FR "Insérer la date à laquelle est apparue la maladie"
#define HINT_M_IT "Introdurre il nome del farmaco assunto attualmente"
#define HINT_M_EN "Enter the name of the medication taking at present"
#define HINT_M_FR "Insérer le nom du médicament pris actuellement"

// A check box: its captions with hint K in every language.
#define TICK(it, en, fr) \
    {                    \
        it "|" HINT_K_IT, en "|" HINT_K_EN, fr "|" HINT_K_FR
// A date of onset (hint D) and a medicine's name (hint M).
#define ONSET \
    {         \
        "Data di manifestazione|" HINT_D_IT, "Date on show|" HINT_D_EN, "Date d’apparition|" HINT_D_FR
#define MEDICINE(it, en, fr) \
    {                        \
        it "|" HINT_M_IT, en "|" HINT_M_EN, fr "|" HINT_M_FR

struct Row {
    const char* It;
    const char* En;
    const char* Fr;
    int X;  // -1: not printed
    int Y;
};

// clang-format off
const std::array<Row, kDiverFieldCount> kRows = {{
    {"Codice RO|Mostra il codice che identifica l'operatore e viene emesso dal KEL", "RO Code|Show the Researcher code issued by KEL", "Code RO|Montre le code qui identifie l’opérateur et qui est émis par le KEL", 105, 184},
    {"Codice RD|Mostra il codice che identifica il subacqueo e viene emesso dal KEL", "RD Code|Show the Researcher code issued by KEL", "Code RD|Montre le code qui identifie le plongeur et qui est émis par le KEL", 298, 184},
    {"Codice Base|Mostra il codice che identifica la base di ricerca e viene emesso dal KEL", "Base Code|Show the base code issued by KEL", "Code Base|Montre le code qui identifie la base de recherche et qui est émis par le KEL", 389, 184},
    {"Computer subacqueo|Selezionare il tipo di computer o il codice del black box che il sub porterà in immersione per registrarne il profilo", "Dive computer|Select the dive computer or the Black box's code issued by KEL", "Ordinateur de plongée|Sélectionner le type d’ordinateur ou le code de la black box que le plongeur emmènera durant la plongée", 550, 184},
    {"Numero KEL Card o KEL ID|Introdurre il numero della KEL card o il KEL ID con almeno 6 caratteri (solo se utente registrato al sito web del KEL)", "KEL Card or KEL ID Number|Enter the KEL Card Number or the KEL ID with at least 6 characters (only if you are a KEL member)", "Numéro carte KEL ou KEL ID|Insérer le numéro de la carte KEL ou le KEL ID au moins avec 6 caractères(uniquement pour les membres KEL)", 113, 211},
    {"Utente registrato al KEL SI/NO|Selezionare SI se utente registrato nel sito web del KEL, oppure NO", "KEL registered user YES/NO|Select Yes only if you are a registered user in KEL's web site or No if you aren't a registered user", "Utilisateur enregistré au KEL OUI/NON|Sélectionner OUI uniquement si utilisateur enregistré dans le site web de KEL", 307, 211},
    {"Cognome (obbligatorio)|Introdurre il solo cognome", "Last name (obligatory)|Enter last name of the diver or the alias", "Nom (obligatoire)|Insérer uniquement le nom", 389, 211},
    {"Nome (obbligatorio)|Introdurre il solo nome", "First name (obligatory)|Enter here only the name of the diver", "Prenom (obligatoire)|Insérer uniquement le prénom", 550, 211},
    {"Indirizzo Via/Piazza|Introdurre l'indirizzo", "Address Street/Square|Enter here the address", "Adresse Rue/Place|Insérer l’adresse", 250, 235},
    {"Città e Provincia|Introdurre la città e la provincia separate dal carattere \"_\"", "City|Enter here  the city", "Ville et Departement|Insérer la ville et le departement separée par le caractére \"_\"", 170, 262},
    {"Codice Postale|Introdurre il codice di avviamento postale", "Zip|Enter here the Zip code", "Code postal|Insérer le code postal", 450, 262},
    {"Nazione|Selezionare la nazione", "Country|Select the country", "Pays|Sélectionner le pays", 550, 262},
    {"Telefono 1|Introdurre un primo numero di telefono o cellulare", "Telephone 1|Enter here the home phone or office phone or mobilphone", "Téléphone 1|Insérer un premier numéro de téléphone fixe ou portable", 180, 288},
    {"Telefono 2|Introdurre un secondo numero di telefono o cellulare", "Telephone 2|Enter here the second number of phone or mobilphone", "Téléphone 2|Insérer un deuxieme numéro de téléphone fixe ou portable", 335, 288},
    {"Data di nascita (obbligatoria) nel formato gg-mm-aaaa (es. 01-01-2003)|Introdurre la data di nascita nel formato gg-mm-aaaa (es. 01-01-2003) oppure fare click col mouse", "Birth date (obligatory) Please use this format dd-mm-yyyy (es. 01-01-2003)|Enter the date of birth of the diver in the format dd-mm-yyyy (es. 01-01-2003) or click with the mouse", "Date de naissance (obligatoire) au format jj-mm-aaaa (es. 01-01-2003)|Insérer la date de naissance au format jj-mm-aaaa (es. 01-01-2003) ou cliquer avec la souris", 442, 288},
    {"Sesso M/F|Selezionare M se maschio, F se femmina", "Sex M/F|Select M if diver is male, F if female", "Sexe M/F|Sélectionner M pour Masculin, F pour Féminin", 562, 288},
    {"Altezza in cm|Selezionare l'altezza espressa in cm", "Height in cm|Select the diver height in cm", "Taille en cm|Sélectionner la taille en cm", 690, 288},
    {"Peso in kg|Selezionare il peso espresso in kg", "Weight in kg|Select the diver weight in kg", "Poids en kg|Sélectionner le poids en kg", 180, 313},
    {"e-mail|Introdurre l'indirizzo di posta elettronica", "e-mail|Enter the e-mail address", "e-mail|Insérer l’adresse mail", 330, 313},
    {"Anno di conseguimento del primo brevetto sub|Selezionare l'anno in cui è stato conseguito il primo brevetto subacqueo", "Year of certification|Select the year of your first scuba certification", "Année de prise du brevet de plongée|Sélectionner l’année de prise du premier brevet de plongée", 175, 357},
    {"Massimo brevetto conseguito|Selezionare il livello di brevetto attuale del subacqueo", "Highest level of certification|Select your highest diving certification", "Plus haut niveau de brevet atteint|Sélectionner le niveau actuel du brevet de plongée", 400, 357},
    {"Data dell'ultima immersione entro 48 ore nel formato gg-mm-aaaa (es. 01-01-2003)|Introdurre la data dell'ultima immersione effettuata nelle ultime 48 ore oppure fare click col mouse", "Date of the last dive within 48 hours in the format dd-mm-yyyy (es. 01-01-2003)|Enter the date of the last dive within 48 hours or click with the mouse", "Date de la dernière plongée durant les 48 heures au format jj-mm-aaaa (es.01-01-2003)|Insérer la date de la dernière plongée effectuée durant les 48 heures ou cliquer avec la souris", 320, 487},
    {"Ora di fine dell'ultima immersione entro 48 ore nel formato hh-mm-ss (es. 12-39-45)|Introdurre l'ora di fine dell'ultima immersione effettuata nelle ultime 48 ore oppure fare click col mouse", "Time of exit from water of the last dive within 48 hours in the format hh-mm-ss (es. 12-39-45)|Enter the time of exit from water of the last dive within 48 hours or click with the mouse", "Heure de la fin de la dernière plongée durant les 48 heures au format hh-mm-ss (es.12-39-45)|Insérer l’heure de la fin de la dernière plongée effectuée durant les 48 heures ou cliquer avec la souris ", 415, 487},
    {"Data dell'ultima esposizione in altitudine entro 48 ore nel formato gg-mm-aaaa (es. 01-01-2003)|Introdurre la data dell'esposizione in altitudine effettuata nelle ultime 48 ore oppure fare click col mouse", "Date of the last exposure in altitude within 48 hours in the format dd-mm-yyyy (es. 01-01-2003)|Enter the date of the altitude exposure within 48 hours or click with the mouse", "Date de la dernière exposition en altitude durant les 48 heures au format jj-mm-aaaa (es.01-01-2003)|Insérer la date de la dernière exposition en altitude effectuée durant les 48 heures ou cliquer avec la souris ", 320, 526},
    {"Ora di fine dell'ultima esposizione in altitudine entro 48 ore nel formato hh-mm-ss (es. 12-39-45)|Introdurre l'ora di fine dell'esposizione in altitudine effettuata nelle ultime 48 ore oppure fare click col mouse", "Time of exit of the last exposure in altitude within 48 hours in the format hh-mm-ss (es. 12-39-45)|Enter the End time of the dive within 48 hours or click with the mouse", "Heure de fin de la dernière exposition en altitude durant les 48 heures au format hh-mm-ss (es.12-39-45)|Insérer l’heure de fin de la dernière exposistion en altitude effectuée durant les 48 heures ou cliquer avec la souris ", 415, 526},
    {"Durata dell'ultima esposizione in altitudine entro 48 ore espresso in ore (es. 12)|Introdurre la durata dell'esposizione in altitudine effettuata nelle ultime 48 ore espressa in ore", "Length of the of the last exposure in altitude within 48 hours expressed in hours (es. 12)|Enter the length of the last exposure in altitude within 48 hours expressed in hours", "Durée de la dernière exposition en altitude durant les 48 heures exprimée en heures (es.12)|Insérer la durée de la dernière exposition en altitude effectuée durant les 48 heures en heures", 320, 538},
    TICK("Esposizione in aereo commerciale = 2440 mt", "Aircraft commercial Exposure = 2440 mt", "Exposition en avion commercial = 2440 mt"), 165, 565},
    {"Esposizione in aereo commerciale = 2440 mt|Introdurre l'altezza in mt relativa al tipo di esposizione", "Aircraft commercial Exposure = 2440 mt|Enter altitude in meters relevant to the type of exposure", "Exposition en avion commercial = 2440 mt|Insérer l’altitude en mètres relative au type d’exposition", -1, -1},
    TICK("Esposizione via terra", "Exposure by land", "Exposition depuis la terre"), 165, 578},
    {"Esposizione via terra all'altezza di mt|Introdurre l'altezza in mt relativa al tipo di esposizione", "Height of exposure by land in meters|Enter altitude in meters relevant to the type of exposure", "Hauteur d’ exposition depuis la terre en m|Insérer l’altitude en m relative à ce type d’exposition", 330, 578},
    TICK("Esposizione in aereo non pressurizzato", "Exposure in aircraft not pressurized", "Exposition en avion non présurisé"), 165, 590},
    {"Esposizione in aereo non pressurizzato all'altezza di mt|Introdurre l'altezza in mt relativa al tipo di esposizione", "Height of exposure in aircraft not pressurized in meters|Enter altitude in meters relevant to the type of exposure", "Hauteur d’exposition en avion non présurisé en m|Insérer l’altitude en m relative à ce type d’exposition", 390, 590},
    TICK("Niente di significante in passato", "Nothing significant in past", "Rien de signifiant dans le passé"), 256, 644},
    {"Niente di significante oggi|" HINT_K_IT, "Nothing significant today|" HINT_K_EN, "Rien de signifiant aujourd’hui| " HINT_K_FR, 299, 644},
    ONSET, 330, 644},
    {"Allergia in passato|" HINT_K_IT, "Allergy in past|" HINT_K_EN, "Allergie dans le passé| " HINT_K_FR, 256, 657},
    TICK("Allergia oggi", "Allergy today", "Allergie aujourd’hui"), 299, 657},
    ONSET, 330, 657},
    {"Asma in passato|" HINT_K_IT, "Asthma in past|" HINT_K_EN, "Asthme dans le passé| " HINT_K_FR, 256, 670},
    {"Asma oggi|" HINT_K_IT, "Asthma today|" HINT_K_EN, "Asthme aujourd’hui|" HINT_K_FR " ", 299, 670},
    ONSET, 330, 670},
    {"Dolori al dorso in passato|" HINT_K_IT, "Back pain in past|Click with the left button of the mouse or press the bar space", "Douleurs au dos dans le passé|" HINT_K_FR " ", 256, 683},
    {"Dolori al dorso oggi|" HINT_K_IT, "Back pain today|Click with the left button of the mouse or press the bar space", "Douleurs au dos aujourd’hui|" HINT_K_FR, 299, 683},
    ONSET, 330, 683},
    TICK("Chirurgia alla schiena in passato", "Back surgery in past", "Opération au dos dans le passé"), 256, 696},
    TICK("Chirurgia alla schiena oggi", "Back surgery today", "Opération au dos aujourd’hui"), 299, 696},
    ONSET, 330, 696},
    TICK("Fumatore in passato", "Cigarette smoking in past", "Ancien fumeur"), 256, 708},
    TICK("Fumatore oggi", "Cigarette smoking today", "Fumeur aujourd’hui"), 299, 708},
    ONSET, 330, 708},
    TICK("Diabete in passato", "Diabetes in past", "Diabète dans le passé"), 256, 721},
    TICK("Diabete oggi", "Diabetes today", "Diabète aujourd’hui"), 299, 721},
    ONSET, 330, 721},
    TICK("Orecchi/problemi ai seni frontali in passato", "Ear/Sinus problem in past", "Problèmes oreilles/sinus dans le passé"), 256, 734},
    TICK("Orecchi/problemi ai seni frontali oggi", "Ear/Sinus problem today", "Problèmes oreilles/sinus aujourd’hui"), 299, 734},
    ONSET, 330, 734},
    TICK("Chirurgia orecchi/seni frontali in passato", "Ear/Sinus surgery in past", "Opération oreilles/sinus dans le passé"), 256, 747},
    TICK("Chirurgia orecchi/seni frontali oggi", "Ear/Sinus surgery today", "Opération oreilles/sinus aujourd’hui"), 299, 747},
    ONSET, 330, 747},
    TICK("Influenza/raffreddore in passato", "Flu or Cold in past", "Grippe/Rhume dans le passé"), 256, 760},
    TICK("Influenza/raffreddore oggi", "Flu or Cold today", "Grippe/rhume aujourd’hui"), 299, 760},
    ONSET, 330, 760},
    TICK("Problemi cuore/pressione in passato", "Heart/BP problems in past", "Problèmes cardiaques/tension dans le passé"), 256, 772},
    TICK("Problemi cuore/pressione oggi", "Heart/BP problems today", "Problèmes cardiaques/tension aujourd’hui"), 299, 772},
    ONSET, 330, 772},
    TICK("Dolori giunture/muscoli in passato", "Joint/Muscle pain in past", "Douleurs articulaires/musculaires dans le passé"), 256, 785},
    TICK("Dolori giunture/muscoli oggi", "Joint/Muscle pain today", "Douleurs articulaires/musculaires aujourd’hui"), 299, 785},
    ONSET, 330, 785},
    TICK("Disordine sistema nervoso in passato", "Nervous system disorder in past", "Désordre du système nerveux dans le passé"), 256, 798},
    TICK("Disordine sistema nervoso oggi", "Nervous system disorder today", "Désordre du système nerveux aujourd’hui"), 299, 798},
    ONSET, 330, 798},
    TICK("Malattia vascolare periferica in passato", "Peripheral vascular disease in past", "Maladie vasculaire périphérique dans le passé"), 256, 811},
    TICK("Malattia vascolare periferica oggi", "Peripheral vascular disease today", "Maladie vasculaire périphérique aujourd’hui"), 299, 811},
    ONSET, 330, 811},
    TICK("Gravidanza in passato", "Pregnant in past", "Grossesse dans le passé"), 256, 824},
    TICK("Gravidanza oggi", "Pregnant today", "Grossesse aujourd’hui"), 299, 824},
    ONSET, 330, 824},
    TICK("Episodi di PDD in passato", "Previous Eval. for DCI in past", "Episodes de PDD dans le passé"), 256, 836},
    TICK("Episodi di PDD oggi", "Previous Eval. for DCI", "Episode de PDD aujourd’hui"), 299, 836},
    ONSET, 330, 836},
    TICK("Problemi polmonari in passato", "Pulmonary problems in past", "Problèmes pulmonaires dans le passé"), 256, 849},
    TICK("Problemi polmonari oggi", "Pulmonary problems today", "Problèmes pulmonaires aujourd’hui"), 299, 849},
    ONSET, 330, 849},
    TICK("Mal di mare in passato", "Sea sikness in past", "Mal de mer dans le passé"), 256, 862},
    TICK("Mal di mare oggi", "Sea sikness today", "Mal de mer aujourd’hui"), 299, 862},
    ONSET, 330, 862},
    TICK("Altro in passato", "Other in past", "Autre dans le passé"), 256, 875},
    TICK("Altro oggi", "Other today", "Autre aujourd’hui"), 299, 875},
    ONSET, 330, 875},
    TICK("Anti-allergici", "Anti-allergy", "Anti-allergiques"), 430, 677},
    MEDICINE("Farmaco contro l'allergia", "Anti-allergy", "Médicament contre les allergies"), 610, 677},
    TICK("Antibiotici", "Antibiotics", "Antibiotiques"), 430, 690},
    MEDICINE("Farmaco antibiotico", "Antibiotics", "Antibiotiques"), 610, 690},
    TICK("Anti-depressivi", "Anti-depressant", "Anti-dépresseurs"), 430, 703},
    MEDICINE("Farmaco anti-depressivo", "Anti-depressant", "Anti-dépresseurs"), 610, 703},
    TICK("Anti-epilettici", "Anti-epileptics", "Anti-épileptiques"), 430, 716},
    MEDICINE("Farmaco anti-epilettico", "Anti-epileptics", "Anti-épileptiques"), 610, 716},
    TICK("Anti-asma", "Anti-asthma", "Anti-asthme"), 430, 729},
    MEDICINE("Farmaco anti-asma", "Anti-asthma", "Anti-asthme"), 610, 729},
    TICK("Contraccettivi", "Birth control", "Contraceptifs"), 430, 741},
    MEDICINE("Farmaco contraccettivo", "Birth control", "Contraceptifs"), 610, 741},
    TICK("Anti-pressione", "Blood pressure", "Antihypertenseurs"), 430, 754},
    MEDICINE("Farmaco regolatore della pressione", "Blood pressure", "Antihypertenseur"), 610, 754},
    TICK("Decongestionanti", "Decongestant", "Décongestionnants"), 430, 767},
    MEDICINE("Farmaco decongestionante", "Decongestant", "Décongestionnant"), 610, 767},
    TICK("Anti-diarroici", "Anti-diarrhea", "Anti-diarréhiques"), 430, 780},
    MEDICINE("Farmaco antidiarroico", "Anti-diarrhea", "Anti-diarréhiques"), 610, 780},
    TICK("Anti-influenza o raffreddore", "Anti-flu or cold", "Anti-grippe ou rhume"), 430, 793},
    MEDICINE("Farmaco antinfluenzale", "Anti-flu or cold", "Anti-grippe ou rhume"), 610, 793},
    TICK("Cuore e circolazione", "Heart/circulation", "Coeur et circulation"), 430, 805},
    MEDICINE("Farmaco per cuore e circolazione", "Heart/circulation", "Médicament pour le coeur et la circulation"), 610, 805},
    TICK("Insulina", "Insulin", "Insuline"), 430, 818},
    MEDICINE("Farmaco insulinico", "Insulin", "Traitement insulinique"), 610, 818},
    TICK("Anti-diabetici orali", "Oral diabetic", "Anti-diabétiques oraux"), 430, 831},
    MEDICINE("Farmaco antidiabetico orale", "Oral diabetic", "Anti-diabétique oral"), 610, 831},
    TICK("Antidolorifici", "Pain relief", "Analgésiques"), 430, 844},
    MEDICINE("Farmaco antidolorifico", "Pain relief", "Analgésique"), 610, 844},
    TICK("Altro", "Other", "Autre"), 430, 857},
    MEDICINE("Farmaco altro", "Other", "Autre médicament"), 610, 857},
    {"Località di nascita|Introdurre la località di nascita", "Place of birth|Enter the place of birth", "Lieu de naissance|Insérer le lieu de naissance", -1, -1},
    {"Codice fiscale o partita iva (solo per i divings)|Introdurre il codice fiscale o la partita iva (solo per i divings)", "Fiscal code|Enter the fiscal code", "Identification fiscale|Insérer l'identification fiscale", -1, -1},
    {"Numero di fax|Introdurre l'eventuale numero di fax", "Fax number|Enter the fax number", "Numéro de fax|Insérer le numéro de fax", -1, -1},
    {"Professione|Introdurre la professione", "Profession|Enter the profession", "Profession|Insérer la profession", -1, -1},
    {"Didattica che ha rilasciato o rilascerà il brevetto|Introdurre l'organizzazione didattica che ha già rilasciato o rilascerà il brevetto", "Didactics that it released or it will release the certification|Enter the didactics that it released or it will release the certification", "Formation didactique qui a délivré ou délivrera le brevet|Insérer l’organisation didactique qui a déjà délivré ou délivrera le brevet", -1, -1},
    {"Numero del brevetto o estremi del corso frequentato|Introdurre il numero del brevetto già posseduto o gli estremi del corso attualmente frequentato", "Extreme of certification or run attented|Enter the extreme of certification or run attented", "Numéro du brevet ou les détails du cours fréquenté|Insérer le numéro du brevet déjà acquis ou les détails du cours actuellement fréquenté", -1, -1},
    {"Profondità massima a cui si è abilitati|Introdurre la profondità massima a cui si è abilitati dal brevetto posseduto, o dal corso frequentato, espressa in metri", "Greatest deptht that has qualified|Enter the greatest deptht that has qualified", "Profondeur max à la quelle vous etes autorisé|Insérer la profondeur max autorisé par le brevet dont vous etes en possession, ou par le cours que vous fréquentez, en mètres", -1, -1},
    {"Nome della scuola d'immersione o società|Introdurre il nome della scuola d'immersione o della società organizzatrice del corso", "Name of the diving school or society|Enter the name of the diving school or society", "Nom de l’école de plongée ou société|Insérer le nom de l’école de plongée ou de la société organisatrice du cours", -1, -1},
}};
// clang-format on

// Pages count tab positions from 0: personal data 0 to 20, the last 48 hours 21 to 31, the medical page from 32
// on; the diving centres' window goes on after the medical page.
int TabPositionOf(int n) {
    if (n <= 20)
        return n;
    if (n <= 31)
        return n - 21;
    return n - 32;
}

// The past box of nothing significant and of four conditions, and the today box of back surgery and of a
// previous decompression illness, have no control shown.
bool ShownOf(int n) {
    return n != 1 && n != 32 && n != 45 && n != 56 && n != 59 && n != 74 && n != 78;
}

const std::array<DiverFieldDefinition, kDiverFieldCount>& Specs() {
    static const std::array<DiverFieldDefinition, kDiverFieldCount> specs = [] {
        std::array<DiverFieldDefinition, kDiverFieldCount> s{};
        for (int n = 0; n < kDiverFieldCount; ++n) {
            const Row& r = kRows[static_cast<std::size_t>(n)];
            const bool printed = r.X >= 0;
            s[static_cast<std::size_t>(n)] = DiverFieldDefinition{
                r.It, r.En, r.Fr, printed ? r.X : 0, printed ? r.Y : 0, printed, ShownOf(n), TabPositionOf(n)};
        }
        return s;
    }();
    return specs;
}

}  // namespace

const DiverFieldDefinition& DiverField(int n) {
    return Specs()[static_cast<std::size_t>(n)];
}

}  // namespace research
