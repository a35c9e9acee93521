#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::watchdog {

class Config;

/// The texts a later watchdog sends to the running one over the single-instance channel:
/// value messages (the option's name followed directly by its value), then the request.
class Messages
{
public:
    static QString Report() { return QStringLiteral("report"); }
    static QString CrashReport() { return QStringLiteral("crashReport"); }

    /// The value messages sent before a request, from the record of the sending watchdog.
    static QStringList ValueMessages(const Config &config);
    /// Takes a value message into the record; false when the message is none.
    static bool ApplyValue(const QString &message, Config &config);
    /// Whether the message asks to clear the client's data.
    static bool IsClearData(const QString &message);
    /// Takes the blank-separated parts of a clear-data message into the record; true when it
    /// names both the program to restart and its folder.
    static bool ApplyClearData(const QString &message, Config &config);
};

} // namespace ks::watchdog
