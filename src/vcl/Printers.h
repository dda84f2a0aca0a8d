#pragma once
// The printer: documents drawn page by page on a canvas in printer units, on the printer the print and printer
// set-up dialogs configure (vcl::PrinterDevice). When a file has been set, when the user chose "print to file" in
// the print dialog, or when no printer is installed, the document becomes a PDF file (written whole, through a
// temporary file). The print dialog's file serves the print that follows that dialog only; without a set file or
// such a fresh choice the user is asked for the name, so that no print replaces an earlier one unasked. Files handed to
// the system's "print" command (bitmaps, reports) are rendered through this printer too, never passed on as raw files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Exceptions.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/StringList.h"

namespace vcl {

// Raised when a document cannot be started or its file cannot be written.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Starts a document: true when it started, false when the user cancelled the choice of the PDF file.
    // Raises EPrinter when a document is already open or the printer (or file) cannot be opened.
    bool BeginDoc();
    void NewPage();
    // Ends the document (the PDF file is written whole); raises EPrinter when it cannot be written.
    void EndDoc();
    // Drops the document: nothing is printed, no file is left.
    void Abort();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }

    // In printer units; drawing calls made while no document is open do nothing.
    TCanvas& Canvas() { return canvas_; }
    // The printable area in printer units (dots at the printer's resolution; 600 dpi for a PDF file).
    int PageWidth() const;
    int PageHeight() const;
    int Resolution() const;

    std::string Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation orientation);

    // The documents of one print command (a report and its chart) make one document: on paper one after the
    // other, in a file the later ones as further pages, so that none replaces another and the file is chosen
    // once. EndJob ends the document (raising EPrinter as EndDoc does); a job left without EndJob is dropped.
    void BeginJob();
    void EndJob();
    bool InJob() const { return jobOpen_; }

private:
    bool ToPdf() const;
    void Finish();

    // The painter and the file names Qt keeps, held apart so that the units that print need not parse Qt.
    struct QtSide;

    TCanvas canvas_;
    std::unique_ptr<QtSide> qt_;
    std::string title_;
    std::string pdfTarget_;
    bool printing_ = false;
    bool aborted_ = false;
    int pageNumber_ = 0;
    int savedResolution_ = 0;
    int savedFormat_ = 0;
    bool jobOpen_ = false;
    bool jobCancelled_ = false;  // the user refused the job's file
    bool heldOpen_ = false;      // a document of the job has ended: the next one goes on in it
};

// A print job for a scope: ends the job with End, drops it when left without (an error on the way).
class PrintJobScope {
public:
    PrintJobScope();
    ~PrintJobScope();
    PrintJobScope(const PrintJobScope&) = delete;
    PrintJobScope& operator=(const PrintJobScope&) = delete;
    void End();

private:
    bool ended_ = false;
};

TPrinter& Printer();

// The PDF file the next documents are written to, without asking (empty: ask when there is no printer).
void SetPrintToFile(const std::string& pdfPath);
std::string PrintToFile();
// The title of the dialog that asks for the PDF file when no printer is installed, asked for each time the
// dialog opens (the program gives it in the language of the moment).
void SetPrintFileDialogTitle(std::function<std::string()> title);
std::string PrintFileDialogTitle();
// The resolution of PDF documents, in dots per inch.
inline constexpr int kPdfResolution = 600;

// Lines laid out from the top of the page rectangle down, wrapped at its width, a new page when one is full.
struct ParagraphPrintOptions {
    TRect PageRect;  // printer units; empty = the whole printable page
    TFont Font;
};
// False when the user cancelled the choice of the PDF file.
bool PrintParagraphs(const std::string& title, const TStrings& lines,
                     const ParagraphPrintOptions& options = ParagraphPrintOptions());

// The lines PrintParagraphs puts on the page, on the printer as it stands now: each of `lines` wrapped at the
// page rectangle's width, in the order printed. What a preview shows so that it matches the paper line for line.
std::vector<std::string> PrintedParagraphLines(const TStrings& lines,
                                               const ParagraphPrintOptions& options = ParagraphPrintOptions());

// A picture file (bitmap or JPEG) scaled to fill the page, keeping its proportions. False when the file cannot
// be read or the user cancelled.
bool PrintBitmapFile(const std::string& path);

// Reads a rich-text report into lines; installed by the program where the RTF reader lives.
using ParagraphReader = std::function<bool(const std::string& path, TStrings& lines)>;
void SetParagraphReader(ParagraphReader reader);

// What the system's "print" command does with a file: pictures (.bmp, .jpg) through PrintBitmapFile, rich-text
// reports (.rtf) through the paragraph reader and PrintParagraphs. False for another kind of file, a file that
// cannot be read, an .rtf without a reader, or a cancelled choice of file.
bool PrintFileThroughPrinter(const std::string& path);

}  // namespace vcl
