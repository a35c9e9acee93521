/*
 * Checks which analytics events the tracker helpers send for messages, calls and listing times,
 * and at which counts. The helpers work through process-wide objects: the milestone counters, the
 * summed call durations and the Implementer that passes events to a service. The init slot
 * therefore gives each test a new settings file, empty sums and a recording service, and cleanup
 * detaches the counters before destroying them. A test then calls a helper a set number of times
 * and compares what the recording service received.
 */
#include <QtCore/QJsonArray>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "kschat/imessage.h"
#include "libks/tracker/helper/callmilestones.h"
#include "libks/tracker/helper/helper.h"
#include "libks/tracker/implementer.h"
#include "phonescripted/scriptedcall.h"
#include "recordingtracker.h"
#include "settings/appsettings/appsettings.h"
#include "support/capturinglogger.h"

using ks::tracker::Implementer;
namespace helper = ks::tracker::helper;

namespace {

/// The remote party of a call, as the milestones read it: its address only.
class PartyContext : public common::contact::IContactContext
{
public:
    explicit PartyContext(const QString &address)
        : m_address(address)
    {
    }
    QImage &Avatar(QImage &image) const override { return image; }
    bool HasContact() const override { return false; }
    QString DisplayName() const override { return m_address; }
    QString DialString() const override { return m_address; }
    QString DisplayString() const override { return m_address; }
    int NumberType() const override { return 0; }
    QString Name() const override { return {}; }
    QString Ringtone() const override { return {}; }
    QString Address() const override { return m_address; }
    QString Number() const override { return m_address; }
    QString Domain() const override { return {}; }
    QString Extension() const override { return {}; }

private:
    QString m_address;
};

// A scripted call with settable values for what the milestones ask about: direction, duration,
// remote address, video and link. Direction 1 is used for incoming calls and 2 for outgoing ones.
class MilestoneCall : public ks::phone::scripted::ScriptedCall
{
public:
    bool video = false;
    QString link;

    MilestoneCall(int callDirection, const QString &address, int seconds = 0)
    {
        direction = callDirection;
        duration = seconds;
        contact = QSharedPointer<PartyContext>::create(address);
    }
    bool IsVideoCall() const override { return video; }
    // The helpers read the link of a meeting from this value. When it is empty, the call counts as
    // one without a link.
    QString GetUserAgentInfo3() const override { return link; }
};

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyFifthPrivateMessage();
    void countersReachTheFileOnceASecond();
    void receiving_data();
    void receiving();
    void receivedChatMessages_data();
    void receivedChatMessages();
    void listingSpeed_data();
    void listingSpeed();
    void statsWithoutService();
    void callType_data();
    void callType();
    void everyFifthInternalCallCarriesItsDurations();
    void everyTenthAnsweredCall();
    void videoCalls_data();
    void videoCalls();

private:
    QString SettingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir m_dir;
    // The counters get a plain pointer to these settings. The order of declaration keeps the
    // settings alive longer, as members are destroyed from the last to the first.
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<helper::MilestoneCounters> m_counters;
    std::unique_ptr<RecordingTrackerService> m_service;
};

void TestCatalogue::init()
{
    // The path is the same for every test of the run, so the old file has to go before the
    // settings open it. Otherwise the counts would continue from the previous test.
    QFile::remove(SettingsFile());
    m_settings = std::make_unique<AppSettings>(SettingsFile(), QString(), QString());
    m_counters = std::make_unique<helper::MilestoneCounters>(m_settings.get());
    helper::SetMilestoneCounters(m_counters.get());
    // The sums live in a singleton and outlast a test, so seconds left there would be added to the
    // next milestone's value.
    helper::CallDurations::Instance().Clear();
    m_service = std::make_unique<RecordingTrackerService>();
    // Emptied before the new service is bound, so that nothing queued earlier can show up in its
    // list.
    Implementer::Instance().ClearQueues();
    Implementer::Instance().Bind(m_service.get());
}

void TestCatalogue::cleanup()
{
    helper::SetMilestoneCounters(nullptr);
    // The counters write their pending values when they go, so they must be destroyed while the
    // settings still exist.
    m_counters.reset();
    m_service.reset();
    m_settings.reset();
}

