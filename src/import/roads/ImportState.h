#pragma once
// The state of the file imports: the logbook programs found at start, the file File-Open is to open, what is being
// imported, and the requests the main timer serves for them (an outside program's export awaited, the DL7
// chart, the XML folder offer, the import selection).
#include <string>

#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportMain.h"
#include "vcl/StringList.h"

namespace imports {

// The logbook programs of dive-computer makers found at start; a path is empty when its program was not found.
struct InstalledLogbookPrograms {
    bool SmartTrakInstalled = false;
    bool SdmInstalled = false;
    std::string DiveManager2Path;
    bool DiveManager2Installed = false;
    std::string DiveManager3Path;
    bool DiveManager3Installed = false;
    std::string IrisPath;
    bool IrisInstalled = false;
    std::string DrakPath;
    bool DrakInstalled = false;
    std::string CressiLogbookPath;
    bool CressiLogbookInstalled = false;
    std::string ScubaproLogbookPath;
    bool ScubaproLogbookInstalled = false;
    std::string AnalystPath;
    bool AnalystInstalled = false;
    std::string ApdLogViewerPath;
    bool ApdLogViewerInstalled = false;
};

struct ImportRequests {
    bool AwaitSmartTrakExport = false;
    bool AwaitDiveManagerExport = false;
    bool AwaitPcLogBookExport = false;
    bool AwaitLogbookExport = false;
    std::string AwaitedExportFile;
    bool DiveManagerResumed = false;
    bool PcLogBookResumed = false;
    bool CloseDl7ChartRequested = false;
    int Dl7ChartCloseCount = 0;
    int Dl7ChartCloseTicks = 4;
    bool Dl7ChartForPrinting = false;
    bool ShowDl7ProfileRequested = false;
    bool PlaceDl7BesideDialog = false;
    bool OfferXmlFolderRequested = false;
    int XmlOfferCount = 0;
    int XmlOfferTicks = 5;
    std::string ChangedDl7File;
    bool SelectImportRequested = false;
    std::string XmeldaParameters;
    std::string Dl7FileInRewrite;
    // The imports ask the main timer to close the program (a check the user confirmed) or the progress window.
    bool CloseProgramRequested = false;
    bool CloseProgressRequested = false;
};

struct ImportState {
    imports::InstalledLogbookPrograms InstalledLogbookPrograms;
    std::string LogbookConverterPath;
    // Set while dives are imported or a dive-log file is read.
    bool ImportingDives = false;
    bool ReadingDiveFile = false;
    // The file File-Open opens without showing its dialog.
    std::string PendingOpenFile;
    // The file being opened (the rest of its state is imports::FileState()): it passed the kind tests and its
    // dive list is usable; the SmartTrak batch conversion runs; the dive-log import asked about the diver's
    // enrolment data during this File-Open; a file other than a profile named on the command line.
    bool ImportFileAccepted = false;
    bool BatchConversionActive = false;
    bool EnrolmentUpdateOffered = false;
    std::string CommandLineOpenName;
    // Set while the DL7 profile chart is shown.
    bool Dl7ChartShown = false;
    // Where and when the DL7 chart's survey bookmark stands, for the survey window it opens.
    std::string SurveyStartDepthText;
    std::string SurveyStartTimeText;
    ImportRequests Requests;
    ImportMainMembers Main;
    // The decoded dive's samples and values (SampleArrays(), DecodedValues()).
    ProfileSampleArrays Samples;
    DecodedDiveValues Decoded;
    // The lines of the dive file being read: loaded, checked, repaired and decoded here, and saved back from
    // here after a repair.
    vcl::TStringList DiveFileLines;
    // The file those lines were listed from, until the next File-Open: the chosen dive is decoded from the
    // lines already read (empty: the next call reads the file).
    std::string DiveFileLinesSource;
    // The lines of the XML dive file being read, and the file they were listed from, as above.
    vcl::TStringList DiveXmlLines;
    std::string DiveXmlLinesSource;
};

ImportState& State();

// A new file's import begins: the sample arrays, the decoded values, the staged record and the importers' flags
// to File-Open go back to what the program starts with, so that a dive is built from its own file alone, the same
// after another import as in a fresh program. The listing and the decoding within one file's import share them.
void StartFileImport();

}  // namespace imports
