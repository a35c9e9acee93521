/*
 * Runs client sessions against the fixture's m_service and checks that a chat looks the same from
 * each side: in the session's objects, in the service's records and, after a restart, in the store
 * folder. A test usually puts records into m_service, signs people in, acts through a session or
 * through the service, and lets the event loop run until the push or answer has arrived. What must
 * hold at once is compared directly; what travels is waited for with QTRY macros or a spy's
 * wait(). Tests about the store keep the first session in an inner block, so it has ended before a
 * second one is made on the same folder. That second session shows stored data as long as it has
 * not logged in.
 */
#include "conversationtesting.h"

#include "support/qtmessagecapture.h"

#include "impl/arrivalpacing.h"
#include "kschat/session/session.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtGui/QImage>

using namespace kschattest;

namespace {

/// A PNG of noise, large enough to go in several upload chunks.
QByteArray NoisePng(int side)
{
    // RGB32 ignores the top byte of a pixel, so a raw 32-bit random number can serve as one. Noise
    // hardly compresses, so the PNG stays near three bytes a pixel: a side of 160 gives about
    // 76,800 bytes, a side of 16 about 768. A plain coloured image would shrink to almost nothing
    // and fit one chunk.
    QImage image(side, side, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random->generate());
    }
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer writes into data itself, so it has to be open for writing before save() and data
    // has to be declared before it. What save() wrote is then returned without a copy out of the
    // buffer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared; a slot ending in _data
// supplies the rows for the test of the same name. A new test therefore needs its declaration
// here, or it is never run. Because of Q_OBJECT in a .cpp file, the moc output has to be included
// at the end.
class TestConversations : public ConversationTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheChatsOfTheUserInAStableOrder();
    void followsChatsCreatedAndDeletedOnTheService();
    void aLongListingComesInSlicesBesidePushes();
    void createsGroupChatsAndChannels_data();
    void createsGroupChatsAndChannels();
    void aFailedCreationTakesTheChatAwayAgain();
    void setsThePictureOfANewChat_data();
    void setsThePictureOfANewChat();
    void onlyManagersSetAChatPicture_data();
    void onlyManagersSetAChatPicture();
    void oneToOneAndSmsChatsKeepTheirIds();
    void memberActionsAreCheckedByRole_data();
    void memberActionsAreCheckedByRole();
    void settingsReachTheService();
    void countsUnreadMessagesAndMarksThemViewed();
    void showsWhoIsTyping();
    void aBurstOfMessagesIsTakenInTogether();
    void aLongStreamWaitsLonger_data();
    void aLongStreamWaitsLonger();
    void waitingMessagesAreKeptWhenTheSessionEnds();
    void aChatNobodyOpenedKeepsOnlyItsNewestMessages();
    void joinsByLinkAndRefusesABadLink();
    void looksAtAPublicChatBeforeJoiningIt();
    void takesOverATreatmentOnce();
    void followsTheVideoMeetingsOfChats();
    void everythingIsBackAfterARestart();
    void aNewChatHoldingOnlyADraftIsBackWithIt();
    void aDraftTakenBackOnAFreshStoreStaysGone();
    void removingForgetsTheChatHereOnly();
    void anotherAccountNeverSeesStoredChats();
    void cleaningTheHistoryRemovesItEverywhereForTheUser();
};

void TestConversations::init()
{
    // Runs before each test and again before each data row, so the people exist on the service
    // before a test signs one of them in or names them in a chat's roles.
    AddPeople(m_service);
}

void TestConversations::cleanup()
{
    // Runs after each test and data row, even one that failed half way. By then the test's own
    // local pointers are gone, so clearing the list lets go of sessions held here before the next
    // test starts.
    m_sessions.clear();
}

void TestConversations::listsTheChatsOfTheUserInAStableOrder()
{
    // Three chats go to the service and Alice has a role in two of them, so her list must come to
    // exactly 2, with c-other missing even when asked for by id.
    m_service.AddConversation(Team());
    test::ConversationRecord news;
    news.account = QStringLiteral("c-news");
    news.channel = true;
    news.isPublic = true;
    news.topic = QStringLiteral("News");
    news.roles = { { QStringLiteral("u-bob"), QStringLiteral("owner") },
        { QStringLiteral("u-alice"), QStringLiteral("member") } };
    m_service.AddConversation(news);
    test::ConversationRecord other; // Alice is not in it
    other.account = QStringLiteral("c-other");
    other.roles = { { QStringLiteral("u-bob"), QStringLiteral("owner") } };
    m_service.AddConversation(other);
    // Posted before Alice has a session, so the unread count of 1 and the last message checked
    // below cannot come from a push of the new message; they have to arrive with or after the
    // listing.
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("hi"));

    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    QTRY_COMPARE(alice->GetConversations().size(), 2);
    const IConversationPtrList list = alice->GetConversations();
    QCOMPARE(list.at(0)->GetAccount(), QStringLiteral("c-team"));
    QCOMPARE(list.at(1)->GetAccount(), QStringLiteral("c-news"));
    // The lists hold shared pointers, so this compares objects and not contents: a second call has
    // to return the same objects in the same order, since callers keep these pointers.
    QCOMPARE(alice->GetConversations(), list);
    QVERIFY(!alice->GetConversation(QStringLiteral("c-other")));
    // Despite its name, the tests read this as the sign that the chat list is in step with the
    // service. In aLongListingComesInSlicesBesidePushes it is still false after the first slice
    // and turns true at the end.
    QVERIFY(alice->IsTreatmentSessionStarted());

    const IConversationPtr team = list.at(0);
    QVERIFY(team->IsMultiUser());
    QVERIFY(!team->IsChannel());
    QCOMPARE(team->GetTopic(), QStringLiteral("Team"));
    // State 1 is that of a member. A public chat that is looked at without joining has state 0,
    // see looksAtAPublicChatBeforeJoiningIt.
    QCOMPARE(team->GetMembershipState(), 1);
    QCOMPARE(team->GetUnreadCount(), 1);
    QVERIFY(team->GetLastMessage());
    QCOMPARE(team->GetLastMessage()->GetText(), QStringLiteral("hi"));
    QVERIFY(!team->GetLastMessage()->IsOutgoing());
    QCOMPARE(team->GetMembers().size(), 3);
    QVERIFY(team->IsMember(QStringLiteral("u-carol")));
    for (const MemberInfo &member : team->GetMembers()) {
        if (member.account == QLatin1String("u-alice"))
            QCOMPARE(member.role, QStringLiteral("owner"));
    }
    // Only managers see the join link; the channel's flags come through.
    const IConversationPtr channel = list.at(1);
    QVERIFY(channel->IsChannel());
    QVERIFY(channel->IsPublic());
    QVERIFY(!channel->IsPrivate());
}

void TestConversations::followsChatsCreatedAndDeletedOnTheService()
{
    // Both are signed in before the chat exists, so it can reach them only as news from the
    // service and not with the first listing.
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    // A spy records from its construction on, so both have to be in place before the chat is added
    // and later deleted.
    QSignalSpy created(alice.data(), &ISession::conversationCreated);
    QSignalSpy removed(alice.data(), &ISession::conversationRemoved);
    m_service.AddConversation(Team());
    QTRY_COMPARE(created.count(), 1);
    const IConversationPtr team = created.at(0).at(0).value<IConversationPtr>();
    QCOMPARE(team->GetAccount(), QStringLiteral("c-team"));
    QVERIFY(WaitFor(bob, QStringLiteral("c-team")));

    // Bob is an admin, not the owner: deleting for everybody is refused.
    const IConversationPtr bobsTeam = bob->GetConversation(QStringLiteral("c-team"));
    QSignalSpy refused(bobsTeam.data(), &IConversation::memberActionFailed);
    bobsTeam->Delete(true);
    QVERIFY(refused.wait());
    QCOMPARE(refused.at(0).at(0).toInt(), 403);
    // The refusal must leave Alice's side alone too. With this at 0, the single removal counted
    // below is known to come from her own Delete.
    QCOMPARE(removed.count(), 0);

    team->Delete(true);
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<IConversationPtr>(), team);
    // Alice's list is checked without waiting, because the chat has to be out of it by the time
    // conversationRemoved is heard. Bob learns of the deletion through his own connection, so his
    // list needs the wait.
    QVERIFY(alice->GetConversations().isEmpty());
    QTRY_VERIFY(bob->GetConversations().isEmpty());
    QVERIFY(!m_service.HasChat(QStringLiteral("c-team")));
}

