#include "vcl/Printers.h"

#include "vcl/Rtf.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"

namespace vcl {

namespace {

bool DefaultParagraphReader(const std::string& path, TStrings& lines) {
    return LoadRtfFile(path, lines);
}

const char* const kDefaultPrintFileDialogTitle = "Save the printed document as a PDF file";

struct PrintState {
    std::string printToFile;
    std::function<std::string()> dialogTitle;
    ParagraphReader reader = DefaultParagraphReader;
};

PrintState& State() {
    static PrintState state;
    return state;
}

bool NoPrinterInstalled() {
    return QPrinterInfo::availablePrinters().isEmpty();
}

// The printer device holds a file chosen with "print to file" in a print dialog (for this print or an earlier one).
bool DialogChoseFile() {
    const QPrinter& printer = PrinterDevice();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The file the print dialog just answered for this print, empty when it chose a printer or when no dialog came
// before this print (a file chosen for an earlier print is asked for again, never written over unasked). A name
// the program's text cannot hold raises the printer's error.
std::string DialogOutputFile(bool dialogAnswered) {
    const QPrinter& printer = PrinterDevice();
    if (!dialogAnswered || !DialogChoseFile())
        return {};
    bool lossless = true;
    std::string name = FromQString(printer.outputFileName(), &lossless);
    if (!lossless)
        throw EPrinter("The name of the chosen file holds a character that this program cannot use.");
    return name;
}

// The name part of a program path ("\" or "/" separated).
std::string FileNamePart(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : LowerCase(name.substr(dot));
}

// No printed page comes nearer the paper's edge than this, whatever the printer (a PDF file's own margins are
// 3.5 mm); a printer whose printable area is smaller keeps its own, larger margins.
constexpr qreal kLeastMarginMm = 10;

QMarginsF PrintedMargins(const QPrinter& printer) {
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    return {std::max(m.left(), kLeastMarginMm), std::max(m.top(), kLeastMarginMm), std::max(m.right(), kLeastMarginMm),
            std::max(m.bottom(), kLeastMarginMm)};
}

// The page as it is printed: the printer's layout with the margins above.
QPageLayout PrintedLayout(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(PrintedMargins(printer));
    return layout;
}

}  // namespace

// --- Printer ----------------------------------------------------------------------------------------------

struct TPrinter::QtSide {
    QPainter painter;
    QString pdfTemporary;
    QString savedOutputFile;
    // The printer's own margins, given back when the document ends.
    std::optional<QPageLayout> savedLayout;
};

TPrinter::TPrinter() : qt_(std::make_unique<QtSide>()) {}
TPrinter::~TPrinter() = default;

TPrinter& Printer() {
    static TPrinter printer;
    static bool registered = [] {
        RegisterReset([] {
            if (Printer().InJob()) {
                Printer().Abort();
                Printer().EndJob();
            }
            if (Printer().Printing())
                Printer().Abort();
            Printer().SetTitle(std::string());
            State().printToFile.clear();
            State().dialogTitle = nullptr;
            State().reader = DefaultParagraphReader;
        });
        return true;
    }();
    (void)registered;
    return printer;
}

void SetPrintToFile(const std::string& pdfPath) {
    Printer();  // registers the reset
    State().printToFile = pdfPath;
}

std::string PrintToFile() {
    return State().printToFile;
}

void SetPrintFileDialogTitle(std::function<std::string()> title) {
    Printer();  // registers the reset
    State().dialogTitle = std::move(title);
}

std::string PrintFileDialogTitle() {
    return State().dialogTitle ? State().dialogTitle() : std::string(kDefaultPrintFileDialogTitle);
}

bool TPrinter::ToPdf() const {
    return !State().printToFile.empty() || DialogChoseFile() || NoPrinterInstalled();
}

int TPrinter::Resolution() const {
    if (printing_)
        return PrinterDevice().resolution();
    return ToPdf() ? kPdfResolution : PrinterDevice().resolution();
}

int TPrinter::PageWidth() const {
    if (printing_ && qt_->painter.device())
        return qt_->painter.device()->width();
    return PrintedLayout(PrinterDevice()).paintRectPixels(Resolution()).width();
}

int TPrinter::PageHeight() const {
    if (printing_ && qt_->painter.device())
        return qt_->painter.device()->height();
    return PrintedLayout(PrinterDevice()).paintRectPixels(Resolution()).height();
}

TPrinterOrientation TPrinter::Orientation() const {
    return PrinterDevice().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    PrinterDevice().setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinter::BeginDoc() {
    if (heldOpen_) {
        // The next document of a job: a new page of the one already open.
        heldOpen_ = false;
        NewPage();
        return true;
    }
    if (printing_)
        throw EPrinter("Printing in progress");
    aborted_ = false;
    QPrinter& printer = PrinterDevice();
    const bool dialogAnswered = TakePrintDialogAnswer();
    std::string target;
    if (ToPdf()) {
        target = State().printToFile;
        if (target.empty())
            target = DialogOutputFile(dialogAnswered);
        if (target.empty()) {
            // The job's file was refused for an earlier document: its later ones are not asked for again.
            if (jobCancelled_)
                return false;
            TSaveDialog dialog;
            dialog.Title = PrintFileDialogTitle();
            dialog.Filter = "PDF (*.pdf)|*.pdf";
            dialog.DefaultExt = "pdf";
            dialog.OverwritePrompt = true;
            if (!dialog.Execute()) {
                jobCancelled_ = jobOpen_;
                return false;
            }
            target = dialog.WithDefaultExt(dialog.FileName);
        }
        std::error_code ec;
        std::filesystem::path native = NativePath(target);
        std::filesystem::path folder = native.parent_path();
        if (native.filename().empty() || std::filesystem::is_directory(native, ec) ||
            (!folder.empty() && !std::filesystem::is_directory(folder, ec)))
            throw EPrinter("Cannot create file \"" + target + "\"");
        // The printer writes a temporary file; the document's file is then written whole.
        QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/pelagor-print-XXXXXX.pdf"));
        temporary.setAutoRemove(false);
        if (!temporary.open())
            throw EPrinter("Cannot create file \"" + target + "\"");
        qt_->pdfTemporary = temporary.fileName();
        temporary.close();
        pdfTarget_ = target;
        // The user's choices in the print dialog (a printer, or a file) come back when the document ends.
        savedFormat_ = static_cast<int>(printer.outputFormat());
        qt_->savedOutputFile = printer.outputFileName();
        savedResolution_ = printer.resolution();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qt_->pdfTemporary);
        printer.setResolution(kPdfResolution);
    }
    printer.setDocName(ToQString(title_));
    qt_->savedLayout = printer.pageLayout();
    printer.setPageLayout(PrintedLayout(printer));
    if (!qt_->painter.begin(&printer)) {
        Finish();
        throw EPrinter(target.empty() ? std::string("The printer cannot be opened")
                                      : "Cannot create file \"" + target + "\"");
    }
    canvas_.SetPainter(&qt_->painter, printer.resolution());
    printing_ = true;
    pageNumber_ = 1;
    return true;
}

void TPrinter::NewPage() {
    if (!printing_)
        return;
    PrinterDevice().newPage();
    ++pageNumber_;
}

// Gives the printer its own settings back and forgets the temporary file.
void TPrinter::Finish() {
    canvas_.SetPainter(nullptr, 0);
    printing_ = false;
    heldOpen_ = false;
    if (!qt_->pdfTemporary.isEmpty()) {
        QPrinter& printer = PrinterDevice();
        printer.setOutputFormat(static_cast<QPrinter::OutputFormat>(savedFormat_));
        printer.setOutputFileName(qt_->savedOutputFile);
        printer.setResolution(savedResolution_);
        qt_->savedOutputFile.clear();
        QFile::remove(qt_->pdfTemporary);
        qt_->pdfTemporary.clear();
    }
    if (qt_->savedLayout) {
        PrinterDevice().setPageLayout(*qt_->savedLayout);
        qt_->savedLayout.reset();
    }
    pdfTarget_.clear();
}

void TPrinter::EndDoc() {
    if (!printing_ || heldOpen_)
        return;
    if (jobOpen_) {
        heldOpen_ = true;
        return;
    }
    bool ended = qt_->painter.end();
    std::string target = pdfTarget_;
    bool written = true;
    if (!qt_->pdfTemporary.isEmpty()) {
        QFile file(qt_->pdfTemporary);
        written = ended && file.open(QIODevice::ReadOnly);
        if (written) {
            QByteArray bytes = file.readAll();
            written = WriteFileAtomic(target, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        }
    }
    Finish();
    if (!written)
        throw EPrinter("Cannot create file \"" + target + "\"");
}

void TPrinter::BeginJob() {
    jobOpen_ = true;
    jobCancelled_ = false;
}

void TPrinter::EndJob() {
    if (!jobOpen_)
        return;
    jobOpen_ = false;
    jobCancelled_ = false;
    if (heldOpen_) {
        heldOpen_ = false;
        EndDoc();
    } else if (printing_) {
        // A document still being drawn when its job ends is not finished: it is dropped.
        Abort();
    }
}

PrintJobScope::PrintJobScope() {
    Printer().BeginJob();
}

PrintJobScope::~PrintJobScope() {
    if (ended_)
        return;
    TPrinter& printer = Printer();
    if (printer.InJob()) {
        printer.Abort();
        printer.EndJob();
    }
}

void PrintJobScope::End() {
    ended_ = true;
    Printer().EndJob();
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    if (qt_->pdfTemporary.isEmpty())
        PrinterDevice().abort();
    qt_->painter.end();
    Finish();
    aborted_ = true;
}

// --- Printing of whole files ------------------------------------------------------------------------------

namespace {

// The width of a line with its tabs at the rich edit's default stops (half an inch).
int LineWidth(TCanvas& canvas, const std::string& text, int tabStop) {
    int x = 0;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        x += canvas.TextWidth(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return x;
        x = (x / tabStop + 1) * tabStop;
        start = tab + 1;
    }
}

void DrawLine(TCanvas& canvas, int left, int y, const std::string& text, int tabStop) {
    int x = 0;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!piece.empty())
            canvas.TextOut(left + x, y, piece);
        x += canvas.TextWidth(piece);
        if (tab == std::string::npos)
            return;
        x = (x / tabStop + 1) * tabStop;
        start = tab + 1;
    }
}

// Breaks a line at blanks to fit `width`; a word wider than the line is cut where it must be.
std::vector<std::string> WrapLine(TCanvas& canvas, const std::string& line, int width, int tabStop) {
    std::vector<std::string> out;
    if (LineWidth(canvas, line, tabStop) <= width) {
        out.push_back(line);
        return out;
    }
    std::string current;
    size_t pos = 0;
    while (pos <= line.size()) {
        size_t blank = line.find(' ', pos);
        std::string word = line.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (LineWidth(canvas, candidate, tabStop) <= width) {
            current = candidate;
        } else {
            if (!current.empty())
                out.push_back(current);
            current = word;
            while (current.size() > 1 && LineWidth(canvas, current, tabStop) > width) {
                size_t n = current.size() - 1;
                while (n > 1 && LineWidth(canvas, current.substr(0, n), tabStop) > width)
                    --n;
                out.push_back(current.substr(0, n));
                current = current.substr(n);
            }
        }
        if (blank == std::string::npos)
            break;
        pos = blank + 1;
    }
    out.push_back(current);
    return out;
}

// The smallest font a text is shrunk to so that its widest line fits the page.
constexpr int kLeastPrintedPoints = 6;

// The widest of the lines that hold a tab: a table's rows, which must not wrap (a paragraph of prose wraps at its
// blanks as any text does).
int WidestLine(TCanvas& canvas, const TStrings& lines, int tabStop) {
    int widest = 0;
    for (const std::string& line : lines.Lines())
        if (line.find('\t') != std::string::npos)
            widest = std::max(widest, LineWidth(canvas, line, tabStop));
    return widest;
}

// Tab stops as close as the widest cell before a tab allows (two blanks apart), never wider than the default.
int TightTabStop(TCanvas& canvas, const TStrings& lines, int defaultStop) {
    int cell = 0;
    for (const std::string& line : lines.Lines())
        for (size_t start = 0, tab = line.find('\t'); tab != std::string::npos;
             start = tab + 1, tab = line.find('\t', start))
            cell = std::max(cell, canvas.TextWidth(line.substr(start, tab - start)));
    return std::clamp(cell + canvas.TextWidth("  "), 1, defaultStop);
}

// The printable page of the printer as it stands, turned to `orientation`, in printer units.
QSize PrintedPageSize(TPrinterOrientation orientation, int resolution) {
    QPageLayout layout = PrintedLayout(PrinterDevice());
    layout.setOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return layout.paintRectPixels(resolution).size();
}

// How a text goes on paper: the page's orientation, the rectangle it is laid in, its font size and tab stop.
struct TextFit {
    TPrinterOrientation orientation = poPortrait;
    TRect area;
    int points = 0;
    int tabStop = 1;
};

// A text keeps the page, its font and the half-inch tab stops when its widest row fits. Otherwise a portrait
// page is turned to landscape (the rectangle keeping its distances from the page's edges) and, where the line is
// still too wide, the tab stops are drawn in to the columns and the font made smaller until it fits: a table's
// rows once wrapped their last column onto a line of their own. Lines still wider at the smallest font wrap.
// The canvas measures at the printer's resolution and is left at the chosen font size.
TextFit FitText(TCanvas& canvas, const TStrings& lines, const TRect& pageRect, bool mayTurn) {
    TPrinter& printer = Printer();
    const int resolution = printer.Resolution();
    const int defaultStop = std::max(1, resolution / 2);
    TextFit fit{printer.Orientation(), pageRect, canvas.Font().Size(), defaultStop};
    const QSize page = PrintedPageSize(fit.orientation, resolution);
    if (fit.area.IsEmpty())
        fit.area = TRect{0, 0, page.width(), page.height()};
    if (WidestLine(canvas, lines, defaultStop) <= fit.area.Width())
        return fit;
    const QSize turned = PrintedPageSize(poLandscape, resolution);
    if (mayTurn && fit.orientation == poPortrait && turned.width() > page.width()) {
        // The same distances from the turned page's edges.
        fit.orientation = poLandscape;
        fit.area = TRect{fit.area.Left, fit.area.Top, turned.width() - (page.width() - fit.area.Right),
                         turned.height() - (page.height() - fit.area.Bottom)};
        if (WidestLine(canvas, lines, defaultStop) <= fit.area.Width())
            return fit;
    }
    const int size = fit.points;
    for (int points = size; points >= std::min(size, kLeastPrintedPoints) && points > 0; --points) {
        canvas.Font().SetSize(points);
        fit.points = points;
        fit.tabStop = TightTabStop(canvas, lines, defaultStop);
        if (WidestLine(canvas, lines, fit.tabStop) <= fit.area.Width())
            break;
    }
    return fit;
}

// Runs one document with `title`, aborting it when drawing raises.
template <class F>
bool PrintDocument(const std::string& title, F&& draw) {
    TPrinter& printer = Printer();
    std::string previousTitle = printer.Title();
    printer.SetTitle(title);
    bool started = false;
    try {
        started = printer.BeginDoc();
        if (started) {
            draw(printer);
            printer.EndDoc();
        }
    } catch (...) {
        printer.Abort();
        printer.SetTitle(previousTitle);
        throw;
    }
    printer.SetTitle(previousTitle);
    return started;
}

// A document that is not yet open may be turned; one that goes on in an open job keeps its page.
bool MayTurnPage() {
    return !Printer().Printing();
}

}  // namespace

std::vector<std::string> PrintedParagraphLines(const TStrings& lines, const ParagraphPrintOptions& options) {
    TPrinter& printer = Printer();
    // Measured as the printer's canvas measures: the font at the printer's resolution.
    TCanvas canvas;
    canvas.SetPainter(nullptr, printer.Resolution());
    canvas.Font().Assign(options.Font);
    const TextFit fit = FitText(canvas, lines, options.PageRect, MayTurnPage());
    std::vector<std::string> printed;
    for (const std::string& line : lines.Lines())
        for (std::string& piece : WrapLine(canvas, line, fit.area.Width(), fit.tabStop))
            printed.push_back(std::move(piece));
    return printed;
}

bool PrintParagraphs(const std::string& title, const TStrings& lines, const ParagraphPrintOptions& options) {
    TPrinter& printer = Printer();
    TextFit fit;
    {
        TCanvas measure;
        measure.SetPainter(nullptr, printer.Resolution());
        measure.Font().Assign(options.Font);
        fit = FitText(measure, lines, options.PageRect, MayTurnPage());
    }
    // The page turned for this document only: the user's orientation comes back after it.
    const TPrinterOrientation orientation = printer.Orientation();
    printer.SetOrientation(fit.orientation);
    struct Restore {
        TPrinter& printer;
        TPrinterOrientation orientation;
        ~Restore() { printer.SetOrientation(orientation); }
    } restore{printer, orientation};
    return PrintDocument(title, [&](TPrinter& p) {
        TCanvas& canvas = p.Canvas();
        canvas.Font().Assign(options.Font);
        canvas.Font().SetSize(fit.points);
        canvas.Brush().SetStyle(bsClear);
        const TRect& area = fit.area;
        int lineHeight = canvas.TextHeight("Wg");
        int y = area.Top;
        for (const std::string& line : lines.Lines()) {
            for (const std::string& piece : WrapLine(canvas, line, area.Width(), fit.tabStop)) {
                if (y + lineHeight > area.Bottom && y > area.Top) {
                    p.NewPage();
                    y = area.Top;
                }
                DrawLine(canvas, area.Left, y, piece, fit.tabStop);
                y += lineHeight;
            }
        }
    });
}

bool PrintBitmapFile(const std::string& path) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(path);
    } catch (const EGraphicError&) {
        return false;
    }
    if (bitmap.Empty())
        return false;
    return PrintDocument(FileNamePart(path), [&](TPrinter& printer) {
        double scale = std::min(static_cast<double>(printer.PageWidth()) / bitmap.Width(),
                                static_cast<double>(printer.PageHeight()) / bitmap.Height());
        int w = std::max(1, static_cast<int>(bitmap.Width() * scale));
        int h = std::max(1, static_cast<int>(bitmap.Height() * scale));
        printer.Canvas().StretchDraw(TRect{0, 0, w, h}, bitmap);
    });
}

void SetParagraphReader(ParagraphReader reader) {
    State().reader = std::move(reader);
}

bool PrintFileThroughPrinter(const std::string& path) {
    std::string ext = ExtensionOf(path);
    if (ext == ".bmp" || ext == ".jpg" || ext == ".jpeg")
        return PrintBitmapFile(path);
    if (ext == ".rtf" && State().reader) {
        TStringList lines;
        if (!State().reader(path, lines))
            return false;
        return PrintParagraphs(FileNamePart(path), lines);
    }
    return false;
}

}  // namespace vcl
