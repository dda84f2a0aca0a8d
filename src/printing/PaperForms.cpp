/*
 * Turns a diver's research form and the dive forms into page pictures and sends them to the
 * printer. A print run checks the personal password, reads the list of dives carried out, loads
 * each form, lays it out as positioned texts and pictures, and hands the layout to FinishPage.
 * Runs and page functions share PrintRun, which says whether more pages follow and remembers the
 * last page drawn. A run of dive forms draws its pages without a print dialog, then loads and
 * draws the last dive once more to bring the dialog up. Drawing and confirming go through
 * FormHooks, so without those hooks no page comes out.
 */
#include "printing/PaperForms.h"

#include <algorithm>
#include <utility>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/diver/DiverPages.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace printing {

namespace {

// Runs during static initialisation and only registers the reset. The hooks and the run state are
// function-local statics, so they are built on first use and do not depend on the order in which
// source files are initialised.
const bool registered = [] {
    vcl::RegisterReset([] {
        FormHooks() = PaperFormHooks();
        PrintRun() = PrintRunState();
    });
    return true;
}();

void ReportNoWindow(const char* what) {
    Report(MakeFinding(FindingKind::FailedOperation, std::string("No window is installed for ") + what + "."));
}

// Counts bytes, as does AllButLast, so a width given here is not a number of displayed characters
// when the text has multi-byte ones.
std::string Head(const std::string& text, std::size_t count) {
    return text.substr(0, std::min(count, text.size()));
}

// A text of `count` characters or fewer becomes empty, so a value that holds nothing but its unit
// leaves nothing behind.
std::string AllButLast(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(0, text.size() - count) : std::string();
}

// An empty folder gives the bare name, and a separator is added only when the folder does not
// already end in one of either kind.
std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

std::string ProgramFile(const std::string& name) {
    return InFolder(shared::State().ProgramPaths.ProgramFolder, name);
}

std::string PrintFolderFile(const std::string& name) {
    return InFolder(shared::State().ProgramPaths.PrintFolder, name);
}

// The dive form's file name with ".bmp" in place of its extension.
std::string PageNameOfForm(const research::ModuloImmersione& form) {
    return vcl::ChangeFileExt(vcl::ExtractFileName(form.FormFile), ".bmp");
}

// The current diver's key as a page file name's beginning.
std::string CurrentKeyForFileName() {
    return SafeFileNameComponent(shared::State().CurrentDiverSlots.DiverKey);
}

// Every print position of the form cleared: a page gives its own to the fields it shows.
void ClearPrintPositions(research::ModuloImmersione& form) {
    form.printX.fill(0);
    form.printY.fill(0);
}

void Place(research::ModuloImmersione& form, int field, int x, int y, std::string text) {
    const auto i = static_cast<std::size_t>(field);
    form.printX[i] = x;
    form.printY[i] = y;
    form.values[i] = std::move(text);
}

// Every field of the form in use whose two positions are set, at its position shifted by `dx`.
void AddPlacedFields(const research::ModuloImmersione& form, int dx, std::vector<PageItem>& items) {
    // Limited both by the fields this form uses and by the size of the arrays, so a field placed
    // beyond fieldCount does not print.
    const int count = std::min<int>(form.fieldCount, research::kDiveFormFieldCount);
    for (int i = 0; i < count; ++i) {
        const auto f = static_cast<std::size_t>(i);
        // Zero in either coordinate means "not placed", which is what ClearPrintPositions relies
        // on; a field can therefore never be printed at x 0 or y 0 this way.
        if (form.printX[f] != 0 && form.printY[f] != 0 && !form.values[f].empty())
            items.push_back({form.printX[f] + dx, form.printY[f], form.values[f]});
    }
}

void AddText(std::vector<PageItem>& items, int x, int y, const std::string& text) {
    if (!text.empty())
        items.push_back({x, y, text});
}

// Must be called before field 21 is placed, because the finished line is stored back into that
// field. The fixed words keep the line non-empty even when the three values are empty.
std::string LatitudeLine(const research::ModuloImmersione& form) {
    return "Lat. " + form.values[21] + "° Lon. " + form.values[22] + "° Alt. " + form.values[24] + " mt";
}

// Appends a page file's path to the print list, when the list exists.
void ListPrintedFile(const std::string& path) {
    const std::string& list = shared::State().ProgramPaths.PrintListFile;
    if (list.empty() || !vcl::FileExists(list))
        return;
    vcl::TStringList lines;
    // The whole list is written back below, so a list that could not be loaded is left alone
    // instead of being replaced by the new path alone.
    if (!common::LoadStationLines(list, lines))
        return;
    lines.Add(path);
    if (!lines.SaveToFile(list))
        Report(MakeFinding(FindingKind::FailedOperation, "The print list could not be written: " + list));
}

// Without the hook the answer is no, so nothing reaches the printer unconfirmed.
bool ConfirmPrint() {
    if (!FormHooks().ConfirmPrint) {
        ReportNoWindow("the print dialog");
        return false;
    }
    return FormHooks().ConfirmPrint();
}

// The diver's list of dives carried out: its first pages' form files, in list order. False without the list.
bool ReadDoneDives(const research::Subacqueo& diver, std::vector<std::string>& formFiles, int& lineCount) {
    const std::string list = InFolder(diver.DiverFolder, kDoneDivesListName);
    if (diver.DiverFolder.empty() || !vcl::FileExists(list))
        return false;
    vcl::TStringList lines;
    if (!common::LoadStationLines(list, lines))
        return false;
    // The full number of lines, which can be larger than the number of form files, as the loop
    // below stops at kMaxFormPages. It is set only when the list was loaded, so callers start it
    // at zero.
    lineCount = lines.Count();
    for (int i = 0; i < lines.Count() && i < kMaxFormPages; ++i)
        formFiles.push_back(InFolder(diver.DiverFolder, lines[i] + ".txt"));
    return true;
}

research::ModuloImmersione LoadDiveForm(const std::string& formFile) {
    // The shared slot is set before the load and stays on this file after the return, so during a
    // run it names the dive whose page is being drawn.
    shared::State().CurrentFileSlots.DiveFormFile = formFile;
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    return form;
}

void TellNoDiveDone(const std::string& name) {
    ShowInformation(Slots("Il sub " + name + " non ha ancora registrato nessuna immersione come già effettuata.",
                          "The diver " + name + " it has not still recorded no dive like already carried out.",
                          "Le plongeur " + name + " n’a enregistré aucune plongée comme déjà effectuée."));
}

// The day form of the dive's day in the diver folder, loaded; false when the diver folder holds none.
bool LoadDayForm(const std::string& diverFolder, const research::ModuloImmersione& form, research::RecordValues& day) {
    const std::string file = InFolder(diverFolder, form.values[1] + ".txt");
    if (form.values[1].empty() || !vcl::FileExists(file))
        return false;
    // The day form below is built without a path, so the current file has to be set first; its
    // values are then copied out because the object ends with this function.
    research::DayForms().CurrentDayFormFile = file;
    const research::ModuloGiorno dayForm;
    day = dayForm.table.values;
    return true;
}

// The page of a dive in a run of old federation pages, C/D or E.
void DrawOldPage(research::ModuloImmersione& form, bool bookletSheets) {
    // A dive without its first value gets no page, and LastPage is left as it was. DrawFinalPage
    // depends on that to notice that the closing draw made nothing.
    if (form.values[0].empty())
        return;
    const research::Subacqueo diver;
    OldPageFacts facts;
    facts.DisplayName = diver.DisplayName;
    facts.OperatorCode = diver.values[0];
    facts.DiveComputer = diver.values[3];
    facts.DivingSchool = diver.values[126];
    facts.ProgramFolder = shared::State().ProgramPaths.ProgramFolder;
    research::RecordValues day{};
    if (LoadDayForm(diver.DiverFolder, form, day))
        facts.Programme = day[8];
    // For a form file "12.txt" this looks for "NO12.bmp" in the print folder, while the page
    // itself is named with the diver's key, a blank and "12.bmp".
    const std::string inset = PrintFolderFile("NO" + PageNameOfForm(form));
    if (vcl::FileExists(inset))
        facts.InsetPicture = inset;
    const std::string pageName = CurrentKeyForFileName() + " " + PageNameOfForm(form);
    const PageLayout page = OldFederationLayout(form, facts, bookletSheets);
    if (bookletSheets && !vcl::FileExists(page.Background)) {
        // The booklet's picture is not checked before the run: its absence is reported as a failed load.
        Report(MakeFinding(FindingKind::FailedOperation, "The page picture cannot be read: " + page.Background));
        return;
    }
    // The print dialog comes up only when MorePagesFollow is off, so the caller must set that flag
    // before each page.
    PrintRun().LastPage = FinishPage(page, pageName, true, !PrintRun().MorePagesFollow);
}

// The final call of a run: when its dive gets no page (not carried out), the last page the run drew is the one
// printed, so that a run of pages never ends without its print dialog.
void DrawFinalPage(const std::function<void()>& draw) {
    PrintRunState& run = PrintRun();
    // A copy, since `run` refers to the shared state that draw() writes to. With three dives of
    // which the third gets no page, this holds the second page; the closing draw leaves LastPage
    // empty, and the second page is offered for printing instead.
    const std::string drawnBefore = run.LastPage;
    run.LastPage.clear();
    draw();
    if (run.LastPage.empty() && !drawnBefore.empty() && vcl::FileExists(drawnBefore)) {
        run.LastPage = drawnBefore;
        if (ConfirmPrint())
            vcl::GetLauncher().PrintFile(drawnBefore);
    }
}

}  // namespace

