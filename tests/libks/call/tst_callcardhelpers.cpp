#include <QtCore/QUrl>
#include <QtTest/QTest>

#include "libks/call/callcardhelpers.h"
#include "libks/fakeengine.h"

using namespace ks::gui::callcard;

namespace {

// A device whose two mute-state flags the test sets.
class FlaggedDevice final : public fakeengine::FakeAudioDeviceBase<ks::phone::IAudioDevice>
{
public:
    FlaggedDevice(const QString &name, double volume, bool flagA, bool flagB)
        : FakeAudioDeviceBase(fakeengine::DeviceInfoPtr::create())
        , m_flagA(flagA)
        , m_flagB(flagB)
    {
        m_info->name = name;
        m_info->volume = volume;
    }
    bool QueryAudioFlagA() override { return m_flagA; }
    bool QueryAudioFlagB() override { return m_flagB; }
    ks::phone::IDevicePtr Clone() override { return {}; }

private:
    bool m_flagA;
    bool m_flagB;
};

using DevicePtr = QSharedPointer<ks::phone::IAudioDevice>;

DevicePtr Device(const QString &kind, const QString &name = QStringLiteral("Headset"))
{
    if (kind == QLatin1String("missing"))
        return {};
    if (kind == QLatin1String("null"))
        return DevicePtr(new FlaggedDevice(QStringLiteral("null device"), 1.0, false, false));
    if (kind == QLatin1String("silent"))
        return DevicePtr(new FlaggedDevice(name, 0.0, false, false));
    if (kind == QLatin1String("muted"))
        return DevicePtr(new FlaggedDevice(name, 0.5, true, false));
    if (kind == QLatin1String("both flags"))
        return DevicePtr(new FlaggedDevice(name, 0.5, true, true));
    return DevicePtr(new FlaggedDevice(name, 1e-6, false, false));
}

const QString kNoMic =
    QStringLiteral("Внимание! Устройство Микрофон не подключено. Собеседник вас не услышит.");
const QString kQuietMic =
    QStringLiteral("Внимание! Уровень громкости микрофона в настройках приложения или "
                   "компьютера установлен на минимуме. Собеседник вас не услышит.");
const QString kNoSpeaker = QStringLiteral(
    "Внимание! Устройство Динамик вывода голоса не подключено. Вы не услышите собеседника.");
const QString kQuietSpeaker =
    QStringLiteral("Внимание! Уровень динамиков в настройках приложения или компьютера "
                   "установлен на минимуме. Вы не услышите собеседника.");

class TestCallCardHelpers : public QObject
{
    Q_OBJECT

private slots:
    void directionCode_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("conference");
        QTest::addColumn<QString>("code");
        QTest::newRow("incoming") << 1 << false << QString() << "in";
        QTest::newRow("outgoing") << 2 << false << QString() << "out";
        QTest::newRow("unknown direction counts as outgoing") << 0 << false << QString() << "out";
        QTest::newRow("audio conference") << 1 << false << "conf-7"
                                          << "acnf";
        QTest::newRow("video conference wins") << 1 << true << "conf-7"
                                               << "vcnf";
    }
    void directionCode()
    {
        QFETCH(int, direction);
        QFETCH(bool, video);
        QFETCH(QString, conference);
        QFETCH(QString, code);
        QCOMPARE(GetCallDirectionCode(direction, video, conference), code);
    }

    void directionCodeOfNoCall() { QVERIFY(GetCallDirectionCode(nullptr).isEmpty()); }

    void videoConferenceText_data()
    {
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("text");
        const QString notInProduct = QStringLiteral(
            "Услуга \"Видеоконференция\" недоступна на вашей версии продукта. Обратитесь к "
            "администратору");
        const QString notConnected = QStringLiteral(
            "На текущий момент услуга \"Видеоконференция\" не подключена. Для подключения "
            "услуги обратитесь к администратору");
        const QString upgrade = QStringLiteral(
            "Услуга \"Видеоконференция\" недоступна на вашей версии продукта. Для подключения "
            "услуги <a href=\"https://my.example.test\">перейдите</a> на более высокий тариф.");
        const QString connect = QStringLiteral(
            "На текущий момент услуга \"Видеоконференция\" не подключена. Для подключения услуги "
            "перейдите в <a href=\"https://my.example.test/conference/videoconferencing\">Личный "
            "Кабинет</a>");
        QTest::newRow("2230 without right") << 2230u << false << notInProduct;
        QTest::newRow("2231 without right") << 2231u << false << notInProduct;
        QTest::newRow("2232 without right") << 2232u << false << notConnected;
        QTest::newRow("2230 with right") << 2230u << true << upgrade;
        QTest::newRow("2231 with right") << 2231u << true << upgrade;
        QTest::newRow("2232 with right") << 2232u << true << connect;
        QTest::newRow("other code") << 2233u << true << QString();
        QTest::newRow("other code without right") << 0u << false << QString();
    }
    void videoConferenceText()
    {
        QFETCH(unsigned, code);
        QFETCH(bool, paid);
        QFETCH(QString, text);
        QCOMPARE(GetVideoConferenceUnavailableText(
                     code, paid, QUrl(QStringLiteral("https://my.example.test"))),
            text);
    }

    void audioWarnings_data()
    {
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<bool>("microphoneOnly");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("both fine") << "fine"
                                   << "fine" << false << QStringList();
        QTest::newRow("both missing") << "missing"
                                      << "null" << false << QStringList { kNoMic, kNoSpeaker };
        QTest::newRow("microphone only ignores speaker")
            << "silent"
            << "missing" << true << QStringList { kQuietMic };
        QTest::newRow("muted microphone") << "muted"
                                          << "fine" << false << QStringList { kQuietMic };
        QTest::newRow("both mute flags are not muted") << "both flags"
                                                       << "both flags" << false << QStringList();
        QTest::newRow("silent speaker") << "fine"
                                        << "silent" << false << QStringList { kQuietSpeaker };
    }
    void audioWarnings()
    {
        QFETCH(QString, microphone);
        QFETCH(QString, speaker);
        QFETCH(bool, microphoneOnly);
        QFETCH(QStringList, warnings);
        QStringList result { QStringLiteral("stale") };
        GetAudioWarnings(result, microphoneOnly, Device(microphone), Device(speaker));
        QCOMPARE(result, warnings);
    }
};

} // namespace

QTEST_MAIN(TestCallCardHelpers)

#include "tst_callcardhelpers.moc"
