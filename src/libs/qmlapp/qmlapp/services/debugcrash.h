#pragma once

#include <QtCore/QObject>

namespace QmlApp {

/// The debug console's crash button: the client aborts at once, to try crash reporting end to
/// end. Only a configuration with debugging on (its "debug" section) lets it. QML: the
/// singleton "Debug" of "Kavro.Utils".
class Debug : public QObject
{
    Q_OBJECT

public:
    explicit Debug(QObject *parent = nullptr);

    /// Whether appCrash ends the process.
    static bool CrashAllowed();
    Q_INVOKABLE void appCrash();
};

} // namespace QmlApp
