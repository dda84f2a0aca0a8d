#pragma once
// The survey form. An empty window with its depth and temperature boxes, created at start with the others, until
// it is built; what the main timer uses of it logs its call in PlaceholderCalls.
#include <string>

#include "vcl/Forms.h"
#include "vcl/ListControls.h"

class TRelievForm : public vcl::TForm {
public:
    TRelievForm();
    // Logs "TRelievForm.ShowModal"; shows nothing and answers mrCancel.
    int ShowModal() override;
    // Applies the depth of ComboBoxProf to the survey; logs "TRelievForm.ComboBoxProfChange <depth>" and empties
    // PendingSurveyDepth.
    void ComboBoxProfChange(vcl::TObject* Sender);
    // The plant and the animal checklists; log their names.
    void SpeedButtonFloraClick(vcl::TObject* Sender);
    void SpeedButtonFaunaClick(vcl::TObject* Sender);

    // A depth chosen elsewhere waits until the user is at the depth box.
    bool AwaitsDepth() const;
    // The depth, as if typed into the depth box.
    void EnterDepth(const std::string& depth, vcl::TObject* Sender);
    // Shows the survey again, modally: with the pending temperature fixed, or empty for a new survey.
    int ReopenWithTemperature();
    int ReopenForNewSurvey();
    // The survey no longer belongs to its profile once another profile is the active one.
    void UnlinkFromOtherProfile(const std::string& activeProfile);

    vcl::TComboBox ComboBoxProf{this};
    vcl::TComboBox ComboBoxTemp{this};

    // Requests of the survey window to the main timer.
    bool ReopenSurveyWithTemperature = false;
    std::string PendingSurveyTemperature;
    bool ReopenSurveyForNew = false;
    bool PrepareSurveyRequested = false;
    bool FloraRequested = false;
    bool FaunaRequested = false;
    // The survey belongs to the profile or dive-computer file named here, while SurveyEntryOpen is set.
    std::string LinkedProfileFile;
    bool SurveyEntryOpen = false;
};
extern TRelievForm* RelievForm;
