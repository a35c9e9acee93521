/*
 * Checks the support settings page: which answer links it follows, what its buttons ask of the
 * client, and when the ticket section is shown. Requests end up in the client's list as plain
 * text, such as "call 99999", and are compared in order. The ticket section depends on the chat's
 * registration and on the profile's feature 9, and the test changes each separately:
 * setRegistered() sets the client's flag, a facade signal announces it, and setTickets() changes
 * the features on the service.
 */
#include <QtTest/QtTest>

#include "chatprofilefixture.h"
#include "kschat/iprofile.h"
#include "models/glue/facade.h"
#include "qmlapp/settings/supportpagehandler.h"

using QmlApp::SupportPageHandler;

class TestSettingsSupport : public QObject
{
    Q_OBJECT

private:
    // What the handler asked of the client, in order.
    struct Stage
    {
        // The facade comes first because chat is given its address, and done refers into chat;
        // members are built in this order and destroyed in reverse.
        Glue::Facade facade { nullptr };
        settingstest::ChatProfileFixture chat { &facade };
        // A letter goes through the same opener as a page, as a mailto link.
        const QStringList &done = chat.client.asked;

        // The chat's registration is the facade's signals' to announce.
        Stage() { setRegistered(false); }

        void setRegistered(bool on) { chat.client.chatRegistered = on; }
        const QmlApp::ClientContext *context() const { return chat.context(); }

        void setTickets(bool on)
        {
            // Feature 9 is the one the ticket section follows; 6 stays on in both cases, so 9
            // alone differs between calls.
            chat.service.SetFeatures(chat.account.user.account, { { 6, true }, { 9, on } });
        }
    };

private slots:
    void answerLinksRunTheirActions_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("toSound");
        QTest::newRow("article") << "bad_conn_instruction"
                                 << "open https://www.kavro.example/support/poor-audibility/"
                                 << false;
        QTest::newRow("another article")
            << "protection_from_spam"
            << "open https://www.kavro.example/support/unwanted-calls/" << false;
        QTest::newRow("sound page") << "sound"
                                    << "" << true;
        QTest::newRow("e-mail") << SupportPageHandler::supportEmail()
                                << "open mailto:" + SupportPageHandler::supportEmail() << false;
        QTest::newRow("test centre") << "99999"
                                     << "call 99999" << false;
        // Taken from the handler's own list, which must not be empty, since constLast() needs an
        // element.
        const QString city =
            SupportPageHandler::testCentreCities().constLast().toMap().value("number").toString();
        QTest::newRow("a city's test centre") << city << "call " + city << false;
        // Only the page's own links are followed, never an address or number as such.
        QTest::newRow("any web address") << "https://elsewhere.example/"
                                         << "" << false;
        QTest::newRow("another scheme") << "file:///etc/passwd"
                                        << "" << false;
        QTest::newRow("any number") << "74951234567"
                                    << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }

    void answerLinksRunTheirActions()
    {
        QFETCH(QString, link);
        QFETCH(QString, done);
        QFETCH(bool, toSound);
        Stage stage;
        SupportPageHandler handler(stage.context());
        QSignalSpy sound(&handler, &SupportPageHandler::goToSoundPage);

        handler.handleAnswerLink(link);
        // An empty column means no request at all, so it becomes an empty list, not a list with
        // one empty string.
        QCOMPARE(stage.done, done.isEmpty() ? QStringList() : QStringList { done });
        QCOMPARE(sound.count(), toSound ? 1 : 0);
    }

    void buttonsGoThroughTheClient()
    {
        Stage stage;
        SupportPageHandler handler(stage.context());
        QSignalSpy calls(&handler, &SupportPageHandler::makeCall);

        handler.callNumber(SupportPageHandler::hotlineNumber());
        handler.report(true);
        handler.report(false);
        handler.clearData();
        // The flag given to report() is recorded as 1 or 0, and clearData() records its event
        // before the clearing itself.
        QCOMPARE(stage.done,
            QStringList({ "call " + SupportPageHandler::hotlineNumber(), "report 1", "report 0",
                "event misc/startClearData", "clear" }));
        QCOMPARE(calls.count(), 1);
        QCOMPARE(calls.first().at(1).toBool(), false);
    }

    void theTicketSectionFollowsTheFeature_data()
    {
        QTest::addColumn<bool>("madeSignedIn");
        QTest::newRow("made after the chat's sign-in") << true;
        QTest::newRow("made before it") << false;
    }

    void theTicketSectionFollowsTheFeature()
    {
        QFETCH(bool, madeSignedIn);
        Stage stage;
        QVERIFY(stage.chat.signIn());
        stage.setTickets(true);
        // The profile learns of its features after the call has returned; without this wait the
        // handler could be made before feature 9 is known.
        QTRY_VERIFY(stage.chat.session->GetProfile()->HasFeature(9));
        stage.setRegistered(madeSignedIn);
        SupportPageHandler handler(stage.context());
        QSignalSpy shown(&handler, &SupportPageHandler::showBpmChanged);
        QCOMPARE(handler.showBpm(), madeSignedIn);
        if (!madeSignedIn) {
            // The flag is raised before the signal, so a handler that asks the client during it
            // finds the chat registered.
            stage.setRegistered(true);
            emit stage.facade.chatRegistered();
            QVERIFY(handler.showBpm());
            QCOMPARE(shown.count(), 1);
        }
        shown.clear();
        // A second registration notice while signed in subscribes nothing new.
        emit stage.facade.chatRegistered();
        QCOMPARE(shown.count(), 0);

        stage.setTickets(false);
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toBool(), false);
        stage.setTickets(true);
        QTRY_VERIFY(handler.showBpm());

        // Counting starts anew and runs to the end of the test: signing out gives 1, signing in
        // again 2, and losing the feature 3.
        shown.clear();
        stage.setRegistered(false);
        emit stage.facade.unregistered();
        QCOMPARE(shown.count(), 1);
        QVERIFY(!handler.showBpm());
        // Signed out, the profile's changes are not followed.
        stage.setTickets(false);
        stage.setTickets(true);
        // The service has just switched feature 9 off and on; the 50 ms let such news arrive, and
        // the count must stay at 1. The feature ends up on, which is why signing in again shows
        // the section.
        QTest::qWait(50);
        QCOMPARE(shown.count(), 1);

        stage.setRegistered(true);
        emit stage.facade.chatRegistered();
        QVERIFY(handler.showBpm());
        stage.setTickets(false);
        QTRY_VERIFY(!handler.showBpm());
        QCOMPARE(shown.count(), 3);
    }
};

QTEST_MAIN(TestSettingsSupport)
#include "tst_settingssupport.moc"
