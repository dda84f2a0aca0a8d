// The Doppler window's playback: the copy made by a row's double click or play button, and the question and
// playback the main timer runs a tick later.
#include "observations/DopplerPlayback.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/windows/DopplerForm.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace observations {

namespace {

// Shown before anything is opened, when the chosen recording is of a kind the window does not
// play. The second text below is for a file the desktop refused to open, be it the recording or
// the closing sound.
const Text3 kCannotPlayFile{"Non è possibile riprodurre questo file.", "It did not be possible to reproduce this file.",
                            "Impossible reproduire ce fichier."};
const Text3 kCannotPlayAudio{"Non è stato possibile riprodurre questo file audio.",
                             "It did not be possible to reproduce this audio file.",
                             "Impossible reproduire ce fichier audio."};

}  // namespace

// Turns the outcome of CopyRecordingForPlayback into a yes or no, telling the user about the two
// failures that concern the disk.
bool TDopplerForm::CopyDopplerRecordingForPlayback(const std::string& name) {
    switch (CopyRecordingForPlayback(RecordingsFolder, name, shared::State().ProgramPaths.DopplerSoundFile)) {
        case PlaybackCopy::Made:
            return true;
        // The one failing outcome without a message, so a caller that gets false cannot assume the
        // user has been told something.
        case PlaybackCopy::NothingToCopy:
            return false;
        case PlaybackCopy::PreviousNotDeleted:
            ShowInformation(Pick({"Non è stato possibile cancellare il file audio precedente.",
                                  "It did not be possible to delate the previous audio file.",
                                  "Impossible effacer le fichier audio précédent."}));
            return false;
        case PlaybackCopy::CopyFailed:
            ShowInformation(
                Pick({"Non è stato possibile copiare il file audio.", "It did not be possible to copy this audio file.",
                      "Impossible copier le fichier audio."}));
            return false;
    }
    return false;
}

void TDopplerForm::ComboBoxWavDblClick(int row) {
    // The row indexes a fixed array, so -1 or 8 is ignored rather than read outside the eight
    // fields.
    if (row >= 0 && row < kDopplerRowCount)
        CopyDopplerRecordingForPlayback(FileFields[row]->Text());
}

void PlayDopplerRecording(TDopplerForm*) {
    // Held as a copy, so the name stays the same through the questions and messages below even if
    // the request is changed meanwhile.
    const std::string chosen = State().Requests.ChosenDopplerRecording;
    if (chosen.empty())
        return;
    const std::string quoted = "\"" + vcl::ExtractFileName(chosen) + "\"";
    // Tested before the question, so the user is not asked about a recording that would then be
    // refused.
    if (IsUnplayableRecording(chosen)) {
        ShowInformation(Pick(kCannotPlayFile));
        return;
    }
    if (!AskQuestion(
            Pick({"Vuoi effettuare ora la riproduzione del file audio doppler " + quoted + "?",
                  "Do you want to reproduce now the audio doppler file " + quoted + "?",
                  "Voulez-vous effectuer maintenant la reproduction du fichier audio doppler" + quoted + "?"})))
        return;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    const std::string work = PlaybackCopyPath(paths.DopplerSoundFile, chosen);
    // The work copy must be there and as long as the recording: a copy of 20,000 bytes for a
    // recording of 48,000 is not opened, and the function ends silently.
    if (!vcl::FileExists(work) || FileSizeOf(work) != FileSizeOf(chosen))
        return;
    if (!vcl::GetLauncher().OpenDocument(work)) {
        ShowInformation(Pick(kCannotPlayAudio));
        return;
    }
    // OpenDocument does not tell when the sound is over, so the user's answer to this message
    // marks the end. The work copy has to stay on disk until then, which is why the deletion comes
    // last.
    ShowInformation(Pick({"Riproduzione del file audio doppler \n\n" + quoted +
                              ".\n\nPremi il pulsante solo dopo la fine della riproduzione.",
                          "Reproduction of the doppler audio file \n\n" + quoted +
                              ".\n\nPress the button after the end of reproduction.",
                          "Reproduction du fichier audio doppler \n\n" + quoted +
                              ".\n\nAppuyer sur le bouton à la fin de la reproduction seulement."}));
    // The closing sound is optional: a missing file is skipped without a word, and one that cannot
    // be opened does not keep the work copy from being deleted.
    if (vcl::FileExists(paths.DopplerEndSoundFile) && !vcl::GetLauncher().OpenDocument(paths.DopplerEndSoundFile))
        ShowInformation(Pick(kCannotPlayAudio));
    if (vcl::FileExists(work) && !vcl::DeleteFile(work))
        ShowInformation(
            Pick({"Non è stato possibile cancellare il file audio.", "It did not be possible to erase this audio file.",
                  "Impossible effacer le fichier audio précédent."}));
}

}  // namespace observations