PaperFormHooks& FormHooks() {
    static PaperFormHooks hooks;
    return hooks;
}

PrintRunState& PrintRun() {
    static PrintRunState state;
    return state;
}

// Replaces characters one for one, so the length stays the same: "A/B:C" becomes "A B C".
std::string SafeFileNameComponent(const std::string& text) {
    std::string safe = text;
    for (char& c : safe) {
        // The unsigned value keeps bytes from 0x80 up out of the control-character test; as
        // negative signed chars they would fall below 0x20 and accented letters would turn into
        // blanks.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = ' ';
    }
    return safe;
}

// "2005-06-14" becomes "14/06/2005". Anything after the tenth character is ignored, and a shorter
// text comes back unchanged.
std::string SlashedDate(const std::string& isoDate) {
    if (isoDate.size() < 10)
        return isoDate;
    return isoDate.substr(8, 2) + "/" + isoDate.substr(5, 2) + "/" + isoDate.substr(0, 4);
}

// The last character, the unit mark, comes off before the conversion: "5'" is read as 5 minutes.
// An empty field gives "00:00", which the old pages print as it is.
std::string ExtraMinutesText(const std::string& field70) {
    if (field70.empty())
        return "00:00";
    return FormatDuration(static_cast<float>(TextToInt(AllButLast(field70, 1), "")));
}

