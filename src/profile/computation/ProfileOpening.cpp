// The opening of a profile document: read or build the record, apply its initial values and the saturation
// state of a chained dive, the user's decompression model and the calibration of one method, select the
// record's method and compute the profile.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/DateTexts.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileOpening.h"
#include "profile/computation/ProfileRecordCheck.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DecoModelFile.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace profile {

namespace {

void AppendToCaption(ProfileMainMembers& main, const std::string& suffix) {
    if (main.CaptionAppendix.find(suffix) == std::string::npos)
        main.CaptionAppendix += suffix;
}

// The user's model replaces method m's constants; the main window's caption tells which model is in use.
void ApplyCustomModel(Immersione& doc, int m) {
    ReadDecoModelFile(m);
    const std::string& path = doc.Main.CustomModelPath;
    const std::string nameFile = vcl::JoinPath(shared::State().ProgramPaths.DataFolder, "DATA_DECK_NAME.txt");
    if (vcl::FileExists(nameFile) && !path.empty()) {
        const int n = std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, CompartmentCapacity);
        for (int c = 0; c < n; ++c) {
            DecoMethodTable.HalfTime[m][c] = DecoMethodTable.CustomHalfTime[m][c];
            DecoMethodTable.K[m][c] = DecoMethodTable.CustomK[m][c];
            DecoMethodTable.M0[m][c] = DecoMethodTable.CustomM0[m][c];
            DecoMethodTable.DM[m][c] = DecoMethodTable.CustomDM[m][c];
        }
    }
    if (path.find("DATA_DECK_004.txt") != std::string::npos)
        AppendToCaption(doc.Main, " Pmrc16");
    if (path.find("DATA_DECK_005.txt") != std::string::npos)
        AppendToCaption(doc.Main, " Bh16DN2");
    if (path.find("DATA_DECK_006.txt") != std::string::npos)
        AppendToCaption(doc.Main, " Bh16DHe");
}

// The empirical calibration of method 12, once per run.
void CalibrateMethod12(Immersione& doc) {
    static const float factors[6] = {0.95f, 0.88f, 0.85f, 0.85f, 0.90f, 0.99f};
    if (IsDplMethod(12))
        for (int c = 2; c <= 7; ++c)
            DecoMethodTable.M0[12][c] =
                static_cast<float>(DecoMethodTable.M0[12][c] * static_cast<long double>(factors[c - 2]));
    doc.Main.CalibrationDone = true;
    doc.Main.CaptionAppendix += " Dpl8 New";
}

// The state a chain of dives left at this dive's start. A record that only states its site (an importer writes the
// site's pressure and water there) gives no tensions, so the chain's apply; where the record gives tensions, each
// compartment keeps the higher of the two: a repetitive dive never starts cleaner than the chain left it.
void ApplyChainedState(Immersione& doc, const std::string& name, bool recordedValues) {
    ProfileMainMembers& main = doc.Main;
    if (!HasRecordedTensions(doc)) {
        if (main.ReopenAfterImport && !recordedValues)
            DeleteSaturationStateFile(name);
        else if (!main.ReopenAfterImport)
            LoadSaturationState(name);
        return;
    }
    if (main.ReopenAfterImport)
        return;
    float recorded[GfsMethodCount][GfsCompartmentCount];
    std::copy(&main.InitialTensionMatrix[0][0], &main.InitialTensionMatrix[0][0] + GfsMethodCount * GfsCompartmentCount,
              &recorded[0][0]);
    if (!LoadSaturationState(name))
        return;
    for (int m = 0; m < GfsMethodCount; ++m) {
        const int n = DecoMethodTable.MethodEnabled[m] ? MethodCompartments(m) : 0;
        for (int c = 0; c < GfsCompartmentCount; ++c)
            main.InitialTensionMatrix[m][c] =
                c < n ? std::max(recorded[m][c], main.InitialTensionMatrix[m][c]) : recorded[m][c];
    }
}

}  // namespace

bool IsDplMethod(int m) {
    return m >= 0 && m < MethodCapacity && DecoMethodTable.NonHaldanian[m] == 1;
}

void OpenProfileDocument(Immersione& doc, std::string_view fileName) {
    ProfileMainMembers& main = doc.Main;
    profile::ProfileState& state = profile::State();
    const std::string name(fileName);

    SetXmlTexts(doc);

    doc.TracingMode = 1;
    GfsVersion version = GfsVersion::Current;
    if (vcl::FileExists(name)) {
        switch (ReadGfsFile(name, GasMixtureTable, doc.Record, &version)) {
            case GfsReadResult::Read:
                // A record that reads well may still hold values no computation can turn into numbers.
                if (ValidateProfileRecord(doc.Record, name)) {
                    doc.TracingMode = 0;
                } else {
                    doc.Record = GfsRecord{};
                    doc.OpenRefused = true;
                }
                break;
            case GfsReadResult::Refused:
                doc.OpenRefused = true;
                break;
            case GfsReadResult::Missing:
                break;
        }
    }

    if (doc.TracingMode == 0) {
        main.TensionReportsProfile = name;
        const std::string date = DateAndHourText(doc.Record);
        main.ProfileStartDay = DateTextToDayNumber(date);
        main.ProfileStartSecond = DateTimeTextToSecondOfDay(date);
        doc.ReadFileSize = version == GfsVersion::Current    ? GfsRecordSize
                           : version == GfsVersion::VersionA ? GfsVersionASize
                                                             : GfsVersionBSize;
    } else {
        DeleteSaturationStateFile(name);
        BuildNewProfileRecord(doc);
    }

    if (doc.TracingMode == 0 && version == GfsVersion::Current)
        ApplyChainedState(doc, name, CheckInitialValues(doc));
    state.OpenedFileSize = 0;

    PrepareWorkingValues(doc, state.DecoTableChoices);

    SelectDecoMethod(doc, MethodToShow(DecoMethodTable, doc.Record.Number_of_used_decompression_algorithm));
    const shared::SharedState& shared = shared::State();
    if (shared.DiagnosticMode && shared.OptionFlags.CustomMethodEnabled) {
        for (int m = 0; m < MethodCapacity; ++m) {
            if (!DecoMethodTable.MethodEnabled[m])
                continue;
            if (m == shared.OptionFlags.CustomMethodIndex)
                ApplyCustomModel(doc, m);
            else if (m == 12 && main.CalibrationEnabled && !main.CalibrationDone)
                CalibrateMethod12(doc);
        }
    }
    doc.SelectedTableMethod = 2;
    ComputeProfile(doc);
}

Immersione::Immersione(std::string_view fileName) : Main(profile::State().Main) {
    OpenProfileDocument(*this, fileName);
}

}  // namespace profile
