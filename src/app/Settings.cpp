#include "app/Settings.h"

#include "common/DiveFileLimit.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace app {

const char* const kCopiedValueNames[7] = {"AscentType", "Company", "Coordinates", "Instructor",
                                          "Language",   "Name",    "UmPressions"};
const char* const kSampleFiles[9] = {
    "Logbook.log",
    "Logbook.zxu",
    "Logbook.zxl",
    "Immersione Massima NORVEM grado 1.gfs",
    "Immersione Massima NORVEM grado 1 con sosta profonda.gfs",
    "Immersione Massima NORVEM grado 2.gfs",
    "Immersione Massima NORVEM grado 2 con sosta profonda.gfs",
    "Immersione Massima NORVEM grado 3.gfs",
    "Immersione Massima NORVEM grado 3 con sosta profonda.gfs",
};

std::array<float, 4> SensorChannelFactors{};

namespace {
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { SensorChannelFactors = {}; });
    return true;
}();
}  // namespace

void CopySampleFiles(ApplicationState& s) {
    const ProgramPaths& p = s.Shared.ProgramPaths;
    // A user's folder that could not be made has been reported already; no copy is tried into it.
    if (!vcl::DirectoryExists(p.UserProgramFolder))
        return;
    for (const char* name : kSampleFiles) {
        std::string source = p.ProgramFolder + name;
        std::string target = p.UserProgramFolder + "/" + name;
        // An existing copy is never overwritten, even by a newer sample.
        if (vcl::FileExists(source) && !vcl::FileExists(target))
            CopyFileChecked(source, target);
    }
}

void FirstUseCopyOfSettings(ApplicationState& s) {
    vcl::TRegistry user;
    user.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (user.OpenKeyReadOnly(kSettingsKey))
        return;

    static const char* const defaults[7] = {"1", "", "", "", "0", "", "2"};
    auto& values = s.Frame.StartUpSettings.RegistryCopyValues;
    for (size_t i = 0; i < 7; ++i)
        values[i] = defaults[i];
    vcl::TRegistry machine;
    machine.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    if (machine.OpenKeyReadOnly(kSettingsKey)) {
        for (size_t i = 0; i < 7; ++i) {
            if (machine.ValueExists(kCopiedValueNames[i]))
                values[i] = machine.ReadString(kCopiedValueNames[i]);
        }
    }
    bool allEmpty = true;
    for (const auto& v : values)
        allEmpty = allEmpty && v.empty();
    s.Frame.StartUpSettings.UserKeysNotCopied = allEmpty;
    if (user.OpenKey(kSettingsKey, true)) {
        for (size_t i = 0; i < 7; ++i) {
            if (!values[i].empty())
                user.WriteString(kCopiedValueNames[i], values[i]);
        }
    }
}

namespace {

// Longer texts are cut in the message: a damaged settings file may hold megabytes in one value.
constexpr size_t kShownSettingLength = 40;

// A general setting as a whole number from 0 to `highest`. An empty text is 0, as a missing value has always
// read; a text that cannot be read is reported and, like one out of range, gives `fallback`, so that a damaged
// settings file never stops the program from starting.
int SettingNumber(const std::string& text, int fallback, int highest) {
    if (text.empty())
        return 0;
    int value = 0;
    if (IsIntegerText(text) && vcl::TryStrToInt(text, value))
        return value >= 0 && value <= highest ? value : fallback;
    if (text.size() <= kShownSettingLength) {
        // The conversion's own report: a refused character in a box, anything else raised.
        try {
            TextToInt(text, "");
        } catch (const vcl::ConvertError& e) {
            vcl::ShowException(e);
        }
    } else {
        vcl::ShowException(
            vcl::ConvertError("'" + text.substr(0, kShownSettingLength) + "...' is not a valid integer value"));
    }
    return fallback;
}

}  // namespace

void ReadSettings(ApplicationState& s) {
    vcl::TRegistry reg;
    reg.SetRootKey(s.Shared.OptionFlags.PerUserStorage ? vcl::HKEY_CURRENT_USER : vcl::HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(kSettingsKey))
        return;
    // The fallbacks are the values a new user starts with.
    auto& texts = s.Frame.StartUpSettings.SettingTexts;
    texts[0] = reg.ReadString("Language");
    shared::State().Language.LanguageIndex = SettingNumber(texts[0], 0, 2);
    texts[1] = reg.ReadString("UmPressions");
    shared::State().PressureUnit.UnitIndex = SettingNumber(texts[1], 2, 7);
    texts[2] = reg.ReadString("AscentType");
    AscentType = SettingNumber(texts[2], 1, 1);
    if (reg.ValueExists("Coordinates")) {
        texts[3] = reg.ReadString("Coordinates");
        CoordinatesFormat = SettingNumber(texts[3], 0, 1);
    } else {
        CoordinatesFormat = 0;
    }
}

