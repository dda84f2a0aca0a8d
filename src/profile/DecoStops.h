#pragma once
// Stops, no-decompression time and ascent scenarios of every enabled method.
class Immersione;

// The stops, no-decompression times and texts of every enabled method at sample s, and the sample's summary
// text. Runs inside the computation's guarded block.
void ComputeStopsAndTexts(Immersione& doc, int s);
// The ascent scenarios of every air-table method and every enabled method from sample a.
void ComputeTankScenarios(Immersione& doc, int a);
