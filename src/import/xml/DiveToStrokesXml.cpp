// The strokes XML the program writes beside its SmartTrak texts, read back into the stroke table. Every second
// reading of such a file hands the strokes to the SmartTrak text writer, which offers to save them as a profile.
#include <cmath>

#include "common/NumberConversion.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "vcl/GlobalState.h"

using namespace profile;

namespace imports {

namespace {

enum Element : int { kNumber, kSpeed, kTime, kDepth, kGas };

class StrokesReader {
public:
    explicit StrokesReader(XmlScanState& state) : state_(state), table_(profile::State().ProfileStrokeTable) {}

    void Run(const vcl::TStrings& lines) {
        state_.DiveCounter = 0;
        ClearStrokesForImport(table_);
        XmlScanHooks hooks;  // no progress steps while strokes are read
        hooks.CountMarker = [this] { ++strokes_; };
        hooks.OnElement = [this](int e) { OnElement(e); };
        hooks.AfterGathered = [this] { KeepDepthOnItsStroke(); };
        ScanXmlLines(lines, "<Stroke_of_the_dive>",
                     MakeXmlTagTable({"n", "Speed_mt_min", "Time_minutes", "Depth_meters", "Gas_breathed"}), state_,
                     hooks);
    }

private:
    bool Storing() const { return matched_ && strokes_ >= 1 && strokes_ < StrokeEntryCount; }

    void OnElement(int e) {
        const std::string value = DecodeOwnXmlEntities(state_.Value);
        if (e == kNumber) {
            matched_ = value == std::to_string(strokes_);
            return;
        }
        if (!Storing())
            return;
        const auto k = static_cast<std::size_t>(strokes_);
        switch (e) {
            case kSpeed:
                table_.Speed_mt_min[k] = ValueToFloat(value);
                break;
            case kTime:
                table_.Time_minutes[k] = ValueToFloat(value);
                break;
            case kDepth:
                table_.Depth_meters[k] = ValueToFloat(value);
                break;
            case kGas:
                table_.Gas_breathed[k] = value.empty() ? table_.Gas_breathed[k - 1] : value;
                break;
            default:
                break;
        }
    }

    // A stroke ends where its speed and time take it from the end of the one before; a depth that agrees
    // within a tenth of a millimetre is kept as written.
    void KeepDepthOnItsStroke() {
        if (!Storing())
            return;
        const auto k = static_cast<std::size_t>(strokes_);
        const float reached = table_.Depth_meters[k - 1] + table_.Speed_mt_min[k] * table_.Time_minutes[k];
        if (std::fabs(table_.Depth_meters[k] - reached) > 0.0001f)
            table_.Depth_meters[k] = reached;
    }

    XmlScanState& state_;
    ProfileStrokeTableData& table_;
    int strokes_ = 0;
    bool matched_ = false;
};

}  // namespace

std::function<void(const std::string& fileName)>& SmartTrakTextWriterHook() {
    static std::function<void(const std::string& fileName)> hook;
    static const bool reset = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)reset;
    return hook;
}

bool RunDiveToStrokesBranch(const vcl::TStrings& lines, XmlScanState& state, const std::string& fileName) {
    StrokesReader reader(state);
    reader.Run(lines);
    ImportMainMembers& main = State().Main;
    if (!main.StrokesReadOnce) {
        main.StrokesReadOnce = 1;
    } else {
        if (SmartTrakTextWriterHook())
            SmartTrakTextWriterHook()(fileName);
        main.StrokesReadOnce = 0;
        main.SmartTrakTextWritten = 1;
    }
    return true;
}

}  // namespace imports
