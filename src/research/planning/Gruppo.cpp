/*
 * Keeps a group of divers in step with its record file in the session folder. Opening a group
 * fills the field table with defaults, lets an existing file replace them, and publishes the
 * member count in the shared selection. Adding, removing and joining names each read the file
 * again first; the first two then change the table and write the whole line back. Value 2 holds
 * the member count as text and member k sits in value k + 2. The diver to add or remove comes from
 * the shared diver slots.
 */
#include "research/planning/Gruppo.h"

#include <algorithm>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace research {

std::string ThreeDigitNumber(long long number) {
    const std::string text = "000" + vcl::IntToStr(number);
    return text.substr(text.size() - 3);
}

Gruppo::Gruppo(int number) {
    Open(number, true);
}

Gruppo::Gruppo(int number, MemberAddedAtOnce) {
    Open(number, false);
}

void Gruppo::Open(int number, bool writeNewGroup) {
    // Only an open session has groups: building one never starts a session.
    const Sessione session{Sessione::OpenOnly{}};
    table.fieldCount = kGroupFieldCount;
    const Text3 captions[kGroupFieldCount] = {
        {"Nome del gruppo", "Group name", "Nom du groupe"},
        {"Data e ora di creazione", "Date and time of the creation", "Date et heure de création"},
        {"Numero dei componenti", "Components number", "Nombre de participants"}};
    for (int i = 0; i < kGroupFieldCount; ++i) {
        table.captions[i] = Slots(captions[i]);
        table.shown[i] = 1;
        table.tabPositions[i] = static_cast<std::int16_t>(i);
    }
    NowTexts();
    table.values[1] = shared::State().DateTimeTexts.FileNameStamp;
    table.values[0] = ThreeDigitNumber(number);
    table.values[2] = "0";
    GroupNumber = table.values[0];
    MemberCount = StoredTextToInt(table.values[2], "");
    // Without a loaded session and its folder the path stays empty, and Load, Save and DeleteFile
    // then do nothing: the group lives in memory.
    if (session.Loaded && !session.SessionFolder.empty())
        RecordFile = session.SessionFolder + "/Gruppo " + table.values[0] + ".txt";
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        Load();
        // The defaults above were taken before the load, so both members are read again from the
        // stored values.
        GroupNumber = table.values[0];
        MemberCount = StoredTextToInt(table.values[2], "");
    } else if (writeNewGroup) {
        Save();
    }
    Selection().SelectedDiverCount = vcl::IntToStr(MemberCount);
}

void Gruppo::Load() {
    if (!RecordFile.empty())
        LoadRecordFile(RecordFile, table.values, RecordLineForm::Unquoted, RecordTake::FirstLine);
}

void Gruppo::Save() {
    if (RecordFile.empty())
        return;
    // The tail length comes from MemberCount, not from the text in value 2, so a caller has to
    // bring both up to date before saving.
    const int tail = std::clamp(MemberCount, 0, kMaxGroupMembers);
    if (!WriteRecordFile(RecordFile, BuildRecordLine(table.values, kGroupFieldCount, RecordLineForm::Unquoted, tail)))
        ReportFileNotSaved(RecordFile);
}

void Gruppo::DeleteFile() {
    if (!RecordFile.empty() && vcl::FileExists(RecordFile))
        vcl::DeleteFile(RecordFile);
}

void Gruppo::AddDiver() {
    // Reading again picks up members that another object of this group has written since this one
    // was opened.
    Load();
    const int n = StoredTextToInt(table.values[2], "");
    // A member is listed once: planning and the closing count the group's divers from this list.
    const std::string& key = shared::State().CurrentDiverSlots.DiverKey;
    for (int k = 1; k <= std::clamp(n, 0, kMaxGroupMembers); ++k)
        if (table.values[static_cast<std::size_t>(k + 2)] == key)
            return;
    // The tail ends at value 126: a 125th member would have no place in the line.
    if (n >= kMaxGroupMembers) {
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Il gruppo ha già 124 sub.", "The group already has 124 divers.",
                                 "Le groupe a déjà 124 plongeurs."}));
        return;
    }
    NowTexts();
    table.values[1] = shared::State().DateTimeTexts.FileNameStamp;
    table.values[2] = vcl::IntToStr(n + 1);
    MemberCount = StoredTextToInt(table.values[2], "");
    // The first free place follows the n members: with two of them in values 3 and 4, the new key
    // goes to value 5.
    table.values[static_cast<std::size_t>(std::max(n, 0) + kGroupFieldCount)] =
        shared::State().CurrentDiverSlots.DiverKey;
    Save();
    Subacqueo diver;
    diver.SetGroup(GroupNumber);
}

void Gruppo::RemoveDiver() {
    Load();
    const int n = std::clamp(StoredTextToInt(table.values[2], ""), 0, kMaxGroupMembers);
    const std::string& key = shared::State().CurrentDiverSlots.DiverKey;
    // Every entry of him goes: a group written twice with him by an earlier version keeps none.
    int kept = 0;
    // Packs the remaining keys towards the front in their order. With A, B, A, C and A leaving, B
    // moves to value 3 and C to value 4, `kept` ends at 2, and the loop below clears values 5 and
    // 6.
    for (int k = 1; k <= n; ++k) {
        std::string& member = table.values[static_cast<std::size_t>(k + 2)];
        if (member == key)
            continue;
        ++kept;
        if (kept != k)
            table.values[static_cast<std::size_t>(kept + 2)] = member;
    }
    // A diver who is not a member: the members and their count stay as they are.
    if (kept == n)
        return;
    for (int k = kept + 1; k <= n; ++k)
        table.values[static_cast<std::size_t>(k + 2)].clear();
    NowTexts();
    table.values[1] = shared::State().DateTimeTexts.FileNameStamp;
    table.values[2] = vcl::IntToStr(kept);
    MemberCount = kept;
    Save();
    Subacqueo diver;
    diver.SetGroup(GroupNumber);
}

void Gruppo::JoinMemberNames() {
    Load();
    const int n = std::clamp(StoredTextToInt(table.values[2], ""), 0, kMaxGroupMembers);
    DiverSelection& s = Selection();
    // Slots past n keep keys from an earlier selection, so readers must go by this count.
    s.SelectedDiverCount = vcl::IntToStr(n);
    for (int k = 1; k <= n; ++k)
        s.SelectedDiverKeys[static_cast<std::size_t>(k - 1)] = table.values[static_cast<std::size_t>(k + 2)];
    Planning().PlannedDiversText = JoinDisplayNames(s.SelectedDiverKeys.data(), n);
}

}  // namespace research