void TestConversations::aLongListingComesInSlicesBesidePushes()
{
    constexpr int kCount = 450;
    // Pads the number to three digits, so 7 becomes c-007 and 440 stays c-440. The ids have the
    // same length, and their order as text is also the order in which they are added.
    const auto name = [](int i) { return QStringLiteral("c-%1").arg(i, 3, 10, QLatin1Char('0')); };
    QStringList expected;
    for (int i = 0; i < kCount; ++i) {
        test::ConversationRecord chat;
        chat.account = name(i);
        chat.roles = { { QStringLiteral("u-alice"), QStringLiteral("owner") },
            { QStringLiteral("u-bob"), QStringLiteral("member") } };
        m_service.AddConversation(chat);
        expected << chat.account;
    }
    // Both positions lie deep in the 450 chats, well past the start of the listing. After taking
    // the deleted one out, 449 names are expected.
    const QString deleted = name(440);
    const QString messaged = name(300);
    expected.removeOne(deleted);

    // In the turn after the first chat comes in, before the list is back in step: a chat
    // due later is deleted, another gets a message and a chat is made.
    ISessionPtr alice = MakeSession(m_home.path() + QStringLiteral("/long"));
    m_sessions.append(alice);
    int inAfterAnswer = -1;
    bool syncedAfterAnswer = true;
    bool armed = false;
    // Owner of the handler and the timer below, which write to this function's locals. It is
    // declared after those flags, so it is destroyed first: if a check fails and returns early,
    // the connections go before the variables do, although m_sessions still keeps the session
    // alive.
    QObject context;
    connect(alice.data(), &ISession::conversationCreated, &context, [&] {
        // exchange() returns the old value, so the first chat finds false and goes on, while the
        // hundreds after it find true and leave. The changes on the service are thus made once.
        if (std::exchange(armed, true))
            return;
        // A zero timer fires when control is back in the event loop, so the count is taken after
        // the current handler has finished with its slice and not in the middle of it.
        QTimer::singleShot(0, &context, [&] {
            inAfterAnswer = int(alice->GetConversations().size());
            syncedAfterAnswer = alice->IsTreatmentSessionStarted();
            m_service.RemoveConversation(deleted);
            m_service.PostText(messaged, QStringLiteral("u-bob"), QStringLiteral("late"));
            test::ConversationRecord made;
            made.account = QStringLiteral("c-made");
            made.roles = { { QStringLiteral("u-bob"), QStringLiteral("owner") },
                { QStringLiteral("u-alice"), QStringLiteral("member") } };
            m_service.AddConversation(made);
        });
    });
    QVERIFY(LogIn(alice, Alice()));
    // The start value of -1 means the timer has not run. Once it has, a count between 1 and 449
    // shows that the list grew in more than one turn of the event loop.
    QTRY_VERIFY(inAfterAnswer > 0); // the first slice at once
    QVERIFY(inAfterAnswer < kCount); // back to the loop before the end
    QVERIFY(!syncedAfterAnswer);

    QTRY_VERIFY(alice->IsTreatmentSessionStarted());
    QTRY_VERIFY(alice->GetConversation(QStringLiteral("c-made")));
    // Gives events that are already queued one more turn, so a deleted chat brought back late, or
    // one listed twice, would be in the list that is compared next.
    QTest::qWait(0);
    QStringList listed;
    // c-made is left out because its place in the list is not part of what is tested. The others
    // have to match expected in order and without doubles, as the lists are compared item by item.
    for (const IConversationPtr &conversation : alice->GetConversations()) {
        if (conversation->GetAccount() != QLatin1String("c-made"))
            listed << conversation->GetAccount();
    }
    QCOMPARE(listed, expected);
    QVERIFY(!alice->GetConversation(deleted));
    const IConversationPtr withMessage = alice->GetConversation(messaged);
    QTRY_VERIFY(withMessage->GetLastMessage());
    QCOMPARE(withMessage->GetLastMessage()->GetText(), QStringLiteral("late"));
    // The message was posted while the listing was still under way. However it reached the
    // session, it has to count once.
    QCOMPARE(withMessage->GetUnreadCount(), 1);
}

void TestConversations::createsGroupChatsAndChannels_data()
{
    // closed has a meaning for channels alone: CreateGroupChat takes no such argument, so both
    // group rows leave it false.
    QTest::addColumn<bool>("channel");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("isPublic");
    QTest::newRow("private group") << false << false << false;
    QTest::newRow("public group") << false << false << true;
    QTest::newRow("open channel") << true << false << true;
    QTest::newRow("closed channel") << true << true << false;
}

void TestConversations::createsGroupChatsAndChannels()
{
    QFETCH(bool, channel);
    QFETCH(bool, closed);
    QFETCH(bool, isPublic);
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    QSignalSpy created(alice.data(), &ISession::conversationCreated);
    const QStringList members { QStringLiteral("u-bob") };
    // Both calls take the members, the topic, a path to a picture (empty here) and the description
    // in that order. The channel call then has closed in front of isPublic, two bools that are
    // easily swapped unnoticed.
    const IConversationPtr chat = channel
        ? alice->CreateChannel(members, QStringLiteral("Topic"), QString(), QStringLiteral("About"),
              closed, isPublic)
        : alice->CreateGroupChat(
              members, QStringLiteral("Topic"), QString(), QStringLiteral("About"), isPublic);
    QVERIFY(chat);
    // Shown at once under the id it keeps.
    QCOMPARE(created.count(), 1);
    // Kept from before the service has answered and compared again in the last line, after Bob has
    // received the chat. The id must not be exchanged for another one on the way, since the caller
    // may already hold it.
    const QString account = chat->GetAccount();
    QVERIFY(account.startsWith(QLatin1String("c-")));
    QCOMPARE(chat->IsChannel(), channel);
    // A group chat is never an open channel, even the public one, for which closed is false as
    // well; hence the test on both values.
    QCOMPARE(chat->IsOpenChannel(), channel && !closed);
    QCOMPARE(chat->IsPublic(), isPublic);
    // Creation returns before the service has the chat, so this wait has to come before the roles
    // are read.
    QTRY_VERIFY(m_service.HasChat(account));
    QCOMPARE(m_service.MemberRole(account, QStringLiteral("u-alice")), QStringLiteral("owner"));
    QCOMPARE(m_service.MemberRole(account, QStringLiteral("u-bob")), QStringLiteral("member"));
    const IConversationPtr bobs = WaitFor(bob, account);
    QVERIFY(bobs);
    QCOMPARE(bobs->GetTopic(), QStringLiteral("Topic"));
    QCOMPARE(bobs->GetDescription(), QStringLiteral("About"));
    QCOMPARE(bobs->IsChannel(), channel);
    QCOMPARE(chat->GetAccount(), account);
}

void TestConversations::aFailedCreationTakesTheChatAwayAgain()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    // Has to be set before the chat is created, as it makes the next request of that name fail.
    // The caller still gets a chat object at first; it learns of the failure through
    // conversationRemoved, not through a null pointer.
    m_service.FailNext(QStringLiteral("chats.create"), 503);
    QSignalSpy removed(alice.data(), &ISession::conversationRemoved);
    const IConversationPtr chat = alice->CreateGroupChat(
        { QStringLiteral("u-bob") }, QStringLiteral("Topic"), QString(), QString(), false);
    QVERIFY(chat);
    QVERIFY(removed.wait());
    QVERIFY(alice->GetConversations().isEmpty());
    // Unknown members are refused by the service the same way.
    const IConversationPtr bad = alice->CreateGroupChat(
        { QStringLiteral("u-nobody") }, QStringLiteral("Topic"), QString(), QString(), false);
    // wait() succeeds for a signal that comes after it was called, so this is a second removal and
    // not the first one counted again. Here the refusal comes from the service's own check, with
    // no failure set up for it.
    QVERIFY(removed.wait());
    QVERIFY(alice->GetConversations().isEmpty());
}

void TestConversations::setsThePictureOfANewChat_data()
{
    // A picture is expected to stay in the first two rows. The next two fail over the file itself,
    // and the last one sends a good file but is refused at the final request.
    QTest::addColumn<bool>("channel");
    QTest::addColumn<QString>("file"); // "image", "text" (named .png) or "missing"
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("group chat") << false << "image" << false;
    QTest::newRow("channel") << true << "image" << false;
    QTest::newRow("not an image") << false << "text" << false;
    QTest::newRow("missing file") << true << "missing" << false;
    QTest::newRow("commit refused") << false << "image" << true;
}

