// The diver record's side of the diver dialog: showing a diver on the pages, opening the dialog behind his
// personal password, storing the pages and enrolling a new or returning diver, his validation and consent, and
// the reserved values and altitude exposure.
#include "research/diver/DiverPages.h"
#include "research/forms/ModuloImmersione.h"

#include <initializer_list>

#include "common/DateCheck.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

// The hooks live in one static object handed out by reference, so a hook set by one caller is seen
// by all. The second static registers the reset on the first call only; a reset puts the default
// hooks back in the same object, and references already held stay valid.
DiverPagesHooks& DiverPages() {
    static DiverPagesHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = DiverPagesHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

// Carries the state of an enrolment between separate calls: OpenDataPages sets DialogAccepted for
// StorePersonalPages, which sets StoredDataReused for AskValidation. It is reset in the same way
// as the hooks.
DiverEntryState& DiverEntry() {
    static DiverEntryState state;
    static const bool reset = [] {
        vcl::RegisterReset([] { state = DiverEntryState(); });
        return true;
    }();
    (void)reset;
    return state;
}

namespace {

// These fields, with the two groups below, are marked yellow by ShowOnPages when a stored diver
// has no value in them.
constexpr int kComboFields[] = {3, 5, 11, 15, 16, 17, 19, 20};
constexpr int kMarkedFields[] = {8, 9, 10};
constexpr int kCentreMarkedFields[] = {122, 123, 126};
constexpr const char* kUnknownDate = "0000-00-00";

// Each check box with the box that shows only while it is ticked: the altitude of an exposure, the date of onset
// of a past condition (the today box has none), the name of a medication.
std::vector<std::pair<int, int>> CompanionPairs() {
    // The three exposures come first. Then c = 0 pairs 32 with 34 and c = 18 pairs 86 with 88; m =
    // 0 pairs 89 with 90 and m = 14 pairs 117 with 118. The ranges must agree with
    // IsCheckBoxField, or a text box would be stored as a tick.
    std::vector<std::pair<int, int>> pairs{{26, 27}, {28, 29}, {30, 31}};
    for (int c = 0; c <= 18; ++c)
        pairs.emplace_back(32 + 3 * c, 34 + 3 * c);
    for (int m = 0; m <= 14; ++m)
        pairs.emplace_back(89 + 2 * m, 90 + 2 * m);
    return pairs;
}

bool IsCheckBoxField(int n) {
    if (n == 26 || n == 28 || n == 30)
        return true;
    // Conditions come in threes: two check boxes, then the date. For 32, 33 and 34 the remainders
    // are 0, 1 and 2, so only 34 is a text field; the last three are 86, 87 and 88.
    if (n >= 32 && n <= 88)
        return (n - 32) % 3 != 2;
    // Here boxes and medication names alternate: 89 is a box and 90 its name, up to 117 and 118.
    // Fields from 119 on are not check boxes.
    return n >= 89 && n <= 117 && (n - 89) % 2 == 0;
}

DiverState& Diver() {
    return State().Diver;
}

bool Ask(const Text3& question) {
    return AskThrough(DiverPages().Ask, question);
}
void Tell(const Text3& message) {
    TellThrough(DiverPages().Tell, message);
}

// A companion needs both a ticked box and a box that is itself shown. Fields that are nobody's
// companion stay false in the result, which therefore says nothing about their own visibility.
std::array<bool, kDiverFieldCount> CompanionVisibility(const DiverPageTexts& texts,
                                                       const std::array<std::uint8_t, kDiverFieldCount>& shown) {
    std::array<bool, kDiverFieldCount> visible{};
    for (const auto& [box, companion] : CompanionPairs())
        visible[static_cast<std::size_t>(companion)] =
            !texts[static_cast<std::size_t>(box)].empty() && shown[static_cast<std::size_t>(box)] != 0;
    return visible;
}

// Cuts the four characters of "Sub " and the four of the extension: "Sub A B 1980-05-12.txt" has
// 22 characters and gives the 14 of "A B 1980-05-12". A name without that beginning, or too short,
// comes back whole with its extension.
std::string KeyOfRecordFile(const std::string& path) {
    std::string name = vcl::ExtractFileName(path);
    if (name.size() > 8 && name.rfind("Sub ", 0) == 0)
        name = name.substr(4, name.size() - 8);
    return name;
}

// The values of a stored record, read without loading it; false (and all empty) when it cannot be read.
bool ReadStoredValues(const std::string& path, RecordValues& stored) {
    stored = RecordValues{};
    std::string text;
    if (!ReadRecordText(path, RecordTake::AllLines, text))
        return false;
    // A record beginning with a quote is already plain text; anything else is unscrambled first.
    // An exception from that step becomes a false result, with the values still empty because they
    // are split only afterwards.
    if (!text.empty() && text[0] != '"') {
        try {
            text = DeCriptoLinea(text);
        } catch (const std::exception&) {
            return false;
        }
    }
    SplitRecordLine(text, stored, RecordLineForm::Quoted);
    return true;
}

// The birth date yyyy-mm-dd a stored record holds in value 14.
std::string StoredBirthDate(const std::string& path) {
    RecordValues stored;
    if (!ReadStoredValues(path, stored))
        return kUnknownDate;
    const std::string t = NormaliseShortDate(stored[14]);
    // Copy counts from 1, so "12-05-1980" gives year 1980 from position 7, month 05 from 4 and day
    // 12 from 1, joined as "1980-05-12".
    const std::string date = vcl::Copy(t, 7, 4) + "-" + vcl::Copy(t, 4, 2) + "-" + vcl::Copy(t, 1, 2);
    // A text too short to fill all three parts misses the ten characters and counts as unknown, as
    // does year 1900 with no month and day. Callers thus compare against a single unknown value.
    return date == "1900-00-00" || date.size() != 10 ? std::string(kUnknownDate) : date;
}

// The comparison is exact, upper and lower case included, and goes through the list line by line
// because the lists read here are not sorted.
bool Holds(const vcl::TStringList& list, const std::string& line) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == line)
            return true;
    return false;
}

