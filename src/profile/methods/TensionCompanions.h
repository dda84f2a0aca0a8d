#pragma once
// The tension and M-value companions read with a profile (method slot 8 of the main window's loaded tables), and
// the reports of the ratios the computation found between them and its own values: "_tf_%.csv" and "_M_%.csv"
// beside the profile, one summary line per run in the folder's "report.csv".
#include <string>

namespace app {
class TMainForm;
}

namespace profile {

// Reads "<profile>_tf.csv" and "<profile>_M.csv" into LoadedTension and LoadedMValue (slot 8, cleared first
// with LoadedTensionRatio). Nothing is loaded unless both exist and hold something. The first unreadable value
// of a file is reported; its value stays 0 and the reading goes on. Does nothing for an empty name.
void LoadTensionCompanions(const std::string& profileFile);

// Writes the slot-8 ratio tables as the two reports, clears them and appends the run's summary to
// "report.csv". Does nothing for an empty name.
void WriteTensionReports(app::TMainForm* Form, const std::string& profileFile);

}  // namespace profile
