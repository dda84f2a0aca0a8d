#include "import/windows/DL7Form.h"

#include "common/DiveFileLimit.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "import/roads/ImportState.h"
#include "import/windows/GraficFormDL7.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

vcl::LazyForm<TDL7Form> DL7Form;

namespace {

// Every line through the program's line scrambler or its inverse, which the application installs; without one
// the lines stay as they are (a plain line unscrambles to itself).
void DeCriptoLinee(vcl::TStrings& lines) {
    const auto& unscramble = dl7::Dl7LineUnscrambler();
    if (!unscramble)
        return;
    std::vector<std::string> plain = lines.TakeLines();
    for (std::string& line : plain)
        line = unscramble(line);
    lines.SetLines(std::move(plain));
}
void CriptoLinee(vcl::TStrings& lines) {
    const auto& scramble = dl7::Dl7LineScrambler();
    if (!scramble)
        return;
    std::vector<std::string> scrambled = lines.TakeLines();
    for (std::string& line : scrambled)
        line = scramble(line);
    lines.SetLines(std::move(scrambled));
}

// The profile file into Memo, unscrambled when DL7 lines are scrambled. False, after the report, for a file
// past the size of any dive file: it is not read.
bool LoadPlainLines(vcl::TStrings& lines, const std::string& file) {
    lines.Clear();
    if (DiveFileTooLarge(file))
        return false;
    if (!lines.LoadFromFile(file))
        throw vcl::Exception("Cannot open file \"" + file + "\"");
    if (shared::State().OptionFlags.ScrambleDl7)
        DeCriptoLinee(lines);
    return true;
}

void SetupBuffer(vcl::TMemo& memo) {
    memo.SetAlign(vcl::alClient);
    memo.SetScrollBars(vcl::ssBoth);
    memo.SetWordWrap(false);
    memo.Lines().Add("Memo");
}

}  // namespace

imports::Dl7ProfileConversions ProgramDl7Conversions() {
    imports::Dl7ProfileConversions c;
    // An empty text (the first sample without a depth) is 0, as the real profile's copy reads it; a text of a
    // number's characters that is still none ("1-2") is told as a refused one and reads 0, never stopping the load.
    c.TextToFloat = [](const std::string& text) {
        return text.find_first_not_of(' ') == std::string::npos ? 0.0f : StoredTextToFloat(text);
    };
    c.StrictNumber = [](const std::string& text, double& value) { return vcl::TryStrToFloat(text, value); };
    c.FormatNumber = [](const std::string& text, unsigned width, unsigned decimals, const std::string& mark) {
        return FormatNumberText(text, width, decimals, mark);
    };
    return c;
}

TDL7Form::TDL7Form() {
    SetName("DL7Form");
    SetCaption("DL7Form");
    SetupBuffer(Memo);
    SetupBuffer(MemoTemp);
}

void TDL7Form::SplitLineFields() {
    LineFields = imports::SplitDl7LineFields(CurrentLine);
}

void TDL7Form::LoadProfile(const std::string& FileName) {
    if (imports::State().Dl7ChartShown && GraficFormDL7)
        GraficFormDL7->Close();
    const bool read = LoadPlainLines(Memo.Lines(), FileName);
    ProfileMainMembers& main = profile::State().Main;
    const imports::Dl7ProfileReading r =
        imports::ReadDl7Profile(Memo.Lines().Lines(), main.ComparisonInterval, ProgramDl7Conversions());
    if (!read || !r.Loaded) {
        // A file too short to hold a sample leaves no profile to show or edit, nor a stale one to compare.
        Profile = {};
        main.ComparisonSampleCount = 0;
        main.ComparisonValueTexts.clear();
        return;
    }
    // The real profile the profile computation draws beside a theoretical one.
    main.ComparisonSampleCount = r.LineSampleCount;
    main.ComparisonInterval = r.IntervalSeconds;
    main.ComparisonValueTexts = r.DepthTexts;
    if (r.DayNumber != 0)
        ShowInformation("number=" + vcl::FloatToStr(r.DayNumber));
    if (r.IntervalSeconds == 0)
        ShowInformation("Uncorrect case.");
    Profile = r.Model;
    // The chart's survey bookmark takes the first sample's gas.
    main.SelectedMixtureNumber = GasCodeToNumber(Profile.SampleGases[0]);
}

void TDL7Form::SaveProfileChanges(const std::string& FileName) {
    if (!LoadPlainLines(Memo.Lines(), FileName))
        return;
    bool changed = false;
    std::vector<std::string> lines = imports::RewriteDl7ProfileLines(Memo.Lines().Lines(), Profile, changed);
    if (!changed)
        return;
    vcl::TStrings& memo = Memo.Lines();
    memo.BeginUpdate();
    memo.Clear();
    for (std::string& line : lines)
        memo.Add(std::move(line));
    memo.EndUpdate();
    if (shared::State().OptionFlags.ScrambleDl7)
        CriptoLinee(Memo.Lines());
    if (!Memo.Lines().SaveToFile(FileName))
        throw vcl::Exception("Cannot create file \"" + FileName + "\"");
}

void TDL7Form::PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre) {
    if (!GraficFormDL7)
        return;
    TForm& chart = *GraficFormDL7;
    if (Left > 0)
        chart.SetLeft(Left);
    if (Top > 0)
        chart.SetTop(Top);
    if (Width > 0)
        chart.SetWidth(Width);
    if (Height > 0)
        chart.SetHeight(Height);
    if (Left == 0 && Top == 0 && Centre)
        chart.SetPosition(vcl::poScreenCenter);
}

}  // namespace imports
