#include <QApplication>

#include "app/Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vcl::Application().SetTitle("Pelagor");
    vcl::Application().CreateForm(MainForm);
    return vcl::Application().Run();
}