// Returns three lines even for a short text, so callers can index them without a check. With a
// total of 120 and a width of 40, a text of 100 characters gives lines of 40, 40 and 20; the third
// takes whatever is left of the cut text. Words are not kept together.
std::vector<std::string> SplitIntoThreeLines(const std::string& text, std::size_t total, std::size_t width) {
    const std::string cut = Head(text, total);
    std::vector<std::string> lines(3);
    for (std::size_t i = 0; i < 3 && i * width < cut.size(); ++i)
        lines[i] = i == 2 ? cut.substr(i * width) : cut.substr(i * width, width);
    return lines;
}

std::string DisplayNameOfKey(const std::string& key) {
    return AllButLast(key, 11);
}

// "01:25" gives 60 * 1 + 25 = 85. The third character is skipped whatever it is, and a text of
// three characters or fewer has no minutes part.
int ClockMinutes(const std::string& hhmm) {
    const std::string hours = hhmm.size() >= 2 ? hhmm.substr(0, 2) : hhmm;
    const std::string minutes = hhmm.size() > 3 ? hhmm.substr(3, 2) : std::string();
    return 60 * TextToInt(hours, "") + TextToInt(minutes, "");
}

// Takes the positions stored with the diver's own record, unlike the dive pages, which set theirs
// in the layout functions. Here an empty value is the only reason for a field to be left out.
PageLayout ResearchFormLayout(const research::Subacqueo& diver, const std::string& slashedStartDate,
                              const std::string& background) {
    PageLayout page;
    page.Background = background;
    page.Font = PageFont::CanvasDefaultBold;
    // Field 1, the diver's own code, is never printed on this form.
    for (std::size_t i = 0; i <= 20; ++i)
        if (i != 1 && !diver.values[i].empty())
            page.Items.push_back({diver.printX[i], diver.printY[i], diver.values[i]});
    page.Items.push_back({390, 1022, slashedStartDate});
    return page;
}