// A missing file or an empty path is an empty list, so the answer is false and not an error.
bool ListedIn(const std::string& file, const std::string& line) {
    vcl::TStringList list;
    if (!file.empty() && vcl::FileExists(file))
        common::LoadStationLines(file, list);
    return Holds(list, line);
}

// A line the list holds already is not added again: a diver is listed once.
bool AppendLine(const std::string& file, const std::string& line) {
    // With no file yet the list starts empty and saving creates it. The whole file is read and
    // rewritten, so its other lines are kept.
    vcl::TStringList list;
    if (vcl::FileExists(file))
        common::LoadStationLines(file, list);
    if (Holds(list, line))
        return true;
    list.Add(line);
    if (list.SaveToFile(file))
        return true;
    ReportFileNotSaved(file);
    return false;
}

}  // namespace

// The pages show times with seconds: "08:30" becomes "08-30-00". A text of any other length, the
// empty one included, passes unchanged. StoredPageTexts turns it back.
std::string ShownTime(const std::string& value) {
    if (value.size() != 5)
        return value;
    return value.substr(0, 2) + "-" + value.substr(3, 2) + "-00";
}

// Brings the texts of the pages into the form the record stores. It works on its own copy, so the
// caller's texts stay as they were read.
DiverPageTexts StoredPageTexts(DiverPageTexts texts) {
    for (int n : {22, 24}) {
        std::string& t = texts[static_cast<std::size_t>(n)];
        // The reverse of ShownTime: "08-30-00" gives "08:30", the seconds being dropped. A text
        // that is not eight characters long is stored as typed.
        if (t.size() == 8)
            t = t.substr(0, 2) + ":" + t.substr(3, 2);
    }
    // Whatever text a ticked box holds becomes "X", so a stored tick has one form; an empty text
    // still means not ticked.
    for (int n = 0; n < kDiverFieldCount; ++n)
        if (IsCheckBoxField(n) && !texts[static_cast<std::size_t>(n)].empty())
            texts[static_cast<std::size_t>(n)] = "X";
    // Fields 90, 92 and so on to 118 hold the names of medications, free text that must not break
    // the XML it may be written into.
    for (int j = 0; j <= 14; ++j) {
        std::string& t = texts[static_cast<std::size_t>(90 + 2 * j)];
        t = MakeXmlSafeText(t);
    }
    return texts;
}

// Builds one view and hands it to the Fill hook. A stored diver shows his values with the missing
// ones marked; a new diver gets an almost empty page. While the dialog is already open for a
// stored diver, Fill is not called, since it would replace what the user has typed.
void Subacqueo::ShowOnPages() {
    DiverState& diver = Diver();
    DiverPagesView view;
    if (!NewDiver) {
        if (diver.DiverDialogShowing) {
            // The user's typing stays: only the companions follow their boxes.
            if (DiverPages().SetCompanionsVisible && DiverPages().Read)
                DiverPages().SetCompanionsVisible(CompanionVisibility(DiverPages().Read(), shown));
            return;
        }
        // Unlike the texts read back from the pages, stored values may hold something other than
        // "X" in a check box field; any text there is shown as a tick.
        for (int n = 0; n < kDiverFieldCount; ++n) {
            const std::string& v = values[static_cast<std::size_t>(n)];
            view.Texts[static_cast<std::size_t>(n)] = IsCheckBoxField(n) ? (v.empty() ? "" : "X") : v;
        }
        view.Texts[22] = ShownTime(values[22]);
        view.Texts[24] = ShownTime(values[24]);
        for (int n : kComboFields)
            if (values[static_cast<std::size_t>(n)].empty())
                view.Yellow.push_back(n);
        for (int n : kMarkedFields)
            if (values[static_cast<std::size_t>(n)].empty())
                view.Yellow.push_back(n);
        for (int n : kCentreMarkedFields)
            if (values[static_cast<std::size_t>(n)].empty())
                view.Yellow.push_back(n);
        // An empty school box proposes the school of the diver saved last, still marked as missing.
        if (values[126].empty() && !diver.LastDivingSchool.empty())
            view.Texts[126] = diver.LastDivingSchool;
        // Value 5 can be in the current language, so the French "NON" hides the box as "NO" does.
        // An empty value leaves it visible, provided field 5 is shown.
        view.Edit4Visible = values[5] != "NO" && values[5] != "NON" && shown[5] != 0;
        // A stored diver's key is part of the names of his files, so the boxes it comes from are
        // locked; for a new diver they must stay open for typing.
        view.KeyBoxesReadOnly = true;
    } else {
        view.Texts[33] = "X";  // nothing significant today
        view.Yellow.push_back(3);
        view.KeyBoxesReadOnly = false;
    }
    // Must come after the texts are filled in: visibility follows the ticks in the view, not the
    // stored values.
    view.CompanionVisible = CompanionVisibility(view.Texts, shown);
    if (DiverPages().Fill)
        DiverPages().Fill(view);
    else
        NoWindowInstalled("TPagesDlgMod.Fill");
}

