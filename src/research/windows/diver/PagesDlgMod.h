#pragma once
// The six-page diver dialog. Each page's controls and handlers live in a class of their own (pages 1 to 3,
// the dive forms, the day forms, the files), a member of the dialog on its tab sheet. The frame holds the page
// control, the OK, Cancel and Help buttons, the previous/next-diver stepper and the dive page's bottom panel,
// and runs what happens when a page is left or entered and on each activation.
#include <functional>
#include <string>
#include <vector>

#include "research/diver/DiverDialogRules.h"
#include "research/windows/diver/DayPage.h"
#include "research/windows/diver/DivePage.h"
#include "research/windows/diver/FilesPage.h"
#include "research/windows/diver/PersonalPages.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace research {

// What the frame asks of pages 4 to 6. The dialog installs every member when it is built (its pages and the
// activation's own, DiverDialogActivation.h); a test that replaces one may leave it unset, which reports that no
// window is installed.
struct DiverDialogPageHooks {
    // The confirm buttons of the dive and day pages (each acts only on its own page with an item selected).
    std::function<void()> ConfirmDiveForm;
    std::function<void()> ConfirmDayForm;
    // The dive and day pages back to their empty state, before a page is entered.
    std::function<void()> ResetDiveAndDayPages;
    std::function<void()> ClearPreviousDiveFormValues;
    std::function<void()> LoadDiveList;
    std::function<void()> LoadDayList;
    // Page 6: the folder memo shows `folder`; the dive-computer and Doppler lists are loaded.
    std::function<void(const std::string& folder)> LoadFileLists;
    // Every activation: the dive list and every field of the dive and day forms emptied.
    std::function<void()> EmptyForActivation;
    std::function<void(const std::vector<research::StepperBounds>&)> SetSteppers;
    std::function<void(const std::vector<std::string>&)> SetTemplateItems;
    std::function<void(const std::vector<std::string>& items, int dropDownCount)> SetCompanionItems;
    // Diagnostic mode types the tank pressures; the research programme's operators see no deep or safety stop.
    std::function<void()> TypeTankPressures;
    std::function<void()> KelOperatorLayout;
    // The files page's list of dive-computer and logbook files, and the import of one of its items.
    std::function<std::vector<std::string>()> ComputerFileItems;
    std::function<void(int index)> ImportComputerFile;
};

class TPagesDlgMod : public vcl::TForm {
public:
    TPagesDlgMod();

    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Keeps the dialog open after its OK button refused what was typed.
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormActivate(vcl::TObject* Sender);
    // A new diver's name too long for his files' names is refused with a message and, from the button, the
    // dialog stays open with what was typed.
    void OKBtnClick(vcl::TObject* Sender);
    void CancelBtnClick(vcl::TObject* Sender);
    void HelpBtnClick(vcl::TObject* Sender);
    void PageControl1Changing(vcl::TObject* Sender, bool& AllowChange);
    void PageControl1Change(vcl::TObject* Sender);
    void UpDownSubClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void TabSheet1Show(vcl::TObject* Sender);
    void TabSheet2Show(vcl::TObject* Sender);
    void TabSheet3Show(vcl::TObject* Sender);
    void TabSheet4Show(vcl::TObject* Sender);
    void TabSheet5Show(vcl::TObject* Sender);
    void TabSheet6Show(vcl::TObject* Sender);
    // Opens the surveys of the current dive form (the dive page's command; the main timer and the DL7 chart run it).
    void SpeedButtonOssClick(vcl::TObject* Sender);
    // The PPO2 caption goes with its button: hidden while the button is.
    void HidePPO2CaptionWithoutButton();

    // Shows the dialog again after a window that stood in its place: it comes back as it was left, its pages
    // untouched by the activation.
    void ShowAgain();

    void HideTabsExceptPage1();
    void ShowTabsExceptPage1();
    void HideTabsExceptPage4();
    void ShowTabsExceptPage4();
    // The active page, 1 to 6.
    int ActivePageNumber() const;
    // The walk of the dive list shows its progress on the bottom panel, without OK, Cancel, Help or the stepper.
    void BeginListWalk(int count);
    void StepListWalk();
    void EndListWalk();

    vcl::TPageControl PageControl1{this};
    vcl::TTabSheet TabSheet1{&PageControl1};
    vcl::TTabSheet TabSheet2{&PageControl1};
    vcl::TTabSheet TabSheet3{&PageControl1};
    vcl::TTabSheet TabSheet4{&PageControl1};
    vcl::TTabSheet TabSheet5{&PageControl1};
    vcl::TTabSheet TabSheet6{&PageControl1};
    vcl::TButton OKBtn{this};
    vcl::TButton CancelBtn{this};
    vcl::TButton HelpBtn{this};
    vcl::TUpDown UpDownSub{this};
    vcl::TProgressBar ProgressBar{this};
    // The dive page's Doppler, profile, survey and rebreather buttons on the bottom panel.
    vcl::TPanel Panel2{this};
    vcl::TSpeedButton SpeedButtonDop{&Panel2};
    vcl::TSpeedButton SpeedButtonProfile{&Panel2};
    vcl::TSpeedButton SpeedButtonOss{&Panel2};
    vcl::TSpeedButton SpeedButtonReb{&Panel2};

    // The user confirmed the pages: set by OK, leaving pages 1 to 3 and the stepper; cleared by Cancel and by
    // each activation. The personal pages are stored only while it is set.
    bool Accepted = false;
    // The dive form of page 4 or the day form of page 5 has unconfirmed changes.
    bool DiveFormChanged = false;
    bool DayFormChanged = false;

    DiverDialogPageHooks PageHooks;

    PersonalPages Personal{*this, TabSheet1, TabSheet2, TabSheet3};
    class DivePage Dive = {*this, TabSheet4};
    class DayPage Day = {*this, TabSheet5};
    FilesPage Files{*this, TabSheet6};

private:
    bool DiveFormPending() const;
    bool DayFormPending() const;
    void Call(const std::function<void()>& hook, const char* name);
    // The stepper's visibility before a list walk hid it.
    bool upDownSubWanted_ = false;
    bool showingAgain_ = false;
    // The OK button refused the pages: the close it started is refused once.
    bool keepOpen_ = false;
    void EnterFilesPage();
    void AutomaticImport();
};
extern vcl::LazyForm<TPagesDlgMod> PagesDlgMod;

// Shows the Doppler window modally on the dive form in the given file; the dive page offers it only while a dive
// is selected. Installed by the frame; unset, it reports that no window is installed.
std::function<void(const std::string& diveFormFile)>& ShowDopplerWindowHook();

// The session window's list of divers, which the stepper walks (the session window installs it).
struct DiverListAccess {
    std::function<int()> Count;
    std::function<int()> Selected;
    std::function<std::string(int index)> Item;
    std::function<void(int index)> Select;
};
DiverListAccess& DiverDialogDiverList();

// Makes page 1, 2, 3, 5 or 6 of the diver dialog the active page; any other number gives page 4. Only the page's
// show handler runs: a caller that needs the page loaded runs PageControl1Change itself.
void ActivatePage(TPagesDlgMod* Dialog, int Page);

}  // namespace research
