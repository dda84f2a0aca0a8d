#pragma once
// The per-diver export of a closing (the diver's summaries, dive forms, DL7 series, XML summary and records
// table rows). Declared here so the closing can call it.
namespace research {

class Subacqueo;

void ExportForCentre(Subacqueo& diver);

}  // namespace research
