/*
 * Lets the user choose a location through a chain of fields, each choice refilling or emptying the
 * ones below it, and composes the result into one text when the window closes. On activation the
 * text given in Location() is split into Pending, and the change handlers for nation, region and
 * province pass its parts down the chain. The same handlers serve the user's own choices. Whether
 * ChooserMode is empty decides the wording, where the focus goes next and whether an incomplete
 * Italian location is cut down to its nation.
 */
#include "observations/windows/LocalForm.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "observations/windows/ChoiseForm.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

vcl::LazyForm<TLocalForm> LocalForm;

TLocalForm::TLocalForm() {
    SetName("LocalForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    struct Row {
        vcl::TGroupBox& box;
        vcl::TComboBox& field;
        const char* boxName;
        const char* fieldName;
        int top;
    };
    // The five boxes are 35 pixels apart and 36 high, so neighbouring frames share one line. The
    // rows hold references, so the loop sets up the form's own controls.
    for (const Row& r : {Row{GroupBoxNazione, ComboBoxNazione, "GroupBoxNazione", "ComboBoxNazione", -1},
                         Row{GroupBoxRegione, ComboBoxRegione, "GroupBoxRegione", "ComboBoxRegione", 34},
                         Row{GroupBoxProvincia, ComboBoxProvincia, "GroupBoxProvincia", "ComboBoxProvincia", 69},
                         Row{GroupBoxComune, ComboBoxComune, "GroupBoxComune", "ComboBoxComune", 104},
                         Row{GroupBoxPorto, ComboBoxPorto, "GroupBoxPorto", "ComboBoxPorto", 139}}) {
        r.box.SetName(r.boxName);
        r.box.SetBounds(4, r.top, 306, 36);
        r.field.SetName(r.fieldName);
        r.field.SetBounds(4, 13, 298, 19);
        r.field.SetCharCase(vcl::ecUpperCase);
        r.field.SetShowHint(true);
        r.field.Font().SetName("MS Serif");
        r.field.Font().SetHeight(9);
        r.field.Font().SetStyle(vcl::fsBold);
        r.field.Font().SetColor(vcl::clBlue);
    }
    // Towns appear in alphabetical order whatever order the scan returns them in.
    ComboBoxComune.SetSorted(true);
    ProgressBar.SetName("ProgressBar");
    // The bar occupies the place of the province field, which spans 69 + 13 = 82 to 101 in the
    // form; the bar runs from 87 to 96. That is why ComboBoxProvinciaChange hides the field while
    // the bar is shown.
    ProgressBar.SetBounds(10, 87, 292, 9);
    ProgressBar.SetStep(1);
    ProgressBar.Hide();
    OKbtn.SetName("OKbtn");
    OKbtn.SetCaption("OK");
    OKbtn.SetBounds(217, 181, 75, 25);
    ComboBoxNazione.OnChange = [this](vcl::TObject* s) { ComboBoxNazioneChange(s); };
    ComboBoxNazione.OnExit = [this](vcl::TObject* s) { ComboBoxNazioneExit(s); };
    ComboBoxRegione.OnChange = [this](vcl::TObject* s) { ComboBoxRegioneChange(s); };
    ComboBoxProvincia.OnChange = [this](vcl::TObject* s) { ComboBoxProvinciaChange(s); };
    ComboBoxComune.OnChange = [this](vcl::TObject* s) { ComboBoxComuneChange(s); };
    ComboBoxPorto.OnExit = [this](vcl::TObject* s) { ComboBoxPortoExit(s); };
    OKbtn.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

// An empty ChooserMode means the session's location is being chosen, any other text that of a
// single dive. FormClose empties the mode, so a caller that wants the dive variant has to set it
// before each showing.
bool TLocalForm::SessionMode() const {
    return Location().ChooserMode.empty();
}

// Focusing a hidden or disabled control is an error in the VCL, and the handlers run while fields
// are hidden for another nation or for the progress bar.
void TLocalForm::FocusIfPossible(vcl::TControl& control) {
    if (control.Enabled() && control.Visible())
        control.SetFocus();
}

// Fills what stays the same between showings: captions, hints, the short nation list and the kinds
// of port. FormActivate leaves the nation list alone, so one set by FillNationsFromSiteList stays
// in place from then on.
void TLocalForm::FormCreate(vcl::TObject*) {
    GroupBoxNazione.SetCaption(Pick({"Nazione", "Nation", "Nation"}));
    GroupBoxRegione.SetCaption(Pick({"Regione", "Region", "Région"}));
    GroupBoxProvincia.SetCaption(Pick({"Provincia", "Province", "Département"}));
    GroupBoxComune.SetCaption(Pick({"Comune", "City", "Comune"}));
    GroupBoxPorto.SetCaption(
        Pick({"Porto o punto d'imbarco o punto d'ingresso in acqua", "Harbour or point of boarding or dive entry point",
              "Port ou point d'embarcadaire ou de mise à l'eau"}));
    ComboBoxNazione.SetHint(
        Pick({"Nazione secondo l'esatta denominazione locale|Premere il pulsante e selezionare l'esatta "
              "denominazione locale della nazione",
              "Nation second the exact local denomination|Press the button and to select the exact local "
              "denomination of the nation",
              "Nation selon l'appellation locale exacte|Appuyer sur le bouton et sélectionnez l'appellation locale "
              "exacte de la nation"}));
    ComboBoxRegione.SetHint(Pick({"Regione|Premere il pulsante e selezionare la regione",
                                  "Region|Press the button and to select the region",
                                  "Région|Cliquez sur le bouton et sélectionnez la région"}));
    ComboBoxProvincia.SetHint(Pick({"Provincia|Premere il pulsante e selezionare la provincia",
                                    "Province|Press the button and to select the province",
                                    "Département|Cliquez sur le bouton et sélectionnez le département"}));
    ComboBoxComune.SetHint(
        Pick({"Comune|Premere il pulsante e selezionare il comune", "City|Press the button and to select the city",
              "Comune|Cliquez sur le bouton et sélectionnez le comune"}));
    ComboBoxPorto.SetHint(
        Pick({"Porto o punto d'imbarco o punto d'ingresso in acqua|Introdurre l'esatta denominazione locale del "
              "porto o del punto d'imbarco o del punto d'ingresso in acqua",
              "Harbour or point of boarding or dive entry point|Enter the exact location of the harbour or the point "
              "of boarding or the dive entry point",
              "Port ou point d'embarcadaire ou de mise à l'eau|Insérez l'appellation exacte locale du port ou point "
              "d'embarcation ou de mise à l'eau"}));
    ComboBoxNazione.Items().Clear();
    ComboBoxNazione.Items().Add(kHomeNationName);
    ComboBoxNazione.Items().Add("");
    ComboBoxNazione.SetDropDownCount(2);
    ComboBoxPorto.Items().Clear();
    ComboBoxPorto.Items().Add(Pick({"Porto", "Harbour", "Port"}));
    ComboBoxPorto.Items().Add(Pick({"Imbarco", "Boarding", "Embarcadaire"}));
    ComboBoxPorto.Items().Add(Pick({"Ingresso in acqua", "Dive location", "Mise à l'eau"}));
    ComboBoxPorto.SetDropDownCount(3);
    ComboBoxPorto.SetText("");
}

// Resets the fields and rebuilds them from the given location text. For a text with nation,
// region, province and town, the single call to ComboBoxNazioneChange runs the region and province
// handlers in turn; town and port are then set directly.
void TLocalForm::FormActivate(vcl::TObject*) {
    NationTypingFlag = false;
    if (SessionMode()) {
        SetCaption(Pick({"Località in cui si effettueranno le immersioni", "Dive location",
                         "Localité dans laquelle les plongées auront lieu"}));
        SetHint(
            Pick({"|In questa finestra va fornito il nome della località in cui si svolgerà la sessione di "
                  "raccolta dati ...",
                  "|Insert the name of the location of the data  collection session ...",
                  "|Insérez dans cette fenêtre le nom de la localité où se déroulera la session de récolte des "
                  "données ..."}));
    } else {
        SetCaption(Pick({"Località in cui è stata effettuata l'immersione", "Dive location",
                         "Localité dans laquelle la plongée a eu lieu"}));
        SetHint(
            Pick({"|In questa finestra va fornito il nome della località in cui è stata effettuata "
                  "l'immersione ...",
                  "|Insert here the name of the location  ...",
                  "|Insérez dans cette fenêtre le nom de la localité où la plongée a eu lieu"}));
    }
    // Emptied first, so that parts from an earlier showing cannot enter the fields when no text is
    // given.
    Pending = {};
    ComboBoxNazione.SetText("");
    for (vcl::TComboBox* field : {&ComboBoxRegione, &ComboBoxProvincia, &ComboBoxComune}) {
        field->SetText("");
        // An earlier choice of another nation may have left these three hidden.
        field->Show();
    }
    ComboBoxPorto.SetText("");
    const std::string& given = Location().LocationText;
    if (!given.empty())
        Pending = SplitLocationText(given);
    // The town and port are put back after the handlings, which empty them on their way.
    const std::string town = Pending.Town, port = Pending.Port;
    ComboBoxNazione.SetText(Pending.Nation);
    FocusIfPossible(ComboBoxNazione);
    ComboBoxProvincia.Items().Clear();
    ComboBoxProvincia.SetDropDownCount(0);
    ComboBoxComune.Items().Clear();
    ComboBoxComune.SetDropDownCount(0);
    // The handler is called directly, after the province and town lists have been emptied, so that
    // whatever it fills in survives.
    ComboBoxNazioneChange(this);
    if (!town.empty())
        ComboBoxComune.SetText(town);
    // Another nation's fields hold their placeholders, also where the handlings emptied them.
    const std::string nation = ComboBoxNazione.Text();
    // The region handler empties province and town, and the province handler empties the town.
    // FormClose composes the text from these fields even while they are hidden, so blanks are
    // filled again; parts that came with the given text are kept.
    if (!NationTypingFlag && !nation.empty() && nation != kHomeNationName) {
        for (const auto& [field, placeholder] :
             {std::pair{&ComboBoxRegione, kRegionPlaceholder}, std::pair{&ComboBoxProvincia, kProvincePlaceholder},
              std::pair{&ComboBoxComune, kTownPlaceholder}})
            if (field->Text().empty())
                field->SetText(placeholder);
    }
    // Comes last, because the nation and town handlers both empty the port.
    if (!port.empty())
        ComboBoxPorto.SetText(port);
}

// Acts on a complete nation name and ignores one that is still being typed. The home nation gets
// its regions and visible fields; another nation gets placeholders in hidden fields, as there are
// no lists for it.
void TLocalForm::ComboBoxNazioneChange(vcl::TObject*) {
    const std::string nation = ComboBoxNazione.Text();
    if (nation.empty() && ComboBoxNazione.Enabled() && ComboBoxNazione.Visible()) {
        NationAutoComplete = false;
        ComboBoxNazione.SetFocus();
    }
    // One character means typing has begun: after "F" the flag is set, and "FR" or "FRA" change
    // nothing until the field is left. A name picked from the list arrives whole and is handled at
    // once.
    if (!NationTypingFlag && nation.size() == 1)
        NationTypingFlag = true;
    if (!NationTypingFlag && !nation.empty()) {
        if (nation == kHomeNationName) {
            ComboBoxRegione.SetText("");
            ComboBoxRegione.Items().Clear();
            for (const std::string& region : ItalianRegions())
                ComboBoxRegione.Items().Add(region);
            ComboBoxRegione.SetDropDownCount(20);
            // Undoes the hiding done for another nation.
            ComboBoxRegione.Show();
            ComboBoxProvincia.SetText("");
            ComboBoxComune.SetText("");
            ComboBoxProvincia.Show();
            ComboBoxComune.Show();
            FocusIfPossible(ComboBoxRegione);
        } else {
            // The lists first: emptying a list empties its field's text, and the placeholders must stay.
            for (vcl::TComboBox* field : {&ComboBoxRegione, &ComboBoxProvincia, &ComboBoxComune}) {
                field->Items().Clear();
                field->SetDropDownCount(0);
                field->Hide();
            }
            ComboBoxRegione.SetText(kRegionPlaceholder);
            ComboBoxProvincia.SetText(kProvincePlaceholder);
            ComboBoxComune.SetText(kTownPlaceholder);
            // With the three fields hidden, a session has nothing more it must fill in, so the
            // focus goes to OK; for a single dive it stays on the nation.
            FocusIfPossible(SessionMode() ? static_cast<vcl::TControl&>(OKbtn) : ComboBoxNazione);
        }
        ComboBoxPorto.SetText("");
    }
    // Continues the restoring of a given text. The handler is called explicitly so that the
    // provinces of this region are loaded before the province is set.
    if (!Pending.Region.empty()) {
        ComboBoxRegione.SetText(Pending.Region);
        ComboBoxRegioneChange(this);
    }
}

// Ends the typing of a nation: the name is cleaned and then handled as if it had been picked. The
// flag has to be cleared before the call, or ComboBoxNazioneChange would still skip the name. A
// nation picked from the list was handled already, so the function returns early.
void TLocalForm::ComboBoxNazioneExit(vcl::TObject*) {
    NationAutoComplete = true;
    if (!NationTypingFlag)
        return;
    ComboBoxNazione.SetText(CleanTypedLocationPart(ComboBoxNazione.Text()));
    NationTypingFlag = false;
    ComboBoxNazioneChange(this);
}

// Offers the provinces of the chosen region. A text that is no known region yields a null pointer
// and leaves the province list as it is, but province and town are emptied either way, since they
// belonged to the previous region.
void TLocalForm::ComboBoxRegioneChange(vcl::TObject*) {
    const std::vector<std::string>* provinces = ProvincesOfRegion(ComboBoxRegione.Text());
    if (ComboBoxNazione.Text() == kHomeNationName && provinces) {
        ComboBoxProvincia.Items().Clear();
        for (const std::string& province : *provinces)
            ComboBoxProvincia.Items().Add(province);
        ComboBoxProvincia.SetDropDownCount(static_cast<int>(provinces->size()));
    }
    ComboBoxProvincia.SetText("");
    ComboBoxComune.SetText("");
    FocusIfPossible(ComboBoxProvincia);
    if (!Pending.Province.empty()) {
        ComboBoxProvincia.SetText(Pending.Province);
        ComboBoxProvinciaChange(this);
    }
}

// Reads the town file and offers the towns of the chosen province. This is the last link of the
// chain: whatever the outcome of the load, the waiting text is removed, the province field returns
// and Pending is emptied.
void TLocalForm::ComboBoxProvinciaChange(vcl::TObject*) {
    // Draws the window now, because no paint messages are handled while the file is read and
    // scanned below.
    Repaint();
    ComboBoxComune.Items().Clear();
    // The field normally forces capitals; the waiting message is shown as written, and capitals
    // are restored after the load.
    ComboBoxComune.SetCharCase(vcl::ecNormal);
    ComboBoxComune.SetText(Pick({"attendere che compaia la provincia e poi premere qui->", "wait for the contents ->",
                                 "attendez qu'apparaisse le département et ensuite cliquez ici->"}));
    const bool italy = ComboBoxNazione.Text() == kHomeNationName;
    if (italy) {
        ComboBoxProvincia.Hide();
        ProgressBar.Show();
    }
    std::vector<std::string> lines;
    switch (LoadTownLines(shared::State().ProgramPaths.ProgramFolder + "Comuni.txt", lines)) {
        case TownFileState::Busy:
            ShowInformation(Slots(
                "Il file \"Comuni.txt\" è attualmente utilizzato da un altro programma.\n\nChiudere il programma in "
                "questione e ricominciare l'operazione.",
                "The file \"Comuni.txt\" currently it is used from an other program.\n\nTo close the program and "
                "restart.",
                "Le fichier \"Comuni.txt\" est actuellement utilisé par un autre programme.\n\nFermez le programme en "
                "question et recommencez l'opération."));
            break;
        case TownFileState::LoadFailed:
            ShowInformation("Not possible load the file of towns.");
            break;
        // A missing file is passed over without a message, and the town list stays empty.
        case TownFileState::Missing:
            break;
        case TownFileState::Loaded: {
            ProgressBar.SetPosition(0);
            ProgressBar.SetMax(static_cast<int>(lines.size()));
            // The province field is hidden at this point, but its text can still be read.
            const std::vector<std::string> towns = ScanTowns(lines, ComboBoxProvincia.Text());
            // The scan is one pass: the bar shows it done rather than repainting for every line.
            ProgressBar.SetPosition(ProgressBar.Max());
            ComboBoxComune.SetCharCase(vcl::ecUpperCase);
            ComboBoxComune.Items().Clear();
            for (const std::string& town : towns)
                ComboBoxComune.Items().Add(town);
            ComboBoxComune.SetDropDownCount(TownDropDownRows(static_cast<int>(towns.size())));
            break;
        }
    }
    // Takes the waiting message away after a failed load too; otherwise FormClose would compose it
    // into the location as the town.
    ComboBoxComune.SetText("");
    ComboBoxComune.SetCharCase(vcl::ecUpperCase);
    if (italy && !ComboBoxProvincia.Visible()) {
        ComboBoxProvincia.Show();
        ProgressBar.Hide();
    }
    // The given parts have done their work: a province the user picks later must not be
    // overwritten by them.
    Pending = {};
    // In a session the town is still to be chosen; for a single dive the focus goes straight to
    // OK.
    FocusIfPossible(SessionMode() ? static_cast<vcl::TControl&>(ComboBoxComune) : OKbtn);
}

// A new town makes the old port meaningless, so the port is emptied and the focus moves on: to OK
// in a session, to the port for a single dive. An empty text is ignored, so clearing the town
// leaves the port alone.
void TLocalForm::ComboBoxComuneChange(vcl::TObject*) {
    if (ComboBoxComune.Text().empty())
        return;
    ComboBoxPorto.SetText("");
    FocusIfPossible(SessionMode() ? static_cast<vcl::TControl&>(OKbtn) : ComboBoxPorto);
}

// Cleans the port only when the field is left, so the text does not change under the user's hands
// while he types.
void TLocalForm::ComboBoxPortoExit(vcl::TObject*) {
    ComboBoxPorto.SetText(CleanTypedLocationPart(ComboBoxPorto.Text()));
}

// Writes nothing itself: FormClose composes the text, so OK and the window's own close button have
// the same result.
void TLocalForm::OKbtnClick(vcl::TObject*) {
    Close();
}

// Writes the fields into Location(). The old text is emptied first, so closing with an empty
// nation leaves no location at all, whatever the other fields hold.
void TLocalForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    LocationSlots& slots = Location();
    slots.LocationText.clear();
    const std::string nation = ComboBoxNazione.Text();
    if (!nation.empty()) {
        slots.LocationText = ComposeLocationText(
            {nation, ComboBoxRegione.Text(), ComboBoxProvincia.Text(), ComboBoxComune.Text(), ComboBoxPorto.Text()});
        // For a session, an Italian location judged too short is replaced by the nation alone and
        // the user is told. The window still closes; the shortened text is what the caller
        // receives.
        if (SessionMode() && ItalianLocalityTooShort(nation, slots.LocationText)) {
            slots.LocationText = nation;
            ShowInformation(
                Slots("Occorre indicare almeno Nazione, Regione, Provincia e Comune.\n\nSe non li conosci "
                      "tutti puoi lasciare indicata la sola Nazione.",
                      "Please insert here the name of the ... Nation, Region, Province and City.\n\nIf you "
                      "do not know them please insert the name of the Nation.",
                      "Indiquez au moins la Nation, Région, Département et ville.\n\n Si vous ne les "
                      "connaissez pas dans leur intégralité, indiquez seulement la Nation."));
        }
    }
    // Must follow the check above, because SessionMode reads this very slot. Emptying it makes the
    // session variant the default for the next showing.
    slots.ChooserMode.clear();
    Pending = {};
}

