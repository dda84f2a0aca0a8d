/*
 * Prepares a recording for playback: it clears earlier work copies, copies the chosen file under a
 * fixed base name and checks the copy's size. The result travels through the shared observation
 * requests, where the chosen path is set before the copy starts and the play request only after
 * the sizes agree.
 */
#include "observations/DopplerPlayback.h"

#include "observations/ObservationState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

namespace observations {

namespace {

constexpr const char* kWorkFileName = "FileAudio";

}  // namespace

std::string PlaybackCopyPath(const std::string& soundFile, const std::string& recording) {
    return vcl::ExtractFilePath(soundFile) + kWorkFileName + vcl::ExtractFileExt(recording);
}

PlaybackCopy CopyRecordingForPlayback(const std::string& folder, const std::string& name,
                                      const std::string& soundFile) {
    const std::string workFolder = vcl::ExtractFilePath(soundFile);
    for (const std::string& earlier :
         vcl::ListFolder(workFolder, std::string(kWorkFileName) + ".*", vcl::ListEntries::All)) {
        if (!vcl::DeleteFile(workFolder + earlier))
            return PlaybackCopy::PreviousNotDeleted;
    }
    // A recording without an extension gives a work file named just "FileAudio", so that name is
    // tested by itself.
    if (vcl::FileExists(workFolder + kWorkFileName) && !vcl::DeleteFile(workFolder + kWorkFileName))
        return PlaybackCopy::PreviousNotDeleted;
    // Tested after the deletions, so even an empty name clears the earlier copy.
    if (name.empty() || !vcl::IsSafeFileName(name) || !vcl::FileExists(folder + name))
        return PlaybackCopy::NothingToCopy;
    ObservationRequests& requests = State().Requests;
    requests.ChosenDopplerRecording = folder + name;
    const std::string work = PlaybackCopyPath(soundFile, name);
    // A copy of another size counts as failed, and no play request is raised for it.
    if (!vcl::CopyFile(requests.ChosenDopplerRecording, work, false) ||
        vcl::FileSize(work) != vcl::FileSize(requests.ChosenDopplerRecording))
        return PlaybackCopy::CopyFailed;
    requests.PlayDopplerRequested = true;
    return PlaybackCopy::Made;
}

bool IsUnplayableRecording(const std::string& recording) {
    return vcl::AnsiLowerCase(vcl::ExtractFileExt(recording)) == ".wmv";
}

}  // namespace observations
