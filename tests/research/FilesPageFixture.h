/*
 * Tests write the list files and the attached files first and only then show page 6, which loads
 * what the lists name. SetUp registers the diver by driving the real windows through scripted
 * modal answers, so `listFile` and `dopplerFile` are the paths the program itself gives that
 * diver. Handlers are then called straight on `files`, with the answers to their boxes queued
 * beforehand.
 */
#pragma once
// The files page on a registered diver: the session window and the diver dialog built on fresh folders, the diver
// "ALFA BETA" registered and current, a scratch folder for the files a test attaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PersonalPages.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

class FilesPageTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        vcl::Application().CreateForm(research::SubForm);
        vcl::Application().CreateForm(research::PagesDlgMod);
        research::InstallDiverDialogHooks();
        dialog = research::PagesDlgMod;
        pages = &research::PagesDlgMod->Personal;
        files = &research::PagesDlgMod->Files;
        RegisterDiver();
        // The key goes in before `Subacqueo` is built, because the list paths are read from that
        // object as it stands for the current diver.
        common::shared::State().CurrentDiverSlots.DiverKey = kKey;
        const research::Subacqueo diver;
        listFile = diver.ComputerFilesListFile;
        dopplerFile = diver.DopplerFilesListFile;
        logs = Scratch("logs") + "/";
        vcl::ForceDirectories(logs);
    }
    void TearDown() override {
        // The hooks are emptied before the windows go, so none is left that could reach a deleted
        // dialog.
        research::DiverDialog() = research::DiverDialogHooks();
        research::DiverPages() = research::DiverPagesHooks();
        delete research::PagesDlgMod;
        research::PagesDlgMod = nullptr;
        delete research::SubForm;
        research::SubForm = nullptr;
        ResearchTest::TearDown();
    }
    void RegisterDiver() {
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        // Queued before the click below: the script fills in and confirms the diver dialog once it
        // opens, and the OK after it answers the next box.
        vcl::modal::Script([this](vcl::ModalRequest&) {
            pages->Edit6.SetText("ALFA");
            pages->Edit7.SetText("BETA");
            pages->Edit14.SetText("31-05-1970");
            dialog->OKBtnClick(&dialog->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        vcl::modal::Answer(vcl::mrOk);
        research::SubForm->Inserisciunnuovosub1Click(research::SubForm);
        vcl::modal::ClearRecords();
    }
    std::string Touch(const std::string& name) {
        std::ofstream(logs + name).put('x');
        return logs + name;
    }
    void List(const std::string& file, const std::vector<std::string>& paths) {
        vcl::TStringList l;
        for (const std::string& p : paths)
            l.Add(p);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(l.SaveToFile(file));
    }
    void ShowPageSix() {
        dialog->Show();
        research::ActivatePage(dialog, 6);
        dialog->PageControl1Change(dialog);
        // Drops the boxes shown so far, so that a test counts only its own.
        vcl::modal::ClearRecords();
    }

    research::TPagesDlgMod* dialog = nullptr;
    research::PersonalPages* pages = nullptr;
    research::FilesPage* files = nullptr;
    std::string listFile, dopplerFile, logs;
};
