/*
 * Works on names and paths as text and opens no file: what exists on disk is the caller's to find
 * out and pass in, as with recordExists. A name passes through the cleaning first, then
 * CheckAttachedFile decides whether its path may be listed. For an attached path,
 * AttachedRecordFile and ExportPathsOf derive where its record and its converted files lie, and
 * FileAggiunto stores the results. SplitProfileSlots unpacks the stored dive slots, which
 * ImportedProfileFiles turns into file paths.
 */
#include "research/files/AttachedFiles.h"

#include <algorithm>

#include "common/XmlSafeText.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace research {

namespace {

// The cleaning's form of the at sign.
const std::string kAtSignEntity = "&#x40;";

// Built afresh rather than replaced in place: the copy never overlaps itself.
std::string ReplaceAtSignEntity(const std::string& safe, const std::string& by) {
    std::string clean;
    clean.reserve(safe.size());
    for (std::size_t p = 0; p < safe.size();) {
        // compare takes at most the characters left, so an entity cut off by the end of the name
        // differs and is copied as it stands. With "_" for the sign, "a&#x40;b" becomes "a_b".
        if (safe.compare(p, kAtSignEntity.size(), kAtSignEntity) == 0) {
            clean += by;
            p += kAtSignEntity.size();
        } else {
            clean += safe[p++];
        }
    }
    return clean;
}

// Positions count from 1. A part cut short by the end of the name is digits when what is there is digits.
bool DigitsAt(const std::string& name, std::size_t position, std::size_t count) {
    // The position must be at least 1, as 0 would wrap. DigitsAt("12", 1, 3) is true, so a caller
    // that needs the full count checks the length itself.
    for (std::size_t i = position - 1; i < position - 1 + count && i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

// The size test must come first: compare throws when its start lies beyond the end. Unlike
// DigitsAt, a text cut short by the end of the name does not match.
bool TextAt(const std::string& name, std::size_t position, const std::string& text) {
    return position - 1 <= name.size() && name.compare(position - 1, text.size(), text) == 0;
}

bool GradeLetterAt(const std::string& name, std::size_t position) {
    return name.size() >= position && std::string("ABCD").find(name[position - 1]) != std::string::npos;
}

// Counts from 0 and has no bound check, unlike DigitsAt: the caller must make sure that from +
// count does not pass the end of the text.
bool IsDigits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

}  // namespace

std::string ConvertedCclName(const std::string& name) {
    // "_yymmdd_hhmmss.ccl": the dive computer's download names its files by the dive's start.
    constexpr std::size_t kStampLength = 17;
    const std::size_t l = name.size();
    // The length test guards the unsigned subtractions after it. The 17 characters are six date
    // digits, "_", six time digits and the extension; the underscore before the date is not
    // examined.
    if (l < kStampLength || !vcl::AnsiSameText(name.substr(l - 4), ".ccl") || name[l - 11] != '_' ||
        !IsDigits(name, l - 17, 6) || !IsDigits(name, l - 10, 6))
        return std::string();
    // Takes two characters counted from the end, so the length of the front part does not matter.
    // "AB1234567_240131_101500.ccl" gives "APD Log AB1234567 2024-01-31 10-15-00.txt".
    const auto pair = [&](std::size_t fromEnd) { return name.substr(l - fromEnd, 2); };
    return "APD Log " + name.substr(0, 9) + " 20" + pair(17) + "-" + pair(15) + "-" + pair(13) + " " + pair(10) + "-" +
           pair(8) + "-" + pair(6) + ".txt";
}

std::string CleanAttachedFileName(const std::string& name) {
    // The replacement has to follow MakeXmlSafeText, since it looks for the entity and not for the
    // bare sign.
    return ReplaceAtSignEntity(MakeXmlSafeText(name), "_");
}

std::string CleanDopplerRecordingName(const std::string& name) {
    return ReplaceAtSignEntity(MakeXmlSafeText(name), "@");
}

DopplerNameVerdict CheckDopplerRecordingName(const std::string& name) {
    // The lower-case copy serves only to find the extension. The code itself is tested on the name
    // as written, so "_ic_" or a grade "b" is refused.
    const std::string lower = vcl::AnsiLowerCase(name);
    if (lower.find(".mp3") != std::string::npos) {
        constexpr std::size_t kShortestMp3Name = 16;
        // "123_IC_B_045.mp3" is the shortest valid form, 3 + 4 + 1 + 1 + 3 + 4 = 16 characters.
        // The length test makes up for DigitsAt accepting digits that are cut short.
        if (name.size() >= kShortestMp3Name && DigitsAt(name, 1, 3) && TextAt(name, 4, "_IC_") &&
            GradeLetterAt(name, 8) && TextAt(name, 9, "_") && DigitsAt(name, 10, 3))
            return DopplerNameVerdict::Valid;
        if (TextAt(name, 1, "IC_") && GradeLetterAt(name, 4) && DigitsAt(name, 6, 3))
            return DopplerNameVerdict::MissingRecorderCode;
        return DopplerNameVerdict::BadMp3Name;
    }
    if (lower.find(".wmv") != std::string::npos) {
        constexpr std::size_t kWmvNameLength = 15;
        // "123_045_300.wmv" has exactly 15 characters; the dot at position 12 leaves room for the
        // extension alone.
        if (name.size() == kWmvNameLength && DigitsAt(name, 1, 3) && TextAt(name, 4, "_") && DigitsAt(name, 5, 3) &&
            TextAt(name, 8, "_") && DigitsAt(name, 9, 3) && TextAt(name, 12, "."))
            return DopplerNameVerdict::Valid;
        return DopplerNameVerdict::BadWmvName;
    }
    return DopplerNameVerdict::Valid;
}

bool DopplerRecordingOpensInItsProgram(const std::string& path) {
    const std::string ext = vcl::ExtractFileExt(path);
    for (const char* own : {".wav", ".WAV", ".mp3", ".MP3", ".wmv", ".WMV"})
        if (ext == own)
            return true;
    return false;
}

bool HasControlCharacter(const std::string& path) {
    // char may be signed: without the cast, bytes from 0x80 up would be negative and count as
    // control characters, refusing accented names.
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F)
            return true;
    return false;
}

bool ZxlNamedAfterDiver(const std::string& name, const DiverNameParts& diver) {
    if (vcl::AnsiLowerCase(vcl::ExtractFileExt(name)) != ".zxl")
        return false;
    // An empty part has to be skipped because find reports an empty text at position 0 of any
    // name. The comparison is case-sensitive, unlike that of the extension.
    for (const std::string* part : {&diver.LastName, &diver.FirstName, &diver.BirthDate})
        if (!part->empty() && name.find(*part) != std::string::npos)
            return true;
    // The key stands from the 21st character in the names of the program's own exports.
    constexpr std::size_t kKeyPosition = 20;
    // The size test keeps compare from throwing. A name of exactly 20 characters passes it, but
    // leaves nothing to equal a key that is not empty.
    return !diver.DiverKey.empty() && name.size() >= kKeyPosition &&
           name.compare(kKeyPosition, diver.DiverKey.size(), diver.DiverKey) == 0;
}

AddVerdict CheckAttachedFile(const std::string& path, const std::vector<std::string>& listed, bool recordExists,
                             const DiverNameParts& diver) {
    // The order decides which refusal the user gets. Listed items are compared by full path,
    // whereas a record is named after the file name alone, so equal names from two folders meet at
    // NameTaken.
    for (const std::string& item : listed)
        if (vcl::AnsiSameText(item, path))
            return AddVerdict::AlreadyListed;
    if (recordExists)
        return AddVerdict::NameTaken;
    // Only the file name is examined; a folder named after the diver does not count.
    if (ZxlNamedAfterDiver(vcl::ExtractFileName(path), diver))
        return AddVerdict::NamedAfterDiver;
    return AddVerdict::Add;
}

bool IsBareSlotName(const std::string& slot) {
    return !slot.empty() && slot != "." && slot != ".." && slot.find('/') == std::string::npos &&
           slot.find('\\') == std::string::npos && !HasControlCharacter(slot);
}

std::vector<std::string> ImportedProfileFiles(const std::string& folder, const std::array<std::string, 256>& slots) {
    std::vector<std::string> files;
    // Yields three paths for each usable slot, at most 768, without asking whether the files
    // exist.
    for (const std::string& slot : slots) {
        if (!IsBareSlotName(slot))
            continue;
        for (const char* ext : {".gfs", ".txt", ".xml"})
            files.push_back(folder + slot + ext);
    }
    return files;
}

std::array<std::string, 256> SplitProfileSlots(const std::string& value) {
    std::array<std::string, 256> slots{};
    std::size_t slot = 0;
    // The last character, the closing separator of a stored value, is not examined.
    for (std::size_t i = 0; i + 1 < value.size(); ++i) {
        if (value[i] != '|') {
            slots[slot] += value[i];
            continue;
        }
        // The index stops at 255, so surplus separators cannot lead outside the array. "a|b|"
        // fills slot 0 with "a" and slot 1 with "b".
        slot = std::min<std::size_t>(slot + 1, slots.size() - 1);
        slots[slot].clear();
    }
    return slots;
}

std::string AttachedRecordName(const std::string& path) {
    // The extension is kept, so "log.sdl" and "log.lgb" get separate records, "log.sdl.txt" and
    // "log.lgb.txt".
    return vcl::ExtractFileName(path) + ".txt";
}

std::string AttachedRecordFile(const std::string& diverFolder, const std::string& path) {
    return diverFolder.empty() ? std::string() : diverFolder + "/" + AttachedRecordName(path);
}

AttachedExportPaths ExportPathsOf(const std::string& path) {
    AttachedExportPaths paths;
    const std::string name = vcl::ExtractFileName(path);
    const std::string folder = vcl::ExtractFilePath(path);
    const std::string ext = vcl::ExtractFileExt(path);
    const std::string stem = name.substr(0, name.size() - ext.size());
    const bool inFileFolder =
        vcl::AnsiSameText(ext, ".sdl") || vcl::AnsiSameText(ext, ".lgb") || vcl::AnsiSameText(ext, ".ccl");
    // Other programs export beside the file, into a folder named after it; a name whose stem cannot name a
    // folder inside it (".slg", "...slg") exports beside the file itself.
    const bool stemNamesFolder = !stem.empty() && stem != "." && stem != "..";
    // f refers to paths.ExportFolder itself, so the paths below follow the folder chosen here.
    // "d/log.slg" gives "d/log/", "d/log/Dives.slg" and "d/log/Dives.xml"; "d/log.sdl" stays in
    // "d/".
    const std::string& f = paths.ExportFolder = inFileFolder || !stemNamesFolder ? folder : folder + stem + "/";
    if (ext == ".slg" || ext == ".SLG") {
        paths.FileToConvert = f + "Dives.slg";
        paths.ConvertedFile = f + "Dives.xml";
    } else if (ext == ".mdb" || ext == ".MDB") {
        paths.FileToConvert = f + "dives.mdb";
        paths.ConvertedFile = f + "DIVE.xml";
    } else if (vcl::AnsiSameText(ext, ".sdl") || vcl::AnsiSameText(ext, ".lgb")) {
        paths.FileToConvert = f + name;
        paths.ConvertedFile = f + vcl::ChangeFileExt(name, vcl::AnsiSameText(ext, ".sdl") ? ".CSV" : ".csv");
    } else if (vcl::AnsiSameText(ext, ".ccl")) {
        paths.FileToConvert = f + name;
        const std::string converted = ConvertedCclName(name);
        // A name without the stamp leaves the path empty; the bare folder would look like a
        // converted file's path to a caller testing for empty.
        paths.ConvertedFile = converted.empty() ? std::string() : f + converted;
    }
    return paths;
}

}  // namespace research
