/*
 * Builds the header lines of a DL7 file and puts them in front of the dives in an existing file.
 * CreateDl7FileHeader reads the file, unscrambles its lines if that option is on, has
 * WithDl7FileHeader replace the old header, scrambles the result and saves it after a backup. The
 * field tables decide which values are written and where, so a change of layout belongs there.
 * Copying the diver and scrambling go through hooks that other code installs; with no scrambling
 * hooks the lines pass as they are.
 */
#include "dl7/Dl7Header.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "common/DiveFileLimit.h"
#include "common/Locations.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7Syntax.h"
#include "dl7/HeaderFields.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;

namespace dl7 {

namespace {

using LineHook = std::function<std::string(const std::string&)>;

// Components joined by "^" as a DL7 field holds them; a field with nothing in it is written empty.
std::string Field(const std::vector<const std::string*>& components) {
    std::string field;
    // Remembers whether a component had text, since the separators alone would make the field look
    // filled: three empty components give "" and not "^^", while a lone second one among three
    // gives "^b^".
    bool any = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            field += "^";
        field += Dl7FieldText(*components[i]);
        any = any || !components[i]->empty();
    }
    return any ? field : std::string();
}

// The fields of a header segment's table that the writer writes, each followed by "|", from its first written
// field to its last; components stand at their places, those it does not write left empty between them.
template <class Group, class Whole, size_t N>
std::string WrittenFields(const Dl7HeaderField<Group, Whole> (&table)[N], const std::type_identity_t<Group>& values) {
    // Static, because the component lists hold pointers to it for the places that are not written.
    static const std::string kNone;
    // Field numbers start at 1, so 0 means that no written field was found yet. If none is found,
    // the loop below does not run and the result is empty.
    int first = 0, last = 0;
    for (const Dl7HeaderField<Group, Whole>& f : table)
        if (f.Written) {
            first = first == 0 || f.Field < first ? f.Field : first;
            last = f.Field > last ? f.Field : last;
        }
    std::string fields;
    // Goes by number and not by table order, so the table may list its fields in any order. A
    // number between first and last with no written entry still gives its "|", which keeps the
    // later fields in place.
    for (int field = first; field <= last && first > 0; ++field) {
        std::vector<const std::string*> components;
        for (const Dl7HeaderField<Group, Whole>& f : table) {
            if (!f.Written || f.Field != field)
                continue;
            // Component 0 means the whole field and takes the first place. A component 3 goes to
            // index 2, and the list grows to three with empty texts before it.
            const std::size_t at = f.Component == 0 ? 0 : static_cast<std::size_t>(f.Component - 1);
            if (components.size() <= at)
                components.resize(at + 1, &kNone);
            components[at] = &(values.*f.Member);
        }
        fields += Field(components) + "|";
    }
    return fields;
}

// A line shorter than three characters is compared as it is; substr does not throw here, as it
// starts at 0.
bool IsHeaderLine(const std::string& line) {
    return IsFileHeaderSegment(std::string_view(line).substr(0, 3));
}

}  // namespace

// The name must match exactly, with its spaces and asterisks. An unknown model gives an empty
// text, which Dl7HeaderLines takes as the sign to use the staged device.
std::string Dl7DeviceCode(const std::string& model) {
    static const std::pair<const char*, const char*> kDevices[] = {
        {"Aladin Air", "UWAa2C"},
        {"Aladin Sport", "UWAa3E"},
        {"Aladin Pro", "ALA102"},
        {"Aladin Air X", "UWAa54"},
        {"Mares Genius", "MAR103"},
        {"Aladin Air X 02", "ALA101"},
        {"Citizen Hyper Aqualand", "CIT101"},
        {"Mares Guardian", "MAR101"},
        {"Aladin Air X Nitrox **", "UWAaF4"},
        {"Aladin Pro Nitrox **", "ALA103"},
    };
    for (const auto& [name, code] : kDevices)
        if (model == name)
            return code;
    return {};
}

