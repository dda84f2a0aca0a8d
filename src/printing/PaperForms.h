#pragma once
// The paper forms of a diver: the research programme's form and the federation's dive-booklet pages, drawn as
// text on pictures of the printed forms that lie beside the program, saved as bitmap files in the print folder,
// listed in its print list and handed to the system's "print" command after the print dialog. The model lays out
// what each page shows (PageLayout); the page drawer of the windows half paints and saves it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace research {
class Subacqueo;
class ModuloImmersione;
}  // namespace research

namespace printing {

// The page pictures in the program folder.
inline constexpr const char* kResearchPictures[3] = {"Allegato A.bmp", "Allegato AL1.bmp", "Allegato AL2.bmp"};
inline constexpr const char* kTeachingDivePicture = "Allegato C.bmp";
inline constexpr const char* kOtherDivePicture = "Allegato D.bmp";
inline constexpr const char* kBookletPicture2004 = "Allegato E.bmp";
inline constexpr const char* kWhiteSheetPicture2005 = "Allegato B.bmp";
inline constexpr const char* kPreprintedPicture2005 = "Allegato F.bmp";
// A diver's lists in his folder.
inline constexpr const char* kDoneDivesListName = "Elenco delle immersioni effettuate.txt";
// Only the first dives of a diver's list get pages.
inline constexpr int kMaxFormPages = 255;

enum class PageFont {
    CanvasDefaultBold,  // the research programme's form
    Arial10Bold,        // old federation pages C and D, and the 2005 page
    Arial8,             // old federation page E
};

// One thing drawn on a page, in drawing order: a text with its top left corner at (X, Y), or, when Picture is
// set, that picture with its top left corner there, in its own size or stretched to (Right, Bottom).
struct PageItem {
    PageItem() = default;
    PageItem(int x, int y, std::string text) : X(x), Y(y), Text(std::move(text)) {}
    static PageItem Image(int x, int y, std::string path, int right = 0, int bottom = 0) {
        PageItem item(x, y, std::string());
        item.Picture = std::move(path);
        item.Right = right;
        item.Bottom = bottom;
        return item;
    }

    int X = 0;
    int Y = 0;
    std::string Text;
    std::string Picture;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const PageItem&) const = default;
};

struct PageLayout {
    std::string Background;  // full path of the page picture
    PageFont Font = PageFont::CanvasDefaultBold;
    std::vector<PageItem> Items;
};

// What the windows half and the frame serve. Unset, each reports that no window is installed and gives false.
struct PaperFormHooks {
    // Loads the background picture whole, draws the items with a clear brush in the page's font and saves the
    // page as a Windows bitmap at `path` (replacing a file of that name). False when the picture cannot be read
    // or the page cannot be written.
    std::function<bool(const PageLayout& page, const std::string& path)> DrawPage;
    // The main window's print dialog; true when the user confirmed it.
    std::function<bool()> ConfirmPrint;
    // Shows the DL7 chart window of a profile file modally in capture mode: it writes its chart as the
    // thumbnail file ("Miniatura.bmp") and the main timer closes it.
    std::function<void(const std::string& dl7File)> CaptureProfile;
};
PaperFormHooks& FormHooks();

// ---- Texts of drawn values ----

// A key made fit to stand in a file name: characters a Windows file name cannot hold and control characters
// become blanks.
std::string SafeFileNameComponent(const std::string& text);
// yyyy-mm-dd drawn as dd/mm/yyyy; a shorter text is drawn as it stands.
std::string SlashedDate(const std::string& isoDate);
// The extra minutes of a dive form (a number followed by one character) as hh:mm; "00:00" for an empty field.
std::string ExtraMinutesText(const std::string& field70);
// A long text cut to `total` characters and into three lines of `width` characters (missing lines empty).
std::vector<std::string> SplitIntoThreeLines(const std::string& text, std::size_t total, std::size_t width);
// The display name of a diver key: the key without its last 11 characters (a blank and the birth date).
std::string DisplayNameOfKey(const std::string& key);
// 60 x the number in characters 1-2 plus the number in characters 4-5 of an hh:mm text.
int ClockMinutes(const std::string& hhmm);

// ---- Page layouts ----

// The research programme's form: diver fields 0 and 2 to 20 that are not empty at their print positions, then
// the session's start date (dd/mm/yyyy) at (390, 1022).
PageLayout ResearchFormLayout(const research::Subacqueo& diver, const std::string& slashedStartDate,
                              const std::string& background);

// What an old federation page takes of its diver and day besides the dive form.
struct OldPageFacts {
    std::string DisplayName;
    std::string Programme;  // the day form's field 8, empty without a day form (as the day form holds it)
    std::string OperatorCode, DiveComputer, DivingSchool;  // diver fields 0, 3 and 126 (page E)
    std::string InsetPicture;  // the "NO..." picture of the print folder, empty when there is none
    std::string ProgramFolder;
};
// Page C or D (2003 format, white sheets) or page E (2004 format, booklet sheets) of one dive. Rewrites the
// form's print positions and texts for the page, as the page drawers do.
PageLayout OldFederationLayout(research::ModuloImmersione& form, const OldPageFacts& facts, bool bookletSheets);

// What the 2005 page takes besides the dive form.
struct Page2005Facts {
    std::string DisplayName;
    std::string Programme;       // day form field 8, first 25 characters
    std::string DivePlan;        // day form field 10, first 12 characters
    std::string ProfilePicture;  // the thumbnail file when it exists, else empty
    std::string Background;
};
PageLayout Federation2005Layout(research::ModuloImmersione& form, const Page2005Facts& facts);

// ---- Print commands ----

// The personal-password check every printer of a diver's personal data runs first: passes without a personal
// password, else asks for it and verifies it against the stored one; a wrong one is told, a cancelled dialog
// fails silently.
bool CheckPrintPassword(const research::Subacqueo& diver);

// Draws and saves a page into the print folder under `fileName`, lists it when `listIt` and the print list
// exists, and, for the final page of a run, shows the print dialog and prints the page on confirmation. Gives
// the saved page's path, or empty when nothing was saved.
std::string FinishPage(const PageLayout& page, const std::string& fileName, bool listIt, bool finalPage);

// The print items of the session window, each on the loaded record of the current diver.
void PrintResearchForm(const research::Subacqueo& diver);
void PrintOldFederationDiveForms(const research::Subacqueo& diver);
void PrintFederationDiveForms2005(const research::Subacqueo& diver);

// One dive's page of a run (MorePagesFollow tells whether it is final), on the loaded dive form.
void DrawOldFederationFormPages(research::ModuloImmersione& form);
void DrawFederationFormE(research::ModuloImmersione& form);
void DrawFederationForm2005Page(research::ModuloImmersione& form);

// The state of a print run of dive-form pages.
struct PrintRunState {
    // 1: the pages go onto the booklet's pre-printed sheets; 0: onto white sheets.
    bool PrintOnPreprintedForms = false;
    // On while the page being drawn is not the final one of its run.
    bool MorePagesFollow = false;
    // The 2005 run: its dives to print and the profile pictures used so far.
    int DivesToPrint = 0;
    int ProfilePicturesUsed = 0;
    std::string BackgroundName;
    // The page file the run saved last (empty when the last call drew none).
    std::string LastPage;
};
PrintRunState& PrintRun();

}  // namespace printing
