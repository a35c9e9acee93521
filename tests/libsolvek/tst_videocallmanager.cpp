/*
 * Drives a VideoCallManager through its public calls and checks which addresses reach the web
 * browser and which calls reach the phone. Browser takes over the http and https handlers of
 * QDesktopServices, so a link the manager opens lands in a list. For an invitation, the chat
 * session's signal makes the manager ask FakeFactory for a FakeVideoCall; answering that call runs
 * the callback the manager passed in, which opens the meeting. A test that opens links therefore
 * needs its Browser in place before the first one is opened.
 */
#include "kschat/kschattesting.h"
#include "phone/iphone.h"
#include "phonescripted/scriptedcall.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/recordingcontext.h"
#include "solvek/client/videocallfactory.h"
#include "solvek/client/videocallmanager.h"
#include "support/temphome.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

const QString kJoinHost = QStringLiteral("https://join.test");

/// An incoming chat video call as the phone sees it: answering it asks for the meeting.
class FakeVideoCall final : public ks::phone::scripted::ScriptedCall
{
    Q_OBJECT

public:
    explicit FakeVideoCall(QString accessKey)
        : m_accessKey(std::move(accessKey))
    {
        dropEnds = true;
    }
    // The call goes straight from ringing to DISCONNECTED and is never a talking call, since the
    // conversation itself takes place in the browser.
    void Answer(bool video) override
    {
        // The connected callback runs inside this emit, so the meeting is already open when
        // Answer() returns and the test can compare the address without waiting.
        emit answer(m_accessKey, video);
        SetState(DISCONNECTED);
    }

signals:
    void answer(const QString &accessKey, bool videoOn);

private:
    QString m_accessKey;
};

class FakeFactory final : public VideoCallFactory
{
public:
    // These strong references let a test inspect a call even after the phone has dropped it. The
    // entry at the same index in callers tells who rang.
    QList<QSharedPointer<FakeVideoCall>> made;
    QStringList callers;

    QSharedPointer<ks::phone::ICall> Create(
        const QString &from, const QString &key, QObject *context, Answered answered) override
    {
        made.append(QSharedPointer<FakeVideoCall>::create(key));
        // Tying the connection to the context object ends it when that object is destroyed, so a
        // late answer can't run a callback whose owner is gone.
        QObject::connect(made.last().data(), &FakeVideoCall::answer, context, std::move(answered));
        callers.append(from);
        return made.last();
    }
    void StartRinging(const QSharedPointer<ks::phone::ICall> &call) override
    {
        // The cast is unchecked, so the call must be one that Create() returned.
        qSharedPointerCast<FakeVideoCall>(call)->SetState(ks::phone::ICall::RINGING);
    }
};

/// Receives what would go to the web browser.
class Browser final : public QObject
{
    Q_OBJECT

public:
    // URL handlers are process-wide and find their target by slot name. Keep one Browser alive at
    // a time: a second would take the links from the first, and its destructor would clear the
    // handlers for both.
    Browser()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~Browser() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestVideoCallManager : public QObject
{
    Q_OBJECT

private slots:
    void opensMeetingLinksOnTheJoinSite_data();
    void opensMeetingLinksOnTheJoinSite();
    void addsTheChatToChatVideoLinks_data();
    void addsTheChatToChatVideoLinks();
    void incomingVideoCallRingsAndAnswerOpensTheMeeting();
    void webSiteAddressNotifiesOnlyChanges();
    void pagesReachTheHubsManagerByName();

private:
    // The parent matters when a check fails: QCOMPARE returns from the test at once, skipping its
    // delete, and the manager then goes with the test object. The lambda holds its own reference
    // to the session. Without a factory, phone and session the manager serves only the tests that
    // never call initialize().
    VideoCallManager *Manager(FakeFactory *factory = nullptr,
        QSharedPointer<ks::phone::IPhone> phone = {}, ks::chat::ISessionPtr session = {})
    {
        return new VideoCallManager(
            { kJoinHost, QStringLiteral("https://web.test") }, phone, factory,
            [session] { return session; }, this);
    }

    kstest::TempHome m_home;
};

void TestVideoCallManager::opensMeetingLinksOnTheJoinSite_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::newRow("meeting") << "https://site.test/meetings/abc"
                             << "https://join.test/?accessKey=abc";
    // The key is what follows the last slash: "abc" in the row above, nothing here.
    QTest::newRow("final slash: empty key") << "https://site.test/meetings/abc/"
                                            << "https://join.test/?accessKey=";
    QTest::newRow("capital M: not a meeting") << "https://site.test/Meetings/abc"
                                              << "https://site.test/Meetings/abc";
    // The question mark is carried over unescaped, so the key runs to the end of the link.
    QTest::newRow("query kept in the key") << "https://site.test/meetings/abc?x=1"
                                           << "https://join.test/?accessKey=abc?x=1";
    QTest::newRow("any other link") << "https://docs.test/page"
                                    << "https://docs.test/page";
}

