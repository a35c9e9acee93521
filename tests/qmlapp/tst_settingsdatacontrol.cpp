/*
 * Checks when the data control page lets the user delete personal data. A chosen task enables the
 * button, but cleaning also needs the chat service, whose state the test context fakes through the
 * cleaner's callback. The tests read available() after a request to see that no cleaning has
 * begun.
 */
#include <QtTest/QtTest>

#include "qmlapp/settings/datacontrolpagehandler.h"
#include "settingstestcontext.h"

using QmlApp::DataControlPageHandler;

class TestSettingsDataControl : public QObject
{
    Q_OBJECT

private:
    // The cleaner's chat is signed in or not.
    struct Client : settingstest::SettingsTestContext
    {
        explicit Client(bool chatRegistered)
        {
            // The flag is captured by value because the callback is called after the constructor's
            // argument is gone.
            cleaner.chatRegistered = [chatRegistered] { return chatRegistered; };
        }
    };

private slots:
    void theButtonNeedsAChoice_data()
    {
        QTest::addColumn<QByteArray>("task");
        QTest::newRow("messages") << QByteArray("taskCleanMessages");
        QTest::newRow("call history") << QByteArray("taskCleanCallsHistory");
        QTest::newRow("contacts") << QByteArray("taskCleanContacts");
    }

    void theButtonNeedsAChoice()
    {
        QFETCH(QByteArray, task);
        const Client client(true);
        DataControlPageHandler handler(&client);
        QVERIFY(handler.available());
        QVERIFY(!handler.buttonEnabled());
        QVERIFY(!handler.canClean());
        // Asking without a chosen task must do nothing, so the page stays available.
        handler.cleanPersonalData();
        QVERIFY(handler.available());

        QSignalSpy button(&handler, &DataControlPageHandler::buttonEnabledChanged);
        QVERIFY(handler.setProperty(task, true));
        QVERIFY(handler.property(task).toBool());
        QVERIFY(handler.buttonEnabled());
        QVERIFY(handler.canClean());
        // At least one signal is required, not exactly one, so the handler may announce the change
        // more than once.
        QVERIFY(button.count() >= 1);
        // Taking back the only choice must disable the button again.
        QVERIFY(handler.setProperty(task, false));
        QVERIFY(!handler.buttonEnabled());
    }

    // With the chat service down nothing is deleted and the choice stays.
    void nothingIsCleanedWhileTheChatIsDown()
    {
        const Client client(false);
        DataControlPageHandler handler(&client);
        handler.setTaskCleanCallsHistory(true);
        QVERIFY(!handler.failed());
        // The spy is set up before the attempt, so that it sees the failure being announced.
        QSignalSpy failed(&handler, &DataControlPageHandler::failedChanged);
        handler.cleanPersonalData();
        QVERIFY(handler.available());
        // The choice is kept, so the user can try again without making it anew.
        QVERIFY(handler.taskCleanCallsHistory());
        // The page says so.
        QVERIFY(failed.count() >= 1);
        QVERIFY(handler.failed());
    }
};

QTEST_GUILESS_MAIN(TestSettingsDataControl)
#include "tst_settingsdatacontrol.moc"
