#include "models/autoattendant/autoattendantlanguage.h"

#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"

namespace Models::AutoAttendantLanguage {

QString current()
{
    const AppSettings *settings = Launcher::appSettings();
    return settings ? settings->language() : QLocale::system().name();
}

QMetaObject::Connection follow(QObject *context, std::function<void(const QString &)> update)
{
    AppSettings *settings = Launcher::appSettings();
    if (!settings)
        return {};
    return QObject::connect(settings, &AppSettings::languageChanged, context, std::move(update));
}

} // namespace Models::AutoAttendantLanguage
