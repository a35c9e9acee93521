/*
 * Drives conversations through signed-in sessions against a test service, covering sending,
 * history, edits, deletions, reactions, pins, drafts, replies, forwards and polls. Each test
 * prepares the team chat on the service, signs one or more accounts in, opens the conversation for
 * each and acts through one of them. Results are read from the acting side, from the other side's
 * conversation and from the service's own records, so a change has to agree in all of them. Calls
 * return before the service has answered, so the state right after a call is the local one and
 * later states are waited for.
 */
#include "conversationtesting.h"

using namespace kschattest;

// The service and the list of sessions come from the base class. The numbers from GetStatus used
// throughout are 0 for a draft, 1 while sending, 2 after a failure, 3 once the service has taken
// the message, 4 when it was delivered and 5 when it was seen.
class TestSending : public ConversationTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aMessageGoesFromSendingToSeen();
    void statusNeverGoesBack();
    void aRowOfReadMarksSeesEveryMessageAndStays();
    void aFailedMessageIsResentOrCancelled();
    void anotherDeviceShowsOwnMessagesOnce();
    void theOtherSideReceivesIt();
    void pagesThroughTheHistory();
    void loadsAroundAMessageAndBackToTheLatest();
    void editsOnlyOwnMessages();
    void deletesByRole_data();
    void deletesByRole();
    void reactionsAreCountedPerMember();
    void pinsFollowTheService();
    void onlyManagersPinInAGroup();
    void draftsStayLastAndGoAway();
    void repliesAndForwards();
    void pollsCountVotes();
    void closedChannelsTakeOnlyManagersMessages();
};

void TestSending::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
}

void TestSending::cleanup()
{
    // Sessions are released after each test, so none stays connected to report deliveries in the
    // next one.
    m_sessions.clear();
}

void TestSending::aMessageGoesFromSendingToSeen()
{
    // Nobody else is connected: the message stops at "sent" until others report.
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    // Open gives the conversation with its latest messages loaded, so the counts below start from
    // a known window.
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    QSignalSpy inserted(team.data(), &IConversation::afterInsertMessage);
    QSignalSpy last(team.data(), &IConversation::lastMessageUpdated);
    const IMessagePtr message = team->SendMessage(QStringLiteral("hello"), {}, {}, {});
    QVERIFY(message);
    // No event has been processed since the call, so this is the local state: the message is
    // already in the list but has only a local id, and its sid comes with the service's answer.
    QCOMPARE(message->GetStatus(), 1);
    QVERIFY(message->IsOutgoing());
    QVERIFY(message->GetSid().isEmpty());
    QVERIFY(!message->GetLocalId().isEmpty());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(team->GetLastMessage(), message);
    QVERIFY(last.count() >= 1);
    QTRY_COMPARE(message->GetStatus(), 3);
    QVERIFY(!message->GetSid().isEmpty());
    // Both ids lead to the same object. The local id keeps working after the sid has arrived, so
    // code that holds either one can find the message.
    QCOMPARE(team->FindMessage(message->GetSid()), message);
    QCOMPARE(team->FindMessage(QString(), message->GetLocalId()), message);
    QCOMPARE(team->GetLoadedCount(), 1); // the echo of the service is the same message

    // One member is enough for each step: bob's delivery alone gives 4, and carol's mark alone
    // gives 5, although bob has not read the message.
    m_service.ReportDelivered(QStringLiteral("c-team"), QStringLiteral("u-bob"), message->GetSid());
    QTRY_COMPARE(message->GetStatus(), 4);
    // Made after the delivery report, so it records only the read mark. Its arguments are the
    // reader's account and the sid of the message read up to.
    QSignalSpy remoteRead(team.data(), &IConversation::markRemoteReadAccountChanged);
    m_service.ReportSeen(QStringLiteral("c-team"), QStringLiteral("u-carol"), message->GetSid());
    QTRY_COMPARE(message->GetStatus(), 5);
    QCOMPARE(remoteRead.last().at(0).toString(), QStringLiteral("u-carol"));
    QCOMPARE(remoteRead.last().at(1).toString(), message->GetSid());
}

