/*
 * Reads, checks and writes the frame's own values under the settings key. ReadFrameSettings is the
 * start-up entry: it fills the application state, then has ReadStationSettings hand the station's
 * values to the printing, observations and research state. An address that fails its test becomes
 * empty or gives way to a built-in default, and a malformed installation code is drawn anew, while
 * the operator code is taken as stored. WebPageAddress reads its setting at each call, so a
 * changed page counts without a restart.
 */
#include "app/FrameSettings.h"

#include <random>

#include "app/Settings.h"
#include "common/XmlSafeText.h"
#include "observations/SurveyState.h"
#include "printing/Declarations.h"
#include "research/files/LogbookPrograms.h"
#include "research/records/ResearchState.h"
#include "research/session/MaintenanceCommands.h"
#include "vcl/Charset.h"
#include "vcl/Launcher.h"
#include "vcl/Registry.h"

using namespace common;

namespace app {

// Indexed by the WebPage value, as is kDefaultWebPages below, so the enum and both lists must keep
// one order.
const char* const kWebPageSettings[3] = {"FaqPage", "ProblemReportPage", "SupportPage"};
// Placeholders on a reserved domain until the maker's pages are configured in the settings.
const char* const kDefaultWebPages[3] = {
    "https://pelagor.quorvatek.example/faq.html",
    "https://pelagor.quorvatek.example/support.html",
    "https://pelagor.quorvatek.example/index.html",
};

namespace {

std::string ReadUserValue(const char* name) {
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    // A key that does not open gives an empty string, so callers handle a missing key like an
    // unset value.
    if (!reg.OpenKeyReadOnly(kSettingsKey))
        return std::string();
    return reg.ReadString(name);
}

bool IsUpperOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || vcl::IsDigit(c);
}

bool AllDigits(const std::string& text, size_t from, size_t count) {
    // The length is tested before the character, so a short text fails instead of being read past
    // its end: "NORVEM F12" with from 8 and count 3 stops at index 10.
    for (size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || !vcl::IsDigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A web address the station's operator set; anything else (a path, a command) is taken as not set.
std::string SettingAddress(const char* name) {
    const std::string address = vcl::Trim(ReadUserValue(name));
    return vcl::IsWebAddress(address) ? address : std::string();
}

}  // namespace

bool IsMailAddress(const std::string& address) {
    // This finds the first "@"; the second search starts just after it, so "a@b@c" is refused. The
    // test for npos stands before at + 1, which would otherwise wrap to 0.
    const std::size_t at = address.find('@');
    if (address.empty() || address.size() > 254 || at == 0 || at == std::string::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string::npos || address.front() == '-')
        return false;
    // Nothing that a mail header, a command line or a markup file would read as more than an address.
    for (unsigned char c : address)
        if (c <= ' ' || c >= 0x7F || std::string("\"'<>()[]\\,;:").find(static_cast<char>(c)) != std::string::npos)
            return false;
    return true;
}

std::string SettingMailAddress(const char* name, const std::string& placeholder) {
    const std::string address = vcl::Trim(ReadUserValue(name));
    return IsMailAddress(address) ? address : placeholder;
}

// Indexed by maker number. Entry 0 is not read, since ReadStationSettings starts at 1, and
// MakerDownloadPages must not grow beyond these 8 entries or that loop would run past the end.
const char* const kMakerDownloadSettings[8] = {"",
                                               "DownloadPageUwatec",
                                               "DownloadPageCressi",
                                               "DownloadPageSuunto",
                                               "DownloadPageMares",
                                               "DownloadPageCochran",
                                               "DownloadPageOceanic",
                                               "DownloadPageApd"};

void ReadStationSettings() {
    // Only a known dive centre has a release to write: any other name would give an empty document.
    const std::string centre = vcl::Trim(ReadUserValue("DiveCentreName"));
    // Cleared first, so that a name not found in the list leaves no earlier centre standing. The
    // match is exact, capitals included.
    printing::Declarations().DiveCentreName.clear();
    for (const printing::KnownDiveCentre& known : printing::KnownDiveCentres())
        if (known.Name == centre)
            printing::Declarations().DiveCentreName = centre;
    observations::SurveyWindow().SurveyProjectGuideAddress = SettingAddress("SurveyGuidePage");
    observations::SurveyWindow().CardFormAddress = SettingAddress("SurveyCardPage");
    for (std::size_t maker = 1; maker < research::MakerDownloadPages().size(); ++maker)
        research::MakerDownloadPages()[maker] = SettingAddress(kMakerDownloadSettings[maker]);
    research::SessionClosingState& closing = research::State().Closing;
    closing.CentreMailAddress = SettingMailAddress("DataCentreMailbox", research::kDefaultCentreMailAddress);
    // The consent declaration names the same data-centre mailbox, and the publisher's for the survey data.
    printing::Declarations().DataCentreMailbox = closing.CentreMailAddress;
    printing::Declarations().PublisherMailbox =
        SettingMailAddress("PublisherMailbox", printing::kDefaultPublisherMailbox);
    closing.PostiglioPage = SettingAddress("DownloadPagePostiglio");
    closing.CarrucolaPage = SettingAddress("DownloadPageCarrucola");
    research::Maintenance().ConverterDownloadPage = SettingAddress("DownloadPageVarnoc");
}

void ReadFrameSettings(ApplicationState& s) {
    // Only the exact text "1" switches it on; "true" or "01" leaves it off.
    s.Shared.DiagnosticMode = ReadUserValue("Diagnostic") == "1";
    s.Research.OperatorCode = ReadUserValue("Instructor");
    std::string code = ReadUserValue("InstallationCode");
    if (!IsInstallationCode(code)) {
        code = DrawInstallationCode();
        // Kept for the next start; when it cannot be written this run still has its code.
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CURRENT_USER);
        // Unlike the reads, this creates the key when it is missing.
        if (reg.OpenKey(kSettingsKey, true))
            reg.WriteString("InstallationCode", code);
    }
    s.Frame.InstallationCode = code;
    ReadStationSettings();
}

// Rule: "KEL " + 4 capitals or digits, or "NORVEM F" + 3 digits, then a blank and a name.
bool IsValidOperatorCode(const std::string& code) {
    // Index of the name's first character, one past the blank: "KEL AB12 Rossi" has its blank at 8
    // and its name at 9, "NORVEM F123 Rossi" at 11 and 12.
    size_t nameAt = 0;
    if (code.compare(0, 4, "KEL ") == 0 && code.size() > 8) {
        for (size_t i = 4; i < 8; ++i) {
            if (!IsUpperOrDigit(static_cast<unsigned char>(code[i])))
                return false;
        }
        nameAt = 9;
    } else if (code.compare(0, 8, "NORVEM F") == 0 && AllDigits(code, 8, 3)) {
        nameAt = 12;
    } else {
        return false;
    }
    // The size test comes first and keeps both index reads in range. A second blank before the
    // name is refused, as is a code that ends at the blank.
    return code.size() > nameAt && code[nameAt - 1] == ' ' && code[nameAt] != ' ';
}

std::string CleanOperatorCode(const std::string& typed) {
    std::string code = MakeXmlSafeText(typed);
    // Trimmed after the conversion, so blanks that stand at the end of the converted text go too.
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    return code;
}

bool SaveOperatorCode(const ApplicationState& s, const std::string& code) {
    vcl::TRegistry reg;
    reg.SetRootKey(s.Shared.OptionFlags.PerUserStorage ? vcl::HKEY_CURRENT_USER : vcl::HKEY_LOCAL_MACHINE);
    return reg.OpenKey(kSettingsKey, false) && reg.WriteString("Instructor", code);
}

bool IsInstallationCode(const std::string& code) {
    if (code.size() != 6)
        return false;
    for (char c : code) {
        if (!IsUpperOrDigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string DrawInstallationCode() {
    static const char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    // Both bounds are included: 0 to 35 covers the 36 symbols and leaves out the terminating null
    // at index 36.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += kSymbols[pick(source)];
    return code;
}

std::string WebPageAddress(WebPage page) {
    // The enum value is the index into both lists: ProblemReport is 1 and so reads
    // "ProblemReportPage".
    size_t i = static_cast<size_t>(page);
    std::string address = vcl::Trim(ReadUserValue(kWebPageSettings[i]));
    return vcl::IsWebAddress(address) ? address : kDefaultWebPages[i];
}

}  // namespace app
