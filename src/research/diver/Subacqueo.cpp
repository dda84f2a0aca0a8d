/*
 * Keeps one diver: the record line in the data folder, the tab-separated data block of the open
 * session, and what both say about completeness, password, validation and consent. The constructor
 * takes the key from the shared state, dresses the dialog, builds the file names and then loads
 * the record or prepares a new diver. Later changes go into a slot of DataBlock, set Changed and
 * end in Save or SaveDataBlock; Save writes the record first, then the block, then the vCard. Much
 * is mirrored into DiverState and the shared language slots, which the next text overwrites, so
 * the order of steps matters in many places.
 */
#include "research/diver/Subacqueo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverLines.h"
#include "research/diver/VCard.h"
#include "research/records/LineScrambler.h"
#include "research/records/ListedNames.h"
#include "research/records/NumberFields.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

DiverState& Current() {
    return State().Diver;
}

// "Rossi Mario 1960-05-20" has 22 characters; without the last 11 it gives "Rossi Mario". A key of
// 11 characters or fewer gives an empty name, which the constructor takes as no diver chosen.
std::string DisplayNameOfKey(const std::string& key) {
    // The key ends in a blank and the ten-character birth date.
    return key.size() > 11 ? key.substr(0, key.size() - 11) : std::string();
}

// Each hook is asked of the diver dialog; without the window its call is only logged.
void HookOrLog(const std::function<void()>& hook, const std::string& call) {
    if (hook)
        hook();
    else
        NoWindowInstalled(call);
}

// Head and tail are kept apart so that either can change alone. The window shows a change only
// after this call, so whoever sets one of them calls it afterwards.
void SetDialogCaption() {
    const std::string caption = Current().DiverCaptionHead + Current().DiverCaptionTail;
    if (DiverDialog().SetCaption)
        DiverDialog().SetCaption(caption);
    else
        NoWindowInstalled("TPagesDlgMod.Caption " + caption);
}

// The privacy view hides validated data, but not from a diver who protects them with a password of his own.
void ApplyPrivacyView() {
    // The flag must already describe this diver: Load sets it from slot 3 just before calling, or
    // the state of the diver shown earlier would decide.
    if (!Current().CurrentDiverHasPassword)
        HookOrLog(DiverDialog().HidePersonalDataForPrivacy, "HidePersonalDataForPrivacy");
}

// The caption names the diver's group in the program's language, as the rest of it.
std::string GroupCaptionPrefix(int group) {
    // Slots puts its texts into the shared language slots, so a text still needed from there has
    // to be copied before this function is called.
    const std::string n = vcl::IntToStr(group);
    return Slots("(Gruppo " + n + ") ", "(Group " + n + ") ", "(Groupe " + n + ") ");
}

// An empty slot means none, the same as zero; it is tested first so that the conversion gets a
// text.
bool NumberAboveZero(const std::string& slot) {
    return !slot.empty() && StoredTextToInt(slot, "") > 0;
}

bool Diagnostic() {
    return shared::State().DiagnosticMode;
}

}  // namespace

// The installed source lives in a function static, and the second static registers its reset once,
// on the first call. After a program reset the source is empty again and CurrentDiverSession falls
// back to OpenSessionFacts.
std::function<DiverSessionFacts()>& DiverSessionSource() {
    static std::function<DiverSessionFacts()> source;
    static const bool reset = [] {
        vcl::RegisterReset([] { source = nullptr; });
        return true;
    }();
    (void)reset;
    return source;
}

DiverSessionFacts CurrentDiverSession() {
    if (DiverSessionSource())
        return DiverSessionSource()();
    return OpenSessionFacts();
}

// The one reading of slot 3, used by Load and Save alike, so that the flags they set cannot
// disagree on the marker or on an empty slot.
bool SlotHoldsPassword(const std::string& slot3) {
    return !slot3.empty() && slot3 != kNoPersonalPassword;
}

// Builds the same path as RecordFile in the constructor, without needing a Subacqueo; the two
// spellings have to change together.
bool CurrentDiverIsStored() {
    const std::string& key = shared::State().CurrentDiverSlots.DiverKey;
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    return !key.empty() && !data.empty() && vcl::FileExists(data + "/Sub " + key + ".txt");
}

// The same folder as DiverFolder in BuildFileNames, worked out from the shared key alone. Without
// a key or an open session it is empty, and the caller has to expect that.
std::string CurrentDiverSessionFolder() {
    const std::string& key = shared::State().CurrentDiverSlots.DiverKey;
    const DiverSessionFacts session = CurrentDiverSession();
    if (key.empty() || !session.Loaded || session.Folder.empty())
        return {};
    return session.Folder + "/" + key;
}

// Both dates are read as year-month-day text with two-digit months and days, so the part after the
// year can be compared as text. Born 1960-05-20, on 2024-03-01: 2024 - 1960 = 64, and "03-01" is
// before "05-20", so 63. On 2024-05-20 the result is 64.
int WholeYearsBetween(const std::string& birthDate, const std::string& date) {
    // Reads at most four digits; any other character among them makes the year 0, while a shorter
    // text gives the number of the digits it has.
    const auto year = [](const std::string& text) {
        int y = 0;
        for (std::size_t i = 0; i < 4 && i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c < '0' || c > '9')
                return 0;
            y = y * 10 + (c - '0');
        }
        return y;
    };
    int years = year(date) - year(birthDate);
    // A birthday still ahead in the date's year does not count; one that falls on the date does.
    if (vcl::Copy(date, 6, 5) < vcl::Copy(birthDate, 6, 5))
        --years;
    // A date before the birth gives 0, not a negative age.
    return std::max(years, 0);
}

