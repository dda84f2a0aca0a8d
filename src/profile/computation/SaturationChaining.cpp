/*
 * Carries the tissue tensions left by one dive to the next through a text file named after a date
 * and time. A save with no end moment writes that file and requests a surface step; the step fixes
 * the end moment and starts a surface profile, whose own save writes the state under that moment.
 * A profile of the same name then finds it when it loads. The steps hand over through flags, paths
 * and moments in the shared profile state, so the order in which these are set and cleared
 * matters.
 */
#include "profile/computation/SaturationChaining.h"
#include "common/GasMixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/DateCheck.h"
#include "common/DateTexts.h"
#include "common/FileChecks.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileQuestions.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DiveComputerTensions.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace fs = std::filesystem;

namespace {

// Also the mark of a surface profile: the save compares the interval with this value before
// putting the dive value back.
constexpr float kSurfaceSamplingSeconds = 30.0f;
constexpr float kDiveSamplingSeconds = 10.0f;
// Ten characters of date, a space and eight of time as hh-mm-ss; the save cuts hours, minutes and
// seconds at offsets 11, 14 and 17.
constexpr std::size_t kDateTimeTextLength = 19;

// Compares whole path parts, not characters, so "/data/dives2/x" is not taken to lie in
// "/data/dives". It works on the text alone and expects `file` already normalised.
bool Inside(const fs::path& file, const fs::path& folder) {
    if (folder.empty() || !folder.is_absolute())
        return false;
    const fs::path f = folder.lexically_normal();
    // The root (a home of "/") would let every path in.
    if (f.relative_path().empty())
        return false;
    auto fi = file.begin();
    for (auto it = f.begin(); it != f.end(); ++it) {
        // A trailing separator leaves an empty last part.
        if (it->empty())
            continue;
        // Running out of file parts here means that the folder lies deeper than the file.
        if (fi == file.end() || *fi != *it)
            return false;
        ++fi;
    }
    // At least one part must remain after the folder's own, so a folder is not inside itself.
    return fi != file.end();
}

// The part of the file name before the first `marker`; empty when the marker is absent.
std::string NameBefore(const std::string& path, const std::string& marker) {
    // Searching the name alone keeps a marker in a folder's name from cutting the text short.
    const std::string name = vcl::ExtractFileName(path);
    const std::size_t at = name.find(marker);
    return at == std::string::npos ? std::string() : name.substr(0, at);
}

// The count is tested first, so a row of the state file beyond the table's methods counts as
// disabled and its flag is not read.
bool MethodEnabled(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] != 0;
}

// The 19-character date-time text of a day number and second of the day.
std::string DateTimeText(int day, int second) {
    const DateParts d = DayNumberToDateParts(static_cast<std::uint32_t>(std::max(0, day)));
    // Seconds past the day stop at 23-59-59 and do not roll into the next day. For example, 45296
    // gives 12-34-56.
    second = std::clamp(second, 0, 86399);
    return d.PartIsoDate + " " + vcl::Sprintf("%02d-%02d-%02d", second / 3600, second / 60 % 60, second % 60);
}

}  // namespace

// Accepts an absolute path below one of the system's known folders, the program's own folders or
// HOME. The load and the save both refuse other places. The file need not exist.
bool IsChainingLocation(const std::string& path) {
    if (path.empty())
        return false;
    // Normalising comes before the folder match, so "/a/b/../c" is judged as "/a/c", where it
    // really points, and not as something below "/a/b".
    const fs::path file = vcl::NativePath(path).lexically_normal();
    if (!file.is_absolute())
        return false;
    for (const auto& part : file)
        if (part == "..")
            return false;
    std::vector<std::string> folders;
    for (vcl::Folder f : {vcl::Folder::Program, vcl::Folder::Documents, vcl::Folder::Desktop, vcl::Folder::AppData,
                          vcl::Folder::User}) {
        // A folder the system cannot name is left out; the others can still accept the file.
        std::string folder;
        if (vcl::GetKnownFolder(f, folder))
            folders.push_back(folder);
    }
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    for (const std::string* folder : {&p.ProgramFolder, &p.DocumentsFolder, &p.DesktopFolder, &p.UserDataFolder})
        if (!folder->empty())
            folders.push_back(*folder);
    for (const std::string& folder : folders)
        if (Inside(file, vcl::NativePath(folder)))
            return true;
    // The home folder itself is the user's own as well.
    if (const char* home = std::getenv("HOME"); home && *home && Inside(file, fs::path(home)))
        return true;
    return false;
}

