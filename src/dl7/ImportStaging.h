#pragma once
// The staging area of the last DL7 or CSV logbook file read for import: the file header, up to 50 dives laid
// out by DL7 segment, what the reader derived from each dive's samples, and three flags. The import works only
// on it once a file is read; the DL7 rewrite and the dive-set list are written from it. Entry n - 1 holds dive
// n; entries from DiveCount on keep whatever an earlier file left there (an entry no file reached reads empty).
#include <array>
#include <string>

#include "dl7/DiveSlots.h"
#include "dl7/Dl7DiveSegments.h"
#include "dl7/KelDL7.h"
#include "dl7/ReaderTables.h"
#include "dl7/StagedColumn.h"

namespace dl7 {

// The measured channels are held as numbers; the times (in the system's mark), the diluent pressures and the
// gas codes as the reader wrote them.
struct StagedProfileColumns {
    std::string ProfileTimeColumn;
    StagedColumn ProfileDepthColumn, ProfileTemperatureColumn, ProfilePressureColumn;
    std::string ProfileDiluentPressureColumn, ProfileMixColumn;
    StagedColumn ProfileTankVolumeColumn;
};

// One dive, its members named as the DL7 XML export names the fields; the header (ZDH fields 1 to 10), the
// trailer (ZDT fields 1 to 6) and the research segments are the reader's own groups.
struct StagedDive : Dl7DiveHeaderFields, Dl7DiveTrailerFields, Dl7DiveResearchFields {
    // The fields of the dive's last sample line (1 to 8, 9 in three components, 10 to 15) after the reader's
    // unit conversions.
    std::array<std::string, 17> LastSampleValues;
    // ZSR fields 13 to 19, only from senders that write them.
    std::string PreviousDive48hDateTime, AltitudeExposureDateTime, AltitudeExposureDuration, AltitudeExposureAltitude;
    std::array<std::string, 3> SafetyExtraFields;

    // The maximum depth in metres of fresh water from the file's own decimal (-1: none, or not from a DL7 reader).
    double MaximumDepthValue = -1;
    // What the reader derived from the samples.
    int LastProfileRowIndex = 0;
    int FirstSampleLine = 0;  // 0-based line of the first sample in the lines that were read
    float RecordingIntervalSeconds = 0;
    std::string FirstWaterTemperature, InitialTankPressure, FinalTankPressure, MaximumTankPressure, MinimumTankPressure,
        MixtureList, InitialDiluentPressure, FinalDiluentPressure, InitialMix, FinalMix;
    double StartSeconds = 0, EndSeconds = 0, SurfaceIntervalSeconds = 0, DurationSeconds = 0;
    StagedProfileColumns ProfileColumns;
};

// The file's header: FSH and ZRH, ZPD with its certification fields, ZPA and ADA as the reader's groups.
struct ImportStaging : Dl7FileHeaderFields,
                       Dl7RecorderFields,
                       Dl7DiverIdentityFields,
                       Dl7DiverAddressFields,
                       Dl7DiverAnamnesisFields {
    int DiveCount = 0;
    std::string StagedFileName, Dl7Level, StagedFileExtension;
    // ZAR between "ZAR{" and its closing brace.
    std::string ApplicationReserved;

    DiveSlots<StagedDive, kDiveSlots> Dives;

    bool StagingValid = false;
    bool MoreDivesThanStaged = false;
    bool GasSwitchesCut = false;
};

// The main window's members that go with the staging area.
struct ImportStagingState {
    ImportStaging Staging;
    // The staged file is one of the program's own DL7 exports (read by the profile window's table export).
    bool LastImportOwnDl7Export = false;
    // The last "DivesGfsSet.txt" written.
    std::string DivesGfsSetPath;
    // The DL7 file being rewritten, empty otherwise: the main timer hands no file of that name to Xmelda.
    std::string Dl7FileBeingRewritten;
};

// Copies what the reader kept of a valid file into the staging area: the header, dives 0 to DiveCount - 1 and
// the flags. Entries from DiveCount on are left alone.
void StageDl7(const KelDL7& dl7, ImportStaging& staging);

}  // namespace dl7