Subacqueo::Subacqueo() {
    const DiverSessionFacts session = CurrentDiverSession();
    // The table must be filled first: the captions copied next are what both windows are dressed
    // with.
    FillFieldTable();
    const std::vector<std::string> captionTexts(captions.begin(), captions.end());
    const DiverDialogDressing dressing = DiverDialogBinding(captionTexts);
    if (DiverDialog().Dress)
        DiverDialog().Dress(dressing);
    else
        NoWindowInstalled("TPagesDlgMod.Dress");
    const std::vector<ControlBinding> centre = DivingCentreBinding(captionTexts);
    if (DiverDialog().DressDivingCentre)
        DiverDialog().DressDivingCentre(centre);
    else
        NoWindowInstalled("TDivingForm.Dress");

    // From here on the key decides everything: the name, the record file and the session files all
    // derive from it. If it is refused below, RecordFile stays empty, the diver is treated as new
    // and Save writes nothing.
    DiverKey = shared::State().CurrentDiverSlots.DiverKey;
    DisplayName = DisplayNameOfKey(DiverKey);
    // A key read from a hand-edited divers list may name no file or folder of the station: such a diver has none.
    if (!DiverKey.empty() && IsUsableDiverKey(DiverKey, shared::State().ProgramPaths.DiverListFile)) {
        const std::string& data = shared::State().ProgramPaths.DataFolder;
        RecordFile = data.empty() ? std::string() : data + "/Sub " + DiverKey + ".txt";
        BuildFileNames(session.Loaded ? session.Folder : std::string());
        if (DiverDialog().CreateResearcherFolder)
            DiverDialog().CreateResearcherFolder(DiverKey);
        else
            NoWindowInstalled("CreateResearcherFolder " + DiverKey);
    }
    DiverState& diver = Current();
    diver.DiverSharedFolder.clear();
    const std::string head =
        Slots("Dati del sub " + DisplayName, "Data of the diver " + DisplayName, "Données du plongeur " + DisplayName);
    // An empty name means that no diver is chosen yet: the caption tells how to enter one and the
    // other tabs stay hidden until there is a key to store their data under.
    if (DisplayName.empty()) {
        diver.DiverCaptionTail =
            Text3{
                "(per inserire il sub introduci cognome, nome e data di nascita e premi il "
                "pulsante\"OK\")",
                "(to introduce the diver you enter last name, name, birth date and press "
                "\"OK\")",
                "(pou insérer le plongeur inserez nom, prénom, date de naissance et cliquez "
                "sur \"OK\")"}
                .In(CurrentLanguage());
        if (DiverDialog().ShowTabsExceptPage1)
            DiverDialog().ShowTabsExceptPage1(false);
        else
            NoWindowInstalled("HideTabsExceptPage1");
    } else {
        diver.DiverCaptionTail.clear();
        if (DiverDialog().ShowTabsExceptPage1)
            DiverDialog().ShowTabsExceptPage1(true);
        else
            NoWindowInstalled("ShowTabsExceptPage1");
        if (!diver.SharedDivesFolder.empty() && vcl::DirectoryExists(diver.SharedDivesFolder))
            diver.DiverSharedFolder = diver.SharedDivesFolder + DiverKey;
    }
    // The prefix starts as group 1 because the diver's own group is known only from his data
    // block; Load replaces it there.
    diver.DiverCaptionHead = session.GroupCount > 1 ? GroupCaptionPrefix(1) + head : head;
    SetDialogCaption();
    ExportWork1.clear();
    ExportWork2.clear();
    const std::string& cards = shared::State().ProgramPaths.DiverFilesFolder;
    if (!DiverKey.empty() && !cards.empty())
        VCardFile = cards + "/Sub " + DiverKey + ".vcf";

    // The record file alone decides between a stored and a new diver. Load may rebuild the key and
    // replace hidden values, so the pages are filled only after it.
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        NewDiver = false;
        Load();
        ShowOnPages();
    } else {
        NewDiver = true;
        // A new diver starts in the default group with no listed and no done dives. Changed is set
        // so that the first save writes the block and creates his folder and lists.
        DataBlock[0] = kDefaultGroupNumber;
        DataBlock[1] = "0";
        DataBlock[2] = "0";
        Changed = true;
        ListEntry = DataBlock[0] + " " + DiverKey;
        diver.CurrentListEntry = ListEntry;
        ShowOnPages();
        OpenDataPages();
    }
    // Comes last because it reads PasswordProtected and slot 4, which Load has just set for a
    // stored diver.
    ApplyPasswordState();
}

// The captions are taken in the language current at this moment and stay so for the life of the
// object. Fields without a print position leave printX and printY untouched.
void Subacqueo::FillFieldTable() {
    fieldCount = kDiverFieldCount;
    for (int n = 0; n < kDiverFieldCount; ++n) {
        const DiverFieldDefinition& definition = DiverField(n);
        const std::size_t i = static_cast<std::size_t>(n);
        tabPositions[i] = static_cast<std::int16_t>(definition.TabPosition);
        shown[i] = definition.Shown ? 1 : 0;
        captions[i] = Slots(definition.It, definition.En, definition.Fr);
        if (definition.HasPrint) {
            printX[i] = definition.PrintX;
            printY[i] = definition.PrintY;
        }
    }
}