// Needs a freshly loaded form, because it replaces stored values with print texts: a second call
// on the same form would turn "200 bar" into "200 bar bar". The texts derived from raw values are
// taken first, then the positions are cleared, fields placed, loose texts added, and the placed
// fields collected at the end.
PageLayout OldFederationLayout(research::ModuloImmersione& form, const OldPageFacts& facts, bool bookletSheets) {
    research::RecordValues& v = form.values;
    PageLayout page;
    std::string programme = facts.Programme;
    if (!bookletSheets && !programme.empty())
        programme.back() = 'a';  // "Didattico" -> "Didattica": the page names the programme in the feminine
    // On the C/D pages a day programme of "Didattico" has just become "Didattica" and selects the
    // teaching picture; any other programme, an empty one included, gets the other picture. The
    // booklet sheet has one picture for all programmes.
    page.Background = InFolder(facts.ProgramFolder, bookletSheets              ? kBookletPicture2004
                                                    : programme == "Didattica" ? kTeachingDivePicture
                                                                               : kOtherDivePicture);
    programme = Head(programme, 14);
    const std::vector<std::string> point =
        bookletSheets ? SplitIntoThreeLines(v[26], 120, 40) : SplitIntoThreeLines(v[26], 162, 54);
    const std::string extra = ExtraMinutesText(v[70]);
    const std::string latitude = LatitudeLine(form);
    ClearPrintPositions(form);
    std::vector<PageItem>& items = page.Items;

    if (!bookletSheets) {
        page.Font = PageFont::Arial10Bold;
        // When field 27 is filled, its row at 209 is used and fields 28 and 29 move down from 218
        // to 227 to make room; otherwise they stay level with the other values at 218.
        const bool deepStop = !v[27].empty();
        Place(form, 2, 74, 56, AllButLast(v[2], 6));
        Place(form, 5, 42, 218, v[5]);
        Place(form, 6, 364, 218, v[6]);
        Place(form, 8, 413, 218, v[8]);
        Place(form, 9, 91, 218, v[9]);
        Place(form, 10, 143, 218, v[10]);
        Place(form, 13, 103, 130, v[13] + " bar");
        Place(form, 14, 326, 130, v[14] + " bar");
        Place(form, 15, 115, 114, v[15] + " lt.");
        // A reference to the value that Place overwrites with "X", so the tests must remain one
        // else-if chain. The names cover the three languages and blank-padded forms, and each
        // group puts the X in its own column. Any other mix leaves the field unplaced, so its name
        // is not printed.
        const std::string& mix = v[17];
        if (mix == "Apnea")
            Place(form, 17, 319, 80, "X");
        else if (mix == "Aria" || mix == "Aria " || mix == "Air" || mix == "Air  ")
            Place(form, 17, 364, 80, "X");
        else if (mix == "Ossigeno" || mix == "Ossig." || mix == "Oxygen" || mix == "Oxigène")
            Place(form, 17, 413, 80, "X");
        Place(form, 20, 106, 34, Head(v[20], 40));
        Place(form, 21, 40, 372, latitude);
        Place(form, 26, 42, 608, point[0]);
        Place(form, 27, 333, 209, v[27]);
        Place(form, 28, 333, deepStop ? 227 : 218, v[28]);
        Place(form, 29, 315, deepStop ? 227 : 218, v[29]);
        Place(form, 31, 354, 113, v[31] + ".");
        Place(form, 65, 112, 78, Head(v[65], 21));
        Place(form, 70, 204, 218, extra);

        AddText(items, 10, 5, "Sub " + facts.DisplayName);
        AddText(items, 333, 56, programme);
        // Relies on field 70 having been placed above: it now holds the clock text from
        // ExtraMinutesText, which ClockMinutes can read, not the raw minutes with their unit mark.
        // With 40 minutes in field 10 and 5 in field 70, the total is 45.
        AddText(items, 263, 218, FormatDuration(static_cast<float>(ClockMinutes(v[10]) + ClockMinutes(v[70]))));
        if (deepStop)
            AddText(items, 315, 209, "1");
        AddText(items, 42, 626, point[1]);
        AddText(items, 42, 644, point[2]);
    } else {
        page.Font = PageFont::Arial8;
        // The gas used is read from the bare numbers, before the units join them.
        const int gasUsed = TextToInt(v[15], "") * (TextToInt(v[13], "") - TextToInt(v[14], ""));
        std::string location = v[20];
        // Seven characters come off the front, the country and one separator, so "ITALIA Elba"
        // prints as "Elba"; a text of seven characters or fewer becomes empty.
        if (location.find("ITALIA") != std::string::npos)
            location = location.size() > 7 ? location.substr(7) : std::string();
        const std::string heading = AllButLast(v[2], 6) + " Sub " + facts.DisplayName;
        Place(form, 5, 110, 120, v[5]);
        Place(form, 6, 110, 246, v[6]);
        Place(form, 8, 120, 263, v[8]);
        Place(form, 9, 110, 229, v[9]);
        Place(form, 10, 110, 140, v[10]);
        Place(form, 13, 82, 388, v[13] + " bar");
        Place(form, 14, 161, 388, v[14] + " bar");
        Place(form, 15, 260, 368, v[15] + " lt");
        Place(form, 20, 34, 20, Head(location, 40));
        Place(form, 21, 34, 42, latitude);
        Place(form, 26, 62, 405, point[0]);
        Place(form, 30, 78, 368, v[30]);
        Place(form, 31, 168, 368, v[31]);
        Place(form, 65, 38, 326, Head(v[65], 21));
        Place(form, 70, 110, 159, extra);

        // Possible at y 0 only because AddText does not treat zero as "not placed"; a field given
        // this position through Place would not be printed.
        AddText(items, 34, 0, heading);
        AddText(items, 74, 72, programme);
        AddText(items, 202, 110, facts.DiveComputer);
        AddText(items, 117, 54, Head(facts.DivingSchool, 10));
        AddText(items, 180, 326, facts.OperatorCode);
        // A cylinder of 12 litres going from 200 to 50 bar gives 12 * (200 - 50) = 1800 nlt. A
        // result of zero prints nothing.
        if (gasUsed != 0)
            AddText(items, 255, 388, vcl::IntToStr(gasUsed) + " nlt");
        AddText(items, 62, 415, point[1]);
        AddText(items, 62, 425, point[2]);
    }
    if (!facts.InsetPicture.empty())
        items.push_back(PageItem::Image(35, 390, facts.InsetPicture, 431, 605));
    // Has to follow all the Place calls, since it copies the positions and texts as they stand
    // now. Placed fields thus come last in the list, after the loose texts and the inset picture.
    AddPlacedFields(form, 0, items);
    if (!bookletSheets)
        AddText(items, 10, 673, "Sub " + facts.DisplayName);
    return page;
}

