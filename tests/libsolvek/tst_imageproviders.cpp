/*
 * Checks the image providers that serve avatars, message previews, link pictures, pasted images
 * and emoji. Before each test a service is filled with people, a conversation and avatars, Alice
 * signs in, and her session is put into a source which the session-based providers ask. Fetch
 * sends a request, runs the event loop until the response has finished, and returns the picture
 * and the error text together. The sample pictures are red on the left and blue on the right, so a
 * test can tell from size and colour how a picture was scaled.
 */
#include "kschat/conversationtesting.h"

#include "kschat/previewmessagemodel.h"
#include "solvek/ui/chatavatarprovider.h"
#include "solvek/ui/chatsessionsource.h"
#include "solvek/ui/emojiprovider.h"
#include "solvek/ui/fullavatarprovider.h"
#include "solvek/ui/imageresponse.h"
#include "solvek/ui/messagelinkpreviewprovider.h"
#include "solvek/ui/messagepreviewprovider.h"
#include "solvek/ui/pasteimageprovider.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <memory>

using namespace kschattest;

// Named: the test class below holds these types.
namespace imageproviders {

// Stands in for the application's holder of the current session; a test decides when a session
// appears.
class SessionSource : public ks::gui::IChatSessionSource
{
public:
    ISessionPtr GetChatSession() const override { return m_session; }
    void Set(const ISessionPtr &session)
    {
        // Stored before the signal goes out, so a listener that asks for the session at once gets
        // the new one. An empty session is announced in the same way.
        m_session = session;
        emit ready();
    }

private:
    ISessionPtr m_session;
};

// What one request gave. Both parts can be empty: an empty avatar id gives no picture and no
// error.
struct Served
{
    QImage image;
    QString error;
};

/// Asks an asynchronous provider and waits for its one answer.
Served Fetch(QQuickAsyncImageProvider &provider, const QString &id, const QSize &size)
{
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, size));
    // Holds only for providers whose responses are ImageResponse objects; pass no other kind to
    // this helper.
    auto *ours = static_cast<ks::gui::ImageResponse *>(response.get());
    // Waiting runs the event loop, which a request needs to make progress. After 10 seconds the
    // response is deleted and "no answer" is returned, a text that differs from the errors the
    // tests expect.
    if (!QTest::qWaitFor([ours] { return ours->IsFinished(); }, 10000))
        return { QImage(), QStringLiteral("no answer") };
    // The caller owns the factory that textureFactory hands out. With no factory the picture stays
    // null, and its size is then 0 by 0.
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return { texture ? texture->image() : QImage(), response->errorString() };
}

/// A picture whose halves differ, so scaling and cropping show.
QByteArray TwoColourPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so painting is over before the
    // image is saved. PNG keeps colours exactly, which lets tests compare channels with 255.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

/// A message list holding one link preview picture, of the message with server id "s-1".
class LinkPictureList : public QAbstractListModel, public ks::chat::IPreviewMessageModel
{
public:
    QImage picture;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    IMessagePtr FindMessage(const QString &, const QString &) const override { return {}; }
    // The third argument is ignored. The account name contains a space, so it is matched only if
    // the provider has decoded the %20 in the request id.
    QImage FindLinkPicture(
        const QString &account, const QString &sid, const QString &) const override
    {
        return account == QLatin1String("c team") && sid == QLatin1String("s-1") ? picture
                                                                                 : QImage();
    }
};

} // namespace imageproviders

using namespace imageproviders;

// Qt Test calls init and cleanup around every test function and, where there is a table, around
// every row, so each row starts with a fresh sign-in.
class TestImageProviders : public ConversationTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void avatarIsDownloadedOnceRoundAndScaled();
    void avatarAnswersForEveryKindOfId_data();
    void avatarAnswersForEveryKindOfId();
    void undecodableAvatarIsAnErrorNotACrash();
    void fullAvatarIds_data();
    void fullAvatarIds();
    void previewOfAnImageFitsTheRequestedSize();
    void previewErrors_data();
    void previewErrors();
    void previewWaitIsBounded();
    void previewThatCannotBeDecodedGivesTheFallback();
    void requestsWaitForTheSession();
    void pastedImageIsServedAsHeld();
    void linkPictureOfAListFitsTheRequestedSize_data();
    void linkPictureOfAListFitsTheRequestedSize();
    void emojiPictures_data();
    void emojiPictures();