// Called by the constructor with the shared key and again by Load, once the key has been rebuilt
// from the record, so that the files follow the final key.
void Subacqueo::BuildFileNames(const std::string& sessionFolder) {
    // Without an open session the diver has no session files: nothing is written in a folder of no session.
    if (sessionFolder.empty()) {
        DataBlockFile.clear();
        DiverFolder.clear();
        PlannedDivesListFile.clear();
        DoneDivesListFile.clear();
        DayFormsListFile.clear();
        ComputerFilesListFile.clear();
        DopplerFilesListFile.clear();
        Dl7FilesListFile.clear();
        SurfaceIntervalsListFile.clear();
        return;
    }
    // The data block lies in the session folder itself, the lists in the diver's folder below it.
    // The names are the same in every program language, so a session is found again after the
    // language changes.
    DataBlockFile = sessionFolder + "/Dati " + DiverKey + ".txt";
    DiverFolder = sessionFolder + "/" + DiverKey;
    PlannedDivesListFile = DiverFolder + "/Elenco delle immersioni programmate.txt";
    DoneDivesListFile = DiverFolder + "/Elenco delle immersioni effettuate.txt";
    DayFormsListFile = DiverFolder + "/Elenco delle schede giornaliere.txt";
    ComputerFilesListFile = DiverFolder + "/Elenco dei files di computer sub.txt";
    DopplerFilesListFile = DiverFolder + "/Elenco dei files di rilevatore doppler.txt";
    Dl7FilesListFile = DiverFolder + "/Elenco dei files in formato KelDL7.txt";
    SurfaceIntervalsListFile = DiverFolder + "/Elenco dei tempi di superficie.txt";
}

// The password button is offered only while there is no password and slot 4 holds "1". The flag
// set here is the one ApplyPrivacyView reads.
void Subacqueo::ApplyPasswordState() {
    DiverState& diver = Current();
    if (PasswordProtected) {
        diver.CurrentDiverHasPassword = true;
        if (DiverDialog().SetPasswordButtonVisible)
            DiverDialog().SetPasswordButtonVisible(false);
    } else {
        diver.CurrentDiverHasPassword = false;
        // Only a validated diver may choose a password of his own.
        const bool offer = DataBlock[4] == "1";
        if (DiverDialog().SetPasswordButtonVisible)
            DiverDialog().SetPasswordButtonVisible(offer);
    }
}

