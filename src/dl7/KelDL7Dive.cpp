// The dive of a DL7 file: its header ZDH, its sample block between "ZDP{" and "ZDP}" with the profile
// checks, and its trailer ZDT.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SamplingInterval.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "dl7/Dl7Units.h"
#include "dl7/KelDL7.h"
#include "vcl/Charset.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

namespace {

// Factors into metres of fresh water; none for "MFWA" and unknown units.
Dl7UnitFactors DepthFactors(const std::string& unit) {
    // Asked at every sample: most files are in metres of fresh water, which no factor converts.
    if (unit.size() != 3 && unit.size() != 4)
        return {};
    if (unit == "MFWA")
        return {};
    if (unit == "MSWG")
        return {{1.02564265408, 1, 1}, true};
    if (unit == "FFWG")
        return {{units::MetresPerFoot, 1, 1}, true};
    if (unit == "FSWG")
        return {{1.02564265408, units::MetresPerFoot, 1}, true};
    if (unit == "bar")
        return {{1.019718726868986, 10.004548841980972, 1}, true};
    return {};
}

// Factors into bar of the tank pressure units.
Dl7UnitFactors TankPressureFactors(const std::string& unit) {
    constexpr double kgsc = units::KgCm2ToBar;
    // Asked at every sample with a pressure: most files are in bar, which no factor converts.
    if (unit.empty() || unit[0] == 'b')
        return {};
    if (unit == "ATA")
        return {{units::StandardAtmosphereKgCm2, kgsc, 1}, true};
    if (unit == "kgsc")
        return {{kgsc, 1, 1}, true};
    if (unit == "kPa")
        return {{1000, 0.00001019718726868986, kgsc}, true};
    if (unit == "MPa")
        return {{1000000, 0.00001019718726868986, kgsc}, true};
    if (unit == "PSIA")
        return {{0.07030688622754491, kgsc, 1}, true};
    return {};
}

// A computed time that no file can make overflow an int.
int Truncate(double v) {
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string Fixed(const std::string& value, int width, int decimals, const std::string& mark) {
    return FormatFixedNumber(value, width, decimals, mark);
}

// The decimal a field wrote ("." or "," as the mark, blanks around), as the nearest double; 0 when it is no number.
double DecimalValue(const std::string& text) {
    std::string t = vcl::Trim(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    for (char& c : t)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() ? value : 0;
}

// The decimals are cut from the decimal the value stands for: a pressure kept in single precision as 149.7 is not
// cut to 149.6.
std::string Fixed(double value, int width, int decimals, const std::string& mark) {
    return FormatFixedNumber(vcl::FloatToStr(vcl::GivenDecimal(value)), width, decimals, mark);
}

// Degrees Celsius from "F" or "K" (the design's steps, rounding included), formatted; other units as read.
std::string ToCelsius(const std::string& text, const std::string& unit) {
    if (unit == "F")
        return Fixed((static_cast<double>(TextToFloat(text)) - 32) * 5 * 0.1111111111111111, 6, 1, ",");
    if (unit == "K") {
        const std::string difference = vcl::FloatToStr(vcl::StrToFloat(text) - 273.15);
        return Fixed(static_cast<double>(TextToFloat(difference)), 6, 1, ",");
    }
    return text;
}

// Whether the first and the last sizeof(Word) bytes of two texts of n bytes (from sizeof(Word) to twice that)
// are the same: the whole texts then are.
template <typename Word>
bool SameEnds(const char* x, const char* y, size_t n) {
    Word x0, x1, y0, y1;
    std::memcpy(&x0, x, sizeof(Word));
    std::memcpy(&y0, y, sizeof(Word));
    std::memcpy(&x1, x + n - sizeof(Word), sizeof(Word));
    std::memcpy(&y1, y + n - sizeof(Word), sizeof(Word));
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}

// Equality of two texts; nearly all compared here are 4 to 16 characters long, told apart by two loads each.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n >= 8 && n <= 16)
        return SameEnds<std::uint64_t>(a.data(), b.data(), n);
    if (n >= 4 && n < 8)
        return SameEnds<std::uint32_t>(a.data(), b.data(), n);
    // Shorter ones (a tank's pressure as written, "200") as well, without a library call.
    if (n >= 2 && n < 4)
        return SameEnds<std::uint16_t>(a.data(), b.data(), n);
    if (n < 2)
        return n == 0 || a[0] == b[0];
    return std::memcmp(a.data(), b.data(), n) == 0;
}

// to = from, for the short entries of the sample path: a text of the same size (nearly always six or seven
// characters) is copied over in place, without a library call.
[[gnu::always_inline]] inline void AssignEntry(std::string& to, const std::string& from) {
    const size_t n = from.size();
    if (to.size() != n || &to == &from) {
        to = from;
        return;
    }
    if (n == 6)
        std::memcpy(to.data(), from.data(), 6);
    else if (n == 7)
        std::memcpy(to.data(), from.data(), 7);
    else
        std::memcpy(to.data(), from.data(), n);
}

std::string TrimLeft(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

bool Dl7TemperatureConverts(const std::string& unit) {
    return unit == "F" || unit == "K";
}

std::string Dl7CelsiusText(const std::string& text, const std::string& unit) {
    return ToCelsius(text, unit);
}

double Dl7TankPressureInBar(double value, const std::string& unit) {
    const Dl7UnitFactors factors = TankPressureFactors(unit);
    return factors.Converts ? factors.Apply(value) : value;
}

namespace {
// The number of a channel entry (blanks, then digits with "," as the decimal mark, as the reader writes them),
// whatever the system's mark; 0 for an empty entry.
double EntryNumber(std::string_view entry) {
    std::string digits;
    for (char c : entry)
        if (c != ' ')
            digits += c == ',' ? '.' : c;
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}
}  // namespace

double CubicFeetTankLitres(double litres, double startPressureBar) {
    constexpr double kCommonWorkingPressureBar = 206.8;
    constexpr double kAtmosphereBar = 1.01325;
    if (litres <= kLargestTankLitres)
        return litres;
    // A tank is filled to its working pressure at most: a dive that starts lower (a part-filled tank) says nothing
    // of it, and dividing by a lower pressure would make the tank, and the gas the dive has, larger than it is.
    const double pressure = std::max(startPressureBar, kCommonWorkingPressureBar);
    return litres * kAtmosphereBar / pressure;
}

// The dive's label. The language slots are to hold it, as every three-language message leaves its texts; they
// are written once the sample line is read (the next label of the line would replace it at once).
inline void KelDL7::OweDiveLabel(bool blankAfter) {
    if (labelDive_ != diveIndex_)
        MakeDiveLabels();
    owedSlots_ = blankAfter ? &labelBlank_ : &label_;
}

void KelDL7::MakeDiveLabels() {
    const std::string n = vcl::IntToStr(diveIndex_ + 1);
    label_ = {n + "\xB0 immersione", n + "\xB0 dive",
              n + "\xB0 plong\xE9"
                  "e"};
    for (int k = 0; k < 3; ++k)
        labelBlank_[k] = label_[k] + " ";
    labelDive_ = diveIndex_;
}

const std::string& KelDL7::DiveLabel(bool blankAfter) {
    OweDiveLabel(blankAfter);
    const int language = CurrentLanguage();
    return (*owedSlots_)[language == 1 || language == 2 ? language : 0];
}

void KelDL7::SettleLanguageSlots() {
    if (owedSlots_ == nullptr)
        return;
    // They usually hold the label already, from the line before.
    const std::array<std::string, 3>& owed = *owedSlots_;
    owedSlots_ = nullptr;
    auto& slots = shared::State().Language.LanguageSlots;
    if (SameText(slots[0], owed[0]) && SameText(slots[1], owed[1]) && SameText(slots[2], owed[2]))
        return;
    for (int k = 0; k < 3; ++k)
        if (!SameText(slots[k], owed[k]))
            slots[k] = owed[k];
}

// A pressure text read as a number; the last one read is kept with its value (a tank's highest and lowest
// readings are compared with every sample). Only a positive value, which no refused text gives, is kept.
[[gnu::always_inline]] inline float KelDL7::ReadBackPressure(ReadBack& memo, const std::string& text) {
    if (memo.Value > 0 && memo.Separator == lineSeparator_ && SameText(memo.Text, text))
        return memo.Value;
    return ReadBackPressureAgain(memo, text);
}

float KelDL7::ReadBackPressureAgain(ReadBack& memo, const std::string& text) {
    const float value = ReadFloat(text, lineSeparator_);
    if (value > 0)
        KnowReadBack(memo, text, value);
    return value;
}

// A text just given the entry of a positive reading reads back as that reading.
void KelDL7::KnowReadBack(ReadBack& memo, const std::string& text, float value) {
    AssignEntry(memo.Text, text);
    memo.Value = value;
    memo.Separator = lineSeparator_;
}

namespace {

// The bytes of a text of up to eight characters as one number (the rest zero), in a few loads.
inline std::uint64_t ShortTextKey(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    if (n >= 4) {
        std::uint32_t low = 0, high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | static_cast<std::uint64_t>(high) << (8 * (n - 4));
    }
    if (n >= 2) {
        std::uint16_t low = 0, high = 0;
        std::memcpy(&low, p, 2);
        std::memcpy(&high, p + n - 2, 2);
        return low | static_cast<std::uint64_t>(high) << (8 * (n - 2));
    }
    return n == 1 ? static_cast<unsigned char>(p[0]) : 0;
}

template <int Slots>
inline size_t ShortTextSlot(std::uint64_t key) {
    static_assert((Slots & (Slots - 1)) == 0);
    constexpr int kBits = std::countr_zero(static_cast<unsigned>(Slots));
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kBits));
}

}  // namespace

// Fixed(text, 6, 1, ","), kept by the text.
[[gnu::always_inline]] inline KelDL7::FixedEntry& KelDL7::ChannelEntry(EntryTable& table, std::string_view text) {
    if (text.size() > 8)
        return NewChannelEntry(table[kEntrySlots], text, 0);
    const std::uint64_t key = ShortTextKey(text);
    FixedEntry& slot = table[ShortTextSlot<kEntrySlots>(key)];
    if (slot.Key == key && slot.Size == static_cast<int>(text.size()) && slot.Separator == lineSeparator_)
        return slot;
    return NewChannelEntry(slot, text, key);
}

KelDL7::FixedEntry& KelDL7::NewChannelEntry(FixedEntry& slot, std::string_view text, std::uint64_t key) {
    const char separator = lineSeparator_;
    slot.Size = -1;
    // Nearly every temperature and tank pressure is a few digits: its entry and the entry's value in one pass.
    slot.HasValue = UsualChannelEntry(text, separator, slot.Entry, slot.Value);
    if (!slot.HasValue) {
        slot.Entry.clear();
        AppendFixedNumber(slot.Entry, text, 6, 1, ',', separator);
    }
    // A longer text is never looked up again.
    if (text.size() <= 8) {
        slot.Key = key;
        slot.Size = static_cast<int>(text.size());
        slot.Separator = separator;
    }
    return slot;
}

// The value of a depth in the file's unit and its entry in metres of fresh water (lastDepthEntry_), kept by the
// depth's text.
void KelDL7::ConvertDepth(std::string_view depth, float& value) {
    const char separator = lineSeparator_;
    const bool keyed = depth.size() <= 8;
    const std::uint64_t key = keyed ? ShortTextKey(depth) : 0;
    DepthEntry& slot = depthEntries_[ShortTextSlot<kDepthSlots>(key)];
    if (keyed && slot.Key == key && slot.Size == static_cast<int>(depth.size()) && slot.Separator == separator) {
        value = slot.Value;
        std::string& entry = lastDepthEntry_;
        const size_t n = slot.EntrySize;
        if (entry.size() != n)
            entry.resize(n);
        if (n == 7)
            std::memcpy(entry.data(), slot.Entry.data(), 7);
        else
            std::memcpy(entry.data(), slot.Entry.data(), n);
        return;
    }
    if (!UsualDepthValue(depth, separator, value))
        value = ReadFloat(depth, separator);
    // The converted entry overwrites the last one, which is nearly always as wide.
    const double metres = depthUnit_.Apply(value);
    if (!ConvertedDepthEntry(metres, separator, lastDepthEntry_)) {
        lastDepthEntry_.clear();
        AppendFixedNumber(lastDepthEntry_, vcl::FloatToStr(metres), 7, 2, ',', separator);
    }
    if (keyed && lastDepthEntry_.size() <= slot.Entry.size()) {
        slot.Key = key;
        slot.Size = static_cast<std::int8_t>(depth.size());
        slot.Separator = separator;
        slot.Value = value;
        slot.EntrySize = static_cast<std::uint8_t>(lastDepthEntry_.size());
        std::memcpy(slot.Entry.data(), lastDepthEntry_.data(), lastDepthEntry_.size());
    }
}

// ---- Profile channels ----

namespace {

std::string& ChannelText(ProfileChannels& ch, int channel) {
    std::string* const texts[] = {&ch.Time,      &ch.Depth,     &ch.Temperature, &ch.MainPressure, &ch.DiluentPressure,
                                  &ch.GasSwitch, &ch.MainVolume};
    return *texts[channel];
}

}  // namespace

// Room in every run for the entries of one more sample of dive d.
inline void KelDL7::NewRunRow(Dl7Dive& d) {
    if (runDive_ != &d || runRows_ == kRunRows)
        StartRuns(d);
    ++runRows_;
}

void KelDL7::StartRuns(Dl7Dive& d) {
    FlushChannels();
    runDive_ = &d;
    runRows_ = 0;
}

// An entry added to its channel of the dive of the runs, as `d.Channels.<channel> += entry` adds it.
inline void KelDL7::AddEntry(ChannelIndex channel, const std::string& entry) {
    if (entry.size() > kRunEntry) {
        AddLongEntry(channel, entry);
        return;
    }
    ChannelRun& run = channelRuns_[channel];
    std::memcpy(run.Bytes.data() + run.Used, entry.data(), kRunEntry);
    run.Used += entry.size();
}

void KelDL7::AddLongEntry(ChannelIndex channel, const std::string& entry) {
    AppendRun(channel);
    ChannelText(runDive_->Channels, channel).append(entry);
}

// The run of `channel` added to its channel of the dive of the runs, which gets room for the whole block first.
void KelDL7::AppendRun(int channel) {
    static constexpr size_t kWidths[kChannelCount] = {9, 7, 6, 6, 6, 9, 6};
    ChannelRun& run = channelRuns_[static_cast<size_t>(channel)];
    if (run.Used == 0)
        return;
    std::string& text = ChannelText(runDive_->Channels, channel);
    if ((roomMade_ >> channel & 1) == 0) {
        roomMade_ |= 1u << channel;
        text.reserve(text.size() + blockLines_ * kWidths[channel] + 16);
    }
    text.append(run.Bytes.data(), run.Used);
    run.Used = 0;
}

void KelDL7::FlushChannels() {
    if (runDive_ == nullptr)
        return;
    for (int k = 0; k < kChannelCount; ++k)
        AppendRun(k);
    runDive_ = nullptr;
    runRows_ = 0;
}

// ---- Dive header and sample block ----

void KelDL7::NoteSampleUnits() {
    depthUnit_ = DepthFactors(Header.DepthPressureUnit);
    for (DepthEntry& slot : depthEntries_)
        slot.Size = -1;
    pressureUnit_ = TankPressureFactors(Header.TankPressureUnit);
    const std::string& temperature = Header.TemperatureUnit;
    temperatureConverts_ = temperature == "F" || temperature == "K";
    gasesCounted_ = Header.RecordingDiveComputer != "SWR102";
}

void KelDL7::ReadDiveHeader() {
    Dl7Dive& d = DiveSlot(diveIndex_);
    SplitLine();
    for (const Dl7DiveSegmentField<Dl7DiveHeaderFields>& f : kDiveHeaderFields)
        d.*f.Member = Tokens.First(f.Field);
    lastGasCode_.clear();

    // The interval is "Q" and a number with its unit letter; a later letter's result overrides an earlier one.
    d.RecordingIntervalSeconds = 0;
    const std::string& interval = d.RecordingInterval;
    if (!interval.empty() && interval[0] == 'Q') {
        static constexpr struct {
            char letter;
            double factor;
        } kUnits[] = {{'S', 1}, {'M', 60}, {'H', 3600}, {'D', 86400}, {'W', 604800}};
        for (const auto& u : kUnits) {
            const size_t at = interval.find(u.letter);
            if (at != std::string::npos)
                d.RecordingIntervalSeconds = static_cast<float>(vcl::StrToFloat(interval.substr(1, at - 1)) * u.factor);
        }
    } else if (!interval.empty() && interval[0] == 'D') {
        // Intervals by distance are not read; a number given with one is only shown.
        double number = 0;
        for (char letter : {'b', 'm', 'f'}) {
            const size_t at = interval.find(letter);
            if (at != std::string::npos)
                number = vcl::StrToFloat(interval.substr(1, at - 1));
        }
        if (number != 0)
            Report(MakeFinding(FindingKind::RefusedInput, "number=" + vcl::FloatToStr(number)));
    }
    if (!SamplingIntervalAllowed(d.RecordingIntervalSeconds)) {
        // An interval that was read but that no record may hold is named; a missing one is the header's fault.
        if (d.RecordingIntervalSeconds != 0 && !RecordingIntervalInvalid)
            Report(MakeFinding(FindingKind::RefusedInput,
                               SamplingIntervalRefusal(d.DiveHeaderInternalDiveSequence, d.RecordingIntervalSeconds)));
        Valid = false;
        RecordingIntervalInvalid = true;
    }

    d.LeaveSurfaceSeconds = Dl7TimestampToSeconds(d.LeaveSurface);
    d.SurfaceIntervalSeconds =
        diveIndex_ == 0 ? 0 : d.LeaveSurfaceSeconds - DiveSlot(diveIndex_ - 1).ReachSurfaceSeconds;

    // A volume above 72 litres is no tank; one in cubic feet is not held to that limit.
    if (!d.TankVolume.empty() && Header.TankVolumeUnit != "CF" && vcl::StrToFloat(d.TankVolume) > 72)
        d.TankVolume.clear();

    // Altitudes in thousands of feet ("ThFt", "ThF") or in flight levels, hundreds of feet ("FL"), become
    // metres.
    if (d.AltitudeOfTheDiveSite.empty()) {
        d.AltitudeOfTheDiveSite = "0";
    } else {
        const std::string& unit = Header.AltitudeUnit;
        double feet = 0;
        if (unit == "ThFt" || unit == "ThF")
            feet = 1000;
        else if (unit == "FL")
            feet = 100;
        if (feet != 0)
            d.AltitudeOfTheDiveSite = Fixed(
                static_cast<double>(TextToFloat(d.AltitudeOfTheDiveSite)) * units::MetresPerFoot * feet, 6, 1, ",");
    }
}

void KelDL7::StartSampleBlock(int index) {
    // The gas slots count from the start again: a line read before goes where it went.
    StorePendingSample();
    FlushChannels();
    inSampleBlock_ = true;
    lastTemperature_.clear();
    lastMainPressure_.clear();
    lastDiluentPressure_.clear();
    lastGasSwitch_.clear();
    lastMainVolume_.clear();

    Dl7Dive& d = DiveSlot(diveIndex_);
    steadyTank_.Slot = nullptr;
    // Timestamps compare as texts: same width, same order.
    if (diveIndex_ > 0) {
        const Dl7Dive& previous = DiveSlot(diveIndex_ - 1);
        if (d.LeaveSurface <= previous.LeaveSurface)
            DiveOrderWrong = true;
        if (previous.ReachSurface >= d.LeaveSurface)
            DiveOverlap = true;
    }
    d.GasSwitchCount = 0;
    d.FirstTankStartPressure.clear();
    d.FirstTankEndPressure.clear();
    for (int n = 0; n < d.SlotsMade(); ++n) {
        GasSwitchSlot& slot = d.Slot(n);
        slot.GasStartPressure.clear();
        slot.GasEndPressure.clear();
    }
    d.MixtureList.clear();
    d.SampleBlockLine = index + 1;
    // The slot of surplus dives takes each one's samples over the one before: what they made is let go, so that
    // a long file neither keeps growing that slot nor holds what it never keeps.
    if (diveIndex_ == kMaxDives && TooManyDives) {
        d.Channels = ProfileChannels();
        d.XmlSamples = std::vector<Dl7XmlSample>();
        d.IsoDepthReport = std::string();
    }

    // Room for an entry of every line up to the block's end (or the next block's start, so that no line is
    // counted twice) in each channel, so that the channels are not copied again and again as they grow.
    int block = 0;
    const std::vector<std::string>& all = lines_.Lines();
    for (int i = index + 1; i < lines_.Count(); ++i, ++block) {
        const std::string& line = all[static_cast<size_t>(i)];
        if (line.size() >= 4 && line.compare(0, 3, "ZDP") == 0 && (line[3] == '}' || line[3] == '{'))
            break;
    }
    blockLines_ = static_cast<size_t>(block);
    roomMade_ = 0;
}

void KelDL7::EndSampleBlock() {
    StorePendingSample();
    FlushChannels();
    Dl7Dive& d = DiveSlot(diveIndex_);
    // A dive repeating its depth in more than a fifth of its samples is named once per file; a block
    // without samples repeats nothing.
    if (sampleIndex_ >= 0 && equalDepthCount_ > 0.2 * sampleIndex_) {
        if (ManyEqualDepths)
            d.IsoDepthReport.clear();
        else
            ManyEqualDepths = true;
    }
    equalDepthRun_ = 0;
    equalDepthCount_ = 0;

    // Gas-switch lines written without a tank pressure get the highest pressure of that gas.
    for (int n = 1; n <= d.GasSwitchCount; ++n) {
        GasSwitchSlot& slot = d.Slot(n);
        if (slot.LineIndex <= 1 || slot.PressureText != "9999|")
            continue;
        if (!slot.GasStartPressure.empty() && TextToFloat(Fixed(slot.GasStartPressure, 3, 0, "")) > 0) {
            const int width =
                slot.GasStartPressureText.size() > 3 ? static_cast<int>(slot.GasStartPressureText.size()) : 3;
            slot.PressureText = TrimLeft(Fixed(slot.GasStartPressureText, width, 0, "")) + "|";
        } else {
            slot.PressureText = "|";
        }
        slot.LineText = slot.LineHead + slot.PressureText + slot.LineTail;
        slot.LineHead.clear();
        slot.PressureText.clear();
        slot.LineTail.clear();
        if (slot.LineIndex >= lines_.Count())
            continue;
        const std::string& input = lines_[slot.LineIndex];
        // A rebuilt line that only adds empty fields leaves the file's line alone.
        if (input != slot.LineText && input.size() < slot.LineText.size() &&
            slot.LineText.find_first_not_of('|', input.size()) != std::string::npos) {
            lines_.Put(slot.LineIndex, slot.LineText);
            GasSwitchLinesRepaired = true;
        }
    }

    diveEnded_ = true;
    inSampleBlock_ = false;
    d.LastSampleIndex = sampleIndex_;
    sampleIndex_ = -1;

    d.Channels.Temperature.insert(0, d.FirstTemperature);
    d.Channels.MainPressure.insert(0, d.FirstMainPressure);
    d.Channels.DiluentPressure.insert(0, d.FirstDiluentPressure);
    d.Channels.GasSwitch.insert(0, d.FirstGasSwitch);
    d.Channels.MainVolume.insert(0, d.FirstMainVolume);
    d.LastMainPressure = lastMainPressure_;
    d.LastDiluentPressure = lastDiluentPressure_;
    d.LastGasSwitch = lastGasSwitch_;
}

// ---- Sample lines: time, depth and the profile checks ----

// Component 1 of a field of the sample line, as Dl7Tokens::First gives it.
inline std::string_view KelDL7::SampleField(SampleTexts& s, int field) {
    const std::string_view text = s.Fields[field];
    if (s.Plain)
        return text;
    if ((s.WithComponents >> field & 1) != 0)
        return SplitSampleField(s, field);
    return text.size() == 2 && text[0] == '"' && text[1] == '"' ? std::string_view() : text;
}

std::string_view KelDL7::SplitSampleField(SampleTexts& s, int field) {
    Tokens.SplitComponents(std::string(s.Fields[field]));
    s.SplitHere = true;
    s.Split[field] = Tokens.Components[1];
    return s.Split[field];
}

void KelDL7::ReadSample(int index) {
    SampleTexts& s = sampleTexts_[nextSampleTexts_];
    s.Line = lines_.Lines()[static_cast<size_t>(index)];  // the caller read this line: it is in the list
    s.Stored = 0;
    s.Dive = diveIndex_;
    s.Counted = false;
    s.SplitHere = false;
    const int owedBefore = tokensOwed_ ? tokensTexts_ : -1;
    tokensOwed_ = true;
    tokensTexts_ = nextSampleTexts_;
    try {
        ReadSampleLine(index, s);
    } catch (...) {
        // The token buffers as the line left them when it failed: its fields, and the components of the last
        // field it split (the last field of the line before when it split none).
        Tokens.SplitFields(s.Line);
        if (!s.SplitHere && owedBefore >= 0)
            Tokens.SplitComponents(std::string(sampleTexts_[owedBefore].Fields[15]));
        tokensOwed_ = false;
        // What the failed line stored stays, over what the line before it stored; its head is the last one.
        SettleLanguageSlots();
        if (pendingSampleTexts_ >= 0)
            StoreSampleTexts(sampleTexts_[pendingSampleTexts_], false);
        pendingSampleTexts_ = -1;
        StoreSampleTexts(s, true);
        throw;
    }
    SettleLanguageSlots();
    pendingSampleTexts_ = nextSampleTexts_;
    nextSampleTexts_ ^= 1;
}

void KelDL7::StorePendingSample() {
    if (pendingSampleTexts_ < 0)
        return;
    StoreSampleTexts(sampleTexts_[pendingSampleTexts_], true);
    pendingSampleTexts_ = -1;
}

void KelDL7::StoreSampleTexts(const SampleTexts& s, bool withHead) {
    Dl7Dive& d = DiveSlot(s.Dive);
    std::string* const members[SampleTexts::kValues] = {
        &d.SampleTimeText,    &d.SampleDepthText, &d.GasSwitch,       &d.SampleField4,      &d.SampleField5,
        &d.SampleField6,      &d.SampleField7,    &d.Temperature,     &d.SampleField9Comp1, &d.SampleField9Comp2,
        &d.SampleField9Comp3, &d.MainPressure,    &d.DiluentPressure, &d.SampleField12,     &d.SampleField13,
        &d.SampleField14,     &d.MainVolume};
    for (int k = 0; k < s.Stored; ++k)
        members[k]->assign(s.Values[k]);
    // A line that opened no gas slot leaves its time, depth and gas in the head of the next one.
    if (withHead && !s.Counted && s.Stored > 0) {
        std::string& head = d.Slot(s.NextSlot).LineHead;
        head.assign(1, '|');
        for (int k = 0; k < 3 && k < s.Stored; ++k)
            head.append(s.Values[k]).append(1, '|');
    }
}

void KelDL7::ReadSampleLine(int index, SampleTexts& s) {
    Dl7Dive& d = DiveSlot(diveIndex_);
    ++sampleIndex_;
    lineSeparator_ = vcl::DecimalSeparator();
    {
        // Fields 0 to 15, each in one pass; a line with fewer leaves the rest empty.
        const char* text = s.Line.data();
        const size_t size = s.Line.size();
        // 1 for the field separator, 2 for the component and subcomponent separators, 3 for a double quote
        // (a field of two is an empty one).
        static constexpr auto kSeparators = [] {
            std::array<unsigned char, 256> kinds{};
            kinds[static_cast<unsigned char>('|')] = 1;
            kinds[static_cast<unsigned char>('^')] = 2;
            kinds[static_cast<unsigned char>('&')] = 2;
            kinds[static_cast<unsigned char>('"')] = 3;
            return kinds;
        }();
        s.WithComponents = 0;
        unsigned n = 0;
        size_t start = 0;
        size_t p = 0;
        // Whether fields 0 to 15 hold a double quote (the bytes of a chunk past field 15 may count too: the line
        // then only takes the longer way).
        bool quoted = false;
#if defined(__SSE2__)
        // Sixteen bytes at a time while they hold no component separator; the byte loop takes the rest.
        const __m128i bar = _mm_set1_epi8('|'), caret = _mm_set1_epi8('^'), ampersand = _mm_set1_epi8('&'),
                      quote = _mm_set1_epi8('"');
        for (; n < 16 && p + 16 <= size; p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, caret), _mm_cmpeq_epi8(chunk, ampersand))) != 0)
                break;
            quoted |= _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)) != 0;
            unsigned bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, bar)));
            while (bars != 0 && n < 16) {
                const size_t at = p + static_cast<size_t>(__builtin_ctz(bars));
                bars &= bars - 1;
                s.Fields[n++] = std::string_view(text + start, at - start);
                start = at + 1;
            }
        }
