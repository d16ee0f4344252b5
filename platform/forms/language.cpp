#include "platform/forms/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

namespace {
// The variable that decides every part of the locale, over LANG and the others.
constexpr const char* kLocaleVariable = "LC_ALL";
}  // namespace

void UseCzechLocale() {
    const bool wasSet = qEnvironmentVariableIsSet(kLocaleVariable);
    const QByteArray was = qgetenv(kLocaleVariable);
    qputenv(kLocaleVariable, "cs_CZ.UTF-8");
    (void)QLocale::system();  // read now, and kept
    if (wasSet)
        qputenv(kLocaleVariable, was);
    else
        qunsetenv(kLocaleVariable);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

bool UseQtCzechTexts() {
    static QTranslator* texts = nullptr;
    if (texts) return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QLocale(QLocale::Czech), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    texts = loaded;
    return true;
}

}  // namespace forms