// Looks for the .txt file with the profile's own base name beside it and puts its contents into
// the main members. On false these members keep what they had; the file itself is not deleted
// here.
bool LoadSaturationState(const std::string& profileFile) {
    if (!IsChainingLocation(profileFile))
        return false;
    const std::string f = vcl::ChangeFileExt(profileFile, ".txt");
    if (!vcl::FileExists(f))
        return false;
    std::string bytes;
    // A file that cannot be read is treated as one that is too short, so both failures take the
    // same way out below.
    const satstate::StateParse parsed = vcl::ReadFileBytes(f, bytes)
                                            ? satstate::ParseSaturationState(bytes)
                                            : satstate::StateParse{satstate::StateProblem::TooShort, 0, {}};
    // A file that cannot be read changes nothing: half a state would mix two dives.
    if (parsed.Problem != satstate::StateProblem::None) {
        // Outside diagnostic mode the failure is silent and the caller sees only false.
        if (shared::State().DiagnosticMode)
            Report(MakeFinding(FindingKind::FailedOperation, "Not possible load file txt."));
        return false;
    }
    ProfileMainMembers& main = profile::State().Main;
    main.SaturationStateSitePressure = parsed.State.SitePressure;
    main.SaturationStateWaterDensity = parsed.State.WaterDensity;
    // Zeros are copied too, so no tension of an earlier load survives among the methods and
    // compartments the file covers.
    for (int m = 0; m < satstate::kMethods; ++m)
        for (int c = 0; c < satstate::kCompartments; ++c)
            main.InitialTensionMatrix[m][c] =
                parsed.State.Tensions[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)];
    // The index counts dives from 1 and comes from the save of a series; 0 means no series, hence
    // no notice.
    if (main.DiveSetResumeIndex > 0)
        Report(MakeFinding(FindingKind::Notice, "Lo stato di saturazione iniziale \xE8 stato applicato alla " +
                                                    std::to_string(main.DiveSetResumeIndex) + "\xB0 immersione."));
    return true;
}

// False covers both a missing file and one that could not be deleted.
bool DeleteSaturationStateFile(const std::string& profileFile) {
    const std::string f = vcl::ChangeFileExt(profileFile, ".txt");
    return vcl::FileExists(f) && vcl::DeleteFile(f);
}

// Decides whether the initial tensions are to be set by hand. The first three cases settle it
// without a question, and their order is their priority. With the option off, the request keeps
// its earlier value.
void AskInitialTensionsKnown(ProfileMainMembers& main) {
    if (!shared::State().OptionFlags.ManualInitialTensions)
        return;
    // The mark serves once: it is cleared here, so the next call goes on to the cases below.
    if (main.ImportedWithoutSurfaceInterval) {
        main.ImportedWithoutSurfaceInterval = 0;
        main.SetInitialTensionsRequested = 0;
        return;
    }
    // The save with an end moment stores its state file's path here. A file still there is
    // deleted, the path forgotten and no manual setting requested.
    if (!main.ImportedProfileFile.empty() && vcl::FileExists(main.ImportedProfileFile)) {
        vcl::DeleteFile(main.ImportedProfileFile);
        main.ImportedProfileFile.clear();
        main.SetInitialTensionsRequested = 0;
        return;
    }
    // Tensions imported from a dive computer raise the request by themselves.
    const DiveComputerTensions& computer = profile::State().DiveComputerTensions;
    if (HasInitialTensions8(computer) || HasInitialTensions10(computer)) {
        main.SetInitialTensionsRequested = 1;
        return;
    }
    // The request is lowered first, so it stays down when the answer is no and when, outside
    // diagnostic mode, the question is not put.
    main.SetInitialTensionsRequested = 0;
    if (shared::State().DiagnosticMode &&
        profile::AskProfileQuestion(
            Text3{"Conosci lo stato iniziale delle tensioni nei compartimenti e vuoi impostarlo manualmente ora?",
                  "Do you know the initial saturation in the tissue or do you want set it  manually?",
                  "Connaissez-vousl'\xE9tat initial des tensions dans les compartiments et voulez-vous les "
                  "\xE9tablir manuellement maintenant?"}))
        main.SetInitialTensionsRequested = 1;
}