// Status may only rise. Marks from different members come in any order, so a delivery by carol
// after bob has seen the message must not bring 5 back to 4.
void TestSending::statusNeverGoesBack()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const IMessagePtr message = team->SendMessage(QStringLiteral("hello"), {}, {}, {});
    QTRY_COMPARE(message->GetStatus(), 3);
    m_service.ReportSeen(QStringLiteral("c-team"), QStringLiteral("u-bob"), message->GetSid());
    QTRY_COMPARE(message->GetStatus(), 5);
    // A mark that arrives late, or a fresh history page, changes nothing.
    m_service.ReportDelivered(
        QStringLiteral("c-team"), QStringLiteral("u-carol"), message->GetSid());
    // Reloading brings the message again from the service, and its status there must not overwrite
    // a higher one.
    QVERIFY(LoadLatest(team));
    QCOMPARE(message->GetStatus(), 5);
    // Looked up again, since the window was just reloaded: the held object and the one now in the
    // list must both show 5.
    QCOMPARE(team->FindMessage(message->GetSid())->GetStatus(), 5);
}

// Marks that come one after the other move every own message on, and the member's last read
// message survives a later change of the members.
void TestSending::aRowOfReadMarksSeesEveryMessageAndStays()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    IMessagePtrList sent;
    for (const QString &text : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") })
        sent.append(team->SendMessage(text, {}, {}, {}));
    // The read marks below name messages by sid, so every send has to be confirmed first.
    for (const IMessagePtr &message : std::as_const(sent))
        QTRY_COMPARE(message->GetStatus(), 3);
    QSignalSpy remoteRead(team.data(), &IConversation::markRemoteReadAccountChanged);
    // The three marks go out with no wait between them, so a later one may arrive while an earlier
    // one is being handled.
    for (const IMessagePtr &message : std::as_const(sent))
        m_service.ReportSeen(QStringLiteral("c-team"), QStringLiteral("u-bob"), message->GetSid());
    for (const IMessagePtr &message : std::as_const(sent))
        QTRY_COMPARE(message->GetStatus(), 5);
    const QString last = sent.last()->GetSid();
    // Marks are applied in order, so the last signal must name the newest message.
    QTRY_COMPARE(remoteRead.last().at(1).toString(), last);
    // Returns "(none)" for an account that is not a member, which keeps a missing member apart
    // from one who has read nothing.
    const auto lastReadOf = [&](const QString &account) {
        for (const MemberInfo &member : team->GetMembers()) {
            if (member.account == account)
                return member.lastReadSid;
        }
        return QStringLiteral("(none)");
    };
    QCOMPARE(lastReadOf(QStringLiteral("u-bob")), last);

    QSignalSpy roles(team.data(), &IConversation::membersRoleChanged);
    // Changes carol's role only. The member list is updated as a result, and bob's read mark has
    // to survive that.
    QVERIFY(team->ApplyMemberAction({ QStringLiteral("u-carol") }, 2, QStringLiteral("admin")));
    QVERIFY(roles.wait());
    QCOMPARE(lastReadOf(QStringLiteral("u-bob")), last);
    QCOMPARE(sent.first()->GetStatus(), 5);
}

// Takes two messages that failed the same way down the two ways out: one is sent again, the other
// is withdrawn.
void TestSending::aFailedMessageIsResentOrCancelled()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    // The last argument makes the next two sends fail, one for each message below. The resend
    // later is the third request and goes through.
    m_service.FailNext(QStringLiteral("messages.send"), 503, QString(), 2);
    const IMessagePtr first = team->SendMessage(QStringLiteral("one"), {}, {}, {});
    const IMessagePtr second = team->SendMessage(QStringLiteral("two"), {}, {}, {});
    QTRY_COMPARE(first->GetStatus(), 2);
    QTRY_COMPARE(second->GetStatus(), 2);
    QVERIFY(m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")).isEmpty());

    QVERIFY(first->Resend());
    // Resend puts the status back to 1 at once. This is the one way down from 2, and it happens
    // before the service has answered.
    QCOMPARE(first->GetStatus(), 1);
    QTRY_COMPARE(first->GetStatus(), 3);
    QVERIFY(!first->Resend()); // only a failed message goes again

    QSignalSpy removed(team.data(), &IConversation::afterRemoveMessage);
    // The message never reached the service, so cancelling is a local step: it leaves the list
    // during the call, and the signal is already counted in the next line.
    QVERIFY(second->CancelSend());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(Texts(team), QStringList { QStringLiteral("one") });
    // Only "one" was stored, and just once, in spite of the failed first attempt.
    QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")).size(), 1);
}