#endif
        for (; n < 16 && p < size; ++p) {
            const unsigned kind = kSeparators[static_cast<unsigned char>(text[p])];
            if (kind == 0)
                continue;
            if (kind == 2) {
                s.WithComponents |= 1u << n;
            } else if (kind == 3) {
                quoted = true;
            } else {
                s.Fields[n++] = std::string_view(text + start, p - start);
                start = p + 1;
            }
        }
        if (n < 16) {
            s.Fields[n] = std::string_view(text + start, size - start);
            for (unsigned f = n + 1; f < 16; ++f)
                s.Fields[f] = {};
        }
        s.Plain = s.WithComponents == 0 && !quoted;
    }
    const std::string_view time = SampleField(s, 1);
    s.Set(0, time);
    s.NextSlot = d.GasSwitchCount + 1;

    const char separator = lineSeparator_;
    // The time's entry, in a buffer kept from line to line.
    std::string& timeFixed = timeEntry_;
    double minutes = 0;
    if (time.empty()) {
        timeFixed.clear();
    } else if (!UsualTimeEntry(time, separator, timeFixed, minutes)) {
        timeFixed.clear();
        AppendFixedNumber(timeFixed, time, 9, 2, '\0', separator);
        minutes = ReadDouble(timeFixed, separator);
    }
    // An interval of a fraction of a second (Q0.5S) keeps the samples' own fractions of a second: whole seconds
    // would never move the fillers on, and a short recording would be filled up to the last sample index.
    const double interval = d.RecordingIntervalSeconds;
    if (!(interval == intervalSeen_)) {
        // Asked once a dive rather than once a sample (the floor is a library call).
        intervalSeen_ = interval;
        intervalFractional_ = interval > 0 && interval != std::floor(interval);
    }
    const bool fractional = intervalFractional_;
    double t = 0;
    if (!time.empty()) {
        if (fractional) {
            std::string precise;
            AppendFixedNumber(precise, time, 20, 9, '\0', separator);
            t = ReadDouble(precise, separator) * 60;
        } else {
            t = Truncate(minutes * 60 + 0.5);
        }
    }

    // Fillers close a gap in the recording, so that each sample lands at the index its time calls for. Times
    // of a fractional interval are written rounded: a gap is one of more than half an interval.
    const double slack = fractional ? interval / 2 : 0;
    while (lastSampleTime_ + interval < t - slack && sampleIndex_ < kMaxSampleIndex) {
        NewRunRow(d);
        AddEntry(kDepthChannel, lastDepthEntry_);
        AddEntry(kTemperatureChannel, lastTemperature_);
        AddEntry(kMainPressureChannel, lastMainPressure_);
        AddEntry(kDiluentPressureChannel, lastDiluentPressure_);
        AddEntry(kGasSwitchChannel, lastGasSwitch_);
        AddEntry(kMainVolumeChannel, lastMainVolume_);
        lastSampleTime_ = fractional ? lastSampleTime_ + interval : Truncate(lastSampleTime_ + interval);
        AddEntry(kTimeChannel, Fixed(lastSampleTime_ / 60.0, 9, 2, ""));
        ++sampleIndex_;
    }
    NewRunRow(d);

    if (!IntervalMismatch) {
        OweDiveLabel(true);
        const double expected =
            fractional ? interval * sampleIndex_ + slack : Truncate(interval) * static_cast<double>(sampleIndex_);
        const bool misfit = (sampleIndex_ == 0 && !time.empty() && TextToFloat(std::string(time)) > 0) ||
                            (sampleIndex_ > 0 && t > expected);
        if (misfit) {
            IntervalMismatch = true;
            IntervalProblemsText.append(DiveLabel(true)).append(time).append("' ");
        }
    }

    const std::string_view depth = SampleField(s, 2);
    s.Set(1, depth);

    const bool profiled = !time.empty() && !depth.empty();
    if (profiled) {
        AddEntry(kTimeChannel, timeFixed);
        const Dl7UnitFactors& unit = depthUnit_;
        float value = 0;
        if (unit.Converts) {
            ConvertDepth(depth, value);
        } else if (!UsualDepthEntry(depth, separator, lastDepthEntry_, value)) {
            value = ReadFloat(depth, separator);
            lastDepthEntry_.clear();
            AppendFixedNumber(lastDepthEntry_, depth, 7, 2, ',', separator);
        }
        const std::string& entry = lastDepthEntry_;
        AddEntry(kDepthChannel, entry);

        const float change = static_cast<float>(unit.Apply(static_cast<double>(value) - previousDepth_));
        OweDiveLabel(false);

        if (change == 0) {
            ++equalDepthRun_;
            ++equalDepthCount_;
        } else {
            // A run is named when its depth changes, from the fifth sample at one depth on.
            if (sampleIndex_ > 0 && equalDepthRun_ > 3 && previousDepth_ > 0) {
                ++IsoDepthReportCount;
                if (IsoDepthReportCount < 20) {
                    d.IsoDepthReport += "\n" + DiveLabel(false) + ", n. " + vcl::IntToStr(equalDepthRun_) +
                                        Pick({" ricorrenze di profondit\xE0", " iso depth spans", " profondeur fixe"}) +
                                        "=" + Fixed(unit.Apply(previousDepth_), 7, 2, ",") + "m" +
                                        Pick({" prima di", " before", " avant"}) + entry + "m (" + std::string(time) +
                                        "')";
                } else if (IsoDepthReportCount == 20) {
                    d.IsoDepthReport += "\n...";
                }
            }
            equalDepthRun_ = 0;
        }

        const float jump = std::fabs(change);
        if (jump > 15.31f && sampleIndex_ > 1) {
            ProfileProblemsText += "\n" + DiveLabel(false) +
                                   Pick({", salto di profondit\xE0 eccessivo a ", ", excessive depth jumping to ",
                                         ", profondeur excessive sautant \xE0 "}) +
                                   std::string(time) + "'= " + Fixed(jump, 6, 2, ".") + "m";
            ProfileProblem = true;
        }
        const double elapsed = t - lastRealSampleTime_;
        const float speed = elapsed > 0 ? static_cast<float>(jump / (elapsed * (1.0 / 60))) : 0.0f;
        if (speed > 62.52f && sampleIndex_ > 1) {
            ProfileProblemsText +=
                "\n" + DiveLabel(false) +
                Pick({", velocit\xE0 eccessiva a ", ", overspeed jumping to ", ", vitesse excessive sautant \xE0 "}) +
                std::string(time) + "'= " + Fixed(speed, 6, 2, ".") + "m/'";
            ProfileProblem = true;
        }

        previousDepth_ = value;
        lastSampleTime_ = t;
        lastRealSampleTime_ = t;
    }

    const bool counted = ReadGasSwitch(index, s);
    ReadSampleGasAndTank(s, counted);

    // The XML copy holds the counted dives only: a surplus dive's samples are not kept.
    if (keepXmlSamples_ && diveIndex_ < kMaxDives) {
        d.XmlSamples.push_back({s.Line, profiled ? timeFixed : std::string(),
                                profiled ? lastDepthEntry_ : std::string(), lastGasSwitch_, lastTemperature_,
                                lastMainPressure_, lastDiluentPressure_, lastMainVolume_});
    }
}