// Ends a series of dives. When the list file is not there, nothing is reset, so the position and
// the texts stay as they were.
void ClearDiveSetList(profile::ProfileState& state) {
    profile::SeriesFiles& series = state.SeriesFiles;
    if (series.SeriesListFile.empty() || !vcl::FileExists(series.SeriesListFile))
        return;
    vcl::DeleteFile(series.SeriesListFile);
    // The count alone empties the reopen list; its texts remain until the next list is read.
    state.Requests.ReopenCount = 0;
    series.SeriesPosition = 0;
    series.SeriesStateText.clear();
    series.SeriesListFile.clear();
}

namespace {

// In the surface step, the moment at which the surface interval ends, from the set list when the saved
// profile is one of its dives, otherwise from the user.
void FixEndMoment(const SurfaceStepFrame& frame, const std::string& base) {
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    profile::SeriesFiles& series = state.SeriesFiles;
    // `base` is the name of the chained state file without its extension, which is the moment the
    // surface interval starts from.
    shared::State().DateTimeTexts.FileNameStamp = base;
    main.NewDiveFileNameBase = base;

    std::string list;
    if (vcl::FileExists(series.SeriesListFile) && vcl::ReadFileBytes(series.SeriesListFile, list)) {
        const satstate::DiveSetList set = satstate::ParseDiveSetList(list);
        const std::size_t n = set.Entries.size();
        state.Requests.ReopenCount = static_cast<int>(n);
        // All entries are blanked before the copy, so a shorter list leaves no names of a longer
        // one behind it.
        std::fill(state.Requests.ReopenList.begin(), state.Requests.ReopenList.end(), std::string());
        std::copy(set.Entries.begin(), set.Entries.end(), state.Requests.ReopenList.begin());
        // A list of one dive has no next dive to end the interval, so the moment is then obtained
        // further below.
        if (n > 1) {
            const auto found = std::find_if(set.Entries.begin(), set.Entries.end(), [&frame](const std::string& e) {
                return vcl::AnsiSameText(e, frame.SaveDialogFileName);
            });
            // With three entries, 0 or 1 has a next dive, 2 is the last and closes the series, and
            // 3 means the saved profile is not in the list, which changes nothing.
            const auto l = static_cast<std::size_t>(found - set.Entries.begin());
            if (l + 1 < n) {
                const std::string xml = vcl::ChangeFileExt(frame.SaveDialogFileName, ".xml");
                if (vcl::FileExists(xml))
                    vcl::DeleteFile(xml);
                const std::string& next = set.Entries[l + 1];
                // The files of a set are named after their start, so the next dive's name is the
                // moment at which the interval ends.
                main.ChainEndMoment = NameBefore(next, ".gfs");
                // `l` counts from 0 and the position from 1, and it points at the next dive: after
                // the first dive, 0 + 2 gives 2.
                series.SeriesPosition = static_cast<int>(l) + 2;
                series.SeriesStateText = next;
                // Adding 0 seconds leaves the moment as it is; the call serves only to put it in
                // the form shown to the user.
                const std::string d = DateTimeTextPlusSeconds(vcl::ChangeFileExt(vcl::ExtractFileName(next), ""), 0);
                main.SurfaceProgressText = Pick({"Attendi, calcolo fino a " + d + " in corso ...",
                                                 "Please wait, " + d + " elaboration in progress ...",
                                                 "Patientez, calcul jusqu'\xE0 " + d + " en cours ..."});
            } else if (l + 1 == n) {
                // This leaves the end moment empty, so the last dive of a series falls through to
                // the step below, like a dive outside the list.
                ClearDiveSetList(profile::State());
            }
        }
    }
    // A moment already taken from the list is kept, and nothing more is needed.
    if (main.ChainEndMoment.empty())
        main.ChainEndMoment = NormaliseNextDiveStartDateTime(main.NewDiveFileNameBase);
    main.NewDiveFileNameBase = base;
    const std::int64_t end = DateTimeTextToSeconds(main.ChainEndMoment);
    if (DateTimeTextToSeconds(base) < end) {
        main.ChainEndSeconds = end;
    } else {
        // An end not later than the state's own moment is dropped: the surface profile runs without one.
        main.ChainEndMoment.clear();
        // With no end moment, the next save names its file after the profile's own end and
        // requests another surface step.
        main.ChainEndSeconds = 0;
    }
}

}  // namespace

