/*
 * Runs the modal-style options window and saves what it changes. Showing the form fills four radio
 * groups from shared state, activation decides whether the language page may be used, and OK
 * copies the selections back and writes them to the registry. A language change also needs a yes
 * to leaving the program; then the table of field defaults is translated and its file rewritten.
 * Six further switches live in a popup menu reachable in diagnostic mode, and they change the
 * shared flags at once, independently of OK and Cancel.
 */
#include "app/Options.h"

#include "app/Settings.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "research/session/ElencoAltreSessioni.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace app {

vcl::LazyForm<TOptionsForm> OptionsForm;
// Language index in force when the window was last shown. OK compares the new selection with it
// and falls back to it when the restart is declined, so FormShow must run before OKBtnClick.
int LanguageAtShow = 0;
// Language index taken at the last OK. It keeps the user's selection even when the restart is
// declined, so it can differ from the index in shared state.
int PickedLanguage = 0;

namespace {

// The constant exists for its initializer: evaluating it during static initialization registers a
// reset callback that puts both language indices back to 0.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        LanguageAtShow = 0;
        PickedLanguage = 0;
    });
    return true;
}();

// The options' texts go through the slots, as every three-language text of the window does.
std::string Say(const Text3& t) {
    return Slots(t);
}

// The position in this table is the value kept in UnitIndex and written to the registry as a
// number, so "bar" is 2 and "psi" is 7. Reordering the rows would give settings already stored
// another meaning; FormShow also passes the row count, 8, by hand.
const Text3 kPressureItems[8] = {
    {"chilogrammi su centimetro quadrato (kcq)", "kilograms square centimeter (ksc)",
     "kilogrammes par centimètre carré (kcq)"},
    {"atmosfere (atm)", "atmospheres (atm)", "atmosphère (atm)"},
    {"bar (bar)", "bar (bar)", "bar (bar)"},
    {"etto pascal (hpa)", "etto pascal (hpa)", "hectopascal (hpa)"},
    {"metri di mercurio (mhg)", "meters of Hidrargilium (mhg)", "mètres de mercure (mhg)"},
    {"metri di acqua dolce (mad)", "meters of fresh water (mfw)", "mètres d'eau douce (mad)"},
    {"metri di acqua di mare (mam)", "meters of sea water (msw)", "mètres d'eau de mer (mam)"},
    {"libbre su pollice quadrato (psi)", "pounds square inch (psi)", "livres par pouce carré (psi)"},
};

// Row number equals AscentType: 0 is disabled, 1 is enabled.
const Text3 kAscentItems[2] = {
    {"Modalità di Risalita Automatica Disabilitata", "Automatic mode of ascent disabled",
     "Modalité de remontée automatique désactivée"},
    {"Modalità di Risalita Automatica Abilitata", "Automatic mode of ascent enabled",
     "Modalité de remontée automatique activée"},
};

// Row number equals CoordinatesFormat. Both samples show the same position: 5 seconds divided by
// 60 is 0.083 minutes, so 43° 43' 05,00" becomes 43° 43,083'.
const Text3 kCoordinateItems[2] = {
    {"Gradi, Primi, Secondi e Centesimi di Secondo (Es: 43° 43' 05,00\" N)",
     "Degreee, Minute, Second and Cent of Second (Es: 43° 43' 05,00\" N)",
     "Degrés, Premiers, Secondes et Centièmes de Sec(Es: 43° 43' 05,00\" N)"},
    {"Gradi, Primi e Millesimi di Primo (Es: 43° 43,083' N)",
     "Degree, Minute and Thousandth of Minute(Es: 43° 43,083' N)",
     "Degrés, Premiers, et Millièmes de Premier(Es: 43° 43,083' N)"},
};

// The language items are the same in every interface language.
const char* const kLanguageNotes[3] = {" (la profondità è misurata in metri)", " (the depth is measured in feet)",
                                       " (la profondeur est mesurée en mètres)"};

// Appended to the language group's caption while the language page is disabled, to tell the user
// how to get it back.
const Text3 kLockedNote = {" (per modificarla chiudi prima le sessioni)",
                           " (in order to modify close all the sessions)",
                           " (afin de la modifier, fermez les sessions)"};