// Like the old layout, this rewrites the form's values and needs a freshly loaded form. Fields go
// through Place and are shifted together at the end, while loose texts and the profile picture are
// given their final positions directly.
PageLayout Federation2005Layout(research::ModuloImmersione& form, const Page2005Facts& facts) {
    research::RecordValues& v = form.values;
    PageLayout page;
    page.Background = facts.Background;
    page.Font = PageFont::Arial10Bold;
    // With 15 litres at 200 bar the start is 3000, and with 50 bar left the gas used is 3000 - 750
    // = 2250. Both numbers are printed even when they are zero.
    const int startGas = TextToInt(v[13], "") * TextToInt(v[15], "");
    const int gasUsed = startGas - TextToInt(v[14], "") * TextToInt(v[15], "");
    std::string safetyStop = v[29];
    // One digit or two are read as minutes: "3" becomes "00:03" and "12" becomes "00:12". An empty
    // or longer text is printed as it stands.
    if (safetyStop.size() == 1)
        safetyStop = "00:0" + safetyStop;
    else if (safetyStop.size() == 2)
        safetyStop = "00:" + safetyStop;
    // Unlike on the old pages, an empty field 70 stays empty here, so its place on the sheet is
    // left blank instead of showing "00:00".
    const std::string extra = v[70].empty() ? std::string() : ExtraMinutesText(v[70]);
    ClearPrintPositions(form);
    Place(form, 2, 275, 46, AllButLast(v[2], 6));
    Place(form, 3, 132, 158, v[3]);
    Place(form, 4, 121, 173, v[4] == "00:00" ? std::string() : v[4]);
    Place(form, 5, 123, 591, v[5]);
    Place(form, 6, 237, 591, v[6]);
    Place(form, 7, 123, 610, v[7]);
    Place(form, 8, 246, 665, v[8]);
    Place(form, 9, 238, 610, v[9]);
    Place(form, 10, 445, 591, v[10]);
    Place(form, 13, 128, 628, v[13]);
    Place(form, 14, 242, 628, v[14]);
    Place(form, 15, 42, 387, v[15]);
    v[17].clear();
    Place(form, 20, 96, 72, Head(v[20], 29));
    // The degree sign joins only a filled value; added to an empty one it would make the text
    // non-empty and print a lone sign.
    Place(form, 21, 385, 72, v[21].empty() ? std::string() : v[21] + "°");
    Place(form, 22, 385, 93, v[22].empty() ? std::string() : v[22] + "°");
    Place(form, 26, 96, 93, Head(v[26], 29));
    Place(form, 27, 401, 627, v[27]);
    Place(form, 29, 445, 665, safetyStop);
    Place(form, 30, 83, 387, v[30]);
    Place(form, 31, 187, 387, AllButLast(v[31], 3));
    Place(form, 66, 293, 267, Head(v[66], 30));
    Place(form, 69, 158, 195, v[69]);
    Place(form, 70, 147, 211, extra);

    std::vector<PageItem>& items = page.Items;
    AddText(items, 50, 15, "Sub " + facts.DisplayName);
    AddText(items, 94, 267, facts.Programme);
    AddText(items, 246, 387, facts.DivePlan);
    AddText(items, 149, 647, vcl::IntToStr(startGas));
    AddText(items, 264, 647, vcl::IntToStr(gasUsed));
    // A field has a single print position, so values that appear twice on the sheet get their
    // second copy as loose text. Fields 69, 10 and 9 were placed unchanged, so the copies match.
    AddText(items, 140, 605, v[69]);
    AddText(items, 332, 158, v[10]);
    AddText(items, 473, 158, v[9]);
    if (!v[27].empty())
        AddText(items, 470, 627, "00:01");
    if (!facts.ProfilePicture.empty())
        items.push_back(PageItem::Image(55, 417, facts.ProfilePicture));
    // Shifts the placed fields alone: field 2, placed at x 275, prints at x 300, while the loose
    // texts above keep their x. A new item must be positioned according to the way it is added.
    AddPlacedFields(form, 25, items);
    return page;
}

