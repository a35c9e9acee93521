/*
 * Checks the chat messages that announce a meeting: what opening one leads to, and how its row
 * follows the meeting running in its chat. Each case signs in, posts the event to the fixture's
 * service, opens the chat and waits for the row. Conferences are then started or ended on the
 * service, and the effect is read from the list model's roles and signals. The message and the
 * conference share one key and session, so the model can match them.
 */
#include <QtTest/QtTest>

#include "messagefixture.h"

using namespace messagetest;
using Models::MessageListModel;

namespace {

const QString kMeetingRecord = QStringLiteral("rec-7");
// A key with characters that must stay inside its query value.
const QString kMeetingKey = QStringLiteral("key 1&x=2");
const QString kMeetingSession = QStringLiteral("s-1");
// The key has to arrive percent-encoded: key 1&x=2 becomes key%201%26x%3D2. Left as it is, its &
// would end the value and start a parameter named x.
const QString kMeetingLink =
    QStringLiteral("https://join.meet.example/?accessKey=key%201%26x%3D2&sessionId=s-1");
// Two days ago at noon, so that the day is not today's.
const QDateTime kMeetingPosted(QDate::currentDate().addDays(-2), QTime(12, 0));

/// Alice's chat event of the given kind (15: a meeting in the chat); its server id.
QString PostMeetingEvent(MessageFixture &f, const QString &chat, int kind = 15)
{
    // JSON numbers are doubles, which hold a present-day count of milliseconds exactly.
    return f.service.PostMessage(chat, MessageFixture::kAlice,
        QJsonObject { { QStringLiteral("type"), 14 },
            { QStringLiteral("time"), double(kMeetingPosted.toMSecsSinceEpoch()) },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("event"), kind },
                    { QStringLiteral("callRecordId"), kMeetingRecord },
                    { QStringLiteral("accessKey"), kMeetingKey },
                    { QStringLiteral("sessionId"), kMeetingSession } } } });
}

// Looks the row up by id on each call, since its index may change. With no such row the result is
// an invalid variant, which reads as false or as empty text, so the cases wait for the row first.
QVariant MeetingRoleOf(MessageFixture &f, const QString &sid, int role)
{
    const int row = f.model->getIndexById(sid);
    return row < 0 ? QVariant() : f.model->data(f.model->index(row), role);
}

// Polls while events are processed, for up to five seconds. Waiting for false succeeds at once if
// the meeting is not active yet, so that tells something only after true has been seen.
bool WaitMeetingActive(MessageFixture &f, const QString &sid, bool active)
{
    return QTest::qWaitFor(
        [&] {
            return MeetingRoleOf(f, sid, MessageListModel::VideoCallActiveRole).toBool() == active;
        },
        5000);
}

} // namespace

class TestVcsMessages : public QObject
{
    Q_OBJECT

private slots:
    void meetingMessageOpensTheMeetingOrItsRecord_data();
    void meetingMessageOpensTheMeetingOrItsRecord();
    void rowsFollowTheChatsOwnMeeting();
};

void TestVcsMessages::meetingMessageOpensTheMeetingOrItsRecord_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("expected");
    // The same running meeting is expected to open through a different signal in a one-to-one chat
    // than in a group.
    QTest::newRow("running, one to one") << MessageFixture::kPrivate << 15 << true << "video";
    QTest::newRow("running, group") << MessageFixture::kTeam << 15 << true << "chat video";
    QTest::newRow("over") << MessageFixture::kTeam << 15 << false << "call log";
    // Here a meeting is running but the event is of another kind, so opening the message must emit
    // none of the three signals.
    QTest::newRow("another event") << MessageFixture::kTeam << 3 << true << "none";
}

