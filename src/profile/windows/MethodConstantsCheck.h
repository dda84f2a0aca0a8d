#pragma once
// The methods command's check of the decompression-method constants: after a question, every enabled method in
// turn is simulated along its safety curve, its constants replace the working ones, and its summary and chart
// are shown.

namespace app {
class TMainForm;
}

namespace profile {

// Asks whether to check the constants; on OK computes all sixteen methods in order with air's nitrogen.
void AskCheckMethodConstants(app::TMainForm* Form);
// Method m (0-15), when enabled: the constant-k window (non-Haldanian methods), the progress window while the
// depths are simulated, the summary and the chart, each modal but the progress window.
void ComputeMethodConstants(int m);

}  // namespace profile
