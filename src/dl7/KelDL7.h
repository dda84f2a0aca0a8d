#pragma once
// The reader of one DL7 file. Its constructor does the whole work on the lines its caller loaded: it keeps
// the file header, the diver and up to 50 dives (header, samples as profile channels, trailer), converts the
// file's units into the program's, checks each profile, repairs a few lines in place and reports every line
// it cannot convert ("Error KelDL7 in line " and the 0-based index), going on with the next. Afterwards the
// object is only read.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dl7/Dl7DiveSegments.h"
#include "dl7/Dl7Syntax.h"
#include "dl7/ReaderTables.h"

namespace vcl {
class TStrings;
}

namespace dl7 {

inline constexpr int kMaxDives = 50;
inline constexpr int kGasSwitchSlots = 100;  // slot 0 before the first counted switch, 1 to 98 counted
inline constexpr int kMaxGasSwitches = 98;
inline constexpr int kMaxSampleIndex = 3600;  // filler samples stop here

// The per-dive profile: one fixed-width entry per sample in each text.
struct ProfileChannels {
    std::string Time;             // 9 characters: minutes, 2 decimals, the system's mark
    std::string Depth;            // 7 characters: metres of fresh water, 2 decimals, ","
    std::string Temperature;      // 6 characters, degrees Celsius
    std::string MainPressure;     // 6 characters, bar
    std::string DiluentPressure;  // 6 characters
    std::string GasSwitch;        // 9 characters, the gas code with 6 decimals
    std::string MainVolume;       // 6 characters, litres
};

// One sample line as the XML copy of the file writes it: the line as read and the channel entries of its own
// sample (the Time and Depth entries empty when the line had no time or depth).
struct Dl7XmlSample {
    std::string Line, Time, Depth, GasSwitch, Temperature, MainPressure, DiluentPressure, MainVolume;
};

// One gas switch of a dive: the pieces its sample line is rebuilt from at the end of the block, and the
// pressures of its tank.
struct GasSwitchSlot {
    int LineIndex = 0;
    std::string LineText;
    std::string LineHead;      // the fields before the main pressure, each followed by "|"
    std::string PressureText;  // the main pressure and "|", or "9999|" when the line had none
    std::string LineTail;      // the fields after it
    std::string GasStartPressure;
    std::string GasStartPressureText;  // as the file writes it; kept for the first gas only
    std::string GasEndPressure;
};

// One dive of the file. Its header, trailer and research-segment fields are the groups the import's staging
// area keeps alike (Dl7DiveSegments.h).
struct Dl7Dive : Dl7DiveHeaderFields, Dl7DiveTrailerFields, Dl7DiveResearchFields {
    // Every member has its own initializer. A constructor of its own keeps a dive (some 7 KB) from being zeroed
    // byte by byte before its members are made.
    Dl7Dive() {}

    float RecordingIntervalSeconds = 0;  // 0 when the interval was not recognised
    double LeaveSurfaceSeconds = 0;
    double SurfaceIntervalSeconds = 0;
    int LastSampleIndex = 0;  // samples and fillers minus 1; -1 for an empty block
    int SampleBlockLine = 0;  // index of the line after "ZDP{"
    // The trailer's maximum depth in metres of fresh water from the decimal the file wrote, not from the entry cut
    // to the centimetre after a unit's conversion; -1 when the trailer has none.
    double MaximumDepthValue = -1;

    ProfileChannels Channels;
    std::string FirstTemperature, FirstMainPressure, FirstDiluentPressure, FirstGasSwitch, FirstMainVolume;
    std::string LastMainPressure, LastDiluentPressure, LastGasSwitch;
    std::string IsoDepthReport;

    // The last sample line's fields.
    std::string SampleTimeText, SampleDepthText, GasSwitch, SampleField4, SampleField5, SampleField6, SampleField7,
        Temperature, SampleField9Comp1, SampleField9Comp2, SampleField9Comp3, MainPressure, DiluentPressure,
        SampleField12, SampleField13, SampleField14, MainVolume;

    // Gas switches and tanks.
    int GasSwitchCount = 0;
    std::string FirstTankStartPressure, FirstTankStartPressureText, FirstTankEndPressure;
    std::string MixtureList;  // e.g. Aria(0.00')12L,EAN32(25.50')

    // Where the trailer ZDT stood, and the times read from it.
    int DiveTrailerLineIndex = 0;
    double ReachSurfaceSeconds = 0;
    double DiveDurationSeconds = 0;

