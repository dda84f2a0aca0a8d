#pragma once
// Rilevamento ("survey"): one environmental and biological survey of a dive; observations/.
// One environmental and biological survey taken at one instant of one dive, stored as one record line in a file
// of its own in the researcher's folder ("<dive start stamp> HH-MM-SS.txt"), listed in the dive's survey list.
// A short-lived value: each operation builds one from the survey window's state and drops it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "research/records/RecordLine.h"

namespace observations {

inline constexpr int kSurveyFieldCount = 54;

// Field numbers the operations address.
enum SurveyField : int {
    kSurveyValidated = 26,
    kSurveyLinkedFile = 27,
    kSurveyInterval = 28,
    kSurveyDate = 29,
    kSurveyStartTime = 30,
    kSurveyInstant = 31,
    kSurveyLatitude = 32,
    kSurveyLongitude = 33,
    kSurveyDepth = 42,
    kSurveyBottomType = 43,
    kSurveyComments = 48,
    kSurveyFlora = 49,
    kSurveyFauna = 50,
    kSurveyPhotos = 51,
};

// Whether building a record may store a new survey. A description of the survey under the pointer only reads:
// it never creates or lists a file, nor touches the window.
enum class SurveyOpening { Store, ReadOnly };

class Rilevamento {
public:
    // `instant` as the time box has it (HH:MM:SS, or a shorter text counting minutes) or as a survey file name
    // has it (HH-MM-SS).
    Rilevamento(const std::string& surveyFileBase, const std::string& instant,
                SurveyOpening opening = SurveyOpening::Store);

    void Leggi();
    void Save();
    void Refresh();
    void Modifica();
    void DeleteSurveyFile();

    // The survey list of the dive and the survey's place in it.
    void AggiungiRilevamentoInElenco();
    void EliminaRilevamentoInElenco();
    void ShowPosition();

    void SetDepth(const std::string& depth);
    void Validate();
    // The instant (HH:MM:SS) of the next (direction > 0) or previous (< 0) survey of the list; empty when none.
    std::string NeighbourSurveyTime(int direction) const;
    // The readable description of the survey in the current language, one entry a memo line.
    std::vector<std::string> WriteDescription() const;

    research::RecordValues Value{};
    research::RecordValues Caption{};
    research::RecordValues Key{};
    std::array<std::int32_t, research::kRecordFieldCount> PrintX{};
    std::array<std::int32_t, research::kRecordFieldCount> PrintY{};
    std::int32_t FieldCount = kSurveyFieldCount;
    std::string InstantText;
    std::string SurveyFile;
    std::string SavedDepth;
    bool Validated = false;
};

// A survey file's path cut into what builds its record again: the base (the path less " HH-MM-SS.txt", then
// ".txt") and the instant HH-MM-SS. False for a path too short to hold them.
bool SplitSurveyPath(const std::string& surveyFile, std::string& base, std::string& instant);

// The dive's survey list and index file names from the survey file base.
std::string SurveyListFileName(const std::string& surveyFileBase);
std::string SurveyIndexFileName(const std::string& surveyFileBase);

}  // namespace observations
