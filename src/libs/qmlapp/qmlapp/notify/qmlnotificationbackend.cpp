/*
 * Shows notices in QML windows. Show creates a window at once or queues the notice while the
 * component loads, and OnComponentStatus then works off the queue. Create reuses the oldest window
 * or makes a new one and appends it to m_entries, whose order is both age and place in the stack,
 * and Layout positions the windows. Closing takes two steps: Close only sets closingRequested on
 * the window, and finishClose, called by the pop-up, removes the entry and sends closed.
 */
#include "qmlapp/notify/qmlnotificationbackend.h"

#include <QtCore/QBuffer>
#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <utility>

#include "common/logger/logger.h"
#include "qmlapp/qmlapp.h"

KS_LOG_CATEGORY("qmlapp.notify");

namespace ks::gui::notify {

namespace {

// Any number other than Error and Message gives the info look.
QString TypeName(int type)
{
    switch (type) {
    case Error:
        return QStringLiteral("error");
    case Message:
        return QStringLiteral("message");
    default:
        return QStringLiteral("info");
    }
}

QString DataUrl(const QImage &image)
{
    // An empty string stands for no picture, also when encoding fails below; Create derives
    // hasImage from it.
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QString();
    return QStringLiteral("data:image/png;base64,%1").arg(QString::fromLatin1(png.toBase64()));
}

} // namespace

QString QmlNotificationBackend::ImageUrl(const QImage &image)
{
    if (image.isNull())
        return QString();
    // A burst of notices from one sender carries the same small picture each time: it is
    // encoded once.
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        // Images are compared by content, so equal pictures loaded separately still match. A hit
        // moves to the front, which makes the last element the least recently used one, dropped
        // when a ninth picture comes in.
        if (m_images.at(i).first == image) {
            m_images.move(i, 0);
            return m_images.first().second;
        }
    }
    const QString url = DataUrl(image);
    m_images.prepend({ image, url });
    if (m_images.size() > kImagesKept)
        m_images.removeLast();
    return url;
}

QmlNotificationBackend::QmlNotificationBackend(QObject *parent)
    : INotificationBackend(parent)
{
}

QmlNotificationBackend::~QmlNotificationBackend()
{
    while (!m_entries.isEmpty()) {
        // The entry leaves the list before its window is deleted, so the list holds no entry for a
        // window being destroyed.
        const Entry entry = m_entries.takeFirst();
        delete entry.window.data();
    }
    StopAnimation();
}

bool QmlNotificationBackend::IsAvailable() const
{
    return QmlApp::engine() != nullptr;
}

bool QmlNotificationBackend::Show(const NotificationData &notice)
{
    if (!IsAvailable())
        return false;
    QQmlComponent *component = Component();
    if (component->isLoading()) {
        // The caller gets true although no window exists yet; a later failure reaches it through
        // failed.
        m_waiting.append(notice);
        return true;
    }
    return Create(notice);
}

QQmlComponent *QmlNotificationBackend::Component()
{
    QQmlEngine *engine = QmlApp::engine();
    // A component works only with the engine it was made for, so a changed engine calls for a new
    // one.
    if (m_component && m_componentEngine == engine)
        return m_component;
    delete m_component.data();
    m_componentEngine = engine;
    // The engine may load it in the background while its pages load: then the notices
    // accepted meanwhile wait for it.
    m_component = new QQmlComponent(engine,
        QUrl(QStringLiteral("qrc:/qml/Solvek/Notifications/NotificationWindow.qml")),
        QQmlComponent::PreferSynchronous, this);
    connect(m_component, &QQmlComponent::statusChanged, this,
        &QmlNotificationBackend::OnComponentStatus);
    return m_component;
}

void QmlNotificationBackend::OnComponentStatus()
{
    if (!m_component || m_component->isLoading())
        return;
    // The queue is emptied before the loop, so a handler of failed or closed that calls Show or
    // CloseAll does not change the list being walked.
    const QList<NotificationData> waiting = std::exchange(m_waiting, {});
    for (const NotificationData &notice : waiting) {
        if (!Create(notice))
            emit failed(notice.id);
    }
}

bool QmlNotificationBackend::Create(const NotificationData &notice)
{
    QQmlComponent *component = m_component;
    if (!component || !component->isReady()) {
        if (component && component->isError())
            LOG_WARN() << "Notice window: " << component->errorString();
        return false;
    }
    const QString image = ImageUrl(notice.image);
    int maximumHeight = 0;
    // A quarter of the usable height: with 1040 pixels available a pop-up may be 260 high. Without
    // a screen the value stays 0.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        maximumHeight = qMax(0, screen->availableGeometry().height() / 4);
    // A message is clickable even without an action or callback, since activate reports its click
    // to the caller by id.
    const bool clickable =
        notice.type == Message || ActionTypeOf(notice.action) != 0 || bool(notice.onClicked);

    const QVariantMap properties {
        { QStringLiteral("backend"), QVariant::fromValue<QObject *>(this) },
        { QStringLiteral("notificationId"), notice.id },
        { QStringLiteral("notificationType"), TypeName(notice.type) },
        { QStringLiteral("notificationTitle"), notice.title },
        { QStringLiteral("notificationText"), notice.text },
        { QStringLiteral("image"), image },
        { QStringLiteral("hasImage"), !image.isEmpty() },
        { QStringLiteral("clickable"), clickable },
        { QStringLiteral("maximumToastHeight"), maximumHeight },
    };
    // Leaves at most kMaxShown entries, so the next test has to deal only with a full stack.
    while (m_entries.size() > kMaxShown)
        Remove(m_entries.first().id, true, true);
    if (m_entries.size() == kMaxShown) {
        // The oldest pop-up makes room: its window shows the new notice, so that a burst of
        // notices does not make and drop a window for each.
        const Entry oldest = m_entries.takeFirst();
        // The running slide may still be moving this window, so it ends before the window changes
        // hands.
        StopAnimation();
        if (oldest.window) {
            QQuickWindow *window = oldest.window;
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                window->setProperty(it.key().toUtf8().constData(), it.value());
            // Clears a close request made for the old notice, because the window now belongs to
            // the new id.
            window->setProperty("closingRequested", false);
            // The new entry is listed before closed goes out, so a handler that calls back into
            // this object finds the new notice and no longer the old one.
            m_entries.append({ notice.id, notice.type, window });
            emit closed(oldest.id);
            Layout(window);
            window->show();
            return true;
        }
        // The oldest window was already destroyed from elsewhere: its notice still counts as
        // closed, and a fresh window is made below.
        emit closed(oldest.id);
    }
    QObject *object = component->createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        if (component->isError())
            LOG_WARN() << "Notice window: " << component->errorString();
        // The root object may be something other than a window, or null; deleting null does
        // nothing.
        delete object;
        return false;
    }
    // Keeps the QML garbage collector from deleting the window; Remove and the destructor do that.
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    m_entries.append({ notice.id, notice.type, window });
    Layout(window);
    window->show();
    return true;
}