void TestConversations::setsThePictureOfANewChat()
{
    QFETCH(bool, channel);
    QFETCH(QString, file);
    QFETCH(bool, failCommit);
    // Begins catching log messages before the sessions exist, because in the row with the refused
    // commit a line in the log is what shows that the failure has been dealt with.
    kstest::QtMessageCapture log;
    // Turns the row's name into part of a path, so "not an image" becomes not-an-image. Each row
    // gets a store folder of its own and cannot find the chats of the row before.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString folder = m_home.path() + QStringLiteral("/picture-") + tag;
    // This lies next to the session's folder and not in it: for the row "channel" the folder is
    // picture-channel and the file picture-channel-picture.png.
    const QString path = folder + QStringLiteral("-picture.png");
    const QByteArray png = NoisePng(160);
    QVERIFY(png.size() > 64 * 1024); // several chunks
    QFile picture(path);
    if (file != QLatin1String("missing")) {
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(file == QLatin1String("image") ? png : QByteArray("no picture here\n"));
        picture.close();
    }
    // The one condition the checks branch on: a real image and a commit that goes through.
    // Everything else has to end like a chat created without a picture.
    const bool stored = file == QLatin1String("image") && !failCommit;
    if (failCommit)
        m_service.FailNext(QStringLiteral("chats.avatar.commit"), 500);
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(bob);
    QString account;
    QString avatarId;
    {
        // Held by this block alone, so the session ends at the closing brace and the store can be
        // opened again below.
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const QStringList members { QStringLiteral("u-bob") };
        const IConversationPtr chat = channel
            ? alice->CreateChannel(
                  members, QStringLiteral("Topic"), path, QStringLiteral("About"), false, true)
            : alice->CreateGroupChat(
                  members, QStringLiteral("Topic"), path, QStringLiteral("About"), false);
        QVERIFY(chat);
        // The spies can be set after the creation because no events are handled in between; the
        // upload moves on once WaitFor runs the event loop.
        QSignalSpy changed(chat.data(), &IConversation::avatarChanged);
        QSignalSpy uploaded(chat.data(), &IConversation::avatarUploaded);
        account = chat->GetAccount();
        // The chat is made whatever becomes of its picture.
        const IConversationPtr bobs = WaitFor(bob, account);
        QVERIFY(bobs);
        QCOMPARE(bobs->IsChannel(), channel);
        if (!stored) {
            // The two kinds of failure leave different traces. A refused commit comes after the
            // chunks were sent, so the test waits for its log line; a bad or missing file must not
            // have caused a single chunk request.
            if (failCommit)
                QTRY_VERIFY(log.contains(QStringLiteral("chat picture not stored")));
            else // refused before anything of it went out
                QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.chunk")), 0);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(uploaded.count(), 0);
            QVERIFY(chat->GetAvatarId().isEmpty());
            QVERIFY(!chat->GetAvatar(64));
            // The service's record is checked along with the client's object, so a picture stored
            // there but hidden by the client would be noticed too.
            QVERIFY(m_service.ConversationJson(account, QStringLiteral("u-alice"))
                        .value(QStringLiteral("avatarId"))
                        .toString()
                        .isEmpty());
        } else {
            QVERIFY(uploaded.wait());
            QCOMPARE(changed.count(), 1);
            avatarId = chat->GetAvatarId();
            QVERIFY(!avatarId.isEmpty());
            // The service has to have joined the chunks into the same bytes. The next line makes
            // sure that there was something to join, with more than one chunk request.
            QCOMPARE(m_service.Avatar(avatarId), png);
            QVERIFY(m_service.RequestCount(QStringLiteral("avatar.chunk")) > 1);
            // Members are told, and the avatar object fetches the picture.
            QTRY_COMPARE(bobs->GetAvatarId(), avatarId);
            const IAvatarPtr avatar = chat->GetAvatar(64);
            QVERIFY(avatar);
            QCOMPARE(avatar->ID(), avatarId);
            QSignalSpy downloaded(avatar.data(), &IAvatar::downloaded);
            QSignalSpy failed(avatar.data(), &IAvatar::downloadError);
            QVERIFY(avatar->Download());
            // Waits for either outcome, so a failed download ends the wait at once instead of
            // running into the timeout. The line after it then insists that the outcome was the
            // good one.
            QTRY_COMPARE(downloaded.count() + failed.count(), 1);
            QCOMPARE(downloaded.count(), 1);
            QFile content(avatar->FileName());
            QVERIFY(content.open(QIODevice::ReadOnly));
            QCOMPARE(content.readAll(), png);
        }
    }
    // The store keeps what the chat ended with.
    ISessionPtr again = MakeSession(folder);
    QTRY_VERIFY(again->GetConversation(account));
    QCOMPARE(again->GetConversation(account)->GetAvatarId(), avatarId);
}

void TestConversations::onlyManagersSetAChatPicture_data()
{
    // The uploader sends the bytes and the actor commits them to the chat; they differ in one row
    // to show that an upload belongs to whoever sent it. An error of 0 stands for success.
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("uploader");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<int>("error");
    QTest::newRow("owner") << "alice"
                           << "alice"
                           << "c-team" << 0;
    QTest::newRow("admin") << "bob"
                           << "bob"
                           << "c-team" << 0;
    QTest::newRow("ordinary member") << "carol"
                                     << "carol"
                                     << "c-team" << 403;
    QTest::newRow("another member's upload") << "bob"
                                             << "carol"
                                             << "c-team" << 404;
    QTest::newRow("unknown chat") << "alice"
                                  << "alice"
                                  << "c-nowhere" << 404;
}

void TestConversations::onlyManagersSetAChatPicture()
{
    QFETCH(QString, actor);
    QFETCH(QString, uploader);
    QFETCH(QString, chat);
    QFETCH(int, error);
    m_service.AddConversation(Team());
    const QMap<QString, test::AccountRecord> records { { QStringLiteral("alice"), Alice() },
        { QStringLiteral("bob"), Bob() }, { QStringLiteral("carol"), Carol() } };
    QMap<QString, ISessionPtr> sessions;
    // Signs in each person once, however often the name turns up. In the owner row the list is
    // alice, alice, carol and gives two sessions; in the row of the ordinary member it gives one.
    // Carol is added to every row because the last check looks at the chat through her eyes.
    for (const QString &who : { actor, uploader, QStringLiteral("carol") }) {
        if (!sessions.contains(who))
            sessions.insert(who, SignIn(records.value(who), who));
        QVERIFY(sessions.value(who));
    }
    const QByteArray png = NoisePng(16);
    // Asks the service directly, past the client's own way of setting a picture, so the refusals
    // tested are the service's. The request carries no upload id, and the answer supplies the one
    // that the commit has to name. This small image goes in a single chunk.
    const ServiceReply chunk = Ask(sessions.value(uploader), QStringLiteral("avatar.chunk"),
        QJsonObject { { QStringLiteral("upload"), QString() },
            { QStringLiteral("data"), QString::fromLatin1(png.toBase64()) } });
    QVERIFY2(chunk.ok(), qPrintable(chunk.text));
    const QString upload = chunk.data.toObject().value(QStringLiteral("upload")).toString();
    const ServiceReply commit = Ask(sessions.value(actor), QStringLiteral("chats.avatar.commit"),
        QJsonObject { { QStringLiteral("upload"), upload }, { QStringLiteral("chat"), chat } });
    QCOMPARE(commit.error, error);
    // Reads c-team in every row, also in the one that names c-nowhere, so a commit to an unknown
    // chat is shown not to have landed in the existing one.
    const QString avatarId =
        m_service.ConversationJson(QStringLiteral("c-team"), QStringLiteral("u-alice"))
            .value(QStringLiteral("avatarId"))
            .toString();
    if (error != 0) {
        QVERIFY(avatarId.isEmpty());
        return;
    }
    QVERIFY(!avatarId.isEmpty());
    // The id in the answer to the commit and the id in the chat's record have to agree, since the
    // actor learns it from the one and the other members from the other.
    QCOMPARE(commit.data.toObject().value(QStringLiteral("avatarId")).toString(), avatarId);
    QCOMPARE(m_service.Avatar(avatarId), png);
    // The change reaches every member.
    const IConversationPtr carols = WaitFor(sessions.value(QStringLiteral("carol")), chat);
    QVERIFY(carols);
    QTRY_COMPARE(carols->GetAvatarId(), avatarId);
}

