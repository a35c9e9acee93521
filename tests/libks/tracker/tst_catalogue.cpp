#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "libks/tracker/helper/helper.h"
#include "libks/tracker/implementer.h"
#include "recordingtracker.h"
#include "settings/appsettings/appsettings.h"

using ks::tracker::Implementer;
namespace helper = ks::tracker::helper;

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
    void listingSpeed_data();
    void listingSpeed();
    void statsWithoutService();

private:
    QString SettingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<helper::MilestoneCounters> m_counters;
    std::unique_ptr<RecordingTrackerService> m_service;
};

void TestCatalogue::init()
{
    QFile::remove(SettingsFile());
    m_settings = std::make_unique<AppSettings>(SettingsFile(), QString(), QString());
    m_counters = std::make_unique<helper::MilestoneCounters>(m_settings.get());
    helper::SetMilestoneCounters(m_counters.get());
    m_service = std::make_unique<RecordingTrackerService>();
    Implementer::Instance().ClearQueues();
    Implementer::Instance().Bind(m_service.get());
}

void TestCatalogue::cleanup()
{
    helper::SetMilestoneCounters(nullptr);
    m_counters.reset();
    m_service.reset();
    m_settings.reset();
}

void TestCatalogue::everyFifthPrivateMessage()
{
    for (int i = 0; i < 12; ++i)
        helper::SendingPrivateMessage();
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
    QCOMPARE(stored(), 4);
}

void TestCatalogue::receiving_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("mention");
    QTest::addColumn<QStringList>("fiveTimes");
    const int text = int(helper::ReceivedKind::Text);
    const int file = int(helper::ReceivedKind::File);
    QTest::newRow("private text") << false << false << text << false
                                  << QStringList { "event:receiving|receivePrivateMsg" };
    QTest::newRow("group text with mention")
        << true << false << text << true
        << QStringList { 4, "event:receiving|receiveGroupMsgMention" } +
            QStringList { "event:receiving|receiveGroupMsg_5",
                "event:receiving|receiveGroupMsgMention" };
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

void TestCatalogue::listingSpeed_data()
{
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<QJsonObject>("record");
    QTest::newRow("no delay") << qint64(0)
                              << QJsonObject { { "event_type", "calls" }, { "value", 35 } };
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
    QCOMPARE(m_service->stats.first(), record);
}

void TestCatalogue::statsWithoutService()
{
    m_service.reset();
    QTest::ignoreMessage(QtWarningMsg, "Tracker: failed to send stats, tracker is nullptr");
    helper::SendStats(QStringLiteral("onboardingView"), QJsonObject(), false);
}

QTEST_MAIN(TestCatalogue)

#include "tst_catalogue.moc"
