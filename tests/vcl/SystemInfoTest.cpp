/*
 * Checks what the layer reports about the machine: user, computer, time zone, network and Windows
 * release. Real probes are held only to plausible limits, since their answers vary between
 * machines. Exact answers come from overrides, which replace the probes for the whole process
 * until ResetGlobalState, from time zones set in the environment, or from made-up interface
 * folders laid out like Linux's /sys/class/net.
 */
#include "vcl/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"

using namespace vcl;

class SystemInfoTest : public PelagorTest {};

TEST_F(SystemInfoTest, RealProbeGivesSaneAnswers) {
    EXPECT_FALSE(SystemUserName().empty());
    EXPECT_FALSE(SystemComputerName().empty());
    EXPECT_FALSE(OsDescription().empty());
    // Lies outside the limits checked below, so a probe that reports success without storing a
    // bias fails.
    int bias = 99999;
    ASSERT_TRUE(TimeZoneStandardBias(bias));
    EXPECT_GE(bias, -14 * 60);
    EXPECT_LE(bias, 14 * 60);
    IsComputerOnline();  // answers without hanging or crashing, whatever the machine's network

    // Not Windows: every Windows-only question answers "no".
    for (WindowsRelease r : {WindowsRelease::Xp, WindowsRelease::Vista, WindowsRelease::Windows7,
                             WindowsRelease::Windows8, WindowsRelease::Windows81, WindowsRelease::Windows10}) {
        EXPECT_FALSE(IsWindowsReleaseOrLater(r));
    }
    EXPECT_FALSE(RunsUnderWow64());
    EXPECT_FALSE(IsRemoteSession());
    EXPECT_EQ(DefaultMailClient(), "");
}

// The bias is the number of minutes to add to local standard time to reach UTC, so zones east of
// Greenwich are negative: "IST-5:30" gives -(5 * 60 + 30) = -330. The Australian rule has its
// summer across the new year, so a probe that took January for standard time would answer -660
// instead of -600.
TEST_F(SystemInfoTest, BiasIsTheStandardTimeOfTheZone) {
    // POSIX zone rules need no time-zone database; the summer rule must not change the answer.
    struct Case {
        const char* tz;
        int bias;
    } cases[] = {
        {"UTC0", 0},        {"CET-1CEST,M3.5.0,M10.5.0/3", -60}, {"EST5EDT,M3.2.0,M11.1.0", 300},
        {"IST-5:30", -330}, {"NST3:30NDT,M3.2.0,M11.1.0", 210},  {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600},
    };
    const char* saved = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer from getenv. Afterwards
    // that pointer serves only to tell whether the variable existed.
    std::string old = saved ? saved : "";
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        int bias = 12345;
        ASSERT_TRUE(TimeZoneStandardBias(bias)) << c.tz;
        EXPECT_EQ(bias, c.bias) << c.tz;
    }
    // An unset TZ means the system's zone but an empty one means UTC, so a variable that did not
    // exist is removed, not set to "".
    if (saved) {
        ::setenv("TZ", old.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
}

TEST_F(SystemInfoTest, OverridesAnswerUntilTheReset) {
    SystemInfoOverrides o;
    o.userName = "Mario";
    o.computerName = "STAZIONE-1";
    o.timeZoneBias = -330;
    o.online = false;
    o.osDescription = "Windows 10";
    // Differs from the description above on purpose of neither value: the description is expected
    // back as given, whatever the version says.
    o.windowsVersion = WindowsVersion{6, 2};
    o.wow64 = true;
    o.remoteSession = true;
    o.defaultMailClient = "Posta";
    SetSystemInfoOverrides(o);
    EXPECT_EQ(SystemUserName(), "Mario");
    EXPECT_EQ(SystemComputerName(), "STAZIONE-1");
    int bias = 0;
    EXPECT_TRUE(TimeZoneStandardBias(bias));
    EXPECT_EQ(bias, -330);
    EXPECT_FALSE(IsComputerOnline());
    EXPECT_EQ(OsDescription(), "Windows 10");
    EXPECT_TRUE(RunsUnderWow64());
    EXPECT_TRUE(IsRemoteSession());
    EXPECT_EQ(DefaultMailClient(), "Posta");

    // The bias of -330 is still set, yet the unreadable flag wins, and the caller's variable must
    // keep its 77.
    o.timeZoneUnreadable = true;
    SetSystemInfoOverrides(o);
    bias = 77;
    EXPECT_FALSE(TimeZoneStandardBias(bias));
    EXPECT_EQ(bias, 77);

    ResetGlobalState();
    EXPECT_NE(SystemUserName(), "Mario");
    EXPECT_FALSE(RunsUnderWow64());
}

TEST_F(SystemInfoTest, ReleaseTestsCompareMajorAndMinorOfAWorkstation) {
    using R = WindowsRelease;
    // Ordered from oldest to newest, because the check below compares positions in this array.
    const R all[] = {R::Xp, R::Vista, R::Windows7, R::Windows8, R::Windows81, R::Windows10};
    struct Case {
        WindowsVersion version;
        int newest;  // index in `all` of the newest release that answers true; -1 none
    } cases[] = {
        {{10, 0}, 5}, {{6, 3}, 4}, {{6, 2}, 3},  {{6, 1}, 2},  {{6, 0}, 1},
        {{5, 1}, 0},  {{5, 0}, 0}, {{4, 0}, -1}, {{11, 0}, 5}, {{10, 0, false}, -1},
    };
    // Version 6.2 has newest = 3, so releases 0 to 3 answer true and 4 and 5 false. 5.0 counts as
    // Xp just like 5.1, and 11.0 passes every test. With the third field false even 10.0 answers
    // no to all.
    for (const auto& c : cases) {
        SystemInfoOverrides o;
        o.windowsVersion = c.version;
        SetSystemInfoOverrides(o);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(IsWindowsReleaseOrLater(all[i]), i <= c.newest)
                << c.version.major << "." << c.version.minor << " release " << i;
        }
    }
}