// Two sessions of the same account with separate folders stand for two devices. A message sent on
// one must show on the other as an own message and must not be doubled on the first.
void TestSending::anotherDeviceShowsOwnMessagesOnce()
{
    ISessionPtr first = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr second = SignIn(Alice(), QStringLiteral("alice2"));
    const IConversationPtr one = Open(first);
    const IConversationPtr two = Open(second);
    QVERIFY(one && two);
    QSignalSpy received(two.data(), &IConversation::messageReceived);
    const IMessagePtr sent = one->SendMessage(QStringLiteral("from one"), {}, {}, {});
    QTRY_COMPARE(two->GetLoadedCount(), 1);
    const IMessagePtr copy = two->GetLoadedMessage(0);
    QVERIFY(copy->IsOutgoing());
    // The local id travels with the message through the service, so both devices know it by the
    // same id.
    QCOMPARE(copy->GetLocalId(), sent->GetLocalId());
    QTRY_COMPARE(sent->GetStatus(), 3);
    QCOMPARE(one->GetLoadedCount(), 1);
    // The other device inserts the message without announcing it as received, and it does not
    // raise the unread count there.
    QCOMPARE(received.count(), 0); // own messages are not "received"
    QCOMPARE(two->GetUnreadCount(), 0);
}

// Follows one message from alice to bob and the marks back: delivered as soon as his session has
// it, seen once he says so.
void TestSending::theOtherSideReceivesIt()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    QSignalSpy received(his.data(), &IConversation::messageReceived);
    QSignalSpy inserted(his.data(), &IConversation::afterInsertMessageWithSource);
    // The mention covers "Bob", the first three of the text's ten characters.
    const QList<MentionPayload> mentions { MentionPayload { QStringLiteral("u-bob"), 0, 3 } };
    // Bold from 4 with length 5 ends at 9, inside the ten characters, and stays whole. Italic
    // would start at 40, where there is no text, so nothing of it is left.
    const QList<TextAttribute> attributes { TextAttribute { TextAttributeType::Bold, 4, 5 },
        TextAttribute { TextAttributeType::Italic, 40, 5 } };
    const IMessagePtr sent =
        mine->SendMessage(QStringLiteral("Bob, hello"), mentions, attributes, {});
    QVERIFY(received.wait());
    const IMessagePtr got = received.at(0).at(1).value<IMessagePtr>();
    QCOMPARE(got->GetText(), QStringLiteral("Bob, hello"));
    QVERIFY(!got->IsOutgoing());
    QCOMPARE(got->GetSenderAccount(), QStringLiteral("u-alice"));
    QCOMPARE(got->GetMentions(), mentions);
    // Spans beyond the text are cut to it.
    QCOMPARE(got->GetTextAttributes(),
        QList<TextAttribute> { (TextAttribute { TextAttributeType::Bold, 4, 5 }) });
    // The third argument tells whether the message came from loading history. It is false for a
    // live message and true for the older pages in pagesThroughTheHistory.
    QCOMPARE(inserted.at(0).at(2).toBool(), false);
    QCOMPARE(his->GetLastMessage(), got);
    QTRY_COMPARE(his->GetUnreadCount(), 1);
    // Bob is connected: the message reached his device.
    QTRY_COMPARE(sent->GetStatus(), 4);
    // One call has two effects: alice's message goes to 5, and bob's own unread count falls to 0.
    // Both pass through the service, so both are waited for.
    his->SetSeen(got);
    QTRY_COMPARE(sent->GetStatus(), 5);
    QTRY_COMPARE(his->GetUnreadCount(), 0);
}

