// A window keeps the width its content needs, and the window manager shortens a longer title: File-New's
// parameters, the DL7 list, the licence, the station's additional data and location chooser. The small windows
// whose title is their only label (the dive-computer panel, the clock, the method constants and their charts, the
// language window, the date picker, the chooser of saved entries) open wide enough for the window manager to show
// the whole title, in each language, their content centred in them, while their own width, client area and
// controls stay as drawn: the constants window computes its constants from its client width, and the panel
// stands where its placement rule puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/Languages.h"
#include "app/Privacy.h"
#include "import/windows/SelectForm.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "observations/windows/LocalForm.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ConvertkForm.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"

namespace {

struct TitledWindow {
    const char* name;
    std::function<vcl::TForm*()> form;
    // The title the program gives the window before showing it, where the window has none of its own.
    std::vector<std::string> titles;
};

// Where each control not placed by alignment stands in its window.
std::map<const vcl::TControl*, std::pair<int, int>> Places(vcl::TControl& parent) {
    std::map<const vcl::TControl*, std::pair<int, int>> places;
    for (vcl::TControl* child : parent.Controls()) {
        if (child->Align() != vcl::alNone)
            continue;
        places[child] = {child->Left(), child->Top()};
        for (const auto& inner : Places(*child))
            places.insert(inner);
    }
    return places;
}

}  // namespace

class WindowTitles : public MainWindowTest {};

TEST_F(WindowTitles, SmallWindowsWhoseTitleIsTheirOnlyLabelShowItWholeAndTheOthersKeepTheirWidth) {
    const std::vector<TitledWindow> fitting{
        // Its title names the method of the profile in front, put in as it shows.
        {"dive-computer panel",
         [] {
             profile::WindowState().CurrentMethodName = "Hld5 dch";
             return static_cast<vcl::TForm*>(profile::ComputerForm1);
         },
         {}},
        {"clock", [] { return static_cast<vcl::TForm*>(profile::WatchForm); }, {}},
        {"method constants",
         [] { return static_cast<vcl::TForm*>(profile::ConvertkForm); },
         {"Finestra di calcolo delle costanti k nel metodo non Haldaniano",
          "Window of calculation of the constants k in the method not Haldanian",
          "Fenêtre de calcul des constantes k dans la méthode de calcul non Haldanien"}},
        {"method chart",
         [] { return static_cast<vcl::TForm*>(profile::CalCosForm); },
         {"Riepilogo dei valori M utilizzati nel metodo Hld5", "Summary of the M values used in the method Hld5",
          "Récapitulatif des valeurs M utilisées dans la méthode Hld5"}},
        {"language", [] { return static_cast<vcl::TForm*>(app::LanguagesForm); }, {}},
        {"birth date", [] { return static_cast<vcl::TForm*>(profile::DataTimePickerForm); }, {}},
        {"saved entries",
         [] { return static_cast<vcl::TForm*>(observations::ChoiseForm); },
         {"Puoi usare questo nome di sub precedentemente memorizzato", "You can use this diver name previously saved",
          "Vous pouvez utiliser ce nom de plongeur précédemment mémorisé"}},
    };
    const std::vector<TitledWindow> keeping{
        {"File-New", [] { return static_cast<vcl::TForm*>(profile::PreferencesForm); }, {}},
        {"DL7 list",
         [] { return static_cast<vcl::TForm*>(imports::SelectForm); },
         {"Elenco delle 12 immersioni nel file Sessione 2016.dl7", "List of 12 dives in the file Session 2016.dl7",
          "Liste des 12 plongées dans le fichier Session 2016.dl7"}},
        {"licence", [] { return static_cast<vcl::TForm*>(app::PrivacyForm); }, {}},
        {"additional data", [] { return static_cast<vcl::TForm*>(observations::DivingForm); }, {}},
        {"location chooser", [] { return static_cast<vcl::TForm*>(observations::LocalForm); }, {}},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        Start(language);
        ShowFrame();
        // Windows whose OnShow asks something are answered "cancel": only their size matters here.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        for (const bool fits : {true, false}) {
            for (const TitledWindow& window : fits ? fitting : keeping) {
                SCOPED_TRACE(window.name);
                vcl::TForm* form = window.form();
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->TitleFit(), fits);
                if (!window.titles.empty())
                    form->SetCaption(window.titles[language]);
                // A window may size itself to its own content as it first shows (the parameters dialog widens to
                // its sensor ranges): what the title must not change is the size the window gave itself.
                form->Show();
                QApplication::processEvents();
                form->Hide();
                const auto drawn = Places(*form);
                const int drawnWidth = form->Width();
                const int drawnClientWidth = form->ClientWidth();
                // Shown twice: a window shown again keeps its size and its controls.
                for (int showing = 0; showing < 2; ++showing) {
                    form->Show();
                    QApplication::processEvents();
                    const std::string title = form->Caption();
                    SCOPED_TRACE(title);
                    EXPECT_EQ(form->Width(), drawnWidth);
                    EXPECT_EQ(form->ClientWidth(), drawnClientWidth);
                    EXPECT_EQ(Places(*form), drawn);
                    const QMainWindow* w = form->Window();
                    const std::string shown = vcl::FromQString(w->windowTitle());
                    // The client area's distance from the window's left and right edges.
                    const int left = form->ClientWidget()->mapTo(w, QPoint(0, 0)).x();
                    const int right = w->width() - left - form->ClientWidth();
                    if (fits) {
                        EXPECT_LE(vcl::TitleBarWidth(shown), w->width());
                        EXPECT_GE(w->width(), form->Width());
                        if (form->TitleContent() == vcl::TForm::TitleFitContent::Leading)
                            EXPECT_EQ(left, 0);
                        else
                            EXPECT_LE(std::abs(left - right), 1);
                        // The whole title, or, where the screen ends first, as much of it as the screen has room
                        // for.
                        if (shown != title) {
                            EXPECT_EQ(form->Left() + w->width(), screen.x() + screen.width());
                            EXPECT_GT(vcl::TitleBarWidth(title), w->width());
                        }
                    } else {
                        // As wide as its content, the whole title handed to the window manager to shorten.
                        EXPECT_EQ(w->width(), form->Width());
                        EXPECT_EQ(left, 0);
                        EXPECT_EQ(right, 0);
                        EXPECT_EQ(shown, title);
                    }
                    EXPECT_GE(w->geometry().x(), screen.x());
                    EXPECT_LE(w->geometry().x() + w->width(), screen.x() + screen.width());
                    form->Hide();
                }
            }
        }
        app::FreeAllWindows();
    }
}

TEST_F(WindowTitles, TheClockAgainstTheRightEdgeOfAFrameAsWideAsTheScreenShowsItsWholeTitle) {
    // The clock stands 12 pixels from the frame's right edge: placed by its own width, its title had no room to
    // widen there and was shortened.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        Start(language);
        ShowFrame();
        app::MainForm->SetBounds(screen.x(), screen.y(), screen.width(), screen.height());
        vcl::TForm* clock = profile::WatchForm;
        ASSERT_NE(clock, nullptr);
        for (int showing = 0; showing < 2; ++showing) {
            clock->Show();
            QApplication::processEvents();
            const QMainWindow* w = clock->Window();
            EXPECT_EQ(vcl::FromQString(w->windowTitle()), clock->Caption());
            EXPECT_LE(vcl::TitleBarWidth(clock->Caption()), w->width());
            EXPECT_LE(w->geometry().x() + w->width(), screen.x() + screen.width());
            clock->Hide();
        }
        app::FreeAllWindows();
    }
}