    // Safety and outcome ZSR, fields 13 to 19: only from the senders that write them.
    std::string SafetyExtra1, SafetyExtra2, SafetyExtra3, SafetyExtra4, SafetyExtra5, SafetyExtra6, SafetyExtra7;

    // Kept only while the read file is to be written as XML.
    std::vector<Dl7XmlSample> XmlSamples;

    // Slots 0 to 99, made on first use: most dives never switch gas. A slot not made reads as an empty one.
    GasSwitchSlot& Slot(int n) {
        // Asked at every sample: a slot made already is at hand.
        const size_t index = static_cast<size_t>(n);
        return index < slots_.size() ? slots_[index] : MakeSlot(n);
    }
    const GasSwitchSlot& Slot(int n) const;
    int SlotsMade() const { return static_cast<int>(slots_.size()); }

private:
    GasSwitchSlot& MakeSlot(int n);
    std::vector<GasSwitchSlot> slots_;
};

// File header FSH, recording header ZRH and the application's reserved text ZAR.
// The groups of the file and diver headers are the reader's and the staging area's alike, which takes them over
// whole.
struct Dl7FileHeaderFields {
    std::string NamespaceID, UniversalID, UniversalIDtype, Messagetype, ProcessingID, FileCreationDateTime, TimeZone,
        DegreeOfPrecision;
};
struct Dl7RecorderFields {
    std::string RecordingDiveComputer, RecordingDiveComputerSerialNumber, DepthPressureUnit, AltitudeUnit,
        TemperatureUnit, TankPressureUnit, TankVolumeUnit;
};

struct Dl7FileHeader : Dl7FileHeaderFields, Dl7RecorderFields {
    std::string FileHeaderField5;
    std::string ApplicationReserved;
};

// One of the nineteen conditions of the anamnesis ADA (fields 4 to 22).
struct Dl7Condition {
    std::string InPast, Today, Date;
};
inline constexpr int kConditions = 19;
inline constexpr int kMedicationClasses = 15;

// The diver's identification ZPD: fields 1 to 10, and the certification fields 13 and 14 of the senders that
// write them.
struct Dl7DiverIdentityFields {
    std::string DiverExternalIdID, DiverExternalIdCheckDigit, DiverExternalIdCodeIdentifying,
        DiverExternalIdAssigningAutority, DiverExternalIdIdentifierTypeCode, DiverInternalIdID,
        DiverInternalIdIdentifierTypeCode, DiverDivingLicenseNumber, DiverDivingLicenseAgency, DiverKelMemberNumber,
        DiverNameFamilyName, DiverNameGivenName, DiverNameMiddleInitial, DiverNameSuffix, DiverNamePrefix,
        DiverNameDegree, DiverAlias, DiverAlias2, DiverMothersMaidenName, DiverDateOfBirth, DiverBirthPlaceName,
        DiverBirthPlaceStateRegion, DiverBirthPlaceCountry, DiverSex;
    std::string DiverCertificationYear, DiverCertificationLevel;
};

// The diver's address ZPA.
struct Dl7DiverAddressFields {
    std::string DiverAddressStreet, DiverAddressStreet2, DiverAddressCity, DiverAddressStateProvince, DiverAddressZip,
        DiverAddressCountry, DiverAddresstType, DiverAddressOtherGeographicDesignation, DiverPhoneNumberHomeCountryCode,
        DiverPhoneNumberHomeAreaCityCode, DiverPhoneNumberHomeNumber, DiverPhoneNumberHomeExtension,
        DiverPhoneNumberHomeAnyText, DiverPhoneNumberBusinessCountryCode, DiverPhoneNumberBusinessAreaCityCode,
        DiverPhoneNumberBusinessNumber, DiverPhoneNumberBusinessExtension, DiverPhoneNumberBusinessAnyText,
        DiverEmailAddress, DiverPrimaryLanguage, DiverCitizenship;
};

// The diver's anamnesis ADA.
struct Dl7DiverAnamnesisFields {
    std::string BaseID, OperatorID, DiverAnamnesisModification;
    // Nothing, allergy, asthma, back pain, back surgery, cigarette smoking, diabetes, ear or sinus problem,
    // ear or sinus surgery, flu or cold, heart or blood pressure, joint or muscle pain, nervous system,
    // peripheral vascular, pregnancy, previous DCI, pulmonary, sea sickness, other.
    std::array<Dl7Condition, kConditions> Conditions;
    // ADA fields 23 to 37, one text per field as read: anti-allergy, antibiotic, anti-depressant,
    // anti-epileptic, anti-asthma, birth control, blood pressure, decongestant, anti-diarrhoea, anti-flu or cold,
    // heart and circulation, insulin, oral anti-diabetic, pain relief, other.
    std::array<std::string, kMedicationClasses> Medications;
};

// The diver: identification ZPD, address ZPA, anamnesis ADA.
struct Dl7Diver : Dl7DiverIdentityFields, Dl7DiverAddressFields, Dl7DiverAnamnesisFields {
    // ZPD fields 11 to 19 but 13 and 14: only from the senders that write them.
    std::string DiverWeight, DiverWeightUnit, DiverHeight, DiverHeightUnit, DiverResearchField15, DiverResearchField16,
        DiverResearchField17, DiverResearchField18, DiverSmokerFlag;
};
inline constexpr int kSmokingCondition = 5;  // ADA field 9

// Factors applied one after the other to a value in a file's unit to give it in the program's; none (and
// `Converts` false) when it is in the program's unit already.
struct Dl7UnitFactors {
    double F[3] = {1, 1, 1};
    bool Converts = false;
    double Apply(double v) const { return v * F[0] * F[1] * F[2]; }
};

class KelDL7 {
public:
    // Reads `lines`, the DL7 file `fileName` as its caller loaded it (one segment per line); repaired gas-switch
    // and trailer lines are written back into them. Fills dl7::State().ReaderTables for the DL7 writers.
    KelDL7(const std::string& fileName, vcl::TStrings& lines);
    KelDL7(const KelDL7&) = delete;
    KelDL7& operator=(const KelDL7&) = delete;