void TestCatalogue::everyFifthPrivateMessage()
{
    for (int i = 0; i < 12; ++i)
        helper::SendingPrivateMessage();
    // Twelve messages pass the milestone at the fifth and the tenth. The two left over send
    // nothing.
    QCOMPARE(m_service->received,
        (QStringList { "event:sending|sendPrivateMsg_5", "event:sending|sendPrivateMsg_5" }));
    helper::HistoryVisibility(false);
    QCOMPARE(m_service->received.last(),
        QStringLiteral("event:HistoryVisibility|disable_old_msg_visibility"));
}

void TestCatalogue::countersReachTheFileOnceASecond()
{
    helper::SendingPrivateMessage();
    helper::SendingPrivateMessage();
    helper::SendingPrivateMessage();
    // Opens the file anew at each call and reads the stored number instead of asking the counters.
    // A key not yet written reads as 0.
    const auto stored = [this] {
        return QSettings(SettingsFile(), QSettings::IniFormat)
            .value(QStringLiteral("Analytics/SendPrivateMsg"))
            .toInt();
    };
    QCOMPARE(stored(), 0); // not written yet: one write covers the burst
    QTRY_COMPARE(stored(), 3);

    // What is pending when the counters go is written then.
    helper::SendingPrivateMessage();
    m_counters.reset();
    // The three stored before and the one still pending make 4, and no waiting is allowed here
    // because the write has to happen during the reset.
    QCOMPARE(stored(), 4);
}

void TestCatalogue::receiving_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("mention");
    // The whole list expected after five equal messages, so a row shows both what is sent each
    // time and what is sent only at the fifth.
    QTest::addColumn<QStringList>("fiveTimes");
    const int text = int(helper::ReceivedKind::Text);
    const int file = int(helper::ReceivedKind::File);
    QTest::newRow("private text") << false << false << text << false
                                  << QStringList { "event:receiving|receivePrivateMsg" };
    // A mention is reported for every message and the group count only at the fifth, where it
    // comes first. That makes six lines: four mentions, the milestone and the last mention.
    QTest::newRow("group text with mention")
        << true << false << text << true
        << QStringList { 4, "event:receiving|receiveGroupMsgMention" } +
            QStringList { "event:receiving|receiveGroupMsg_5",
                "event:receiving|receiveGroupMsgMention" };
    // Channel messages have no milestone: five messages give five events. The group flag is set as
    // well, so the channel flag has to win.
    QTest::newRow("channel text") << true << true << text << false
                                  << QStringList(5, "event:receiving|receiveChannelMsg");
    QTest::newRow("group file") << true << false << file << false
                                << QStringList(5, "event:receiving|receiveGroupFile");
    QTest::newRow("other") << false << false << int(helper::ReceivedKind::Other) << false
                           << QStringList();
}

void TestCatalogue::receiving()
{
    QFETCH(bool, group);
    QFETCH(bool, channel);
    QFETCH(int, kind);
    QFETCH(bool, mention);
    QFETCH(QStringList, fiveTimes);
    for (int i = 0; i < 5; ++i)
        helper::ReceiveMessage(group, channel, helper::ReceivedKind(kind), mention);
    QCOMPARE(m_service->received, fiveTimes);
}

