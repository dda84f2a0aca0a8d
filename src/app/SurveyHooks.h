#pragma once
// What the profile windows do for the survey window, which lies above them: the survey of the sample under the
// pointer described in the survey chart, the survey window opened on a double click, the survey entry ended when
// a profile window closes; and what the diver records ask of the surveys: the researcher folder of each diver, the
// removal of a dive's surveys with the diver's working files.

namespace app {

// Installs the profile windows' survey hooks; UninstallSurveyHooks puts the unset ones back.
void InstallSurveyHooks();
void UninstallSurveyHooks();

}  // namespace app
