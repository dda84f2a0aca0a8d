/*
 * Text checks for attaching a file and for naming what an import made from it. Nothing here
 * touches the disk, so the caller supplies the listed paths, whether a record exists and the
 * profile slots. CheckAttachedFile gives the first refusal that fits, with the diver's identity
 * tested last. ImportedProfileFiles passes each slot through IsBareSlotName before joining it to
 * the folder.
 */
#include "research/AttachedFiles.h"

#include "common/XmlSafeText.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

namespace research {

std::string CleanAttachedFileName(const std::string& name) {
    const std::string safe = MakeXmlSafeText(name);
    const std::string at = "&#x40;";
    std::string clean;
    // The six characters of the escaped at sign shrink to one, so "a&#x40;b" gives "a_b"; other
    // escapes stay as they are.
    for (std::size_t p = 0; p < safe.size();) {
        if (safe.compare(p, at.size(), at) == 0) {
            clean += '_';
            p += at.size();
        } else {
            clean += safe[p++];
        }
    }
    return clean;
}

bool HasControlCharacter(const std::string& path) {
    // The cast matters: where char is signed, bytes from 0x80 up are negative and would count as
    // control characters, refusing accented names.
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F)
            return true;
    return false;
}

bool ZxlNamedAfterDiver(const std::string& name, const DiverNameParts& diver) {
    if (vcl::AnsiLowerCase(vcl::ExtractFileExt(name)) != ".zxl")
        return false;
    for (const std::string* part : {&diver.LastName, &diver.FirstName, &diver.BirthDate})
        if (!part->empty() && name.find(*part) != std::string::npos)
            return true;
    // The key stands from the 21st character in the names of the program's own exports.
    constexpr std::size_t kKeyPosition = 20;
    // The size test must precede compare, which throws when its start lies past the end of the
    // name.
    return !diver.DiverKey.empty() && name.size() >= kKeyPosition &&
           name.compare(kKeyPosition, diver.DiverKey.size(), diver.DiverKey) == 0;
}

AddVerdict CheckAttachedFile(const std::string& path, const std::vector<std::string>& listed, bool recordExists,
                             const DiverNameParts& diver) {
    for (const std::string& item : listed)
        if (vcl::AnsiSameText(item, path))
            return AddVerdict::AlreadyListed;
    if (recordExists)
        return AddVerdict::NameTaken;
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
    for (const std::string& slot : slots) {
        if (!IsBareSlotName(slot))
            continue;
        // Existence is not tested: slot "A1" gives "A1.gfs", "A1.txt" and "A1.xml" in the folder,
        // whichever of them are there.
        for (const char* ext : {".gfs", ".txt", ".xml"})
            files.push_back(folder + slot + ext);
    }
    return files;
}

}  // namespace research
