/*
 * Prints through the shared printer into PDF files in a scratch folder, then reads them back with
 * the poppler tools to check page counts, text and pictures. The target file comes from
 * SetPrintToFile, from a scripted save dialog, or from the output name that a scripted print
 * dialog leaves on PrinterDevice(). Dialog answers are queued before the call that opens the
 * dialog. A file is read only once its document is finished, by EndDoc, by a job's End, or by a
 * PrintParagraphs call outside a job.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <charconv>
#include <filesystem>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/Modal.h"
#include "vcl/Printers.h"

using namespace vcl;

namespace {

// The text of a PDF file (of one page when `page` is given), read with the poppler tools.
std::string PdfText(const std::string& path, int page = 0) {
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" as output name sends the text to standard output, where it is read below; without it
    // pdftotext would write a .txt file beside the PDF.
    args << ToQString(path) << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    if (!process.waitForFinished(30000))
        return "(pdftotext did not finish)";
    // pdftotext writes UTF-8 while the tests compare Windows-1252 strings, so accented text would
    // not match without this conversion.
    return Utf8ToCp1252(process.readAllStandardOutput().toStdString());
}

// Reads the number after "Pages:" in pdfinfo's output. With "Pages:   2" the search skips the 6
// characters of the label, then the blanks, and from_chars stops at the line end with 2. Gives -1
// when the label is missing, as when pdfinfo could not open the file.
int PdfPages(const std::string& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {ToQString(path)});
    process.waitForFinished(30000);
    std::string info = process.readAllStandardOutput().toStdString();
    size_t at = info.find("Pages:");
    if (at == std::string::npos)
        return -1;
    size_t digits = info.find_first_not_of(' ', at + 6);
    int pages = -1;
    std::from_chars(info.data() + digits, info.data() + info.size(), pages);
    return pages;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

class Printing : public PelagorTest {};

TEST_F(Printing, PagesDrawnOnThePrinterCanvasBecomeAPdfFile) {
    std::string pdf = Scratch("stampa.pdf");
    SetPrintToFile(pdf);
    TPrinter& printer = Printer();
    printer.SetTitle("Relazione");
    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.Resolution(), kPdfResolution);
    // A portrait page in printer units: several inches at 600 dots each.
    EXPECT_GT(printer.PageWidth(), 7 * kPdfResolution);
    EXPECT_GT(printer.PageHeight(), printer.PageWidth());
    TCanvas& c = printer.Canvas();
    c.Font().SetName("Arial");
    c.Font().SetSize(12);
    // 12 points at 600 dots per inch are 12 * 600 / 72 = 100 dots, and the margin of 25 leaves
    // room for the font's own line height. A font sized for a 96 dpi screen would give about 16
    // and fail.
    EXPECT_NEAR(c.TextHeight("Ag"), 12 * kPdfResolution / 72, 25) << "points are sized for the printer";
    c.TextOut(300, 300, "Immersione del 12/07");
    c.Pen().SetWidth(10);
    c.Rectangle(300, 600, 2000, 900);
    // The canvas reference taken before stays good across pages: after NewPage the same object
    // draws on page 2.
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    c.TextOut(300, 300, "Seconda pagina");
    // The document has to be closed before pdfinfo and pdftotext open it, as a PDF is complete
    // only once its end is written.
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());

    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_TRUE(Contains(PdfText(pdf, 1), "Immersione del 12/07"));
    EXPECT_FALSE(Contains(PdfText(pdf, 1), "Seconda pagina"));
    EXPECT_TRUE(Contains(PdfText(pdf, 2), "Seconda pagina"));

    // Drawing with no document open goes nowhere.
    c.TextOut(0, 0, "fuori");
    EXPECT_FALSE(c.HasTarget());
}

TEST_F(Printing, DocumentRulesAndErrors) {
    SetPrintToFile(Scratch("a.pdf"));
    TPrinter& printer = Printer();
    ASSERT_TRUE(printer.BeginDoc());
    // The refused second BeginDoc leaves the first document open, so the drawing and the Abort
    // below still act on it.
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    printer.Canvas().TextOut(10, 10, "annullato");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(std::filesystem::exists(Scratch("a.pdf"))) << "an aborted document leaves no file";

    // A regular file where the folder should be: refused before anything is drawn.
    WriteText(Scratch("folder"), "x");
    SetPrintToFile(Scratch("folder/b.pdf"));
    // Caught by hand rather than with EXPECT_THROW because the message, with the full path in
    // quotes, is checked too.
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + Scratch("folder/b.pdf") + "\"");
    }
    EXPECT_FALSE(printer.Printing());

    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    // The orientation stays on the shared printer, so it is put back for whoever prints next.
    printer.SetOrientation(poPortrait);
}

TEST_F(Printing, WithoutAPrinterTheUserChoosesThePdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    // Given without an extension on purpose: the print adds ".pdf", so the text is looked for in
    // "relazione.pdf".
    std::string chosen = Scratch("relazione");
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::SaveDialog);
        auto* dialog = dynamic_cast<TSaveDialog*>(r.subject);
        // EXPECT_NE does not stop the script, so the null check below is still needed before the
        // dialog is used.
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->FileName = chosen;
        return mrOk;
    });
    TPrinter& printer = Printer();
    ASSERT_TRUE(printer.BeginDoc());
    printer.Canvas().TextOut(100, 100, "Scelto dall'utente");
    printer.EndDoc();
    EXPECT_TRUE(Contains(PdfText(chosen + ".pdf"), "Scelto dall'utente"));

    // The file chosen for the first document is not kept for the second: BeginDoc asks again. A
    // cancelled dialog makes it return false, whereas a file that cannot be created makes it
    // throw.
    modal::Answer(mrCancel);
    EXPECT_FALSE(printer.BeginDoc());
    EXPECT_FALSE(printer.Printing());
}

namespace {

// The print dialog answered with "print to file" into `path`, as the platform's dialog leaves the printer.
void PrintDialogToFile(const std::string& path) {
    // The path is captured by value because the script runs later, when the dialog is executed,
    // after this function and its argument may be gone.
    modal::Script([path](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::PrintDialog);
        PrinterDevice().setOutputFormat(QPrinter::PdfFormat);
        PrinterDevice().setOutputFileName(ToQString(path));
        return mrOk;
    });
}

TStringList Lines(const std::string& text) {
    TStringList lines;
    lines.Add(text);
    return lines;
}

}  // namespace

TEST_F(Printing, TheFileChosenInThePrintDialogReceivesEveryDocumentPrintedToIt) {
    const std::string chosen = Scratch("stampa scelta.pdf");
    PrintDialogToFile(chosen);
    TPrintDialog dialog;
    ASSERT_TRUE(dialog.Execute());
    // No other dialog follows (one would fail the test): the document goes where the user said.
    ASSERT_TRUE(PrintParagraphs("Relazione", Lines("Prima relazione")));
    EXPECT_EQ(PdfPages(chosen), 1);
    EXPECT_TRUE(Contains(PdfText(chosen), "Prima relazione"));
    // The choice stays the printer's for the next print, as the dialog will show it.
    EXPECT_EQ(FromQString(PrinterDevice().outputFileName()), chosen);
    EXPECT_EQ(PrinterDevice().outputFormat(), QPrinter::PdfFormat);

    // A later print without a dialog of its own never goes to that file unasked: its file is asked for.
    const std::string before = ReadText(chosen);
    const std::string other = Scratch("altra stampa.pdf");
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::SaveDialog);
        if (auto* save = dynamic_cast<TSaveDialog*>(r.subject)) {
            EXPECT_TRUE(save->OverwritePrompt);
            save->FileName = other;
        }
        return mrOk;
    });
    ASSERT_TRUE(PrintParagraphs("Moduli", Lines("Seconda stampa")));
    // Compared with the bytes read before the second print, so even a rewrite that kept the page
    // count would show.
    EXPECT_EQ(ReadText(chosen), before);
    EXPECT_TRUE(Contains(PdfText(other), "Seconda stampa"));
    // Refused there, the print writes nothing, anywhere.
    modal::Answer(mrCancel);
    EXPECT_FALSE(PrintParagraphs("Moduli", Lines("Terza stampa")));
    EXPECT_EQ(ReadText(chosen), before);
    // No step left means the cancel was really used by a dialog; otherwise the print could have
    // failed for another reason.
    EXPECT_EQ(modal::PendingSteps(), 0u);

    // The documents of one job after the dialog follow each other in its file; none replaces another.
    PrintDialogToFile(chosen);
    // The dialog is executed again because its choice serves one print or one job, and the first
    // print used it up.
    ASSERT_TRUE(dialog.Execute());
    {
        // While the scope lives, PrintParagraphs adds its pages to the open document instead of
        // finishing it, which is why the printer is still printing between the two calls. End
        // finishes the document.
        PrintJobScope job;
        ASSERT_TRUE(PrintParagraphs("Relazione", Lines("Relazione del giorno")));
        EXPECT_TRUE(Printer().Printing());
        ASSERT_TRUE(PrintParagraphs("Grafico", Lines("Curva del giorno")));
        job.End();
    }
    EXPECT_FALSE(Printer().Printing());
    // Two pages, not three: the job's document replaces the one-page file of the first print, and
    // its own two documents each start a page.
    ASSERT_EQ(PdfPages(chosen), 2);
    EXPECT_TRUE(Contains(PdfText(chosen, 1), "Relazione del giorno"));
    EXPECT_TRUE(Contains(PdfText(chosen, 2), "Curva del giorno"));

    // A job left on an error drops its document: the file keeps what it held.
    PrintDialogToFile(chosen);
    ASSERT_TRUE(dialog.Execute());
    {
        PrintJobScope job;
        // True here means only that the text was drawn into the job's document; with no End before
        // the scope closes, it never reaches the file.
        ASSERT_TRUE(PrintParagraphs("Relazione", Lines("Mai scritta")));
    }
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(Contains(PdfText(chosen, 1), "Relazione del giorno"));
}

TEST_F(Printing, WithoutAPrinterAJobAsksForItsFileOnceUnderATitle) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    SetPrintFileDialogTitle([] { return std::string("Registra in un file PDF il documento da stampare"); });
    const std::string chosen = Scratch("relazione.pdf");
    // One step is queued for two documents, so the second has to reuse the file chosen for the
    // first.
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::SaveDialog);
        EXPECT_EQ(r.title, "Registra in un file PDF il documento da stampare");
        if (auto* dialog = dynamic_cast<TSaveDialog*>(r.subject))
            dialog->FileName = chosen;
        return mrOk;
    });
    {
        PrintJobScope job;
        ASSERT_TRUE(PrintParagraphs("Relazione", Lines("Relazione")));
        ASSERT_TRUE(PrintParagraphs("Grafico", Lines("Grafico")));
        job.End();
    }
    EXPECT_EQ(PdfPages(chosen), 2);

    // Refused for the first document, the file is not asked for again for the next one of the job.
    modal::Answer(mrCancel);
    {
        PrintJobScope job;
        EXPECT_FALSE(PrintParagraphs("Relazione", Lines("Relazione")));
        // No answer is queued for this call: it has to fail from the earlier refusal alone,
        // without opening a dialog.
        EXPECT_FALSE(PrintParagraphs("Grafico", Lines("Grafico")));
        job.End();
    }
    EXPECT_EQ(modal::PendingSteps(), 0u);
}

TEST_F(Printing, ParagraphsRunOverAsManyPagesAsTheyNeed) {
    std::string pdf = Scratch("relazione.pdf");
    SetPrintToFile(pdf);
    TStringList lines;
    lines.Add("Relazione dell'immersione");
    lines.Add("Profondità massima\t32,5 m");
    for (int i = 1; i <= 150; ++i)
        lines.Add("Riga " + std::to_string(i));
    // Wider than the page rectangle: wrapped, nothing lost.
    lines.Add("parola1 parola2 parola3 parola4 parola5 parola6 parola7 parola8 parola9 parola10 ultima");
    ParagraphPrintOptions options;
    // In printer dots: 4825 - 175 = 4650 high. A 10 point line takes at least about 10 * 600 / 72
    // = 83 dots, so at most some 56 lines fit, and the 153 paragraphs need more than one page.
    options.PageRect = Rect(216, 175, 2784, 4825);
    options.Font.SetName("Times New Roman");
    options.Font.SetSize(10);
    ASSERT_TRUE(PrintParagraphs("Relazione", lines, options));
    int pages = PdfPages(pdf);
    EXPECT_GE(pages, 2);
    std::string first = PdfText(pdf, 1);
    EXPECT_TRUE(Contains(first, "Relazione dell'immersione"));
    EXPECT_TRUE(Contains(first, "Profondità massima"));
    // The line end keeps "Riga 10" and the like from matching.
    EXPECT_TRUE(Contains(first, "Riga 1\n"));
    EXPECT_FALSE(Contains(first, "Riga 150"));
    std::string last = PdfText(pdf, pages);
    EXPECT_TRUE(Contains(last, "Riga 150"));
    EXPECT_TRUE(Contains(last, "parola1"));
    // The last word of the wide paragraph, which would be missing if the line were cut at the
    // right edge instead of wrapped.
    EXPECT_TRUE(Contains(last, "ultima"));
    // The first page as a picture, for a reviewer.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                       QStringLiteral("-singlefile"), ToQString(pdf), ToQString(ArtifactDir() + "/printed-page")});
}

TEST_F(Printing, FilesGoThroughThePrinterByTheirKind) {
    SetPrintToFile(Scratch("out.pdf"));
    TBitmap chart;
    chart.SetSize(220, 220);
    chart.Canvas().Brush().SetColor(clSilver);
    chart.Canvas().FillRect(Rect(0, 0, 220, 220));
    chart.SaveToFile(Scratch("Grafico in stampa.bmp"));
    EXPECT_TRUE(PrintFileThroughPrinter(Scratch("Grafico in stampa.bmp")));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ToQString(Scratch("out.pdf"))});
    images.waitForFinished(30000);
    std::string list = images.readAllStandardOutput().toStdString();
    // The blanks around the number match a whole column of the pdfimages table, so 2200 or 1220
    // would not pass for 220.
    EXPECT_TRUE(Contains(list, " 220 ")) << list;  // the picture, at its own size, scaled to the page
    // Removed so that the check further down proves the refused prints created no file of their
    // own.
    std::filesystem::remove(Scratch("out.pdf"));

    EXPECT_FALSE(PrintFileThroughPrinter(Scratch("missing.bmp")));
    WriteText(Scratch("Testo in stampa.rtf"), "{\\rtf1 Relazione}");
    SetParagraphReader(nullptr);
    EXPECT_FALSE(PrintFileThroughPrinter(Scratch("Testo in stampa.rtf"))) << "no reader installed";
    EXPECT_FALSE(std::filesystem::exists(Scratch("out.pdf")));

    // This reader ignores the file and supplies its own words, so finding "Relazione letta" in the
    // PDF proves that the text came through the reader and not from the .rtf itself.
    SetParagraphReader([](const std::string&, TStrings& lines) {
        lines.Add("Relazione letta");
        return true;
    });
    EXPECT_TRUE(PrintFileThroughPrinter(Scratch("Testo in stampa.rtf")));
    EXPECT_TRUE(Contains(PdfText(Scratch("out.pdf")), "Relazione letta"));
    // The reader is shared by the whole program, so it is cleared to keep it out of later tests.
    SetParagraphReader(nullptr);

    // The file exists, so the refusal is due to its kind and not to a missing file as with the
    // .bmp above.
    WriteText(Scratch("note.doc"), "x");
    EXPECT_FALSE(PrintFileThroughPrinter(Scratch("note.doc")));
}
