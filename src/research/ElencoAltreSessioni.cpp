/*
 * Reads the open-session names once, at construction, and keeps their count both as value 0 and as
 * ParkedCount.
 */
#include "research/ElencoAltreSessioni.h"

#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

ElencoAltreSessioni::ElencoAltreSessioni() {
    PlaceholderCalls().push_back("ElencoAltreSessioni");
    const std::string& file = shared::State().ProgramPaths.OpenSessionListFile;
    vcl::TStringList names;
    if (vcl::FileExists(file)) {
        names.LoadFromFile(file);
    } else if (!file.empty()) {
        // With no path set nothing is written, and the count still comes out as "0".
        names.SaveToFile(file);
    }
    values[0] = vcl::IntToStr(names.Count());
    for (const std::string& name : names.Lines())
        values[1] += name + "\n";
    ParkedCount = values[0];
}