// Shows the dialog modally and then passes its result to StorePersonalPages. A diver with a
// password is asked for it first; a wrong or cancelled password ends the call with neither the
// dialog shown nor anything stored.
void Subacqueo::OpenDataPages() {
    DiverState& diver = Diver();
    const Sessione session{Sessione::OpenOnly{}};
    // Stepping from diver to diver makes sense only with two or more in the session, and is
    // withheld while a password is being chosen for this one.
    const bool stepper = session.DiverCount >= 2 && !diver.ChoosePasswordMode;
    if (DiverPages().SetUpDownSubVisible)
        DiverPages().SetUpDownSubVisible(stepper);
    if (!DiverPages().ShowModal) {
        NoWindowInstalled("Subacqueo.OpenDataPages");
        return;
    }
    // While a password is being chosen, or when the diver has none, there is nothing to check and
    // the dialog opens at once.
    if (diver.ChoosePasswordMode || !PasswordProtected) {
        if (DiverPages().SetEdit1)
            DiverPages().SetEdit1(DiverKey);
        DiverEntry().DialogAccepted = DiverPages().ShowModal();
        StorePersonalPages();
        return;
    }
    // Both are cleared before the window opens: a cancellation left from an earlier attempt would
    // suppress the wrong-password message, and old typed text could be checked in place of the
    // new.
    diver.PasswordDialogCancelled = false;
    ClearTypedText(diver.EnteredPersonalPassword);
    if (DiverPages().ShowPasswordDialog)
        DiverPages().ShowPasswordDialog();
    else
        NoWindowInstalled("TPasswordDlgPersonal.ShowModal");
    // The typed text is only ever checked against the stored hash, and cleared by the check.
    const bool right = VerifyPersonalPassword(StoredPassword, diver.EnteredPersonalPassword);
    // DialogAccepted must be set before StorePersonalPages, which reads it to decide whether to
    // save.
    if (right) {
        DiverEntry().DialogAccepted = DiverPages().ShowModal();
        StorePersonalPages();
    } else if (!diver.PasswordDialogCancelled) {
        Tell(Text3{"La password non è corretta e quindi la consultazione dei dati del sub " + DisplayName +
                       " non è consentita.\n\nDigita nuovamente la password.",
                   "The password  is not corrected and therefore the consultation of the diver data's " + DisplayName +
                       " it is not agreed.\n\nYou insert newly the password.",
                   "Le mot de passe est incorrect, par conséquent la consultation des informations sur le plongeur " +
                       DisplayName + " n’est pas autorisée.\n\nInsérez de nouveau le mot de passe."});
    }
    // Reached after a right, wrong or cancelled password alike, so no typed password outlives this
    // call.
    ClearTypedText(diver.EnteredPersonalPassword);
    diver.TypedPersonalPassword.clear();
}

