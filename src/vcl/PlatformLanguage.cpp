#include "vcl/PlatformLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <vector>

#include "vcl/GlobalState.h"

namespace vcl {

namespace {

int& chosenLanguage() {
    static int language = 1;
    return language;
}

// Qt's file dialog asks for the type of a folder and of a drive under a context that the shipped catalogues do
// not have yet; they translate the same words under the file dialog's own context, which this looks up instead.
class FileTypeWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        if (!context || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        QString words = QCoreApplication::translate("QFileDialog", source, disambiguation, n);
        if (words == QLatin1String(source) && disambiguation)
            words = QCoreApplication::translate("QFileDialog", source, nullptr, n);
        return words == QLatin1String(source) ? QString() : words;
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool SetPlatformLanguage(int language) {
    // The translators of one language at a time, owned by the application so that they go with it.
    static std::vector<QPointer<QTranslator>> installed;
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
    if (language == current && (language == 1 || (!installed.empty() && installed.front())))
        return true;
    current = 1;
    for (QPointer<QTranslator>& translator : installed) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed.clear();
    chosenLanguage() = language == 1 || language == 2 ? language : 0;
    // English is the platform's own language.
    if (language == 1)
        return true;
    const QString code = language == 2 ? QStringLiteral("fr") : QStringLiteral("it");
    // The qtbase catalogue holds the boxes' buttons and the dialogs' texts; the qt catalogue gathers the other
    // modules' that a dialog may show.
    bool loaded = false;
    for (const QString& catalogue : {QStringLiteral("qtbase_"), QStringLiteral("qt_")}) {
        auto* translator = new QTranslator(application);
        if (!translator->load(catalogue + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        installed.emplace_back(translator);
        loaded = true;
    }
    if (loaded) {
        auto* words = new FileTypeWords(application);
        QCoreApplication::installTranslator(words);
        installed.emplace_back(words);
        current = language;
    }
    return loaded;
}

int PlatformLanguage() {
    return chosenLanguage();
}

}  // namespace vcl
