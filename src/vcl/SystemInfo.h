#pragma once
// What the program asks of the system about itself: user and computer name, time zone, whether it is online,
// which operating system. Answered for Linux by the system itself; Windows-only questions (version family,
// 32-bit program on 64-bit Windows, remote session, default mail client) get the answers of "not Windows".
// Tests inject other answers through the overrides, which the global reset clears.
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// The Windows families the program tells apart, each meaning "this version or later".
enum class WindowsRelease { Xp, Vista, Windows7, Windows8, Windows81, Windows10 };

struct WindowsVersion {
    int major = 0;
    int minor = 0;
    bool workstation = true;  // server editions answer false to every release test
};

struct SystemInfoOverrides {
    std::optional<std::string> userName;
    std::optional<std::string> computerName;
    std::optional<int> timeZoneBias;
    bool timeZoneUnreadable = false;
    std::optional<bool> online;
    std::optional<std::string> osDescription;
    std::optional<WindowsVersion> windowsVersion;  // answer as this Windows would
    std::optional<bool> wow64;
    std::optional<bool> remoteSession;
    std::optional<std::string> defaultMailClient;
    std::optional<int> bitness;
};
void SetSystemInfoOverrides(const SystemInfoOverrides& overrides);

std::string SystemUserName();
std::string SystemComputerName();

// Bias of the local standard time in minutes, with the Windows sign: UTC = local time + bias (so Rome gives
// -60, New York 300, India -330). Always the standard time of the zone, also while daylight saving time is
// in force. False when the system's time zone cannot be read.
bool TimeZoneStandardBias(int& biasMinutes);

// Whether the computer is connected to a network. Asked of the desktop's network service where one answers,
// else of the network interfaces; when neither can tell, the answer is true (the sending that follows then
// reports its own failure).
bool IsComputerOnline();

std::string OsDescription();
// 64 or 32: the word size of the running system (not of this program's build).
int SystemBitness();
// Whether the program runs on Windows: here only when a test gives the answers of a Windows version.
bool RunsOnWindows();

// The version test of Windows: a workstation of the release or later (Xp tests the major version only).
// Always false here: this is not Windows.
bool IsWindowsReleaseOrLater(WindowsRelease release);
bool RunsUnderWow64();
bool IsRemoteSession();
// The name of the default e-mail client; empty when there is none known.
std::string DefaultMailClient();

// What the network interfaces of a /sys/class/net-like folder say: online when an interface other than the
// loopback is up, offline when none is, unknown when the folder cannot be read or is empty.
enum class Reachability { Online, Offline, Unknown };
Reachability ScanNetworkInterfaces(std::string_view folder);

}  // namespace vcl