// Reads 120 messages, named by their numbers, in pages of 50. The window grows from 50 to 100 and
// then to 120, and the last page is a short one.
void TestSending::pagesThroughTheHistory()
{
    for (int i = 0; i < 120; ++i)
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QString::number(i));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    QVERIFY(team->IsLoaded());
    // Opening loads the newest page, 70 to 119, with the oldest of them at index 0.
    QCOMPARE(team->GetLoadedCount(), 50);
    QCOMPARE(team->GetLoadedMessage(0)->GetText(), QStringLiteral("70"));
    QCOMPARE(team->GetLoadedMessage(49)->GetText(), QStringLiteral("119"));
    QVERIFY(team->HasHistory());

    QSignalSpy inserted(team.data(), &IConversation::afterInsertMessageWithSource);
    QSignalSpy finished(team.data(), &IConversation::loadFinished);
    QVERIFY(team->LoadMessages(50));
    // The second call returns false while the first page is still on its way, so two loads cannot
    // insert the same messages twice.
    QVERIFY(!team->LoadMessages(50)); // one page at a time
    QVERIFY(finished.wait());
    QCOMPARE(team->GetLoadedCount(), 100);
    QCOMPARE(inserted.count(), 50);
    QVERIFY(inserted.at(0).at(2).toBool());
    // Asks for 50 and gets the 20 that are left. Reaching the start turns HasHistory off, and
    // further calls are refused without a request.
    QVERIFY(team->LoadMessages(50));
    QVERIFY(finished.wait());
    QCOMPARE(team->GetLoadedCount(), 120);
    QVERIFY(!team->HasHistory());
    QVERIFY(!team->LoadMessages(50));
    // Compares the full list and not just its size, which would miss a gap, a duplicate or a page
    // inserted in the wrong place.
    QStringList expected;
    for (int i = 0; i < 120; ++i)
        expected.append(QString::number(i));
    QCOMPARE(Texts(team), expected);
}

// Jumps to an old part of the history, stays there while a new message arrives, and then comes
// back. The window and the last message are separate things and must move separately.
void TestSending::loadsAroundAMessageAndBackToTheLatest()
{
    QStringList sids;
    for (int i = 0; i < 100; ++i)
        sids.append(m_service.PostText(
            QStringLiteral("c-team"), QStringLiteral("u-bob"), QString::number(i)));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    QSignalSpy reset(team.data(), &IConversation::afterResetHistory);
    QSignalSpy finished(team.data(), &IConversation::loadFinished);
    // The limit is the size of the whole window, the message included. Ten around message 10 start
    // at 5, so five older ones come before it.
    QVERIFY(team->LoadMessagesAround(sids.at(10), 10));
    QVERIFY(finished.wait());
    // The window is replaced and not extended, which listeners learn from a single reset.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(team->GetLoadedCount(), 10);
    QVERIFY(team->FindMessage(sids.at(10)));
    QCOMPARE(team->GetLoadedMessage(0)->GetText(), QStringLiteral("5"));
    // While away from the newest messages, new ones do not enter the window.
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("new"));
    // The last message follows the newest one even though it is outside the window. Inserting it
    // there would leave a gap after the old messages.
    QTRY_COMPARE(team->GetLastMessage()->GetText(), QStringLiteral("new"));
    QCOMPARE(team->GetLoadedCount(), 10);
    QVERIFY(LoadLatest(team));
    QCOMPARE(team->GetLoadedMessage(team->GetLoadedCount() - 1)->GetText(), QStringLiteral("new"));

    // An hour before the oldest loaded message is earlier than the whole history, so the load runs
    // to the very start: 100 numbered messages and "new" make 101.
    const QDateTime since = team->GetLoadedMessage(0)->GetDateTime();
    QVERIFY(team->LoadMessagesTillDate(since.addSecs(-3600)));
    QVERIFY(finished.wait());
    QCOMPARE(team->GetLoadedCount(), 101);
}

