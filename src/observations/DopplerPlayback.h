#pragma once
// Playing a Doppler recording: the recording is copied to a work file beside the program's per-user sound file
// and the main timer, a tick later, asks whether to play it. The work file keeps the recording's own extension,
// so that the desktop picks a player for what the file holds; at most one work copy exists.
#include <string>

namespace observations {

// "FileAudio" with the extension of `recording`, in the folder of `soundFile` (the per-user "FileAudio.wav").
std::string PlaybackCopyPath(const std::string& soundFile, const std::string& recording);

enum class PlaybackCopy { Made, NothingToCopy, PreviousNotDeleted, CopyFailed };

// Deletes every earlier work copy ("FileAudio.*" beside `soundFile`), then copies `folder` + `name` to the work
// file. On success the recording becomes the chosen one and the playback request is set. An empty name, a name
// that is not a plain file name or a missing recording give NothingToCopy.
PlaybackCopy CopyRecordingForPlayback(const std::string& folder, const std::string& name, const std::string& soundFile);

// A recording the desktop's players are not trusted with (".wmv" in any case).
bool IsUnplayableRecording(const std::string& recording);

}  // namespace observations