std::vector<std::string> Dl7HeaderLines(const Dl7HeaderInputs& in, const ImportStaging& h, bool withDiver) {
    std::vector<std::string> lines;
    // Only the installation's first six characters are written.
    Dl7FileHeaderFields fsh;
    fsh.NamespaceID = "PLGw01";
    fsh.UniversalID = in.InstallationIdentifier.substr(0, 6);
    fsh.UniversalIDtype = "HD";
    fsh.Messagetype = "ZXL";
    fsh.FileCreationDateTime = in.Moment + in.GmtOffset;
    // The separator characters are written by hand, outside the field table. The doubled backslash
    // is one character in the line.
    lines.push_back("FSH|^~\\&{}|" + WrittenFields(kFileHeaderFields, fsh));

    // The program writes its own units; the device is the current dive's, else the staged one.
    Dl7RecorderFields zrh;
    const std::string code = Dl7DeviceCode(in.DiveComputerModel);
    zrh.RecordingDiveComputer = code.empty() ? h.RecordingDiveComputer : code;
    zrh.RecordingDiveComputerSerialNumber = h.RecordingDiveComputerSerialNumber;
    zrh.DepthPressureUnit = "MFWG";
    zrh.AltitudeUnit = "ThM";
    zrh.TemperatureUnit = "C";
    zrh.TankPressureUnit = "bar";
    zrh.TankVolumeUnit = "L";
    lines.push_back("ZRH|^~\\&{}|" + WrittenFields(kRecorderFields, zrh));

    // Without a diver every field is written empty.
    static const Dl7DiverIdentityFields kNoIdentity;
    static const Dl7DiverAddressFields kNoAddress;
    static const Dl7DiverAnamnesisFields kNoAnamnesis;
    // Both branches are references to the same base type, so the diver's group is read in place
    // and not copied.
    const Dl7DiverIdentityFields& identity = withDiver ? static_cast<const Dl7DiverIdentityFields&>(h) : kNoIdentity;
    const Dl7DiverAddressFields& address = withDiver ? static_cast<const Dl7DiverAddressFields&>(h) : kNoAddress;
    const Dl7DiverAnamnesisFields& anamnesis =
        withDiver ? static_cast<const Dl7DiverAnamnesisFields&>(h) : kNoAnamnesis;
    lines.push_back("ZPD|" + WrittenFields(kDiverIdentityFields, identity));
    lines.push_back("ZPA|" + WrittenFields(kDiverAddressFields, address));

    std::string ada = "ADA|" + WrittenFields(kAnamnesisFields, anamnesis);
    // Each condition adds its "|" even when nothing is written for it, so the conditions and
    // medications after it keep their field numbers.
    for (const Dl7Condition& c : anamnesis.Conditions) {
        // Written only for a condition the diver has or had; its date alone says nothing. Today's mark is written
        // as "1" whatever its text.
        if (!c.InPast.empty() || !c.Today.empty())
            for (const Dl7ConditionComponent& k : kConditionComponents) {
                const std::string& value = c.*k.Member;
                if (k.Component > 1)
                    ada += "^";
                ada += k.Member != &Dl7Condition::Today ? Dl7FieldText(value) : value.empty() ? "" : "1";
            }
        ada += "|";
    }
    for (const std::string& medication : anamnesis.Medications)
        ada += Dl7FieldText(medication) + "|";
    lines.push_back(ada);
    lines.push_back("ZAR{Quorvatek Pelagor version " + in.ProgramVersion +
                    " DL7 (level 3) export file containing dives}");
    return lines;
}

