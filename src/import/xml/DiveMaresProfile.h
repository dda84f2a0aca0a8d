#pragma once
// The depth profile of a dive of the foreign "DiveMares" XML: its samples are one run of fixed-width digit
// groups whose layout the file's version key names. The depths go into the sample arrays and the dive
// becomes the staged profile record (tank pressures as a straight line, fixed temperature, ventilation and
// air), echoed value by value into the text window.
#include <string>

namespace imports {

// The sample width of a version key ("2.0", "2.2" or one of the "Model" keys); 0 for any other key.
int MaresSampleWidth(const std::string& versionKey);

// Decodes `sampleText` with the layout of `versionKey` and, unless the dive is marked as having no
// importable profile (a key without a layout marks it so), builds imports::FileState().StagedGfsRecord. The tank
// pressures are in bar (0 when the file gave none); `oxygenPercent` is the dive's MIX_NITROX (negative when the
// dive gives none: it is then computed as air, and the user told); the computer's tensions are read from table B of
// the profile state's computer tensions.
void ReadMaresProfile(const std::string& sampleText, const std::string& versionKey, float startBar, float endBar,
                      float oxygenPercent);

}  // namespace imports
