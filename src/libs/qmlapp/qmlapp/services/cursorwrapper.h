#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>

class QQuickWindow;
class QTimer;

namespace QmlApp {

/// The mouse cursor's position on the main window's screen, for QML, while active: read on
/// every frame of the window and once a second when none is drawn. (-1, -1) without a window.
class CursorWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPoint pos READ pos NOTIFY posChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit CursorWrapper(QObject *parent = nullptr);

    QPoint pos() const { return m_position; }
    bool active() const { return m_active; }
    void setActive(bool active);

    /// The main window hands itself over when it is made.
    Q_INVOKABLE void setWindow(QQuickWindow *window);

signals:
    void posChanged();
    void activeChanged();

private slots:
    void updatePosition();

private:
    void Rewire();

    QPoint m_position;
    QPointer<QQuickWindow> m_window;
    QTimer *m_timer;
    bool m_active = false;
};

} // namespace QmlApp
