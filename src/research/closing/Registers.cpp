/*
 * Extends a station's register with the lines of a session summary, and moves an oversized
 * register to a dated name. MergeSummaryIntoRegister brings the register to its working path,
 * inserts the converted records before the closing tag of an in-memory buffer, saves the buffer
 * and renames the file back to rest. Its flags `fresh` and `transferred` tell the later stages
 * whether a file exists on disk and whether the buffer is fit to save. SetAsideLargeRegister looks
 * at the resting form, so it belongs after a merge has finished.
 */
#include "research/closing/Registers.h"

#include "common/DateTexts.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

std::string RestingPath(const std::string& registerPath) {
    return vcl::ChangeFileExt(registerPath, ".xml");
}

// With null records the result is an empty document whose closing tag the merge can then find and
// insert before; with records it is complete at once.
void AddThreeLines(vcl::TStrings& lines, const vcl::TStrings* records) {
    lines.Add(kRegisterDeclaration);
    lines.Add(kRegisterOpening);
    if (records != nullptr)
        lines.AddStrings(*records);
    lines.Add(kRegisterClosing);
}

// Renames the register to its dated copy; false when it could not be moved out of the way.
bool SetRegisterAside(const std::string& registerPath) {
    // Has to come first: DatedRegisterPath reads the shared FileNameStamp and does not renew it.
    NowTexts();
    return vcl::RenameFile(registerPath, DatedRegisterPath(registerPath));
}

void ShowTransferFailed(RegisterKind kind) {
    if (kind == RegisterKind::Dives)
        ShowInformation(
            Slots("E' stato aperto un nuovo registro per le ultime immersioni in quanto non tutte le righe "
                  "sono state trasferite correttamente.",
                  "Line error !A new logbook has been created in order to trasfer correctly the lines.",
                  "Ouverture d'un nouveau registre car toutes les lignes n'ont pas été transférées "
                  "correctement."));
    else
        ShowInformation(
            Slots("E' stato aperto un nuovo registro per gli ultimi rilevamenti in quanto non tutte le "
                  "righe sono state trasferite correttamente.",
                  "It is open new logbook for last events. Not all the line hs  ben trasferred correctly.",
                  "Ouverture d'un nouveau registre pour les derniers relevés car toutes les lignes n'ont "
                  "pas été transférées correctement."));
}

// Drops the summary's own declaration, opening and closing tag lines (a survey summary is a whole document).
void StripDocumentLines(vcl::TStringList& lines) {
    // Removes at most one line per tag, the first that matches. Left in, the summary's closing tag
    // would end the register's document in the middle.
    for (const char* tag : {"<?xml", kRegisterOpening, kRegisterClosing}) {
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string line = vcl::Trim(lines[i]);
            // The declaration is matched by its beginning, since its attributes may differ. The
            // two tags must fill the whole trimmed line, so a record line that merely starts with
            // one is kept.
            if (line.rfind(tag, 0) == 0 && (tag[1] == '?' || line == tag)) {
                lines.Delete(i);
                break;
            }
        }
    }
}

}  // namespace

std::string DatedRegisterPath(const std::string& registerPath) {
    // Cuts exactly the last extension, so other dots survive: "reg.old.txt" becomes "reg.old
    // <stamp>.xml".
    const std::string extension = vcl::ExtractFileExt(registerPath);
    return registerPath.substr(0, registerPath.size() - extension.size()) + " " +
           shared::State().DateTimeTexts.FileNameStamp + ".xml";
}