// Pointers to members let one index select a flag in whichever OptionFlags object is at hand. The
// order must match kSwitchTitles, kSwitchedOff, kSwitchedOn and the menu items Opzione1 to
// Opzione6: index 3, for example, is XmlOfAllDives, its title speaks of gfs files, and Opzione4
// toggles it.
bool shared::OptionFlags::*const kSwitches[6] = {
    &shared::OptionFlags::GradientsOnPartialPressure, &shared::OptionFlags::ManualInitialTensions,
    &shared::OptionFlags::SmartTrakSingleDiveImport,  &shared::OptionFlags::XmlOfAllDives,
    &shared::OptionFlags::Dl7XmlTranslation,          &shared::OptionFlags::ModifyClosedSessionAllowed,
};

// Menu titles without their state; PopupMenuPopup appends the state suffix, which brings its own
// leading space.
const Text3 kSwitchTitles[6] = {
    {"Calcolo dei gradienti rispetto alla pressione parziale",
     "Elaboration of the gradients in respect of the partial pressure",
     "Calcul des gradients par rapport à la pression partielle"},
    {"Impostazione manuale delle tensioni iniziali", "Manually set up of the initial tensions",
     "Réglage manuel des tensions initiales"},
    {"Importazione delle singole immersioni da SmartTrak", "Import of the single dives from SmartTrak",
     "Importation de chaque plongée depuis SmartTrak"},
    {"Traduzione automatica dei files gfs in xml", "Automatic traslation of the files gfs in  xml",
     "Traduction automatique des fichiers gfs en xml"},
    {"Traduzione automatica dei files zxl e zxu in xml", "Automatic traslation of the files zxl and zxu in xml",
     "Traduction automatique des fichiers zxl et zxu en xml"},
    {"Modifica di una sessione già chiusa", "Modify of a data collection session already closed",
     "Modification d'une session déjà fermée"},
};

// The first switch's states agree with "calcolo" (masculine), the others' with their feminine titles.
const Text3 kStateOn[2] = {{" (abilitato)", " (enabled)", " (activé)"}, {" (abilitata)", " (enabled)", " (activée)"}};
// Indexed by gender like kStateOn: 0 for the masculine form, 1 for the feminine. The English text
// is the same in both rows.
const Text3 kStateOff[2] = {{" (disabilitato)", " (disabled)", " (désactivé)"},
                            {" (disabilitata)", " (disabled)", " (désactivée)"}};

// Messages shown after a switch has gone from on to off, indexed as kSwitches.
const Text3 kSwitchedOff[6] = {
    {"Il calcolo dei gradienti rispetto alla pressione parziale è stato disabilitato.",
     "The calculation of the gradient regarding the partial pressure has been disabled.",
     "Le calcul des gradients par rapport à la pression partielle a été désactivé."},
    {"La possibilità di impostare manualmente le tensioni iniziali è stata disabilitata.",
     "Manually set up of the initials tensions manually has been disabled.",
     "La possibilité de régler manuellement les tensions initiales a été désactivée."},
    {"La possibilità di importare singole immersioni in formato testo dal programma SmartTrak è stata disabilitata.",
     "The import of single dives in format text from the SmartTrak program has been disabled.",
     "La possibilité d'importer chaque plongée au format texte du programme SmartTrak a été désactivée."},
    {"La possibilità di tradurre in formato xml tutte le immersioni in formato gfs man mano che vengono aperte è "
     "stata disabilitata.",
     "The possibility to translate in xml format all the dives in gfs format has been disabled.",
     "La possibilité de traduire au format texte toutes les plongées au format gfs, au fur et à mesure qu'elles "
     "sont ouvertes, a été désactivée."},
    {"La possibilità di tradurre in formato xml tutte le immersioni in formato zxl e zxu man mano che vengono aperte "
     "è stata disabilitata.",
     "The possibility to translate in xml format all the dives in zxl and zxu format has been disabled.",
     "La possibilité de traduire au format xml toutes les plongées au format zxl et zxu, au fur et à mesure "
     "qu'elles sont ouvertes, a été désactivée."},
    {"La possibilità di modificare una sessione già chiusa è stata disabilitata.",
     "The possibility to modify a closed data collection session has been disabled.",
     "La possibilité de modifier une session dèjà fermée a été désactivée."},
};