// Works in two stages: the record fills values, the export copies and the key, then the data block
// fills the slots and their flags. The second stage needs the first, since the path of the block
// contains the rebuilt key. The mirrors at the end are set even when there is no block, from the
// slots as they stand.
void Subacqueo::Load() {
    const DiverSessionFacts session = CurrentDiverSession();
    DiverState& diver = Current();
    std::vector<std::string> block;
    bool blockRead = false;
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        std::string text;
        ReadRecordText(RecordFile, RecordTake::AllLines, text);
        // A plain line begins with a double quote; any other is scrambled.
        if (!text.empty() && text[0] != '"') {
            // When the line cannot be unscrambled, Load ends before any field or slot is touched;
            // the reason is reported in diagnostic mode only.
            try {
                text = DeCriptoLinea(text);
            } catch (const std::exception&) {
                if (Diagnostic())
                    Report(MakeFinding(FindingKind::FailedOperation,
                                       "DeCriptoLinea function error (Linea length=" +
                                           vcl::IntToStr(static_cast<long long>(text.size())) + ")."));
                return;
            }
        }
        SplitRecordLine(text, values, RecordLineForm::Quoted);

        ExportRoCode = values[0];
        ExportBaseCode = values[2];
        // Name, birth date and key are rebuilt from the record's own fields, in this order,
        // because each is part of the next. The key from the shared state only served to find the
        // file.
        DisplayName = values[6] + " " + values[7];
        SetBirthDateFromField();
        DiverKey = DisplayName + " " + BirthDate;
        // Stored list values may be in any language; they are shown in the current one.
        if (!values[5].empty())
            values[5] = TranslateToCurrent(values[5]);
        if (!values[20].empty())
            values[20] = TranslateToCurrent(values[20]);
        // The export copies are taken before the pseudonym branch below puts placeholders into
        // values, so they keep what the record holds. Moving them down would export the
        // placeholder instead.
        ExportCardNumber = values[4];
        ExportLastName = values[6];
        ExportFirstName = values[7];
        ExportBirthPlace = values[119];
        ExportTaxCode = values[120];
        ExportStreet = values[8];
        ExportPostcode = values[10];
        ExportCityProvince = values[9];
        ExportCountry = values[11];
        ExportPhone1 = values[12];
        ExportPhone2 = values[13];
        ExportSex = values[15];
        ExportFax = values[121];
        ExportEmail = values[18];
        ExportProfession = values[122];
        ExportCertificationYear = values[19];
        // Only a four-character year is counted; with any other text YearsCertified keeps its
        // earlier value.
        if (ExportCertificationYear.size() == 4)
            YearsCertified = vcl::IntToStr(YearsSinceYear(ExportCertificationYear));
        ExportCertifyingAgency = values[123];
        ExportHighestCertification = values[20];
        ExportCertificateNumber = values[124];
        ExportMaxCertifiedDepth = values[125];
        ExportDivingSchool = values[126];
        ExportDiveComputer = values[3];
        // The channel for a diver who consents; it becomes "INTRANET" further down when slot 5
        // holds a refusal.
        ExportChannel = "INTERNET";
        ExportHeight = values[16];
        ExportWeight = values[17];
        // Takes the 55 fields 32 to 86.
        for (int i = 0; i < 55; ++i)
            ExportConditions[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(32 + i)];
        ExportOtherToday = values[87];
        // The names stand at every second position: 88, 90 and so on up to 88 + 2 * 15 = 118. The
        // fields between them are not copied here.
        for (int j = 0; j < 16; ++j)
            ExportMedicationNames[static_cast<std::size_t>(j)] = values[static_cast<std::size_t>(88 + 2 * j)];

        // The shared key must follow the rebuilt one, since CurrentDiverIsStored and
        // CurrentDiverSessionFolder work from it and not from this object.
        shared::State().CurrentDiverSlots.DiverKey = DiverKey;
        diver.CurrentDiverComputer = values[3];
        BuildFileNames(session.Loaded ? session.Folder : std::string());

        // The last name serves as the mark of a pseudonymous record. The true contacts move to
        // HiddenContact at the same index as in kPseudonymHiddenFields, and DiverRecordLine relies
        // on that pairing to put them back.
        if (!diver.PseudonymWord.empty() && values[6] == diver.PseudonymWord) {
            Pseudonymous = true;
            const std::string unknown = Text3{"IGNOTO", "UNKNOWN", "INCONNU"}.In(CurrentLanguage());
            for (std::size_t h = 0; h < kPseudonymHiddenFields.size(); ++h) {
                std::string& value = values[static_cast<std::size_t>(kPseudonymHiddenFields[h])];
                HiddenContact[h] = value;
                value = unknown;
            }
        } else {
            Pseudonymous = false;
            // Emptied so that contacts kept by an earlier load cannot be stored for this diver.
            HiddenContact.fill(std::string());
        }

        // The consent rule of the completeness takes this diver's own refusal, from his data block.
        if (!DataBlockFile.empty() && vcl::FileExists(DataBlockFile)) {
            block = ReadDataBlockLine(DataBlockFile);
            blockRead = true;
        }
        // Runs after the placeholders are in, and these count as answers. Without a block, or with
        // one of five slots or fewer, no refusal is assumed.
        DecideCompleteness(blockRead && block.size() > 5 && !block[5].empty());
    }
    diver.CurrentDiverValidated = false;
    diver.ValidationDeclined = false;

    // The block is read here only if the record stage did not do so already.
    if (!DataBlockFile.empty() && vcl::FileExists(DataBlockFile)) {
        if (!blockRead)
            block = ReadDataBlockLine(DataBlockFile);
        // Stops at the shorter of the two: a line with fewer slots leaves the others as they are,
        // and surplus ones are ignored.
        for (std::size_t i = 0; i < block.size() && i < DataBlock.size(); ++i)
            DataBlock[i] = block[i];
        // The group prefix of the caption names the diver's own group.
        const std::string prefix = GroupCaptionPrefix(1);
        // Only a caption that begins with the group 1 prefix is changed, as happens when the
        // session has several groups. For group 3 "(Group 1) Data of..." becomes "(Group 3) Data
        // of...".
        if (DataBlock[0] != kDefaultGroupNumber && diver.DiverCaptionHead.rfind(prefix, 0) == 0)
            diver.DiverCaptionHead =
                GroupCaptionPrefix(StoredTextToInt(DataBlock[0], "")) + diver.DiverCaptionHead.substr(prefix.size());
        SetDialogCaption();
        HasListedDives = NumberAboveZero(DataBlock[1]);
        HasDoneDives = NumberAboveZero(DataBlock[2]);
        if (!DataBlock[4].empty()) {
            diver.CurrentDiverValidated = true;
            // Whether the privacy view applies is this diver's own password state.
            diver.CurrentDiverHasPassword = SlotHoldsPassword(DataBlock[3]);
            ApplyPrivacyView();
        }
        // Any text in slot 5 is a refusal and an empty slot a consent, so a block that never had
        // the slot filled counts as consent.
        if (!DataBlock[5].empty()) {
            diver.CurrentDiverConsent = false;
            ConsentGiven = false;
            ExportChannel = "INTRANET";
        } else {
            diver.CurrentDiverConsent = true;
            ConsentGiven = true;
        }
        HasUnvalidatedDayForms = NumberAboveZero(DataBlock[7]);
        if (NumberAboveZero(DataBlock[8])) {
            HasPendingDayForm = true;
            diver.DiverCaptionTail =
                Slots(" (una scheda giornaliera non è stata ancora convalidata)",
                      " (a daily log still was not confirmed)", " (une fiche journalière n'a pas été encore validée)");
            SetDialogCaption();
        } else {
            HasPendingDayForm = false;
            diver.DiverCaptionTail.clear();
        }
    }
    // The named fields are copies of the slots for other code to read; Save refreshes them in the
    // same way. A change belongs in DataBlock, since only that is written.
    GroupNumber = DataBlock[0];
    ListedDiveCount = DataBlock[1];
    DoneDiveCount = DataBlock[2];
    StoredPassword = DataBlock[3];
    PasswordProtected = SlotHoldsPassword(StoredPassword);
    ListEntry = DataBlock[0] + " " + DiverKey;
    diver.CurrentListEntry = ListEntry;
}