void TestConversations::oneToOneAndSmsChatsKeepTheirIds()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    // Looking a chat up by a person never makes one.
    QVERIFY(!alice->GetConversation(QStringLiteral("u-bob")));
    // Unlike GetConversation, this makes the chat if there is none yet, and returns it before the
    // service has confirmed it.
    const IConversationPtr direct = alice->GetAccountConversation(QStringLiteral("u-bob"));
    QVERIFY(direct);
    QVERIFY(direct->IsPrivate());
    const QString account = direct->GetAccount();
    // Asking again, by the person's id or by the chat's own, has to find the same object. A second
    // chat with the same person would split the conversation.
    QCOMPARE(alice->GetAccountConversation(QStringLiteral("u-bob")), direct);
    QCOMPARE(alice->GetAccountConversation(account), direct);
    // The address book and the folders name the chat by the person.
    QCOMPARE(alice->GetConversation(QStringLiteral("u-bob")), direct);
    QTRY_VERIFY(m_service.HasChat(account));
    QCOMPARE(direct->GetAccount(), account);
    // Somebody unknown gives null, so callers have to check the result before using it.
    QVERIFY(!alice->GetAccountConversation(QStringLiteral("u-nobody")));

    // Bob learns of the chat with its first message, under the same id.
    QVERIFY(direct->SendMessage(QStringLiteral("hello"), {}, {}, {}));
    const IConversationPtr bobs = WaitFor(bob, account);
    QVERIFY(bobs);
    // Bob finds the chat under Alice's id as she found it under his: one chat with one id, named
    // on each side by the other person.
    QCOMPARE(bob->GetAccountConversation(QStringLiteral("u-alice")), bobs);

    // Spaces, brackets and dashes are dropped from the number, which leaves +79990001122. That is
    // why the plain spelling below finds the same chat, and why "--", of which nothing remains,
    // gives none.
    const IConversationPtr sms = alice->GetNumberConversation(QStringLiteral("+7 (999) 000-11-22"));
    QVERIFY(sms);
    QCOMPARE(sms->GetKind(), int(IConversation::Sms));
    QCOMPARE(sms->GetNumber(), QStringLiteral("+79990001122"));
    QCOMPARE(alice->GetNumberConversation(QStringLiteral("+79990001122")), sms);
    QVERIFY(!alice->GetNumberConversation(QStringLiteral("--")));
}

void TestConversations::memberActionsAreCheckedByRole_data()
{
    // The action is given as a number: 0 adds, 1 removes and 2 sets a role, the last two matching
    // RemoveMembers and SetRole in the test. The value column is used for roles and stays empty
    // otherwise.
    QTest::addColumn<QString>("actor");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("owner makes an admin") << "alice" << 2 << "u-carol"
                                          << "admin" << true;
    QTest::newRow("admin may not hand out roles") << "bob" << 2 << "u-carol"
                                                  << "admin" << false;
    QTest::newRow("admin adds a member") << "bob" << 0 << "u-dave"
                                         << "" << true;
    QTest::newRow("member may not add") << "carol" << 0 << "u-dave"
                                        << "" << false;
    QTest::newRow("admin removes a member") << "bob" << 1 << "u-carol"
                                            << "" << true;
    QTest::newRow("member may not remove an admin") << "carol" << 1 << "u-bob"
                                                    << "" << false;
    QTest::newRow("nobody removes the owner") << "bob" << 1 << "u-alice"
                                              << "" << false;
}

void TestConversations::memberActionsAreCheckedByRole()
{
    QFETCH(QString, actor);
    QFETCH(int, action);
    QFETCH(QString, target);
    QFETCH(QString, value);
    QFETCH(bool, allowed);
    // Dave is known to the service but is not in the team, so the rows that add him fail or
    // succeed by the actor's role and not because he is unknown.
    m_service.AddUser(
        MakeUser(QStringLiteral("u-dave"), 4, QStringLiteral("Dave"), QStringLiteral("Dunn")));
    m_service.AddConversation(Team());
    const test::AccountRecord record = actor == QLatin1String("alice") ? Alice()
        : actor == QLatin1String("bob")                                ? Bob()
                                                                       : Carol();
    ISessionPtr session = SignIn(record, actor);
    QVERIFY(session);
    const IConversationPtr team = WaitFor(session, QStringLiteral("c-team"));
    QVERIFY(team);
    QSignalSpy failed(team.data(), &IConversation::memberActionFailed);
    QSignalSpy roles(team.data(), &IConversation::membersRoleChanged);
    // Returns true in the refused rows too: it says that the request was taken up, not that it was
    // allowed. The verdict comes later, as memberActionFailed or membersRoleChanged.
    QVERIFY(team->ApplyMemberAction({ target }, action, value));
    if (!allowed) {
        QVERIFY(failed.wait());
        QCOMPARE(failed.at(0).at(0).toInt(), 403);
        QCOMPARE(roles.count(), 0);
        return;
    }
    // The same signal reports success for all three actions, so adding and removing are waited for
    // here as well as a change of role.
    QVERIFY(roles.wait());
    QCOMPARE(failed.count(), 0);
    const QString role = m_service.MemberRole(QStringLiteral("c-team"), target);
    // The service reports an empty role for somebody who is not in the chat, which is how a
    // removal shows.
    if (action == IConversation::RemoveMembers) {
        QVERIFY(role.isEmpty());
        QVERIFY(!team->IsMember(target));
    } else {
        // Somebody added starts as an ordinary member: Bob adds u-dave with an empty value and the
        // role is "member". For SetRole it is the value itself, so Carol ends as "admin".
        QCOMPARE(role, action == IConversation::SetRole ? value : QStringLiteral("member"));
        QVERIFY(team->IsMember(target));
    }
}

void TestConversations::settingsReachTheService()
{
    m_service.AddConversation(Team());
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
    QVERIFY(team);
    QSignalSpy changed(team.data(), &IConversation::changed);
    // The first argument is for the chat as a whole and the second for mentions, as the service's
    // record shows afterwards: mentionsMuted is set and muted is not.
    team->SetMuteExtended(false, true);
    team->SetPinned(true);
    QVERIFY(team->IsPinned()); // shown at once
    QVERIFY(team->IsMentionsMuted());
    // Waiting for the pin covers the mute as well, which was sent before it: the plain checks that
    // follow rely on the requests taking effect in the order they were made.
    QTRY_VERIFY(m_service.ConversationJson(QStringLiteral("c-team"), QStringLiteral("u-alice"))
                    .value(QStringLiteral("pinned"))
                    .toBool());
    const QJsonObject seen =
        m_service.ConversationJson(QStringLiteral("c-team"), QStringLiteral("u-alice"));
    QVERIFY(seen.value(QStringLiteral("mentionsMuted")).toBool());
    QVERIFY(!seen.value(QStringLiteral("muted")).toBool());
    // Settings are the user's own: Bob's view is untouched.
    QVERIFY(!m_service.ConversationJson(QStringLiteral("c-team"), QStringLiteral("u-bob"))
                 .value(QStringLiteral("pinned"))
                 .toBool());
    team->SetMute(true);
    QTRY_VERIFY(m_service.ConversationJson(QStringLiteral("c-team"), QStringLiteral("u-alice"))
                    .value(QStringLiteral("muted"))
                    .toBool());
    QVERIFY(team->IsMuted());
    QVERIFY(changed.count() > 0);
}

void TestConversations::countsUnreadMessagesAndMarksThemViewed()
{
    m_service.AddConversation(Team());
    // A copy of the team under another id, so both chats have the same members and a count that
    // goes to the wrong chat would show.
    test::ConversationRecord second = Team();
    second.account = QStringLiteral("c-second");
    m_service.AddConversation(second);
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
    const IConversationPtr other = WaitFor(alice, QStringLiteral("c-second"));
    QVERIFY(team && other);
    QSignalSpy unread(team.data(), &IConversation::unreadCountChanged);
    QStringList sids;
    for (int i = 0; i < 3; ++i)
        sids.append(m_service.PostText(
            QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("m%1").arg(i)));
    m_service.PostText(QStringLiteral("c-second"), QStringLiteral("u-carol"), QStringLiteral("x"));
    QTRY_COMPARE(team->GetUnreadCount(), 3);
    QTRY_COMPARE(other->GetUnreadCount(), 1);
    // Checks the last value announced, not how often the signal came, because several messages may
    // be counted in one step.
    QCOMPARE(unread.last().at(0).toInt(), 3);

    // Seen up to the second message: one stays unread.
    QVERIFY(LoadLatest(team));
    // Marking m1 as seen covers m0 before it, so 3 messages less 2 leaves 1 unread. The statuses
    // below show the line between them: 5 for a message that was seen, 4 for one that was not.
    team->SetSeen(team->FindMessage(sids.at(1)));
    QTRY_COMPARE(team->GetUnreadCount(), 1);
    QCOMPARE(team->FindMessage(sids.at(1))->GetStatus(), 5);
    QCOMPARE(team->FindMessage(sids.at(2))->GetStatus(), 4);

    // Has to reach both chats: one unread message is left in the team, and the one from Carol in
    // c-second.
    alice->MarkAllMessagesViewed();
    QTRY_COMPARE(team->GetUnreadCount(), 0);
    QTRY_COMPARE(other->GetUnreadCount(), 0);
}