// ---- Sample lines: gas switches, temperature, pressures and volume ----

namespace {

// The name of a gas in the mixture list, from its code formatted with 6 decimals (" 2.320000" is EAN32).
std::string GasName(const std::string& f) {
    auto starts = [&f](const char* prefix) {
        return f.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
    };
    if (starts(" 1.21"))
        return Pick({"Aria", "Air", "Air"});
    if (starts(" 1.99") || starts(" 2.99"))
        return Pick({"Ossigeno", "Oxygen", "Oxygene"});
    if (starts(" 2."))
        return "EAN" + vcl::Copy(f, 4, 2);
    if (starts("13."))
        return "Nitrox";
    if (starts(" 3.") || starts(" 4.") || starts(" 5.") || starts("15."))
        return "Heliox";
    if (starts(" 6.") || starts(" 7.")) {
        // Trimix written as oxygen and helium in thousandths: the rest is nitrogen, in percent.
        const int oxygen = vcl::StrToInt(vcl::Copy(f, 4, 3));
        const int helium = vcl::StrToInt(vcl::Copy(f, 7, 3));
        std::string rest = vcl::IntToStr(static_cast<long long>((1000 - oxygen - helium) * 0.1));
        if (rest.size() < 2)
            rest.insert(0, 2 - rest.size(), ' ');
        return "TX" + vcl::Copy(f, 4, 2) + "/" + rest;
    }
    if (starts(" 8.") || starts(" 9.") || starts("10.") || starts("11.") || starts("12.") || starts("14."))
        return "Trimix";
    return f;
}

bool HasComponents(std::string_view field) {
    for (const char c : field)
        if (c == '^' || c == '&')
            return true;
    return false;
}

}  // namespace

