/*
 * Turns actions into numbers and stable names and back. The number is the variant's index, so
 * reordering the alternatives of NotificationAction means changing both name functions too.
 */
#include "qmlapp/notify/notificationdata.h"

namespace ks::gui::notify {

int ActionTypeOf(const NotificationAction &action)
{
    return int(action.index());
}

QString ActionTypeName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("open_message");
    case 2:
        return QStringLiteral("open_bpm_ticket");
    default:
        return QString();
    }
}

int ActionTypeFromName(const QString &name)
{
    if (name == QLatin1String("open_message"))
        return 1;
    if (name == QLatin1String("open_bpm_ticket"))
        return 2;
    return 0;
}

} // namespace ks::gui::notify