void TestConversations::showsWhoIsTyping()
{
    m_service.AddConversation(Team());
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
    const IConversationPtr bobs = WaitFor(bob, QStringLiteral("c-team"));
    QVERIFY(team && bobs);
    // Set before Bob begins to type, as the signal would otherwise be missed and the wait below
    // would run out.
    QSignalSpy typing(team.data(), &IConversation::typingChanged);
    bobs->SetTyping(true);
    QVERIFY(typing.wait());
    QCOMPARE(team->GetTypingMembers(), QStringList { QStringLiteral("u-bob") });
    QVERIFY(bobs->GetTypingMembers().isEmpty()); // never oneself
    // Carol has no session here, so the service is told directly. With two people typing, the next
    // step can show that when Bob stops, just his name goes and hers stays.
    m_service.SetTyping(QStringLiteral("c-team"), QStringLiteral("u-carol"), true);
    QTRY_COMPARE(team->GetTypingMembers().size(), 2);
    bobs->SetTyping(false);
    QTRY_COMPARE(team->GetTypingMembers(), QStringList { QStringLiteral("u-carol") });
    // A message of the typing member ends the typing.
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-carol"), QStringLiteral("done"));
    QTRY_VERIFY(team->GetTypingMembers().isEmpty());
}

namespace {

/// The new-message pushes the service has handed the session so far.
int NewMessagePushes(const QSignalSpy &pushed)
{
    // Each push was recorded with its data as the second argument, an object whose kind names the
    // event. Counting by kind leaves out the others, such as read marks, which would make the
    // number unpredictable.
    return int(std::count_if(pushed.cbegin(), pushed.cend(), [](const QList<QVariant> &args) {
        return args.at(1).toJsonObject().value(QStringLiteral("kind")).toString() ==
            QLatin1String("message.new");
    }));
}

} // namespace

void TestConversations::aBurstOfMessagesIsTakenInTogether()
{
    m_service.AddConversation(Team());
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    // The interval and the service connection are not reached through ISession here, so the test
    // goes to the class behind it.
    auto *own = qobject_cast<session::Session *>(alice.data());
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const QString chat = QStringLiteral("c-team");
    const QString bob = QStringLiteral("u-bob");
    // A short wait: they come on their own, all of them, in order.
    own->SetArrivalInterval(20);
    for (int i = 1; i <= 5; ++i)
        m_service.PostText(chat, bob, QStringLiteral("m%1").arg(i));
    QTRY_COMPARE(team->GetLoadedCount(), 5);
    QCOMPARE(Texts(team), (QStringList { "m1", "m2", "m3", "m4", "m5" }));

    // Longer than the test: only the end of the connection takes them in.
    own->SetArrivalInterval(3600 * 1000);
    QStringList seen;
    int turns = 0;
    bool inTurn = false;
    // Declared after the variables its handlers write to, so it is destroyed before them and takes
    // the connections along when a check returns early.
    QObject context;
    // Counts turns of the event loop, not messages. The first insertion raises inTurn and queues
    // its reset, which cannot run until control is back in the loop, so insertions in the same go
    // are not counted. Four messages taken in together give 1; taken in one by one, each from its
    // own event, they would give 4.
    connect(team.data(), &IConversation::afterInsertMessage, &context,
        [&](int, const IMessagePtr &message) {
            seen << message->GetText();
            if (inTurn)
                return;
            ++turns;
            inTurn = true;
            QMetaObject::invokeMethod(
                &context, [&] { inTurn = false; }, Qt::QueuedConnection);
        });
    // Announced as one batch around them.
    connect(team.data(), &IConversation::messagesArriving, &context, [&] { seen << "("; });
    connect(team.data(), &IConversation::messagesArrived, &context, [&] { seen << ")"; });
    QSignalSpy unread(team.data(), &IConversation::unreadCountChanged);
    QSignalSpy pushed(own->GetService(), &Service::pushed);
    for (int i = 6; i <= 9; ++i)
        m_service.PostText(chat, bob, QStringLiteral("m%1").arg(i));
    // Makes sure that the session really has the four messages. Without this wait the three checks
    // below would hold simply because nothing had arrived yet.
    QTRY_COMPARE(NewMessagePushes(pushed), 4);
    // Handed over, and waiting, with the read marks that came after them.
    QCOMPARE(team->GetLoadedCount(), 5);
    QVERIFY(seen.isEmpty());
    QVERIFY(unread.isEmpty());

    m_service.DropConnection(QStringLiteral("u-alice"));
    QTRY_VERIFY(!alice->IsOnline());
    // Compared without a further wait: the held messages have to be in by the time the session
    // reports that it is offline, between one pair of brackets and in the order they were sent.
    QCOMPARE(seen, (QStringList { "(", "m6", "m7", "m8", "m9", ")" }));
    QCOMPARE(turns, 1);
    QCOMPARE(team->GetLastMessage()->GetText(), QStringLiteral("m9"));
    // The 5 messages from the first part and the 4 held ones; none was marked as seen.
    QCOMPARE(team->GetUnreadCount(), 9);
}

void TestConversations::aLongStreamWaitsLonger_data()
{
    // Each step: "q" a message after the given quiet time (ms since the last batch) with
    // nothing waiting, "t" the waiting messages taken in; then the wait that applies.
    QTest::addColumn<QStringList>("steps");
    // Has one entry for each "q" step, telling whether that message is taken in at once. A "t"
    // step gives no answer and so has no entry.
    QTest::addColumn<QList<bool>>("atOnce");
    QTest::addColumn<int>("wait");
    // A quiet time of -1 stands for no batch so far. There is nothing to pace yet, so the message
    // goes in at once and the wait stays at the base interval of 100.
    QTest::newRow("first ever") << QStringList { "q-1" } << QList<bool> { true } << 100;
    QTest::newRow("one batch held")
        << QStringList { "q-1", "q10", "t" } << QList<bool> { true, false } << 100;
    // 10 ms is shorter than the wait, so both messages are held. The first held batch leaves the
    // wait at 100 and the second in a row doubles it to 200, as the stream is evidently going on.
    QTest::newRow("stream goes on") << QStringList { "q-1", "q10", "t", "q10", "t" }
                                    << QList<bool> { true, false, false } << 200;
    // 150 ms would have been long enough for the base interval of 100, but the wait is 200 by now,
    // so the message is held. The batch after it does not raise the wait any further.
    QTest::newRow("a gap shorter than the longer wait keeps it")
        << QStringList { "q-1", "q10", "t", "q10", "t", "q150", "t" }
        << QList<bool> { true, false, false, false } << 200;
    // A pause as long as the wait itself, 200, is already enough to end the stream. The message
    // goes in at once and the wait falls back to 100.
    QTest::newRow("a quiet time ends the stream")
        << QStringList { "q-1", "q10", "t", "q10", "t", "q200" }
        << QList<bool> { true, false, false, true } << 100;
}

void TestConversations::aLongStreamWaitsLonger()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, atOnce);
    QFETCH(int, wait);
    // The pacing has no clock of its own in this test: quiet times are passed in as numbers, so
    // nothing sleeps and the outcome does not depend on the machine's speed.
    impl::ArrivalPacing pacing;
    pacing.SetInterval(100);
    QList<bool> taken;
    for (const QString &step : std::as_const(steps)) {
        // For the other steps the letter is cut off and the rest is the quiet time: "q150" gives
        // 150 and "q-1" gives -1.
        if (step == QLatin1String("t"))
            pacing.HeldTaken();
        else
            taken << pacing.TakesAtOnce(step.mid(1).toLongLong());
    }
    QCOMPARE(taken, atOnce);
    QCOMPARE(pacing.Wait(), wait);
}