// Replaces the nation list with the nations found in the dive-site file. With no file set, or a
// missing one, the list ends up empty and its drop-down count is 0; the home nation entered by
// FormCreate is not put back.
void TLocalForm::FillNationsFromSiteList() {
    ComboBoxNazione.Items().Clear();
    std::vector<std::string> sortedLines;
    const std::string& file = shared::State().ProgramPaths.DiveSiteListFile;
    if (!file.empty() && vcl::FileExists(file)) {
        // The chooser's sorted list is the line buffer, and keeps the lines afterwards.
        if (ChoiseForm) {
            vcl::TStrings& buffer = ChoiseForm->ComboBox.Items();
            buffer.Clear();
            common::LoadStationLines(file, buffer);
            sortedLines = buffer.Lines();
        } else {
            vcl::TStringList buffer;
            // Stands in for the chooser's list, so it is sorted as well. Duplicates are accepted
            // explicitly, since a sorted string list drops repeated lines by default.
            buffer.SetSorted(true);
            buffer.SetDuplicates(vcl::TDuplicates::dupAccept);
            common::LoadStationLines(file, buffer);
            sortedLines = buffer.Lines();
        }
    }
    const std::vector<std::string> nations = NationsFromSiteLines(sortedLines);
    for (const std::string& nation : nations)
        ComboBoxNazione.Items().Add(nation);
    ComboBoxNazione.SetDropDownCount(static_cast<int>(nations.size()));
}

}  // namespace observations