// Which chat messages count: delivered incoming ones of one-to-one and group conversations.
void TestCatalogue::receivedChatMessages_data()
{
    QTest::addColumn<int>("conversationKind");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<QStringList>("fiveTimes");
    // The base message that counts: type 8 is a text and status 4 a delivered one. The rows below
    // change one property of a copy, and this object stays as it is.
    const QJsonObject text { { "type", 8 }, { "status", 4 }, { "text", "hi" } };
    QJsonObject outgoing = text;
    outgoing.insert("outgoing", true);
    QJsonObject sent = text;
    sent.insert("status", 3);
    // A mention addressed to everybody counts like a personal one, so this row expects the same
    // six lines as a group text with a mention.
    QJsonObject toAll = text;
    toAll.insert("mentions",
        QJsonArray {
            QJsonObject { { "account", "__all__" }, { "position", 0 }, { "length", 2 } } });
    QTest::newRow("private text") << 2 << false << text
                                  << QStringList { "event:receiving|receivePrivateMsg" };
    QTest::newRow("own message") << 1 << false << outgoing << QStringList();
    QTest::newRow("not delivered yet") << 2 << false << sent << QStringList();
    QTest::newRow("group text to all")
        << 1 << false << toAll
        << QStringList { 4, "event:receiving|receiveGroupMsgMention" } +
            QStringList { "event:receiving|receiveGroupMsg_5",
                "event:receiving|receiveGroupMsgMention" };
    QTest::newRow("voice") << 1 << false << QJsonObject { { "type", 10 }, { "status", 4 } }
                           << QStringList(5, "event:receiving|receiveVoice");
    // An image is reported as a file, and the channel flag chooses the channel's event over the
    // group's.
    QTest::newRow("image in a channel")
        << 1 << true << QJsonObject { { "type", 6 }, { "status", 4 } }
        << QStringList(5, "event:receiving|receiveChannelFile");
    QTest::newRow("sms conversation") << 3 << false << text << QStringList();
    QTest::newRow("poll") << 2 << false << QJsonObject { { "type", 11 }, { "status", 4 } }
                          << QStringList();
}

void TestCatalogue::receivedChatMessages()
{
    QFETCH(int, conversationKind);
    QFETCH(bool, channel);
    QFETCH(QJsonObject, message);
    QFETCH(QStringList, fiveTimes);
    // Added here for all rows, so that the table holds only the properties that decide the
    // outcome.
    message.insert("sid", "100");
    message.insert("time", 1700000000000.0);
    const ks::chat::IMessagePtr received = ks::chat::CreateMessageFromJson(message);
    for (int i = 0; i < 5; ++i)
        helper::SendEventReceiveMessage(conversationKind, channel, received);
    // A null conversation must be ignored: the comparison below would fail on one extra line.
    helper::SendEventReceiveMessage(ks::chat::IConversationPtr(), received);
    QCOMPARE(m_service->received, fiveTimes);
}

void TestCatalogue::listingSpeed_data()
{
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<QJsonObject>("record");
    QTest::newRow("no delay") << qint64(0)
                              << QJsonObject { { "event_type", "calls" }, { "value", 35 } };
    // The delay travels as JSON text inside a string, not as a nested object. A delay of 0 leaves
    // the key out altogether.
    QTest::newRow("delay") << qint64(120)
                           << QJsonObject { { "event_type", "calls" }, { "value", 35 },
                                  { "data", "{\"network_delay\":120}" } };
}

void TestCatalogue::listingSpeed()
{
    QFETCH(qint64, delay);
    QFETCH(QJsonObject, record);
    helper::SendStats(QStringLiteral("calls"), 35, delay);
    QCOMPARE(m_service->received, QStringList { "stat:listingSpeed" });
    // Compares the complete object, so an unexpected extra key fails the test as well.
    QCOMPARE(m_service->stats.first(), record);
}

void TestCatalogue::statsWithoutService()
{
    // Destroys the service that init has bound. The helper must notice its absence, log it and
    // return, and cleanup can reset the empty pointer again.
    m_service.reset();
    kstest::CapturingLogger logger;
    helper::SendStats(QStringLiteral("onboardingView"), QJsonObject(), false);
    QVERIFY(logger.contains(QStringLiteral("Tracker: failed to send stats, tracker is nullptr")));
}

void TestCatalogue::callType_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    // Five digits still make an internal number and six an external one, so these two rows hold
    // the limit between them.
    QTest::newRow("extension") << "12345" << int(helper::InternalCall);
    QTest::newRow("six digits") << "123456" << int(helper::ExternalCall);
    QTest::newRow("mobile") << "+7 (999) 111-22-33" << int(helper::ExternalCall);
    // An address at another SIP host counts as internal, whereas one at the service's own domain
    // gets no type and is left out of the counts.
    QTest::newRow("foreign SIP") << "bob@sip.example.org" << int(helper::InternalCall);
    QTest::newRow("own SIP account") << "1001@kavro.net" << int(helper::UnknownCall);
}

void TestCatalogue::callType()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QCOMPARE(helper::DetectCallType(address), type);
}

