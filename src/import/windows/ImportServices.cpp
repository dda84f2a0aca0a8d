#include "import/windows/ImportServices.h"

#include "profile/computation/Immersione.h"
#include "profile/methods/TensionCompanions.h"
#include "profile/windows/ChildWin.h"

using namespace profile;
using namespace app;


namespace imports {

void OpenGfsDocument(TMainForm*, const std::string& path) {
    LoadTensionCompanions(path);
    auto* child = new TMDIChild(path);
    // A file the reader refused was reported already; its window is not shown.
    if (child->Profile->OpenRefused) {
        delete child;
        return;
    }
    child->SetCaption(path);
    child->Show();
}

}  // namespace imports