// Runs one surface step. It goes on without a question when an end moment is set or a profile of
// the series has just closed, and otherwise asks. Going on starts a new profile through the
// frame's command; a refusal deletes the chained state and ends the series.
void ComputeSurfaceIntervalSaturation(const SurfaceStepFrame& frame) {
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    profile::ProfileRequests& requests = state.Requests;
    // Set before the early return, so the list's path follows the saved profile even when no step
    // is due.
    state.SeriesFiles.SeriesListFile = vcl::ExtractFilePath(frame.SaveDialogFileName) + "DivesGfsSet.txt";
    if (!requests.SurfaceIntervalStarted)
        return;

    // Without a chained state file this stays false and the deletion at the end is skipped too, so
    // the step only lowers its started flag.
    bool proceed = false;
    if (vcl::FileExists(main.ChainedStateFile)) {
        if (!main.ChainEndMoment.empty()) {
            proceed = true;
        } else {
            // The closing of a series profile stands for a yes. The flag is used up here, so it
            // answers one step only.
            if (requests.SeriesProfileClosed) {
                requests.SeriesProfileClosed = false;
                proceed = true;
            } else {
                proceed = profile::AskProfileQuestion(Text3{
                    "Vuoi continuare a calcolare lo stato di saturazione nei compartimenti anche durante la sosta in "
                    "superficie?",
                    "Do you want to continue to calculate the state of saturation during the surface interval?",
                    "Voulez-vous continuer \xE0 calculer l'\xE9tat de saturation dans les compartiments durant "
                    "l'intervalle "
                    "de surface?"});
            }
            if (proceed) {
                // The long interval also tells the save that it is dealing with a surface profile.
                profile::DiveState().DiveParameters.Interval = kSurfaceSamplingSeconds;
                main.ShowSurfaceChart = 1;
            }
        }
    }

    if (proceed) {
        // Only the first step of a chain chooses the end moment; later ones keep it and just
        // record that they ran.
        if (!requests.SurfaceIntervalDone && !requests.SurfaceStepRepeated) {
            // The old moment must go before a new one is fixed, because FixEndMoment keeps any
            // moment it finds.
            main.ChainEndMoment.clear();
            main.ChainEndSeconds = 0;
            // An existing set list already holds the end moments, so the user is asked only
            // without one.
            const bool fix = vcl::FileExists(state.SeriesFiles.SeriesListFile) ||
                             profile::AskProfileQuestion(Text3{
                                 "Vuoi fissare il momento finale del calcolo dello stato di saturazione nei "
                                 "compartimenti?\n\nTale momento pu\xF2 coincidere con l'inizio di un'immersione "
                                 "successiva.",
                                 "Do you want to save the state of saturation?\n\nIt could be the same of the "
                                 "beginning of the ripetitive dive.",
                                 "Voulez-vous fixer le moment final du calcul de l'\xE9tat de saturation dans les "
                                 "compartiments?\n\nLe moment peut coincider avec le d\xE9"
                                 "but d'une plong\xE9"
                                 "e successive."});
            if (fix) {
                FixEndMoment(frame, NameBefore(main.ChainedStateFile, ".txt"));
            } else if (main.SuccessiveDivePending) {
                // Without a fixed end there is no moment for a successive dive to start at, so the
                // pending one is dropped.
                main.SuccessiveDivePending = 0;
                main.SuccessiveDiveTextFile.clear();
            }
        } else {
            requests.SurfaceStepRepeated = true;
        }
        // Called after the moments and the interval are set, since the new profile is to run with
        // them. The frame may leave the command empty.
        if (frame.NewCommand)
            frame.NewCommand();
    } else if (vcl::FileExists(main.ChainedStateFile) && vcl::DeleteFile(main.ChainedStateFile)) {
        // The chain is forgotten only once its file is really gone; if the deletion fails, the
        // path and the pending flag remain.
        main.ChainedStateFile.clear();
        main.ChainEndMoment.clear();
        main.SaturationChainPending = 0;
        main.ChainEndSeconds = 0;
        ClearDiveSetList(profile::State());
    }
    // Each request is served once, whether the step went on or was refused.
    requests.SurfaceIntervalStarted = false;
}

