/*
 * Runs a list dialog whose Purpose decides whether its entries are divers, dive sites or profiles
 * and what its buttons do. Answers are not returned but left in the shared chooser slots and, for
 * profiles, also in the planning state. Each activation clears the previous choice and deletion
 * marks and may take over a preset answer. The deletion of a diver is carried out here, on the
 * name list and on request on the stored files, whereas a site or profile is only marked for
 * deletion in the slots.
 */
#include "observations/windows/ChoiseForm.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "profile/simulation/PlannedDive.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace profile;

namespace observations {

vcl::LazyForm<TChoiseForm> ChoiseForm;

TChoiseForm::TChoiseForm() {
    SetName("ChoiseForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    // Its title says what the list holds and what to do with it: the window's only label.
    SetTitleFit(true);
    SetClientWidth(292);
    SetClientHeight(90);
    ComboBox.SetName("ComboBox");
    // The index later stored in SiteToDelete counts in this sorted order, not in the order in
    // which the entries were added.
    ComboBox.SetSorted(true);
    ComboBox.SetDropDownCount(20);
    // At the designed width the show handler's formula gives the same box width: 292 - 2 * 8 =
    // 276.
    ComboBox.SetBounds(8, 8, 276, 21);
    ComboBox.Font().SetStyle(vcl::fsBold);
    ComboBox.Font().SetColor(vcl::clBlue);
    ComboBox.SetShowHint(true);
    GroupBox.SetName("GroupBox");
    GroupBox.SetBounds(41, 36, 210, 48);
    ButtonSi.SetName("ButtonSi");
    ButtonSi.SetBounds(8, 16, 60, 25);
    ButtonCan.SetName("ButtonCan");
    ButtonCan.SetBounds(75, 16, 60, 25);
    ButtonNo.SetName("ButtonNo");
    ButtonNo.SetBounds(142, 16, 60, 25);
    ComboBox.OnEnter = [this](vcl::TObject* s) { ComboBoxEnter(s); };
    ComboBox.OnSelect = [this](vcl::TObject* s) { ComboBoxSelect(s); };
    ComboBox.OnDblClick = [this](vcl::TObject* s) { ComboBoxDblClick(s); };
    ButtonSi.OnClick = [this](vcl::TObject* s) { ButtonSiClick(s); };
    ButtonCan.OnClick = [this](vcl::TObject* s) { ButtonCanClick(s); };
    ButtonNo.OnClick = [this](vcl::TObject* s) { ButtonNoClick(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    // Its users widen the window for long entries (the saved dive sites): the box spans whatever width it has.
    OnShow = [this](vcl::TObject*) { ComboBox.SetWidth(ClientWidth() - 2 * ComboBox.Left()); };
    FormCreate(this);
}

void TChoiseForm::FormCreate(vcl::TObject*) {
    ButtonSi.SetCaption("OK");
    // This caption is picked once, when the window is created; the refusal button's caption
    // depends on Purpose and is therefore set at each activation.
    ButtonCan.SetCaption(Pick({"Elimina", "Delete", "Eliminez"}));
    ButtonCan.SetEnabled(false);
}

void TChoiseForm::FormActivate(vcl::TObject*) {
    observations::ChooserSlots& slots = observations::Chooser();
    // An empty result is the starting point, so leaving the window without OK leaves no choice
    // behind.
    slots.ChoiceResult.clear();
    // SetFocus fails on a control that is disabled or hidden, hence the test.
    if (ComboBox.Enabled() && ComboBox.Visible())
        ComboBox.SetFocus();
    // Index 0 is a valid site, so -1 stands for no deletion.
    slots.SiteToDelete = -1;
    slots.ProfileToDelete.clear();
    ButtonNo.SetCaption(Pick(observations::ChooserNoCaption(Purpose)));
    // The session window hands its answer over beside the chooser's result.
    if (!Planning().ChooserPresetText.empty()) {
        // A preset from the planning state replaces one already waiting in the slots. Both are
        // cleared once used, so a later activation does not confirm the same answer again.
        slots.PresetChoice = Planning().ChooserPresetText;
        Planning().ChooserPresetText.clear();
    }
    if (!slots.PresetChoice.empty()) {
        // The main timer confirms the preset answer on its next tick, as if the user had pressed OK.
        ComboBox.SetText(slots.PresetChoice);
        observations::State().Requests.ChooserConfirmRequested = true;
        slots.PresetChoice.clear();
    }
}

void TChoiseForm::ButtonSiClick(vcl::TObject*) {
    observations::ChooserSlots& slots = observations::Chooser();
    // Takes the text of the box as it stands, without checking that it is an item of the list.
    slots.ChoiceResult = ComboBox.Text();
    if (Purpose == ChooserPurpose::Profile)
        Planning().ChooserResult = slots.ChoiceResult;
    Close();
    // Withdraws a refusal left by an earlier use of the window for sites.
    if (Purpose == ChooserPurpose::DiveSite)
        slots.SiteChoiceRefused = false;
}

// Leaves ChoiceResult as activation cleared it and records the refusal separately, so a deliberate
// refusal differs from simply closing the window. For divers no refusal is recorded.
void TChoiseForm::ButtonNoClick(vcl::TObject*) {
    Close();
    if (Purpose == ChooserPurpose::Profile)
        observations::Chooser().ProfileChoiceRefused = true;
    if (Purpose == ChooserPurpose::DiveSite)
        observations::Chooser().SiteChoiceRefused = true;
}

// Deletion becomes available only after a selection made since the box was entered; ComboBoxSelect
// can enable the button again.
void TChoiseForm::ComboBoxEnter(vcl::TObject*) {
    ButtonCan.SetEnabled(false);
}

void TChoiseForm::ComboBoxSelect(vcl::TObject*) {
    if (observations::ChooserDeletionOffered(Purpose, ComboBox.Items().Count(), ComboBox.Text()))
        ButtonCan.SetEnabled(true);
}

void TChoiseForm::ButtonCanClick(vcl::TObject*) {
    const std::vector<std::string> items = ComboBox.Items().Lines();
    const std::string name = ComboBox.Text();
    if (Purpose == ChooserPurpose::Diver) {
        // The name builds file paths: only an item of the list that cannot leave its folder is acted on, spelt
        // as listed (the file names are the stored keys, and letter case counts in file names here).
        if (observations::IsDeletableChooserName(name, items))
            DeleteStoredDiver(ComboBox.Items()[ComboBox.Items().IndexOf(name)]);
    } else if (Purpose == ChooserPurpose::DiveSite) {
        // Only marks the site by its position in the list. A text that matches no item gives -1,
        // the same value as no deletion.
        if (AskQuestion(Slots("Sei sicuro di voler eliminare il punto precedentemente memorizzato\n\n" + name +
                                  "?\n\nL'eliminazione sarà irreversibile.",
                              "Are you sure to delete the point previously saved\n\n" + name +
                                  "?\n\nThe cancellation will be irreversible.",
                              "Etes-vous sur de vouloir éliminer le point précédement mémorisé\n\n" + name +
                                  "?\n\nL'élimination sera définitive.")))
            observations::Chooser().SiteToDelete = ComboBox.Items().IndexOf(name);
    } else if (Purpose == ChooserPurpose::Profile) {
        // The profile is handed over by name rather than by index, so the name must be in the list
        // before the user is even asked.
        if (ComboBox.Items().IndexOf(name) >= 0 &&
            AskQuestion(Slots("Sei sicuro di voler eliminare il profilo precedentemente memorizzato\n\n" + name +
                                  "?\n\nL'eliminazione sarà irreversibile.",
                              "Are you sure to eliminate the point previously stored\n\n" + name +
                                  "?\n\nthe cancellation will be irreversible.",
                              "Etes-vous sur de vouloir éliminer le profil précédement mémorisé\n\n" + name +
                                  "?\n\nL'élimination sera définitive."))) {
            observations::Chooser().ProfileToDelete = name;
            Planning().ChooserDeleteText = name;
        }
    }
    // Whatever the answer was, another deletion needs a new selection.
    ButtonCan.SetEnabled(false);
}

// Works in two steps with a question for each: first the name leaves the list, then the personal
// files may go. The name is taken by value because the list item it comes from is deleted on the
// way, while the later messages and file operations still need the text.
void TChoiseForm::DeleteStoredDiver(const std::string name) {
    if (!AskQuestion(Slots("Sei sicuro di voler eliminare il sub precedentemente memorizzato\n\n" + name + "?",
                           "Are you sure you want to eliminate the diver previously stored\n\n" + name + "?",
                           "Etes-vous sur de vouloir éliminer le plongeur précédement mémorisé \n\n" + name + "?")))
        return;
    bool removed = false;
    // The remaining names are computed before the box is changed, and the name file is then
    // rewritten whole from them. A failed write is reported but does not stop the rest.
    const std::vector<std::string> kept = observations::WithoutChooserItem(ComboBox.Items().Lines(), name, removed);
    if (removed) {
        ComboBox.Items().Delete(ComboBox.Items().IndexOf(name));
        vcl::TStringList names;
        for (const std::string& item : kept)
            names.Add(item);
        if (!names.SaveToFile(shared::State().ProgramPaths.NameListFile))
            ShowInformation("Cannot write \"" + shared::State().ProgramPaths.NameListFile + "\".");
    }
    bool readable = true;
    const bool inSession = observations::DiverInCurrentSession(name, readable);
    // Without the session's diver list it cannot be known whether the diver is in use, so the
    // personal files are left alone. The name has already left the list by then.
    if (!readable) {
        ShowInformation("Cannot open file \"" + shared::State().ProgramPaths.DiverListFile + "\".");
        return;
    }
    if (inSession) {
        ShowInformation(Slots("Il sub " + name +
                                  " è compreso nell'elenco dei sub della sessione in corso e i suoi dati personali "
                                  "non possono essere cancellati ora.",
                              "The diver " + name +
                                  " it is included in the list of the divers of this session, personal data cannot "
                                  "be delete.",
                              "Le plongeur " + name +
                                  " fait partie de la liste des plongeurs de la session en cours et les données "
                                  "personnelles le concernant ne peuvent pas etre effacées pour le moment."));
    } else if (AskQuestion(Slots(
                   "Il sub " + name +
                       " è stato eliminato dall'elenco dei sub precedentemente memorizzati.\n\nVuoi eliminare anche "
                       "tutti i dati personali relativi a questo sub?\n\nL'eliminazione sarà irreversibile.",
                   "The diver " + name +
                       " it has been eliminated from the list of the divers previously saved.\n\nDo you want to "
                       "eliminate all the personal data of this diver?\n\nThe elimination will be irreversible.",
                   "Le plongeur" + name +
                       " a été éliminé de la liste des plongeurs précédement mémorisés.\n\nVoulez-vous effacer "
                       "toutes les données personnelles relatives à ce plongeur?\n\nL'élimination sera définitive."))) {
        // The confirmation appears only when the deletion of the files reports success.
        if (observations::DeleteStoredDiverFiles(name))
            ShowInformation(
                Slots("Tutti i dati del sub " + name + " sono stati irreversibilmente eliminati.",
                      "All the diver data's " + name + " have been removed.",
                      "Toutes les données concernant le plongeur " + name + " ont été définitivement éliminées."));
    }
    // Counted after the removal: deleting one of three names announces 2, and deleting one of two
    // switches to the wording for a single name.
    const int n = ComboBox.Items().Count();
    const std::string count = std::to_string(n);
    SetCaption(n >= 2 ? Pick({"Puoi selezionare uno dei " + count + " nomi precedentemente memorizzati",
                              "You can select one of the " + count + " divers names previously saved",
                              "Vous pouvez sélectionné un des " + count + " noms précédement mémorisés"})
                      : Pick({"Puoi usare questo nome precedentemente memorizzato",
                              "You can use this diver name previously saved",
                              "Vous pouvez utiliser ce nom précédement mémorisé"}));
    // Empties the box so that OK cannot return the name just deleted.
    ComboBox.SetText("");
}

// Opens the diver's contact card, only for divers and only when the default mail client is the one
// named here; otherwise the double click does nothing.
void TChoiseForm::ComboBoxDblClick(vcl::TObject*) {
    const std::string name = ComboBox.Text();
    if (Purpose != ChooserPurpose::Diver || name.empty() || vcl::DefaultMailClient() != "Microsoft Outlook")
        return;
    const std::string card = observations::StoredDiverFiles(name).VCard;
    const bool safe = observations::IsDeletableChooserName(name, ComboBox.Items().Lines());
    // The conditions are evaluated left to right, so the card is opened only after the name has
    // passed the list check and the file is known to exist. Any failure, including that of the
    // launcher, leads to the same message.
    if (!safe || card.empty() || !vcl::FileExists(card) || !vcl::GetLauncher().OpenDocument(card))
        ShowInformation(
            Slots("La scheda del contatto relativa a questo sub non è momentaneamente disponibile; riprova.",
                  "The form of the diver is not available now, try again.",
                  "La fiche relative à ce plongeur est pour le moment indisponible; réessayez."));
}

}  // namespace observations