// Decides which forms the diver's data can fill, and words the report of what is missing. The
// flags stand, in order, for the booklet and environmental forms, the Nauticard forms, the
// ICRAM/NORVEM/CMAS forms and the KEL BTK forms. The report grows in the three shared language
// slots, so nothing may call Slots between the heading and the copy into DiverCompletenessReport.
void Subacqueo::DecideCompleteness(bool consentRefused) {
    DiverState& diver = Current();
    const bool kel = shared::State().OptionFlags.KelProgrammeMode;
    FormComplete = {true, true, true, true};
    if (kel)
        Slots("Nelle pagine \"Dati personali\" non sono stati ancora introdotti i seguenti dati:",
              "Please complete the following missing data in the pages \"Personal data\":",
              "Insérez s'il vous plait les informations suivantes dans la page \"Informations personnelles\":");
    else
        Slots("Nelle pagine \"Dati personali\" o \"Dati aggiuntivi\" non sono stati ancora introdotti i seguenti dati:",
              "Please complete the following missing data in the pages \"Personal data\" or \"Additional data\":",
              "Dans les pages \"Informations personnelles\" ou \"Informations supplémentaires\" les information "
              "suivantes n’ont pas encore été insérées:");
    // A blank before the first name, a comma before the others; the typed field loop goes on with
    // the same variable.
    std::string separator = " ";
    // An empty field clears the flags of the forms that need it and adds its caption, up to the
    // '|', to the report in each language slot.
    const auto test = [&](int field, std::initializer_list<int> cleared) {
        if (!values[static_cast<std::size_t>(field)].empty())
            return;
        for (int b : cleared)
            FormComplete[static_cast<std::size_t>(b)] = false;
        const std::string& caption = captions[static_cast<std::size_t>(field)];
        const std::string name = caption.substr(0, caption.find('|'));
        for (std::string& slot : shared::State().Language.LanguageSlots)
            slot += separator + name;
        separator = ", ";
    };
    test(3, {3});
    test(5, {3});
    // These seven clear all four flags. Nothing else clears flag 0 or 1, so those two always fall
    // together.
    for (int field : {6, 7, 8, 9, 10, 11, 14})
        test(field, {0, 1, 2, 3});
    for (int field : {15, 16, 17, 19, 20})
        test(field, {3});
    // The additional data are not asked for in this mode, nor while a closed session is being
    // unpacked.
    if (!kel && !diver.ClosedSessionUnpacking)
        for (int field : {122, 123, 126})
            test(field, {2});
    // Letters in a number field, or an impossible date or time, are as good as no answer for the forms that print
    // it; the value is named.
    for (const TypedField& typed : DiverTypedFields()) {
        const std::string& value = values[static_cast<std::size_t>(typed.Field)];
        if (HoldsKind(typed.Kind, value))
            continue;
        FormComplete[3] = false;
        const std::string name = CaptionPart(captions[static_cast<std::size_t>(typed.Field)]);
        const Text3 tail = NotOfKindTail(typed.Kind, value);
        // The index runs in the order Italian, English, French, the same in the slots and in
        // Text3.
        for (int language = 0; language < 3; ++language)
            shared::State().Language.LanguageSlots[static_cast<std::size_t>(language)] +=
                separator + name + tail.In(language);
        separator = ", ";
    }

    const auto wrap = [](const Text3& prefix, const Text3& suffix) {
        shared::State().Language.LanguageSlots[0] = prefix.It + shared::State().Language.LanguageSlots[0] + suffix.It;
        shared::State().Language.LanguageSlots[1] = prefix.En + shared::State().Language.LanguageSlots[1] + suffix.En;
        shared::State().Language.LanguageSlots[2] = prefix.Fr + shared::State().Language.LanguageSlots[2] + suffix.Fr;
    };
    const std::array<bool, 4>& f = FormComplete;
    // Three patterns get an introduction and a closing advice. Other combinations keep the plain
    // heading and names: with field 122 alone empty only flag 2 falls, and no branch applies.
    if (!f[0] && !f[1] && !f[2] && !f[3]) {
        wrap(Text3{"I dati introdotti non sono sufficienti neppure per compilare i moduli per il libretto "
                   "d'immersione e per i rilevamenti ambientali.\n\n",
                   "The entered data is not sufficient not even to fill in the forms for the dives booklet and for "
                   "environmental surveys.\n\n",
                   "Les informations insérées ne sont pas suffisantes et ce même pour remplir les formulaires pour "
                   "le livret de plongée et pour les relevés environnementaux.\n\n"},
             Text3{".\n\nPer poter compilare anche solo questi due moduli occorre introdurre almeno Indirizzo,Città,"
                   "Codice Postale e Nazione.",
                   ".\n\nTo be able to fill in also alone these two forms is necessary to introduce the least "
                   "address, town, postal code and country.",
                   ".\n\nAfin de pouvoir remplir au moins ces deux formulaires, il faut insérer au minimum l’Adresse, "
                   "Ville, Code Postal et Pays."});
    } else if (f[0] && f[1] && !f[2] && !f[3]) {
        wrap(Text3{"I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per "
                   "i rilevamenti ambientali ed i moduli Nauticard.\n\n",
                   "The entered data are sufficient alone to fill in the forms for the dives booklet and for "
                   "environmental surveys and the forms Nauticard.\n\n",
                   "Les informations insérées ne sont suffisantes que pour remplir les formulaires pour le livret de "
                   "plongée, pour les relevés environnementaux et pour les formulaires Nauticard.\n\n"},
             Text3{".\n\nPer poter compilare anche i moduli ICRAM/NORVEM/CMAS ed i moduli KEL BTK occorre introdurre "
                   "i dati mancanti.",
                   "To be able to fill in also the forms ICRAM/NORVEM/CMAS and the forms KEL BTK is necessary to "
                   "introduce the data that they are missing.",
                   ".\n\nAfin de pouvoir remplir également les formulaires ICRAM/NORVEM/CMAS et KEL BTK, il faut "
                   "insérer les informations mancantes."});
    } else if (f[0] && f[1] && f[2] && !f[3]) {
        wrap(Text3{"I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per "
                   "i rilevamenti ambientali, i moduli Nauticard ed i moduli ICRAM/NORVEM/CMAS.\n\n",
                   "The entered data are sufficient alone to fill in the forms for the dives booklet and for "
                   "environmental surveys, the forms Nauticard and the forms ICRAM/NORVEM/CMAS.\n\n",
                   "Les informations insérées ne sont suffisantes que pour remplir les formulaires pour le livret de "
                   "plongée, pour les relevés environnementaux et pour les formulaires Nauticard,ICRAM/NORVEM/CMAS."
                   "\n\n"},
             Text3{".\n\nPer poter compilare anche i moduli KEL BTK occorre introdurre i dati mancanti.",
                   "To be able to fill in also the forms KEL BTK is necessary to introduce the data that they are "
                   "missing.",
                   ".\n\nAfin de pouvoir remplir également les formulaires KEL BTK, il faut insérer les informations "
                   "mancantes."});
    }
    Complete = f[0] && f[1] && f[2] && f[3];
    if (Complete) {
        diver.DiverCompletenessReport.clear();
    } else {
        // Copied now, because the caption texts below overwrite the language slots.
        diver.DiverCompletenessReport =
            shared::State().Language.LanguageSlots[static_cast<std::size_t>(CurrentLanguage())];
        // A diver who refused consent needs only the booklet's data.
        if (f[0] && consentRefused)
            Complete = true;
    }
    // A complete diver keeps the caption the constructor made; only an incomplete one gets the
    // longer head below.
    if (Complete)
        return;
    const std::string& name = DisplayName;
    if (kel)
        Slots("Dati del sub " + name + " (non completi nelle pagine \"Dati personali\")",
              "Data of the diver " + name + " (not completed in the pages \"Personal data\")",
              "Informations sur le plongeur " + name + " (non complètes dans les pages Infromations personnelles\")");
    else
        Slots("Dati del sub " + name + " (non completi nelle pagine \"Dati personali\" o \"Dati aggiuntivi\")",
              "Data of the diver " + name + " (not completed in the pages \"Personal data\" or \"Additional data\")",
              "Informations sur le plongeur " + name +
                  " (non complètes dans les pages \"Informations personnelles\" ou \"Informations "
                  "supplémentaires\")");
    // Taken from the slots before GroupCaptionPrefix writes its own texts there. The prefix is
    // group 1 again, so that Load finds and replaces it afterwards.
    diver.DiverCaptionHead = CurrentSlot();
    diver.DiverCaptionTail.clear();
    if (CurrentDiverSession().GroupCount > 1)
        diver.DiverCaptionHead = GroupCaptionPrefix(1) + diver.DiverCaptionHead;
    SetDialogCaption();
}

