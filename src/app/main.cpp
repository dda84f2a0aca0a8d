#include <QApplication>
#include <QMainWindow>

#include "vcl/Charset.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(vcl::ToQString("Pelagor"));
    frame.resize(800, 600);
    frame.show();
    return app.exec();
}
