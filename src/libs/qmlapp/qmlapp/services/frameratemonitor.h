#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickWindow>

namespace QmlApp {

/// Counts the frames its window shows per second (the debug overlay of the main window).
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

} // namespace QmlApp