void TestVideoCallManager::opensMeetingLinksOnTheJoinSite()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    Browser browser;
    VideoCallManager *manager = Manager();
    // Neither the flag, its default nor the other method may change the address, so all four calls
    // must open the same one.
    manager->openVideoLink(link, true);
    manager->openVideoLink(link, false);
    manager->openVideoLink(link);
    manager->openVideoLinkWithoutRefresh(link);
    QCOMPARE(browser.opened.size(), 4);
    for (const QUrl &url : std::as_const(browser.opened))
        QCOMPARE(url.toString(), opened);
    delete manager;
}

void TestVideoCallManager::addsTheChatToChatVideoLinks_data()
{
    QTest::addColumn<bool>("initiator");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("joining") << false << QStringList { "room", "joinUrl", "chatAccount" };
    // The order counts: isInitiator has to come between the link's own room and the added joinUrl.
    QTest::newRow("starting") << true
                              << QStringList { "room", "isInitiator", "joinUrl", "chatAccount" };
}

void TestVideoCallManager::addsTheChatToChatVideoLinks()
{
    QFETCH(bool, initiator);
    QFETCH(QStringList, keys);
    Browser browser;
    VideoCallManager *manager = Manager();
    const QString link = QStringLiteral("https://vc.test/chat?room=5&lang=ru");
    // The call without the flag checks the default, which must add no isInitiator at all.
    if (initiator)
        manager->openChatVideoLink(link, QStringLiteral("c-team"), true);
    else
        manager->openChatVideoLink(link, QStringLiteral("c-team"));
    QCOMPARE(browser.opened.size(), 1);
    const QUrl url = browser.opened.first();
    QCOMPARE(url.path(), QStringLiteral("/chat"));
    const QUrlQuery query(url);
    QStringList got;
    for (const auto &item : query.queryItems())
        got.append(item.first);
    // The link's own lang item is left out of the comparison, so neither its presence nor its
    // place is tested.
    got.removeAll(QStringLiteral("lang"));
    QCOMPARE(got, keys);
    if (initiator)
        QCOMPARE(query.queryItemValue(QStringLiteral("isInitiator")), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue(QStringLiteral("chatAccount")), QStringLiteral("c-team"));
    QCOMPARE(query.queryItemValue(QStringLiteral("joinUrl"), QUrl::FullyDecoded), link);
    // The original link travels as a single value, so its own separators must be escaped. With a
    // bare "&", the "lang=ru" inside joinUrl would read as another item of the outer address.
    const QString sent = url.query(QUrl::FullyEncoded);
    QVERIFY2(sent.contains(QLatin1String("chat%3Froom%3D5%26lang%3Dru")), qPrintable(sent));
    delete manager;
}