private:
    // Providers get a pointer to this object. It outlives the single test, so cleanup has to empty
    // it.
    SessionSource m_source;
    ISessionPtr m_alice;
    IConversationPtr m_team;
};

void TestImageProviders::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
    // A copy of Bob's record is given an avatar id and sent back to the service; the picture for
    // that id is stored separately below.
    test::UserRecord bob = Bob().user;
    bob.avatarId = QStringLiteral("av-bob");
    m_service.UpdateUser(bob);
    m_service.SetAvatar(QStringLiteral("av-bob"), TwoColourPng(200, 200));
    // Bytes that no image reader accepts, for the test of an avatar that arrives but cannot be
    // decoded.
    m_service.SetAvatar(QStringLiteral("av-broken"), QByteArray("no picture at all"));
    // The service is filled before the sign-in, so the session meets the complete data from its
    // start.
    m_alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(m_alice);
    m_team = Open(m_alice);
    QVERIFY(m_team);
    m_source.Set(m_alice);
}

void TestImageProviders::cleanup()
{
    // The source lets go of the session first, then the conversation and the session itself are
    // released, so nothing from this test is held when the next init signs in.
    m_source.Set({});
    m_team.reset();
    m_alice.reset();
    m_sessions.clear();
}

void TestImageProviders::avatarIsDownloadedOnceRoundAndScaled()
{
    ks::gui::ChatAvatarProvider provider(&m_source);
    // Counted from here, so that requests made during the sign-in do not matter.
    const int before = m_service.RequestCount(QStringLiteral("avatar.get"));
    const Served first = Fetch(provider, QStringLiteral("av-bob"), QSize(64, 64));
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    QCOMPARE(first.image.size(), QSize(64, 64));
    // Round: the corners are transparent, the left and right keep their colours.
    QCOMPARE(qAlpha(first.image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(first.image.pixel(63, 63)), 0);
    // Both points lie 20 pixels from the centre of a circle with radius 32, one on each side, so
    // they are inside the round picture and show its two halves.
    QCOMPARE(QColor(first.image.pixel(12, 32)).red(), 255);
    QCOMPARE(QColor(first.image.pixel(52, 32)).blue(), 255);
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), before + 1);

    // A second size comes from the stored file; "force=true" downloads again.
    const Served second = Fetch(provider, QStringLiteral("av-bob/anything"), QSize(32, 32));
    QCOMPARE(second.image.size(), QSize(32, 32));
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), before + 1);
    // Of the two suffixes tried after the slash, only force=true changes anything; "anything"
    // above was served without a download.
    const Served forced = Fetch(provider, QStringLiteral("av-bob/force=true"), QSize(32, 32));
    QCOMPARE(forced.image.size(), QSize(32, 32));
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), before + 2);
}

void TestImageProviders::avatarAnswersForEveryKindOfId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("served");
    QTest::addColumn<bool>("error");
    QTest::newRow("support") << "__bpm__" << QSize(40, 40) << QSize(40, 40) << false;
    QTest::newRow("new contact") << "__new_contact__" << QSize(40, 40) << QSize(40, 40) << false;
    // A side that is not positive is replaced by 200, each side on its own: QSize() is -1 by -1
    // and gives 200 by 200, while 0 by 30 below gives 200 by 30.
    QTest::newRow("add profile") << "__promo_add_profile__" << QSize() << QSize(200, 200) << false;
    // An avatar fills exactly the size asked, even when it is not square.
    QTest::newRow("not square") << "__bpm__" << QSize(48, 32) << QSize(48, 32) << false;
    QTest::newRow("invite") << "__promo_invite_contact__" << QSize(0, 30) << QSize(200, 30)
                            << false;
    QTest::newRow("no size") << "av-bob" << QSize(-1, -1) << QSize(200, 200) << false;
    QTest::newRow("unknown") << "av-nobody" << QSize(40, 40) << QSize() << true;
    QTest::newRow("path-like") << "../../etc/passwd" << QSize(40, 40) << QSize() << true;
    // An empty id is no error: the answer simply has no picture.
    QTest::newRow("empty") << "" << QSize(40, 40) << QSize() << false;
}