// Builds the file's text: a line with the site's pressure, one with the water density, then one
// row per method with a tab after each compartment.
std::string SaturationStateText(const Immersione& doc, int n) {
    // `n` is a count, so the last sample is n - 1. A count of 0 uses sample 0, and one above the
    // arrays' size uses their last element.
    const int s = std::clamp(n - 1, 0, GfsMaxSamples - 1);
    // The next dive starts each compartment from air's nitrogen at its site plus the value kept here (whatever gas
    // it begins with, the air offset is added to its own), so the value is measured from air at this dive's start,
    // not from the gas this dive began with: a nitrox or helium dive would hand on its tensions shifted by the
    // difference.
    const long double breathed = static_cast<long double>(GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen]) *
                                 doc.SampleAmbientPressure[0];
    std::string text = vcl::FloatToStr(doc.SiteAtmosphericPressure) + "\r\n" +
                       vcl::FloatToStr(doc.Record.Specific_weight_of_water_kilogram_on_liter) + "\r\n";
    // Every row and field is written, disabled methods included, so the layout does not depend on
    // the methods chosen.
    for (int m = 0; m < satstate::kMethods; ++m) {
        for (int c = 0; c < satstate::kCompartments; ++c) {
            std::string field = "0.000000";
            if (MethodEnabled(m) && c < MethodCompartments(m)) {
                // If air's nitrogen fraction were 0.79 and the first ambient pressure 1.0, a
                // tension of 1.25 would be kept as 0.46. A compartment below that level gives a
                // negative value, which is kept as well.
                const auto added = static_cast<float>(doc.CompartmentTension[m][c][s] - breathed);
                // Smaller differences stay at the plain zero, which the save below counts as no
                // tension.
                if (std::fabs(added) > 9e-7f)
                    field = FormatFixed(added, 1.0, 8, 6);
            }
            text += field + "\t";
        }
        text += "\r\n";
    }
    return text;
}

