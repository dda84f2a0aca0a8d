#pragma once
// The hidden window of DL7 work: two line buffers every reader and writer of text files borrows (Memo and
// MemoTemp; each user clears or loads one before relying on it), and the one DL7 profile file the profile chart
// draws and edits, loaded, split and saved here.
#include <string>

#include "import/dl7/Dl7Profile.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace imports {

class TDL7Form : public vcl::TForm {
public:
    TDL7Form();

    vcl::TMemo Memo{this};
    vcl::TMemo MemoTemp{this};

    // Splits CurrentLine into LineFields.
    void SplitLineFields();
    // Loads the profile file into Memo and builds the model from it; a file of 4 lines or fewer empties the
    // model (no samples: the chart is not shown and nothing can be edited). A file that cannot be read raises
    // the platform's error.
    void LoadProfile(const std::string& FileName);
    // Writes the modified samples back into the file; nothing is written when none is modified.
    void SaveProfileChanges(const std::string& FileName);
    // Places and sizes the profile chart: each value only when above 0; 0, 0 and `Centre` centre it on the screen.
    void PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre);

    // The DL7 profile file; set by the callers before LoadProfile.
    std::string ProfileFileName;
    std::string CurrentLine;
    imports::Dl7LineFields LineFields{};
    // The loaded profile: SampleCount, SampleTimes, SampleDepths, SampleDepthRatios, SampleGases, SampleTanks,
    // SampleModified, MaxDepthText, DepthScale, SamplesPerMinute, DiveHeaderFields.
    imports::Dl7ProfileModel Profile;
    // What the chart sets as it paints and as the pointer moves.
    float PixelsPerSample = 0;
    float ChartHeight = 0;
    int PointerSample = 0;
    int EditSample = 0;
    int DeleteSample = 0;
    std::string PointerTimeText;
};
extern vcl::LazyForm<TDL7Form> DL7Form;

// The conversions of the program's own number reading and formatting, for the profile reader.
imports::Dl7ProfileConversions ProgramDl7Conversions();

}  // namespace imports
