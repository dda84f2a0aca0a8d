// The frame's captions and hints in the three languages; the one of LanguageIndex is shown. Menu items linked
// to an action, and the tool buttons of an action, show the action's caption and hint.
#include "app/Main.h"
#include "common/Language.h"

using namespace common;

namespace app {

// Gives the main window, its menu actions and one tool button their texts in the current language.
// Each statement passes three literals to Slots in the fixed order Italian, English, French and
// hands the result to the caption or hint of one object. No statement reads what an earlier one
// wrote, so the order of the blocks carries no meaning. The method keeps no state of its own, and
// running it again writes the same properties anew. The texts follow two VCL conventions that a
// translation must keep: an ampersand in a caption and a vertical bar in a hint.
void TMainForm::SetCaptionsAndHints() {
    // The call has no object before it, so it sets the title of the frame itself.
    SetCaption(Slots("Simulatore di immersioni subacquee", "Dives simulator", "Simulateur de plongées sous-marines"));
    // The text starts with the bar, so the short half is empty: resting the mouse on the frame
    // brings up no popup, and just the long half is left for a status line. Without the leading
    // bar the whole sentence would also pop up as a tooltip.
    SetHint(
        Slots("|Se non sai come usare il programma premi il tasto F1 oppure il pulsante col ? che si trova sulla barra "
              "degli strumenti ...",
              "|Press F1 key or ? button to continue ...",
              "|Si vous ne savez pas comment utiliser le programme, appuyer sur la touche F1 ou le bouton ? sur la "
              "barre d'instruments ..."));
    // In a caption the ampersand is not displayed; it underlines the next letter and makes it the
    // keyboard shortcut. "&File" shows as File and opens with Alt+F. A literal ampersand would
    // have to be written twice.
    File1.SetCaption(Slots("&Archivio", "&File", "&Archive"));
    // A hint without a bar serves as both the short and the long text. The top-level entries
    // File1, Edit1, Window1 and Help1 use this form, while the commands below them give two
    // halves.
    File1.SetHint(Slots("Comandi relativi ai files", "Files commands", "Commandes relatives aux fichiers"));
    FileNew1.SetCaption(Slots("&Nuova immersione", "&New simulated dive", "&Nouvelle plongée"));
    // The bar splits a hint in two: the part before it is the popup text, the part after it the
    // longer description for a status line. In English the popup reads "Create a new dive" and the
    // long text starts at "Create the profile". Each of the three languages needs its own bar, as
    // one literal is used at a time.
    FileNew1.SetHint(
        Slots("Crea una nuova immersione|Crea in una finestra il profilo di una nuova immersione simulata e lo "
              "registra in un file",
              "Create a new dive|Create the profile of a new simulated dive and save it in a file",
              "Créez une nouvelle plongée|Créez dans une fenêtre le profil d'une nouvelle plongée simulée et "
              "enregistrez-le dans un fichier"));
    FileOpen1.SetCaption(Slots("Apre un'&immersione", "&Open a dive", "&Ouvrez une plongée"));
    // Adjacent literals are joined by the compiler with nothing between them, so the space at a
    // break must stand inside one of the pieces, as after "già " here. The commas are what
    // separates the languages: dropping one would fuse two translations into one argument and
    // leave Slots with two.
    FileOpen1.SetHint(
        Slots("Apre un'immersione già registrata|Apre una finestra in cui visualizza il profilo di un'immersione già "
              "precedentemente registrato in un file",
              "Open a dive recorded|Open a window in order to look the profile of a dive saved",
              "Ouvrez une plongée déjà enregistrée|Ouvrez une fenêtre afin de visualiser le profil de plongée "
              "enregistré précédement dans un fichier"));
    FileClose1.SetCaption(Slots("&Chiude l'immersione", "&Close", "&Fermez la plongée"));
    // The short half names the dive and the long half the window, as the command works on the
    // active profile window. The timer runs the same handler, FileClose1Execute, when the series
    // computation closes its profiles one by one.
    FileClose1.SetHint(
        Slots("Chiude l'immersione visualizzata|Chiude la finestra attiva che contiene il profilo dell'immersione "
              "visualizzata",
              "Close the showed dive|Close the active window that contains the profile of the dive",
              "Fermez la plongée visualisée|Fermez la fenêtre active qui contient le profil de la plongée visualisée"));
    // Italian marks the P inside "Stampa", and English the P of "Print"; the English setup entry
    // that follows therefore uses another letter.
    FilePrint.SetCaption(Slots("Stam&pa un rapporto", "&Print a report", "&Imprimez un rapport"));
    FilePrint.SetHint(Slots(
        "Stampa un rapporto|Stampa un rapporto sull'immersione visualizzata e contenuta nella finestra attiva",
        "Print a report|Print a report of this dive",
        "Imprimez un rapport|Imprimez un rapport sur la plongée visualisée qui se trouve dans la fenêtre active"));
    // English marks the R of "Print", since P already belongs to "&Print a report". With the same
    // letter on both, the key would move between the two entries instead of running one.
    FilePrintSetup.SetCaption(Slots("&Formato di Stampa", "P&rint Setup", "&Format d'impression"));
    FilePrintSetup.SetHint(
        Slots("Formato di stampa|Imposta i parametri della stampante ed il formato del foglio",
              "Print Setup|Set up the parameters of the print and the format of the sheet",
              "Format d'impression|Réglez les paramètres de l'imprimante et le format de la feuille"));
    FileMetods.SetCaption(Slots("&Metodi di calcolo della decompressione",
                                "&Methods of calculation of the decompression",
                                "&Méthodes de calcul de la décompression"));
    FileMetods.SetHint(
        Slots("Metodi di calcolo|Mostra le costanti che definiscono i vari possibili metodi matematici utilizzabili "
              "per il calcolo della decompressione",
              "Methods of calculation|Show the constants in order to define the mathematical methods for the "
              "decompression calculation",
              "Méthodes de calcul|Montrez les constantes qui définissent les différentes méthodes mathématiques "
              "utilisables pour le calcul de la décompression"));
    FileTables.SetCaption(Slots("&Tabelle di decompressione", "Decompression &tables", "&Tables de décompression"));
    FileTables.SetHint(
        Slots("Tabelle di decompressione|Mostra varie tabelle utilizzabili per la programmazione preventiva della "
              "decompressione",
              "Decompression tables|Show the tables to use  for the calculation of the decompression",
              "Tables de décompression|Montrez les différentes tables utilisables pour la programmation préventive de "
              "la décompression"));
    // Italian marks the L of "Moduli" because M is the key of "&Metodi di calcolo della
    // decompressione" in the same group of commands. English takes the B of Benthica.
    FileForms.SetCaption(Slots("Modu&li d'immersione e KEL Benthica", "Dive forms and KEL &Benthica",
                               "&Formulaires de plongée et KEL Benthica"));
    FileForms.SetHint(
        Slots("&KEL Benthica|Compila i moduli per i libretti delle immersioni ed i moduli in formato digitale per il "
              "progetto KEL Benthica",
              "&KEL Benthica|Fill in the forms for dive logbook and the digital forms for the project KEL Benthica",
              "&KEL Benthica|Remplissez les formulaires pour les livrets des plongées et les formulaires pour le "
              "projet KEL Benthica"));
    // The French text has no ampersand, which leaves O to "&Ouvrez une plongée".
    FileOptions.SetCaption(Slots("Op&zioni ...", "Op&tions ...", "Options ..."));
    // The long half lists what the options cover, so it has to be kept in step with the dialog in
    // all three languages. UpdateCommandStates disables this action while a profile window is
    // active, and enables it again when there is none.
    FileOptions.SetHint(
        Slots("Opzioni|Imposta le opzioni generali del programma (lingua, unità di misura delle pressioni e modalità "
              "di risalita)",
              "Options|General set up of the program (language, unity of measure of the pressures and other modality)",
              "Options|Réglez les options générales du programme (langue, unité de mesure des pressions et modalité de "
              "remontée)"));
    // The English X gives the customary key sequence Alt+F, X.
    FileExit1.SetCaption(Slots("&Esce dal programma", "E&xit", "&Quittez le programme"));
    FileExit1.SetHint(Slots("Esce dal programma|Chiude tutte le finestre ed esce dal programma",
                            "Exit|Close all the windows and exit",
                            "Quittez le programme|Fermez toutes les  fenêtres et quittez le programme"));
    Edit1.SetCaption(Slots("&Modifica", "&Edit", "&Modifiez"));
    Edit1.SetHint(Slots("Comandi di modifica", "Edit commands", "Commandes de modification"));
    EditCut1.SetCaption(Slots("&Taglia", "Cu&t", "&Coupez"));
    EditCut1.SetHint(
        Slots("Taglia selezioni di testo dal rapporto|Taglia la porzione di testo eventualmente già selezionata nel "
              "rapporto e la trasferisce negli appunti",
              "Cut|Cut the selection and paste into the note",
              "Coupez sélections de texte du rapport|Coupez la portion de texte que vous avez éventuellement déjà "
              "sélectionnée dans le rapport et transférez-la dans le bloc-notes"));
    // "Copiez" and "Collez" carry no mark in French, so C remains the key of "&Coupez" alone.
    EditCopy1.SetCaption(Slots("&Copia", "&Copy", "Copiez"));
    EditCopy1.SetHint(
        Slots("Copia selezioni di testo dal rapporto|Copia la porzione di testo eventualmente già selezionata nel "
              "rapporto e la trasferisce negli appunti",
              "Copy|Copy the selection and paste it in the note",
              "Copiez sélections de texte du rapport|Copiez la portion de texte que vous avez éventuellement déjà "
              "sélectionnée dans le rapport et transférez-la dans le bloc-notes"));
    EditPaste1.SetCaption(Slots("&Incolla", "&Paste", "Collez"));
    EditPaste1.SetHint(
        Slots("Incolla selezioni di testo nel rapporto|Incolla nel rapporto la porzione di testo eventualmente "
              "contenuta negli appunti",
              "Paste|Paste the content in the note",
              "Collez sélections de texte du rapport|Collez la portion de texte que vous avez éventuellement déjà "
              "sélectionnée dans le rapport et transférez-la dans le bloc-notes"));
    // In English the four top-level entries use F, E, W and H, one letter each.
    Window1.SetCaption(Slots("&Finestre", "&Windows", "&Fenêtres"));
    Window1.SetHint(Slots("Comandi relativi alle finestre", "Windows commands", "Commandes relatives aux fenêtres"));
    WindowCascade1.SetCaption(Slots("&Finestre in &cascata", "&Cascade", "&Fenêtres en cascade"));
    WindowCascade1.SetHint(
        Slots("Dispone le finestre in cascata l'una sull'altra|Dispone le finestre in cascata l'una sull'altra con le "
              "prime coperte dalle successive",
              "Arrange the windows in cascade the an on the other|Arrange the windows in cascade the an on the other "
              "with the first covers from the following",
              "Disposez les fenêtres en cascade l'une sur l'autre|Disposez les fenêtres en cascade l'une sur l'autre, "
              "les premières recouvertes par les successives"));
    // Horizontal describes the shape of each window, not the direction in which they follow one
    // another: the windows become wide strips, one above the other, which is what the Italian and
    // French captions say.
    WindowTileHorizontal1.SetCaption(
        Slots("Finestre disposte una s&opra l'altra", "Tile &Horizontally", "Fenêtres disposées l'une sur l'autre"));
    WindowTileHorizontal1.SetHint(Slots(
        "Dispone le finestre una sopra l'altra|Dispone le finestre una sopra l'altra senza che si coprano l'una con "
        "l'altra",
        "Arrange the windows an above the other|Arrange the windows an above the other without they cover themselves "
        "the a with the other",
        "Disposez les fenêtres l'une sur l'autre| Disposez les fenêtres une sur l'autre sans qu'elles se recouvrent"));
    // The counterpart of the horizontal tiling: tall windows side by side. When editing, keep the
    // two pairs of texts apart, as they differ in few words.
    WindowTileVertical1.SetCaption(Slots("Finestre disposte una di fia&nco all'altra", "Tile &Vertically",
                                         "Fenêtres disposées l'une à coté de l'autre"));
    WindowTileVertical1.SetHint(
        Slots("Dispone le finestre una di fianco all'altra|Dispone le finestre una di fianco all'altra senza che si "
              "coprano l'una con l'altra",
              "Arrange the windows an of side to the other|Arrange the windows an of side to the other without they "
              "cover themselves the a with the other",
              "Disposez les fenêtres une à coté de l'autre| Disposez les fenêtres une à coté de  l'autre sans qu'elles "
              "se recouvrent"));
    WindowMinimizeAll1.SetCaption(Slots("Finestre ridotte alla minima dimensione", "&Minimize All",
                                        "Fenêtres réduites à la plus petite dimension"));
    WindowMinimizeAll1.SetHint(
        Slots("Finestre ridotte alla minima dimensione|Riduce tutte le finestre alla dimensione minima",
              "Windows reduced to the least dimension|Reduce all the windows to the least dimension",
              "Fenêtres réduites à la plus petite dimension |Réduisez toutes les fenêtres à la plus petite dimension"));
    WindowArrangeAll1.SetCaption(Slots("Finestre tutte predisposte", "&Arrange All", "Fenêtres prédisposées"));
    WindowArrangeAll1.SetHint(Slots(
        "Finestre tutte predisposte|Posiziona tutte le finestre in modo che siano parzialmente visibili",
        "Windows all predisposed|Place all the windows so that they are partially visible",
        "Fenêtres prédisposées|Positionnez toutes les fenêtres de façon à ce qu'elles soient en partie visibles"));
    Help1.SetCaption(Slots("&Aiuti", "&Help", "&Aide"));
    Help1.SetHint(Slots("Comandi relativi agli aiuti in linea ed alle informazioni sul programma", "Help commands",
                        "Commandes relatives aux aides en ligne et aux informations sur le programme"));
    HelpContents1.SetCaption(Slots("&Sommario degli aiuti in linea", "&Contents", "&Sommaire des aides en ligne"));
    HelpContents1.SetHint(
        Slots("Mostra il sommario degli aiuti in linea|Mostra la Guida di Windows relativa al programma aperta sulla "
              "pagina sommario",
              "Help contents|Show help on line",
              "Montrez le sommaire des aides en lignes|Montrez le Guide de Windows relatif au programme ouvert sur la "
              "page sommaire"));
    HelpTopicSearch1.SetCaption(Slots("I&ndice degli aiuti in linea", "&Topic Search", "&Index des aides en ligne"));
    HelpTopicSearch1.SetHint(
        Slots("Mostra l'indice degli aiuti in linea|Mostra la Guida di Windows relativa al programma aperta sulla "
              "pagina indice",
              "Show Help Topic Search|Show help topic search",
              "Montrez l'index des aides en lignes|Montrez le Guide de Windows relatif au programme ouvert sur la page "
              "sommaire"));
    HelpOnHelp1.SetCaption(
        Slots("C&ome usare gli aiuti in linea", "&Help on Help", "&Coment utiliser les aides en ligne"));
    HelpOnHelp1.SetHint(
        Slots("Mostra come usare gli aiuti in linea|Mostra le informazioni su come usare la Guida di Windows",
              "Show how to use help|Show instructions of help on line",
              "Montrez comment utiliser les aides en ligne|Montrez les informations sur la façon d'utiliser le Guide "
              "de windows"));
    // Italian marks the U of "Guida", which none of the other Italian help captions uses: they
    // take S, N, O and I.
    HelpGuiRap1.SetCaption(Slots("G&uida Rapida", "&Fast Help", "&Guide rapide"));
    HelpGuiRap1.SetHint(Slots("Abilita la Guida Rapida|Abilita la modalità Guida Rapida",
                              "Enable fast help|Enable the fast help",
                              "Activez le guide Rapide|Activez le mode Guide Rapide"));
    ModificaOperatore.SetCaption(Slots("Modifica Operatore", "Change the researcher", "Modification du chercheur"));
    ModificaOperatore.SetHint(Slots("Modifica Operatore|Modifica il codice identificativo dell'operatore",
                                    "Change the researcher|Change the researcher",
                                    "Modification du chercheur|Modifie le chercheur"));
    ChiusuraForzata1.SetCaption(Slots("Eliminazione Forzata", "Delete all", "Elimination forcée"));
    // The popup merely repeats the caption; that the command deletes a session's collected data is
    // told by the long half alone. A shortened translation must keep that part.
    ChiusuraForzata1.SetHint(
        Slots("Eliminazione Forzata|Elimina completamente un'eventuale sessione di raccolta dati nel caso che questa "
              "blocchi l'esecuzione del programma",
              "Delete all|If you have same hardware or software problems, delete this session data collected",
              "Elimination forcée|Eliminez complètement une éventuelle session de récolte de données dans le cas où "
              "celle-ci bloquerait l'exécution du programme"));
    Aggiornamenti1.SetCaption(Slots("Aggiornamenti Online", "Updates Online", "Mises à jour en ligne"));
    Aggiornamenti1.SetHint(Slots("Aggiornamenti Online|Permette l'aggiornamento del programma via internet",
                                 "Updates Online|Update the program online",
                                 "Mises à jour en ligne|Mit à jour le programme en ligne"));
    DomandeFrequenti1.SetCaption(Slots("Domande Frequenti Online", "Faqs Online", "Questions fréquentes en ligne"));
    // English and French add that the pages are in Italian, and the Italian text needs no such
    // note. The support and information entries below do the same, while the online update above
    // has none.
    DomandeFrequenti1.SetHint(
        Slots("Domande Frequenti Online|Permette di consultare le domande più comuni sul programma via internet",
              "Faqs Online|Faqs Online (Italian Only)",
              "Demandes fréquentes en ligne|Permet de consulter les questions les plus fréquentes sur le programme via "
              "internet (Italien)"));
    ProblemiRiscontrati1.SetCaption(Slots("Assistenza Online", "Support Online", "Assistance en ligne"));
    ProblemiRiscontrati1.SetHint(
        Slots("Assistenza Online|Permette di inviare richieste di assistenza via internet",
              "Support Online|Support Online (Italian Only)",
              "Assistance en ligne|Permet d'envoyer les demandes d'assistance via internet (Italien)"));
    SitoWebSupporto1.SetCaption(Slots("Informazioni Online", "Informations Online", "Informations en ligne"));
    SitoWebSupporto1.SetHint(
        Slots("Informazioni Online|Fornisce informazioni dettagliate sul programma via internet",
              "Informations Online|Informations Online (Italian Only)",
              "Informations en ligne|Fournit des informations détaillées sur le programme via internet (Italien)"));
    HelpAbout1.SetCaption(Slots("&Informazioni sul programma", "&About", "&Informations sur le programme"));
    HelpAbout1.SetHint(
        Slots("Mostra le informazioni sul programma|Mostra le informazioni sul programma, l'autore, il numero di "
              "versione ed il copyright",
              "About|Show program informations, version number and copyright",
              "Montrez les informations sur le programme|Montrez les informations sur le programme, l'auteur, le "
              "numéro de version et le copyright"));
    // This text is set on a button directly, not on an action, so no menu entry shares it, and no
    // caption is set with it. Both halves are the same sentence, so the popup and the long text
    // read alike.
    ToolButton23.SetHint(
        Slots("Invia i dati al centro di elaborazione dati|Invia i dati al centro di elaborazione dati",
              "Sent the data to data-processing center|Sent the data to data-processing center",
              "Envoyez les données au centre d'élaboration de données|Envoyez les données au centre d'élaboration de "
              "données"));
}

}  // namespace app