void TestImageProviders::avatarAnswersForEveryKindOfId()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, served);
    QFETCH(bool, error);
    ks::gui::ChatAvatarProvider provider(&m_source);
    const Served answer = Fetch(provider, id, requested);
    QCOMPARE(answer.error.isEmpty(), !error);
    // QSize() in the table means no picture. It is -1 by -1, whereas a null image reports 0 by 0,
    // so it is translated before the comparison.
    QCOMPARE(answer.image.size(), served.isValid() ? served : QSize(0, 0));
}

void TestImageProviders::undecodableAvatarIsAnErrorNotACrash()
{
    ks::gui::ChatAvatarProvider provider(&m_source);
    const Served answer = Fetch(provider, QStringLiteral("av-broken"), QSize(64, 64));
    QVERIFY(answer.image.isNull());
    // The error names the id, so a log line tells which avatar failed.
    QVERIFY(answer.error.contains(QStringLiteral("av-broken")));
}

void TestImageProviders::fullAvatarIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");
    QTest::newRow("employee") << "employee/av-bob"
                              << "";
    // The kind is matched without regard to case, and a trailing force=true is accepted. The next
    // row shows the kind in lower case in the error text.
    QTest::newRow("capitals") << "EMPLOYEE/av-bob/force=true"
                              << "";
    QTest::newRow("unknown kind") << "Robot/av-bob"
                                  << "Unsupported full avatar kind 'robot'";
    // The kind is known here but nothing follows it, which gives a different error from a missing
    // kind or a missing slash.
    QTest::newRow("no token") << "chat/"
                              << "Invalid full avatar token 'chat/'";
    QTest::newRow("no kind") << "/av-bob"
                             << "Invalid full avatar request id '/av-bob'";
    QTest::newRow("no slash") << "av-bob"
                              << "Invalid full avatar request id 'av-bob'";
}

void TestImageProviders::fullAvatarIds()
{
    QFETCH(QString, id);
    QFETCH(QString, error);
    ks::gui::FullAvatarProvider provider(&m_source);
    // Without a requested size the picture keeps its own.
    const Served answer = Fetch(provider, id, QSize());
    QCOMPARE(answer.error, error);
    // An empty error column marks the rows that must succeed. They are then asked again with 50 by
    // 80: the 200 by 200 picture keeps its shape and becomes 50 by 50, unlike the chat avatar,
    // which fills the size asked.
    QCOMPARE(answer.image.size(), error.isEmpty() ? QSize(200, 200) : QSize(0, 0));
    // With one it is decoded fitted into it.
    if (error.isEmpty())
        QCOMPARE(Fetch(provider, id, QSize(50, 80)).image.size(), QSize(50, 50));
}

void TestImageProviders::previewOfAnImageFitsTheRequestedSize()
{
    const QString path = m_home.path() + QStringLiteral("/photo.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TwoColourPng(800, 400));
    // Closing writes out what is still buffered, so the file is complete before it is sent.
    file.close();
    QVERIFY(m_team->SendFiles({ QUrl::fromLocalFile(path) }, {}));
    const IMessagePtr sent = m_team->GetLoadedMessage(m_team->GetLoadedCount() - 1);
    // The server id is filled in some time after sending, and the request id below is built from
    // it.
    QTRY_VERIFY(!sent->GetSid().isEmpty());

    ks::gui::MessagePreviewProvider provider(&m_source);
    const QString id = QStringLiteral("c-team/%1/%2").arg(sent->GetSid(), sent->GetLocalId());
    const Served answer = Fetch(provider, id, QSize(100, 100));
    QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
    // 800 by 400 fitted into 100 by 100 is scaled by one eighth, giving 100 by 50. The point 10,
    // 25 then lies in the red left half.
    QCOMPARE(answer.image.width(), 100);
    QCOMPARE(answer.image.height(), 50);
    QCOMPARE(QColor(answer.image.pixel(10, 25)).red(), 255);
}

void TestImageProviders::previewErrors_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown message") << "c-team/nope/nope"
                                     << "Failed to init preview";
    QTest::newRow("unknown conversation") << "c-none/a/b"
                                          << "Failed to init preview";
    // A marker, not an id: the real one exists only after a message has been sent, so the test
    // replaces it.
    QTest::newRow("text message") << "TEXT"
                                  << "not media message";
}