// The hook is a static inside the function, so it exists before its first use by any source file.
// The first call also registers a reset that empties it; the second static makes that happen once.
std::function<bool(ImportStaging&)>& CopyCurrentDiverToDl7Header() {
    static std::function<bool(ImportStaging&)> hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

std::function<std::string(const std::string&)>& Dl7LineScrambler() {
    static LineHook hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

std::function<std::string(const std::string&)>& Dl7LineUnscrambler() {
    static LineHook hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

// Looks at the first four characters as a right-aligned number: spaces, then at most one minus,
// then digits up to the fourth place. "  12" and " -12" pass; "12 3", "   -" and a segment name
// such as "FSH|" do not.
bool Dl7LineMayBeScrambled(std::string_view line) {
    if (line.size() < 4)
        return false;
    std::size_t at = 0;
    while (at < 4 && line[at] == ' ')
        ++at;
    if (at < 4 && line[at] == '-')
        ++at;
    if (at == 4)
        return false;
    for (; at < 4; ++at)
        if (line[at] < '0' || line[at] > '9')
            return false;
    return true;
}

// An existing .bkp counts as done and is not replaced, so later changes keep the earlier copy.
bool BackupBeforeFirstChange(const std::string& fileName) {
    const std::string backup = vcl::ChangeFileExt(fileName, ".bkp");
    return vcl::FileExists(backup) || CopyFileToBackup(fileName);
}

std::vector<std::string> WithDl7FileHeader(const std::vector<std::string>& plainLines, const Dl7HeaderInputs& in,
                                           ImportStaging& header) {
    bool withDiver = false;
    if (!shared::State().CurrentDiverSlots.DiverKey.empty()) {
        // The hook fills the staged header, so it must run before Dl7HeaderLines reads it. Without
        // a current diver or a hook, or when the hook returns false, the diver's fields are
        // written empty.
        if (CopyCurrentDiverToDl7Header())
            withDiver = CopyCurrentDiverToDl7Header()(header);
        else
            NoWindowInstalled("Subacqueo::CopyToDl7Fields");
    }
    std::vector<std::string> lines = Dl7HeaderLines(in, header, withDiver);
    // The header goes in front once: one already there (before the first dive) is dropped.
    bool inHeader = true;
    for (const std::string& line : plainLines) {
        if (line.empty())
            continue;
        // The first dive ends the header part for good: from there on, a line with a header
        // segment's name is kept. Before it, lines of other segments are kept too.
        if (line.rfind("ZDH", 0) == 0)
            inHeader = false;
        if (inHeader && IsHeaderLine(line))
            continue;
        lines.push_back(line);
    }
    return lines;
}

bool CreateDl7FileHeader(const std::string& fileName, const Dl7HeaderInputs& in, ImportStaging& header) {
    // A file that does not exist yet needs no header added and counts as success.
    if (!vcl::FileExists(fileName))
        return true;
    const bool scramble = shared::State().OptionFlags.ScrambleDl7;
    vcl::TStringList file;
    // The French text is split after \xE9 because a hex escape takes in all hex digits that
    // follow, and the "e" of "es" would become part of it.
    const Text3 failed{"Non \xE8 stato possibile aggiungere dati a questo file in formato KelDL7 livello 3.",
                       "It is not possible in order to add data in this file in KelDL7 level 3 format.",
                       "L'ajout de donn\xE9"
                       "es \xE0 ce fichier au format KelDL7 niveau 3 est impossible."};
    // A file past the size of any dive file is refused unread (and so left as it is).
    if (DiveFileTooLarge(fileName))
        return false;
    if (!file.LoadFromFile(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, failed));
        return false;
    }
    std::vector<std::string> plain;
    // Unscrambling comes first, because WithDl7FileHeader finds the old header and the first dive
    // by their plain segment names.
    for (const std::string& stored : file.Lines())
        plain.push_back(scramble && Dl7LineUnscrambler() ? Dl7LineUnscrambler()(stored) : stored);
    vcl::TStringList out;
    for (const std::string& line : WithDl7FileHeader(plain, in, header))
        out.Add(scramble && Dl7LineScrambler() ? Dl7LineScrambler()(line) : line);
    // The order matters: if the backup fails, the save is not tried and the file stays as it was.
    if (!BackupBeforeFirstChange(fileName) || !out.SaveToFile(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, failed));
        return false;
    }
    return true;
}

}  // namespace dl7
