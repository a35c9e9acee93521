#include "qmlapp/notify/qmlnotificationbackend.h"
#include "qmlapp/qmlapp.h"
#include "standins/demoservices.h"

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
    void unavailableBeforeTheEngine();
    void stacksAtMostFourFromTheBottomRight();
    void clicksAndClosing_data();
    void clicksAndClosing();

private:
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

    std::unique_ptr<demo::DemoServices> m_services;
    std::unique_ptr<QQmlEngine> m_engine;
};

void TestQmlNotifications::unavailableBeforeTheEngine()
{
    // Runs first: no engine has been set up yet.
    QmlNotificationBackend backend;
    QVERIFY(!backend.IsAvailable());
    QVERIFY(!backend.Show(Notice(1)));
    EnsureEngine();
    QVERIFY(backend.IsAvailable());
}

void TestQmlNotifications::EnsureEngine()
{
    if (m_engine)
        return;
    m_engine = std::make_unique<QQmlEngine>();
    QmlApp::initQmlApp(m_engine.get(), m_services->services());
}

void TestQmlNotifications::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
    m_services = std::make_unique<demo::DemoServices>();
}

void TestQmlNotifications::cleanupTestCase()
{
    // Pop-ups closed last are deleted later; let that happen before the engine goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    QTRY_COMPARE(closed.size(), 5);
    QVERIFY(backend.Windows().isEmpty());
}

void TestQmlNotifications::clicksAndClosing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("closesItself");
    QTest::newRow("message clicked") << int(Message) << true << true;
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
        backend.Close(9);
        backend.finishClose(9);
        QCOMPARE(closed.size(), 1);
    } else {
        QCOMPARE(backend.Windows().size(), 1);
        QCOMPARE(closed.size(), 0);
    }
}

QTEST_MAIN(TestQmlNotifications)
#include "tst_qmlnotifications.moc"