void TestImageProviders::previewErrors()
{
    QFETCH(QString, id);
    QFETCH(QString, error);
    if (id == QLatin1String("TEXT")) {
        const IMessagePtr sent = m_team->SendMessage(QStringLiteral("hello"), {}, {}, {});
        QVERIFY(sent);
        QTRY_VERIFY(!sent->GetSid().isEmpty());
        id = QStringLiteral("c-team/%1/%2").arg(sent->GetSid(), sent->GetLocalId());
    }
    ks::gui::MessagePreviewProvider provider(&m_source);
    const Served answer = Fetch(provider, id, QSize(100, 100));
    QVERIFY(answer.image.isNull());
    // The expected text need only be part of the error.
    QVERIFY2(answer.error.contains(error), qPrintable(answer.error));
}

void TestImageProviders::previewWaitIsBounded()
{
    // A session that never comes online: the request gives up after its time-out.
    SessionSource offline;
    offline.Set(MakeSession(m_home.path() + QStringLiteral("/offline")));
    // The second argument is the time-out in milliseconds. It is far below the 10 seconds Fetch
    // waits, so the answer must come from the provider.
    ks::gui::MessagePreviewProvider provider(&offline, 200);
    const Served answer = Fetch(provider, QStringLiteral("c-team/a/b"), QSize(100, 100));
    QVERIFY(answer.image.isNull());
    QVERIFY2(answer.error.contains(QStringLiteral("timed out")), qPrintable(answer.error));
}

void TestImageProviders::previewThatCannotBeDecodedGivesTheFallback()
{
    // Bytes that claim to be an image but are none: the sender's preview is unusable.
    const QString path = m_home.path() + QStringLiteral("/broken.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray png = TwoColourPng(300, 300);
    // The first third still holds the PNG signature and header, so the file looks like an image,
    // but its pixel data is cut short.
    png.truncate(png.size() / 3);
    file.write(png);
    file.close();
    QVERIFY(m_team->SendFiles({ QUrl::fromLocalFile(path) }, {}));
    const IMessagePtr sent = m_team->GetLoadedMessage(m_team->GetLoadedCount() - 1);
    QTRY_VERIFY(!sent->GetSid().isEmpty());
    ks::gui::MessagePreviewProvider provider(&m_source);
    // The size asked is not square on purpose: a 300 by 300 picture fitted into it would be 60 by
    // 60, so an answer of 80 by 60 can be told from the sent picture.
    const Served answer = Fetch(provider,
        QStringLiteral("c-team/%1/%2").arg(sent->GetSid(), sent->GetLocalId()), QSize(80, 60));
    // Either the service refused to make a preview (an error) or the bytes came and the
    // fall-back picture is shown: never a crash, never a broken picture.
    if (answer.error.isEmpty())
        QCOMPARE(answer.image.size(), QSize(80, 60));
    else
        QVERIFY(answer.image.isNull());
}

void TestImageProviders::linkPictureOfAListFitsTheRequestedSize_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("served");
    // The list holds a picture of 200 by 100. It is reduced to fit, never enlarged, and a side of
    // 0 sets no limit: 50 by 0 gives 50 by 25.
    QTest::newRow("larger than asked") << "c%20team/s-1/L-1/7" << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("smaller than asked")
        << "c%20team/s-1/L-1/7" << QSize(400, 400) << QSize(200, 100);
    QTest::newRow("one side asked") << "c%20team/s-1/L-1/7" << QSize(50, 0) << QSize(50, 25);
    // The server id alone is not enough; the conversation has to match as well.
    QTest::newRow("same id in another chat")
        << "c-other/s-1/L-1/7" << QSize(100, 100) << QSize(0, 0);
    QTest::newRow("no such picture") << "c%20team/s-2/L-2/7" << QSize(100, 100) << QSize(0, 0);
}