void TestSending::editsOnlyOwnMessages()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    const IMessagePtr message = mine->SendMessage(QStringLiteral("helo"), {}, {}, {});
    // An edit names the message by its sid, so the send has to be confirmed first.
    QTRY_VERIFY(!message->GetSid().isEmpty());
    QTRY_VERIFY(his->FindMessage(message->GetSid()));
    // Held before the edit, to show that bob's existing object changes in place and is not swapped
    // for a new one.
    const IMessagePtr hisCopy = his->FindMessage(message->GetSid());

    QSignalSpy edited(mine.data(), &IConversation::editMessageFinished);
    QSignalSpy updated(his.data(), &IConversation::messageUpdated);
    QVERIFY(mine->EditMessage(message, QStringLiteral("hello"), {}, {}));
    QVERIFY(edited.wait());
    QCOMPARE(message->GetText(), QStringLiteral("hello"));
    QVERIFY(message->IsEdited());
    QTRY_COMPARE(hisCopy->GetText(), QStringLiteral("hello"));
    QVERIFY(hisCopy->IsEdited());
    QVERIFY(updated.count() >= 1);

    // Bob cannot edit Alice's message: the call is refused locally, and the service
    // refuses it too when asked.
    QVERIFY(!his->EditMessage(hisCopy, QStringLiteral("hacked"), {}, {}));
    const QString bobs = m_service.PostText(
        QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("mine"));
    QTRY_VERIFY(mine->FindMessage(bobs));
    QSignalSpy failed(mine.data(), &IConversation::editMessageFailed);
    const IMessagePtr foreign = mine->FindMessage(bobs);
    // The local check goes by the outgoing flag. A copy of bob's message with that flag set passes
    // it, so the request reaches the service, which judges by the real sender and answers 403.
    QJsonObject forged = foreign->GetJson();
    forged.insert(QStringLiteral("outgoing"), true);
    QVERIFY(mine->EditMessage(CreateMessageFromJson(forged), QStringLiteral("hacked"), {}, {}));
    QVERIFY(failed.wait());
    QCOMPARE(failed.at(0).at(0).toInt(), 403);
    // A refused edit leaves the local text as it was.
    QCOMPARE(foreign->GetText(), QStringLiteral("mine"));
}

// Deleting for oneself is open to anyone. Deleting for everybody takes the sender or an admin,
// which is bob here, while carol is a plain member. The actor's name also names the session's
// folder and, after "u-", the account.
void TestSending::deletesByRole_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("forEverybody");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("own, for me") << "carol"
                                 << "u-carol" << false << true;
    QTest::newRow("own, for everybody") << "carol"
                                        << "u-carol" << true << true;
    QTest::newRow("another's, for me") << "carol"
                                       << "u-bob" << false << true;
    QTest::newRow("another's as a member") << "carol"
                                           << "u-bob" << true << false;
    QTest::newRow("another's as an admin") << "bob"
                                           << "u-carol" << true << true;
}

void TestSending::deletesByRole()
{
    QFETCH(QString, actor);
    QFETCH(QString, sender);
    QFETCH(bool, forEverybody);
    QFETCH(bool, allowed);
    const QString sid =
        m_service.PostText(QStringLiteral("c-team"), sender, QStringLiteral("text"));
    // A second message stays in the chat, so the counts can tell one deleted message from an
    // emptied list.
    m_service.PostText(
        QStringLiteral("c-team"), QStringLiteral("u-alice"), QStringLiteral("after"));
    ISessionPtr session = SignIn(actor == QLatin1String("bob") ? Bob() : Carol(), actor);
    const IConversationPtr team = Open(session);
    QVERIFY(team);
    const IMessagePtr message = team->FindMessage(sid);
    QVERIFY(message);
    QSignalSpy finished(team.data(), &IConversation::deleteMessagesFinished);
    QSignalSpy failed(team.data(), &IConversation::deleteMessagesFailed);
    // The call is accepted even when the role does not allow the deletion. The decision is the
    // service's and arrives as one of the two signals.
    QVERIFY(team->DeleteMessages({ message }, forEverybody));
    if (!allowed) {
        QVERIFY(failed.wait());
        QCOMPARE(failed.at(0).at(0).toInt(), 403);
        // Nothing is removed ahead of the answer, so after a refusal both messages are still
        // there.
        QCOMPARE(team->GetLoadedCount(), 2);
        QVERIFY(!message->IsDeleted());
        return;
    }
    QVERIFY(finished.wait());
    const QString viewer = QStringLiteral("u-") + actor;
    // Picks a member other than the actor, to see what the deletion means for somebody else.
    const QString other =
        viewer == QLatin1String("u-bob") ? QStringLiteral("u-carol") : QStringLiteral("u-bob");
    if (forEverybody) {
        // Deleted for everybody, the message keeps its place in the chat: its text is emptied, and
        // the service hands it to others with type 13.
        QTRY_VERIFY(message->IsDeleted());
        QCOMPARE(message->GetText(), QString());
        QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), other)
                     .first()
                     .value(QStringLiteral("type"))
                     .toInt(),
            13);
    } else {
        QVERIFY(!team->FindMessage(sid) || team->GetLoadedCount() == 1);
        // Deleted for oneself, the message leaves the actor's list altogether, while the other
        // member still gets both.
        QCOMPARE(team->GetLoadedCount(), 1);
        QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), viewer).size(), 1);
        QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), other).size(), 2);
    }
}