// Reads the pages, rebuilds the diver's key and file names, then takes one of three paths: a diver
// already in the session is saved, a brand-new one is created and enrolled, and a returning one is
// loaded from his stored record, reset for this session and enrolled. DiverEnrolled turns true
// only when Enrol is reached.
void Subacqueo::StorePersonalPages() {
    DiverState& diver = Diver();
    DiverEntryState& entry = DiverEntry();
    const Sessione session{Sessione::OpenOnly{}};
    if (DiverPages().Read) {
        // Without a Read hook the values in memory stay as they are and the rest works from them.
        const DiverPageTexts texts = StoredPageTexts(DiverPages().Read());
        for (int n = 0; n < kDiverFieldCount; ++n)
            values[static_cast<std::size_t>(n)] = texts[static_cast<std::size_t>(n)];
    }
    // A cancelled dialog still goes through the naming steps below, but its refusals are silent
    // and it reaches no Save.
    const bool accepted = entry.DialogAccepted;
    entry.DiverEnrolled = false;

    // A password kept while enrolling one diver must not pass to the next.
    entry.KeptPersonalPassword.clear();
    DisplayName = values[6] + " " + values[7];
    // The key is the surname, the name and the date as yyyy-mm-dd, so the birth date must be set
    // before the key is built, and the key before the file names that contain it.
    SetBirthDateFromField();
    DiverKey = DisplayName + " " + BirthDate;
    const bool keyValid = ValidateCodeChars(DiverKey);
    shared::State().CurrentDiverSlots.DiverKey = DiverKey;
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    RecordFile = data + "/Sub " + DiverKey + ".txt";
    BuildFileNames(session.Loaded ? session.SessionFolder : std::string());

    // The typed name is checked before any stored record is looked for, renamed or copied.
    if (values[6].empty() || values[7].empty() || !keyValid) {
        if (accepted)
            Tell(
                Text3{"E' necessario introdurre almeno il cognome, il nome e la data di nascita del nuovo sub "
                      "utilizzando i soli caratteri dell'alfabeto inglese.",
                      "Insert surname, name and date of birth.",
                      "Insérez au moins le nom, le prénom et la date de naissance du nouveau plongeur, en utilisant "
                      "seulement les caractères de l’alphabet anglais."});
        return;
    }
    // A name the file system cannot hold in his files' names is refused before any of them is looked for or
    // written.
    if (!DiverKeyFitsFileNames(DiverKey)) {
        if (accepted)
            Tell(DiverNameTooLongMessage());
        return;
    }

    // For a diver already in the session an accepted dialog needs only a save; looking up stored
    // records and enrolling concern new entries alone.
    if (!NewDiver) {
        if (accepted)
            Save();
        return;
    }

    // A record stored under another birth date is the same diver only when one of the two dates is unknown.
    const auto mayTakeOver = [&](const std::string& storedDate) {
        // For a typed 1980-05-12, a record dated 1980-05-12 or 0000-00-00 may be taken over and
        // one dated 1981-05-12 may not. A typed date that is unknown accepts any stored one.
        return storedDate == BirthDate || storedDate == kUnknownDate || BirthDate == kUnknownDate;
    };
    // Only the renaming below sets the hint again, so a later message can show it only if a record
    // was renamed in this call.
    diver.StoredDiverHint.clear();
    const std::string nameOnly = data + "/Sub " + DisplayName + ".txt";
    // A record stored under the name alone is given a dated file name first. That step replaces
    // the typed birth date with the stored one, which is why the key is built again right after
    // it.
    if (vcl::FileExists(nameOnly) && mayTakeOver(StoredBirthDate(nameOnly))) {
        RenameStoredFileWithBirthDate(nameOnly);
        DiverKey = DisplayName + " " + BirthDate;
        shared::State().CurrentDiverSlots.DiverKey = DiverKey;
    }
    if (!vcl::FileExists(RecordFile)) {
        const std::string typed = RecordFile;
        FindStoredFileByName();
        // The date follows the name and one blank. For the key "A B 1980-05-12" the name has 3
        // characters, so the copy starts at position 5 and takes "1980-05-12". If that date
        // contradicts the typed one, the record belongs to a namesake and the typed file name is
        // put back.
        if (RecordFile != typed && !mayTakeOver(vcl::Copy(KeyOfRecordFile(RecordFile), DisplayName.size() + 2, 10)))
            RecordFile = typed;
    }

    if (!vcl::FileExists(RecordFile)) {
        // A brand-new diver.
        if (!accepted)
            return;
        // Turns the date round for the user and the checks: "1980-05-12" becomes "12-05-1980".
        const std::string t =
            vcl::Copy(BirthDate, 9, 2) + "-" + vcl::Copy(BirthDate, 6, 2) + "-" + vcl::Copy(BirthDate, 1, 4);
        // A date that names no day is never taken, confirmed or not.
        if (!entry.BirthDateConfirmed || IsImpossibleDate(t)) {
            // The user is asked only about a date that exists and that normalising leaves
            // unchanged. Any other date becomes unknown without a question, and the branch below
            // then refuses it.
            if (!IsImpossibleDate(t) && NormaliseBirthDate(t, false) == t) {
                if (Ask(Text3{"Confermi che il sub " + DisplayName + " è nato esattamente il " + t + "?",
                              "Do you confirm that the diver " + DisplayName + " it is been born exactly " + t + "?",
                              "Confirmez-vous que le plongeur " + DisplayName + " est né exactement le " + t + "?"}))
                    entry.BirthDateConfirmed = true;
                else
                    BirthDate = kUnknownDate;
            } else {
                BirthDate = kUnknownDate;
            }
        }
        // No record is created without a birth date. Both answers end the call; they only choose
        // which explanation is shown.
        if (BirthDate == kUnknownDate) {
            if (Ask(Text3{"Attenzione!\n\nLa corretta data di nascita del sub " + DisplayName +
                              " non è stata ancora inserita.\n\nSe la conosci, vuoi inserirla ora?",
                          "Caution!\n\nThe corrected date of birth of the diver " + DisplayName +
                              " it has not been still inserted.\n\nIf you know it, you want to insert it now?",
                          "Attention!\n\nLa date de naissance exacte du plongeur " + DisplayName +
                              " n’a pas ancore été insérée.\n\nSi vous la connaissez, voulez-vous l’insérer "
                              "maintenant?"}))
                Tell(Text3{"Devi introdurre di nuovo cognome, nome e data di nascita del sub " + DisplayName + ".",
                           "You must introduce of new the last name, the name and the date of birth of the diver " +
                               DisplayName + ".",
                           "Vous devez insérer de nouveau les nom, prénom et date de naissance du plongeur " +
                               DisplayName + "."});
            else
                Tell(Text3{"Non è possibile introdurre i dati del sub " + DisplayName +
                               ", se non se ne conosce la data di nascita.",
                           "It is not possible to introduce the diver data's " + DisplayName +
                               ", if the birth date is not known any.",
                           "Il est impossibile d’insérer les informations concernant le plongeur " + DisplayName +
                               ", si vous n’en connaissez pas la date de naissance."});
            return;
        }
        // No personal password yet: the data block says so from its first save, which writes it once.
        DataBlock[3] = kNoPersonalPassword;
        diver.TypedPersonalPassword.clear();
        Changed = true;
        // A diver whose record was refused is neither counted nor listed: nothing of him is written.
        if (!Save())
            return;
        // Listed already with no record (a session an earlier version enrolled him in without one): counted then.
        if (!ListedIn(shared::State().ProgramPaths.DiverListFile, DiverKey))
            Sessione{Sessione::OpenOnly{}}.AddDiver();
        // Enrol adds the key to the divers' list, so the check of that list above must come first;
        // otherwise the diver would always seem listed and never be counted.
        Enrol();
        return;
    }

    // A returning diver: his record is in the data folder from an earlier session.
    const std::string& diversList = shared::State().ProgramPaths.DiverListFile;
    vcl::TStringList listed;
    if (vcl::FileExists(diversList))
        common::LoadStationLines(diversList, listed);
    // A returning diver already on the session's list is not enrolled twice, which would also set
    // his group and dive counters back.
    if (listed.IndexOf(DiverKey) >= 0 && accepted) {
        Tell(Text3{"Il sub " + DisplayName + " è già compreso nell'elenco.",
                   "The diver " + DisplayName + " already it is included in the list.",
                   "Le plongeur " + DisplayName + " fait déjà partie de la liste."});
        return;
    }
    if (!accepted)
        return;
    // His stored data are what will be saved: without a sex, once a group dive was planned, he is refused before
    // any of his files is touched.
    RecordValues stored;
    // A record that cannot be read passes this check, since there is no value to judge; the
    // reading test further down then stops it.
    if (ReadStoredValues(RecordFile, stored) && RefusesUnvalidatedDiver(stored[15], DisplayName))
        return;
    // While this is set AskValidation returns at once and puts no question to the diver.
    entry.StoredDataReused = true;
    // The password step is the stored record's own: its key names its password file.
    const std::string recordKey = KeyOfRecordFile(RecordFile);
    if (entry.PrivacyRestricted) {
        // A stored diver without a password file is given one that says he has no password. This
        // is not done when his key carries the unknown date. The existence test is repeated below
        // because the file may still be missing.
        const std::string passwordFile = DiverPasswordFilePath(recordKey);
        if (!vcl::FileExists(passwordFile) && recordKey.find(kUnknownDate) == std::string::npos)
            WriteDiverPasswordFile(recordKey, kNoPersonalPassword);
        if (vcl::FileExists(passwordFile)) {
            const std::string line = ReadDiverPasswordFile(recordKey);
            // A file that only says there is no password asks nothing, and the enrolment goes on
            // to load the record.
            if (SlotHoldsPassword(line)) {
                // The flag holds just while the password window is open and is taken back before
                // the answer is checked, so that later uses of the window do not find it set.
                diver.ReenterStoredPassword = true;
                diver.PasswordDialogCancelled = false;
                ClearTypedText(diver.EnteredPersonalPassword);
                if (DiverPages().ShowPasswordDialog)
                    DiverPages().ShowPasswordDialog();
                else
                    NoWindowInstalled("TPasswordDlgPersonal.ShowModal");
                diver.ReenterStoredPassword = false;
                if (VerifyPersonalPassword(line, diver.EnteredPersonalPassword)) {
                    Tell(Text3{"La password è corretta e quindi la consultazione dei dati del sub " + DisplayName +
                                   " è consentita.",
                               "The password is corrected and therefore the consultation of the diver data's " +
                                   DisplayName + " it is allowed.",
                               "Le mot de passe est correct, par conséquent la consultation des informations sur le "
                               "plongeur " +
                                   DisplayName + " est autorisée."});
                    // A right password always lets the enrolment continue. This answer decides
                    // whether the old hash and the reserved values are carried over or dropped.
                    if (Ask(Text3{"Vuoi continuare ad usare questa stessa password anche nella nuova sessione di "
                                  "raccolta dati?",
                                  "Do you want to continue to use this same one password also in the new data "
                                  "collection session?",
                                  "Voulez-vous continuer à utiliser ce mot de passe dans la nouvelle session de "
                                  "recolte de données?"})) {
                        // The stored hash is kept; the typed text never is.
                        entry.KeptPersonalPassword = line;
                        Tell(Text3{"La password usata in precedenza è stata confermata.",
                                   "The password used previously it has been confirmed.",
                                   "Le mot de passe utilisé précédemment a été validé."});
                    } else {
                        // Left empty, this makes the steps below call ClearReservedValues and hand
                        // kNoPersonalPassword to StorePassword.
                        entry.KeptPersonalPassword.clear();
                        Tell(Text3{"La password non è stata confermata e quindi la consultazione dei dati del sub " +
                                       DisplayName + " è ora consentita a chiunque.",
                                   "The password it has not been confirmed and therefore the consultation of the "
                                   "diver data's " +
                                       DisplayName + " it is allowed now to anyone.",
                                   "Le mot de passe n’a pas été validé, par conséquent la consultation des "
                                   "informations sur le plongeur " +
                                       DisplayName + " est autorisée à tout le monde."});
                    }
                } else {
                    ClearTypedText(diver.EnteredPersonalPassword);
                    Tell(Text3{"La password non è corretta e quindi la consultazione dei dati del sub " + DisplayName +
                                   " non è consentita.",
                               "The password is not correct and therefore the consultation of the diver data's " +
                                   DisplayName + " it is not allowed.",
                               "Le mot de passe est incorrect, par conséquent la consultation des informations sur "
                               "le plongeur " +
                                   DisplayName + " n’est pas autorisée."});
                    // Whatever is answered after a wrong password, the call returns before Load,
                    // so the stored data never reach the pages. Choosing to try again leaves the
                    // record and its password file untouched.
                    if (Ask(Text3{"Vuoi provare ad inserire di nuovo il sub " + DisplayName +
                                      " ed a digitare nuovamente la sua password?",
                                  "Do you want to try to add of new the diver " + DisplayName +
                                      " and to add its newly password?",
                                  "Voulez-vous essayer d’insérer à nouveau le plongeur " + DisplayName +
                                      " et le mot de passe?"}))
                        return;
                    // Deleting a diver's only stored data is asked once more.
                    if (!Ask(Text3{"I dati registrati del sub " + DisplayName +
                                       " e la sua password saranno cancellati. Proseguire?",
                                   "The stored data of the diver " + DisplayName +
                                       " and his password will be deleted. "
                                       "Go on?",
                                   "Les informations enregistrées du plongeur " + DisplayName +
                                       " et son mot de passe seront effacés. Continuer?"}))
                        return;
                    Tell(Text3{
                        "Puoi ora digitare di nuovo tutti i dati del sub " + DisplayName + ".",
                        "You can to add now of new all the diver data's " + DisplayName + ".",
                        "Vous pouvez insérer à nouveau toutes les informations sur le plongeur " + DisplayName + "."});
                    // The record and its password file go together: a password file left behind
                    // would ask a newly entered diver of the same key for the old password. Nobody
                    // is enrolled here; the data have to be entered again.
                    if (vcl::FileExists(RecordFile))
                        vcl::DeleteFile(RecordFile);
                    if (vcl::FileExists(passwordFile))
                        vcl::DeleteFile(passwordFile);
                    return;
                }
            }
        } else {
            // Reached when the password file is still missing, either because the key has the
            // unknown date or because the file could not be created.
            Tell(Text3{"La password non è stata registrata.\n\nE' impossibile consultare i dati di questo sub.",
                       "The password it has not been recorded.\n\nIt is not possible to consult the data of this "
                       "diver.",
                       "Le mot de passe n’a pas été enregistré.\n\nIl est impossible de consulter les informations "
                       "sur ce plongeur."});
            if (!diver.StoredDiverHint.empty())
                Tell(Text3{
                    "Prova ad inserire di nuovo cognome nome e data di nascita completi.\n\n" + diver.StoredDiverHint,
                    "It tries to insert of new the last name, the name and the complete date of birth.\n\n" +
                        diver.StoredDiverHint,
                    "Essayez d’insérer à nouveau nom, prénom et date de naissance complets.\n\n" +
                        diver.StoredDiverHint});
            // Without his password nobody may take over his data.
            return;
        }
    }

    std::string probe;
    // The record is tried before Load because the steps after it clear values and save. Going on
    // with a file that could not be read could replace the stored data with empty ones.
    if (!ReadRecordText(RecordFile, RecordTake::FirstLine, probe)) {
        const std::string name = vcl::ExtractFileName(RecordFile);
        Tell(Text3{"Il file " + name +
                       " è attualmente utilizzato da un altro programma.\n\nChiudere il programma in questione e "
                       "ricominciare l'operazione.",
                   "The file " + name +
                       " currently it is used from an other program.\n\nTo close the program in issue and to "
                       "recommence the operation.",
                   "Le fichier " + name + " est actuellement utilisé par un autre programme.\n\nFermez le programme."});
        return;
    }
    Load();
    // The reserved values survive only if the diver gave his password and chose to keep it.
    // Without a password step nothing was kept, so they are cleared as well. This must follow
    // Load, which brings the values in.
    if (entry.KeptPersonalPassword.empty())
        ClearReservedValues();
    // The record starts afresh in this session: default group, both dive counters at 0 and slots 3
    // to 8 empty. Slots from 9 on keep what was loaded.
    DataBlock[0] = kDefaultGroupNumber;
    DataBlock[1] = "0";
    DataBlock[2] = "0";
    for (int i = 3; i <= 8; ++i)
        DataBlock[static_cast<std::size_t>(i)].clear();
    Changed = true;
    // As with a new diver, a refused save stops here, before he is counted or listed.
    if (!Save())
        return;
    Sessione{Sessione::OpenOnly{}}.AddDiver();
    // Passes on the old hash, or the no-password mark, before StorePassword is called. The
    // password is settled before Enrol, which may write StoredPassword to the diver's password
    // file.
    diver.TypedPersonalPassword =
        entry.KeptPersonalPassword.empty() ? std::string(kNoPersonalPassword) : entry.KeptPersonalPassword;
    entry.KeptPersonalPassword.clear();
    StorePassword();
    Enrol();
}

