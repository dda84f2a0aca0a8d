/*
 * Shows the file, print and page set-up dialogs. Each Execute fills a ModalRequest and hands
 * ExecuteModal a function that builds the Qt dialog, runs it and returns mrOk or mrCancel; the
 * file and print dialogs also copy the answer into the object's fields. What outlives a dialog
 * object sits in function statics that register their own reset on first use: the last folder, the
 * shared printer and the flag for a confirmed print dialog.
 */
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>
#include <utility>

#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
#include "vcl/PlatformLanguage.h"

namespace vcl {

namespace {

std::string& lastDialogFolder() {
    static std::string folder;
    static const bool registered = (RegisterReset([] { folder.clear(); }), true);
    (void)registered;
    return folder;
}

}  // namespace

std::string LastDialogFolder() {
    return lastDialogFolder();
}

std::vector<std::pair<std::string, std::string>> FileDialogSettings::FilterPairs(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets an empty filter, or one ending in a bar, yield a last empty part.
    // Text|*.txt|All|* gives four parts and so two pairs; a part without a partner is dropped
    // below.
    while (start <= filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos)
            bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

std::string FileDialogSettings::WithDefaultExt(const std::string& name) const {
    if (DefaultExt.empty() || name.empty())
        return name;
    // Only a dot after the last slash counts as an extension: with txt as the default, /a.b/list
    // becomes /a.b/list.txt, while list.doc stays as it is.
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return name;
    return name + "." + DefaultExt;
}

bool TOpenDialog::Execute() {
    ModalRequest request;
    request.kind = IsSave() ? ModalKind::SaveDialog : ModalKind::OpenDialog;
    request.title = Title;
    request.subject = this;
    // A list chosen in an earlier use never comes back as this one's.
    Files.clear();
    const bool multiple = AllowMultiSelect && !IsSave();
    int result = ExecuteModal(request, [this, multiple]() -> int {
        // The types of files ("plain text document") come from the system's list in the default locale's
        // language: the program's own while the dialog runs.
        static const QLocale::Language languages[3] = {QLocale::Italian, QLocale::English, QLocale::French};
        // Puts the previous default locale back on every way out of the function, exceptions
        // included. It must be built before setDefault below, since a QLocale made without
        // arguments takes the default of that moment.
        struct DefaultLocale {
            QLocale before;
            ~DefaultLocale() { QLocale::setDefault(before); }
        } restore;
        QLocale::setDefault(QLocale(languages[PlatformLanguage()]));
        QFileDialog dialog(OwnerWindow(), ToQString(Title));
        dialog.setAcceptMode(IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(IsSave()   ? QFileDialog::AnyFile
                           : multiple ? QFileDialog::ExistingFiles
                                      : QFileDialog::ExistingFile);
        if (!OverwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters;
        for (const auto& [description, patterns] : FilterPairs(Filter)) {
            // Qt wants the masks separated by blanks inside brackets: *.txt;*.doc described as
            // Text becomes Text (*.txt *.doc).
            std::string masks = patterns;
            for (char& c : masks) {
                if (c == ';')
                    c = ' ';
            }
            filters << ToQString(description + " (" + masks + ")");
        }
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // FilterIndex counts from 1; a value outside the list leaves Qt's own choice.
            if (FilterIndex >= 1 && FilterIndex <= filters.size())
                dialog.selectNameFilter(filters[FilterIndex - 1]);
        }
        if (!InitialDir.empty())
            dialog.setDirectory(ToQString(InitialDir));
        if (!FileName.empty())
            dialog.selectFile(ToQString(FileName));
        if (!DefaultExt.empty())
            dialog.setDefaultSuffix(ToQString(DefaultExt));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return mrCancel;
        // Names are gathered here first, so that one name that cannot be converted cancels the
        // whole choice and FileName keeps its earlier value.
        std::vector<std::string> chosen;
        for (const QString& file : dialog.selectedFiles()) {
            bool lossless = true;
            chosen.push_back(FromQString(file, &lossless));
            if (!lossless) {
                MessageBox("The name of the chosen file holds a character that this program cannot use.",
                           ApplicationTitle(), MessageIcon::Error, MessageButtons::OK);
                return mrCancel;
            }
        }
        FileName = chosen.front();
        if (multiple)
            Files = chosen;
        int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        if (index >= 0)
            FilterIndex = index + 1;
        return mrOk;
    });
    // A save dialog with AllowMultiSelect sets only FileName, so its one name is put in the list
    // here.
    if (result == mrOk && AllowMultiSelect && Files.empty() && !FileName.empty())
        Files.push_back(FileName);
    if (result == mrOk && !FileName.empty())
        lastDialogFolder() = ExtractFilePath(FileName);
    return result == mrOk;
}

bool ExecuteFileDialog(FileDialogSettings& settings, bool save) {
    std::unique_ptr<TOpenDialog> dialog = save ? std::make_unique<TSaveDialog>() : std::make_unique<TOpenDialog>();
    // The cast copies just the settings part of the dialog. They are copied back after a cancel
    // too, with whatever Execute changed.
    static_cast<FileDialogSettings&>(*dialog) = settings;
    const bool chosen = dialog->Execute();
    settings = *dialog;
    return chosen;
}

QPrinter& PrinterDevice() {
    static std::unique_ptr<QPrinter> printer;
    // Released with the other globals, before the application object goes.
    static const bool registered = (RegisterReset([] { printer.reset(); }), true);
    (void)registered;
    // Made on first use and then shared, so that choices from one dialog hold for the next. After
    // a reset the following call builds a new printer, so a reference must not be kept across one.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

namespace {

bool& PrintDialogAnswered() {
    static bool answered = false;
    static const bool registered = (RegisterReset([] { answered = false; }), true);
    (void)registered;
    return answered;
}

}  // namespace

bool TakePrintDialogAnswer() {
    // Reads and clears in one step, so a second call without a newly confirmed dialog gives false.
    return std::exchange(PrintDialogAnswered(), false);
}

bool TPrintDialog::Execute() {
    ModalRequest request;
    request.kind = ModalKind::PrintDialog;
    request.subject = this;
    const bool confirmed = ExecuteModal(request, [this]() -> int {
                               QPrintDialog dialog(&PrinterDevice(), OwnerWindow());
                               if (dialog.exec() != QDialog::Accepted)
                                   return mrCancel;
                               Copies = PrinterDevice().copyCount();
                               return mrOk;
                           }) == mrOk;
    // Set on a cancel too: that withdraws an earlier confirmed answer that has not been taken yet.
    PrintDialogAnswered() = confirmed;
    return confirmed;
}

bool TPrinterSetupDialog::Execute() {
    ModalRequest request;
    request.kind = ModalKind::PrinterSetupDialog;
    request.subject = this;
    return ExecuteModal(request, [] {
               QPageSetupDialog dialog(&PrinterDevice(), OwnerWindow());
               return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
           }) == mrOk;
}

}  // namespace vcl
