#pragma once
// The filled electronic dive form on the dive form's side: where its files are looked for. The operations are the
// dive form's own (ModuloImmersione::FindFilledFormXml, ImportFilledFormXml, ReadFilledFormXml); the XML as the
// program reads it is research/pdfforms/FilledFormXml.h.
#include "research/pdfforms/FilledFormXml.h"

namespace research {

// The blank electronic form in the documents folder; while it is there, dive forms take filled copies over.
inline constexpr const char* kBlankDiveFormPdf = "DiveFormIT.pdf";

}  // namespace research