// Counterpart of kSwitchedOff for a switch that has just been turned on, in the same order.
const Text3 kSwitchedOn[6] = {
    {"Il calcolo dei gradienti rispetto alla pressione parziale è stato abilitato ora.",
     "The calculation of the gradient regarding the partial pressure has been enabled now.",
     "Le calcul des gradients par rapport à la pression partielle a maintenant été activé."},
    {"La possibilità di impostare manualmente le tensioni iniziali è stata abilitata ora.",
     "Manually set up of the initials tensions has been enabled.",
     "La possibilité de régler manuellement les tensions initiales a maintenant été activée."},
    {"La possibilità di importare singole immersioni in formato testo dal programma SmartTrak è stata abilitata ora.",
     "The import of the single dives in format text from the SmartTrak program has been enabled now.",
     "La possibilité d'importer chaque plongée au format texte du programme SmartTrak a été activée maintenant."},
    {"La possibilità di tradurre in formato xml tutte le immersioni in formato gfs man mano che vengono aperte è "
     "stata abilitata ora.",
     "The possibility to translate in xml format all the dives in gfs format has been enabled now.",
     "La possibilité de traduire au format texte toutes les plongées au format gfs, au fur et à mesure qu'elles "
     "sont ouvertes, a été activée maintenant."},
    {"La possibilità di tradurre in formato xml tutte le immersioni in formato zxl e zxu man mano che vengono aperte "
     "è stata abilitata ora.",
     "The possibility to translate in xml format all the dives in zxl and zxu format has been enabled now.",
     "La possibilité de traduire au format xml toutes les plongées au format zxl et zxu, au fur et à mesure "
     "qu'elles sont ouvertes, a été activé maintenant."},
    {"La possibilità di modificare una sessione già chiusa è stata abilitata ora.",
     "The possibility to modify a closed data collection session has been enabled now.",
     "La possibilité de modifier une session dèjà fermée a été activée maintenant."},
};

// The ballast and visibility defaults stay as stored.
constexpr int kUntranslatedDefaults[2] = {91, 94};

// The index a radio group shows, or `current` when it shows none.
int Picked(const vcl::TRadioGroup& group, int current) {
    // A radio group with nothing selected reports -1. Falling back to the current value keeps that
    // -1 out of the shared settings and the registry, while a selection of 0 still counts as a
    // real choice.
    return group.ItemIndex() >= 0 ? group.ItemIndex() : current;
}

}  // namespace

