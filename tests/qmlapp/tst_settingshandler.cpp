/*
 * Checks which settings tab is open and how signing in or out resets it. The handler keeps the tab
 * and an initialized flag; the tests write the tab directly, call initialize(), or emit the
 * facade's signals, then compare both with the signal counts. The facade and the recording context
 * live in a stage that has to outlive the handler.
 */
#include <QtTest/QtTest>

#include "models/glue/facade.h"
#include "qmlapp/settings/settingshandler.h"
#include "recordingcontext.h"

using QmlApp::SettingsHandler;
namespace SettingsTab = QmlApp::SettingsTab;

class TestSettingsHandler : public QObject
{
    Q_OBJECT

private:
    struct Stage
    {
        // Declared before the client, whose initializer takes its address; members are initialized
        // in the order of declaration.
        Glue::Facade facade { nullptr };
        qmlapptest::RecordingContext client { &facade };
        const QmlApp::ClientContext *context() const { return &client; }
    };

private slots:
    void writingTheOpenTabAnnouncesOnlyAChange()
    {
        Stage stage;
        SettingsHandler handler(stage.context());
        QCOMPARE(handler.openedTab(), SettingsTab::General);
        QSignalSpy tab(&handler, &SettingsHandler::openedTabChanged);
        QSignalSpy index(&handler, &SettingsHandler::openedTabIndexChanged);

        handler.setOpenedTab(SettingsTab::General);
        // The sum of both counts is 0 only if neither signal was sent.
        QCOMPARE(tab.count() + index.count(), 0);

        handler.setOpenedTab(SettingsTab::Calls);
        QCOMPARE(tab.count(), 1);
        QCOMPARE(index.count(), 1);
        QCOMPARE(handler.openedTabIndex(), 4);
        // Read by name as well, the way QML reaches it.
        QCOMPARE(handler.property("openedTabIndex").toInt(), 4);
    }

    void anUnknownTabShowsTheProfilePlace()
    {
        Stage stage;
        SettingsHandler handler(stage.context());
        handler.setOpenedTab(SettingsTab::FolderEditing);
        // Index 15 is still a tab of its own. The values 16 and -1 on either side of the range are
        // accepted by the setter, but show index 0.
        QCOMPARE(handler.openedTabIndex(), 15);
        handler.setOpenedTab(static_cast<SettingsTab::Value>(16));
        QCOMPARE(handler.openedTabIndex(), 0);
        handler.setOpenedTab(static_cast<SettingsTab::Value>(-1));
        QCOMPARE(handler.openedTabIndex(), 0);
    }

    void initializeReadsTheSignInAndOpensGeneral_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }

    void initializeReadsTheSignInAndOpensGeneral()
    {
        QFETCH(bool, loggedIn);
        Stage stage;
        stage.client.loggedIn = loggedIn;
        SettingsHandler handler(stage.context());
        // Moves away from General first; otherwise the final check would hold even if initialize()
        // left the tab alone.
        handler.setOpenedTab(SettingsTab::Network);
        QSignalSpy initialized(&handler, &SettingsHandler::initializedChanged);

        handler.initialize();
        QCOMPARE(handler.initialized(), loggedIn);
        // The flag starts as false, so a signed-out start changes nothing and sends no signal.
        QCOMPARE(initialized.count(), loggedIn ? 1 : 0);
        QCOMPARE(handler.openedTab(), SettingsTab::General);
    }

    // A sign-in or a sign-out while a page such as Chats is open returns to General.
    void theSignInStateReturnsToGeneral()
    {
        Stage stage;
        SettingsHandler handler(stage.context());
        QSignalSpy initialized(&handler, &SettingsHandler::initializedChanged);
        QSignalSpy tab(&handler, &SettingsHandler::openedTabChanged);

        handler.setOpenedTab(SettingsTab::Chats);
        // Emitting the facade's signal takes the place of a real sign-in. The result is checked on
        // the next line without running the event loop, so the handler has to react within the
        // emit.
        emit stage.facade.initialized();
        QVERIFY(handler.initialized());
        QCOMPARE(handler.openedTab(), SettingsTab::General);

        handler.setOpenedTab(SettingsTab::Chats);
        emit stage.facade.unregistered();
        QVERIFY(!handler.initialized());
        QCOMPARE(handler.openedTab(), SettingsTab::General);
        QCOMPARE(initialized.count(), 2);
        // Two moves to Chats and two returns to General.
        QCOMPARE(tab.count(), 4);

        // Already General and signed out: nothing to announce.
        emit stage.facade.unregistered();
        QCOMPARE(initialized.count(), 2);
        QCOMPARE(tab.count(), 4);
    }
};

QTEST_GUILESS_MAIN(TestSettingsHandler)
#include "tst_settingshandler.moc"
