// The program's entry: the application, every window, the message loop.
#include <QApplication>
#include <string>
#include <vector>

#include "app/AllWindows.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The words of the command line as program text; one the code page cannot hold names no file.
    std::vector<std::string> commandLine;
    for (const QString& word : QCoreApplication::arguments())
        commandLine.push_back(vcl::FromQString(word));
    StartApplication(commandLine);
    vcl::Application().Run();
    // The application freed the windows when its loop ended.
    ForgetAllWindows();
    return 0;
}
