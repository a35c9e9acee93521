#include "models/autoattendant/autoattendantlanguage.h"

#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"

namespace Models::AutoAttendantLanguage {

QString current()
{
    // The language the window speaks, which the application set as the default locale at
    // start: the setting may name one the client has no texts in, or the system's "C".
    return QLocale().name();
}

QMetaObject::Connection follow(QObject *context, std::function<void(const QString &)> update)
{
    AppSettings *settings = Launcher::appSettings();
    if (!settings)
        return {};
    return QObject::connect(settings, &AppSettings::languageChanged, context, std::move(update));
}

} // namespace Models::AutoAttendantLanguage