std::string DiverRecordLine(const Subacqueo& diver) {
    if (!diver.Pseudonymous)
        return BuildRecordLine(diver.values, diver.fieldCount, RecordLineForm::Quoted);
    // What the pseudonym hid is stored as it was; a value the user typed over the placeholder is his.
    auto stored = diver.values;
    // Works on a copy, so the pages go on showing the placeholder. It is recognised in all three
    // languages because the program's language may have changed since the diver was loaded.
    for (std::size_t h = 0; h < kPseudonymHiddenFields.size(); ++h) {
        std::string& value = stored[static_cast<std::size_t>(kPseudonymHiddenFields[h])];
        if (value == "IGNOTO" || value == "UNKNOWN" || value == "INCONNU")
            value = diver.HiddenContact[h];
    }
    return BuildRecordLine(stored, diver.fieldCount, RecordLineForm::Quoted);
}

// Once group dive planning has started, an empty sex field is taken as the sign that the personal
// data were not validated. Besides reporting, it asks the program to close, so it is no mere test:
// a true result means the caller must stop.
bool RefusesUnvalidatedDiver(const std::string& sex, const std::string& displayName) {
    if (!Current().GroupDivePlanningStarted || !sex.empty())
        return false;
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"Dati del sub " + displayName +
                  " non convalidati nella pagina \"Dati personali\".\n\nIl programma verrà ora chiuso, occorre "
                  "riavviarlo per continuare.",
              "Personal data of the diver " + displayName +
                  " are not validated into the page \"Personal data\".\n\nThe program will be closed, restart it "
                  "in order to continue.",
              "Informations sur le plongeur " + displayName +
                  " non vérifiées dans la page \"Informations personnelles\".\n\nLe programme se fermera "
                  "automatiquement, redémarrer afin de pouvoir continuer."}));
    State().Requests.CloseProgramRequested = true;
    return true;
}

