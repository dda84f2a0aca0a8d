/*
 * Drives the text viewer window TTextForm through layout, popup menu, saving, printing and opening
 * size, and checks the captions, files and PDFs that come out. A test queues its dialog answers
 * with modal::Script or modal::Answer before the call that opens the dialogs, in the order they
 * will open; a script body runs while its dialog or window is up, so live sizes and scroll bars
 * are read there. Options, folders and the language sit in state shared with the program and are
 * set before the form uses them. Printing is turned into a PDF by SetPrintToFile, and the poppler
 * tools read it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/TextForm.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/tables/DecoTablesReport.h"
#include "support/fixture.h"
#include "support/method_tables.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Printers.h"
#include "vcl/Rtf.h"

using namespace vcl;
using namespace common;
using namespace app;

namespace {

// What the poppler tools read in a PDF file: its text, or its information (title, pages).
std::string PdfTool(const char* tool, const std::string& path) {
    QProcess process;
    QStringList args{ToQString(path)};
    // Without an output name pdftotext writes a file beside the PDF; "-" sends the text to
    // standard output, where pdfinfo prints by itself.
    if (std::string(tool) == "pdftotext")
        args << QStringLiteral("-");
    process.start(ToQString(tool), args);
    // False after 30 seconds, and also when the tool cannot be started. The text returned then
    // holds none of the words looked for, so the caller's check fails.
    if (!process.waitForFinished(30000))
        return "(did not finish)";
    // The tools answer in UTF-8; accented letters as in "Profondità" match the text looked for
    // only after the conversion.
    return Utf8ToCp1252(process.readAllStandardOutput().toStdString());
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives the form a known text, accents and apostrophes included, for the save and print round
// trips. The caption differs from those that saving and printing set, so a change of caption
// shows.
void Fill(TTextForm& form) {
    form.SetCaption("Relazione dell'immersione");
    form.RichEditText.Lines().Clear();
    form.RichEditText.Lines().Add("Immersione del 12/06/2024 - Isola d'Elba, Capo Sant'Andrea");
    form.RichEditText.Lines().Add("Profondità massima: 32,4 m   Durata: 48 min");
    form.RichEditText.Lines().Add("Metodo: US Navy rev. 6, risalita 9 m/min");
    form.RichEditText.Lines().Add("Tappa a 6 m: 3 min; tappa a 3 m: 5 min");
}

}  // namespace

class TextViewerWindow : public PelagorTest {};

TEST_F(TextViewerWindow, ButtonOrProgressBarStaysCentredInAStripUnderTheText) {
    TTextForm form;
    form.Show();
    struct Case {
        int width;
        int height;
        bool progress;
    };
    // The odd sizes 601, 417 and 251 exercise the halving of odd remainders. The last case turns
    // the progress mode on in a window already laid out with the button, so the two controls must
    // change places.
    for (const Case& c : {Case{452, 326, false}, Case{601, 417, false}, Case{380, 251, true}}) {
        SCOPED_TRACE(c.width);
        // Set before the resize, because the layout run by the resize is what has to pick the
        // control to show.
        app::State().Shared.OptionFlags.TextViewerProgressMode = c.progress;
        form.SetClientWidth(c.width);
        form.SetClientHeight(c.height);  // a resize lays the window out again
        TControl& shown = c.progress ? static_cast<TControl&>(form.ProgressBarText) : form.BitBtnText;
        TControl& hidden = c.progress ? static_cast<TControl&>(form.BitBtnText) : form.ProgressBarText;
        EXPECT_TRUE(shown.Visible());
        EXPECT_FALSE(hidden.Visible());
        // The strip is measured from the button in both modes, so the text keeps the same height
        // whichever control is shown.
        const int strip = form.BitBtnText.Height() + 4;
        EXPECT_EQ(form.RichEditText.Top(), 0);
        EXPECT_EQ(form.RichEditText.Width(), c.width);
        EXPECT_EQ(form.RichEditText.Height(), c.height - strip);
        // The hidden control is checked too: it must already be in its place when the mode
        // changes.
        for (TControl* control : {&shown, &hidden}) {
            EXPECT_EQ(control->Left(), (c.width - control->Width()) / 2);
            // The control is centred in the strip by integer division. A button 25 high gives a
            // strip of 29 and a gap of (29 - 25) / 2 = 2 under it, so in a window 326 high its top
            // is at 326 - 2 - 25 = 299.
            EXPECT_EQ(control->Top(), c.height - (strip - control->Height()) / 2 - control->Height());
        }
    }
}

TEST_F(TextViewerWindow, PrintSetupIsOfferedOnlyWithoutShellPrinting) {
    for (bool shell : {true, false}) {
        // Set before the form is built, so that the menu is made up under the option being tested.
        app::State().Shared.OptionFlags.PrintThroughShell = shell;
        TTextForm form;
        // Stands for the user in the popup menu: the request's text lists the visible entries, one
        // on each line.
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.kind, ModalKind::PopupMenu);
            EXPECT_EQ(request.text, shell ? "Registra questo testo\nStampa questo testo"
                                          : "Registra questo testo\nStampa questo testo\nFormato di stampa");
            // Clicked while the menu is still up; the set-up dialog this opens takes the next
            // queued answer.
            if (!shell)
                form.Formato1.Click();
            return mrCancel;
        });
        // Queued after the menu's script, since the dialog opens second. With shell printing no
        // such dialog comes, and an answer queued for it would be left over for the next round's
        // menu.
        if (!shell)
            modal::Answer(mrOk);  // the printer set-up dialog
        form.PopupMenuText.Popup(0, 0);
        EXPECT_EQ(form.RichEditText.PopupMenu(), &form.PopupMenuText);
    }
    // One record from the shell round (the menu) and two from the other (the menu, then the set-up
    // dialog), which puts the dialog at index 2. ASSERT stops the test before a shorter list is
    // indexed.
    ASSERT_EQ(modal::Records().size(), 3u);
    EXPECT_EQ(modal::Records()[2].kind, ModalKind::PrinterSetupDialog);
}

TEST_F(TextViewerWindow, SavesItsTextAsRtfAndRemembersTheFolder) {
    // A reference into the shared state, so the later checks see what the form stored there.
    shared::ProgramPaths& paths = app::State().Shared.ProgramPaths;
    paths.LastSaveFolder = documentsDir + "/";
    app::State().Frame.ViewerSaveName = "Tabelle di decompressione.rtf";
    TTextForm form;
    Fill(form);
    const std::string chosen = userDir + "/Tabelle.rtf";
    // Checks what the dialog proposes before a name is chosen: the title, the file name and folder
    // taken from the state set above, and the rtf extension.
    modal::Script([&](ModalRequest& request) {
        auto* dialog = static_cast<TSaveDialog*>(request.subject);
        EXPECT_EQ(request.kind, ModalKind::SaveDialog);
        EXPECT_EQ(request.title, "Registra un file rtf contenente questo testo");
        EXPECT_EQ(dialog->FileName, "Tabelle di decompressione.rtf");
        EXPECT_EQ(dialog->InitialDir, documentsDir + "/");
        EXPECT_EQ(dialog->FilterIndex, 2);
        EXPECT_EQ(dialog->DefaultExt, "rtf");
        // Writing the name into the dialog and returning mrOk is how the script chooses a file.
        dialog->FileName = chosen;
        return mrOk;
    });
    form.Registra1.Click();
    EXPECT_TRUE(IsRtf(ReadText(chosen)));
    // The file is read back as lines and compared with the editor's, so the accented letters and
    // the line breaks must survive the trip through RTF.
    TStringList saved;
    ASSERT_TRUE(LoadRtfFile(chosen, saved));
    EXPECT_EQ(saved, form.RichEditText.Lines());
    EXPECT_EQ(form.Caption(), chosen);
    // The folder remembered is the chosen file's, no longer the documents folder the dialog
    // started in, and it keeps its closing slash.
    EXPECT_EQ(paths.LastSaveFolder, userDir + "/");

    // Cancelled: nothing is written and nothing changes.
    form.SetCaption("Relazione");
    // The caption was reset just before, so a cancelled save that still set it to a path would be
    // noticed.
    modal::Answer(mrCancel);
    form.Registra1.Click();
    EXPECT_EQ(form.Caption(), "Relazione");
    EXPECT_EQ(paths.LastSaveFolder, userDir + "/");

    // A file that cannot be written shows the standard error box.
    WriteText(Scratch("blocker"), "x");
    modal::Script([&](ModalRequest& request) {
        // "blocker" is a plain file, so no file can be created beneath it, whatever rights the
        // test runs with.
        static_cast<TSaveDialog*>(request.subject)->FileName = Scratch("blocker/Tabelle.rtf");
        return mrOk;
    });
    // Answers the error box, which opens after the save dialog has been accepted.
    modal::Answer(mrOk);
    form.Registra1.Click();
    EXPECT_EQ(modal::Records().back().icon, MessageIcon::Error);
    EXPECT_TRUE(Contains(modal::Records().back().text, Scratch("blocker/Tabelle.rtf")));
}

TEST_F(TextViewerWindow, SaveIntoAProtectedFolderGoesToTheDesktop) {
    app::ApplicationState& state = app::State();
    // The redirection is set up wholly through the shared state: the Windows 7 flag and system
    // folders that are just paths under the test's user folder.
    state.Shared.WindowsVersionFlags.OnWindows7 = true;
    state.Shared.ProgramPaths.ProgramFilesFolder = userDir + "/drive-c/Program Files";
    state.Shared.ProgramPaths.WindowsFolder = userDir + "/drive-c/WINDOWS";
    state.Shared.ProgramPaths.DesktopFolder = desktopDir;
    TTextForm form;
    Fill(form);
    modal::Script([&](ModalRequest& request) {
        // A path below the program files folder, in a subfolder X that does not exist. Only the
        // file name survives the redirection: ".../Program Files/X/Relazione.rtf" becomes
        // "Relazione.rtf" on the desktop.
        static_cast<TSaveDialog*>(request.subject)->FileName = userDir + "/drive-c/Program Files/X/Relazione.rtf";
        return mrOk;
    });
    modal::Answer(mrOk);  // the message that the file goes to the desktop
    form.Registra1.Click();
    const std::string onDesktop = desktopDir + "/Relazione.rtf";
    EXPECT_TRUE(IsRtf(ReadText(onDesktop)));
    EXPECT_EQ(form.Caption(), onDesktop);
    // The remembered folder follows the place the file really went to, not the one chosen.
    EXPECT_EQ(state.Shared.ProgramPaths.LastSaveFolder, desktopDir + "/");
    // The refused folder must not have been created on the way either.
    EXPECT_FALSE(std::filesystem::exists(userDir + "/drive-c/Program Files/X"));
    // The save dialog first, then the message about the desktop; index 1 below relies on this
    // order.
    ASSERT_EQ(modal::Records().size(), 2u);
    EXPECT_TRUE(Contains(modal::Records()[1].text, "Il file verrà ora registrato sul tuo \"Desktop\""));
}

TEST_F(TextViewerWindow, PrintSavesThePrintFileThenPrintsThroughTheShellOrThePrinter) {
    app::ApplicationState& state = app::State();
    // Printing first writes the text to this file, which is also what the shell is asked to print.
    state.Shared.ProgramPaths.PrintTextFile = userDir + "/Testo in stampa.rtf";
    // Launches are recorded instead of run, so no outside program starts and the calls can be
    // counted.
    LaunchRecorder& launcher = InstallLaunchRecorder();
    TTextForm form;
    Fill(form);
    form.Show();
    form.Window()->grab().save(ToQString(ArtifactDir() + "/text-viewer.png"));

    // Cancel stops only the printing: the checks below expect the caption changed and the print
    // file written all the same.
    modal::Answer(mrCancel);  // the print dialog
    form.Stampa1.Click();
    EXPECT_EQ(form.Caption(), "Anteprima del testo pronto per essere stampato");
    TStringList saved;
    ASSERT_TRUE(LoadRtfFile(state.Shared.ProgramPaths.PrintTextFile, saved));
    EXPECT_EQ(saved, form.RichEditText.Lines());
    EXPECT_TRUE(launcher.calls.empty());

    // The same click accepted must add exactly one launch, with the print verb and the file
    // written before.
    modal::Answer(mrOk);
    form.Stampa1.Click();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].verb, LaunchVerb::PrintFile);
    EXPECT_EQ(launcher.calls[0].target, state.Shared.ProgramPaths.PrintTextFile);

    // Without the shell the text is printed as the report "Relazione" on the printer.
    state.Shared.OptionFlags.PrintThroughShell = false;
    // A fresh PDF takes the place of the paper, so that the direct road can be read back.
    const std::string pdf = Scratch("relazione.pdf");
    SetPrintToFile(pdf);
    modal::Answer(mrOk);
    form.Stampa1.Click();
    // Still the one launch from before: this print went round the shell.
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(Contains(PdfTool("pdfinfo", pdf), "Relazione"));
    EXPECT_TRUE(Contains(PdfTool("pdftotext", pdf), "Profondità massima: 32,4 m"));
    // Three clicks, three print dialogs: neither road opens a further box.
    ASSERT_EQ(modal::Records().size(), 3u);
    EXPECT_EQ(modal::Records()[0].kind, ModalKind::PrintDialog);
}

// A report shown in English or French keeps its language in the viewer's menu, save dialog and print preview.
TEST_F(TextViewerWindow, MenuSaveTitleAndPreviewCaptionSpeakTheProgramsLanguage) {
    struct Case {
        int language;
        const char* menu;
        const char* saveTitle;
        const char* preview;
    };
    // Indexes 1 and 2 select English and French. The menu texts have three entries because the
    // option set below turns shell printing off.
    const Case cases[] = {
        {1, "Save this text\nPrint this text\nPrint setup", "Save an rtf file holding this text",
         "Preview report, ready to print"},
        {2, "Enregistre ce texte\nImprime ce texte\nFormat d'impression",
         "Enregistre un fichier rtf contenant ce texte", "Apperçu du texte avant impression"},
    };
    app::State().Shared.OptionFlags.PrintThroughShell = false;
    app::State().Shared.ProgramPaths.PrintTextFile = userDir + "/Testo in stampa.rtf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the form is built, so that texts fixed at construction and texts made at each
        // click are both in this language.
        shared::State().Language.LanguageIndex = c.language;
        TTextForm form;
        Fill(form);
        form.Show();
        // Each script is queued just before the action that uses it up. All three actions are
        // cancelled, so nothing is saved or printed, yet the print still sets the preview caption.
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.text, c.menu);
            return mrCancel;
        });
        form.PopupMenuText.Popup(0, 0);
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.title, c.saveTitle);
            return mrCancel;
        });
        form.Registra1.Click();
        modal::Answer(mrCancel);  // the print dialog
        form.Stampa1.Click();
        EXPECT_EQ(form.Caption(), c.preview);
        form.Hide();
    }
    // Puts the shared language back to Italian. The loop has only EXPECT checks, so this line is
    // reached after a mismatch too.
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(TextViewerWindow, OpensLargeEnoughForAReportsLinesWithinTheScreen) {
    TTextForm form;
    struct Case {
        int lines;
        int length;
        bool fitsWhole;  // every line shows without scrolling
    };
    // A report: 30 lines of up to 95 characters; a short note; a listing wider and longer than the screen.
    for (const Case& c : {Case{30, 95, true}, Case{3, 20, true}, Case{400, 400, false}}) {
        SCOPED_TRACE(c.length);
        form.RichEditText.Lines().Clear();
        // The fixed part is 19 characters long, so length 95 adds 76 x's and length 20 adds one. A
        // length under 19 would turn into a huge count in the cast to size_t.
        for (int i = 0; i < c.lines; ++i)
            form.RichEditText.Lines().Add("Tappa a 6 m: 3 min " + std::string(static_cast<size_t>(c.length - 19), 'x'));
        // Zero would mean that nothing is hidden, so the counts start at -1: a script that never
        // ran cannot pass for a text that fits.
        int width = 0, height = 0, hiddenRows = -1, hiddenPixels = -1;
        QPlainTextEdit* editor = nullptr;
        // The window is measured while it is shown modally, after it has taken its opening size;
        // ShowModal returns once this script has answered.
        modal::Script([&](ModalRequest&) {
            width = form.ClientWidth();
            height = form.ClientHeight();
            editor = form.RichEditText.Editor();
            // What the scroll bars would have to bring into view.
            hiddenRows = editor->verticalScrollBar()->maximum();
            // A scroll bar whose maximum is 0 has nowhere to go: the whole text is in view in that
            // direction.
            hiddenPixels = editor->horizontalScrollBar()->maximum();
            return mrOk;
        });
        form.ShowModal();
        // Set only in the script, so null here means that the window was never shown.
        ASSERT_NE(editor, nullptr);
        // 452 by 326 is the least size expected, which the three-line note has to respect as well.
        EXPECT_GE(width, 452);
        EXPECT_GE(height, 326);
        EXPECT_LE(width, Screen().WorkAreaWidth());
        EXPECT_LE(height, Screen().WorkAreaHeight());
        // Works both ways: the report and the note must hide nothing, while the 400-line listing
        // must leave something to scroll to, since the window may not outgrow the screen.
        EXPECT_EQ(hiddenRows == 0 && hiddenPixels == 0, c.fitsWhole) << hiddenRows << " rows, " << hiddenPixels;
        if (c.lines == 30)
            form.Window()->grab().save(ToQString(ArtifactDir() + "/text-viewer-report.png"));
    }
}

// The decompression tables: every column of Table 1 ("risalita" and the rest) and of Tables 2 and 3 shows
// without scrolling sideways, in each language and on each kind of data (group letters, coefficients).
TEST_F(TextViewerWindow, ADecompressionTablesReportShowsEveryColumn) {
    TTextForm form;
    // Three methods in three languages give nine texts, shown one after another in the same form.
    for (int method : {0, 3, 6})
        for (int language : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(method) + " " + std::to_string(language));
            form.RichEditText.Lines().Clear();
            for (const std::string& line : profile::DecoTablesReportLines(method, language, "US Navy", "18 mt/'"))
                form.RichEditText.Lines().Add(line);
            int hiddenPixels = -1, width = 0;
            modal::Script([&](ModalRequest&) {
                // The test's screen is smaller than a laptop's: the window is given the width the text asks for.
                width = MemoTextSize(form.RichEditText).Width;
                form.SetClientWidth(width);
                // The new width reaches the editor and its scroll bar through pending events; read
                // before they run, the maximum could be that of the old width.
                QApplication::processEvents();
                hiddenPixels = form.RichEditText.Editor()->horizontalScrollBar()->maximum();
                if (method == 0)
                    form.Window()->grab().save(
                        ToQString(ArtifactDir() + "/text-viewer-tables-" + std::to_string(language) + ".png"));
                return mrOk;
            });
            form.ShowModal();
            EXPECT_EQ(hiddenPixels, 0);
            // Integer arithmetic: 1366 * 9 / 10 is 1229 pixels.
            EXPECT_LE(width, 1366 * 9 / 10) << "within the nine tenths of a small laptop's screen";
            // The columns stay in line: no cell reaches the next tab stop.
            EXPECT_GT(form.RichEditText.TabWidth(), WidestTabCell(form.RichEditText)) << form.RichEditText.TabWidth();
        }
}

// The report of a real dive in each language: every line the page takes lies within it (pdftotext's word boxes),
// nothing is lost on the way, and the preview File-Print shows holds the same lines, none running off at the right.
TEST_F(TextViewerWindow, EveryLineOfADiveReportPrintsWithinThePageAndThePreviewShowsThemWhole) {
    // The methods and the mixture descriptions are set up before a dive is loaded and its report
    // built.
    SetUpRevision6Methods();
    profile::DescribeMixtureList();
    const std::string gfs = Scratch("Tuffo.gfs");
    // The test reads a copy, so the stored dive log is not touched.
    std::filesystem::copy_file(std::string(PELAGOR_TEST_DATA_DIR) + "/import/divelog/2005-07-14 10-20-30.gfs", gfs);
    app::State().Shared.OptionFlags.PrintThroughShell = false;
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        // Loaded afresh for each language, so no report line is left over from the previous one.
        auto dive = std::make_unique<profile::Immersione>(gfs);  // too large for the stack
        profile::Immersione& doc = *dive;
        const int end = profile::BuildDiveReport(doc, doc.SelectedMethod, doc.Record.Number_of_samplings);
        TTextForm form;
        for (int i = 1; i < end; ++i)
            form.RichEditText.Lines().Add(doc.ReportLines[i]);
        // An almost empty report would pass the checks below without proving anything.
        ASSERT_GT(form.RichEditText.Lines().Count(), 5);

        const std::string pdf = Scratch("relazione-" + std::to_string(language) + ".pdf");
        SetPrintToFile(pdf);
        ASSERT_TRUE(PrintReportText(form.RichEditText));
        SetPrintToFile("");
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ToQString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(boxes.waitForFinished(30000));
        const std::string html = boxes.readAllStandardOutput().toStdString();
        std::smatch page;
        // The first page's width serves for the words of all the pages.
        ASSERT_TRUE(std::regex_search(html, page, std::regex(R"re(<page width="([0-9.]+)")re")));
        const double pageWidth = std::stod(page[1]);
        // Only xMin and xMax are captured, as groups 1 and 2, since this test looks at the left
        // and right edges alone.
        const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
        int words = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
            ++words;
            EXPECT_GE(std::stod((*it)[1]), 0.0);
            EXPECT_LE(std::stod((*it)[2]), pageWidth) << "a word printed beyond the page's right edge";
        }
        int written = 0;
        // Counts the words by jumping from each word's start to the blank after it and on to the
        // next word: "Tappa a 6" counts 3. After a line's last word the inner search gives npos,
        // the outer one then does too, and the loop ends.
        for (const std::string& line : form.RichEditText.Lines().Lines())
            for (size_t at = line.find_first_not_of(" \t"); at != std::string::npos;
                 at = line.find_first_not_of(" \t", line.find_first_of(" \t", at)))
                ++written;
        // Equality catches a word lost at an edge as well as one broken over two lines, which
        // would count twice.
        EXPECT_EQ(words, written) << "every word of the report is on the page";

        // The preview: the page's lines, each within the page rectangle, shown without a horizontal scroll.
        const std::vector<std::string> onPage = ReportPageLines(form.RichEditText);
        // A wrapped line takes two or more lines on the page, so there may be more than in the
        // editor but never fewer.
        EXPECT_GE(onPage.size(), static_cast<size_t>(form.RichEditText.Lines().Count()));
        // The form now plays the preview, so its report lines are replaced; the word count above
        // had to be taken before this.
        form.RichEditText.Lines().Clear();
        for (const std::string& line : onPage)
            form.RichEditText.Lines().Add(line);
        int hiddenPixels = -1;
        modal::Script([&](ModalRequest&) {
            hiddenPixels = form.RichEditText.Editor()->horizontalScrollBar()->maximum();
            if (language == 1)
                form.Window()->grab().save(ToQString(ArtifactDir() + "/print-preview.png"));
            return mrOk;
        });
        form.ShowModal();
        EXPECT_EQ(hiddenPixels, 0) << "a previewed line runs off at the right";
    }
}

namespace {

// A PDF's pages (width, height) and its words' boxes, in points, read with pdftotext -bbox.
struct PdfWord {
    // Index into the list of pages, from 0.
    int page;
    // Measured from the page's top left corner, so yMin is the word's upper edge.
    double xMin, yMin, xMax, yMax;
};
// Appends to both lists. A failed ASSERT leaves only this function, which must therefore return
// void; the caller notices by finding no words.
void ReadPdfBoxes(const std::string& pdf, std::vector<std::pair<double, double>>& pages, std::vector<PdfWord>& words) {
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ToQString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(boxes.waitForFinished(30000));
    const std::string html = boxes.readAllStandardOutput().toStdString();
    // One pattern for both kinds of element, so that they come in document order: groups 1 and 2
    // are set for a page, 3 to 6 for a word.
    const std::regex item(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)"|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // A word belongs to the page read last: with two pages read so far its index is 1.
        if (m[1].matched)
            pages.emplace_back(std::stod(m[1]), std::stod(m[2]));
        else
            words.push_back({static_cast<int>(pages.size()) - 1, std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                             std::stod(m[6])});
    }
}

// The lines pdftotext -layout reads, the blank ones left out.
std::vector<std::string> PdfLayoutLines(const std::string& pdf) {
    // The -layout option keeps the cells of a table row side by side on one line, so a row that
    // wrapped shows as an extra line.
    QProcess layout;
    layout.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ToQString(pdf), QStringLiteral("-")});
    // An empty list differs from the number of lines written, so the caller's comparison fails.
    if (!layout.waitForFinished(30000))
        return {};
    std::vector<std::string> lines;
    std::string text = Utf8ToCp1252(layout.readAllStandardOutput().toStdString());
    // pdftotext ends a page with a form feed, which would otherwise stick to the first word of the
    // next page.
    std::erase(text, '\f');
    for (size_t start = 0; start < text.size();) {
        // The last line may lack a newline; the end of the text then stands for it, and start
        // moves past the size and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Splits at runs of spaces and tabs, with no empty words: "  6 m   3" gives "6", "m" and "3". A
// blank line gives an empty list, which callers must check before using front or back.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(" \t"); at != std::string::npos;) {
        const size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    }
    return words;
}

}  // namespace

// Printed, the decompression tables keep every row on one line of the page (the rows of Tables 2 and 3 once
// wrapped their last column onto the next line), and no word of them or of a dive's report comes nearer the
// paper's edge than 10 mm (a PDF's own margins are 3.5 mm): by the viewer's print and by the print of its file.
TEST_F(TextViewerWindow, PrintedTablesWrapNoRowAndPrintedTextsKeepTheMargins) {
    // 10 mm in points, less the half point by which pdftotext's glyph boxes reach past a line's origin.
    constexpr double kLeastMargin = 10 / 25.4 * 72 - 0.5;
    SetUpRevision6Methods();
    profile::DescribeMixtureList();
    const std::string gfs = Scratch("Tuffo.gfs");
    std::filesystem::copy_file(std::string(PELAGOR_TEST_DATA_DIR) + "/import/divelog/2005-07-14 10-20-30.gfs", gfs);
    auto dive = std::make_unique<profile::Immersione>(gfs);  // too large for the stack
    const int end = profile::BuildDiveReport(*dive, dive->SelectedMethod, dive->Record.Number_of_samplings);
    // Takes the elements from index 1 up to, but not including, end.
    const std::vector<std::string> report(dive->ReportLines + 1, dive->ReportLines + end);

    struct Text {
        std::string name;
        std::vector<std::string> lines;
        bool rowsOnly;  // a table: each line on one printed line
    };
    // The tables must keep one printed line for each row; the dive's report may wrap, so only its
    // margins are checked.
    const std::vector<Text> texts = {
        {"tables", profile::DecoTablesReportLines(0, 0, "US Navy", "18 mt/'"), true},
        {"tables-set-b", profile::DecoTablesReportLines(3, 0, "US Navy", "18 mt/'"), true},
        {"report", report, false},
    };
    TTextForm form;
    for (const Text& text : texts) {
        form.RichEditText.Lines().Clear();
        for (const std::string& line : text.lines)
            form.RichEditText.Lines().Add(line);
        const std::string rtf = Scratch(text.name + ".rtf");
        // The file road prints this copy, so both roads start from the same text.
        ASSERT_TRUE(form.RichEditText.SaveToFile(rtf));
        // The calls keep references to the form and to rtf, so the list is made anew for each text
        // and used only within its round.
        const std::vector<std::pair<std::string, std::function<bool()>>> roads = {
            {"viewer", [&] { return PrintReportText(form.RichEditText); }},
            {"file", [&] { return PrintFileThroughPrinter(rtf); }},
        };
        for (const auto& [road, print] : roads) {
            SCOPED_TRACE(text.name + " " + road);
            const std::string pdf = Scratch(text.name + "-" + road + ".pdf");
            SetPrintToFile(pdf);
            ASSERT_TRUE(print());
            SetPrintToFile("");
            EXPECT_EQ(Printer().Orientation(), poPortrait) << "the printer's own orientation comes back";

            if (text.rowsOnly) {
                // Blank lines are left out here because PdfLayoutLines leaves them out too;
                // otherwise the two lists could not be compared index by index.
                std::vector<std::string> written;
                for (const std::string& line : text.lines)
                    if (line.find_first_not_of(" \t") != std::string::npos)
                        written.push_back(line);
                const std::vector<std::string> printed = PdfLayoutLines(pdf);
                // ASSERT, since the loop below indexes both lists with the same i.
                ASSERT_EQ(printed.size(), written.size()) << "a line printed on two";
                for (size_t i = 0; i < written.size(); ++i) {
                    const std::vector<std::string> words = Words(written[i]);
                    const std::vector<std::string> shown = Words(printed[i]);
                    ASSERT_FALSE(shown.empty());
                    // Only the two ends of a row are compared: a wrapped last column would change
                    // the last word, while the spacing between columns is pdftotext's own.
                    EXPECT_EQ(shown.front(), words.front()) << written[i];
                    EXPECT_EQ(shown.back(), words.back()) << written[i];
                }
            }

            std::vector<std::pair<double, double>> pages;
            std::vector<PdfWord> boxes;
            ReadPdfBoxes(pdf, pages, boxes);
            // With no words the margin loop would pass without checking anything.
            ASSERT_FALSE(boxes.empty());
            for (const PdfWord& w : boxes) {
                ASSERT_GE(w.page, 0);
                // Each word is held against its own page's size, so upright and turned pages are
                // both measured rightly.
                const auto [width, height] = pages[static_cast<size_t>(w.page)];
                // The limit is 28.35 - 0.5 = 27.85 points: on a page 595 points wide, words must
                // lie between 27.85 and 567.15.
                EXPECT_GE(w.xMin, kLeastMargin);
                EXPECT_GE(w.yMin, kLeastMargin);
                EXPECT_LE(w.xMax, width - kLeastMargin);
                EXPECT_LE(w.yMax, height - kLeastMargin);
            }
            // Leaves a small picture of page 7 for a person to look at. Its result is not checked,
            // so a missing pdftoppm fails nothing.
            if (text.name == "tables" && road == "file")
                QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                   QStringLiteral("-f"), QStringLiteral("7"), QStringLiteral("-singlefile"),
                                   ToQString(pdf), ToQString(ArtifactDir() + "/printed-tables-2-and-3")});
        }
    }
}