// Writes the state at sample `n` beside the profile, if a chain is pending. The early exits leave
// the pending flag set: on failures, when there is no tension to hand on, and after a state
// without an end moment.
void SaveSaturationState(const Immersione& doc, const std::string& profileFile, int n,
                         const std::string& windowCaption) {
    ProfileMainMembers& main = profile::State().Main;
    if (!main.SaturationChainPending)
        return;
    if (!IsChainingLocation(profileFile)) {
        const std::string q = "\"";
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"Il file " + q + profileFile + q +
                      " deve trovarsi nello stesso disco rigido in cui \xE8 installato il programma.",
                  "The file must be in the same hard disk in which the program is installed.",
                  "Le fichier doit se trouver sur le m\xEAme disque dur o\xF9 est install\xE9 le programme."}));
        return;
    }
    const std::string text = SaturationStateText(doc, n);
    // Reading the text back tests the values as the next dive will find them, after rounding to
    // six decimals.
    const satstate::StateParse written = satstate::ParseSaturationState(text);
    bool anyTension = false;
    for (const auto& row : written.State.Tensions)
        for (float v : row)
            anyTension = anyTension || v != 0;
    // With all tensions zero there is nothing to hand on, so no file is written and no surface
    // step requested.
    if (!anyTension)
        return;

    const std::string folder = vcl::ExtractFilePath(profileFile);
    const bool endMoment = !main.ChainEndMoment.empty();
    std::string moment;
    if (endMoment) {
        moment = main.ChainEndMoment;
        // The length is checked before the moment names a file and is cut at fixed offsets; a text
        // shorter than 17 characters would make the last cut throw.
        if (moment.size() != kDateTimeTextLength) {
            Report(MakeFinding(FindingKind::FailedOperation, "Error x:" + moment));
            return;
        }
    } else {
        // The state bears the moment it holds, in the form the set's profile names have.
        moment = DateTimeText(main.ProfileEndDay, main.ProfileEndSecond);
        if (moment.size() != kDateTimeTextLength) {
            Report(MakeFinding(FindingKind::FailedOperation, "Error y:" + moment));
            return;
        }
    }
    // A profile saved in this folder under the same moment finds the file by its base name, which
    // is how LoadSaturationState looks for it.
    const std::string file = folder + moment + ".txt";
    if (!vcl::WriteFileAtomic(file, text)) {
        Report(MakeFinding(FindingKind::FailedOperation, "Not possible to carry out the writing of file txt."));
        return;
    }
    if (!endMoment) {
        // First half of the chain: the surface step continues from this file. The pending flag
        // stays set on purpose, so that the surface profile's save gets past the check at the top.
        main.ChainedStateFile = file;
        profile::State().Requests.SurfaceIntervalRequested = true;
        return;
    }
    // AskInitialTensionsKnown finds the path here and then deletes the file.
    main.ImportedProfileFile = file;
    const int next = profile::State().SeriesFiles.SeriesPosition;
    const std::string& second = profile::State().Dialog.SecondProfileFile;
    const std::string q = "\"";
    // The long explanation is shown only when the next dive is still unknown: no series is running
    // and no second profile was chosen. Its day is the dive's start plus the computed time, so 120
    // samples at 30 seconds add one hour.
    if (next == 0 && second.empty()) {
        // The day of the moment in words, without its time and closing quote, and the moment's time.
        std::string d = DateTimeTextPlusSeconds(
            DateAndHourText(doc.Record),
            vcl::SaturatedTrunc<std::int64_t>(n * profile::DiveState().DiveParameters.Interval));
        d = d.size() > 10 ? d.substr(0, d.size() - 10) : std::string();
        // The dashes that a file name needs become colons for reading: 10-30-00 is shown as
        // 10:30:00.
        const std::string t = moment.substr(11, 2) + ":" + moment.substr(14, 2) + ":" + moment.substr(17, 2);
        const std::string& entry = profile::State().SeriesFiles.SeriesStateText;
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{
                "Lo stato di saturazione riscontrato il giorno " + d + " alle ore " + t +
                    " \xE8 stato memorizzato.\n\nI dati potranno essere utilizzati, immediatamente dopo la fine del "
                    "calcolo "
                    "nella finestra " +
                    q + windowCaption + q +
                    ", in un'eventuale immersione simulata appositamente creata e gi\xE0 memorizzata in un file di "
                    "testo "
                    "in "
                    "formato SmartTrak.\n\nGli stessi dati potranno essere utilizzati anche in un'immersione reale "
                    "registrata da un computer subacqueo che sia iniziata esattamente nello stesso giorno ed ora e che "
                    "venga importata adesso in un file gfs ...\n\n" +
                    entry,
                "The state of saturation verified the day " + d + " to the hours " + t +
                    " was saved.\n\nThe data will be able to stored, immediately after the end of the calculation  " +
                    q + windowCaption + q +
                    ", in an eventual simulated dive .\n\nThe same data could be uses  in a  real dive recorded with a "
                    "dive "
                    "computer that is exactly begin in the same day and hour. You\x92ll be able to import into a file "
                    "gfs "
                    "named  :\n\n" +
                    entry,
                "L'\xE9tat de saturation relev\xE9 le jour " + d + " alle ore " + t +
                    " a \xE9t\xE9 m\xE9moris\xE9.\n\nLes donn\xE9"
                    "es pourront \xEAtre utilis\xE9"
                    "es, imm\xE9"
                    "diatement apr\xE8s la fin du calcul " +
                    q + windowCaption + q +
                    ", dans une \xE9ventuelle nouvelle simulation de plong\xE9"
                    "e.\n\nCes m\xEAmes donn\xE9"
                    "es pourront \xE9galement \xEAtre "
                    "utilis\xE9"
                    "es dans une plong\xE9"
                    "e r\xE9"
                    "elle enregistr\xE9"
                    "e avec un ordinateur de plong\xE9"
                    "e. Celle-ci devra "
                    "commencer exactement le m\xEAme jour \xE0 la m\xEAme heure. Vous devrez l'importer dans un "
                    "fichier "
                    "gfs:\n\n " +
                    entry}));
    }
    // The next dive's SmartTrak text: the one chosen in the parameters dialog is offered when none is there yet.
    main.NextSmartTrakFile = folder + "SmartTrak " + moment + ".txt";
    // A text already there is not replaced. Otherwise the copy is made only after a yes, and only
    // a failed copy is reported.
    if (!vcl::FileExists(main.NextSmartTrakFile) && !second.empty() && vcl::FileExists(second)) {
        const std::string name = q + vcl::ExtractFileName(second) + q + "?";
        if (profile::AskProfileQuestion(
                Text3{"Vuoi concatenare ora al profilo d'immersione finora tracciato il profilo "
                      "dell'immersione successiva precedentemente memorizzato nel file " +
                          name,
                      "Do you want add this profile with the previus profile created and saved in the file " + name,
                      "Vous voulez ajouter ce profil de plong\xE9"
                      "e au profil pr\xE9"
                      "cedemment cr\xE9\xE9 et enregistr\xE9 "
                      "dans le fichier " +
                          name}) &&
            !CopyFileChecked(second, main.NextSmartTrakFile))
            Report(MakeFinding(FindingKind::FailedOperation, "Not possible to carry out the writing of file txt."));
    }
    // Tested again after the possible copy, so the notice covers a file that was there before as
    // well as one just copied.
    if (vcl::FileExists(main.NextSmartTrakFile)) {
        const std::string f = q + vcl::ExtractFileName(main.NextSmartTrakFile) + q;
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{"Un file denominato " + f +
                      " esiste e contiene un'immersione reale registrata da un computer subacqueo ed iniziata "
                      "esattamente "
                      "nello stesso giorno ed ora.\n\nAttendi la fine del calcolo in questa finestra, registra in "
                      "archivio "
                      "il "
                      "profilo ed apri il file denominato " +
                      f + ".",
                  "File called " + f +
                      " it exists and it contains a real dive from an dive computer.\n\nWait the elaboration, save in "
                      "the "
                      "archive and open the file named " +
                      f + ".",
                  "Un fichier nomm\xE9  " + f +
                      " existe et contient une plong\xE9"
                      "e r\xE9"
                      "elle enregistr\xE9"
                      "e par un ordinateur de plong\xE9"
                      "e et commenc\xE9"
                      "e "
                      "exactement le m\xEAme  jour \xE0 la m\xEAme heure.\n\nAttendez la fin du calcul dans cette "
                      "fen\xEAtre, "
                      "enregistrez le profil en archive et ouvrez le fichier nomm\xE9 " +
                      f + "."}));
    } else {
        // An empty name tells later steps that no text waits for the next dive.
        main.NextSmartTrakFile.clear();
    }
    // The load uses this number to tell the user which dive of the series received the state.
    if (next > 0)
        main.DiveSetResumeIndex = next;
    // The chain ends here, with the state written under its end moment.
    main.SaturationChainPending = 0;
    // The exact comparison works because the surface step assigns this very constant. An interval
    // of another length is left alone.
    if (profile::DiveState().DiveParameters.Interval == kSurfaceSamplingSeconds)
        profile::DiveState().DiveParameters.Interval = kDiveSamplingSeconds;
}

}  // namespace profile