void TestVideoCallManager::incomingVideoCallRingsAndAnswerOpensTheMeeting()
{
    Browser browser;
    FakeFactory factory;
    const QSharedPointer<ks::phone::IPhone> phone = ks::phone::CreateInstance(false, false);
    const auto session = kschattest::MakeSession(m_home.path() + QStringLiteral("/video"));
    // Both managers share the factory and the phone, so a call wrongly made by this one would
    // raise the count checked below to 2.
    VideoCallManager *idle = Manager(&factory, phone, {});
    idle->initialize(); // no session: nothing to listen to
    VideoCallManager *manager = Manager(&factory, phone, session);
    manager->initialize();
    // A repeated initialize() must not connect to the session twice, or the single invitation
    // below would make two calls.
    manager->initialize(); // one invitation still makes one call

    emit session->videoCallReceived(QStringLiteral("u-bob"), QStringLiteral("key-1"));
    QCOMPARE(factory.made.size(), 1);
    QCOMPARE(factory.callers, QStringList({ "u-bob" }));
    const QSharedPointer<FakeVideoCall> call = factory.made.first();
    QCOMPARE(phone->GetCalls(), QList<ks::phone::ICallPtr>({ call }));
    QCOMPARE(call->GetState(), ks::phone::ICall::RINGING);
    QVERIFY(call->operations.contains(QStringLiteral("Activate"))); // the phone had no call

    // The spy has to exist before the answer, because the removal may be reported during Answer()
    // or only later from the event loop.
    QSignalSpy removed(phone.data(), &ks::phone::IPhone::callRemoved);
    call->Answer(true);
    QCOMPARE(
        browser.opened, QList<QUrl>({ QUrl(QStringLiteral("https://join.test?accessKey=key-1")) }));
    // Comparing the text as well pins the exact form: no slash before the question mark here,
    // unlike the addresses made from meeting links.
    QCOMPARE(
        browser.opened.first().toString(), QStringLiteral("https://join.test?accessKey=key-1"));
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(phone->GetCalls().isEmpty());
    delete manager;
    delete idle;
}

void TestVideoCallManager::webSiteAddressNotifiesOnlyChanges()
{
    VideoCallManager *manager = Manager();
    QCOMPARE(manager->property("ksWebUrl").toString(), QStringLiteral("https://web.test"));
    QSignalSpy changed(manager, &VideoCallManager::ksWebUrlChanged);
    manager->setKsWebUrl(QStringLiteral("https://web.test"));
    QCOMPARE(changed.count(), 0);
    // setProperty() returns true only for a declared, writable property, so this also checks the
    // name that pages use.
    QVERIFY(manager->setProperty("ksWebUrl", QStringLiteral("https://meet.test")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager->ksWebUrl(), QStringLiteral("https://meet.test"));
    delete manager;
}

void TestVideoCallManager::pagesReachTheHubsManagerByName()
{
    Browser browser;
    VideoCallManager *manager = Manager();
    qmlapptest::RecordingContext context;
    context.videoCallManager = manager;
    // The types must be registered before the component is created, or its import of
    // Kavro.Services can't be resolved.
    QmlApp::registerTypes(context);
    {
        // This scope destroys the page and then the engine while the manager is still in use,
        // which shows that the engine doesn't take ownership of it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Kavro.Services
            QtObject {
                readonly property string site: VideoCallManager.ksWebUrl
                function open(link) { VideoCallManager.openVideoLink(link) }
            }
        )",
            QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QCOMPARE(page->property("site").toString(), QStringLiteral("https://web.test"));
        // The page follows the address the login names.
        manager->setKsWebUrl(QStringLiteral("https://meet.test"));
        QCOMPARE(page->property("site").toString(), QStringLiteral("https://meet.test"));
        // A function written in QML takes its untyped parameters as QVariant, so the argument must
        // be passed as one for the call to match.
        QMetaObject::invokeMethod(
            page.get(), "open", Q_ARG(QVariant, QStringLiteral("https://site.test/meetings/m1")));
        QCOMPARE(browser.opened,
            QList<QUrl>({ QUrl(QStringLiteral("https://join.test/?accessKey=m1")) }));
    }
    // The engine is gone; the hub's manager is not.
    QCOMPARE(manager->ksWebUrl(), QStringLiteral("https://meet.test"));
    delete manager;
}

QTEST_MAIN(TestVideoCallManager)
#include "tst_videocallmanager.moc"
