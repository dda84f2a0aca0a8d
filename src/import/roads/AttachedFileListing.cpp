#include "import/roads/AttachedFileListing.h"

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "import/divelog/DiveLogImport.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "import/xml/XmlDiveImport.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace imports {

AttachedListReaders& ListingReaders() {
    static AttachedListReaders readers;
    static const bool reset = [] {
        vcl::RegisterReset([] { readers = AttachedListReaders(); });
        return true;
    }();
    (void)reset;
    if (!readers.DiveLog)
        readers.DiveLog = [](const std::string& f, const std::string& k, int i) { return ImportDiveLogFile(f, k, i); };
    if (!readers.Xml)
        readers.Xml = ImportDiveXmlFile;
    return readers;
}

namespace {

enum class ListedKind { Xml, Dl7, CsvLogbook };

// The key test of each front-end: a DL7 file in any letter case, a CSV logbook only as ".csv" (".CSV" is a
// dive-computer export, another road).
bool KeyPasses(ListedKind kind, const std::string& key) {
    switch (kind) {
        case ListedKind::Xml:
            return true;
        case ListedKind::Dl7: {
            const std::string lower = vcl::LowerCase(key);
            return lower == "zxl" || lower == "zxu";
        }
        case ListedKind::CsvLogbook:
            return key == "csv";
    }
    return false;
}

// The procedure the three front-ends share: hand the file to its reader, show its dives in the selection
// window (whose modal loop runs the import of the selected dives) and decode the last selected one.
int ListAttachedFile(ListedKind kind, const std::string& path) {
    ImportFileState& file = FileState();
    vcl::FileDialogSettings& dialog = MainOpenDialog();
    dialog.FileName = path;
    file.ImportExtensionKey = kind == ListedKind::Xml ? std::string("xml") : ExtensionKey(dialog.FileName);
    file.ImportFileName = vcl::ExtractFileName(dialog.FileName);
    State().ImportFileAccepted = true;
    if (!KeyPasses(kind, file.ImportExtensionKey))
        return 0;
    // Told once here: the reader and the decoding of the chosen dive would each refuse it again.
    if (DiveFileTooLarge(dialog.FileName))
        return 0;

    StartFileImport();
    AttachedListReaders& readers = ListingReaders();
    file.ImportDiveCount = kind == ListedKind::Xml ? readers.Xml(dialog.FileName, "DiveXml", 0)
                                                   : readers.DiveLog(dialog.FileName, "FileTxt", 0);
    ImportMainMembers& main = State().Main;
    if (kind == ListedKind::Dl7 && main.DiverDataCheckRequest) {
        main.DiverDataCheckRequest = 0;
        CurrentDiverFolder();
        CheckImportedDiverData();
    }
    file.ProfileReadyMark = 0;
    file.SelectedDiveNumber = 1;

    const int count = file.ImportDiveCount;
    if (count >= 1 && !CheckDiveCountLimit(count)) {
        const std::string n = std::to_string(count);
        const std::string english = kind == ListedKind::Dl7 ? " dives on file " : " dives in the file ";
        Slots("Elenco delle " + n + " immersioni nel file " + file.ImportFileName,
              "List of " + n + english + file.ImportFileName,
              "Liste des " + n + " plongées dans le fichier " + file.ImportFileName);
        if (SelectWindow* window = InstalledSelectWindow()) {
            window->SetListCaption(CurrentSlot());
            window->ShowList();
        }
    }
    FileState().SelectedDiveNumber = ChosenListPosition();
    DecodeSelectedDive(FileState().SelectedDiveNumber);
    return count;
}

}  // namespace

int ListXmlFileDives(const std::string& fileName) {
    return ListAttachedFile(ListedKind::Xml, fileName);
}

int ListDl7FileDives(const std::string& fileName) {
    return ListAttachedFile(ListedKind::Dl7, fileName);
}

int ListCsvFileDives(const std::string& fileName) {
    return ListAttachedFile(ListedKind::CsvLogbook, fileName);
}

}  // namespace imports