// Enters an already saved diver in the lists: the session's divers, the names of stored divers and
// the groups. It does not count him; the callers do that with AddDiver before calling it.
void Subacqueo::Enrol() {
    DiverEntry().DiverEnrolled = true;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    AppendLine(paths.DiverListFile, DiverKey);
    const std::string& names = paths.NameListFile;
    // The names list is optional. Without its file, both the entry and the password file written
    // below are skipped, while the divers' list and the groups list are still updated.
    if (!names.empty() && vcl::FileExists(names)) {
        const NamesListOutcome outcome = AddKeyToNamesList(names, DiverKey);
        if (outcome == NamesListOutcome::Full)
            Tell(
                Text3{"Occorre cancellare alcuni elementi del file 'Elenco dei nomi.txt' (oppure rinominare "
                      "l'intero file) per poter aggiungere nuovi nomi!",
                      "Is necessary to cancel some elements of the file 'Elenco dei nomi.txt' for being able to add "
                      "new names!",
                      "Il faut effacer certains éléments du fichier 'Elenco dei nomi.txt'(ou renommer le fichier "
                      "complet) afin de pouvoir ajouter de nouveaux noms!"});
        // Written whatever became of the names list entry, so a full list does not leave the diver
        // without his password file.
        if (DiverEntry().PrivacyRestricted)
            WriteDiverPasswordFile(DiverKey, StoredPassword);
        // A full list did not take the key, and it is archived as it stands, after the user has
        // been told.
        if (outcome == NamesListOutcome::Full)
            ArchiveFileWithDate(names);
    }
    const Sessione session{Sessione::OpenOnly{}};
    // The groups list belongs to the open session, so without a loaded one there is no file to
    // extend.
    if (session.Loaded && !session.GroupsListFile.empty())
        AppendLine(session.GroupsListFile, ListEntry);
    if (GroupServices().RefreshDiverList)
        GroupServices().RefreshDiverList();
}

