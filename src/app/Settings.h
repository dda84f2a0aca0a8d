#pragma once
// The steps of the main window's construction that reach beyond its own tables: the sample files copied into
// the user's program folder, the first-use copy of the machine-wide settings, the four general settings, the
// factors of the sensor channels and the file named on the command line. They show nothing.
#include <array>
#include <string>
#include <vector>

#include "app/AppState.h"

namespace app {

inline constexpr const char* kSettingsKey = "Software\\Quorvatek\\Pelagor\\1.01";
inline constexpr const char* kPreferencesKey = "Software\\Quorvatek\\Pelagor\\Pref";
// Written under the user's settings key at the end of the first activation: until it is there, every start is
// the user's first start, even when an earlier first start was interrupted after the key was made.
inline constexpr const char* kFirstStartDoneValue = "FirstStartDone";
extern const char* const kCopiedValueNames[7];
extern const char* const kSampleFiles[9];

void CopySampleFiles(ApplicationState& s);
void FirstUseCopyOfSettings(ApplicationState& s);
void ReadSettings(ApplicationState& s);
bool IsFirstStart();
void MarkFirstStartDone();
// A command-line word whose characters the code page cannot hold, kept as shown ("?" for what it lacks) behind a
// NUL byte, which no word of a real command line contains.
std::string MarkUnusableWord(const std::string& shown);
// `words` holds the program's name first, as the command line gives it. A name with a marked word names no file
// the program can open: it is refused and kept, as shown, in StartUpSettings.UnusableCommandLineName.
void TakeCommandLineFile(ApplicationState& s, const std::vector<std::string>& words);
// Why the named file is not opened at start, or None.
CommandLineRefusal CommandLineFileRefusal(const std::string& file);

// (raw maximum - raw minimum + 1) / (value maximum - value minimum) + 1 for each channel of new profiles.
extern std::array<float, 4> SensorChannelFactors;
void ComputeSensorChannelFactors();

}  // namespace app
