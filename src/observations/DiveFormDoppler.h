#pragma once
// The Doppler values of a stored dive form: the window fills its rows from them and stores its changes into
// them. The store reads the form afresh, so values the window did not change stay as the form holds them.
#include <array>
#include <string>

#include "observations/Doppler.h"
#include "research/forms/ModuloImmersione.h"

namespace observations {

// The dive form and its data block as the Doppler store sees them.
class DiveFormDopplerValues : public DopplerDiveFormValues {
public:
    explicit DiveFormDopplerValues(research::ModuloImmersione& form) : form_(form) {}
    std::string FormValue(int index) const override;
    void SetFormValue(int index, const std::string& text) override;
    std::string DataBlockValue(int index) const override;
    void SetDataBlockValue(int index, const std::string& text) override;

private:
    research::ModuloImmersione& form_;
};

// The 25 stored texts of the dive form in `formFile` (empty texts when it holds none).
std::array<std::string, kDopplerTextCount> LoadDiveFormDoppler(const std::string& formFile);
// Takes every text of `recordings` that is not the marker into the dive form in `formFile` and saves the form
// and its data block.
void StoreDiveFormDoppler(const std::string& formFile, const DopplerRecordings& recordings);

}  // namespace observations