// True means that the record line was written. Every refusal comes before the first write, so a
// diver who is turned down leaves both files as they were and Changed still set.
bool Subacqueo::Save() {
    DiverState& diver = Current();
    if (RefusesUnvalidatedDiver(values[15], DisplayName))
        return false;
    const DiverSessionFacts session = CurrentDiverSession();
    // A diver belongs to an open session: without one nothing is written.
    if (!session.Loaded || RecordFile.empty())
        return false;
    // The record always carries the operator and base code of the session that saves it, whatever
    // Load had read into these two fields.
    values[0] = session.Operator;
    values[2] = session.BaseCode;
    std::string line = DiverRecordLine(*this);
    // The length is measured on the plain line, before scrambling. While a last dive is being
    // stored, the message names its date and time from fields 21 and 22, as the user has typed
    // nothing that he could shorten.
    if (line.size() > kMaxDiverLineLength) {
        const std::string length = vcl::IntToStr(static_cast<long long>(line.size()));
        if (diver.LastDiveStoring)
            Report(MakeFinding(FindingKind::RefusedInput,
                               Text3{"La data dell'ultima immersione del sub " + DiverKey + " (" + values[21] + " " +
                                         values[22] + ") non è stata memorizzata.",
                                     "The date of the last dive of the diver " + DiverKey + " (" + values[21] + " " +
                                         values[22] + ") is not recorded.",
                                     "La date de la derniére plongée du plongeur " + DiverKey + " (" + values[21] +
                                         " " + values[22] + ") n'a pas etée enregistrée."}));
        else
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"Il modulo \"Dati aggiuntivi\" oppure il modulo \"Condizioni mediche\" del sub " + DiverKey +
                          " contengono troppi dati (" + length + " caratteri), eliminane alcuni.",
                      "The form \"Additional data\" or the form \"Medical condition\" of the diver " + DiverKey +
                          " it contains too data (" + length + ").",
                      "La fiche \"Données supplémentaires\" ou la fiche \"Conditions médicales\" du "
                      "plongeur " +
                          DiverKey + " il contient trop de données (" + length + ")."}));
        return false;
    }
    if (shared::State().OptionFlags.ScrambleRecords) {
        const std::string scrambled = CriptoLinea(line);
        // An unchanged line is taken as a failure. Writing it would leave a plain record although
        // scrambling is switched on.
        if (scrambled == line) {
            if (Diagnostic())
                Report(MakeFinding(FindingKind::FailedOperation,
                                   "CriptoLinea function error (Linea length =" +
                                       vcl::IntToStr(static_cast<long long>(line.size())) + ")."));
            return false;
        }
        line = scrambled;
    }
    if (!WriteOneLine(RecordFile, line))
        return false;
    // The block follows only a record that was written. Its own failure does not change the result
    // of Save: Changed then stays true and the next save tries again.
    SaveDataBlock();
    GroupNumber = DataBlock[0];
    ListedDiveCount = DataBlock[1];
    DoneDiveCount = DataBlock[2];
    StoredPassword = DataBlock[3];
    SessionStamp = DataBlock[9];
    PasswordProtected = SlotHoldsPassword(StoredPassword);
    ListEntry = DataBlock[0] + " " + DiverKey;
    diver.CurrentListEntry = ListEntry;
    diver.LastDivingSchool = values[126];
    // The vCard follows the record: written when missing, rewritten when the user changed one of its fields.
    if (shared::State().OptionFlags.DiverFolderFeature && !VCardFile.empty()) {
        if (!vcl::PathExists(VCardFile)) {
            // The empty argument means that no dive is added to the card.
            WriteVCard("");
        } else if (diver.VCardDataChanged) {
            WriteVCard("");
            diver.VCardDataChanged = false;
        }
    }
    return true;
}

void Subacqueo::WriteVCard(const std::string& diveLine) {
    // The cards are written while the diver-cards folder is in use; a record without a key has no card.
    if (!shared::State().OptionFlags.DiverFolderFeature || VCardFile.empty() ||
        vcl::ExtractFileName(VCardFile) == ".vcf")
        return;
    vCard card(VCardFile, "2.1");
    // The card takes the values as the pages show them. For a pseudonymous diver the hidden fields
    // therefore appear as placeholders; only DiverRecordLine puts the contacts back.
    card.SetLastName(values[6]);
    card.SetFirstNames(values[7]);
    card.SetHomePhone(values[12]);
    card.SetCellPhone(values[13]);
    card.SetFax(values[121]);
    card.SetStreet(values[8]);
    card.SetCityProvince(values[9]);
    card.SetPostalCode(values[10]);
    card.SetCountry(values[11]);
    card.SetEmail(values[18]);
    card.SetFiscalCode(values[120]);
    if (!diveLine.empty())
        card.AddDive(diveLine);
    card.SaveVCard();
}

