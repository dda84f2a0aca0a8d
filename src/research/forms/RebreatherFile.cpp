#include "research/forms/RebreatherFile.h"

#include "vcl/Charset.h"
#include "vcl/FileIO.h"

namespace research {

std::string RebreatherXmlText(const std::string& rebXml) {
    std::string text;
    for (const char* line : {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<dataroot>"})
        text += std::string(line) + "\r\n";
    text += rebXml + "\r\n";
    for (const char* line : {"<REB>", "</REB>", "</dataroot>"})
        text += std::string(line) + "\r\n";
    return text;
}

bool WriteRebreatherXml(const std::string& folder, const std::string& rebXml) {
    // The declaration names UTF-8: accented Windows-1252 bytes are converted so that the file is what it says.
    return vcl::WriteFileAtomic(folder + "/Rebreather.xml", vcl::Cp1252ToUtf8(RebreatherXmlText(rebXml)));
}

}  // namespace research