// Builds the fixed layout and wires the events. The radio groups stay empty here and the Italian
// button caption is provisional, because the texts depend on the interface language and FormShow
// sets them at each showing.
TOptionsForm::TOptionsForm() {
    SetName("OptionsForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(480);
    SetClientHeight(300);

    Panel2.SetAlign(vcl::alBottom);
    Panel2.SetHeight(41);
    Panel2.SetBevelOuter(vcl::bvNone);
    OKBtn.SetBounds(237, 8, 75, 25);
    OKBtn.SetCaption("OK");
    // Default and Cancel make the Enter and Esc keys act as these two buttons.
    OKBtn.SetDefault(true);
    CancelBtn.SetBounds(317, 8, 75, 25);
    CancelBtn.SetCaption("Annulla");
    CancelBtn.SetCancel(true);
    HelpBtn.SetBounds(397, 8, 75, 25);
    HelpBtn.SetCaption("&?");

    Panel1.SetAlign(vcl::alClient);
    Panel1.SetBevelOuter(vcl::bvNone);
    PageControl1.SetAlign(vcl::alClient);
    for (vcl::TRadioGroup* group : {&RadioGroup1, &RadioGroup2, &RadioGroup3, &RadioGroup4})
        group->SetAlign(vcl::alClient);
    PageControl1.SetActivePage(&TabSheet1);

    // The order of insertion is the order on screen and follows the switch indices 0 to 5.
    for (vcl::TMenuItem* item : {&Opzione1, &Opzione2, &Opzione3, &Opzione4, &Opzione5, &Opzione6})
        PopupMenu.Items().Add(item);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OKBtn.OnClick = [this](vcl::TObject* Sender) { OKBtnClick(Sender); };
    CancelBtn.OnClick = [this](vcl::TObject* Sender) { CancelBtnClick(Sender); };
    HelpBtn.OnClick = [this](vcl::TObject* Sender) { HelpBtnClick(Sender); };
    PopupMenu.OnPopup = [this](vcl::TObject* Sender) { PopupMenuPopup(Sender); };
    Opzione1.OnClick = [this](vcl::TObject* Sender) { Opzione1Click(Sender); };
    Opzione2.OnClick = [this](vcl::TObject* Sender) { Opzione2Click(Sender); };
    Opzione3.OnClick = [this](vcl::TObject* Sender) { Opzione3Click(Sender); };
    Opzione4.OnClick = [this](vcl::TObject* Sender) { Opzione4Click(Sender); };
    Opzione5.OnClick = [this](vcl::TObject* Sender) { Opzione5Click(Sender); };
    Opzione6.OnClick = [this](vcl::TObject* Sender) { Opzione6Click(Sender); };
}

void TOptionsForm::FormShow(vcl::TObject*) {
    // Taken before anything else so that OK can tell a real language change from an untouched
    // selection.
    LanguageAtShow = shared::State().Language.LanguageIndex;

    SetCaption(Slots("Opzioni generali del programma", "General options", "Options générales du programme"));
    TabSheet1.SetCaption(Slots("Lingua", "Language", "Langue"));
    // Kept apart from the group's caption so that FormActivate can rebuild the caption from the
    // bare text. Appending to the displayed caption instead would repeat the locked note at each
    // activation.
    languageCaption_ = Slots("Lingua utilizzata nel programma", "Language employed in the program",
                             "Langue utilisée dans le programme");
    RadioGroup1.SetCaption(languageCaption_);
    TabSheet2.SetCaption(Slots("Unità di misura", "Unity of measure", "Unités de mesure"));
    RadioGroup2.SetCaption(Slots("Unità di misura delle pressioni usate nel programma",
                                 "Unity of measure of the pressures used in the program",
                                 "Unités de mesure des pressions utilisées dans le programme"));
    TabSheet3.SetCaption(Slots("Risalita Automatica", "Automatic ascent", "Remontée automatique"));
    RadioGroup3.SetCaption(Slots("Modalità di risalita", "Mode of ascent", "Modalité de remontée"));
    TabSheet4.SetCaption(Slots("Coordinate", "Coordinates", "Coordonnées"));
    RadioGroup4.SetCaption(Slots("Tipo di visualizzazione delle coordinate geografiche",
                                 "Visualisation of the geographic coordinates",
                                 "Type de visualisation des coordonnées géographiques"));
    CancelBtn.SetCaption(Slots("Annulla", "Cancel", "Annulez"));
    HelpBtn.SetCaption("&?");

    vcl::TStrings& languages = RadioGroup1.Items();
    languages.BeginUpdate();
    languages.Clear();
    // Without MoreLanguagesOffered the list holds just the language at index 0. The limit of 3
    // matches the length of kLanguageNotes.
    const int offered = app::State().Shared.OptionFlags.MoreLanguagesOffered ? 3 : 1;
    // The item's position is its language index, so the selection can be stored without any
    // mapping.
    for (int l = 0; l < offered; ++l)
        languages.Add(std::string(app::LanguageNames[l]) + kLanguageNotes[l]);
    languages.EndUpdate();
    // Set after the items have been added, since an index can select only an item that exists.
    RadioGroup1.SetItemIndex(shared::State().Language.LanguageIndex);

    // Refills one group from a table and selects the stored index. The window can be shown
    // repeatedly, so old items are cleared first; otherwise they would double, and BeginUpdate and
    // EndUpdate hold back the redrawing meanwhile.
    auto fill = [](vcl::TRadioGroup& group, const Text3* items, int count, int selected) {
        group.Items().BeginUpdate();
        group.Items().Clear();
        for (int i = 0; i < count; ++i)
            group.Items().Add(Say(items[i]));
        group.Items().EndUpdate();
        group.SetItemIndex(selected);
    };
    fill(RadioGroup2, kPressureItems, 8, shared::State().PressureUnit.UnitIndex);
    fill(RadioGroup3, kAscentItems, 2, app::AscentType);
    fill(RadioGroup4, kCoordinateItems, 2, app::CoordinatesFormat);
    TabSheet3.SetTabVisible(true);
    TabSheet4.SetTabVisible(true);
}

// Runs whenever the window becomes active, not just when it is shown, so the lock follows sessions
// opened or closed in between. It relies on FormShow having set languageCaption_.
void TOptionsForm::FormActivate(vcl::TObject*) {
    const app::ApplicationState& s = app::State();
    ElencoAltreSessioni others;
    // The count arrives as text in the first field of the table and is converted before the
    // comparison.
    const int openSessions = TextToInt(others.table.values[0], "");
    // The interface language may not change under an open session: its records hold texts of the old one.
    const bool locked = openSessions > 0 || vcl::FileExists(s.Shared.ProgramPaths.SessionFile);
    // Disables the language page alone; pressure unit, ascent mode and coordinates can still be
    // changed while a session is open.
    TabSheet1.SetEnabled(!locked);
    RadioGroup1.SetCaption(locked ? languageCaption_ + Say(kLockedNote) : languageCaption_);
    // Attaching the menu to the bottom panel is what makes the six switches reachable, by a right
    // click there.
    if (s.Shared.DiagnosticMode)
        Panel2.SetPopupMenu(&PopupMenu);
}

void TOptionsForm::OKBtnClick(vcl::TObject*) {
    app::ApplicationState& s = app::State();
    // The language is held aside here, while the other three selections go straight into shared
    // state, because it takes effect only if the user agrees to leave the program.
    PickedLanguage = Picked(RadioGroup1, LanguageAtShow);
    shared::State().PressureUnit.UnitIndex = Picked(RadioGroup2, shared::State().PressureUnit.UnitIndex);
    app::AscentType = Picked(RadioGroup3, app::AscentType);
    app::CoordinatesFormat = Picked(RadioGroup4, app::CoordinatesFormat);

    if (PickedLanguage != LanguageAtShow) {
        const bool leave = AskQuestion(
            Slots("Per modificare la lingua usata è necessario uscire dal programma e poi riavviarlo. Vuoi uscire "
                  "dal programma ora?",
                  "Exit to change the language and restart the program; do you want exit now?",
                  "Afin de modifier la langue utilisée, il est nécessaire quitter le programme et ensuite le "
                  "redémarrer. Voulez-vous quitter le programme maintenant?"));
        if (leave) {
            // The new index must be in place before the defaults file is rewritten, because the
            // entries are translated to the current language. StoreGeneralSettings below then
            // writes the same index to the registry.
            shared::State().Language.LanguageIndex = PickedLanguage;
            app::RewriteDefaultsFile(s);
            // This only raises a flag, so the handler carries on and still stores the settings and
            // closes the window.
            s.Frame.Requests.CloseRequested = true;
        } else {
            // Declining the restart keeps the language; a close another window requested stays requested.
            shared::State().Language.LanguageIndex = LanguageAtShow;
        }
    }
    // Reached on each path, whether the language was changed, declined or untouched, since the
    // other three settings need storing in any case.
    app::StoreGeneralSettings(s);
    Close();
}

void TOptionsForm::CancelBtnClick(vcl::TObject*) {
    // The radio selections reach shared state only through OK, so closing is enough to discard
    // them; the next FormShow selects the stored values again.
    Close();
}

void TOptionsForm::HelpBtnClick(vcl::TObject*) {
    static const int kPageContexts[4] = {601, 602, 603, 604};
    // The index is -1 when no page is active, and the range check keeps it from reading outside
    // the four contexts. Page 2, automatic ascent, opens context 603.
    const int page = PageControl1.ActivePageIndex();
    if (page < 0 || page > 3)
        return;
    SetHelpContext(kPageContexts[page]);
    vcl::Application().HelpCommand(vcl::HELP_CONTEXT, HelpContext());
    // The form carries a context only for the duration of the call.
    SetHelpContext(0);
}

// Captions are composed each time the menu opens, so they follow both the latest toggles and the
// interface language. With the first flag on, the Italian caption ends in "(abilitato)"; with the
// second on, in "(abilitata)".
void TOptionsForm::PopupMenuPopup(vcl::TObject*) {
    const shared::OptionFlags& flags = app::State().Shared.OptionFlags;
    vcl::TMenuItem* items[6] = {&Opzione1, &Opzione2, &Opzione3, &Opzione4, &Opzione5, &Opzione6};
    for (int i = 0; i < 6; ++i) {
        const std::string title = Say(kSwitchTitles[i]);
        const int gender = i == 0 ? 0 : 1;
        items[i]->SetCaption(title + Say(flags.*kSwitches[i] ? kStateOn[gender] : kStateOff[gender]));
    }
}

// Shared body of the six menu handlers. The item must be from 0 to 5, as it indexes the switch
// tables without a check. The flag changes in memory only: StoreGeneralSettings does not write it.
void TOptionsForm::ToggleOption(int item) {
    app::ApplicationState& s = app::State();
    // Checked again here because FormActivate attaches the menu but does not detach it once the
    // mode is off.
    if (!s.Shared.DiagnosticMode)
        return;
    // A reference, so the negation changes the shared flag itself, and the message is then chosen
    // by the new value.
    bool& on = s.Shared.OptionFlags.*kSwitches[item];
    on = !on;
    ShowInformation(Say(on ? kSwitchedOn[item] : kSwitchedOff[item]));
}

void TOptionsForm::Opzione1Click(vcl::TObject*) {
    ToggleOption(0);
}
void TOptionsForm::Opzione2Click(vcl::TObject*) {
    ToggleOption(1);
}
void TOptionsForm::Opzione3Click(vcl::TObject*) {
    ToggleOption(2);
}
void TOptionsForm::Opzione4Click(vcl::TObject*) {
    ToggleOption(3);
}
void TOptionsForm::Opzione5Click(vcl::TObject*) {
    ToggleOption(4);
}
void TOptionsForm::Opzione6Click(vcl::TObject*) {
    ToggleOption(5);
}

// Translates the table in place, entry by entry, leaving positions 91 and 94 as they are. The
// language index must already be the target one.
void TranslateFieldDefaults(std::array<std::string, FieldDefaultCount>& table) {
    for (int n = 0; n < FieldDefaultCount; ++n) {
        if (n == kUntranslatedDefaults[0] || n == kUntranslatedDefaults[1])
            continue;
        std::string& entry = table[static_cast<size_t>(n)];
        entry = TranslateToCurrent(entry);
    }
}

// Returns false, with the table in memory untouched, when no file is named or it does not exist; a
// missing file is not created. Otherwise the table is translated first and the result tells
// whether saving succeeded, so after a failed save the memory copy is already in the new language.
bool RewriteDefaultsFile(ApplicationState& s) {
    const std::string& file = s.Shared.ProgramPaths.DefaultsFile;
    if (file.empty() || !vcl::FileExists(file))
        return false;
    TranslateFieldDefaults(s.Research.FieldDefaultTable);
    return DefaultsFileLines(s.Research.FieldDefaultTable).SaveToFile(file);
}

// Writes the four settings as decimal text and returns true only if the key opened and each write
// succeeded.
bool StoreGeneralSettings(const ApplicationState& s) {
    vcl::TRegistry registry;
    // Chooses between settings for the current user and settings for the whole machine.
    registry.SetRootKey(s.Shared.OptionFlags.PerUserStorage ? vcl::HKEY_CURRENT_USER : vcl::HKEY_LOCAL_MACHINE);
    // The false argument means the key is opened only if it exists, not created.
    if (!registry.OpenKey(kSettingsKey, false))
        return false;
    bool stored = registry.WriteString("Language", vcl::IntToStr(shared::State().Language.LanguageIndex));
    // The write stands left of && so that it runs even after an earlier failure. If "Language"
    // fails, the other three values are still written and the result stays false.
    stored = registry.WriteString("UmPressions", vcl::IntToStr(shared::State().PressureUnit.UnitIndex)) && stored;
    stored = registry.WriteString("AscentType", vcl::IntToStr(AscentType)) && stored;
    stored = registry.WriteString("Coordinates", vcl::IntToStr(CoordinatesFormat)) && stored;
    return stored;
}

}  // namespace app