// True lets the print go on. The password dialog answers through the shared diver state, so the
// flags are prepared before it opens and the typed text is wiped from the state and from the local
// copy afterwards.
bool CheckPrintPassword(const research::Subacqueo& diver) {
    if (!diver.PasswordProtected)
        return true;
    research::DiverState& state = research::State().Diver;
    // Both dialog modes are switched off while the password is asked and put back afterwards, so a
    // dialog sequence that had them on finds them unchanged.
    const bool keptChoose = std::exchange(state.ChoosePasswordMode, false);
    const bool keptReenter = std::exchange(state.ReenterStoredPassword, false);
    // Emptied before the dialog opens, so a text left from an earlier entry cannot count as this
    // answer.
    research::ClearTypedText(state.EnteredPersonalPassword);
    state.PasswordDialogCancelled = false;
    if (research::DiverPages().ShowPasswordDialog) {
        research::DiverPages().ShowPasswordDialog();
    } else {
        ReportNoWindow("the personal password");
        // Treated as a cancel: the print is refused, and the message about a wrong password is not
        // shown.
        state.PasswordDialogCancelled = true;
    }
    state.ChoosePasswordMode = keptChoose;
    state.ReenterStoredPassword = keptReenter;
    std::string typed = std::move(state.EnteredPersonalPassword);
    // A moved-from string may still hold characters, short ones in particular, so the shared copy
    // is cleared explicitly.
    research::ClearTypedText(state.EnteredPersonalPassword);
    const bool cancelled = state.PasswordDialogCancelled;
    const bool passed = !cancelled && research::VerifyPersonalPassword(diver.StoredPassword, typed);
    research::ClearTypedText(typed);
    state.TypedPersonalPassword.clear();
    // A cancelled dialog is refused without a message; only a password that was typed and did not
    // match is reported.
    if (!passed && !cancelled) {
        const std::string& name = diver.DisplayName;
        ShowInformation(Slots("La password non è corretta e quindi la stampa dei dati del sub " + name +
                                  " non è consentita.\n\nDigita nuovamente la password.",
                              "The password is not corrected and the press of the diver data's " + name +
                                  " it is not agreed.\n\nYou add the password newly.",
                              "Le mot de passe est incorrect, par conséquent l’impression des informations "
                              "concernant le plongeur " +
                                  name + " n’est pas autorisée.\n\nInsérer de nouveau le mot de passe."));
    }
    return passed;
}

// Returns the picture's path once the page is drawn, even if the user then declines to print it;
// an empty text means that no page was made. Callers keep the result as the run's last page or use
// it to delete the file.
std::string FinishPage(const PageLayout& page, const std::string& fileName, bool listIt, bool finalPage) {
    if (!FormHooks().DrawPage) {
        ReportNoWindow("drawing the pages");
        return std::string();
    }
    const std::string path = PrintFolderFile(fileName);
    // Listing and printing come after a successful draw, so a failed page is neither added to the
    // print list nor sent to the printer.
    if (!FormHooks().DrawPage(page, path))
        return std::string();
    if (listIt)
        ListPrintedFile(path);
    if (finalPage && ConfirmPrint())
        vcl::GetLauncher().PrintFile(path);
    return path;
}