void TestConversations::waitingMessagesAreKeptWhenTheSessionEnds()
{
    m_service.AddConversation(Team());
    const QString folder = m_home.path() + QStringLiteral("/waiting");
    QStringList posted { QStringLiteral("first") };
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        auto *own = qobject_cast<session::Session *>(alice.data());
        // Set before the first message, so whatever is held in this test stays held until the
        // session ends.
        own->SetArrivalInterval(3600 * 1000);
        const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
        QVERIFY(team && LoadLatest(team));
        QSignalSpy pushed(own->GetService(), &Service::pushed);
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), posted.first());
        // The first message has none before it and is taken in at once, even with the long
        // interval. It has to be in before the others are posted, so that those fall within its
        // hour and are held.
        QTRY_COMPARE(Texts(team), posted);
        for (int i = 1; i <= 20; ++i) {
            posted << QStringLiteral("m%1").arg(i);
            m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), posted.last());
        }
        // The first message and the twenty after it have reached the session. Only then does the
        // loaded count of 1 prove that twenty are waiting and not still on their way.
        QTRY_COMPARE(NewMessagePushes(pushed), 21);
        QCOMPARE(team->GetLoadedCount(), 1);
    } // the session ends with twenty messages waiting

    m_service.SetReachable(false); // only the store can give them back
    ISessionPtr again = MakeSession(folder);
    const IConversationPtr team = WaitFor(again, QStringLiteral("c-team"));
    QVERIFY(team && LoadLatest(team));
    // All 21 texts in the order they were posted, so ending the session must have written the held
    // messages to the store.
    QCOMPARE(Texts(team), posted);
}

void TestConversations::aChatNobodyOpenedKeepsOnlyItsNewestMessages()
{
    m_service.AddConversation(Team());
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    // The chat is taken from the list and deliberately not opened or loaded, since the limit
    // tested here applies to a chat that nobody is reading.
    const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
    QVERIFY(team);
    QStringList posted;
    for (int i = 1; i <= 130; ++i) {
        posted << QStringLiteral("m%1").arg(i);
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), posted.last());
    }
    QTRY_COMPARE(team->GetLastMessage()->GetText(), posted.last());
    // Bounded by a page however many came, the newest in order.
    QCOMPARE(team->GetLoadedCount(), 50);
    // Of 130 messages the first 80 are dropped, which leaves the 50 from m81 to m130. The unread
    // count below is not cut down along with them and stays at 130.
    QCOMPARE(Texts(team), posted.mid(80));
    QCOMPARE(team->GetUnreadCount(), 130);
    // Opened, it shows its newest page as always.
    QVERIFY(LoadLatest(team));
    QCOMPARE(Texts(team), posted.mid(80));
}

void TestConversations::joinsByLinkAndRefusesABadLink()
{
    test::ConversationRecord team = Team();
    // Carol has to be outside the chat, or joining by the link would prove nothing.
    team.roles.remove(QStringLiteral("u-carol"));
    m_service.AddConversation(team);
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr carol = SignIn(Carol(), QStringLiteral("carol"));
    QVERIFY(alice && carol);
    const IConversationPtr owned = WaitFor(alice, QStringLiteral("c-team"));
    QVERIFY(owned);
    QSignalSpy linkChanged(owned.data(), &IConversation::joinLinkChanged);
    owned->CreateJoinLink();
    QVERIFY(linkChanged.wait());
    const QString link = owned->GetJoinLink();
    QVERIFY(!link.isEmpty());
    QCOMPARE(linkChanged.last().at(0).toString(), link);
    // Posted in a chat, the link is one the client follows as a join link.
    QVERIFY2(link.startsWith(carol->GetJoinByLinkUrl()), qPrintable(link));

    QSignalSpy joined(carol.data(), &ISession::joinToChatByLinkFinished);
    // One letter more makes a link the service does not know. The failure is reported through the
    // same signal as success, with false as its first argument, and no chat may appear in the
    // list.
    carol->JoinChatByLink(link + QStringLiteral("x"));
    QVERIFY(joined.wait());
    QCOMPARE(joined.at(0).at(0).toBool(), false);
    QVERIFY(!carol->GetConversation(QStringLiteral("c-team")));
    carol->JoinChatByLink(link);
    QVERIFY(joined.wait());
    // The second report, at index 1, names the chat joined in its second argument. The chat is
    // looked up right after it without waiting, so it has to be in the list when the signal goes
    // out.
    QCOMPARE(joined.at(1).at(0).toBool(), true);
    QCOMPARE(joined.at(1).at(1).toString(), QStringLiteral("c-team"));
    QVERIFY(carol->GetConversation(QStringLiteral("c-team")));
    QCOMPARE(m_service.MemberRole(QStringLiteral("c-team"), QStringLiteral("u-carol")),
        QStringLiteral("member"));
    // An ordinary member cannot make links.
    QSignalSpy refused(carol->GetConversation(QStringLiteral("c-team")).data(),
        &IConversation::createJoinLinkFailed);
    // Carol has just joined as an ordinary member, so her request is refused. She hears of it
    // through createJoinLinkFailed, while Alice's as the owner went through above.
    carol->GetConversation(QStringLiteral("c-team"))->CreateJoinLink();
    QVERIFY(refused.wait());
}

void TestConversations::looksAtAPublicChatBeforeJoiningIt()
{
    test::ConversationRecord news;
    news.account = QStringLiteral("c-news");
    news.channel = true;
    news.isPublic = true;
    news.topic = QStringLiteral("News");
    news.roles = { { QStringLiteral("u-bob"), QStringLiteral("owner") } };
    m_service.AddConversation(news);
    m_service.PostText(QStringLiteral("c-news"), QStringLiteral("u-bob"), QStringLiteral("first"));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(alice);
    QVERIFY(!alice->GetConversation(QStringLiteral("c-news")));
    // A record without an account cannot be tied to a chat, so the result is null and nothing is
    // added.
    QVERIFY(!alice->CreatePublicConversation(QJsonObject { { "topic", "News" } }));

    // The record as the company search answers it.
    const QJsonObject record { { "account", "c-news" }, { "topic", "News" },
        { "description", "What is new" }, { "isChannel", true }, { "channelType", "open" },
        { "showPreviousHistory", true }, { "created", 1700000000000.0 } };
    QSignalSpy created(alice.data(), &ISession::conversationCreated);
    const IConversationPtr seen = alice->CreatePublicConversation(record);
    QVERIFY(seen);
    // The same record again gives the object that exists already. The signal is counted after both
    // calls and has to have come once.
    QCOMPARE(alice->CreatePublicConversation(record), seen);
    QCOMPARE(created.count(), 1);
    QCOMPARE(alice->GetConversation(QStringLiteral("c-news")), seen);
    QVERIFY(seen->IsPublic() && seen->IsChannel() && seen->IsOpenChannel());
    QCOMPARE(seen->GetTopic(), QStringLiteral("News"));
    QCOMPARE(seen->GetDescription(), QStringLiteral("What is new"));
    QCOMPARE(seen->GetMembershipState(), 0);
    // Its history is there to read before joining.
    QVERIFY(LoadLatest(seen));
    QCOMPARE(Texts(seen), QStringList { QStringLiteral("first") });

    // Joining changes the object that was being looked at instead of putting another in its place,
    // so an open view of it stays valid; the last line checks this.
    seen->Join();
    QTRY_COMPARE(seen->GetMembershipState(), 1);
    QCOMPARE(m_service.MemberRole(QStringLiteral("c-news"), QStringLiteral("u-alice")),
        QStringLiteral("member"));
    QCOMPARE(alice->GetConversation(QStringLiteral("c-news")), seen);
}

