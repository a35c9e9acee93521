#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQuick/QQuickWindow>

namespace standins {

/// Stands in for the Tracker singleton: remembers the events.
class Tracker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action);
    QStringList events() const { return m_events; }

private:
    QStringList m_events;
};

/// Stands in for the UiGlue singleton: the main window's signals.
class UiGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void tabChanged();
    void restoreActivation();
};

/// Stands in for FrameRateMonitor: counts the frames of its window per second.
class FrameRateMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int frequency READ frequency NOTIFY frequencyChanged)

public:
    explicit FrameRateMonitor(QObject *parent = nullptr);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    int frequency() const { return m_frequency; }

signals:
    void windowChanged();
    void frequencyChanged();

private:
    QPointer<QQuickWindow> m_window;
    int m_frames = 0;
    int m_frequency = 0;
};

/// Gives the stand-in singletons Tracker (Kavro.Utils) and UiGlue (Kavro.Glue) their
/// instances; the modules declare the stand-ins themselves (standinutilstypes.h,
/// standingluetypes.h). Before an engine first touches them; may be called again.
void registerTypes(Tracker *tracker, UiGlue *glue);

} // namespace standins