    std::string FileName;
    std::string FileExtension;
    std::string Level;  // "1" for .zxu, "3" for .zxl, else "2"
    bool OwnRecording = false;
    int DiveCount = 0;

    Dl7FileHeader Header;
    Dl7Diver Diver;
    // The slots the file filled: dives 0 to DiveCount - 1 and, after a file of more than 50, the slot that takes
    // every surplus dive. A slot is made when the parse first reaches it (most files hold a few dives of the
    // 51 slots), and a deque keeps the dives made in their place while later ones are made.
    std::deque<Dl7Dive> Dives;
    // Slot `n` of kDiveSlots; a slot the file did not fill reads as an empty dive.
    const Dl7Dive& Dive(int n) const;

    // Reports of the whole parse, read by the dive-log import.
    std::string ProfileProblemsText, IntervalProblemsText, TankPressureRiseReport;
    int IsoDepthReportCount = 0;
    int TankPressureRiseCount = 0;
    int TankPressureRiseDive = -1;

    // Problem flags.
    bool GasSwitchLinesRepaired = false;
    bool FirstTankDropCorrected = false;
    bool TankPressureRiseFound = false;
    bool ManyEqualDepths = false;
    bool ProfileProblem = false;
    bool DiveOrderWrong = false;
    bool DiveOverlap = false;
    bool RecordingIntervalInvalid = false;
    bool IntervalMismatch = false;

    // Status flags.
    bool Valid = false;
    bool TooManyDives = false;
    bool GasSwitchesCut = false;

    Dl7Tokens Tokens;

    // The XML copy of the file, when one was made: its lines (Windows-1252, before the UTF-8 of the saved
    // document) and where it was saved (empty when it was not).
    std::vector<std::string> XmlDocument;
    std::string XmlFileName;

private:
    // Slot `n`, made (with those before it) when the parse first reaches it.
    Dl7Dive& DiveSlot(int n) {
        const size_t index = static_cast<size_t>(n);
        return index < Dives.size() ? Dives[index] : MakeDiveSlot(n);
    }
    Dl7Dive& MakeDiveSlot(int n);
    void ParseLine(int index);
    // Findings on dives that would otherwise be merged or left out without a word; lines are told from 1.
    void ReportHeaderWithoutSamples(int headerIndex, bool atEnd);
    void ReportUnclosedBlock(int headerIndex);
    void ReportEndWithoutTrailer(int lastIndex);
    void CheckLowerCaseSegment(int index);
    void ReadFileHeader();
    void ReadRecordingHeader();
    void ReadApplicationReserved();
    void ReadDiverIdentification();
    void ReadDiverAddress();
    void ReadDiverAnamnesis();
    void ReadDiveHeader();
    void StartSampleBlock(int index);
    void EndSampleBlock();
    void ReadSample(int index);
    struct SampleTexts;
    void ReadSampleLine(int index, SampleTexts& s);
    void ReadSampleGasAndTank(SampleTexts& s, bool counted);
    bool ReadGasSwitch(int index, SampleTexts& s);
    void TrackTank(GasSwitchSlot& slot, std::string_view raw, const std::string& pressure, float value,
                   std::string_view time);
    std::string_view SampleField(SampleTexts& s, int field);
    std::string_view SplitSampleField(SampleTexts& s, int field);
    // Splits the current line into the token buffers (every segment reader but the sample lines').
    void SplitLine();
    void ReadDiveTrailer(int index);
    // The dive-details, safety, additional-data, medication, link, Doppler and site segments of the dive
    // just closed.
    void ReadResearchSegments(int index);
    void ReadDiveDetails(Dl7Dive& dive);
    void ReadSafety(Dl7Dive& dive);
    void ReadAdditionalData(Dl7Dive& dive);
    void ExportDl7AsXml();
    void WriteXmlHeaderBlocks(const std::string& eventId);
    void WriteXmlDive(const Dl7Dive& dive, const std::string& eventId);
    // The blocks of the dive-details, safety, additional-data, medication, link, Doppler and site segments
    // join the dive's XML here, after its trailer.
    void WriteXmlResearchBlocks(const Dl7Dive& dive);
    void SaveXmlDocument();
    bool XmlWanted() const;

