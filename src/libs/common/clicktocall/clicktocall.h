#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

/// Makes the program the current user's handler of call and message URL schemes
/// ("tel:", "callto:", ...): the shell then starts it with "--callto" and the link.
/// The registration is kept in the registry (emulated on this desktop) and, so that the
/// desktop uses it, as a desktop entry per scheme that is the scheme's default handler
/// in the user's mimeapps.list.
class KSCOMMON_EXPORT ClickToCall
{
public:
    /// "callto", "tel", "sip", "sms", "fax".
    static QList<QString> availableProtocols();
    /// "callto", "tel", "sip".
    static QList<QString> currentAvailableProtocols();

    /// Registers the schemes for appName of companyName; false when storing failed or a
    /// scheme is not a valid URL scheme (such a scheme is skipped).
    static bool registerProtocols(
        const QList<QString> &protocols, const QString &appName, const QString &companyName);
    /// The schemes of availableProtocols, in that order, that are registered to this
    /// application and not taken over by another handler.
    static QList<QString> stateOfProtocols(const QString &appName, const QString &companyName);
    /// Whether one scheme, of those lists or not, is registered to this application and not
    /// taken over by another handler.
    static bool isProtocolRegistered(
        const QString &scheme, const QString &appName, const QString &companyName);
    static bool unregisterProtocols(
        const QList<QString> &protocols, const QString &appName, const QString &companyName);
    /// Removes the application's own key and its registered-applications value.
    static bool unregisterApplication(const QString &appName, const QString &companyName);
};

} // namespace common