void PrintResearchForm(const research::Subacqueo& diver) {
    const research::Sessione session{research::Sessione::OpenOnly{}};
    research::DeletePrintedFiles();
    // The first value holds the creation stamp (19 characters), a blank and the start date.
    const std::string& first = session.table.values[0];
    // The date starts at position 20 and takes 10 characters, hence the minimum of 30; a shorter
    // value falls back on the session's own StartDate.
    const std::string startDate = SlashedDate(first.size() >= 30 ? first.substr(20, 10) : session.StartDate);
    if (!CheckPrintPassword(diver))
        return;
    const std::string& name = diver.DisplayName;
    if (!diver.Complete) {
        ShowInformation(Slots("Il sub " + name + " non ha ancora completamente compilato il modulo.",
                              "The diver " + name + " it has not still completely compiled the form.",
                              "Le plongeur " + name + " n’a pas rempli entièrement le formulaire."));
        return;
    }
    const std::string picture = ProgramFile(kResearchPictures[CurrentLanguage()]);
    if (!vcl::FileExists(picture))
        return;
    const bool protectedDiver = diver.PasswordProtected;
    // The only page of this print, so it is passed as final and the print dialog follows at once.
    const std::string path = FinishPage(ResearchFormLayout(diver, startDate, picture),
                                        SafeFileNameComponent(diver.DiverKey) + " Modulo 1.bmp", !protectedDiver, true);
    if (!protectedDiver)
        return;
    // A protected diver's page is never listed: it goes once the printer has read it.
    ShowInformation(
        Slots("Premi il pulsante \"OK\" solo quando la stampante avrà terminato la stampa del modulo del sub " + name +
                  " oppure nel caso in cui la stampa sia stata annullata!",
              "You press the button \"OK\" only when printing finishes the press of the form of the diver " + name +
                  " or in the event in which the press it has been erased!",
              "Appuyez sur le bouton \"OK\" seulement quand l’impression du formulaire concernant le plongeur " + name +
                  " sera terminée ou dans le cas d’annullation de l’impression!"));
    // The path is empty when nothing was drawn. Otherwise the file is removed whether or not the
    // print was confirmed.
    if (!path.empty() && vcl::FileExists(path))
        vcl::DeleteFile(path);
}

void DrawOldFederationFormPages(research::ModuloImmersione& form) {
    DrawOldPage(form, false);
}

void DrawFederationFormE(research::ModuloImmersione& form) {
    DrawOldPage(form, true);
}

void PrintOldFederationDiveForms(const research::Subacqueo& diver) {
    if (!CheckPrintPassword(diver))
        return;
    if (diver.DoneDiveCount == "0" || diver.DoneDiveCount.empty()) {
        TellNoDiveDone(diver.DisplayName);
        return;
    }
    // Both pictures are needed up front because the choice between them is made dive by dive, from
    // the programme of each day.
    if (!vcl::FileExists(ProgramFile(kTeachingDivePicture)) || !vcl::FileExists(ProgramFile(kOtherDivePicture)))
        return;
    std::vector<std::string> forms;
    int lineCount = 0;
    // The empty list must stop here, as the closing draw takes forms.back().
    if (!ReadDoneDives(diver, forms, lineCount) || forms.empty())
        return;
    const research::Sessione session{research::Sessione::OpenOnly{}};
    research::DeletePrintedFiles();
    // Read once, so all pages of the run use the same kind of sheet.
    const bool booklet = PrintRun().PrintOnPreprintedForms;
    const auto drawPage = [booklet](research::ModuloImmersione& form) {
        if (booklet)
            DrawFederationFormE(form);
        else
            DrawOldFederationFormPages(form);
    };
    PrintRun().LastPage.clear();
    for (const std::string& file : forms) {
        research::ModuloImmersione form = LoadDiveForm(file);
        // Holds back the print dialog for each page of the loop, the last dive included.
        PrintRun().MorePagesFollow = true;
        drawPage(form);
    }
    DrawFinalPage([&] {
        // Loaded again from its file because the first draw changed the values in the form. The
        // page gets the same file name as before, and with MorePagesFollow off it brings up the
        // print dialog.
        research::ModuloImmersione last = LoadDiveForm(forms.back());
        PrintRun().MorePagesFollow = false;
        drawPage(last);
    });
}