// Puts one question to the diver and, if he agrees, asks for his privacy consent, marks him
// validated and records the consent or its refusal. Nothing is asked in closed-session editing,
// for a diver already validated, for reused stored data or after an earlier no.
void Subacqueo::AskValidation() {
    DiverState& diver = Diver();
    DiverEntryState& entry = DiverEntry();
    if (entry.ClosedSessionEditMode || diver.CurrentDiverValidated || entry.StoredDataReused ||
        diver.ValidationDeclined)
        return;
    const bool programme = shared::State().OptionFlags.KelProgrammeMode;
    Text3 question{"Domanda personale per il Sub " + DisplayName, "Personal question for the diver " + DisplayName,
                   "Question personnelle pour le plongeur " + DisplayName};
    // The two wordings differ only in the forms they name: in this mode the additional data form
    // is left out.
    if (programme) {
        question.It +=
            ".\n\nVuoi convalidare i tuoi dati inseriti nei moduli \"Dati personali\", \"Immersioni nelle 48 "
            "ore\" e \"Condizioni mediche\"?";
        question.En +=
            ".\n\nDo you want to validate your data entered in the forms \"Personal data\", \"Dives within "
            "the last 48 hours\" and \"Medical condition\"?";
        question.Fr +=
            ".\n\nVoulez-vous valider les données insérées dans les formulaires \"Informations "
            "personnelles\", \"Plongées dans les 48 heures\" et \"Conditions médicales\"?";
    } else {
        question.It +=
            ".\n\nVuoi convalidare i tuoi dati inseriti nei moduli \"Dati personali\", \"Dati "
            "aggiuntivi\", \"Immersioni nelle 48 ore\" e \"Condizioni mediche\"?";
        question.En +=
            ".\n\nDo you want to validate your data entered in the forms \"Personal data\", \"Additional "
            "data\", \"Dives within the last 48 hours\" and \"Medical condition\"?";
        question.Fr +=
            ".\n\nVoulez-vous valider les données insérées dans les formulaires \"Informations "
            "personnelles\", \"Informations supplémentaires\", \"Plongées dans les 48 heures\" et "
            "\"Conditions médicales\"?";
    }
    // Only a diver without a password is warned that validated data can no longer be seen or
    // changed.
    if (!diver.CurrentDiverHasPassword) {
        question.It +=
            "\n\nNon appena convalidati, questi dati personali riservati non saranno più nè visualizzabili "
            "nè modificabili.";
        question.En += "\n\nIf you validate the data entered, you can't change it.";
        question.Fr +=
            "\n\nDès que vous aurez validé ces informations réservées, celles-ci ne seront plus ni "
            "visibles ni modifiables.";
    }
    if (!Ask(question)) {
        // Keeps the question from returning at the next call, because the test at the top checks
        // this flag. Nothing has been marked at this point.
        diver.ValidationDeclined = true;
        return;
    }
    // The consent is the diver's explicit choice in the privacy window, in every language.
    entry.PrivacyConsentGiven = false;
    // With no privacy window there is no answer, and the consent stays false: it is never assumed.
    if (DiverPages().AskPrivacyConsent)
        entry.PrivacyConsentGiven = DiverPages().AskPrivacyConsent();
    else
        NoWindowInstalled("TPrivacyForm.ShowModal");
    // Validation does not depend on the consent; a diver who refuses it is marked validated too.
    MarkValidated();
    // The state is recorded even when no hook is installed, because the last test below reads it
    // and not the window.
    const auto setDivingButton = [&](bool visible) {
        entry.DivingButtonVisible = visible;
        if (DiverPages().SetDivingButtonVisible)
            DiverPages().SetDivingButtonVisible(visible);
    };
    if (entry.PrivacyConsentGiven) {
        // After a consent the button is hidden only for a diver without a password; with one it
        // stays as it was. A refusal hides it in both cases.
        if (!diver.CurrentDiverHasPassword)
            setDivingButton(false);
        GiveConsent();
    } else {
        // The privacy window has told the diver that his data will not be sent.
        RefuseConsent();
        setDivingButton(false);
    }
    // A known diving centre has the last word: a button just hidden is shown again, so it stays
    // hidden only while the centre's name is empty.
    if (!entry.DivingButtonVisible && !entry.DivingCentreName.empty())
        setDivingButton(true);
    diver.ValidationDeclined = false;
}

