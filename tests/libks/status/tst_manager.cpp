/*
 * Drives the status manager against a test chat service with a real session, and follows a choice
 * from the tray menu to the session and back to the menu's marks. Each test gets a fresh session
 * from init, lent to the manager through a fake login. Status changes arrive through the event
 * loop, so they are awaited with the QTRY macros, while notices are counted right after the call.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "../appfakes.h"
#include "kschat/idevicestatus.h"
#include "kschat/iprofile.h"
#include "kschat/kschattesting.h"
#include "libks/app/noticemanager.h"
#include "libks/gui/status/statuscontroller.h"
#include "libks/gui/status/statustraymenu.h"
#include "libks/gui/status/statuswidgetmanager.h"
#include "support/temphome.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

using namespace ks::gui::status;

namespace {

class TestManager : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_service.Reset();
        m_service.AddAccount(kschattest::Bob());
        // The counter gives each session its own folder, bob1 and then bob2, so nothing stored by
        // one test is found by the next.
        m_session = kschattest::MakeSession(m_home.path() + "/bob" + QString::number(++m_count));
        QVERIFY(kschattest::LogIn(m_session, kschattest::Bob()));
        m_login.session = m_session;
        m_login.chat = true;
    }
    void cleanup()
    {
        // The login holds the session as well, so both references are dropped before the next init
        // resets the service.
        m_login.session.reset();
        m_session.reset();
    }

    void occupiedForAnHour()
    {
        ks::app::NoticeManager notices;
        QSignalSpy warnings(&notices, &ks::app::NoticeManager::warningShown);
        StatusWidgetManager manager(&m_login, &notices);
        auto *controller = manager.GetStatusController();
        QMenu *menu = qobject_cast<QMenu *>(controller->GetMenu());
        QVERIFY(menu);

        QVERIFY(!IsOccupied(m_session));
        menu->findChild<QAction *>("occupied60Action")->trigger();
        QCOMPARE(warnings.count(), 1);
        QTRY_COMPARE(m_session->GetStatus(), 8);
        QTRY_VERIFY(IsOccupied(m_session));
        // The status comes back from the session: the menu marks do not disturb.
        QTRY_VERIFY(menu->findChild<QMenu *>("occupiedMenu")->menuAction()->font().bold());

        // Already in do not disturb: another duration, no second warning.
        manager.Occupied(15);
        QCOMPARE(warnings.count(), 1);

        manager.Online();
        QTRY_COMPARE(m_session->GetStatus(), 3);
        QTRY_VERIFY(menu->findChild<QAction *>("onlineAction")->font().bold());
        QVERIFY(!IsOccupied(m_session));
    }

    void chatNotSignedIn()
    {
        ks::app::NoticeManager notices;
        QSignalSpy errors(&notices, &ks::app::NoticeManager::errorShown);
        // With the chat off, a choice must end in one error and leave the session's status as it
        // was.
        m_login.chat = false;
        StatusWidgetManager manager(&m_login, &notices);
        const int before = m_session->GetStatus();
        manager.Away();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Сервис временно недоступен"));
        QCOMPARE(m_session->GetStatus(), before);

        // Without a login the choice is dropped silently: the count stays at the one error from
        // above.
        StatusWidgetManager nobody(nullptr, &notices);
        nobody.Online();
        QCOMPARE(errors.count(), 1);
    }

    void statusIndexes()
    {
        // An empty session gives 4, an index for which the status menus mark no entry.
        QCOMPARE(GetStatusIndex({}), 4);
        QVERIFY(!IsOccupied({}));
        QVERIFY(!GetDeviceStatus({}));
    }

private:
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
    ks::chat::ISessionPtr m_session;
    apptest::FakeLogin m_login;
    int m_count = 0;
};

} // namespace

QTEST_MAIN(TestManager)

#include "tst_manager.moc"
