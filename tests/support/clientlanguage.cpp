/*
 * Makes Russian the default locale on each call and installs the translator once, keeping it in a
 * static pointer that is set only on success, so a call after a failed one tries again.
 */
#include "support/clientlanguage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace kstest {

bool UseClientLanguage()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    static QTranslator *plurals = nullptr;
    if (plurals)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("kavro-solvek_ru"), QStringLiteral(":/lang")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    plurals = translator;
    return true;
}

} // namespace kstest