void TestConversations::takesOverATreatmentOnce()
{
    test::ConversationRecord treatment;
    treatment.account = QStringLiteral("t-1");
    treatment.kind = IConversation::Treatment;
    treatment.guestAccount = QStringLiteral("g-77");
    treatment.guestSource = QStringLiteral("tg");
    // Both operators start out in the treatment, so both see it as free, with state 0, and either
    // could take it.
    treatment.roles = { { QStringLiteral("u-alice"), QStringLiteral("member") },
        { QStringLiteral("u-bob"), QStringLiteral("member") } };
    m_service.AddConversation(treatment);
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    const IConversationPtr mine = WaitFor(alice, QStringLiteral("t-1"));
    const IConversationPtr his = WaitFor(bob, QStringLiteral("t-1"));
    QVERIFY(mine && his);
    QCOMPARE(mine->GetKind(), int(IConversation::Treatment));
    QCOMPARE(mine->GetTreatmentState(), 0);
    QVERIFY(mine->GetGuest());
    QCOMPARE(mine->GetGuest()->GetSource(), QStringLiteral("tg"));
    QSignalSpy success(mine.data(), &IConversation::webchatTakeoverSuccess);
    mine->TakeOver();
    QVERIFY(success.wait());
    QCOMPARE(mine->GetTreatmentState(), 1);
    // In work for its operator only: the other operator loses it and cannot take it.
    QTRY_VERIFY(!bob->GetConversation(QStringLiteral("t-1")));
    // The test still holds Bob's pointer, so the object outlives its removal from his list. Its
    // state stays 0, as the treatment was never in work with him.
    QCOMPARE(his->GetTreatmentState(), 0);
    QCOMPARE(m_service.MemberRole(QStringLiteral("t-1"), QStringLiteral("u-bob")), QString());
    QSignalSpy failed(his.data(), &IConversation::webchatTakeoverFailed);
    // Coming second has to end in the failure signal and not in silence, because the caller has no
    // other way to learn that the treatment is gone.
    his->TakeOver();
    QVERIFY(failed.wait());
}

void TestConversations::followsTheVideoMeetingsOfChats()
{
    m_service.AddConversation(Team());
    test::ConversationRecord other = Team();
    other.account = QStringLiteral("c-other");
    other.roles.remove(QStringLiteral("u-alice"));
    m_service.AddConversation(other);
    // A meeting running before sign-in is there once signed in.
    m_service.StartChatConference(QStringLiteral("c-team"), QStringLiteral("u-bob"),
        QStringLiteral("AK1"), QStringLiteral("S1"));
    // Made without logging in, so that the spies are in place before the running meeting is
    // reported; with SignIn the first signal would be missed.
    ISessionPtr alice = MakeSession(m_home.path() + QStringLiteral("/vcs"));
    QSignalSpy added(alice.data(), &ISession::chatVcsConferenceAdded);
    QSignalSpy updated(alice.data(), &ISession::chatVcsConferenceInfoReceived);
    QSignalSpy removed(alice.data(), &ISession::chatVcsConferenceRemoved);
    QVERIFY(LogIn(alice, Alice()));
    QTRY_COMPARE(alice->GetChatVcsConferences().size(), 1);
    QCOMPARE(added.count(), 1);
    const VcsConferenceInfo info = alice->GetChatVcsConferences().first();
    QCOMPARE(info.account, QStringLiteral("c-team"));
    QCOMPARE(info.accessKey, QStringLiteral("AK1"));
    QCOMPARE(info.initiator, QStringLiteral("u-bob"));
    QVERIFY(info.startTime > 0);
    QVERIFY(!info.link.isEmpty());

    // The same access key with a new session id means that the known meeting goes on. It is
    // announced as an update, and added stays at 1 to the end of the test.
    m_service.StartChatConference(QStringLiteral("c-team"), QStringLiteral("u-bob"),
        QStringLiteral("AK1"), QStringLiteral("S2"));
    QTRY_COMPARE(updated.count(), 1);
    QCOMPARE(alice->GetChatVcsConferences().first().sessionId, QStringLiteral("S2"));
    // Meetings of chats the user is not in stay unseen.
    m_service.StartChatConference(QStringLiteral("c-other"), QStringLiteral("u-bob"),
        QStringLiteral("AK2"), QStringLiteral("S3"));
    // Ended after the meeting in c-other was started, so once the removal arrives, news of that
    // other meeting would have arrived as well. This gives the final check that added is still 1
    // its meaning.
    m_service.EndChatConference(QStringLiteral("c-team"));
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<VcsConferenceInfo>().account, QStringLiteral("c-team"));
    QVERIFY(alice->GetChatVcsConferences().isEmpty());
    QCOMPARE(added.count(), 1);
}

void TestConversations::everythingIsBackAfterARestart()
{
    m_service.AddConversation(Team());
    for (int i = 0; i < 5; ++i)
        m_service.PostText(
            QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("m%1").arg(i));
    const QString folder = m_home.path() + QStringLiteral("/restart");
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
        QVERIFY(team);
        QVERIFY(LoadLatest(team));
        QCOMPARE(team->GetLoadedCount(), 5);
        // Data that the application attaches to the chat. It is set and read back on the client
        // alone in this test, so after the restart it can only come from the store.
        team->SetJsonData(
            QJsonObject { { QStringLiteral("not_joined_public_conversation"), true } });
        QSignalSpy pinned(team.data(), &IConversation::pinnedMessageAdded);
        // Loaded messages count from 0, so index 2 is m2, the text looked for among the pinned
        // messages after the restart. The draft below quotes index 0, which is m0.
        QVERIFY(team->PinMessage(team->GetLoadedMessage(2)->GetSid(), true, false));
        QVERIFY(pinned.wait());
        QVERIFY(team->SetDraft(QStringLiteral("half a thought"),
            team->GetLoadedMessage(0)->GetSid(), {}, {}, QDateTime(), {}));
        const IConversationPtr direct = alice->GetAccountConversation(QStringLiteral("u-bob"));
        QVERIFY(direct);
        // The new chat has to be known to the service before the session ends, because the list is
        // expected to hold two chats after the later login too.
        QTRY_VERIFY(m_service.HasChat(direct->GetAccount()));
    }
    // A new session on the same folder shows everything before it signs in.
    ISessionPtr again = MakeSession(folder);
    QTRY_COMPARE(again->GetConversations().size(), 2);
    QVERIFY(!again->IsOnline());
    const IConversationPtr team = again->GetConversation(QStringLiteral("c-team"));
    QVERIFY(team);
    QCOMPARE(team->GetTopic(), QStringLiteral("Team"));
    // Loading the messages did not mark them as seen, so all five still count after the restart.
    QCOMPARE(team->GetUnreadCount(), 5);
    QCOMPARE(team->GetJsonData(),
        QJsonValue(QJsonObject { { QStringLiteral("not_joined_public_conversation"), true } }));
    // Pinned messages come from the store while offline.
    QTRY_COMPARE(team->GetPinnedMessages().size(), 1);
    QCOMPARE(team->GetPinnedMessages().first()->GetText(), QStringLiteral("m2"));
    QCOMPARE(team->GetLastMessage()->GetText(), QStringLiteral("m4"));
    // The draft is the last loaded message, with its quote.
    const IMessagePtr draft = team->GetLoadedMessage(team->GetLoadedCount() - 1);
    QVERIFY(draft);
    QCOMPARE(draft->GetStatus(), 0);
    QCOMPARE(draft->GetText(), QStringLiteral("half a thought"));
    QVERIFY(draft->GetReply());
    QCOMPARE(draft->GetReply()->GetText(), QStringLiteral("m0"));
    // Offline, the history comes from the store.
    QVERIFY(LoadLatest(team));
    QCOMPARE(Texts(team), (QStringList { "m0", "m1", "m2", "m3", "m4", "half a thought" }));
    // Now the service's listing meets what was read from the store. It has to settle on the
    // objects already handed out: still two chats, and the same pointer for the team.
    QVERIFY(LogIn(again, Alice()));
    QTRY_VERIFY(again->IsTreatmentSessionStarted());
    QCOMPARE(again->GetConversations().size(), 2);
    QCOMPARE(again->GetConversation(QStringLiteral("c-team")), team);
}

void TestConversations::aNewChatHoldingOnlyADraftIsBackWithIt()
{
    const QString folder = m_home.path() + QStringLiteral("/draft");
    QString account;
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr direct = alice->GetAccountConversation(QStringLiteral("u-carol"));
        QVERIFY(direct);
        account = direct->GetAccount();
        // The chat has to exist on the service first, so that the next session gets it from there
        // as well as from its own store.
        QTRY_VERIFY(m_service.HasChat(account));
        QVERIFY(direct->SetDraft(QStringLiteral("see you at ten"), {}, {}, {}, QDateTime(), {}));
    }
    ISessionPtr again = MakeSession(folder);
    // Logging in is part of the test: the service lists this chat without a single message, and
    // that must not push the stored draft aside.
    QVERIFY(LogIn(again, Alice()));
    QTRY_VERIFY(again->GetConversation(account));
    const IConversationPtr direct = again->GetConversation(account);
    // The chat can be in the list before its draft is loaded, so the draft is waited for
    // separately and then expected as the last message.
    QTRY_VERIFY(direct->GetLoadedCount() > 0);
    const IMessagePtr draft = direct->GetLoadedMessage(direct->GetLoadedCount() - 1);
    QCOMPARE(draft->GetStatus(), 0);
    QCOMPARE(draft->GetText(), QStringLiteral("see you at ten"));
}

