#pragma once
// What the survey window holds for the whole run and the survey records read and write: the context a new survey
// takes over, the names of the current dive's survey files, the dive values of the current survey entry, the
// copy of the survey index, and the texts and states of the window's own boxes, which the window mirrors.
#include <array>
#include <set>
#include <string>
#include <vector>

namespace observations {

inline constexpr int kSurveyContextCount = 32;
inline constexpr int kSurveyIndexEntries = 361;
inline constexpr int kClassificationBoxes = 5;

// The boxes and buttons of the survey window that the records set. The order of the classification boxes is
// bottom type, bottom depth, natural elements, habitat, wrecks and finds.
struct SurveyControls {
    std::string Caption;
    std::string DepthBox;  // ComboBoxProf
    std::string TimeBox;   // ComboBoxTemp
    std::array<std::string, kClassificationBoxes> Classification{};
    // The validate button BitBtn0 and the five classification boxes are locked together.
    bool ClassificationEnabled = true;
    // The notes editor's memo.
    std::string NotesMemo;
    // The caption of GroupBoxRil and the stepper UpDownTemp.
    std::string PositionCaption;
    bool StepperVisible = true;
    bool StepperEnabled = true;
    // Hints: the five classification boxes, then the notes, flora, fauna and pictures buttons.
    std::array<std::string, 9> Hints{};
};

struct SurveyWindowState {
    std::array<std::string, kSurveyContextCount> SurveyContext{};
    // "Cartella rilevamenti" under the survey base folder, and the session's survey documents in it; set when the
    // window is made with surveys on.
    std::string SurveysFolder;
    std::string ResearcherFolder;
    std::string SurveySessionTextFile;
    std::string SurveySessionXmlFile;
    std::string LinkedFilesList;
    // The researcher's folder joined with the dive-form file's name, and the dive's list and index files.
    std::string SurveyFileBase;
    std::string ResearcherSurveyList;
    std::string SurveyIndexFile;
    std::string DiveDate;
    std::string DiveStartTime;
    std::string DiveDuration;  // HH:MM:SS, or empty
    std::string DiveMaxDepth;  // metres; empty keeps the depths offered last
    std::string LastSurveyTime;
    std::string DepthAtPointer;
    std::string SurveyLatitude;
    std::string SurveyLongitude;
    std::string SurveyAltitude;
    std::string LinkedProfileFile;
    int SurveyNumber = 0;
    std::array<std::string, kClassificationBoxes> LastClassification{};
    // Each photo or video file followed by "|"; flora, fauna, local names and notes are the species texts.
    std::string PhotoListText;
    std::array<std::string, kSurveyIndexEntries> SurveyIndexCopy{};
    // The shared XML buffer's lines while surveys are exported into it (the survey-session document).
    std::vector<std::string> XmlBuffer;
    // A session's closing runs (from OpenSurveySessionXml to CloseSurveySessionXml): only then are a diver's surveys
    // exported and their media gathered, under the names CollectedMediaNames (upper case) already taken.
    bool SessionClosing = false;
    std::set<std::string> CollectedMediaNames;
    // Set when the closing removed a researcher folder: no folder is made again until the closing ends.
    bool ResearcherFolderDeleted = false;
    // The web site from which the survey card can be downloaded, named when the card is printed (a setting).
    std::string CardFormAddress;
    // The web address of the survey project's guide, from which its form "Surveys.pdf" is downloaded (a setting).
    std::string SurveyProjectGuideAddress;
    // Set when the window is made and never cleared.
    bool SurveyFilesScrambled = true;
    SurveyControls Controls;
};

SurveyWindowState& SurveyWindow();

// Names the surveys' folder and the session's survey files under the shared paths' survey folder (when surveys are
// on): the start names them, so that a session's closing finds them whether or not the survey window was opened.
// Only the names: the folders are made when the window is first shown, once the start-up has settled where the
// user's data may go (a refused documents folder leaves nothing made anywhere).
void NameSurveyFiles();

}  // namespace observations
