#pragma once
// The work of the main window's first activation and of every later one, as plain functions on the application
// state: the logbook names, the field defaults, the operator's role, the About texts, the sensor ranges of new
// profiles, the note of the command-line file's folder and the resumption of an open session.
#include <string>

#include "app/AppState.h"
#include "vcl/KnownFolders.h"
#include "vcl/Registry.h"
#include "vcl/StringList.h"

namespace app {

class TAboutBox;

// The dive and survey logbooks in the user's program folder, named in the current language.
void SetLogbookFiles(ApplicationState& s);

// Reads the defaults file into `buffer` (left holding it) and takes line i from its fourth character as the
// default of field i; a short or missing line gives an empty default. A missing file is created with the 200
// bare numbers "000" to "199" and the table is left as it was.
void LoadFieldDefaults(ApplicationState& s, vcl::TStrings& buffer);

// Cuts the base code and the name from OperatorCode and decides KelProgrammeMode and SurveyProjectMode. Gives the
// role word in the current language, or an empty text for an empty code.
std::string DecideOperatorRole(ApplicationState& s);
// What the frame's caption gains for an operator: " (" role code [event] ")".
std::string OperatorCaptionSuffix(const std::string& role, const std::string& code, const std::string& eventName);

// The "Name" setting of the user, empty when the key or the value is missing.
std::string ReadOwnerName();
// The About box's system line and owner line, in the current language. The system line names the system the
// program runs on and its bitness, then the place it is installed in: the program drive on Windows, the program
// folder elsewhere (or `place` when given).
std::string AboutPlace(const ApplicationState& s);
std::string AboutSystemText(const ApplicationState& s);
std::string AboutSystemText(const ApplicationState& s, const std::string& place);
std::string AboutOwnerText(const ApplicationState& s);
// Caption, version, system and owner labels and the two hints of the About box.
void FillAboutBox(TAboutBox& box, const ApplicationState& s);
// The main timer closes the About box after half the tick base with a command-line file, three times it without.
void ArmAboutAutoClose(ApplicationState& s);

// What the start refused, in the current language: a folder the system could not give (nothing is saved in it)
// and a command-line file name that the code page cannot hold.
std::string RefusedFolderMessage(const vcl::FolderRefusal& refusal);
std::string UnusableFileNameMessage(const std::string& shown);
// A file refused for what it is (named on the command line, or too large wherever it is opened).
std::string RefusedFileMessage(CommandLineRefusal reason, const std::string& file);
// Shows the two above when the start met them.
// A settings file that could not be read and was set aside (or could not even be set aside).
std::string SetAsideSettingsMessage(const vcl::SetAsideSettingsFile& file);
void ReportStartUpRefusals(const ApplicationState& s);

// The sensor ranges of new profiles from the "Pref" settings key, or the key created with the ranges in force;
// then one line per channel in `listing`.
void ReadSensorRanges(vcl::TStrings& listing);

// Notes the folder and the name of the file opened from the command line as the last work folder, when the
// line buffer is free (busy: "XmlForm Memo already employed (Main 0)." in diagnostic mode).
void NoteLastWorkFolder(const ApplicationState& s, const std::string& file, vcl::TStrings& buffer);

// Requests the session workflow when a session is open for a research operator or the automatic-actions marker
// exists (only without a command-line file), and, in diagnostic mode, when closed sessions are listed for update.
void RequestSessionResumption(ApplicationState& s);

}  // namespace app
