#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace ks::browserhost {

/// Turns the browser's message into the client's "--callto" arguments.
class ArgumentBuilder
{
public:
    /// Member names that may carry a call target, highest priority first.
    static const QStringList &TargetKeys();

    /// Appends "--callto" and "<key>:<value>" for the first target key whose member
    /// is a non-empty string. Returns false, leaving the list alone, when none is or
    /// when that value holds a control character (U+0000 among them).
    static bool Build(const QJsonObject &message, QStringList &arguments);
};

} // namespace ks::browserhost