void DrawFederationForm2005Page(research::ModuloImmersione& form) {
    if (form.values[0].empty())
        return;
    const research::Subacqueo diver;
    PrintRunState& run = PrintRun();
    const std::string& thumbnail = shared::State().ProgramPaths.ThumbnailFile;
    const std::string formName = vcl::ExtractFileName(form.FormFile);
    const std::string bareName = vcl::ChangeFileExt(formName, "");
    // A profile picture that already exists is used as it is; the chart is captured only when
    // there is none.
    if (!thumbnail.empty() && !vcl::FileExists(thumbnail)) {
        const std::string gfs = InFolder(diver.DiverFolder, bareName + ".gfs");
        // An existing ".gfs" file of zero length marks a dive without a profile, so no capture is
        // tried and the page goes without the picture.
        const bool noProfile = vcl::FileExists(gfs) && FileSizeOf(gfs) == 0;
        if (!noProfile) {
            shared::State().CurrentFileSlots.DiveFormFile = InFolder(diver.DiverFolder, formName);
            vcl::TStringList dl7;
            if (vcl::FileExists(diver.Dl7FilesListFile) && common::LoadStationLines(diver.Dl7FilesListFile, dl7)) {
                for (int i = 0; i < dl7.Count(); ++i) {
                    // The first listed file that exists and has the form's bare name somewhere in
                    // its path is used; the loop then ends, even when no capture hook is set.
                    if (dl7[i].find(bareName) == std::string::npos || !vcl::FileExists(dl7[i]))
                        continue;
                    if (FormHooks().CaptureProfile)
                        FormHooks().CaptureProfile(dl7[i]);
                    else
                        ReportNoWindow("the profile chart");
                    break;
                }
            }
        }
    }
    Page2005Facts facts;
    facts.DisplayName = diver.DisplayName;
    research::RecordValues day{};
    if (LoadDayForm(diver.DiverFolder, form, day)) {
        facts.Programme = Head(day[8], 25);
        facts.DivePlan = Head(day[10], 12);
    }
    facts.Background = ProgramFile(run.BackgroundName.empty() ? kWhiteSheetPicture2005 : run.BackgroundName);
    // The run checks only the white sheet beforehand, so a missing preprinted picture ends the
    // page here, before LastPage is touched.
    if (!vcl::FileExists(facts.Background))
        return;
    // Tested again because the capture above may just have created the file.
    const bool hasProfile = !thumbnail.empty() && vcl::FileExists(thumbnail);
    if (hasProfile)
        facts.ProfilePicture = thumbnail;
    const PageLayout page = Federation2005Layout(form, facts);
    const std::string pageName = CurrentKeyForFileName() + " CST " + PageNameOfForm(form);
    // The thumbnail is drawn before it may go: the page drawer reads it while drawing, so the deletion waits.
    run.LastPage = FinishPage(page, pageName, true, !run.MorePagesFollow);
    // Deleting the picture makes the next dive capture its own. With three dives, pages one and
    // two delete it and bring the counter to 2; page three finds 2 < 2 false and keeps it, so the
    // closing draw of that same dive can use it again.
    if (hasProfile && run.ProfilePicturesUsed < run.DivesToPrint - 1) {
        ++run.ProfilePicturesUsed;
        vcl::DeleteFile(thumbnail);
    }
}

void PrintFederationDiveForms2005(const research::Subacqueo& diver) {
    if (!CheckPrintPassword(diver))
        return;
    if (diver.DoneDiveCount == "0" || diver.DoneDiveCount.empty()) {
        TellNoDiveDone(diver.DisplayName);
        return;
    }
    if (!vcl::FileExists(ProgramFile(kWhiteSheetPicture2005)))
        return;
    PrintRunState& run = PrintRun();
    run.DivesToPrint = 0;
    run.ProfilePicturesUsed = 0;
    const std::string& thumbnail = shared::State().ProgramPaths.ThumbnailFile;
    // A picture left from earlier would otherwise be taken as the first dive's profile, since an
    // existing file stops the capture.
    if (!thumbnail.empty() && vcl::FileExists(thumbnail))
        vcl::DeleteFile(thumbnail);
    std::vector<std::string> forms;
    int lineCount = 0;
    if (!ReadDoneDives(diver, forms, lineCount) || forms.empty())
        return;
    run.DivesToPrint = lineCount;
    const research::Sessione session{research::Sessione::OpenOnly{}};
    research::DeletePrintedFiles();
    const auto drawPage = [&run](const std::string& file, bool more) {
        research::ModuloImmersione form = LoadDiveForm(file);
        // Set before each page because the page function takes its background from the run state,
        // not as a parameter.
        run.BackgroundName = run.PrintOnPreprintedForms ? kPreprintedPicture2005 : kWhiteSheetPicture2005;
        run.MorePagesFollow = more;
        DrawFederationForm2005Page(form);
    };
    run.LastPage.clear();
    for (const std::string& file : forms)
        drawPage(file, true);
    DrawFinalPage([&] { drawPage(forms.back(), false); });
}

}  // namespace printing