// Does nothing unless Changed is set and a session gave the block a path, so a method that alters
// a slot must set Changed before calling it.
void Subacqueo::SaveDataBlock() {
    if (!Changed || DataBlockFile.empty())
        return;
    std::string line;
    for (std::size_t i = 0; i < DataBlock.size(); ++i) {
        // A slot is known by its position alone, so empty ones keep their TAB.
        if (i > 0)
            line += '\t';
        line += RecordSafeValue(DataBlock[i]);
    }
    // On failure Changed stays set and neither the folder nor the lists are created.
    if (!WriteOneLine(DataBlockFile, line))
        return;
    if (!DiverFolder.empty() && !vcl::DirectoryExists(DiverFolder))
        vcl::CreateOwnerOnlyDir(DiverFolder);
    // A new diver's empty lists are made together: his folder is synced once for all of them.
    if (vcl::DirectoryExists(DiverFolder)) {
        std::vector<std::pair<std::string, std::string>> missing;
        // Only lists that do not exist yet are collected, so entries already written are never
        // replaced by an empty file.
        for (const std::string* list :
             {&PlannedDivesListFile, &DoneDivesListFile, &DayFormsListFile, &ComputerFilesListFile,
              &DopplerFilesListFile, &Dl7FilesListFile, &SurfaceIntervalsListFile})
            if (!list->empty() && !vcl::FileExists(*list))
                missing.emplace_back(*list, std::string());
        vcl::WriteFilesAtomic(missing);
    }
    Changed = false;
}

void Subacqueo::StampSessionTimeForDl7() {
    const std::string name = CurrentDiverSession().Name;
    // Takes the digit groups out of a name laid out as date and time, skipping one separator after
    // each: "2024-05-17 10.30.45" becomes "20240517103045". Another layout of the session name
    // would need other positions.
    DataBlock[9] = vcl::Copy(name, 1, 4) + vcl::Copy(name, 6, 2) + vcl::Copy(name, 9, 2) + vcl::Copy(name, 12, 2) +
                   vcl::Copy(name, 15, 2) + vcl::Copy(name, 18, 2);
    Current().Dl7SessionDateTime = DataBlock[9];
    Changed = true;
    // Only a slot has changed, so the record line is left alone.
    SaveDataBlock();
}

void Subacqueo::SetBirthDateFromField() {
    const std::string t = NormaliseShortDate(values[14]);
    // Turns day, month, year into the order that sorts and compares as text: "20/05/1960" becomes
    // "1960-05-20". The result is part of the diver's key and so of his file names.
    BirthDate = vcl::Copy(t, 7, 4) + "-" + vcl::Copy(t, 4, 2) + "-" + vcl::Copy(t, 1, 2);
    // A year 1900 without day and month is no real date; one fixed text stands for an unknown
    // birth date, still ten characters long as DisplayNameOfKey expects.
    if (BirthDate == "1900-00-00")
        BirthDate = "0000-00-00";
}

int Subacqueo::AgeInYears() const {
    // Refreshes the shared time texts first, or the age would be counted to the moment they were
    // last set. The first ten characters of the stamp are its date.
    NowTexts();
    return WholeYearsBetween(BirthDate, shared::State().DateTimeTexts.FileNameStamp.substr(0, 10));
}

int Subacqueo::AgeAtDate(const std::string& date) const {
    // The cut lets a text with a time after the date be passed as it is.
    return WholeYearsBetween(BirthDate, date.substr(0, 10));
}

int Subacqueo::YearsSinceYear(const std::string& year) const {
    NowTexts();
    const int current = StoredTextToInt(vcl::Copy(shared::State().DateTimeTexts.FileNameStamp, 1, 4), "");
    const int given = StoredTextToInt(year, "");
    // In 2024 the year 1998 gives 26; a year still to come gives 0.
    return std::max(current - given, 0);
}

void Subacqueo::StorePassword() {
    DiverState& diver = Current();
    // Slot 3 takes the text exactly as it stands: no hashing happens here, so the caller must
    // already have put the stored form into TypedPersonalPassword. It is cleared afterwards so
    // that it cannot be stored for another diver.
    DataBlock[3] = diver.TypedPersonalPassword;
    diver.TypedPersonalPassword.clear();
    Changed = true;
    Save();
}

// A diver whose data are incomplete cannot be validated, and the call then changes nothing.
// Otherwise the privacy view applies at once, unless he has a password.
void Subacqueo::MarkValidated() {
    if (!Complete)
        return;
    DataBlock[4] = "1";
    Changed = true;
    ApplyPrivacyView();
    Save();
}

void Subacqueo::GiveConsent() {
    RecordConsent(true);
}
void Subacqueo::RefuseConsent() {
    RecordConsent(false);
}

// Slot 5 holds "1" for a refusal and nothing for a consent.
void Subacqueo::RecordConsent(bool given) {
    // As with validation, the answer is recorded only for a diver whose data count as complete;
    // otherwise the earlier choice stands.
    if (!Complete)
        return;
    ConsentGiven = given;
    Current().CurrentDiverConsent = given;
    DataBlock[5] = given ? "" : "1";
    Changed = true;
    Save();
}

// Zero is stored as an empty slot, which Load reads as no such forms.
void Subacqueo::SetValidatedDayFormCount(int count) {
    // A count of the data block alone: the record line does not change.
    DataBlock[7] = count == 0 ? std::string() : vcl::IntToStr(count);
    Changed = true;
    SaveDataBlock();
}

// Load turns this mark into HasPendingDayForm and the note in the caption; the caption on screen
// does not change here.
void Subacqueo::MarkDayFormPending() {
    DataBlock[8] = "1";
    Changed = true;
    Save();
}

// An empty slot is how Load recognises that nothing is pending. If Save is refused, Changed stays
// set and a later save still writes the cleared mark.
void Subacqueo::ClearDayFormPending() {
    DataBlock[8].clear();
    Changed = true;
    Save();
}

}  // namespace research