void Subacqueo::ClearReservedValues() {
    // Returning here also skips the save, so during a closed-session update or in diagnostic mode
    // the record is left exactly as it was.
    if (DiverEntry().ClosedSessionUpdateActive || shared::State().DiagnosticMode)
        return;
    // Covers the altitude exposures, the medical conditions and the medications, up to the last
    // medication name at 118. Values 0 to 22 and 119 to 126 are kept.
    for (int n = 23; n <= 118; ++n)
        values[static_cast<std::size_t>(n)].clear();
    // The loop has just cleared this box too. It is ticked again so that the record starts like a
    // new diver's page, with nothing significant today.
    values[33] = "X";
    Save();
}

void Subacqueo::TakeAltitudeExposureFromDiveForm(const std::string& path) {
    if (path.empty() || !vcl::FileExists(path))
        return;
    shared::State().CurrentFileSlots.DiveFormFile = path;
    // The altitude exposure of the dive form's data block.
    std::array<std::string, kDiveDataBlockSlots> block{};
    ReadDiveDataBlock(path, block);
    const std::string& exposure = block[14];
    // An empty exposure leaves the boxes as they are. A text that matches none of the three sends
    // three false values, while a match sends exactly one true.
    if (!exposure.empty()) {
        // Only the Italian texts the dive form stores, exactly.
        const bool pressurised = exposure == "aereo pressurizzato";
        const bool land = exposure == "via terra";
        const bool unpressurised = exposure == "aereo non pressurizzato";
        if (DiverPages().SetAltitudeBoxes)
            DiverPages().SetAltitudeBoxes(pressurised, land, unpressurised);
        else
            NoWindowInstalled("TPagesDlgMod.AltitudeBoxes");
    }
    // Stores the pages as if the user had accepted the dialog. The boxes must be set before this,
    // because StorePersonalPages reads its values back from the pages.
    DiverEntry().DialogAccepted = true;
    StorePersonalPages();
}

}  // namespace research