bool MergeSummaryIntoRegister(RegisterKind kind, const std::string& registerPath, const std::string& summaryPath) {
    const std::string resting = RestingPath(registerPath);
    // A station's first register is made here, in memory: written with the summary's records, it is written once.
    bool fresh = false;
    // The working name is looked for first, so a register an earlier merge left there is taken up
    // again before any resting form.
    if (!vcl::FileExists(registerPath)) {
        if (vcl::FileExists(resting))
            vcl::RenameFile(resting, registerPath);
        else
            fresh = true;
    }
    vcl::TStringList summary;
    // The register may already be under its working name here. It stays there, and the next merge
    // finds it by the check above.
    if (!common::LoadStationLines(summaryPath, summary))
        return false;
    if (kind == RegisterKind::Surveys)
        StripDocumentLines(summary);
    // The summaries are the program's ANSI text; the register declares UTF-8.
    vcl::TStringList records;
    for (int i = 0; i < summary.Count(); ++i)
        records.Add(vcl::Cp1252ToUtf8(summary[i]));

    vcl::TStringList buffer;
    size_t lengthBefore = 0;
    bool transferred = false;
    if (fresh)
        AddThreeLines(buffer, nullptr);
    if (fresh || common::LoadStationLines(registerPath, buffer)) {
        // Measured with the closing tag in place. The tag is taken out and put back below, so
        // growth beyond this length has to come from the records.
        lengthBefore = buffer.Text().size();
        // A register without this line cannot be extended. `transferred` then stays false, and the
        // last branch below sets the file aside and starts a new one.
        const int closing = buffer.IndexOf(kRegisterClosing);
        if (closing >= 0) {
            buffer.Delete(closing);
            buffer.AddStrings(records);
            buffer.Add(kRegisterClosing);
            transferred = true;
        }
    } else if (SetRegisterAside(registerPath)) {
        // The unreadable register is now under its dated name, so the save further down creates a
        // new file and overwrites nothing.
        buffer.Clear();
        AddThreeLines(buffer, nullptr);
        lengthBefore = buffer.Text().size();
        const int closing = buffer.IndexOf(kRegisterClosing);
        buffer.Delete(closing);
        buffer.AddStrings(records);
        buffer.Add(kRegisterClosing);
        transferred = true;
    }
    // Drops the first empty line and stops. This happens before the lengths are compared, so the
    // dropped line counts against the growth.
    for (int i = 0; i < buffer.Count(); ++i) {
        if (buffer[i].empty()) {
            buffer.Delete(i);
            break;
        }
    }
    // A fresh register is not on disk yet: there is nothing to set aside.
    if (transferred && buffer.Text().size() <= lengthBefore && records.Count() > 0) {
        transferred = false;
        if (fresh || SetRegisterAside(registerPath)) {
            buffer.Clear();
            AddThreeLines(buffer, &records);
            transferred = true;
        }
    }
    bool merged = false;
    if (transferred) {
        merged = buffer.SaveToFile(registerPath);
    } else {
        ShowTransferFailed(kind);
        // If the old register cannot be moved away, nothing is written over it and the result is
        // false, so the caller keeps the summary.
        if (fresh || SetRegisterAside(registerPath)) {
            buffer.Clear();
            AddThreeLines(buffer, &records);
            merged = buffer.SaveToFile(registerPath);
        }
    }
    // Back to rest. A register that cannot take its resting name stays under its working name, where the next
    // merge finds it: it holds everything the resting one held.
    if (vcl::FileExists(registerPath)) {
        // Runs after a failed save too, so an old register still present returns to rest. The
        // former resting file goes first to free the name for the rename.
        if (vcl::FileExists(resting))
            vcl::DeleteFile(resting);
        if (!vcl::RenameFile(registerPath, resting))
            merged = false;
    }
    return merged;
}

bool SetAsideLargeRegister(const std::string& registerPath) {
    const std::string resting = RestingPath(registerPath);
    // The limit itself is still allowed: 1440000 bytes stay, 1440001 are set aside. With both
    // forms gone, the next merge starts a fresh register.
    if (!vcl::FileExists(resting) || FileSizeOf(resting) <= kLargeRegisterBytes)
        return false;
    NowTexts();
    const bool copied = CopyFileChecked(resting, DatedRegisterPath(registerPath));
    // The resting form goes only once its copy is complete.
    const bool deleted = copied && vcl::DeleteFile(resting);
    return copied && deleted;
}

// Builds the text without checking that a register was set aside; that decision rests with the
// caller.
std::string SetAsideNote(RegisterKind kind, const std::string& registerPath) {
    const std::string name = "\"" + vcl::ExtractFileName(RestingPath(registerPath)) + "\"";
    const std::string englishOpening = kind == RegisterKind::Surveys
                                           ? "\n\n(In order to improve the saving the data rename the file  "
                                           : "\n\n(In order to improve the saving the data rename the file ";
    return Pick(Text3{"\n\n(Per velocizzare la fase di memorizzazione dei dati il file " + name +
                          " è stato rinominato aggiungendovi la data odierna; un nuovo file vuoto verrà creato "
                          "automaticamente.)",
                      englishOpening + name + " with date; a new empty file will be automatically created.)",
                      "\n\n(Afin d'accélérer la phase de mémorisation des données, le fichier" + name +
                          " a été renommé et la date du jour ajoutée; un nouveau fichier vide sera automatiquement "
                          "créé.)"});
}

}  // namespace research
