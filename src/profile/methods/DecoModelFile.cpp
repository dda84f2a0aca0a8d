/*
 * Follows the pointer file to the user's model, has ParseDecoModel turn the model's bytes into
 * numbers, and copies those into method m's custom rows of the global method table. Pointer, name,
 * bytes and values are worked through in that order, and any of these steps can end the call. The
 * table is written only after the whole model has parsed. A missing or unreadable file ends the
 * call silently, while a refused name or a bad model is reported.
 */
#include "profile/methods/DecoModelFile.h"

#include <string>

#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DecoModelText.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace profile {

namespace {

bool ReadExisting(const std::string& path, std::string& bytes) {
    return !path.empty() && vcl::FileExists(path) && vcl::ReadFileBytes(path, bytes);
}

}  // namespace

void ReadDecoModelFile(int m) {
    // A reference into the shared state, cleared first so that each early return below leaves it
    // empty. It is set again only as the last step, so a path there means the model was taken
    // over.
    std::string& modelPath = profile::State().Main.CustomModelPath;
    modelPath.clear();
    const std::string folder = shared::State().ProgramPaths.DataFolder;
    // Without its folder the pointer would be looked for in the working directory.
    if (m < 0 || m >= MethodCapacity || folder.empty())
        return;
    std::string pointer;
    if (!ReadExisting(vcl::JoinPath(folder, "DATA_DECK_NAME.txt"), pointer))
        return;
    bool refused = false;
    const std::string name = DecoModelFileName(pointer, refused);
    if (refused) {
        // The pointer may only name a file beside it: a path could reach any file of the machine.
        Report(MakeFinding(FindingKind::RefusedInput,
                           "File DATA_DECK_NAME.txt: the model file must be named without a folder."));
        return;
    }
    // An empty name stays an empty path, which ReadExisting turns down, so a pointer that names
    // nothing ends as quietly as a missing file.
    const std::string path = name.empty() ? std::string() : vcl::JoinPath(folder, name);
    std::string model;
    if (!ReadExisting(path, model))
        return;
    const DecoModelValues values = ParseDecoModel(model, name);
    switch (values.Problem) {
        case DecoModelProblem::NoIdentifier:
            Report(MakeFinding(FindingKind::RefusedInput,
                               "File " + name + " sintax error.\nFile identifier is not file name."));
            return;
        case DecoModelProblem::BadData:
            Report(MakeFinding(FindingKind::RefusedInput, "File " + name + " sintax error.\nComputation impossible."));
            return;
        case DecoModelProblem::None:
            break;
    }
    // Rows from Count up keep their old figures: 12 compartments read after a model of 16 leave
    // rows 12 to 15 as they were. Readers must therefore stop at CompartmentCount.
    for (int c = 0; c < values.Count; ++c) {
        DecoMethodTable.CustomHalfTime[m][c] = values.HalfTime[c];
        DecoMethodTable.CustomK[m][c] = values.K[c];
        DecoMethodTable.CustomM0[m][c] = values.M0[c];
        DecoMethodTable.CustomDM[m][c] = values.DM[c];
    }
    DecoMethodTable.CompartmentCount[m] = static_cast<std::int16_t>(values.Count);
    modelPath = path;
}

}  // namespace profile
