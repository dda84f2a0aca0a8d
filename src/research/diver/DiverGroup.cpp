// The diver's group entry, his dive counters and the two values that travel to Italian around the session export.
#include <algorithm>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// Counts kept in the data block: a change below 0 stops at 0, a count never goes negative.
void ChangeCount(Subacqueo& diver, std::size_t slot, int change) {
    diver.Load();
    const int n = StoredTextToInt(diver.DataBlock[slot], "");
    diver.DataBlock[slot] = vcl::IntToStr(std::max(n + change, 0));
    diver.Changed = true;
    diver.Save();
}

}  // namespace

void Subacqueo::SetGroup(const std::string& group) {
    const Sessione session{Sessione::OpenOnly{}};
    const std::string& listFile = session.GroupsListFile;
    // A private buffer: the session window's list is redrawn from the file afterwards.
    vcl::TStringList lines;
    if (!listFile.empty() && vcl::FileExists(listFile))
        common::LoadStationLines(listFile, lines);
    // Only the diver's own line goes; a list that lacks it loses nothing.
    for (int i = 0; i < lines.Count(); ++i) {
        if (vcl::AnsiSameText(lines[i], ListEntry)) {
            lines.Delete(i);
            break;
        }
    }
    DataBlock[0] = group;
    Changed = true;
    ListEntry = DataBlock[0] + " " + DiverKey;
    State().Diver.CurrentListEntry = ListEntry;
    lines.Add(ListEntry);
    if (!listFile.empty() && !lines.SaveToFile(listFile))
        ReportFileNotSaved(listFile);
    Save();
    if (GroupServices().RefreshDiverList)
        GroupServices().RefreshDiverList();
    else
        NoWindowInstalled("RefreshDiverList");
}

void Subacqueo::IncrementDiveCount() {
    ChangeCount(*this, 1, +1);
}

void Subacqueo::DecrementDiveCount() {
    ChangeCount(*this, 1, -1);
}

void Subacqueo::IncrementDoneDiveCount() {
    ChangeCount(*this, 2, +1);
}

void Subacqueo::DecrementDoneDiveCount() {
    ChangeCount(*this, 2, -1);
}

void Subacqueo::StoreFacts(const DataBlockFacts& facts) {
    if (!facts.Any())
        return;
    Load();
    if (facts.DoneDives != 0)
        DataBlock[2] = vcl::IntToStr(std::max(StoredTextToInt(DataBlock[2], "") + facts.DoneDives, 0));
    if (facts.DayFormPending)
        DataBlock[8] = "1";
    Changed = true;
    Save();
}

void Subacqueo::TranslateValuesToItalian() {
    values[5] = TranslateToItalian(values[5]);
    values[20] = TranslateToItalian(values[20]);
    Save();
}

void Subacqueo::TranslateValuesToCurrent() {
    values[5] = TranslateToCurrent(values[5]);
    values[20] = TranslateToCurrent(values[20]);
    Save();
}

}  // namespace research
