/*
 * Answers questions about the user, the computer, its time zone, its network and its operating
 * system. The public queries look first at one shared set of overrides and, where that holds no
 * answer, ask the C library, Qt or the interface folder; the Windows-only questions have no such
 * source and fall back to false or an empty text. The online test passes through up to three
 * stages: the override, the desktop's network service, then a scan of the interface folder.
 */
#include "vcl/SystemInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkInformation>
#include <QSysInfo>
#include <QTimeZone>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"

namespace vcl {

namespace {

// The reset is registered once, on the first call, however often the set is asked for. It assigns
// into the same object, so references handed out earlier stay valid.
SystemInfoOverrides& Overrides() {
    static SystemInfoOverrides overrides;
    static const bool registered = [] {
        RegisterReset([] { Overrides() = SystemInfoOverrides{}; });
        return true;
    }();
    (void)registered;
    return overrides;
}

// An unreadable file gives an empty text, which matches none of the values the callers compare
// with. Without a line break, end is npos and the whole content is kept.
std::string FirstLine(const std::filesystem::path& file) {
    std::string bytes;
    std::string path;
    if (!ProgramPathFromNative(file, path) || !ReadFileBytes(path, bytes))
        return {};
    size_t end = bytes.find_first_of("\r\n");
    return Trim(bytes.substr(0, end));
}

// The name settles the usual case; the flags catch a loopback with another name: "0x9" has bit 0x8
// set, "0x1003" has not. Flags that cannot be read or parsed count as not loopback.
bool IsLoopback(const std::filesystem::path& interface) {
    if (interface.filename() == "lo")
        return true;
    constexpr unsigned kLoopbackFlag = 0x8;  // IFF_LOOPBACK
    std::string flags = FirstLine(interface / "flags");
    if (flags.rfind("0x", 0) != 0)
        return false;
    unsigned value = 0;
    // The "0x" is skipped because std::from_chars does not accept a prefix, even in base 16.
    auto [ptr, ec] = std::from_chars(flags.data() + 2, flags.data() + flags.size(), value, 16);
    return ec == std::errc() && (value & kLoopbackFlag) != 0;
}

bool IsUp(const std::filesystem::path& interface) {
    std::string state = FirstLine(interface / "operstate");
    // Tunnels and some virtual devices never report a state: their carrier tells.
    return state == "up" || (state == "unknown" && FirstLine(interface / "carrier") == "1");
}

// Reachability through the desktop's network service; Unknown when no backend answers.
Reachability AskNetworkService() {
    // Tested before the static below, so that a call made before the application object exists
    // does not fix a failed load for the rest of the run.
    if (!QCoreApplication::instance())
        return Reachability::Unknown;
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!loaded || !QNetworkInformation::instance())
        return Reachability::Unknown;
    switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Unknown:
            return Reachability::Unknown;
        case QNetworkInformation::Reachability::Disconnected:
            return Reachability::Offline;
        default:
            // A connection to the local network counts, as the Windows connection test counts it.
            return Reachability::Online;
    }
}

// The minor number counts only when the majors are equal: 10.0 passes a test for 6.1 because 10 >
// 6, while 6.0 fails it because 0 < 1.
bool WindowsAtLeast(int major, int minor, bool testMinor) {
    const std::optional<WindowsVersion>& v = Overrides().windowsVersion;
    if (!v || !v->workstation)
        return false;
    if (v->major != major)
        return v->major > major;
    return !testMinor || v->minor >= minor;
}

}  // namespace

// Replaces the whole set: a field left empty here drops its earlier override.
void SetSystemInfoOverrides(const SystemInfoOverrides& overrides) {
    Overrides() = overrides;
}

std::string SystemUserName() {
    if (Overrides().userName)
        return *Overrides().userName;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry gives return value 0 with a null result, so both are tested. The
    // name points into buffer and must be converted before that goes.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_name &&
        *result->pw_name) {
        return Utf8ToCp1252(result->pw_name);
    }
    for (const char* name : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(name); value && *value)
            return Utf8ToCp1252(value);
    }
    return {};
}

std::string SystemComputerName() {
    if (Overrides().computerName)
        return *Overrides().computerName;
    char name[256] = {};
    // One byte is held back so that a name cut to fit still ends in a zero.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return Utf8ToCp1252(name);
}

bool TimeZoneStandardBias(int& biasMinutes) {
    const SystemInfoOverrides& o = Overrides();
    // Takes precedence over a bias that is also set; on failure biasMinutes is left untouched.
    if (o.timeZoneUnreadable)
        return false;
    if (o.timeZoneBias) {
        biasMinutes = *o.timeZoneBias;
        return true;
    }
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return false;
    // Seconds east of UTC of the zone's standard time; the Windows bias counts minutes the other way.
    int east = zone.standardTimeOffset(QDateTime::currentDateTimeUtc());
    // Rome's 3600 seconds east give -60, New York's -18000 give 300.
    biasMinutes = -east / 60;
    return true;
}

bool IsComputerOnline() {
    if (Overrides().online)
        return *Overrides().online;
    Reachability r = AskNetworkService();
    // Only Unknown leads to the scan; an Offline from the service is final.
    if (r == Reachability::Unknown)
        r = ScanNetworkInterfaces("/sys/class/net");
    return r != Reachability::Offline;
}

Reachability ScanNetworkInterfaces(std::string_view folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(NativePath(folder), ec);
    if (ec)
        return Reachability::Unknown;
    // Set by the loopback too, so a folder holding only "lo" gives Offline rather than Unknown.
    bool seen = false;
    for (const auto& entry : it) {
        seen = true;
        if (!IsLoopback(entry.path()) && IsUp(entry.path()))
            return Reachability::Online;
    }
    // An empty folder is a file system not mounted, not a computer without interfaces.
    return seen ? Reachability::Offline : Reachability::Unknown;
}

std::string OsDescription() {
    if (Overrides().osDescription)
        return *Overrides().osDescription;
    return FromQString(QSysInfo::prettyProductName());
}

int SystemBitness() {
    if (Overrides().bitness)
        return *Overrides().bitness;
    // The kernel's architecture, so that a 32-bit build on a 64-bit system still says 64.
    return QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64")) ? 64 : 32;
}

bool RunsOnWindows() {
    // True for a server edition as well, although the release tests refuse it.
    return Overrides().windowsVersion.has_value();
}

bool IsWindowsReleaseOrLater(WindowsRelease release) {
    switch (release) {
        case WindowsRelease::Xp:
            return WindowsAtLeast(5, 0, false);
        case WindowsRelease::Vista:
            return WindowsAtLeast(6, 0, true);
        case WindowsRelease::Windows7:
            return WindowsAtLeast(6, 1, true);
        case WindowsRelease::Windows8:
            return WindowsAtLeast(6, 2, true);
        case WindowsRelease::Windows81:
            return WindowsAtLeast(6, 3, true);
        case WindowsRelease::Windows10:
            return WindowsAtLeast(10, 0, true);
    }
    return false;
}

// Not derived from windowsVersion: a test that plays a 32-bit program on 64-bit Windows must set
// wow64 itself.
bool RunsUnderWow64() {
    return Overrides().wow64.value_or(false);
}

bool IsRemoteSession() {
    return Overrides().remoteSession.value_or(false);
}

std::string DefaultMailClient() {
    return Overrides().defaultMailClient.value_or(std::string());
}

}  // namespace vcl
