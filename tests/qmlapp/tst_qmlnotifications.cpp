/*
 * Tests the QML notification backend with real pop-up windows on the primary screen. The engine is
 * set up once, on first need, and then shared by the tests, while each test makes its own backend.
 * Notices go in through Show, and the tests read the windows, their properties and the closed and
 * activated signals. Slides and fades take time, so results that depend on them are awaited and
 * not compared at once.
 */
#include "qmlapp/notify/qmlnotificationbackend.h"
#include "qmlapp/qmlapp.h"
#include "standins/demoservices.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace ks::gui::notify;

class TestQmlNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QtTest runs the slots in the order of their declaration, so this one has to stay ahead of
    // the tests that set up the engine.
    void unavailableBeforeTheEngine();
    void stacksAtMostFourFromTheBottomRight();
    void aBurstOfNoticesKeepsItsWindows();
    void clicksAndClosing_data();
    void clicksAndClosing();

private:
    // Does nothing once the engine exists. Each test that needs it calls this, so a test can also
    // be run alone.
    void EnsureEngine();
    static NotificationData Notice(int id, int type = Info)
    {
        NotificationData notice;
        notice.id = id;
        notice.type = type;
        notice.title = QStringLiteral("<b>Eve</b>");
        notice.text = QStringLiteral("line one\n<i>line two</i>");
        return notice;
    }

    // Declared before the engine because the engine works with its context: members are destroyed
    // in reverse order, so the services go last.
    std::unique_ptr<demo::DemoServices> m_services;
    std::unique_ptr<QQmlEngine> m_engine;
};

void TestQmlNotifications::unavailableBeforeTheEngine()
{
    // Runs first: no engine has been set up yet.
    QmlNotificationBackend backend;
    QVERIFY(!backend.IsAvailable());
    // Show reports the failure by its result, so a caller can tell that no pop-up appeared.
    QVERIFY(!backend.Show(Notice(1)));
    EnsureEngine();
    // The same backend becomes usable once the engine is there; it need not be created again.
    QVERIFY(backend.IsAvailable());
}

void TestQmlNotifications::EnsureEngine()
{
    if (m_engine)
        return;
    m_engine = std::make_unique<QQmlEngine>();
    QmlApp::initQmlApp(m_engine.get(), m_services->context());
}

void TestQmlNotifications::initTestCase()
{
    // The style has to be chosen before any QML that imports the controls is loaded, so it is set
    // here and not in EnsureEngine.
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
    m_services = std::make_unique<demo::DemoServices>();
}

void TestQmlNotifications::cleanupTestCase()
{
    // Pop-ups closed last are deleted later; let that happen before the engine goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The engine goes before the services whose context it was given.
    m_engine.reset();
    m_services.reset();
}

void TestQmlNotifications::stacksAtMostFourFromTheBottomRight()
{
    EnsureEngine();
    QmlNotificationBackend backend;
    QSignalSpy closed(&backend, &INotificationBackend::closed);
    for (int id = 1; id <= 5; ++id)
        QVERIFY(backend.Show(Notice(id)));
    // The oldest made room for the fifth.
    QCOMPARE(closed.size(), 1);
    // The first argument of closed is the notice's id; notice 1 is the oldest of the five.
    QCOMPARE(closed.at(0).at(0).toInt(), 1);
    const QList<QQuickWindow *> windows = backend.Windows();
    QCOMPARE(windows.size(), QmlNotificationBackend::kMaxShown);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Oldest at the bottom, each newer one on top of the one before, once the slides end.
    QTRY_COMPARE(windows.first()->y() + windows.first()->height(), area.bottom() + 1);
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows.at(i)->x() + windows.at(i)->width(), area.right() + 1);
        if (i > 0)
            QTRY_COMPARE(windows.at(i)->y() + windows.at(i)->height(), windows.at(i - 1)->y());
    }
    backend.CloseAll();
    // One close from the overflow and four from CloseAll make five.
    QTRY_COMPARE(closed.size(), 5);
    QVERIFY(backend.Windows().isEmpty());
}

