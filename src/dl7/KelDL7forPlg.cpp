/*
 * Stages a DL7 file for the import and names the profile files of its first run of dives. The base
 * class KelDL7 is constructed first, so Valid, DiveCount and Dives can be tested when the
 * constructor body starts. WriteDivesGfsSet later works from the same Dives and hands on its
 * result through the saved list and the path kept in State().ImportArea.
 */
#include "dl7/KelDL7forPlg.h"

#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "vcl/DateUtils.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace dl7 {

namespace {

// Two dives further apart than this start a new series: the desaturation is not carried across.
constexpr double kSeriesGapSeconds = 172800;

bool AllDigits(const std::string& text) {
    for (unsigned char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

}  // namespace

KelDL7forPlg::KelDL7forPlg(const std::string& fileName, vcl::TStrings& lines)
    : KelDL7(fileName, lines), buffer_(lines) {
    ImportStagingState& area = State().ImportArea;
    if (!Valid || DiveCount < 1) {
        Report(MakeFinding(FindingKind::RefusedInput,
                           "The KEL DL7 standard has not been applied in this file, the import data is not possible."));
        area.Staging.StagingValid = false;
        return;
    }
    StageDl7(*this, area.Staging);
    area.LastImportOwnDl7Export = OwnRecording;
}

std::string DiveSetProfileName(const std::string& folder, const std::string& leaveSurface) {
    // Only the 14 digits of a real moment make a name: anything else would name a file nobody can find.
    const std::string t = leaveSurface.substr(0, 14);
    // Must come before the std::stoi calls, which throw on text without a number. A longer text
    // counts by its first 14 characters only.
    if (t.size() != 14 || !AllDigits(t))
        return {};
    auto part = [&t](size_t at, size_t n) { return std::stoi(t.substr(at, n)); };
    vcl::TDateTime date, time;
    // Digits alone are not enough: "20230229101500" passes the test above but is refused here, as
    // 2023 has no 29 February.
    if (!vcl::TryEncodeDate(part(0, 4), part(4, 2), part(6, 2), date) ||
        !vcl::TryEncodeTime(part(8, 2), part(10, 2), part(12, 2), 0, time))
        return {};
    // "20240131094505" gives "2024-01-31 09-45-05.gfs". The folder goes in front unchanged, so it
    // must already end with its separator.
    return folder + t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(8, 2) + "-" +
           t.substr(10, 2) + "-" + t.substr(12, 2) + ".gfs";
}

bool KelDL7forPlg::WriteDivesGfsSet() {
    // buffer_ refers to the caller's own list, so the DL7 lines in it are replaced by the names.
    return WriteDivesGfsSet(buffer_);
}

bool KelDL7forPlg::WriteDivesGfsSet(vcl::TStrings& list) {
    if (DiveCount < 2)
        return true;
    const std::string folder = vcl::ExtractFilePath(FileName);
    list.Clear();
    for (int i = 0; i < DiveCount; ++i) {
        const std::string name = DiveSetProfileName(folder, Dives[i].LeaveSurface);
        if (name.empty())
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"L'inizio dell'immersione " + std::to_string(i + 1) + " (" + Dives[i].LeaveSurface +
                          ") non \xE8 una data e ora valida: l'immersione non entra nell'elenco dei profili.",
                      "The start of dive " + std::to_string(i + 1) + " (" + Dives[i].LeaveSurface +
                          ") is not a valid date and time: the dive is left out of the profile list.",
                      "Le d\xE9"
                      "but de la plong\xE9"
                      "e " +
                          std::to_string(i + 1) + " (" + Dives[i].LeaveSurface +
                          ") n'est pas une date et heure valable: la plong\xE9"
                          "e est exclue de la liste des profils."}));
        else
            list.Add(name);
        // Tested after the dive is handled, so the dive before the gap still belongs to the
        // series; a gap of exactly 172800 seconds continues it.
        if (i + 1 < DiveCount && Dives[i + 1].LeaveSurfaceSeconds - Dives[i].ReachSurfaceSeconds > kSeriesGapSeconds)
            break;
    }
    const std::string path = folder + "DivesGfsSet.txt";
    if (!vcl::WriteFileAtomic(path, list.Text())) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Non \xE8 stato possibile registrare il file " + path + ".",
                  "The file " + path + " could not be saved.", "Impossible d'enregistrer le fichier " + path + "."}));
        return false;
    }
    // Set only after a successful save; a failed one keeps the previous path.
    State().ImportArea.DivesGfsSetPath = path;
    return true;
}

}  // namespace dl7
