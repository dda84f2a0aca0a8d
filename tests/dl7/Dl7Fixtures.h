#pragma once
// Small DL7 texts written for the reader's tests and the reader run on them with its findings collected.
#include <memory>
#include <string>
#include <vector>

#include "common/Reporter.h"
#include "dl7/KelDL7.h"
#include "vcl/StringList.h"

namespace dl7test {

// A file header and a recording header in the given units ("MFWA", "C", "bar", "L" when not said).
inline std::string Headers(const std::string& depthUnit = "MFWA", const std::string& temperatureUnit = "C",
                           const std::string& pressureUnit = "bar", const std::string& volumeUnit = "L",
                           const std::string& sender = "PLGw02^xxxxxx^B", const std::string& recorder = "Computer",
                           const std::string& altitudeUnit = "ThM") {
    return "FSH|^~\\&{}|" + sender + "|ZXU|20160201123000|\n" + "ZRH|^~\\&{}|" + recorder + "||" + depthUnit + "|" +
           altitudeUnit + "|" + temperatureUnit + "|" + pressureUnit + "|" + volumeUnit + "|\n";
}

// A sample line: time, depth, gas code, temperature, main pressure, volume; the other fields empty.
inline std::string Sample(const std::string& time, const std::string& depth, const std::string& gas = "",
                          const std::string& temperature = "", const std::string& pressure = "",
                          const std::string& volume = "") {
    return "|" + time + "|" + depth + "|" + gas + "|||||" + temperature + "||" + pressure + "|||||" + volume + "|\n";
}

// A dive: its header (interval, leaving the surface), its samples and its trailer (reaching the surface).
inline std::string Dive(const std::string& samples, const std::string& leave = "20160201100000",
                        const std::string& reach = "20160201103000", const std::string& interval = "Q10S",
                        const std::string& trailerRest = "20|") {
    return "ZDH|1|1|I|" + interval + "|" + leave + "||12|||\n" + "ZDP{\n" + samples + "ZDP}\n" + "ZDT|1|1|" +
           trailerRest + reach + "|18|150|\n";
}

struct Read {
    vcl::TStringList lines;
    std::vector<std::string> findings;  // English texts
    std::unique_ptr<dl7::KelDL7> dl7;

    explicit Read(const std::string& text, const std::string& fileName = "dives.zxu") {
        lines.SetText(text);
        common::CollectedFindings found;
        dl7 = std::make_unique<dl7::KelDL7>(fileName, lines);
        for (const common::Finding& f : found.Findings())
            findings.push_back(f.Text.En);
    }
    dl7::KelDL7* operator->() { return dl7.get(); }
    const dl7::Dl7Dive& dive(int n) const { return dl7->Dive(n); }
};

}  // namespace dl7test