// Two members give the same reaction to a third one's message. Equal reactions share one entry
// with a count, and the mine flag depends on who is looking.
void TestSending::reactionsAreCountedPerMember()
{
    const QString sid = m_service.PostText(
        QStringLiteral("c-team"), QStringLiteral("u-carol"), QStringLiteral("news"));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    const IMessagePtr message = mine->FindMessage(sid);
    const IMessagePtr hisCopy = his->FindMessage(sid);
    // The last argument removes the reaction when true and adds it when false.
    QVERIFY(mine->SendReaction(sid, QStringLiteral("👍"), false));
    QTRY_COMPARE(message->GetReactions().size(), 1);
    QVERIFY(message->GetReactions().first().mine);
    QTRY_COMPARE(hisCopy->GetReactions().size(), 1);
    QVERIFY(!hisCopy->GetReactions().first().mine);
    QVERIFY(his->SendReaction(sid, QStringLiteral("👍"), false));
    QTRY_COMPARE(message->GetReactions().first().count, 2);

    QSignalSpy details(hisCopy.data(), &IMessage::reactionsDetailsChanged);
    // The entries carry counts on their own. Who reacted is asked for separately and announced by
    // its own signal.
    QVERIFY(hisCopy->RequestReactionDetails());
    QVERIFY(details.wait());
    QCOMPARE(hisCopy->GetReactions().first().accounts,
        (QStringList { QStringLiteral("u-alice"), QStringLiteral("u-bob") }));

    QVERIFY(mine->SendReaction(sid, QStringLiteral("👍"), true));
    // Taking alice's reaction back leaves bob's, so the entry stays with a count of 1 and only her
    // mine flag goes. first() would fail if the entry had vanished.
    QTRY_COMPARE(message->GetReactions().first().count, 1);
    QVERIFY(!message->GetReactions().first().mine);
}

// Pins are followed from two sides: alice has the history loaded, carol does not. The lists change
// when the service reports the pin, so each check after a call waits for the signal or the list.
void TestSending::pinsFollowTheService()
{
    const QString first =
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("a"));
    const QString second =
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("b"));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr carol = SignIn(Carol(), QStringLiteral("carol"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr hers = WaitFor(carol, QStringLiteral("c-team")); // history not loaded
    QVERIFY(mine && hers);
    QSignalSpy added(mine.data(), &IConversation::pinnedMessageAdded);
    QSignalSpy hersAdded(hers.data(), &IConversation::pinnedMessageAdded);
    QVERIFY(mine->PinMessage(second, true, false));
    QVERIFY(added.wait());
    QCOMPARE(mine->GetPinnedMessages().size(), 1);
    // The pin refers to the conversation's own object, so a later change of that message shows in
    // the pinned list too.
    QCOMPARE(mine->GetPinnedMessages().first(), mine->FindMessage(second));
    // Carol has not loaded the history: the pinned message is fetched for her.
    QTRY_COMPARE(hersAdded.count(), 1);
    QCOMPARE(hers->GetPinnedMessages().first()->GetText(), QStringLiteral("b"));
    // The third argument is true this time, and the pin is followed by a chat event that becomes
    // the last message.
    QVERIFY(mine->PinMessage(first, true, true));
    QTRY_COMPARE(mine->GetPinnedMessages().size(), 2);
    QCOMPARE(mine->GetPinnedMessages().first()->GetText(), QStringLiteral("a"));
    // Announced with a chat event of the pin's kind, naming who pinned.
    QTRY_COMPARE(mine->GetLastMessage()->GetType(), 14);
    const auto event =
        qSharedPointerObjectCast<IChatEventPayload>(mine->GetLastMessage()->GetPayload());
    QVERIFY(event);
    QCOMPARE(event->GetEventKind(), 13);
    QCOMPARE(event->GetActorAccount(), QStringLiteral("u-alice"));

    QSignalSpy removed(mine.data(), &IConversation::pinnedMessageRemoved);
    // Two messages go in one call, yet the signal comes once for each.
    QVERIFY(mine->UnpinMessages({ first, second }));
    QTRY_COMPARE(removed.count(), 2);
    QVERIFY(mine->GetPinnedMessages().isEmpty());
    QTRY_VERIFY(hers->GetPinnedMessages().isEmpty());
    QVERIFY(m_service.PinnedSids(QStringLiteral("c-team")).isEmpty());
}

// Carol is a plain member of the team. The call itself returns true, as the role is checked by the
// service.
void TestSending::onlyManagersPinInAGroup()
{
    const QString sid =
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("a"));
    ISessionPtr carol = SignIn(Carol(), QStringLiteral("carol"));
    const IConversationPtr hers = Open(carol);
    QVERIFY(hers);
    QVERIFY(hers->PinMessage(sid, true, false));
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("messages.pin")), 1);
    // Waiting for the answer matters: the lists are empty before the request as well, so an
    // earlier check would prove nothing.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("messages.pin")), 1);
    QVERIFY(m_service.PinnedSids(QStringLiteral("c-team")).isEmpty());
    QVERIFY(hers->GetPinnedMessages().isEmpty());
}

