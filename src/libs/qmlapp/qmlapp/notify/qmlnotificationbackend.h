#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtGui/QImage>

#include "qmlapp/notify/inotificationbackend.h"

class QParallelAnimationGroup;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

namespace ks::gui::notify {

/// Notices as the client's own frameless pop-ups, at most four stacked upwards from the
/// bottom-right corner of the primary screen.
class QmlNotificationBackend : public INotificationBackend
{
    Q_OBJECT

public:
    static constexpr int kMaxShown = 4;
    static constexpr int kSlideMs = 180;

    explicit QmlNotificationBackend(QObject *parent = nullptr);
    ~QmlNotificationBackend() override;

    bool IsAvailable() const override;
    bool Show(const NotificationData &notice) override;
    void Close(int id) override;
    void CloseAll() override;
    void RaiseAll() override;

    /// For the pop-up: a click on it.
    Q_INVOKABLE void activate(int id);
    /// For the pop-up: its close button or its time-out.
    Q_INVOKABLE void requestClose(int id);
    /// For the pop-up: it has faded out.
    Q_INVOKABLE void finishClose(int id);

    /// The windows on screen, oldest first (for tests).
    QList<QQuickWindow *> Windows() const;

private:
    struct Entry
    {
        int id;
        int type;
        QPointer<QQuickWindow> window;
    };

    /// The picture as a data URL, encoded once for the last few pictures.
    QString ImageUrl(const QImage &image);
    /// The pop-up's component, made once per engine; it may still be loading.
    QQmlComponent *Component();
    bool Create(const NotificationData &notice);
    void OnComponentStatus();
    void Layout(QQuickWindow *newWindow);
    void StopAnimation();
    void Remove(int id, bool deleteLater, bool sendClosed);

    QList<Entry> m_entries;
    QPointer<QQmlComponent> m_component;
    QPointer<QQmlEngine> m_componentEngine;
    // Accepted while the component was still loading: shown once it is ready.
    QList<NotificationData> m_waiting;
    QPointer<QParallelAnimationGroup> m_animation;
    static constexpr int kImagesKept = 8;
    QList<QPair<QImage, QString>> m_images; // the last used first
};

} // namespace ks::gui::notify