void TestImageProviders::linkPictureOfAListFitsTheRequestedSize()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, served);
    LinkPictureList list;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 100, 100, Qt::red);
    list.picture = picture;
    // The list answers by itself, before any session exists.
    SessionSource none;
    ks::gui::MessageLinkPreviewProvider provider(&none, 2000);
    // The list is declared before the provider that is given its address, so it outlives the
    // provider.
    provider.RegisterModel(&list);
    const Served answer = Fetch(provider, id, requested);
    QCOMPARE(answer.image.size(), served);
    if (!served.isEmpty()) {
        QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
        // A point near the left edge is red at each of the served sizes.
        QCOMPARE(QColor(answer.image.pixel(2, 2)).red(), 255);
    } else {
        QVERIFY(!answer.error.isEmpty());
    }
}

void TestImageProviders::requestsWaitForTheSession()
{
    SessionSource late;
    ks::gui::ChatAvatarProvider provider(&late);
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(QStringLiteral("av-bob"), QSize(20, 20)));
    auto *ours = static_cast<ks::gui::ImageResponse *>(response.get());
    // Runs the event loop for a while, so a response that finished too early would be noticed.
    QTest::qWait(50);
    QVERIFY(!ours->IsFinished());
    // Setting the session emits ready, which sets the waiting request going.
    late.Set(m_alice);
    QTRY_VERIFY(ours->IsFinished());
    QCOMPARE(ours->image().size(), QSize(20, 20));

    // One the engine cancels while it waits finishes at once, so that the engine can delete it.
    SessionSource never;
    ks::gui::ChatAvatarProvider waiting(&never);
    std::unique_ptr<QQuickImageResponse> cancelled(
        waiting.requestImageResponse(QStringLiteral("av-bob"), QSize(20, 20)));
    QSignalSpy finished(cancelled.get(), &QQuickImageResponse::finished);
    cancelled->cancel();
    // Checked without running the event loop, so the signal must have been sent from within cancel
    // itself.
    QCOMPARE(finished.count(), 1);
    QVERIFY(static_cast<ks::gui::ImageResponse *>(cancelled.get())->image().isNull());

    // Without any source the answer is an error at once.
    ks::gui::ChatAvatarProvider orphan(nullptr);
    QVERIFY(!Fetch(orphan, QStringLiteral("av-bob"), QSize(20, 20)).error.isEmpty());
}

void TestImageProviders::pastedImageIsServedAsHeld()
{
    ks::gui::PasteImageProvider provider;
    // With nothing pasted yet the answer is empty, but it is not an error.
    const Served none = Fetch(provider, QStringLiteral("id"), QSize(10, 10));
    QVERIFY(none.image.isNull());
    QVERIFY(none.error.isEmpty());
    QImage pasted(30, 20, QImage::Format_ARGB32);
    pasted.fill(Qt::green);
    provider.SetImage(pasted);
    const Served held = Fetch(provider, QStringLiteral("id"), QSize(10, 10));
    // The requested 10 by 10 is ignored: the picture keeps its 30 by 20.
    QCOMPARE(held.image.size(), QSize(30, 20));
    QCOMPARE(QColor(held.image.pixel(5, 5)), QColor(Qt::green));
}

void TestImageProviders::emojiPictures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("served");
    // Without a requested size the picture is 18 by 18; otherwise it has exactly the size asked,
    // square or not.
    QTest::newRow("default size") << "1F600" << QSize(0, 0) << QSize(18, 18);
    QTest::newRow("given size") << "1F600" << QSize(32, 24) << QSize(32, 24);
    QTest::newRow("keycap") << "0023_FE0F_20E3" << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("not hexadecimal") << "zz" << QSize(20, 20) << QSize(0, 0);
    // The last code point is 10FFFF, so this is the first value past the range.
    QTest::newRow("beyond unicode") << "110000" << QSize(20, 20) << QSize(0, 0);
}

void TestImageProviders::emojiPictures()
{
    QFETCH(QString, key);
    QFETCH(QSize, requested);
    QFETCH(QSize, served);
    ks::gui::EmojiProvider provider;
    // A size no provider would report. It shows that the provider writes the size even when it
    // refuses the key, where 0 by 0 is expected.
    QSize reported(-5, -5);
    const QImage image = provider.requestImage(key, &reported, requested);
    QCOMPARE(reported, served);
    QCOMPARE(image.size(), served);
}

// Emoji are drawn from a font, which needs a GUI application and not just the core one.
QTEST_MAIN(TestImageProviders)
#include "tst_imageproviders.moc"
