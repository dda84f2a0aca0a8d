#include "vcl/PlatformLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "vcl/GlobalState.h"

namespace vcl {

bool SetPlatformLanguage(int language) {
    // One translator at a time, owned by the application so that it goes with it.
    static QPointer<QTranslator> installed;
    // A test's fresh start speaks the platform's own language again.
    static bool registered = [] {
        RegisterReset([] { SetPlatformLanguage(1); });
        return true;
    }();
    (void)registered;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // English is the platform's own language.
    if (language == 1)
        return true;
    const QString code = language == 2 ? QStringLiteral("fr") : QStringLiteral("it");
    auto* translator = new QTranslator(application);
    // The qtbase catalogue holds the boxes' buttons and the dialogs' texts.
    if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace vcl