bool KelDL7::ReadGasSwitch(int index, SampleTexts& s) {
    Dl7Dive& d = DiveSlot(diveIndex_);
    std::string_view code = SampleField(s, 3);
    if (code == "2.100")
        code = "1.99";
    s.Set(2, code);

    if (code.empty() || code == lastGasCode_) {
        sampleIsGasSwitch_ = false;
        return false;
    }
    std::string formatted;
    AppendFixedNumber(formatted, code, 9, 6, '.', lineSeparator_);
    if (lastGasSwitch_.empty())
        d.FirstGasSwitch = formatted;
    lastGasSwitch_ = formatted;
    sampleIsGasSwitch_ = true;
    lastGasCode_ = code;

    bool counted = false;
    // One recorder writes its gases without tanks of their own: its switches are not counted.
    if (gasesCounted_) {
        if (d.GasSwitchCount == kMaxGasSwitches) {
            GasSwitchesCut = true;
        } else {
            ++d.GasSwitchCount;
            GasSwitchSlot& slot = d.Slot(d.GasSwitchCount);
            // The line is rebuilt from its fields at the end of the block when it had no tank pressure.
            slot.LineHead.assign(1, '|');
            for (int k = 0; k < 3; ++k)
                slot.LineHead.append(s.Values[k]).append(1, '|');
            s.Counted = true;
            slot.LineIndex = index;
            slot.PressureText.clear();
            counted = true;
        }
    }
    if (d.GasSwitchCount > 1)
        d.MixtureList += ",";
    d.MixtureList += GasName(formatted) + "(" + std::string(s.Values[0]) + "')";
    return counted;
}

