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
    // The language the platform speaks now. Every start sets it, and a translator removed or installed sends
    // every window a language change: the same language again changes nothing and sends none.
    static int current = 1;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (language == current && (language == 1 || installed))
        return true;
    current = 1;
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
    current = language;
    return true;
}

}  // namespace vcl
