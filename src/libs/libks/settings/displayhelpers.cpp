/*
 * Builds display texts for settings pages from codec names, locales and the fixed hot keys, and
 * keeps no state.
 */
#include "libks/settings/displayhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include "ksidentity/identity.h"

namespace ks::settings::utils {

QString CodecDisplayName(const QString &codecName)
{
    // The whole name must match, including case, so a name that differs only in its rate is shown
    // unchanged.
    if (codecName == QLatin1String(KS_CODEC_PCMA))
        return QStringLiteral("G.711") + QChar(0x03B1);
    if (codecName == QLatin1String(KS_CODEC_G729))
        return QStringLiteral("G.729");
    if (codecName == QLatin1String(KS_CODEC_OPUS))
        return QStringLiteral("OPUS");
    return codecName;
}

QString LanguageDisplayName(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return QStringLiteral("English");
    case QLocale::Russian:
        return QStringLiteral("Русский");
    default:
        return locale.nativeLanguageName();
    }
}

QString HotKeysDescription()
{
    // The text is translated at each call, so a newly installed translator takes effect on the
    // next one; the key sequences stay outside the translated strings.
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("ks::settings::utils", text);
    };
    return QStringList {
        tr("Открыть номеронабиратель") + QStringLiteral(" Ctrl+Alt+C"),
        tr("открыть контакт") + QStringLiteral(" Ctrl+Alt+M"),
        tr("ответить на звонок") + QStringLiteral(" Ctrl+Alt+Enter"),
    }
        .join(QStringLiteral(", "));
}

} // namespace ks::settings::utils
