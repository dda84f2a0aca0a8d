/*
 * Asks for the interface language and keeps the answer as an index: 0 Italian, 1 English, 2
 * French. The window only records the choice in the application state when it closes;
 * StoreLanguageSetting is the separate step that writes an index to the settings.
 */
#include "app/Languages.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

namespace app {

vcl::LazyForm<TLanguagesForm> LanguagesForm;

TLanguagesForm::TLanguagesForm() {
    SetName("LanguagesForm");
    SetCaption("Lingua utilizzata nel programma");
    SetBorderStyle(vcl::bsToolWindow);
    SetPosition(vcl::poScreenCenter);
    // Its title, the question, is the window's only label.
    SetTitleFit(true);
    // The width adds up as 8 + 236 for the choices, 8 + 65 for the button and a right margin of 8.
    SetClientWidth(325);
    SetClientHeight(53);

    RadioGroup1.SetBounds(8, 2, 236, 45);
    RadioGroup1.SetColumns(3);
    RadioGroup1.Items().Add("Italiano");
    RadioGroup1.Items().Add("English");
    RadioGroup1.Items().Add("Français");
    // Chosen before OnClick is set, so the click handler cannot run here; the caption is already
    // the Italian one.
    RadioGroup1.SetItemIndex(0);
    RadioGroup1.OnClick = [this](vcl::TObject* Sender) { RadioGroup1Click(Sender); };

    Button1.SetBounds(252, 14, 65, 25);
    Button1.SetCaption("OK");
    Button1.SetDefault(true);  // Return chooses the language in view
    Button1.OnClick = [this](vcl::TObject* Sender) { Button1Click(Sender); };

    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TLanguagesForm::RadioGroup1Click(vcl::TObject*) {
    static const char* const captions[3] = {"Lingua utilizzata nel programma", "Language employed in the program",
                                            "Langue utilisée dans le programme"};
    const int i = RadioGroup1.ItemIndex();
    // With no choice in view the index is -1 and the caption stays.
    if (i >= 0 && i <= 2)
        SetCaption(captions[i]);
}

void TLanguagesForm::Button1Click(vcl::TObject*) {
    Close();
}

// Runs however the window is closed, so leaving without the button also records the language in
// view.
void TLanguagesForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    app::State().Frame.ChosenLanguage = RadioGroup1.ItemIndex();
}

bool StoreLanguageSetting(int language) {
    if (language < 0 || language > 2)
        return false;
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (!reg.OpenKey(app::kSettingsKey, false))
        return false;
    return reg.WriteString("Language", vcl::IntToStr(language));
}

}  // namespace app