void KelDL7::ReadSampleGasAndTank(SampleTexts& s, bool counted) {
    Dl7Dive& d = DiveSlot(diveIndex_);
    GasSwitchSlot& slot = d.Slot(d.GasSwitchCount);

    if (s.Plain) {
        std::copy(s.Fields.begin() + 4, s.Fields.begin() + 9, s.Values.begin() + 3);
        s.Stored = 8;
    } else {
        for (int f = 4; f <= 8; ++f)
            s.Set(f - 1, SampleField(s, f));
    }
    const std::string_view temperature = s.Values[7];
    if (counted) {
        for (int k = 3; k <= 7; ++k)
            slot.LineHead.append(s.Values[k]).append(1, '|');
    }

    if (!temperature.empty()) {
        if (temperatureConverts_)
            s.SetOwn(7, ToCelsius(std::string(temperature), Header.TemperatureUnit));
        const std::string& entry = ChannelEntry(temperatureEntries_, s.Values[7]).Entry;
        if (lastTemperature_.empty())
            d.FirstTemperature = entry;
        if (!SameText(lastTemperature_, entry))  // the entry seldom changes from one sample to the next
            AssignEntry(lastTemperature_, entry);
    }

    const std::string_view field9 = s.Fields[9];
    if (!HasComponents(field9)) {
        s.Set(8, field9 == "\"\"" ? std::string_view() : field9);
        s.Set(9, {});
        s.Set(10, {});
    } else {
        Tokens.SplitComponents(std::string(field9));
        s.SplitHere = true;
        for (int k = 0; k < 3; ++k)
            s.SetOwn(8 + k, Tokens.Components[1 + k]);
    }
    if (counted) {
        slot.LineHead.append(s.Values[8]);
        if (!s.Values[9].empty())
            slot.LineHead.append(1, '^').append(s.Values[9]);
        if (!s.Values[10].empty())
            slot.LineHead.append(1, '^').append(s.Values[10]);
        slot.LineHead += "|";
    }

    // A tank pressure that is not a plain positive number counts as absent. A short text of digits and at most
    // one mark is positive when a digit is not 0; any other is read.
    const char separator = lineSeparator_;
    std::string_view raw = SampleField(s, 10);
    int marks = 0;
    bool nonZero = false;
    for (const char c : raw) {
        if (c == '.' || c == ',') {
            ++marks;
        } else if (c < '0' || c > '9') {
            raw = {};
            break;
        } else {
            nonZero |= c != '0';
        }
    }
    const bool plain = marks <= 1 && raw.size() <= 8 && raw.size() > static_cast<size_t>(marks) &&
                       (separator == '.' || separator == ',');
    if (!raw.empty() && !(plain ? nonZero : ReadFloat(raw, separator) > 0))
        raw = {};
    s.Set(11, raw);
    if (counted) {
        if (raw.empty())
            slot.PressureText = "9999|";
        else
            slot.PressureText.assign(raw).append(1, '|');
    }
    if (!raw.empty()) {
        if (pressureUnit_.Converts)
            s.SetOwn(11, Fixed(pressureUnit_.Apply(ReadFloat(raw, separator)), 6, 1, ","));
        FixedEntry& pressure = ChannelEntry(pressureEntries_, s.Values[11]);
        const std::string& p = pressure.Entry;
        if (lastMainPressure_.empty())
            d.FirstMainPressure = p;
        if (!SameText(lastMainPressure_, p))
            AssignEntry(lastMainPressure_, p);
        if (!pressure.HasValue) {
            pressure.Value = ReadFloat(p, separator);
            pressure.HasValue = true;
        }
        // The reading the tank's slot holds already changes nothing (see SteadyTank).
        const bool steady = steadyTank_.Slot == &slot &&
                            steadyTank_.Bits == std::bit_cast<std::uint32_t>(pressure.Value) &&
                            steadyTank_.Switches == d.GasSwitchCount && steadyTank_.Separator == separator;
        if (!steady)
            TrackTank(slot, raw, p, pressure.Value, s.Values[0]);
    }

    const std::string_view diluent = SampleField(s, 11);
    s.Set(12, diluent);
    if (counted)
        slot.LineTail.assign(diluent).append(1, '|');
    if (!diluent.empty()) {
        std::string entry;
        AppendFixedNumber(entry, diluent, 6, 1, ',', separator);
        if (lastDiluentPressure_.empty())
            d.FirstDiluentPressure = entry;
        lastDiluentPressure_ = entry;
    }

    if (s.Plain) {
        std::copy(s.Fields.begin() + 12, s.Fields.begin() + 15, s.Values.begin() + 13);
        s.Stored = 16;
    } else {
        for (int f = 12; f <= 14; ++f)
            s.Set(f + 1, SampleField(s, f));
    }
    if (counted) {
        for (int k = 13; k <= 15; ++k)
            slot.LineTail.append(s.Values[k]).append(1, '|');
    }

    const std::string_view volume = SampleField(s, 15);
    s.Set(16, volume);
    if (!volume.empty() && !d.MixtureList.empty()) {
        d.MixtureList.append(volume).append(Header.TankVolumeUnit);
        if (gasesCounted_ && diveIndex_ < kDiveSlots && d.GasSwitchCount < kTankVolumeSlots)
            tables_.GasSwitchTankVolumes[diveIndex_][d.GasSwitchCount] = volume;
    }
    if (counted)
        slot.LineTail.append(volume).append(1, '|');
    if (!volume.empty()) {
        // A tank named by its cubic feet of gas holds the water the dive's first tank pressure measures it by.
        if (Header.TankVolumeUnit == "CF")
            s.SetOwn(16, Fixed(CubicFeetTankLitres(static_cast<double>(TextToFloat(std::string(volume))) * 28.32,
                                                   EntryNumber(d.FirstMainPressure)),
                               6, 1, ","));
        std::string entry;
        AppendFixedNumber(entry, s.Values[16], 6, 1, ',', separator);
        if (lastMainVolume_.empty())
            d.FirstMainVolume = entry;
        lastMainVolume_ = entry;
    }

    AddEntry(kTemperatureChannel, lastTemperature_);
    AddEntry(kMainPressureChannel, lastMainPressure_);
    AddEntry(kDiluentPressureChannel, lastDiluentPressure_);
    AddEntry(kGasSwitchChannel, lastGasSwitch_);
    AddEntry(kMainVolumeChannel, lastMainVolume_);
}

