#pragma once
// The diver dialog on a stored diver, "ALFA BETA 1970-05-31", of a one-group session, in scratch folders: what the
// tests of the dive and day pages start from. A test adds its own folders in MoreFolders, before the diver is
// stored and the dialog built.
#include <memory>
#include <string>

#include "common/SharedState.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

class DivePageFixture : public PelagorTest {
protected:
    virtual void MoreFolders(common::shared::ProgramPaths&) {}

    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
        p.DataFolder = Scratch("data");
        p.DiverFilesFolder = Scratch("cards");
        p.ErrorReportFile = Scratch("Rapporto su errore.txt");
        p.DefaultsFile = Scratch("data/Elenco dei defaults.txt");
        for (const char* f : {"data", "cards", "session"})
            vcl::ForceDirectories(Scratch(f));
        MoreFolders(p);
        common::shared::State().OptionFlags.KelProgrammeMode = false;
        session.Loaded = true;
        session.Folder = Scratch("session");
        session.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
        session.BaseCode = "F001";
        session.Operator = "XYZ";
        session.GroupCount = 1;
        research::DiverSessionSource() = [this] { return session; };
        common::shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        {
            research::Subacqueo d;
            d.values[5] = "SI";
            d.values[6] = "ALFA";
            d.values[7] = "BETA";
            d.values[14] = "31-05-1970";
            d.Save();
            folder = d.DiverFolder;
            plannedList = d.PlannedDivesListFile;
            dayList = d.DayFormsListFile;
        }
        vcl::ForceDirectories(folder);
        research::DiverEntry().PrivacyRestricted = false;
    }
    // Builds the dialog, once the test's hooks are set.
    void MakeDialog() { dialog = std::make_unique<research::TPagesDlgMod>(); }

    void TearDown() override {
        dialog.reset();
        research::DivePageFlags() = research::DivePageState();
        PelagorTest::TearDown();
    }

    research::ModuloImmersione Stored(const std::string& name) {
        research::ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        f.Load();
        return f;
    }

    research::DiverSessionFacts session;
    std::string folder, plannedList, dayList;
    std::unique_ptr<research::TPagesDlgMod> dialog;
};
