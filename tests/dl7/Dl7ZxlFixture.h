#pragma once
// A level-3 DL7 file of two dives, written by hand as the program's own exports look: file header, diver,
// anamnesis with its fifteen further fields, then per dive its header, samples, trailer and research
// segments. The first dive has Doppler rows and a site; the second has neither.
#include <string>

namespace dl7test {

inline std::string ZxlTwoDives() {
    std::string ada = "ADA|B01|OP7|20160101120000|1^^|";
    for (int k = 1; k < 19; ++k)
        ada += k == 2 ? "1^0^20100101|" : "|";
    for (int k = 23; k <= 37; ++k)
        ada += "x" + std::to_string(k) + "|";
    const char* lines[] = {
        "FSH|^~\\&{}|PLGw01^123456^PLGw03|ZXL|20160201123000+0100|",
        "ZRH|^~\\&{}|Computer|SN1|MFWA|ThM|C|bar|L|",
        "ZPD||||0001|Rossi^Mario|||19700101|Roma|2|",
        "ZPA|Via Roma 1^^Roma^^00100^IT|^^0612345||rossi@example.it|it|IT|",
        ada.c_str(),
        "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing 2 dives}",
        "ZDH|1|1|I|Q10S|20160201100000||12|||",
        "ZDP{",
        "|0.00|0|1.21|||||18||200|||||12|",
        "|0.17|5||||||18||190|||||12|",
        "|0.33|10||||||17||180|||||12|",
        "ZDP}",
        "ZDT|1|1|10|20160201103000|17|20|",
        "ZDD|1|1|1|1|1|1|1|1|1|1|1|1|1|||||",
        "ADD|1|1||||||||||||||||||||no survey [()]||||",
        "DOP|1|1|first comment|",
        "DP1|1|1|rec1.wav|LBG|3|",
        "DP2|1|1|rec2.wav|0|1|",
        "GPS|1|1|IT|Lazio|RM|Anzio|Porto|41.4|12.6|0|P1|2|3|1|+0100|",
        "ZDH|2|2|I|Q10S|20160201120000||12|||",
        "ZDP{",
        "|0.00|0|1.21|||||18||170|||||12|",
        "|0.17|3||||||18||160|||||12|",
        "ZDP}",
        "ZDT|2|2|3|20160201123000|18|10|",
        "ZDD|2|2|1|1|1|1|1|1|1|1|1|1|1|||||",
    };
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

}  // namespace dl7test
