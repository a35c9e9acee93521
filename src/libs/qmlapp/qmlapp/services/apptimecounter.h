#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;
class QTimer;

namespace ks::tracker {
class ITrackerService;
}

/// Measures how long the client's window is active and reports the total ("appUsage") every
/// five minutes and when the application is about to exit. GUI thread only.
class AppTimeCounter : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReportIntervalMs = 300000;

    struct Environment
    {
        ks::tracker::ITrackerService *tracker = nullptr;
        /// Milliseconds since the epoch; the system clock unless a test sets its own.
        std::function<qint64()> now;
        /// The application is the active one; Qt's application state unless a test says.
        std::function<bool()> applicationActive;
    };

    explicit AppTimeCounter(Environment environment, QObject *parent = nullptr);

    /// The instance handed out by the factory registered with the window's types.
    static AppTimeCounter *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void refresh(bool activeApp);
    Q_INVOKABLE void onApplicationAboutToExit();

    /// What the timer does: sends the time counted so far, if any.
    void report();
    qint64 accumulated() const { return m_accumulated; }

private:
    qint64 now() const;

    Environment m_environment;
    QTimer *m_timer;
    qint64 m_activeSince = 0;
    qint64 m_accumulated = 0;
};