void KelDL7::TrackTank(GasSwitchSlot& slot, std::string_view raw, const std::string& p, float pressure,
                       std::string_view time) {
    Dl7Dive& d = DiveSlot(diveIndex_);
    const char separator = lineSeparator_;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(pressure);
    steadyTank_.Slot = nullptr;
    // What Fixed("0", 6, 1, ".") gives: nothing while the system's mark is unknown.
    static const std::string kZero = "   0.0", kNone;
    const std::string& zero = separator == '.' || separator == ',' ? kZero : kNone;
    // The start of a tank is its highest reading; its end the lowest since then.
    if (d.GasSwitchCount == 1) {
        if (d.FirstTankStartPressure.empty())
            d.FirstTankStartPressure = zero;
        if (pressure > 0 && pressure > ReadBackPressure(startPressure_, d.FirstTankStartPressure)) {
            AssignEntry(d.FirstTankStartPressure, p);
            d.FirstTankStartPressureText = raw;
            AssignEntry(d.FirstTankEndPressure, p);
            KnowReadBack(startPressure_, p, pressure);
            KnowReadBack(endPressure_, p, pressure);
        }
        if (d.FirstTankEndPressure.empty())
            d.FirstTankEndPressure = zero;
        if (pressure > 0 && pressure < ReadBackPressure(endPressure_, d.FirstTankEndPressure)) {
            AssignEntry(d.FirstTankEndPressure, p);
            KnowReadBack(endPressure_, p, pressure);
        }
        // The first tank's slot follows its texts, which seldom change from one sample to the next.
        if (!SameText(slot.GasStartPressure, d.FirstTankStartPressure))
            slot.GasStartPressure = d.FirstTankStartPressure;
        if (!SameText(slot.GasStartPressureText, d.FirstTankStartPressureText))
            slot.GasStartPressureText = d.FirstTankStartPressureText;
        if (!SameText(slot.GasEndPressure, d.FirstTankEndPressure))
            AssignEntry(slot.GasEndPressure, d.FirstTankEndPressure);
    } else {
        if (slot.GasStartPressure.empty())
            slot.GasStartPressure = zero;
        if (pressure > 0 && pressure > ReadBackPressure(startPressure_, slot.GasStartPressure)) {
            AssignEntry(slot.GasStartPressure, p);
            AssignEntry(slot.GasEndPressure, p);
            KnowReadBack(startPressure_, p, pressure);
            KnowReadBack(endPressure_, p, pressure);
        }
        if (pressure > 0 && !slot.GasEndPressure.empty() &&
            pressure < ReadBackPressure(endPressure_, slot.GasEndPressure)) {
            AssignEntry(slot.GasEndPressure, p);
            KnowReadBack(endPressure_, p, pressure);
        }
    }
    if (slot.GasEndPressure.empty())
        slot.GasEndPressure = zero;

    // A reading clearly (about 4 %) above the lowest since the tank's highest means the pressures rose again.
    const long double end = ReadBackPressure(endPressure_, slot.GasEndPressure);
    if (!(end < pressure - static_cast<long double>(pressure * 4.0f) * 0.01L)) {
        steadyTank_ = {&slot, d.GasSwitchCount, bits, separator};
        return;
    }
    if (diveIndex_ != TankPressureRiseDive) {
        ++TankPressureRiseCount;
        if (TankPressureRiseCount < 15) {
            TankPressureRiseDive = diveIndex_;
            TankPressureRiseReport += "\n" + DiveLabel(false) + " " + vcl::IntToStr(d.GasSwitchCount) +
                                      Pick({"\xB0 bombola, a ", "\xB0 tank, at ", "\xB0 bouteille, \xE0 "}) + " ";
        } else if (TankPressureRiseCount == 15) {
            TankPressureRiseReport += "\n...";
        }
    }
    if (!TankPressureRiseReport.empty() && TankPressureRiseReport.find("\n...") == std::string::npos)
        TankPressureRiseReport.append(time).append("' ").append(TrimLeft(Fixed(p, 6, 2, "."))).append("bar? ");
    TankPressureRiseFound = true;
}

