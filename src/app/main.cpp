// The program's entry: the application, every window, the message loop.
#include <QApplication>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllWindows.h"
#include "app/Settings.h"
#include "common/UnsetHooks.h"
#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/FileIO.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"
#include "vcl/TestTrace.h"

using namespace app;

int main(int argc, char** argv) {
    // Over a file-size limit a write then fails and is reported like any other, instead of ending the program.
    vcl::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // Under the X tests, each of their clicks and keys is answered once handled and drawn (from the first window).
    vcl::AnswerTestPings();
    // The words of the command line as program text; one the code page cannot hold names no file and is marked
    // so, for the start to refuse it with a message.
    std::vector<std::string> commandLine;
    for (const QString& word : QCoreApplication::arguments()) {
        bool lossless = true;
        std::string text = vcl::FromQString(word, &lossless);
        commandLine.push_back(lossless ? text : app::MarkUnusableWord(text));
    }
    // Handlers' errors are shown where they are dispatched; this catches what escapes the start itself, so that
    // the program never ends without a word.
    // A hook the running program needs but left unset is told to the user, not passed over in silence.
    common::ReportUnsetHooks() = true;
    try {
        StartApplication(commandLine);
        vcl::Application().Run();
    } catch (const std::exception& e) {
        vcl::ShowException(e);
        return 1;
    } catch (...) {
        vcl::ShowException(std::runtime_error("Unknown error"));
        return 1;
    }
    // The application freed the windows when its loop ended. The globals that still hold a window or a Qt object
    // (the imports' stand-in controls, the printer) let it go now, while the application object exists: after it,
    // their destructors would reach into a Qt that has gone.
    ForgetAllWindows();
    vcl::ResetGlobalState();
    return 0;
}
