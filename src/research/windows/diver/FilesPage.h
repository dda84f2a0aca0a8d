#pragma once
// Page 6 of the diver dialog: the diver's dive-computer and logbook files and his Doppler recordings.
#include "research/files/LogbookPrograms.h"
#include "vcl/ComCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace research {

class TPagesDlgMod;

class FilesPage {
public:
    FilesPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    FilesPage(const FilesPage&) = delete;
    FilesPage& operator=(const FilesPage&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;

    vcl::TGroupBox GroupBoxFileCo{&Sheet};
    vcl::TCheckListBox CheckListBoxFileCo{&GroupBoxFileCo};
    vcl::TGroupBox GroupBoxFileDo{&Sheet};
    vcl::TCheckListBox CheckListBoxFileDo{&GroupBoxFileDo};
    vcl::TMemo MemoCartella{&Sheet};

    vcl::TPopupMenu PopupMenuFilesComputer;
    vcl::TMenuItem Aggiungiunfileprodottodauncomputersub1;
    vcl::TMenuItem Cancellailfileprodottodauncomputersub1;
    vcl::TMenuItem Apriilfileprodottodauncomputersub1;
    vcl::TMenuItem Apri1;
    vcl::TMenuItem Scarica1;
    vcl::TMenuItem Istruzioni1;
    vcl::TMenuItem Mostraiprofilicontenutinelfile1;
    vcl::TMenuItem Importalepelagordalfile1;

    vcl::TPopupMenu PopupMenuFilesDoppler;
    vcl::TMenuItem IntroduciFileDoppler;
    vcl::TMenuItem CancellaFileDoppler;
    vcl::TMenuItem ApriFileDoppler;

    // What the popup chose for the selected file; the submenu commands use it.
    research::LogbookProgramOffer Offer;

    // Both lists rebuilt from the list files and the files' records.
    void LoadComputerFileList();
    void LoadDopplerFileList();

    void CheckListBoxFileCoClickCheck(vcl::TObject* Sender);
    void CheckListBoxFileDoClickCheck(vcl::TObject* Sender);
    void CheckListBoxFileCoClick(vcl::TObject* Sender);
    void CheckListBoxFileCoEnter(vcl::TObject* Sender);
    void CheckListBoxFileDoDblClick(vcl::TObject* Sender);
    void MemoCartellaDblClick(vcl::TObject* Sender);

    void PopupMenuFilesComputerPopup(vcl::TObject* Sender);
    // Attaches the files chosen in the open dialog: each is listed where it lies and validated at once.
    void Aggiungiunfileprodottodauncomputersub1Click(vcl::TObject* Sender);
    void Cancellailfileprodottodauncomputersub1Click(vcl::TObject* Sender);
    void Apri1Click(vcl::TObject* Sender);
    // Opens the profiles already imported from the selected file.
    void Mostraiprofilicontenutinelfile1Click(vcl::TObject* Sender);
    void Scarica1Click(vcl::TObject* Sender);
    void Istruzioni1Click(vcl::TObject* Sender);
    // Imports the dives of the selected logbook file into dive forms (research/files/LogbookImport.h); the list's
    // double click runs it on any item, validated or not.
    void Importalepelagordalfile1Click(vcl::TObject* Sender);
    void CheckListBoxFileCoDblClick(vcl::TObject* Sender);

    void PopupMenuFilesDopplerPopup(vcl::TObject* Sender);
    void IntroduciFileDopplerClick(vcl::TObject* Sender);
    void CancellaFileDopplerClick(vcl::TObject* Sender);
    void ApriFileDopplerClick(vcl::TObject* Sender);

private:
    void BuildDopplerPopup();
    void AddComputerFile(std::string path);
    void AddDopplerFile(const std::string& path);
    void LoadList(vcl::TCheckListBox& list, bool doppler);
    void ValidateTicked(vcl::TCheckListBox& list, bool doppler);
    std::string SelectedPath() const;
};

}  // namespace research
