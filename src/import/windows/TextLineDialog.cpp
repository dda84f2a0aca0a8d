/*
 * Answers the imports' questions by filling the shared dialog from the request and showing it
 * modally; without the dialog the answer is nullopt.
 */
#include "import/windows/TextLineDialog.h"

#include "common/Introduction.h"
#include "import/roads/AtmosphericPressurePrompt.h"

using namespace common;

namespace imports {

void InstallTextLineDialog() {
    AskTextLineHook() = [](const TextLineRequest& request) -> std::optional<std::string> {
        if (!IntroductionForm)
            return std::nullopt;
        TIntroductionForm& form = *IntroductionForm;
        form.SetCaption(request.Caption);
        form.Label1.SetCaption(request.Label1);
        form.Label2.SetCaption(request.Label2);
        form.Edit.SetText(request.Text);
        form.ShowModal();
        // The dialog may be gone once it closes.
        if (!IntroductionForm)
            return std::nullopt;
        // Read through the global again, not through `form`, which would dangle if the dialog had
        // been destroyed while open.
        return IntroductionForm->Edit.Text();
    };
}

}  // namespace imports