    vcl::TStrings& lines_;
    std::string currentLine_;
    Dl7ReaderTables& tables_;

    // Parse state.
    int diveIndex_ = 0;
    int headerLine_ = -1;  // a dive header whose sample block has not started yet
    bool diveEnded_ = false;
    bool inSampleBlock_ = false;
    int sampleIndex_ = -1;
    double lastSampleTime_ = 0;      // seconds; whole ones unless the interval has a fraction of a second
    double lastRealSampleTime_ = 0;  // the speed check measures between real samples, never over fillers
    float previousDepth_ = 0;
    double intervalSeen_ = -1;  // the recording interval whose fraction of a second intervalFractional_ tells
    bool intervalFractional_ = false;
    std::string lastDepthEntry_, timeEntry_;
    int equalDepthRun_ = 0;
    int equalDepthCount_ = 0;
    std::string lastTemperature_, lastMainPressure_, lastDiluentPressure_, lastGasSwitch_, lastMainVolume_;
    std::string lastGasCode_;
    bool sampleIsGasSwitch_ = false;
    bool keepXmlSamples_ = false;

    // Made again for every sample line otherwise: the dive's labels in the three languages (plain and
    // followed by a blank) and the tank pressures last read back as numbers.
    const std::string& DiveLabel(bool blankAfter);
    // The label the language slots are to hold once the line is read, without its text.
    void OweDiveLabel(bool blankAfter);
    void MakeDiveLabels();
    int labelDive_ = -1;
    std::array<std::string, 3> label_, labelBlank_;
    struct ReadBack {
        std::string Text;
        float Value = 0;
        char Separator = 0;
    };
    float ReadBackPressure(ReadBack& memo, const std::string& text);
    float ReadBackPressureAgain(ReadBack& memo, const std::string& text);
    void KnowReadBack(ReadBack& memo, const std::string& text, float value);
    ReadBack startPressure_, endPressure_;
    // The last tank reading that found no rise. Its tank's highest and lowest readings then hold it already, so
    // the same reading again in the same slot would change nothing and is passed over (most samples repeat the
    // pressure of the one before). Forgotten when a block starts or a trailer is read.
    struct SteadyTank {
        const GasSwitchSlot* Slot = nullptr;
        int Switches = 0;
        std::uint32_t Bits = 0;
        char Separator = 0;
    };
    SteadyTank steadyTank_;
    // The channel entries made from the temperature and tank pressure texts, kept by their text: a dive's
    // readings come back again and again. A text of up to eight characters is its own key (its bytes and size);
    // a longer one is made anew in the last slot.
    struct FixedEntry {
        std::uint64_t Key = 0;
        int Size = -1;  // the text's; -1 for a slot that holds none
        char Separator = 0;
        bool HasValue = false;  // Value is what the entry reads back as
        float Value = 0;
        std::string Entry;
    };
    static constexpr int kEntrySlots = 64;
    using EntryTable = std::array<FixedEntry, kEntrySlots + 1>;
    FixedEntry& ChannelEntry(EntryTable& table, std::string_view text);
    FixedEntry& NewChannelEntry(FixedEntry& slot, std::string_view text, std::uint64_t key);
    EntryTable temperatureEntries_, pressureEntries_;
    // The same for the depths of a file in another unit than the program's: the value read and the converted
    // entry. Forgotten when the recording header gives the units.
    struct DepthEntry {
        std::uint64_t Key = 0;
        float Value = 0;
        std::int8_t Size = -1;
        char Separator = 0;
        std::uint8_t EntrySize = 0;
        std::array<char, 15> Entry;
    };
    // Room for the depths of a dive to a hundred metres in tenths (a dive's few hundred, and those of the dives
    // after it).
    static constexpr int kDepthSlots = 1024;
    std::array<DepthEntry, kDepthSlots> depthEntries_;
    void ConvertDepth(std::string_view depth, float& value);
    // The system's decimal mark, read once a sample line.
    char lineSeparator_ = 0;
    // The recording header's units as the samples and trailers apply them, noted when the header is read (an empty
    // header converts nothing and gives every gas its tank).
    void NoteSampleUnits();
    Dl7UnitFactors depthUnit_, pressureUnit_;
    bool temperatureConverts_ = false;
    bool gasesCounted_ = true;

