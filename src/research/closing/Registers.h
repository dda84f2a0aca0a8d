#pragma once
// The station's dive and survey registers: XML documents in the product folder that every closing extends with
// the session's XML summaries. A register rests under its ".xml" name between closings and is worked on under
// its ".txt" name; one that cannot be extended is set aside under a dated name and a new one is started.
#include <string>

namespace research {

enum class RegisterKind { Dives, Surveys };

inline constexpr const char* kRegisterDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
inline constexpr const char* kRegisterOpening = "<dataroot>";
inline constexpr const char* kRegisterClosing = "</dataroot>";
// Above this size a register is set aside after the closing.
inline constexpr long long kLargeRegisterBytes = 1440000;

// Merges the summary into the register whose working form is `registerPath` (".txt"). The summary's ANSI lines
// are written as the UTF-8 the register declares. True when the summary's records reached a register written to
// disk (the caller may then delete the summary).
bool MergeSummaryIntoRegister(RegisterKind kind, const std::string& registerPath, const std::string& summaryPath);
// Sets the register's resting form aside under its dated name when it is larger than kLargeRegisterBytes.
bool SetAsideLargeRegister(const std::string& registerPath);
// The closing notice's note for a register set aside, in the current language.
std::string SetAsideNote(RegisterKind kind, const std::string& registerPath);
// The register's dated copy: its path without extension, a blank, the current file-name stamp and ".xml".
std::string DatedRegisterPath(const std::string& registerPath);

}  // namespace research