void TestQmlNotifications::aBurstOfNoticesKeepsItsWindows()
{
    EnsureEngine();
    QmlNotificationBackend backend;
    QSignalSpy closed(&backend, &INotificationBackend::closed);
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    for (int id = 1; id <= QmlNotificationBackend::kMaxShown; ++id) {
        NotificationData notice = Notice(id, Message);
        // Each notice gets its own deep copy, so the pictures are equal in pixels but do not share
        // their data.
        notice.image = picture.copy();
        QVERIFY(backend.Show(notice));
    }
    const QList<QQuickWindow *> first = backend.Windows();
    // A QPointer turns null when its window is deleted, which is how a replaced window would be
    // noticed.
    QList<QPointer<QQuickWindow>> kept(first.cbegin(), first.cend());
    for (int id = QmlNotificationBackend::kMaxShown + 1; id <= 20; ++id) {
        NotificationData notice = Notice(id, Message);
        notice.title = QStringLiteral("Notice %1").arg(id);
        notice.image = picture.copy();
        QVERIFY(backend.Show(notice));
    }
    // The same four windows show the newest four notices, oldest at the bottom; each notice
    // pushed out was closed once, in order.
    QCOMPARE(closed.size(), 20 - QmlNotificationBackend::kMaxShown);
    for (int i = 0; i < closed.size(); ++i)
        QCOMPARE(closed.at(i).at(0).toInt(), i + 1);
    // Carries out pending deletions now; otherwise a window already given up would still look
    // alive in the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QQuickWindow *> windows = backend.Windows();
    QCOMPARE(windows.size(), QmlNotificationBackend::kMaxShown);
    for (const QPointer<QQuickWindow> &window : kept) {
        QVERIFY(window);
        QVERIFY(windows.contains(window.data()));
    }
    const QString image = windows.first()->property("image").toString();
    QVERIFY(image.startsWith(QStringLiteral("data:image/png;base64,")));
    for (int i = 0; i < windows.size(); ++i) {
        // The windows are listed oldest first: with four shown, i = 0 gives 20 - 4 + 1 + 0 = 17
        // and i = 3 gives 20.
        const int id = 20 - QmlNotificationBackend::kMaxShown + 1 + i;
        QCOMPARE(windows.at(i)->property("notificationId").toInt(), id);
        QCOMPARE(windows.at(i)->title(), QStringLiteral("Notice %1").arg(id));
        QCOMPARE(windows.at(i)->property("image").toString(), image);
        // A reused window must not keep a closing request from the notice it showed before.
        QVERIFY(!windows.at(i)->property("closingRequested").toBool());
    }
    // The newest is on top once the slides end.
    for (int i = 1; i < windows.size(); ++i)
        QTRY_COMPARE(windows.at(i)->y() + windows.at(i)->height(), windows.at(i - 1)->y());
    // A click on a reused pop-up is the notice it shows now.
    QSignalSpy activated(&backend, &INotificationBackend::activated);
    backend.activate(20);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 20);
    backend.CloseAll();
    // The 16 closed earlier plus the last four. Notice 20 was already clicked and closes only
    // once, although CloseAll follows.
    QTRY_COMPARE(closed.size(), 20);
    QVERIFY(backend.Windows().isEmpty());
}

void TestQmlNotifications::clicksAndClosing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("closesItself");
    QTest::newRow("message clicked") << int(Message) << true << true;
    // A clicked info notice stays open, unlike a message; the click is still reported.
    QTest::newRow("info clicked") << int(Info) << true << false;
    QTest::newRow("error closed") << int(Error) << false << true;
}

void TestQmlNotifications::clicksAndClosing()
{
    QFETCH(int, type);
    QFETCH(bool, click);
    QFETCH(bool, closesItself);
    EnsureEngine();
    QmlNotificationBackend backend;
    QSignalSpy activated(&backend, &INotificationBackend::activated);
    QSignalSpy closed(&backend, &INotificationBackend::closed);
    QVERIFY(backend.Show(Notice(9, type)));
    if (click)
        backend.activate(9);
    else
        backend.Close(9);
    QCOMPARE(activated.size(), click ? 1 : 0);
    if (closesItself) {
        // The pop-up fades out, then reports back; closed comes once.
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(backend.Windows().isEmpty());
        // Both late calls name a notice that is already gone and must not report it a second time.
        backend.Close(9);
        backend.finishClose(9);
        QCOMPARE(closed.size(), 1);
    } else {
        // The notice is still listed after the click, and no closed signal has been sent.
        QCOMPARE(backend.Windows().size(), 1);
        QCOMPARE(closed.size(), 0);
    }
}

QTEST_MAIN(TestQmlNotifications)
#include "tst_qmlnotifications.moc"