void QmlNotificationBackend::Layout(QQuickWindow *newWindow)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    StopAnimation();
    auto *group = new QParallelAnimationGroup(this);
    const QRect area = screen->availableGeometry();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. For an area of 1920 x
    // 1040 at 0,0 the edges are 1920 and 1040; a first window 100 high goes to y 940, the next, 80
    // high, to 860.
    const int right = area.right() + 1;
    int y = area.bottom() + 1;
    for (const Entry &entry : qAsConst(m_entries)) {
        QQuickWindow *window = entry.window;
        if (!window)
            continue;
        y -= window->height();
        const QPoint target(right - window->width(), y);
        if (window->position() == target)
            continue;
        // A window that is not on screen yet has no old place to slide from.
        if (window == newWindow || !window->isVisible()) {
            window->setPosition(target);
            continue;
        }
        // A pop-up already on screen slides to its new place.
        if (window->x() != target.x())
            window->setX(target.x());
        if (window->y() != target.y()) {
            // The group as parent also adds the slide to the group, so animationCount below counts
            // it.
            auto *slide = new QPropertyAnimation(window, "y", group);
            slide->setStartValue(window->y());
            slide->setEndValue(target.y());
            slide->setDuration(kSlideMs);
            slide->setEasingCurve(QEasingCurve::OutCubic);
        }
    }
    if (group->animationCount() == 0) {
        group->deleteLater();
        return;
    }
    m_animation = group;
    // Handles the natural end of the slide. The comparison keeps it from clearing a newer group
    // that has taken over m_animation.
    connect(group, &QAbstractAnimation::finished, this, [this, group]() {
        if (m_animation == group)
            m_animation = nullptr;
        group->deleteLater();
    });
    group->start();
}

void QmlNotificationBackend::StopAnimation()
{
    if (!m_animation)
        return;
    // The windows stay where the slide had brought them; the next Layout starts from those
    // positions.
    m_animation->stop();
    m_animation->deleteLater();
    m_animation = nullptr;
}

void QmlNotificationBackend::Remove(int id, bool deleteLater, bool sendClosed)
{
    const auto it = std::find_if(
        m_entries.begin(), m_entries.end(), [id](const Entry &entry) { return entry.id == id; });
    if (it == m_entries.end())
        return;
    StopAnimation();
    QPointer<QQuickWindow> window = it->window;
    // The entry goes before the window is closed: a nested Remove for the same id then finds
    // nothing, and closed is sent once.
    m_entries.erase(it);
    if (window) {
        window->setProperty("closingRequested", true);
        window->close();
        if (deleteLater)
            window->deleteLater();
        else
            delete window.data();
    }
    if (sendClosed)
        emit closed(id);
}

void QmlNotificationBackend::Close(int id)
{
    // The entry stays listed until finishClose, so a fading pop-up still takes one of the four
    // places.
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.id == id && entry.window) {
            entry.window->setProperty("closingRequested", true);
            return;
        }
    }
}

void QmlNotificationBackend::CloseAll()
{
    m_waiting.clear();
    for (const Entry &entry : qAsConst(m_entries))
        if (entry.window)
            entry.window->setProperty("closingRequested", true);
}

void QmlNotificationBackend::RaiseAll()
{
    for (const Entry &entry : qAsConst(m_entries))
        if (entry.window)
            entry.window->raise();
}

void QmlNotificationBackend::activate(int id)
{
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.id != id)
            continue;
        // Read before the signal, because a handler may change m_entries and leave the entry
        // reference dangling. For the same reason the loop ends right after.
        const int type = entry.type;
        emit activated(id);
        if (type == Message)
            Close(id);
        return;
    }
}

void QmlNotificationBackend::requestClose(int id)
{
    Close(id);
}

void QmlNotificationBackend::finishClose(int id)
{
    // The pop-up calls this from its own QML code, so its window must outlive the call: deletion
    // waits for the event loop.
    Remove(id, true, true);
}

QList<QQuickWindow *> QmlNotificationBackend::Windows() const
{
    QList<QQuickWindow *> windows;
    for (const Entry &entry : m_entries)
        if (entry.window)
            windows.append(entry.window);
    return windows;
}

} // namespace ks::gui::notify