// ---- Dive trailer ----

void KelDL7::ReadDiveTrailer(int index) {
    // The trailer follows its dive's block, so it belongs to the dive before the current index.
    Dl7Dive& d = DiveSlot(diveIndex_ - 1);
    steadyTank_.Slot = nullptr;
    d.DiveTrailerLineIndex = index;
    SplitLine();
    d.DiveTrailerExportSequence = Tokens.First(1);
    d.DiveTrailerInternalDiveSequence = Tokens.First(2);

    // The maximum depth is optional: an empty one stays empty.
    const std::string depthAsRead = Tokens.First(3);
    const Dl7UnitFactors& depthUnit = depthUnit_;
    d.MaximumDepth = depthUnit.Converts && !depthAsRead.empty()
                         ? Fixed(depthUnit.Apply(TextToFloat(depthAsRead)), 7, 2, ",")
                         : depthAsRead;
    d.MaximumDepthValue = depthAsRead.empty() ? -1 : depthUnit.Apply(DecimalValue(depthAsRead));

    d.ReachSurface = Tokens.First(4);
    d.ReachSurfaceSeconds = Dl7TimestampToSeconds(d.ReachSurface);
    d.DiveDurationSeconds = d.ReachSurfaceSeconds - d.LeaveSurfaceSeconds;

    const std::string temperatureAsRead = Tokens.First(5);
    d.MinWaterTemperature =
        temperatureAsRead.empty() ? temperatureAsRead : ToCelsius(temperatureAsRead, Header.TemperatureUnit);

    d.PressureDrop = Tokens.First(6);
    const std::string& sender = Header.NamespaceID;
    if (sender == "SUUa04") {
        const size_t unit = d.PressureDrop.find(" bar");
        if (unit != std::string::npos)
            d.PressureDrop.resize(unit);
    }

    // This sender's drop is taken from the first tank's readings; its line is rewritten in the file's units.
    if (sender == "PLGw01" && !d.FirstTankStartPressure.empty() && !d.FirstTankEndPressure.empty()) {
        const float start = TextToFloat(Fixed(d.FirstTankStartPressure, 6, 1, ","));
        const float end = TextToFloat(Fixed(d.FirstTankEndPressure, 6, 1, ","));
        if (start > end) {
            const Dl7UnitFactors& unit = pressureUnit_;
            const float dropInBar = start - end;
            const std::string drop =
                vcl::FloatToStr(unit.Converts ? static_cast<float>(dropInBar / unit.Apply(1.0)) : dropInBar);
            if (drop != d.PressureDrop) {
                d.PressureDrop = drop;
                // The line keeps its other texts as it had them.
                Dl7DiveTrailerFields repaired = d;
                repaired.MaximumDepth = depthAsRead;
                repaired.MinWaterTemperature = temperatureAsRead;
                lines_.Put(index, Dl7DiveSegmentLine("ZDT", kDiveTrailerFields, repaired));
                FirstTankDropCorrected = true;
            }
        }
    }

    // This sender's end pressure is taken from the start pressure and the drop when they disagree.
    if (sender == "USTw01" && !d.FirstTankStartPressure.empty() && !d.PressureDrop.empty()) {
        const float start = TextToFloat(d.FirstTankStartPressure);
        const float drop = TextToFloat(Fixed(d.PressureDrop, 6, 1, ","));
        if (start >= drop) {
            const std::string candidate = Fixed(start - drop, 6, 1, ",");
            if (d.FirstTankEndPressure.empty())
                d.FirstTankEndPressure = Fixed("0", 6, 1, ",");
            if (drop != start - TextToFloat(d.FirstTankEndPressure))
                d.FirstTankEndPressure = candidate;
        }
    }

    if (!d.MixtureList.empty()) {
        if (!d.FirstTankStartPressure.empty() && TextToFloat(d.FirstTankStartPressure) > 0 && d.GasSwitchCount >= 1 &&
            !d.FirstTankEndPressure.empty())
            tables_.Dl7FirstTankEndPressures[diveIndex_] = TextToFloat(d.FirstTankEndPressure);
        // Only dives with two or more counted gases keep a mixture list.
        if (d.GasSwitchCount == 1)
            d.MixtureList.clear();
    }
}

}  // namespace dl7
