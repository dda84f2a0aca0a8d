#pragma once
// The windows the dive page of the diver dialog opens that lie above the research records: the survey window
// (prepared for the current dive, or its surveys made on the dive's profile in a profile window).

namespace app {

// Installs research::DiveCompanions(); UninstallDivePageWindows puts the unset hooks back.
void InstallDivePageWindows();
void UninstallDivePageWindows();

}  // namespace app