// A draft lives in the message list but not in the order of real messages. It stays at the end
// whatever arrives or is sent, and does not count as the last message.
void TestSending::draftsStayLastAndGoAway()
{
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("a"));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const IMessagePtr lastBefore = team->GetLastMessage();
    const IMessagePtr draft =
        team->SetDraft(QStringLiteral("dra"), QString(), {}, {}, QDateTime(), {});
    QVERIFY(draft);
    QCOMPARE(draft->GetStatus(), 0);
    QCOMPARE(team->GetLoadedMessage(team->GetLoadedCount() - 1), draft);
    QCOMPARE(team->GetLastMessage(), lastBefore); // a draft is not the last message
    // Setting a draft again changes the existing one. The same object comes back, so the list
    // gains no second draft.
    QCOMPARE(team->SetDraft(QStringLiteral("draft"), QString(), {}, {}, QDateTime(), {}), draft);
    QCOMPARE(draft->GetText(), QStringLiteral("draft"));
    // New messages go in before the draft.
    m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("b"));
    // The three are "a", "b" and the draft.
    QTRY_COMPARE(team->GetLoadedCount(), 3);
    QCOMPARE(Texts(team), (QStringList { "a", "b", "draft" }));
    const IMessagePtr sent = team->SendMessage(QStringLiteral("c"), {}, {}, {});
    QCOMPARE(Texts(team), (QStringList { "a", "b", "c", "draft" }));
    QTRY_COMPARE(sent->GetStatus(), 3);
    // Checked again after the confirmation, since the sent message gets its sid then and must not
    // move past the draft.
    QCOMPARE(Texts(team), (QStringList { "a", "b", "c", "draft" }));

    QSignalSpy removed(team.data(), &IConversation::afterRemoveMessage);
    // An empty text removes the draft and returns null. The signal comes within the call.
    QVERIFY(!team->SetDraft(QString(), QString(), {}, {}, QDateTime(), {}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(Texts(team), (QStringList { "a", "b", "c" }));
}

// Answers a message in one chat, then forwards both question and answer to another. The reply must
// keep pointing at the original, and the forward must keep its first author.
void TestSending::repliesAndForwards()
{
    test::ConversationRecord other = Team();
    other.account = QStringLiteral("c-other");
    m_service.AddConversation(other);
    const QString sid = m_service.PostText(
        QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("question"));
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    const IConversationPtr target = WaitFor(alice, QStringLiteral("c-other"));
    QVERIFY(team && target && LoadLatest(target));
    const IMessagePtr question = team->FindMessage(sid);
    const IMessagePtr answer = team->SendMessage(QStringLiteral("answer"), {}, {}, question);
    // The quote is available at once, taken from the message passed in, before the service has
    // answered.
    QVERIFY(answer->GetReply());
    QCOMPARE(answer->GetReply()->GetText(), QStringLiteral("question"));
    QTRY_COMPARE(answer->GetStatus(), 3);
    QCOMPARE(answer->GetReply()->GetSid(), sid);
    // The service keeps the reply by the sid of the quoted message, checked here as carol would
    // receive it.
    QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-carol"))
                 .last()
                 .value(QStringLiteral("reply"))
                 .toObject()
                 .value(QStringLiteral("sid"))
                 .toString(),
        sid);
    // The quote is bob's own to bob only.
    for (const auto &[viewer, own] : { std::pair { QStringLiteral("u-bob"), true },
             std::pair { QStringLiteral("u-carol"), false },
             std::pair { QStringLiteral("u-alice"), false } })
        QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), viewer)
                     .last()
                     .value(QStringLiteral("reply"))
                     .toObject()
                     .value(QStringLiteral("outgoing"))
                     .toBool(),
            own);
    QVERIFY(!answer->GetReply()->IsOutgoing());

    QSignalSpy forwarded(target.data(), &IConversation::forwardMessagesFinished);
    QVERIFY(target->ForwardMessages({ question, answer }));
    QVERIFY(forwarded.wait());
    QTRY_COMPARE(target->GetLoadedCount(), 2);
    // The window keeps the order in which the messages were passed, so the question comes first.
    const IMessagePtr copy = target->GetLoadedMessage(0);
    QVERIFY(copy->IsForwarded());
    // The forward names bob as the author of the text, while the sender of the new message is
    // alice.
    QCOMPARE(copy->GetForwardAccount(), QStringLiteral("u-bob"));
    QCOMPARE(copy->GetSenderAccount(), QStringLiteral("u-alice"));
    QCOMPARE(copy->GetText(), QStringLiteral("question"));
    // An empty list is refused straight away and sends nothing.
    QVERIFY(!target->ForwardMessages({}));
}

