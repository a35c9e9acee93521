/*
 * Checks that a LoginSessionSource gives out the chat session its login holds at the moment of
 * asking, and that a picture requested too early is delivered later. The avatar provider asks the
 * source, the source asks the fake login, and the login's signals tell waiting requests to try
 * again. The simulated service has to know the people and the picture before Alice signs in.
 */
#include "kschat/conversationtesting.h"

#include "libks/appfakes.h"
#include "qmlapp/loginsessionsource.h"
#include "solvek/ui/chatavatarprovider.h"
#include "solvek/ui/imageresponse.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <memory>

using namespace kschattest;

namespace loginsessionsource {

// A real PNG, since the provider has to decode and scale it: 40 by 40 pixels here, 20 by 20 when
// asked for.
QByteArray RedPng()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The login signals after which a waiting picture is tried again. Each one has to be enough by
// itself, so each gets a row.
enum Announcement { Ready, ChatAuthorized, ChatRegistered };

} // namespace loginsessionsource

using namespace loginsessionsource;

class TestLoginSessionSource : public ConversationTest
{
    Q_OBJECT

private slots:
    void pictureAskedBeforeTheChatSignsInIsServedOnceItHas_data();
    void pictureAskedBeforeTheChatSignsInIsServedOnceItHas();
    void followsTheLoginsSession();
};

void TestLoginSessionSource::pictureAskedBeforeTheChatSignsInIsServedOnceItHas_data()
{
    QTest::addColumn<int>("announcement");
    QTest::newRow("services ready") << int(Ready);
    QTest::newRow("chat authorized") << int(ChatAuthorized);
    QTest::newRow("chat registered") << int(ChatRegistered);
}

void TestLoginSessionSource::pictureAskedBeforeTheChatSignsInIsServedOnceItHas()
{
    QFETCH(int, announcement);
    AddPeople(m_service);
    test::UserRecord bob = Bob().user;
    bob.avatarId = QStringLiteral("av-bob");
    m_service.UpdateUser(bob);
    m_service.SetAvatar(QStringLiteral("av-bob"), RedPng());

    apptest::FakeLogin login;
    QmlApp::LoginSessionSource source(&login);
    ks::gui::ChatAvatarProvider provider(&source);
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(QStringLiteral("av-bob"), QSize(20, 20)));
    auto *ours = static_cast<ks::gui::ImageResponse *>(response.get());
    // Gives a premature answer the chance to arrive; without this turn of the event loop the next
    // check would prove little.
    QCoreApplication::processEvents();
    QVERIFY(!ours->IsFinished());

    // The chat signs in: the session exists, and the login says so.
    login.session = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(login.session);
    // The session alone does not wake the request. It waits for one of the login's signals.
    QVERIFY(!ours->IsFinished());
    switch (announcement) {
    case Ready:
        emit login.ready();
        break;
    case ChatAuthorized:
        emit login.chatAuthorized();
        break;
    case ChatRegistered:
        emit login.chatRegistered();
        break;
    }
    QTRY_VERIFY(ours->IsFinished());
    QVERIFY2(response->errorString().isEmpty(), qPrintable(response->errorString()));
    // The caller owns the factory that textureFactory() returns.
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    QVERIFY(texture);
    QCOMPARE(texture->image().size(), QSize(20, 20));
}

void TestLoginSessionSource::followsTheLoginsSession()
{
    AddPeople(m_service);
    auto login = std::make_unique<apptest::FakeLogin>();
    QmlApp::LoginSessionSource source(login.get());
    QVERIFY(!source.GetChatSession());
    login->session = SignIn(Alice(), QStringLiteral("alice"));
    // No signal was sent here: the source reads the session anew when asked.
    QCOMPARE(source.GetChatSession(), login->session);
    // Signed out: the session goes with the login's.
    login->session.reset();
    QVERIFY(!source.GetChatSession());
    // A login gone, or never given, has no session.
    login.reset();
    QVERIFY(!source.GetChatSession());
    QVERIFY(!QmlApp::LoginSessionSource(nullptr).GetChatSession());
}

QTEST_MAIN(TestLoginSessionSource)
#include "tst_loginsessionsource.moc"
