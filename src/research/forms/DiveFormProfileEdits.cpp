// The dive page's changes of the initial tank volume and the bottom mixture carried into the dive's linked DL7
// profiles (the one-dive files of the diver's DL7 file list whose path holds the dive's name). The list travels
// between stations: only the copies the import placed are edited, as the closing's merge takes them.
#include <functional>
#include <string>
#include <vector>

#include "common/DiveFileLimit.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "dl7/Dl7Header.h"
#include "dl7/LinkedProfileEdit.h"
#include "research/diver/PlacedDl7Files.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

using ProfileEdit = std::function<dl7::LinkedProfileEdit(std::vector<std::string>&)>;

struct StoredLine {
    std::string Text, End;
};

// The file's lines with the line end each had, so that lines not edited are written back byte for byte.
std::vector<StoredLine> SplitKeepingEnds(const std::string& bytes) {
    std::vector<StoredLine> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        StoredLine line;
        if (end == std::string::npos) {
            line.Text = bytes.substr(at);
            at = bytes.size();
        } else {
            line.Text = bytes.substr(at, end - at);
            const std::size_t endLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            line.End = bytes.substr(end, endLength);
            at = end + endLength;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void ReportProfile(const std::string& fileName, const Text3& what) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{what.It + "\n" + fileName, what.En + "\n" + fileName, what.Fr + "\n" + fileName}));
}

// Reads one profile, applies the edit to its plain lines and writes the file whole when a line changed.
void EditLinkedProfile(const std::string& fileName, const ProfileEdit& edit) {
    std::string bytes;
    switch (ReadDiveFile(fileName, bytes)) {
        case DiveFileRead::Read:
            break;
        case DiveFileRead::TooLarge:
            return;
        case DiveFileRead::Unreadable:
            ReportProfile(fileName, Text3{"Non è stato possibile leggere il profilo DL7 collegato all'immersione.",
                                          "The DL7 profile linked to the dive could not be read.",
                                          "Impossible de lire le profil DL7 lié à la plongée."});
            return;
    }
    std::vector<StoredLine> stored = SplitKeepingEnds(bytes);
    const bool scrambled = shared::State().OptionFlags.ScrambleDl7;
    std::vector<std::string> plain;
    plain.reserve(stored.size());
    for (const StoredLine& line : stored)
        plain.push_back(scrambled && dl7::Dl7LineUnscrambler() ? dl7::Dl7LineUnscrambler()(line.Text) : line.Text);
    const std::vector<std::string> before = plain;

    switch (edit(plain)) {
        case dl7::LinkedProfileEdit::Unchanged:
            return;
        case dl7::LinkedProfileEdit::OtherLayout:
            ReportProfile(fileName,
                          Text3{"Il profilo DL7 collegato all'immersione non ha la forma di un'immersione singola: "
                                "il volume delle bombole e la miscela non vi sono stati aggiornati.",
                                "The DL7 profile linked to the dive is not the profile of a single dive: its tank "
                                "volume and mixture were not updated.",
                                "Le profil DL7 lié à la plongée n'est pas celui d'une seule plongée: le volume des "
                                "bouteilles et le mélange n'y ont pas été mis à jour."});
            return;
        case dl7::LinkedProfileEdit::Rewritten:
            break;
    }
    std::string out;
    out.reserve(bytes.size() + 64);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (plain[i] != before[i])
            stored[i].Text = scrambled && dl7::Dl7LineScrambler() ? dl7::Dl7LineScrambler()(plain[i]) : plain[i];
        out += stored[i].Text + stored[i].End;
    }
    if (!dl7::BackupBeforeFirstChange(fileName) || !vcl::WriteFileAtomic(fileName, out))
        ReportProfile(fileName, Text3{"Non è stato possibile aggiornare il profilo DL7 collegato all'immersione.",
                                      "The DL7 profile linked to the dive could not be updated.",
                                      "Impossible de mettre à jour le profil DL7 lié à la plongée."});
}

// Each listed profile of the current diver that belongs to the form.
void EditLinkedProfiles(const std::string& formFile, const ProfileEdit& edit) {
    // Without an open session a diver has no file lists; building his record would set one up through the
    // session dialog.
    if (!Sessione(Sessione::OpenOnly{}).Loaded)
        return;
    const Subacqueo diver;
    if (diver.Dl7FilesListFile.empty() || !vcl::FileExists(diver.Dl7FilesListFile))
        return;
    const std::string name = vcl::ChangeFileExt(vcl::ExtractFileName(formFile), "");
    vcl::TStringList list;
    // A form without a file name would match every profile of the diver.
    if (name.empty() || !common::LoadStationLines(diver.Dl7FilesListFile, list))
        return;
    std::vector<std::string> linked;
    for (const std::string& entry : list.Lines())
        if (entry.find(name) != std::string::npos)
            linked.push_back(entry);
    const Dl7ListSplit split = SplitDl7List(Dl7PlacesOf(diver), linked);
    ReportLeftOutDl7Files(split.LeftOut, diver.Dl7FilesListFile);
    for (const std::string& entry : split.Placed)
        if (vcl::FileExists(entry))
            EditLinkedProfile(entry, edit);
}

}  // namespace

void ModuloImmersione::UpdateDl7TankVolume(const std::string& volume) {
    EditLinkedProfiles(FormFile, [&volume](std::vector<std::string>& lines) {
        return dl7::SetLinkedProfileTankVolume(lines, volume);
    });
}

void ModuloImmersione::UpdateDl7InitialMix(const std::string& mix, float oxygenFraction, float heliumFraction) {
    const std::string code = GasNumberToCode(GasCodeToNumber(mix), oxygenFraction, heliumFraction);
    EditLinkedProfiles(
        FormFile, [&code](std::vector<std::string>& lines) { return dl7::SetLinkedProfileInitialGas(lines, code); });
}

}  // namespace research