// Alice makes a poll and both vote. The tally is checked on her copy, which has to follow bob's
// vote as well as her own.
void TestSending::pollsCountVotes()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    // A single option leaves nothing to choose, so no message is made.
    QVERIFY(!mine->SendPoll(
        QStringLiteral("Lunch?"), { PollOption { QStringLiteral("yes"), 0, false } }));
    // The options are passed with made-up votes, five of them and one marked as her own, to see
    // that they have no influence on the tally.
    const IMessagePtr poll = mine->SendPoll(QStringLiteral("Lunch?"),
        { PollOption { QStringLiteral("yes"), 5, true },
            PollOption { QStringLiteral("no"), 0, false } });
    QVERIFY(poll);
    QTRY_VERIFY(!poll->GetSid().isEmpty());
    QTRY_VERIFY(his->FindMessage(poll->GetSid()));
    // Votes go by the option's index, so 1 is "no".
    QVERIFY(his->VotePoll(poll->GetSid(), 1));
    // Fetched anew on each use, because an update may put a new payload in place of the one read
    // before.
    auto payload = [&] { return qSharedPointerObjectCast<IPollPayload>(poll->GetPayload()); };
    QTRY_COMPARE(payload()->GetVotedCount(), 1);
    // Counts come from the votes, never from what the sender put in.
    QCOMPARE(payload()->GetOptions().at(0).votes, 0);
    QCOMPARE(payload()->GetOptions().at(1).votes, 1);
    QVERIFY(!payload()->HasMyVote());
    QVERIFY(mine->VotePoll(poll->GetSid(), 0));
    QTRY_VERIFY(payload()->HasMyVote());
    // One vote each from bob and alice. The made-up five are not part of it.
    QCOMPARE(payload()->GetVotedCount(), 2);
}

// In a channel a plain member may read but not post. The refusal comes from the service, so the
// message first appears in carol's list and then turns to failed, like any other send that did not
// go through.
void TestSending::closedChannelsTakeOnlyManagersMessages()
{
    test::ConversationRecord channel;
    channel.account = QStringLiteral("c-channel");
    channel.channel = true;
    channel.roles = { { QStringLiteral("u-alice"), QStringLiteral("owner") },
        { QStringLiteral("u-carol"), QStringLiteral("member") } };
    m_service.AddConversation(channel);
    ISessionPtr carol = SignIn(Carol(), QStringLiteral("carol"));
    const IConversationPtr hers = WaitFor(carol, QStringLiteral("c-channel"));
    QVERIFY(hers && LoadLatest(hers));
    const IMessagePtr message = hers->SendMessage(QStringLiteral("may I?"), {}, {}, {});
    QTRY_COMPARE(message->GetStatus(), 2);
    // Read through the owner's eyes, to show that nothing was stored for anyone else.
    QVERIFY(
        m_service.ChatMessages(QStringLiteral("c-channel"), QStringLiteral("u-alice")).isEmpty());
}

QTEST_GUILESS_MAIN(TestSending)
#include "tst_sending.moc"
