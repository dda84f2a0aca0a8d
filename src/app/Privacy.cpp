/*
 * Asks for the licence agreement and the privacy consent through one window, loads the
 * personal-data controller block from its file, and provides a text window that other code fills.
 * Both questions take the same path: the caller sets or leaves off FirstStartMode and shows
 * PrivacyForm modally, FormActivate clears the answer and loads the texts for that mode, a click
 * records the answer in PrivacyConsentGiven and closes the window, and the caller reads that flag.
 * The mode and the language must therefore be settled before the window shows.
 */
#include "app/Privacy.h"

#include "app/AppState.h"
#include "app/Languages.h"
#include "common/Language.h"
#include "vcl/FileUtils.h"
#include "vcl/PlatformLanguage.h"
#include "vcl/Rtf.h"

using namespace common;

namespace app {

vcl::LazyForm<TPrivacyForm> PrivacyForm;

TPrivacyForm::TPrivacyForm() {
    SetName("PrivacyForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(452);
    SetClientHeight(326);

    RadioGroup1.SetAlign(vcl::alBottom);
    RadioGroup1.SetHeight(41);
    RadioGroup1.SetColumns(2);
    RadioGroup1.Font().SetHeight(-13);
    RadioGroup1.Font().SetStyle(vcl::fsBold);
    // Two empty items hold the places of the choices: FormActivate replaces items 0 and 1 by index
    // once the mode and the language are known.
    RadioGroup1.Items().Add("");
    RadioGroup1.Items().Add("");
    RadioGroup1.OnClick = [this](vcl::TObject* Sender) { RadioGroup1Click(Sender); };

    RichEditText.SetAlign(vcl::alClient);
    RichEditText.SetReadOnly(true);
    RichEditText.SetScrollBars(vcl::ssBoth);

    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
}

// The folder and the name are joined without a separator, so programFolder must end with one. For
// the base "Privacy", language 1 tries PrivacyL1.rtf and then Privacy.rtf, while language 0 goes
// straight to Privacy.rtf.
std::string NoticeFile(const std::string& programFolder, const std::string& base, int language) {
    if (language == 1 || language == 2) {
        std::string own = programFolder + base + (language == 1 ? "L1.rtf" : "L2.rtf");
        if (vcl::FileExists(own))
            return own;
    }
    std::string italian = programFolder + base + ".rtf";
    return vcl::FileExists(italian) ? italian : std::string();
}

void TPrivacyForm::FormActivate(vcl::TObject*) {
    app::ApplicationState& s = app::State();
    // Only an explicit choice made in this showing counts.
    s.Frame.PrivacyConsentGiven = false;
    std::string base;
    if (s.Frame.FirstStartMode) {
        // Set before the captions and the notice file are picked below, so that they follow the
        // language just chosen.
        shared::State().Language.LanguageIndex = s.Frame.ChosenLanguage;
        // The agreement's boxes speak the chosen language, their buttons too.
        vcl::SetPlatformLanguage(s.Frame.ChosenLanguage);
        SetCaption(Slots("Contratto di licenza e scarico di responsabilità", "Agreement and licence",
                         "Contrat de licence et décharge de responsabilité"));
        RadioGroup1.Items().Put(0, Slots("Non accetto", "I do not accept", "Je n'accepte pas"));
        RadioGroup1.Items().Put(1, Slots("Accetto", "I agree", "J'accepte"));
        base = "Licenza";
    } else {
        SetCaption(Slots("Legge sulla privacy e scopi di utilizzo dei dati forniti", "Privacy informations",
                         "Lois sur la protection de la vie privée"));
        RadioGroup1.Items().Put(0, Slots("Non autorizzo", "I do not authorize", "Je n'autorise pas"));
        RadioGroup1.Items().Put(1, Slots("Autorizzo", "I authorize", "J'autorize"));
        base = s.Shared.OptionFlags.KelProgrammeMode ? "Privacy1" : "Privacy";
    }
    // A missing text leaves the area showing what it last held.
    std::string file = NoticeFile(s.Shared.ProgramPaths.ProgramFolder, base, CurrentLanguage());
    if (!file.empty()) {
        RichEditText.Lines().Clear();
        RichEditText.LoadFromFile(file);
    }
    // Once off for the agreement, word wrap stays off for the rest of the run.
    if (s.Frame.FirstStartMode)
        RichEditText.SetWordWrap(false);
    RadioGroup1.SetItemIndex(-1);
}

// Item 0 refuses and item 1 accepts in both modes, so this handler depends on the order in which
// FormActivate puts the choices. The answer is stored before Close because the modal caller reads
// it once the window is gone.
void TPrivacyForm::RadioGroup1Click(vcl::TObject*) {
    app::ApplicationState& s = app::State();
    const int choice = RadioGroup1.ItemIndex();
    if (choice == 0) {
        s.Frame.PrivacyConsentGiven = false;
        if (s.Frame.FirstStartMode) {
            ShowInformation(Slots(
                "Non avendo tu accettato le condizioni del contratto di licenza e scarico di responsabilità sei "
                "tenuto a disinstallare questo programma dal tuo computer.",
                "You don't have accepted the \"Agreement and licence\", please uninstall the program from your pc.",
                "N'ayant pas accepté les conditions du contrat de licence et décharge de responsabilité, vous devez "
                "désinstaller ce programme de votre ordinateur."));
        }
    } else if (choice == 1) {
        s.Frame.PrivacyConsentGiven = true;
    }
    Close();
}

vcl::LazyForm<TModulForm> ModulForm;

TModulForm::TModulForm() {
    SetName("ModulForm");
    SetBorderStyle(vcl::bsSingle);
    SetClientWidth(688);
    SetClientHeight(423);

    Panel1.SetAlign(vcl::alBottom);
    Panel1.SetHeight(30);
    Panel1.SetBevelOuter(vcl::bvNone);
    BitBtn1.SetAlign(vcl::alClient);
    BitBtn1.SetCaption("Stampa");
    BitBtn1.OnClick = [this](vcl::TObject* Sender) { BitBtn1Click(Sender); };

    RichEditText.SetAlign(vcl::alClient);
    RichEditText.SetScrollBars(vcl::ssVertical);

    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
}

// The caption is taken at activation, so a caller has to set ModulButtonCaption before showing the
// window.
void TModulForm::FormActivate(vcl::TObject*) {
    BitBtn1.SetCaption(app::State().Frame.ModulButtonCaption);
}

// The button only closes the window; whoever showed it goes on after ShowModal and takes the text
// from RichEditText.
void TModulForm::BitBtn1Click(vcl::TObject*) {
    Close();
}

bool ShowFirstStartWindows(const std::function<void()>& languageChosen) {
    app::ApplicationState& s = app::State();
    s.Frame.FirstStartMode = true;
    if (LanguagesForm)
        LanguagesForm->ShowModal();
    // What was built in the start's language is built again before the agreement shows over it.
    const int chosen = s.Frame.ChosenLanguage;
    // With language 0 current and 2 chosen, the index becomes 2 first and the callback then
    // rebuilds in French. Choosing 0 again, or a number outside 0 to 2, skips both steps.
    if (chosen >= 0 && chosen <= 2 && chosen != CurrentLanguage()) {
        s.Shared.Language.LanguageIndex = chosen;
        if (languageChosen)
            languageChosen();
    }
    if (PrivacyForm)
        PrivacyForm->ShowModal();
    // Off again, or the next showing of the same window would put up the agreement instead of the
    // privacy notice.
    s.Frame.FirstStartMode = false;
    StoreLanguageSetting(s.Frame.ChosenLanguage);
    return s.Frame.PrivacyConsentGiven;
}

bool AskPrivacyConsent() {
    app::ApplicationState& s = app::State();
    // Cleared here too, because FormActivate does not run when there is no window: an earlier
    // answer would then pass for this diver's consent.
    s.Frame.PrivacyConsentGiven = false;
    // Shown in every language: a consent is worth only what the diver could read.
    if (PrivacyForm)
        PrivacyForm->ShowModal();
    if (!s.Frame.PrivacyConsentGiven) {
        ShowInformation(Slots(
            "Non avendo tu autorizzato il trattamento dei tuoi dati personali, questi non saranno inviati al centro "
            "di elaborazione dati.",
            "Not having you authorized the treatment of your personal data, these will not be send you to the "
            "data-processing center.",
            "N’ayant pas donné l’autorisation au traitement de tes données personnelles, celles-ci ne seront pas "
            "envoyées au centre d’élaboration des données."));
    }
    return s.Frame.PrivacyConsentGiven;
}

std::string BuildPrivacyControllerBlock() {
    app::ApplicationState& s = app::State();
    const std::string& file = s.Shared.ProgramPaths.DataControllerFile;
    if (!vcl::FileExists(file)) {
        vcl::TStringList placeholders;
        for (const char* line : {"Titolare del trattamento", "Indirizzo", "Telefoni", "E-mail e sito web"})
            placeholders.Add(line);
        vcl::SaveRtfFile(file, placeholders);
    }
    vcl::TStringList lines;
    if (!vcl::FileExists(file) || !vcl::LoadRtfFile(file, lines) || lines.Count() <= 3)
        return {};
    for (int i = 0; i < 4; ++i)
        s.Frame.DataControllerBlock[static_cast<size_t>(i)] = lines[i];
    return lines[0];
}

}  // namespace app
