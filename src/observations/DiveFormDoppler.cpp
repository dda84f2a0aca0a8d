/*
 * Connects the Doppler texts to a dive form on file. Both entry points load a form and wrap it in
 * DiveFormDopplerValues, through which the shared load and store routines reach the form's values
 * and its data block.
 */
#include "observations/DiveFormDoppler.h"

namespace observations {

namespace {

research::ModuloImmersione LoadedForm(const std::string& formFile) {
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    return form;
}

}  // namespace

std::string DiveFormDopplerValues::FormValue(int index) const {
    return form_.values[index];
}

void DiveFormDopplerValues::SetFormValue(int index, const std::string& text) {
    form_.values[index] = text;
}

std::string DiveFormDopplerValues::DataBlockValue(int index) const {
    return form_.DiveDataBlock[index];
}

void DiveFormDopplerValues::SetDataBlockValue(int index, const std::string& text) {
    form_.DiveDataBlock[index] = text;
    // Changes to the block are flagged here; plain form values carry no such flag.
    form_.DataBlockChanged = true;
}

std::array<std::string, kDopplerTextCount> LoadDiveFormDoppler(const std::string& formFile) {
    research::ModuloImmersione form = LoadedForm(formFile);
    return LoadDopplerTexts(DiveFormDopplerValues(form));
}

void StoreDiveFormDoppler(const std::string& formFile, const DopplerRecordings& recordings) {
    research::ModuloImmersione form = LoadedForm(formFile);
    // The adapter holds a reference, so what it stores lands in the very form saved below, first
    // its values and then its data block.
    DiveFormDopplerValues values(form);
    StoreDopplerRecordings(recordings, values);
    form.Save();
    form.SaveDataBlock();
}

}  // namespace observations
