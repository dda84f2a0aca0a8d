// File-Open: the single entry through which every dive file enters the program. A ".gfs" opens at once in a
// profile window; the dives of every other kind are listed in the selection window, the chosen one is decoded
// into the staged record, and the storing step offers to keep it as a ".gfs", which it opens through here.
// The frame keeps the dialog; the road of each kind is the import model's (import/DiveFileRoad).
#include "app/Main.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "import/roads/DiveFileRoad.h"
#include "import/windows/ImportServices.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace app {

void TMainForm::FileOpen1Execute(vcl::TObject*) {
    if (Shared.OptionFlags.FastHelpOn) {
        ShowFastHelp(12);
        return;
    }
    imports::ImportMainMembers& main = Import.Main;
    shared::ProgramPaths& paths = Shared.ProgramPaths;
    std::string& fileName = OpenDialog.FileName;

    Import.EnrolmentUpdateOffered = false;
    main.DiveFormLoadedMark = 0;
    // A chained import of a dive series takes the next dive of the file it came from.
    if (Profile.Main.DiveSetResumeIndex > 0 && !Profile.SeriesFiles.SeriesStateText.empty()) {
        fileName = main.ChainSourceFile;
        Profile.Requests.SurfaceIntervalDone = false;
        Profile.Requests.SurfaceStepRepeated = false;
    }
    if (fileName.find("Nuova immersione") != std::string::npos)
        fileName.clear();
    if (!Import.PendingOpenFile.empty())
        fileName = Import.PendingOpenFile;

    if (fileName.empty()) {
        OpenDialog.Title =
            Pick({"Apri un file contenente un Profilo d'Immersione", "Open a file containing a Dive Profile",
                  "Ouvrez un fichier contenant un Profil de Plongée"});
        OpenDialog.InitialDir = paths.UserProgramFolder;
        // The last file chosen: its folder on the first line, its name on the second.
        vcl::TStringList last;
        if (vcl::FileExists(paths.LastWorkFolderFile) && last.LoadFromFile(paths.LastWorkFolderFile)) {
            const std::string folder = last.Count() > 0 ? last[0] : std::string();
            const std::string name = last.Count() > 1 ? last[1] : std::string();
            if (!folder.empty() && vcl::DirectoryExists(folder) && !name.empty() &&
                vcl::FileExists(vcl::JoinPath(folder, name))) {
                OpenDialog.InitialDir = folder;
                fileName = name;
            }
        }
        if (Shared.DiagnosticMode && !Profile.Main.TracedFileToOpen.empty()) {
            fileName = Profile.Main.TracedFileToOpen;
            Profile.Main.TracedFileToOpen.clear();
            Profile.Dialog.SecondProfileFile.clear();
        } else if (OpenDialog.Execute()) {
            Profile.Requests.SurfaceIntervalDone = false;
            Profile.Requests.SurfaceStepRepeated = false;
            vcl::TStringList chosen;
            chosen.Add(vcl::ExtractFileDir(fileName));
            chosen.Add(vcl::ExtractFileName(fileName));
            chosen.SaveToFile(paths.LastWorkFolderFile);
        } else {
            fileName.clear();
            if (vcl::FileExists(paths.LastWorkFolderFile))
                vcl::DeleteFile(paths.LastWorkFolderFile);
        }
        Repaint();
    }

    const std::string lowerExt = vcl::LowerCase(vcl::ExtractFileExt(fileName));
    if (!fileName.empty() && (lowerExt == ".zxl" || lowerExt == ".zxu") &&
        !CheckConvertLocation(vcl::ExtractFileDir(fileName))) {
        fileName.clear();
        // A refused command-line file is not taken again by every later run.
        Import.PendingOpenFile.clear();
    }
    if (fileName.empty())
        return;

    // The import model takes the file down the road of its kind; a profile opens here, in a window.
    if (imports::OpenDiveFile(fileName) != imports::OpenRoad::Profile)
        return;
    {
        vcl::TWaitCursor wait(*this);
        OpenGfsDocument(this, fileName);
    }
    fileName.clear();
}

}  // namespace app