    // The texts of a sample line: the pieces of the line, and the texts converted from them, that the dive
    // keeps as its last sample's (SampleTimeText to MainVolume). They are written into the dive once, when
    // its block ends, the parse ends or a line fails, instead of for every line: only the last line's stay.
    struct SampleTexts {
        static constexpr int kValues = 17;
        std::string Line;
        std::array<std::string_view, kValues> Values;
        std::array<std::string, kValues> Own;     // values that are not a piece of the line as it stands
        std::array<std::string_view, 16> Fields;  // fields 0 to 15 of the line
        std::array<std::string, 16> Split;        // component 1 of a field with components
        int Stored = 0;                           // how many of Values the line reached, in their order
        int Dive = 0;
        int NextSlot = 0;             // the gas slot the line's head was built in while it was not counted
        bool Counted = false;         // the line opened a gas slot, and its head went there
        bool SplitHere = false;       // the line split a field into the token buffers' components
        unsigned WithComponents = 0;  // bit n: field n holds a component or subcomponent separator
        bool Plain = false;           // no field holds a separator or a double quote: each is its own value
        void Set(int k, std::string_view value) {
            Values[k] = value;
            Stored = k + 1;
        }
        void SetOwn(int k, std::string text) {
            Own[k] = std::move(text);
            Set(k, Own[k]);
        }
    };
    // The channel entries of the dive being read are gathered here and added to its channels in long runs (an
    // append of a few characters to a text is a library call or two); the runs go to the channels whenever the
    // dive's block starts or ends, another dive is read and when the parse ends, before anything reads them.
    enum ChannelIndex {
        kTimeChannel,
        kDepthChannel,
        kTemperatureChannel,
        kMainPressureChannel,
        kDiluentPressureChannel,
        kGasSwitchChannel,
        kMainVolumeChannel,
        kChannelCount
    };
    // A sample adds at most one entry to each channel, none wider than kRunEntry: the runs are told once a
    // sample (NewRunRow) whether they have room for it, and each entry is then copied as kRunEntry bytes, its
    // size moving the run on (a string's buffer always holds that many).
    static constexpr size_t kChannelRun = 2048;
    static constexpr size_t kRunEntry = 16;
    static constexpr int kRunRows = static_cast<int>(kChannelRun / kRunEntry);
    struct ChannelRun {
        size_t Used = 0;
        std::array<char, kChannelRun> Bytes;
    };
    std::array<ChannelRun, kChannelCount> channelRuns_;
    Dl7Dive* runDive_ = nullptr;
    int runRows_ = 0;
    // The lines of the block being read, and the channels given room for an entry of each: a channel gets it
    // when its first entries come, so that one the file leaves empty takes none.
    size_t blockLines_ = 0;
    unsigned roomMade_ = 0;
    void AppendRun(int channel);
    void NewRunRow(Dl7Dive& d);
    void StartRuns(Dl7Dive& d);
    void AddEntry(ChannelIndex channel, const std::string& entry);
    void AddLongEntry(ChannelIndex channel, const std::string& entry);
    void FlushChannels();
    std::array<SampleTexts, 2> sampleTexts_;
    int nextSampleTexts_ = 0;
    int pendingSampleTexts_ = -1;  // the last sample line read whole, not yet written into its dive
    void StoreSampleTexts(const SampleTexts& s, bool withHead);
    void StorePendingSample();
    // The dive's label the language slots are to hold, written when something may look at them.
    const std::array<std::string, 3>* owedSlots_ = nullptr;
    void SettleLanguageSlots();
    // Whether the token buffers still await the split of the last sample line, which the sample path reads
    // without them.
    bool tokensOwed_ = false;
    int tokensTexts_ = 0;
};

}  // namespace dl7