void TestCatalogue::everyFifthInternalCallCarriesItsDurations()
{
    // Four finished incoming internal calls of 10 s, an outgoing one that counts apart.
    for (int i = 0; i < 4; ++i) {
        // Follows the life of a call: it is counted when it is made and its seconds are added when
        // it ends. Four rounds leave a count of 4 and a sum of 40.
        MilestoneCall call(1, QStringLiteral("101"), 10);
        helper::SendEventMakeCall(&call);
        helper::UpdateCallDuration(&call);
    }
    MilestoneCall outgoing(2, QStringLiteral("102"), 7);
    helper::SendEventMakeCall(&outgoing);
    helper::UpdateCallDuration(&outgoing);
    QVERIFY(m_service->received.isEmpty());

    MilestoneCall fifth(1, QStringLiteral("101"), 3);
    helper::SendEventMakeCall(&fifth);
    QCOMPARE(m_service->received, QStringList { "event:receiving|incomingInternalCall_5" });
    // The value is the sum of the four calls before, 4 times 10. The outgoing 7 seconds are kept
    // apart, and the fifth call's own 3 are not yet added.
    QCOMPARE(m_service->events.first().value, QVariant(40));
    // The durations start again after the milestone.
    helper::UpdateCallDuration(&fifth);
    // Only the 3 seconds of the fifth call are there, which shows that the 40 already reported
    // were cleared.
    QCOMPARE(helper::CallDurations::Instance().Take(1, helper::InternalCall), 3);

    // A call to the own service's account counts nowhere.
    MilestoneCall own(1, QStringLiteral("1001@kavro.net"), 5);
    // Five rounds would reach a milestone if these calls were counted, so the unchanged size
    // proves that they are not.
    for (int i = 0; i < 5; ++i)
        helper::SendEventMakeCall(&own);
    QCOMPARE(m_service->received.size(), 1);
}

void TestCatalogue::everyTenthAnsweredCall()
{
    for (int i = 0; i < 9; ++i) {
        // A new object per round stands for a separate call. Nine calls of 20 seconds give the 180
        // expected with the tenth.
        MilestoneCall call(1, QStringLiteral("79991112233"), 20);
        helper::SendEventAnsweredCall(&call);
        helper::UpdateCallDuration(&call);
    }
    QVERIFY(m_service->received.isEmpty());
    // Has no duration, and the event goes out before any update, so the tenth call adds nothing to
    // the reported value.
    MilestoneCall tenth(1, QStringLiteral("79991112233"));
    helper::SendEventAnsweredCall(&tenth);
    QCOMPARE(m_service->received, QStringList { "event:receiving|receiveCall_10" });
    QCOMPARE(m_service->events.first().value, QVariant(180));
}

void TestCatalogue::videoCalls_data()
{
    QTest::addColumn<bool>("conference");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("usage");
    QTest::newRow("video call") << false << QString() << "vcs";
    QTest::newRow("group meeting") << true << QString() << "group_vcs";
    // The call is a conference too, so this row shows that a link takes precedence over the group
    // meeting.
    QTest::newRow("meeting by link") << true << "key-1"
                                     << "link";
}

void TestCatalogue::videoCalls()
{
    QFETCH(bool, conference);
    QFETCH(QString, link);
    QFETCH(QString, usage);
    MilestoneCall call(1, QStringLiteral("101"));
    call.video = true;
    call.videoConference = conference;
    call.link = link;
    helper::SendEventMakeCall(&call);
    // Answering a video call is no answered call of the milestone.
    for (int i = 0; i < 10; ++i)
        helper::SendEventAnsweredCall(&call);
    // Making the call sends an event and a usage record, and the first answer sends another such
    // pair. The lines from the nine further answers are not compared here.
    QCOMPARE(m_service->received.mid(0, 4),
        (QStringList { "event:vcs|vcs_incomingVideoCall", "stat:videoCallsUsage",
            "event:vcs|vcs_receiveVideoCall", "stat:videoCallsUsage" }));
    // Ten answers would be enough for the milestone of ordinary calls, so its absence shows that
    // video calls are kept out of that count.
    QVERIFY(!m_service->received.contains(QStringLiteral("event:receiving|receiveCall_10")));
    QCOMPARE(m_service->stats.first().value(QStringLiteral("vcs_event_type")).toString(), usage);
}

QTEST_MAIN(TestCatalogue)

#include "tst_catalogue.moc"