// The first sign-in on a machine reads an empty store before the service answers: a draft
// written and then taken back (the message was sent) must not come back with the next start.
void TestConversations::aDraftTakenBackOnAFreshStoreStaysGone()
{
    m_service.AddConversation(Team());
    const QString folder = m_home.path() + QStringLiteral("/draftgone");
    QString direct;
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
        QVERIFY(team);
        const IConversationPtr bob = alice->GetAccountConversation(QStringLiteral("u-bob"));
        QVERIFY(bob);
        direct = bob->GetAccount();
        QTRY_VERIFY(m_service.HasChat(direct));
        // SetDraft returns true when a draft is left afterwards. Two are written and the first is
        // then taken back with an empty text, for which it returns false.
        QVERIFY(team->SetDraft(QStringLiteral("sent a moment later"), {}, {}, {}, QDateTime(), {}));
        QVERIFY(bob->SetDraft(QStringLiteral("kept"), {}, {}, {}, QDateTime(), {}));
        QVERIFY(!team->SetDraft(QString(), QString(), {}, {}, QDateTime(), {}));
    }
    ISessionPtr again = MakeSession(folder);
    QTRY_COMPARE(again->GetConversations().size(), 2);
    const IConversationPtr bob = again->GetConversation(direct);
    QVERIFY(bob);
    // The draft that was kept serves as the marker here: once it is back, drafts have been read
    // from the store, and the team having none is a result and not a matter of timing.
    QTRY_VERIFY(bob->GetLoadedCount() > 0);
    QCOMPARE(bob->GetLoadedMessage(bob->GetLoadedCount() - 1)->GetText(), QStringLiteral("kept"));
    const IConversationPtr team = again->GetConversation(QStringLiteral("c-team"));
    QVERIFY(team);
    // A draft has status 0, so no loaded message of the team may have it. The loop also holds when
    // nothing is loaded, which is fine for this check.
    for (int i = 0; i < team->GetLoadedCount(); ++i)
        QVERIFY(team->GetLoadedMessage(i)->GetStatus() != 0);
}

void TestConversations::removingForgetsTheChatHereOnly()
{
    m_service.AddConversation(Team());
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("kept"));
    const QString folder = m_home.path() + QStringLiteral("/remove");
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
        QVERIFY(team && LoadLatest(team));
        QSignalSpy removed(alice.data(), &ISession::conversationRemoved);
        // Works at once and without asking the service, so the signal and the list are checked
        // with no wait in between. The service still has the chat afterwards.
        team->Remove();
        QCOMPARE(removed.count(), 1);
        QVERIFY(!alice->GetConversation(QStringLiteral("c-team")));
        QVERIFY(!team->LoadLatestMessages()); // a forgotten chat loads nothing
    }
    QVERIFY(m_service.HasChat(QStringLiteral("c-team")));
    ISessionPtr again = MakeSession(folder);
    // Nothing of it is read back (a read queued now answers after the store's own)...
    QTRY_VERIFY(again->GetStorage()->IsReady());
    // Declared before the context that guards the callback, so the callback can no longer run once
    // this variable is gone.
    bool read = false;
    QObject context;
    again->GetStorage()->Read([](QSqlDatabase &) { return QVariant(); }, &context,
        [&read](const QVariant &) { read = true; });
    QTRY_VERIFY(read);
    QVERIFY(again->GetConversations().isEmpty());
    // ...and signing in brings it from the service again.
    QVERIFY(LogIn(again, Alice()));
    QVERIFY(WaitFor(again, QStringLiteral("c-team")));
}

void TestConversations::anotherAccountNeverSeesStoredChats()
{
    m_service.AddConversation(Team());
    const QString folder = m_home.path() + QStringLiteral("/shared");
    {
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        QVERIFY(WaitFor(alice, QStringLiteral("c-team")));
    }
    // The service now has a chat of Bob's own and a team that he is not in. If c-team appeared in
    // his list, it could have come only from what Alice's session left in the shared folder.
    test::ConversationRecord own;
    own.account = QStringLiteral("c-own");
    own.roles = { { QStringLiteral("u-bob"), QStringLiteral("owner") } };
    own.topic = QStringLiteral("Bob's");
    test::ConversationRecord team = Team();
    team.roles.remove(QStringLiteral("u-bob"));
    m_service.AddConversation(team);
    m_service.AddConversation(own);
    ISessionPtr bob = MakeSession(folder);
    QVERIFY(LogIn(bob, Bob()));
    // Bob's own chat shows that his listing has arrived; after that, a list of exactly one chat
    // means that nothing stored was mixed in.
    QTRY_VERIFY(bob->GetConversation(QStringLiteral("c-own")));
    QTRY_COMPARE(bob->GetConversations().size(), 1);
    QVERIFY(!bob->GetConversation(QStringLiteral("c-team")));
}

void TestConversations::cleaningTheHistoryRemovesItEverywhereForTheUser()
{
    m_service.AddConversation(Team());
    for (const char *text : { "one", "two", "three" })
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QLatin1String(text));
    const QString folder = m_home.path() + QStringLiteral("/clean");
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    QVERIFY(bob);
    {
        ISessionPtr alice = MakeSession(folder);
        // A second session of the same user with a folder of its own, playing another device that
        // has to follow the cleaning without having asked for it.
        ISessionPtr phone = MakeSession(m_home.path() + QStringLiteral("/clean-phone"));
        QVERIFY(LogIn(alice, Alice()) && LogIn(phone, Alice()));
        const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
        const IConversationPtr onPhone = WaitFor(phone, QStringLiteral("c-team"));
        QVERIFY(team && LoadLatest(team) && onPhone && LoadLatest(onPhone));
        QCOMPARE(Texts(team), (QStringList { "one", "two", "three" }));

        // Offline nothing goes, and the caller still hears the end once.
        ISessionPtr offline = MakeSession(m_home.path() + QStringLiteral("/clean-offline"));
        QSignalSpy refused(offline.data(), &ISession::cleanMessagesHistoryFinished);
        offline->CleanMessagesHistory();
        QVERIFY(refused.wait());
        QCOMPARE(refused.first().at(0).toBool(), false);

        QSignalSpy finished(alice.data(), &ISession::cleanMessagesHistoryFinished);
        alice->CleanMessagesHistory();
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(0).toBool(), true);
        // Checked as soon as the end is reported: by then the messages must be gone here, and with
        // them the last message, which is null and not an old one.
        QVERIFY(Texts(team).isEmpty());
        QVERIFY(!team->GetLastMessage());
        QTRY_VERIFY(Texts(onPhone).isEmpty()); // the user's other device follows
        // Lets queued events run before counting, so that a second report of the end, for instance
        // one caused by the service's own push, would be caught.
        QTest::qWait(0);
        QCOMPARE(finished.count(), 1);
        // The service keeps nothing for the user, and the next message still arrives.
        const ServiceReply history = Ask(alice, QStringLiteral("messages.history"),
            QJsonObject { { QStringLiteral("chat"), QStringLiteral("c-team") },
                { QStringLiteral("count"), 50 } });
        QVERIFY(history.ok());
        QVERIFY(history.data.toObject().value(QStringLiteral("messages")).toArray().isEmpty());
        m_service.PostText(
            QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("four"));
        QTRY_COMPARE(Texts(team), QStringList { "four" });
    }
    // Others keep their history.
    const IConversationPtr bobs = WaitFor(bob, QStringLiteral("c-team"));
    QVERIFY(bobs && LoadLatest(bobs));
    // Bob sees the three messages Alice cleaned away as well as the new one, so the cleaning
    // applied to her view and not to the chat.
    QCOMPARE(Texts(bobs), (QStringList { "one", "two", "three", "four" }));
    // The store kept nothing of the cleaned history: offline, only what came after shows.
    ISessionPtr again = MakeSession(folder);
    // This session is not logged in, so a single message left means that the three old ones were
    // deleted from the store and not merely hidden while the first session ran.
    const IConversationPtr stored = WaitFor(again, QStringLiteral("c-team"));
    QVERIFY(stored && LoadLatest(stored));
    QCOMPARE(Texts(stored), QStringList { "four" });
}

// Creates an application object without a GUI, so the tests run with no display. QImage needs none
// for drawing the noise and writing it as PNG.
QTEST_GUILESS_MAIN(TestConversations)
#include "tst_conversations.moc"