namespace {

constexpr char kUnusableMark = '\0';

}  // namespace

std::string MarkUnusableWord(const std::string& shown) {
    return std::string(1, kUnusableMark) + shown;
}

bool IsFirstStart() {
    vcl::TRegistry user;
    user.SetRootKey(vcl::HKEY_CURRENT_USER);
    return !user.OpenKeyReadOnly(kSettingsKey) || !user.ValueExists(kFirstStartDoneValue);
}

void MarkFirstStartDone() {
    if (!IsFirstStart())
        return;
    vcl::TRegistry user;
    user.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (user.OpenKey(kSettingsKey, true))
        user.WriteString(kFirstStartDoneValue, "1");
}

CommandLineRefusal CommandLineFileRefusal(const std::string& file) {
    if (!vcl::FileExists(file)) {
        // A folder, a pipe or a device is there but is no file; a dangling link is as good as missing.
        return vcl::PathExists(file) ? CommandLineRefusal::NotAFile : CommandLineRefusal::Missing;
    }
    const std::string ext = vcl::ExtractFileExt(file);
    const std::string lower = vcl::LowerCase(ext);
    const std::string name = vcl::ExtractFileName(file);
    if (lower != ".gfs" && lower != ".zxl" && lower != ".zxu")
        return CommandLineRefusal::OtherKind;
    if (ext == ".gfs" && name.size() == 12 && name.compare(0, 4, "FILE") == 0)
        return CommandLineRefusal::WorkingFile;
    if (file.size() >= 255)
        return CommandLineRefusal::PathTooLong;
    const std::int64_t size = FileSizeOf(file);
    if (size == 0)
        return CommandLineRefusal::Empty;
    if (size > kLargestDiveFile)
        return CommandLineRefusal::TooLarge;
    return CommandLineRefusal::None;
}

void TakeCommandLineFile(ApplicationState& s, const std::vector<std::string>& words) {
    StartUpSettings& st = s.Frame.StartUpSettings;
    st.CommandLineWordCount = static_cast<int>(words.size());
    // Room for 255 words; further words still make up the file name, they are only not kept one by one.
    for (size_t i = 0; i < words.size() && i < st.CommandLineWords.size(); ++i)
        st.CommandLineWords[i] = !words[i].empty() && words[i][0] == kUnusableMark ? words[i].substr(1) : words[i];
    std::string file;
    bool unusable = false;
    for (size_t i = 1; i < words.size(); ++i) {
        if (i > 1)
            file += ' ';
        const bool marked = !words[i].empty() && words[i][0] == kUnusableMark;
        unusable = unusable || marked;
        file += marked ? words[i].substr(1) : words[i];
    }
    st.UnusableCommandLineName.clear();
    if (unusable) {
        // Its "?" form may name another file that exists: such a name is never looked up.
        st.CommandLineGiven = true;
        st.UnusableCommandLineName = file;
        st.CommandLineFile.clear();
        return;
    }
    // Linux paths are taken as they are: "/" is the folder separator here, not a character to rewrite.
    st.CommandLineGiven = !file.empty();
    st.CommandLineRefusalReason = file.empty() ? CommandLineRefusal::None : CommandLineFileRefusal(file);
    st.RefusedCommandLineName = st.CommandLineRefusalReason == CommandLineRefusal::None ? std::string() : file;
    if (st.CommandLineRefusalReason != CommandLineRefusal::None)
        file.clear();
    st.CommandLineFile = file;
}

void ComputeSensorChannelFactors() {
    for (size_t c = 0; c < 4; ++c) {
        const SensorChannelTable& t = profile::DiveState().SensorChannels;
        SensorChannelFactors[c] =
            (t.SensorOutputMax[c] - t.SensorOutputMin[c] + 1) / (t.SensorValueMax[c] - t.SensorValueMin[c]) + 1;
    }
}

}  // namespace app
