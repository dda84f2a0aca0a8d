// The texts every activation of the diver dialog applies: the dive and day pages' labels, the captions and
// hints of buttons, the hints of lists and steppers, in the order applied.
#include "research/windows/diver/DiverDialogTexts.h"

namespace research {

// Gives the table that relabels the dialog in one pass. An entry holds a control's name, the
// property to set and the texts in Italian, English and French. A control with both a caption and
// a hint has two entries, as SpeedButtonOkModificheImm does. The controls are named by text, so
// renaming one on a page without changing its entry here is not caught by the compiler. No
// language is chosen here; the caller gets all three.
const std::vector<DialogText>& DiverDialogActivationTexts() {
    using K = DialogTextKind;
    // Built once, at the first call. Each entry needs three texts in the same order, even where
    // they are equal, as for "PO2". Neighbouring literals join into one, so a comma lost between
    // two languages would merge them and leave the third empty. In a hint, the part before "|" is
    // the short hint and the rest the long one, as the VCL splits them. Empty captions are
    // deliberate entries: they blank the buttons that show a picture. Label35 and Label36 carry
    // one phrase across two labels, so translate them together.
    static const std::vector<DialogText> texts{
        {"Label1", K::Caption, {"Intervallo\ndi Superficie", "Surface\nInterval", "Intervalle\nde Surface"}},
        {"Label2", K::Caption, {"Ora di\nInizio Im.", "Time\nIn", "Heure de\nDébut"}},
        {"Label3", K::Caption, {"Ora di\nFine Im.", "Time\nOut", "Heure de\nFin"}},
        {"Label4", K::Caption, {"Tempo\nTotale di Im.", "Total\nTime", "Durée\nTotale"}},
        {"Label5", K::Caption, {"Profond.\nMassima", "Max\nDepth", "Profond.\nMax"}},
        {"Label6", K::Caption, {"Tempo\ndi Fondo", "Bottom\nTime", "Temps\nde Fond"}},
        {"Label7", K::Caption, {"T.e\n°C", "T.a\n°C", "T.e\n°C "}},
        {"Label8", K::Caption, {"T.a\n°C", "T.w\n°C", "T.e\n°C"}},
        {"Label9", K::Caption, {"P.i\nbar", "Bar\nIn", "P.i\nbar"}},
        {"Label10", K::Caption, {"P.f\nbar", "Bar\nOut", "P.f\nbar"}},
        {"Label11", K::Caption, {"Volum.Ventilaz.", "Ventil.Volume", "Volum.Ventilat."}},
        {"Label12", K::Caption, {"Misc.Fondo", "Bottom Mix", "Mélan.Fond"}},
        {"Label13", K::Caption, {"PO2", "PO2", "PO2"}},
        {"Label14", K::Caption, {"Misc.Deco.", "Deco Mix", "Méla.Deco."}},
        {"Label15", K::Caption, {"Località d'immersione", "General dive location", "Località de plongée"}},
        {"Label16", K::Caption, {"Latitudine", "Latitude", "Latitude"}},
        {"Label17", K::Caption, {"Longitudine", "Longitude", "Longitude"}},
        {"Label18", K::Caption, {"Dis.Port", "Dis.Port", "Dis.Port"}},
        {"Label19", K::Caption, {"Altezza", "Altitude", "Altitude"}},
        {"Label20", K::Caption, {"Pr.Atm.", "At.Pre.", "Pr.Atm."}},
        {"Label21", K::Caption, {"Denominazione del punto", "Denomination of location", "Dénomination du site"}},
        {"Label22", K::Caption, {"Sos.prof", "Deep.st.", "Sos.prof"}},
        {"Label23", K::Caption, {"Sos.s", "Saf.s", "Sos.s"}},
        {"Label24", K::Caption, {"Dur.s", "Tim.s", "Dur.s"}},
        {"Label25", K::Caption, {"Tipo di Muta", "Dress", "Type de Comb."}},
        {"Label26", K::Caption, {"Zavorra", "Weight", "Ceinture"}},
        {"Label27", K::Caption, {"Attrezzatura", "Apparatus", "Equipement"}},
        {"Label28", K::Caption, {"Fonte di Gas", "Gas source", "Source de Gaz"}},
        {"Label29", K::Caption, {"Visibilità", "Visibility", "Visibilité"}},
        {"Label30", K::Caption, {"Corrente", "Water current", "Courant"}},
        {"Label31", K::Caption, {"Problemi", "Problems", "Problèmes"}},
        {"CheckBox1", K::Caption, {"Nessuno", "None", "Aucun"}},
        {"CheckBox2", K::Caption, {"Compensazione", "Equalization", "Compensation"}},
        {"CheckBox3", K::Caption, {"Vertigini", "Vertigo", "Vertiges"}},
        {"CheckBox4", K::Caption, {"Mal di mare", "Seasikness", "Mal de mer"}},
        {"CheckBox5", K::Caption, {"Aria esaurita", "Out of air", "Air terminé"}},
        {"CheckBox6", K::Caption, {"Assetto", "Buovancy", "Equilibre"}},
        {"CheckBox7", K::Caption, {"Condiviso Aria", "Shared Air", "Air Partagé"}},
        {"CheckBox8", K::Caption, {"Risalita rap.", "Rapid ascent", "Remontée rap."}},
        {"CheckBox9", K::Caption, {"Deco omess", "Missed dec", "Oubli déco"}},
        {"CheckBox10", K::Caption, {"Mal di testa", "Headache", "Mal de tête"}},
        {"CheckBox11", K::Caption, {"Altro", "Other", "Autre"}},
        {"Label32", K::Caption, {"Attrezzatura", "Malfunctions", "Equipement"}},
        {"CheckBox12", K::Caption, {"Nessuno", "None", "Aucun"}},
        {"CheckBox13", K::Caption, {"Maschera", "Facemask", "Masque"}},
        {"CheckBox14", K::Caption, {"Pinne", "Fins", "Palmes"}},
        {"CheckBox15", K::Caption, {"Zavorra", "Weight", "Ceinture"}},
        {"CheckBox16", K::Caption, {"Gav", "BC", "GS"}},
        {"CheckBox17", K::Caption, {"Freddo", "Thermal", "Froid"}},
        {"CheckBox18", K::Caption, {"Computer", "Computer", "Ordinateur"}},
        {"CheckBox19", K::Caption, {"Profondimetro", "Depth gauge", "Profondimètre"}},
        {"CheckBox20", K::Caption, {"Erogatori", "Breathing", "Détendeurs"}},
        {"CheckBox21", K::Caption, {"Boccaglio", "Mouthpiece", "Embout"}},
        {"CheckBox22", K::Caption, {"Altro", "Other", "Autre"}},
        {"Label37", K::Caption, {"Profilo teorico", "Profile template", "Profil théorique"}},
        {"Label33", K::Caption, {"Sforzo fisico", "Workload", "Effort physique"}},
        {"Label34", K::Caption, {"Condizione termica", "Thermal comfort", "Condition thermique"}},
        {"Label35", K::Caption, {"Tipo di boccaglio", "     Problems due", "    Type d’embout"}},
        {"Label36", K::Caption, {" e problemi relativi", " to mouthpiece", " et problèmes relatifs"}},
        {"LabelCompagno",
         K::Caption,
         {"Istruttore o guida o compagno", "Instructor or divem. or buddy", "Instructeur ou guide ou compagnon"}},
        {"LabelTipo", K::Caption, {"Tipo d'immersione", "Dive type", "Type de plongée"}},
        {"LabelVento", K::Caption, {"Forza del vento", "Wind force", "Force du vent"}},
        {"LabelMare", K::Caption, {"Onde", "Waves", "Vagues"}},
        {"Label39", K::Caption, {"Data", "Date", "Date"}},
        {"Label40", K::Caption, {"Località d'immersione", "General dive location", "Localité de plongée"}},
        {"Label41", K::Caption, {"Come ti senti stamani?", "How do you feel morning?", "Comment vous sentez-vous?"}},
        {"Label42",
         K::Caption,
         {"Quanto esercizio hai fatto in 24 h?", "How much exercise 24 hours prior?", "Combien d’exercice dans 24h?"}},
        {"Label43", K::Caption, {"Hai bevuto alcolici ieri?", "Drink alcohol yesterday?", "Avez-vous bu alcool hier?"}},
        {"Label44", K::Caption, {"Posizione", "Platform", "Position"}},
        {"Label45", K::Caption, {"Ambiente", "Environment", "Milieu"}},
        {"Label46", K::Caption, {"Programma", "Program", "Programme"}},
        {"Label47", K::Caption, {"Proposito", "Purpose", "Thème"}},
        {"Label48", K::Caption, {"Dive Plan", "Dive Plan", "Dive plan"}},
        {"Label49", K::Caption, {"Tabelle usate", "Tables used", "Tables util."}},
        {"Label50", K::Caption, {"Altre tabelle", "Other tables", "Autres tables"}},
        {"Label51", K::Caption, {"Farmaci presi oggi", "Medication taken today", "Médicaments aujourd’hui"}},
        {"Label52", K::Caption, {"Nome del farmaco", "Name of medication", "Nom du médicament"}},
        {"Label53", K::Caption, {"Nome del farmaco", "Name of medication", "Nom du médicament"}},
        {"UpDownIntervallo",
         K::Hint,
         {"Modifica l'intervallo fra le immersioni (di 10 minuti)|Premere la freccia in alto per aumentare l'intervallo e "
          "la freccia in basso per diminuirlo",
          "Modify the interval between the dives (10 minutes)|Press the button to change the value",
          "Modifiez l’intervalle entre les plongées (de 10 minutes)|Cliquez sur la flèche du haut pour augmenter "
          "l’intervalle et sur celle du bas pour le diminuer"}},
        {"UpDownOraInizio",
         K::Hint,
         {"Modifica l'ora di inizio dell'immersione (di 1 minuto)|Premere la freccia in alto per aumentare l'ora e la "
          "freccia in basso per diminuirla",
          "Modify the start of dive (1 minute)|Press the button to change the value",
          "Modifiez l’heure de début de la plongée (d’1 minute)|Cliquez sur la flèche du haut pour augmenter l’heure "
          "et sur celle du bas pour la diminuer"}},
        {"UpDownDurataTotale",
         K::Hint,
         {"Modifica il tempo totale d'immersione (di 1 minuto)|Premere la freccia in alto per aumentare il tempo "
          "totale e la freccia in basso per diminuirla",
          "Modify total time of dive (1 minute)|Press the button to change the value",
          "Modifiez la durée totale de la plongée (d’1 minute)|Cliquez sur la flèche du haut pour augmenter la durée "
          "totale et sur celle du bas pour la diminuer"}},
        {"UpDownProfondita",
         K::Hint,
         {"Modifica la profondità massima d'immersione (di 10 centimetri)|Premere la freccia in alto per aumentare la "
          "profondità e la freccia in basso per diminuirla",
          "Modify maximum depth of the dive (10 centimeters)|Press the button to change the value",
          "Modifiez la profondeur max de la plongée (de 10 cm)|Cliquez sur la flèche du haut pour augmenter la "
          "profondeur et sur celle du bas pour la diminuer"}},
        {"UpDownTempoFondo",
         K::Hint,
         {"Modifica il tempo di fondo dell'immersione (di 1 minuto)|Premere la freccia in alto per aumentare il tempo "
          "di fondo e la freccia in basso per diminuirlo",
          "Modify the bottom time of dive (1 minute)|Press the button to change the value",
          "Modifiez le temps de fond de la plongée (d’1 mn)|Cliquez sur la flèche du haut pour augmenter le temps de "
          "fond et sur celle du bas pour le diminuer"}},
        {"UpDownTempAria",
         K::Hint,
         {"Modifica la temperatura esterna (di mezzo grado)|Premere la freccia in alto per aumentare la temperatura "
          "esterna e la freccia in basso per diminuirla",
          "Modify the environmental temperature (0.5 degree)|Press the button to change the value",
          "Modifiez la température ambiante (0.5 degré)|Cliquez sur la flèche du haut pour augmenter la température "
          "ambiante et sur celle du bas pour la diminuer"}},
        {"UpDownTempAcqua",
         K::Hint,
         {"Modifica la temperatura dell'acqua (di mezzo grado)|Premere la freccia in alto per aumentare la temperatura "
          "dell'acqua e la freccia in basso per diminuirla",
          "Modify the water temperature (0.5 degree)|Press the button to change the value",
          "Modifiez la température de l’eau (0.5 degré)|Cliquez sur la flèche du haut pour augmenter la température de "
          "l’eau et sur celle du bas pour la diminuer"}},
        {"UpDownPressIni",
         K::Hint,
         {"Modifica la pressione iniziale nelle bombole (di un bar)|Premere la freccia in alto per aumentare la "
          "pressione iniziale e la freccia in basso per diminuirla",
          "Modify the tanks initial pressure (1 bar)|Press the button to change the value",
          "Modifiez la pression initiale dans les bouteilles (d’1 bar)|Cliquez sur la flèche du haut pour augmenter la "
          "pression initiale et sur celle du bas pour la diminuer"}},
        {"UpDownPressFin",
         K::Hint,
         {"Modifica la pressione finale nelle bombole (di un bar)|Premere la freccia in alto per aumentare la "
          "pressione finale e la freccia in basso per diminuirla",
          "Modify the tanks final pressure (1 bar)|Press the button to change the value",
          "Modifiez la pression finale dans les bouteilles (de 10 cm)|Cliquez sur la flèche du haut pour augmenter la "
          "pression  finale et sur celle du bas pour la diminuer"}},
        {"UpDownVolume",
         K::Hint,
         {"Modifica il volume interno delle bombole (di un litro)|Premere la freccia in alto per aumentare il volume e "
          "la freccia in basso per diminuirlo",
          "Modify the tanks internal volume (1 liter)|Press the button to change the value",
          "Modifiez le volume interne des bouteilles (d’un litre)|Cliquez sur la flèche du haut pour augmenter le "
          "volume et sur celle du bas pour le diminuer"}},
        {"UpDownVentilazione",
         K::Hint,
         {"Modifica il volume di ventilazione medio (di mezzo litro al minuto)|Premere la freccia in alto per "
          "aumentare il volume di ventilazione e la freccia in basso per diminuirlo",
          "Modify the average breathing consumption (0.5 lt/')|Press the button to change the value",
          "Modifiez le volume de ventilation moyen (0.5 litre/mn)|Cliquez sur la flèche du haut pour augmenter l e "
          "volume de ventilation et sur celle du bas pour le diminuer"}},
        {"SpeedButtonOkModificheImm",
         K::Caption,
         {"Confermi le modifiche \nai dati d'immersione? ", "Do you confirm the \nchanges?",
          "Confirmez-vous les modifications \ndes données de plongée?"}},
        {"SpeedButtonOkModificheImm",
         K::Hint,
         {"Conferma le modifiche effettuate|Premere il pulsante per convalidare le modifiche rispetto ai dati già "
          "registrati che sono state appena effettuate",
          "It confirms the changes carried out|Press the button to validate the changes with respect to the data "
          "already recorded that just were carried out",
          "Confirmez les modifications effectuées|Cliquez sur le bouton afin de valider les modifications à peine "
          "effectuées"}},
        {"SpeedButtonOkModificheGio",
         K::Caption,
         {"Confermi le modifiche \nai dati giornalieri?", "Do you confirm the \nchanges?",
          "Confirmez-vous les modifications \ndes données journalières?"}},
        {"SpeedButtonOkModificheGio",
         K::Hint,
         {"Conferma le modifiche effettuate|Premere il pulsante per convalidare le modifiche rispetto ai dati già "
          "registrati che sono state appena effettuate",
          "Confirms the changes|Press the button to validate them",
          "Confirmez les modifications effectuées|Cliquez sur le bouton afin de valider les modifications à peine "
          "effectuées"}},
        {"SpeedButtonDop", K::Caption, {"", "", ""}},
        {"SpeedButtonDop",
         K::Hint,
         {"Apre la finestra \"Rilevamenti doppler ed eventuali sintomi\"|Premere il pulsante per accedere alla "
          "finestra \"Rilevamenti doppler ed eventuali sintomi\"",
          "Opens the window \"Doppler recordings and symptoms\"|Press the button to enter the window \"Doppler "
          "recordings and symptoms\"",
          "Ouvre la fenêtre \"Enregistrements doppler et symptômes\"|Cliquez sur le bouton pour acceder à la fenêtre "
          "\"Enregistrements doppler et symptômes\""}},
        {"SpeedButtonProfile", K::Caption, {"", "", ""}},
        {"SpeedButtonProfile",
         K::Hint,
         {"Ingrandisce la finestra \"Profilo dell'immersione\"|Premere il pulsante per ingrandire la finestra "
          "\"Profilo dell'immersione\"",
          "Maximise the window \"Dive profile\"|Press the button to maximise the window \"Dive profile\"",
          "Agrandisse la fenêtre \"Profil de la plongée\"|Cliquez sur le bouton pour agrandir la fenêtre \"Profil de "
          "la plongée\""}},
        {"SpeedButtonOss", K::Caption, {"", "", ""}},
        {"SpeedButtonOss",
         K::Hint,
         {"Apre la finestra \"Rilevamenti ambientali e biologici\"|Premere il pulsante per accedere alla finestra "
          "\"Rilevamenti ambientali e biologici\"",
          "Opens the window \"Environmental and biological surveys\"|Press the button to enter the window "
          "\"Environmental and biological surveys\"",
          "Ouvre la fenêtre \"Relevés environnementaux et biologiques\"|Cliquer sur le bouton  pour accéder à la "
          "fenêtre \"Relevés environnementaux et biologiques\""}},
        {"SpeedButtonReb",
         K::Hint,
         {"Apre la finestra \"Rebreather\"|Premere il pulsante per accedere alla finestra \"Rebreather\"",
          "Opens the window \"Rebreather\"|Press the button to enter the window \"Rebreather\"",
          "Ouvre la fenêtre \"Rebreather\"|Cliquer sur le bouton pour accéder à la fenêtre \"Rebreather\""}},
        {"CheckListBoxImmPers",
         K::Hint,
         {"Data e ora di programmazione delle immersioni|Fare click sulla data e ora per aprire la scheda dell'immersione",
          "Date and hour of planning of the dive|Click on the date and hour in order to open the daily log",
          "Date et heure de programmation des plongées|Cliquez sur la date et l’heure pour ouvrir la fiche de "
          "plongée"}},
        {"CheckListBoxScheGior",
         K::Hint,
         {"Data di effettuazione delle immersioni|Fare click sulla data per aprire la scheda giornaliera",
          "Date of dive|Click on the date in order to open the daily log",
          "Date à la quelle a eu lieu la plongée|Cliquez sur la date pour ouvrir la fiche journalière"}},
        {"MemoCartella",
         K::Hint,
         {"Cartella dei files provvisori|Contiene il percorso completo per trovare la cartella personale in cui "
          "verranno inseriti i files provvisori relativi al sub",
          "Folder of the temporary files|Contains the directory in order to find the personal diver including the "
          "temporary files of the diver",
          "Dossier des fichiers provisoires|Contient le parcours complet pour retrouver le dossier personnel dans "
          "lequel les fichiers provisoires concernant le plongeur seront insérés"}},
        {"CheckListBoxFileCo",
         K::Hint,
         {"Files prodotti da computers subacquei|Contiene il percorso completo per trovare i files prodotti da "
          "computers subacquei relativi al sub",
          "Files produced by dive computer|Contains the complete directory for the dive computer files of the the "
          "diver",
          "Fichiers produits par des ordinateurs de plongée|Contient le parcours complet pour trouver les fichiers "
          "produits par les ordinateurs de plongée concernant le plongeur"}},
        {"CheckListBoxFileDo",
         K::Hint,
         {"Files prodotti da rilevatori doppler|Contiene il percorso completo per trovare i files prodotti da "
          "rilevatori doppler relativi al sub",
          "Files produced by the doppler device|Contains the directory for the doppler files of the diver",
          "Fichiers produits par les appareils doppler|Contient le parcours complet pour les fichiers produits par les "
          "appareils doppler concernant le plongeur"}},
        {"SpeedButtonvCard", K::Caption, {"Elenco immersioni", "List of the dives", "Liste des plongées"}},
        {"SpeedButtonvCard",
         K::Hint,
         {"Fare click qui per aprire con Microsoft Outlook la scheda contenente l'elenco delle immersioni "
          "effettuate|Permette di vedere la scheda del contatto relativo a questo sub che contiene, nelle note, "
          "l'elenco delle immersioni effettuate",
          "Press here in order to open with Microsoft Outlook the list of the dives of this diver|It allows to open "
          "with Microsoft Outlook the list of the dives of this diver",
          "Cliquez pour ouvrir avec Microsoft Outlook la fiche dans laquelle se trouve la liste des plongées "
          "effectuées|Permet de visualiser la fiche du contact relatif à ce plongeur qui contient, dans les notes, la "
          "liste des plongées effectuées"}},
        {"SpeedButtonPassword", K::Caption, {"Password personale", "Personal password", "Mot de passe personnel"}},
        {"SpeedButtonPassword",
         K::Hint,
         {"Fare click qui per inserire una password personale per questo sub|Permette di impostare una password "
          "personale che verrà richiesta ogniqualvolta si voglia accedere ai dati di quel subacqueo",
          "Click to add password personal of this diver|It allows to set up a personal password which will be required "
          "when you access the data of the scuba diver",
          "Cliquez pour insérer un mot de passe personnel pour ce plongeur|Permet de définir un mot de passe personnel "
          "qui sera demandé à chaque fois que l’on voudra accéder aux données de ce plongeur"}},
        {"SpeedButtonDiving", K::Caption, {"Dati aggiuntivi", "Additional data", "Données supplémentaires"}},
        {"SpeedButtonDiving",
         K::Hint,
         {"Fare click qui per inserire i dati aggiuntivi necessari per i centri d'immersione|Permette di introdurre "
          "dati aggiuntivi necessari per la gestione amministrativa dei centri d'immersione",
          "Click to add additional requireds data for the administrative management of the dive center|It allows to "
          "introduce additional requireds data for the administrative management of the dive center",
          "Cliquez ici pour insérer les données supplémentaires nécessaires aux centres de plongée|Permet d’insérer "
          "des données supplémentaires nécessaire à la gestion administrative des centres de plongée"}},
        {"UpDownSub",
         K::Hint,
         {"Mantenere premuto questo pulsante per passare al sub precedente o successivo|Permette di passare al sub "
          "precedente o successivo, se non protetti da password ",
          "Press this button in order to pass to previous or next diver|It allows to pass to previous or next diver, "
          "if not protected from password ",
          "Tenez le bouton enfoncé pour passera au plongeur précédent ou suivant|Permet de passer au plongeur "
          "précédent ou suivant, si celui-ci n’est pas protégé par un mot de passe"}},
    };
    // A reference to the static table, not a copy: it stays valid until the program ends and every
    // call returns the same object. It is const, so a caller that needs a changed text must copy
    // the entry first.
    return texts;
}

}  // namespace research
