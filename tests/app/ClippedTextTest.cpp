// Every window of the program in each language, built as the start builds them and shown offscreen: no control
// may show less of its text than the user needs to read, and a picture of each window is kept for review.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <QMainWindow>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "MainWindowFixture.h"
#include "common/DateTexts.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/ComCtrls.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

// The window's class name without its namespace ("app::TMainForm" gives "TMainForm").
std::string WindowName(vcl::TForm* form) {
    // The class name without its namespace: "profile::TMixtureForm" gives "TMixtureForm".
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*form).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*form).name();
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<vcl::TPageControl*> PageControls(vcl::TControl& control) {
    std::vector<vcl::TPageControl*> found;
    if (auto* pages = dynamic_cast<vcl::TPageControl*>(&control))
        found.push_back(pages);
    for (vcl::TControl* child : control.Controls())
        for (vcl::TPageControl* pages : PageControls(*child))
            found.push_back(pages);
    return found;
}

// The clock's longest day: a Wednesday of September, late in the evening.
std::string LongestClock() {
    const auto day = static_cast<std::uint32_t>(DateTextToDayNumber("2025-09-17"));
    return DayNumberToDateText(day, 2) + " " + HundredthsToTimeText(((20 * 60 + 47) * 60 + 38) * 100) + "\"";
}

// Texts that are meant to show only their start.
bool Truncated(const std::string& line) {
    static const char* const kept[] = {
        // The percentage fields show the value with up to 15 significant digits in a field a few digits wide;
        // the field is scrolled to its start.
        "TMixtureForm Edit",
        // The debug window is never shown by the program; its value label holds a figure at full precision.
        "TDebugForm ",
    };
    for (const char* prefix : kept)
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

}  // namespace

class ClippedText : public MainWindowTest {};

TEST_F(ClippedText, NoWindowCutsItsTextsInAnyLanguage) {
    const char* languages[] = {"italian", "english", "french"};
    std::vector<std::string> clipped;
    const std::string folder = ArtifactDir() + "/windows";
    std::filesystem::create_directories(folder);
    for (int language = 0; language < 3; ++language) {
        Start(language);
        ShowFrame();
        // Windows whose OnShow asks something are answered "cancel": only their look matters here.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        auto* child = new TMDIChild(documentsDir + "/Quorvatek/Pelagor/Immersione.gfs");
        child->Show();
        std::vector<vcl::TForm*> forms;
        for (int i = 0; i < vcl::Screen().FormCount(); ++i)
            forms.push_back(vcl::Screen().Forms(i));
        for (vcl::TForm* form : forms) {
            if (form != MainForm && form != child)
                form->Show();
            if (form == WatchForm)
                WatchForm->Panel1.SetCaption(LongestClock());
            const std::string name = WindowName(form);
            // Each page of a paged window is looked at as the user opens it (its OnShow writes some texts).
            std::vector<std::pair<vcl::TPageControl*, int>> pages{{nullptr, 0}};
            for (vcl::TPageControl* control : PageControls(*form))
                for (int i = 1; i < control->PageCount(); ++i)
                    pages.emplace_back(control, i);
            for (const auto& [control, index] : pages) {
                std::string shotName = std::string(languages[language]) + "-" + name;
                if (control) {
                    control->SetActivePageIndex(index);
                    shotName += "-page" + std::to_string(index + 1);
                }
                QPixmap shot = form->Window()->grab();
                EXPECT_TRUE(shot.save(vcl::ToQString(folder + "/" + shotName + ".png")));
                for (const vcl::ClippedControl& c : vcl::ClippedControls(*form)) {
                    const std::string line = name + " " + c.name + " \"" + c.text + "\"";
                    if (!Truncated(line))
                        clipped.push_back(std::string(languages[language]) + " " + line + " needs " +
                                          std::to_string(c.neededWidth) + " has " + std::to_string(c.actualWidth));
                }
            }
            if (form != MainForm && form != child)
                form->Hide();
        }
        vcl::Free(child);
        FreeAllWindows();
    }
    std::string all;
    for (const std::string& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " cut:\n" << all;
}
