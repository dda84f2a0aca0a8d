#pragma once
// Builds the program's windows as the start does, on the fixture's fresh folders, and frees them after the test.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AllWindows.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "app/StartBox.h"
#include "common/SharedState.h"
#include "profile/windows/ChildWin.h"
#include "research/DiverKeys.h"
#include "research/DiverValues.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/session/Sessione.h"
#include "research/windows/SessionForm1.h"
#include "support/fixture.h"
#include "vcl/Dispatch.h"
#include "vcl/Modal.h"
#include "vcl/Registry.h"

class MainWindowTest : public PelagorTest {
protected:
    void TearDown() override {
        vcl::FlushReleases();
        if (app::MainForm) {
            while (app::MainForm->MDIChildCount() > 0)
                vcl::Free(app::MainForm->MDIChildren(app::MainForm->MDIChildCount() - 1));
        }
        app::FreeAllWindows();
        PelagorTest::TearDown();
    }

    // The answers of a dive form that neither an import nor a planning gives (dress, weight, visibility, current,
    // work load, comfort), filled in where the form leaves them empty.
    static void FillTheAnswersNoImportGives(research::ModuloImmersione& form) {
        for (const auto& [field, value] : {std::pair{30, "Umida"},
                                           {31, "6"},
                                           {34, "3/10 mt"},
                                           {35, "Nessuna"},
                                           {60, "Leggero"},
                                           {61, "Adeguata"},
                                           {62, "Standard"},
                                           {63, "Nessuno"}})
            if (form.values[static_cast<std::size_t>(field)].empty())
                form.values[static_cast<std::size_t>(field)] = value;
    }

    // Runs `work` as an enrolment or an import stores divers: without the dialog that registers a new diver.
    static void WithoutDiverDialog(const std::function<void()>& work) {
        const research::DiverPagesHooks pages = research::DiverPages();
        research::DiverPages() = research::DiverPagesHooks();
        work();
        research::DiverPages() = pages;
    }
    // Stores the current diver so: `fill` sets his record's values before it is saved.
    static void StoreCurrentDiver(const std::function<void(research::Subacqueo&)>& fill) {
        WithoutDiverDialog([&fill] {
            research::Subacqueo diver;
            fill(diver);
            diver.Save();
        });
    }

    // The standard profiles and the names list installed already, as at a later start of the station.
    static void InstallStandardLists() {
        const common::shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
        WriteText(p.ProfileListFile.substr(0, p.ProfileListFile.size() - 4) + " a 42 mt.txt", "");
        WriteText(p.NameListFile, "");
    }
    // Makes kKey the one diver of `session`: complete, of group 001, with the rest of his data block set by
    // `fill`; counted by the session and named alone by the divers list and the groups list. The standard lists
    // are installed too.
    static void EnrolOnlyDiver(const research::Sessione& session,
                               const std::function<void(research::Subacqueo&)>& fill) {
        const common::shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
        app::MainForm->Shared.CurrentDiverSlots.DiverKey = kKey;
        StoreCurrentDiver([&fill](research::Subacqueo& diver) {
            FillCompleteDiver(diver);
            diver.DataBlock[0] = "001";
            fill(diver);
            diver.Changed = true;
        });
        research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
        WriteText(p.DiverListFile, kKey + "\r\n");
        WriteText(session.GroupsListFile, "001 " + kKey + "\r\n");
        InstallStandardLists();
    }

    // Answers the next dialog, the session dialog of a new session, with base "F001" and operator "XYZ".
    static void ConfirmSessionDialog() {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            auto* form = dynamic_cast<research::TSessionForm1*>(r.subject);
            EXPECT_EQ(form, research::SessionForm1);
            if (!form)
                return static_cast<int>(vcl::mrCancel);
            form->ComboBoxEdit2.SetText("F001");
            form->Edit3.SetText("XYZ");
            form->OKBtnClick(&form->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
    }

    static void SetUserValue(const std::string& name, const std::string& value) {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(app::kSettingsKey, true));
        ASSERT_TRUE(reg.WriteString(name, value));
    }
    static std::string UserValue(const std::string& name) {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CURRENT_USER);
        return reg.OpenKeyReadOnly(app::kSettingsKey) ? reg.ReadString(name) : std::string("<no key>");
    }

    // Shows the frame as the message loop does: the splash (answered here), then its first activation. What was
    // asked on the way is forgotten, so a test sees only its own dialogs.
    static void ShowFrame() {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, app::StartBox);
            return vcl::mrOk;
        });
        app::MainForm->Show();
        vcl::modal::ClearRecords();
    }

    // A press on the profile's chart at its middle, as the user makes it to read a sample on the panels.
    static void Press(profile::TMDIChild& window) {
        const int x = window.ClientWidth() / 2;
        window.FormMouseDown(&window, vcl::TMouseButton::mbLeft, {}, x, 10);
        window.FormMouseUp(&window, vcl::TMouseButton::mbLeft, {}, x, 10);
    }

    // A later start of a user whose settings hold `language`.
    void Start(int language, const std::vector<std::string>& commandLine = {"pelagor"}) {
        SetUserValue("Language", std::to_string(language));
        SetUserValue(app::kFirstStartDoneValue, "1");
        app::StartApplication(commandLine);
    }
};
