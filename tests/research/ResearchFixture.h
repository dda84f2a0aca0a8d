#pragma once
// A research test's program paths: the data, documents, print and survey folders under the test's root, and
// the session dialog stood in for by a script of answers.
#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "support/fixture.h"

class ResearchTest : public PelagorTest {
protected:
    // Makes `key` the current diver and stores his record (so his data block and folder exist): the names and the
    // birth date are taken from the key ("NAME SURNAME yyyy-mm-dd").
    static void StoreDiverNamedByKey(const std::string& key) {
        common::shared::State().CurrentDiverSlots.DiverKey = key;
        research::Subacqueo d;
        const std::size_t blank = key.find(' ');
        d.values[6] = key.substr(0, blank);
        d.values[7] = key.substr(blank + 1, key.size() - 11 - blank - 1);
        const std::string date = key.substr(key.size() - 10);
        d.values[14] = date.substr(8, 2) + "-" + date.substr(5, 2) + "-" + date.substr(0, 4);
        d.Save();
    }

    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
        const std::string base = Scratch("user");
        p.DataFolder = base + "/Cartella dati";
        std::filesystem::create_directories(p.DataFolder);
        p.SessionFile = p.DataFolder + "/Sessione di raccolta dati.txt";
        p.WebSessionFile = p.DataFolder + "/Sessione di raccolta WEB.txt";
        p.DiverListFile = p.DataFolder + "/Elenco dei sub.txt";
        p.NewSessionFile = p.DataFolder + "/Sessione di raccolta dati new.txt";
        p.OpenSessionListFile = p.DataFolder + "/Elenco delle sessioni aperte.txt";
        p.LastClosedSessionFile = p.DataFolder + "/Ultima sessione chiusa.txt";
        p.PrintFolder = base + "/Cartella files in stampa";
        p.PrintListFile = p.PrintFolder + "/Elenco files in stampa.txt";
        p.TempListFile = p.PrintFolder + "/Elenco files temporanei.txt";
        p.DocumentsFolder = documentsDir;
        p.CommonDocumentsFolder = Scratch("public");
        std::filesystem::create_directories(p.CommonDocumentsFolder);
        p.SurveyBaseFolder = base;
        p.DiveFormName = "DiveFormIT.pdf";
        p.EnrollmentFormName = "EnrollmentIT.pdf";
        research::SessionDialogHook() = [this](research::SessionDialogData& d) {
            shown = d;
            ++dialogCount;
            // The dialog proposes "ITALIA" for an empty locality, as the window does.
            if (d.Locality.empty())
                d.Locality = "ITALIA";
            if (answer.date)
                d.StartDate = answer.date;
            if (answer.locality)
                d.Locality = answer.locality;
            if (answer.base)
                d.BaseCode = answer.base;
            if (answer.op)
                d.Operator = answer.op;
            d.Confirmed = answer.confirmed;
        };
    }

    // What the stood-in dialog answers; a null text keeps the proposed one.
    struct Answer {
        const char* date = "2004-02-24";
        const char* locality = "ITALIA-SARDEGNA";
        const char* base = "F001";
        const char* op = "XYZ";
        bool confirmed = true;
    } answer;
    research::SessionDialogData shown;
    int dialogCount = 0;

    common::shared::ProgramPaths& Paths() { return common::shared::State().ProgramPaths; }
};