TEST_F(SystemInfoTest, NetworkInterfacesTellWhetherOnline) {
    // Adds one interface folder to a named set; calls with the same set name build a machine with
    // several interfaces. A null argument leaves that file out.
    auto make = [&](const std::string& set, const std::string& name, const char* operstate, const char* carrier,
                    const char* flags) {
        std::string dir = Scratch(set) + "/" + name;
        std::filesystem::create_directories(NativePath(dir));
        if (operstate)
            WriteText(dir + "/operstate", std::string(operstate) + "\n");
        if (carrier)
            WriteText(dir + "/carrier", std::string(carrier) + "\n");
        if (flags)
            WriteText(dir + "/flags", std::string(flags) + "\n");
    };
    make("loonly", "lo", "unknown", "1", "0x9");
    make("down", "lo", "unknown", "1", "0x9");
    make("down", "eth0", "down", "0", "0x1002");
    make("up", "lo", "unknown", "1", "0x9");
    make("up", "eth0", "down", "0", "0x1002");
    make("up", "wlan0", "up", "1", "0x1003");
    // The tunnel reports "unknown" just as lo does but must count as online, so that state alone
    // cannot decide the answer.
    make("tunnel", "tun0", "unknown", "1", "0x1091");
    // The value 0x49 shares bit 0x8 with the 0x9 of lo; the interfaces that are no loopback lack
    // that bit.
    make("loopalias", "lo2", "unknown", "1", "0x49");  // another loopback device, told by its flags
    std::filesystem::create_directories(NativePath(Scratch("empty")));

    EXPECT_EQ(ScanNetworkInterfaces(Scratch("loonly")), Reachability::Offline);
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("down")), Reachability::Offline);
    // One usable interface is enough, even beside another that is down.
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("up")), Reachability::Online);
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("tunnel")), Reachability::Online);
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("loopalias")), Reachability::Offline);
    // A folder without interfaces, or no folder at all, gives Unknown, whereas a lone loopback
    // device gives a definite Offline.
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("empty")), Reachability::Unknown);
    EXPECT_EQ(ScanNetworkInterfaces(Scratch("missing")), Reachability::Unknown);
}