void TestVcsMessages::meetingMessageOpensTheMeetingOrItsRecord()
{
    QFETCH(QString, chat);
    QFETCH(int, kind);
    QFETCH(bool, running);
    QFETCH(QString, expected);
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString sid = PostMeetingEvent(f, chat, kind);
    QVERIFY(f.Open(chat));
    QVERIFY(QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000));
    if (running) {
        f.service.StartChatConference(chat, MessageFixture::kAlice, kMeetingKey, kMeetingSession);
        // The model learns of the conference asynchronously. Opening the message before that would
        // look like a meeting that is over and lead to the call log.
        QVERIFY(QTest::qWaitFor([&] { return !f.model->ChatVideoConferences().isEmpty(); }, 5000));
    }
    QSignalSpy video(f.model.get(), &MessageListModel::openVideoLink);
    QSignalSpy chatVideo(f.model.get(), &MessageListModel::openChatVideoLink);
    QSignalSpy callLog(f.model.get(), &MessageListModel::openCallLog);

    f.model->openChatVcs(sid, f.model->getIndexById(sid));

    // Each signal is compared with the expected word, so exactly one may fire; "none" matches no
    // word and requires all three counts to be zero.
    QCOMPARE(video.count(), expected == QLatin1String("video") ? 1 : 0);
    QCOMPARE(chatVideo.count(), expected == QLatin1String("chat video") ? 1 : 0);
    QCOMPARE(callLog.count(), expected == QLatin1String("call log") ? 1 : 0);
    // The arguments are read only if the signal came, because first() must not be called on an
    // empty list.
    if (!video.isEmpty())
        QCOMPARE(video.first().first().toString(), kMeetingLink);
    if (!chatVideo.isEmpty())
        QCOMPARE(chatVideo.first(), (QVariantList { kMeetingLink, chat }));
    if (!callLog.isEmpty()) {
        QCOMPARE(callLog.first().first().toString(), kMeetingRecord);
        // The date has to be the message's own. As it was posted two days ago, passing today's
        // date would fail here.
        QCOMPARE(callLog.first().last().toDate(), kMeetingPosted.date());
    }
}

void TestVcsMessages::rowsFollowTheChatsOwnMeeting()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString sid = PostMeetingEvent(f, MessageFixture::kTeam);
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000));
    QCOMPARE(
        MeetingRoleOf(f, sid, MessageListModel::TypeRole).toInt(), int(MessageKind::ChatVideoCall));
    QCOMPARE(MeetingRoleOf(f, sid, MessageListModel::VideoCallActiveRole).toBool(), false);
    QSignalSpy chatVideo(f.model.get(), &MessageListModel::openChatVideoLink);
    // Called without a message, this opens the chat's running meeting; with none running it must
    // emit nothing.
    f.model->openChatVcs();
    QCOMPARE(chatVideo.count(), 0);

    // The same session in another chat is not this chat's meeting.
    f.service.StartChatConference(
        MessageFixture::kPrivate, MessageFixture::kAlice, kMeetingKey, kMeetingSession);
    // Nothing should change, so there is no condition to wait for; the fixed pause gives a wrong
    // update time to arrive.
    QTest::qWait(200);
    QCOMPARE(MeetingRoleOf(f, sid, MessageListModel::VideoCallActiveRole).toBool(), false);
    QVERIFY(f.model->ChatVideoConferences().isEmpty());

    f.service.StartChatConference(
        MessageFixture::kTeam, MessageFixture::kAlice, kMeetingKey, kMeetingSession);
    QVERIFY(WaitMeetingActive(f, sid, true));
    const auto meetings = f.model->ChatVideoConferences();
    QCOMPARE(meetings.size(), 1);
    // The expected text comes from the start time the model holds for the conference, in local
    // time, and not from the message, which was posted at noon two days earlier.
    const QString started = QDateTime::fromMSecsSinceEpoch(meetings.first().startTime)
                                .toLocalTime()
                                .toString(QStringLiteral("HH:mm"));
    QCOMPARE(MeetingRoleOf(f, sid, MessageListModel::VideoCallTimeRole).toString(), started);
    f.model->openChatVcs();
    // The spy has been watching since before the first call, so a count of one covers both calls
    // and the conference updates between them.
    QCOMPARE(chatVideo.count(), 1);
    QCOMPARE(chatVideo.first(), (QVariantList { kMeetingLink, MessageFixture::kTeam }));

    f.service.EndChatConference(MessageFixture::kTeam);
    QVERIFY(WaitMeetingActive(f, sid, false));
    // Once the meeting ends, the row loses its start time along with its active state.
    QCOMPARE(MeetingRoleOf(f, sid, MessageListModel::VideoCallTimeRole).toString(), QString());
}

QTEST_MAIN(TestVcsMessages)
#include "tst_vcsmessages.moc"
