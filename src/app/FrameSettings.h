#pragma once
// The frame's own settings under the user's key: the operator code and its rule, the installation code,
// diagnostic mode and the addresses of the web pages of the Help menu.
#include <string>

#include "app/AppState.h"

namespace app {

// The per-user values read when the main window is built: "Diagnostic" ("1" switches DiagnosticMode on),
// "Instructor" (OperatorCode) and "InstallationCode" (drawn and stored when missing or malformed).
void ReadFrameSettings(ApplicationState& s);

// The station's values of the settings file, each empty until the operator sets it: "DiveCentreName" (a known
// dive centre's name), "SurveyGuidePage", "SurveyCardPage", one "DownloadPage<maker>" per logbook maker and
// "DownloadPageVarnoc", "DownloadPagePostiglio", "DownloadPageCarrucola" for the converter, the e-mail sender and
// the upload program (web addresses; anything else counts as empty); "DataCentreMailbox" and "PublisherMailbox"
// (e-mail addresses, else placeholders on the reserved example domain; the consent declaration names both, the
// closing sends to the first). ReadFrameSettings reads them.
void ReadStationSettings();
// One plain address: a single "@" with text on both sides, no blank, quote, bracket or separator, no leading "-".
bool IsMailAddress(const std::string& address);
// The setting `name` when it is such an address, else `placeholder`.
std::string SettingMailAddress(const char* name, const std::string& placeholder);
extern const char* const kMakerDownloadSettings[8];

// The operator code of a research station, as the operator-change command accepts it.
bool IsValidOperatorCode(const std::string& code);
// A typed code as it is stored: made XML-safe, trailing blanks removed.
std::string CleanOperatorCode(const std::string& typed);
// Writes "Instructor" under the settings key (the user's when PerUserStorage is on, else the machine's),
// without creating the key; false when the key is missing or the value could not be written.
bool SaveOperatorCode(const ApplicationState& s, const std::string& code);

// Six characters from A to Z and 0 to 9.
bool IsInstallationCode(const std::string& code);
std::string DrawInstallationCode();

enum class WebPage { FrequentQuestions, ProblemReport, SupportSite };
// The page's address: the setting ("FaqPage", "ProblemReportPage", "SupportPage") when it holds a web address,
// else the built-in one.
std::string WebPageAddress(WebPage page);
extern const char* const kWebPageSettings[3];
extern const char* const kDefaultWebPages[3];

}  // namespace app
