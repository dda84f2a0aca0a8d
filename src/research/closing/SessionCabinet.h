#pragma once
// The cabinet of the session being closed: every file to send is copied under a neutral numbered name
// ("FILE0001.gfs", ...) into the destination session folder, with a directive line naming the copy and a line of
// the mapping file "FILE0000.txt" telling the data centre which file it stands for. The completion writes the
// mapping and the directive file and makes the cabinets in the send folder, waiting for them.
#include <string>

namespace research {

// The session's name with its four separating blanks (characters 11, 20, 31 and 36) made "_".
std::string CabinetBaseName(const std::string& sessionName);
// "FILE" + the counter padded to four digits + ".gfs"; the mapping file itself is always "FILE0000.gfs".
std::string CabinetCopyName(int counter, const std::string& file);
// The mapping line of a file: plain ("dir\name.ext") or suffixed ("dir\name dir.ext", only with a directory).
std::string CabinetMappingLine(const std::string& copyName, const std::string& file, const std::string& destination,
                               bool suffixed);

// Starts the cabinet of a closing: the copies go into `destinationFolder`, the cabinets into `sendFolder`.
void PrepareCabinet(const std::string& destinationFolder, const std::string& sendFolder,
                    const std::string& sessionName);
// Copies `file` into the cabinet under the next numbered name. Does nothing with the cabinet option off or
// while the session is being deleted. A file whose copy fails gets no directive or mapping line.
// The main window's progress text while file `n` goes into the cabinet, in the current language.
std::string CabinetProgressText(int n);
void AddFileToCabinet(const std::string& file, const std::string& destination, bool suffixed);
// Writes the mapping file (unless a closed session is being modified) and the directive file, makes the
// cabinets and the part-count marker. False, with "Cabinet non creato." shown, when no cabinet was made.
bool CompleteCabinet();
// Empties the directive and mapping buffers (every way out of a closing after the preparation).
void ClearCabinetBuffers();

}  // namespace research
