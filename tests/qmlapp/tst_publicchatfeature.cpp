/*
 * Tests that FollowPublicChatFeature copies a profile feature into the UI glue and keeps it
 * current. The test changes the feature map on a fake chat service, waits until the change reaches
 * the profile or the glue, and checks the glue's flag and signal.
 */
#include <QtTest/QtTest>

#include <memory>

#include "chatprofilefixture.h"
#include "kschat/iprofile.h"
#include "models/glue/uiglue.h"
#include "qmlapp/services/chatnotices.h"

// The glue's new public chat follows the feature of the signed-in profile.
class TestPublicChatFeature : public QObject
{
    Q_OBJECT

private:
    static constexpr int NewPublicChat = ks::chat::IProfile::NewPublicChat;

private slots:
    void followsTheProfile()
    {
        settingstest::ChatProfileFixture chat;
        QVERIFY(chat.signIn());
        chat.service.SetFeatures(chat.account.user.account, { { NewPublicChat, true } });
        // The feature has to be in the profile before the glue starts to follow, so that the check
        // below sees the starting value being taken over at once.
        QTRY_VERIFY(chat.session->GetProfile()->HasFeature(NewPublicChat));

        Glue::UiGlue ui;
        QSignalSpy changed(&ui, &Glue::UiGlue::showNewPublicChatChanged);
        // Held by pointer so that the test can end the following in the middle, while session and
        // glue live on.
        auto context = std::make_unique<QObject>();
        QmlApp::FollowPublicChatFeature(chat.session, &ui, context.get());
        QVERIFY(ui.showNewPublicChat());
        QCOMPARE(changed.count(), 1);

        // A map without the feature turns it off.
        chat.service.SetFeatures(chat.account.user.account, { { 6, true } });
        QTRY_VERIFY(!ui.showNewPublicChat());
        QCOMPARE(changed.count(), 2);
        chat.service.SetFeatures(chat.account.user.account, { { NewPublicChat, true } });
        QTRY_VERIFY(ui.showNewPublicChat());

        // Once its context is gone, the profile's changes no longer reach the glue.
        context.reset();
        chat.service.SetFeatures(chat.account.user.account, { { NewPublicChat, false } });
        // Waiting for the profile proves that the change has arrived; only then does the unchanged
        // glue show that nothing passed it on.
        QTRY_VERIFY(!chat.session->GetProfile()->HasFeature(NewPublicChat));
        QVERIFY(ui.showNewPublicChat());
    }

    void nothingWithoutAProfile()
    {
        Glue::UiGlue ui;
        QObject context;
        // A null session is accepted and leaves the flag off.
        QmlApp::FollowPublicChatFeature({}, &ui, &context);
        QVERIFY(!ui.showNewPublicChat());
    }
};

QTEST_GUILESS_MAIN(TestPublicChatFeature)
#include "tst_publicchatfeature.moc"
