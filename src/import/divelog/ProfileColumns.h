#pragma once
// The profile of a dive-log dive, given as fixed-width text columns (one entry per sample), turned into the
// sample arrays and the staged profile record. The columns are read into numbers once; the record is built from
// the numbers.
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace imports {

struct ImportMainMembers;
struct ProfileSampleArrays;
struct ThinnedProfileColumns;

// One sample as the record takes it; what its columns lack stays 0.
struct ProfileSample {
    float Depth = 0, WaterTemperature = 0, TankPressure = 0, BottleVolume = 0;
    std::int32_t GasNumber = 0;
    // Oxygen, nitrogen, carbon dioxide, helium, argon, neon, other gases, water vapour.
    std::array<float, 8> GasFractions{};
    // Whether the sample had a gas entry (number, fractions and volume) or a volume entry of its own, and a
    // temperature entry.
    bool GasRead = false, VolumeRead = false, TemperatureRead = false;
};

struct ProfileSamples {
    // False when a depth, temperature or pressure entry holds a character no number has: nothing is imported.
    bool Readable = true;
    // Whether the sub-kind's samples go into the record; otherwise only their count does.
    bool Stored = false;
    int Count = 0;
    // The samples read, up to Count; the last one may be partly read when Failure is set.
    std::vector<ProfileSample> Samples;
    // A gas code no rule reads ("X"): its sample breathes air, and the user is told.
    bool GasUnread = false;
    // A conversion error raised while reading: the samples read before it count, then it is raised again.
    std::exception_ptr Failure;
};

// The columns of the import's sub-kind read into numbers, one entry per sample. Reading reports what it cannot
// read (and counts it as 0) as it goes, row by row.
ProfileSamples ReadProfileColumns(const std::string& subKind, const std::string& depthColumn,
                                  const std::string& temperatureColumn, const std::string& pressureColumn,
                                  const std::string& gasColumn, const std::string& volumeColumn);
// The chosen staged dive's columns read into numbers: its plain entries as the numbers they hold, its gas codes
// as the text reading takes them. A dive with an entry of any other form is read from its text, as it stands.
ProfileSamples ReadStagedProfile(const std::string& subKind, const ThinnedProfileColumns& columns);
// The samples into the sample arrays (the count, the maximum depth and, for a stored kind, each sample).
void PutProfileSamples(const ProfileSamples& samples, ProfileSampleArrays& arrays);
// What the dive itself recorded, for the samples that carry none: its minimum water temperature when no sample has
// a temperature, its tank volume for every sample without a volume. A dive without them keeps 0.
void TakeRecordedTankAndWater(const ProfileSamples& samples, const ImportMainMembers& main,
                              ProfileSampleArrays& arrays);
// The staged profile record built from the samples; a refused profile sets NoImportableProfile.
void ProfileSamplesToGfs(const ProfileSamples& samples);

void ProfileColumnsToGfs(const std::string& depthColumn, const std::string& temperatureColumn,
                         const std::string& pressureColumn, const std::string& gasColumn,
                         const std::string& volumeColumn);

// Whether the depth column of a sub-kind holds metres of fresh water (the DL7 reader converts every depth unit
// into them), rather than metres of the dive's own water.
bool DepthsInFreshWaterMetres(const std::string& subKind);
// Metres of fresh water as metres of water of `density` (kg/l), to the centimetre the columns hold.
double DepthInWater(double freshWaterMetres, double density);

}  // namespace imports
