/*
 * Checks the free helper functions behind the call card, mostly table-driven: each slot ending in
 * _data supplies the rows for the slot of the same name. Small builders keep the rows readable by
 * turning words into audio devices, "type:number" strings into contact numbers, and a size into a
 * call history. In that history the index of an entry shows up in its context, call id, address
 * and number, so an expected result can be worked out from the index alone.
 */
#include <QtCore/QUrl>
#include <QtTest/QTest>

#include "callhistoryfixture.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/extranumberscontact.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/icallglue.h"
#include "libks/fakeengine.h"
#include "phonescripted/scriptedcall.h"

using namespace ks::gui::callcard;

namespace {

// A device whose two mute-state flags the test sets.
class FlaggedDevice final : public fakeengine::FakeAudioDeviceBase<ks::phone::IAudioDevice>
{
public:
    // The base receives a newly created info object, which the body then fills, so two devices
    // never share a name or a volume.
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
    // Gives a null pointer, so this device serves only code that has no need of a copy.
    ks::phone::IDevicePtr Clone() override { return {}; }

private:
    bool m_flagA;
    bool m_flagB;
};

using DevicePtr = QSharedPointer<ks::phone::IAudioDevice>;

// Translates a word from a data row into a device. A word that is not listed, such as "fine",
// falls through to the last line and gives a working device.
DevicePtr Device(const QString &kind, const QString &name = QStringLiteral("Headset"))
{
    // No device object at all, as opposed to the next case.
    if (kind == QLatin1String("missing"))
        return {};
    // A real object that carries the name "null device". It ignores the name argument, because the
    // name is what sets it apart; the "both missing" row expects it to be reported as not
    // connected, just like a null pointer.
    if (kind == QLatin1String("null"))
        return DevicePtr(new FlaggedDevice(QStringLiteral("null device"), 1.0, false, false));
    if (kind == QLatin1String("silent"))
        return DevicePtr(new FlaggedDevice(name, 0.0, false, false));
    if (kind == QLatin1String("muted"))
        return DevicePtr(new FlaggedDevice(name, 0.5, true, false));
    // Differs from "muted" only in the second flag. The rows expect a warning for the first flag
    // alone and none when both are set.
    if (kind == QLatin1String("both flags"))
        return DevicePtr(new FlaggedDevice(name, 0.5, true, true));
    // The volume is 0.000001, just above zero, and the "both fine" row expects no warning for it.
    // A helper that rounded the volume or compared it with a coarse threshold would fail there.
    return DevicePtr(new FlaggedDevice(name, 1e-6, false, false));
}

// The warnings are compared character for character, so a change of wording in the helper has to
// be repeated in these constants.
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

/// The interface's call glue as far as the helpers reach it.
struct RecordingGlue final : ICallGlue
{
    // Keeps every request, including one with an empty number, so a test can tell "called with
    // nothing" from "not called".
    QStringList callbacks;
    void makeCallback(const QString &number) override { callbacks.append(number); }
};

/// Numbers written "type:number", the type a contact-number type.
ks::addressbook::IContactNumberList Numbers(const QStringList &typed)
{
    ks::addressbook::IContactNumberList numbers;
    // Splits at the first colon only: "9:skype:bob" becomes type 9 with the number "skype:bob",
    // since the second section call takes everything from field 1 to the end.
    for (const QString &entry : typed)
        numbers.append(ks::addressbook::CreateContactNumber(
            entry.section(QLatin1Char(':'), 1), entry.section(QLatin1Char(':'), 0, 0).toInt()));
    return numbers;
}

class TestCallCardHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix an order of precedence: the video flag, then a conference id, then the
    // direction. Direction 1 with the video flag and "conf-7" gives "vcnf", and without the flag
    // "acnf"; only with neither does the direction decide.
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

    // The overload that takes a call must accept a null pointer and answer with an empty string.
    void directionCodeOfNoCall() { QVERIFY(GetCallDirectionCode(nullptr).isEmpty()); }

    void videoConferenceText_data()
    {
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("text");
        // Four texts cover six combinations: 2230 and 2231 share a text, 2232 has its own, and the
        // paid flag chooses between sending the user to the administrator and offering a link.
        const QString notInProduct = QStringLiteral(
            "Услуга \"Видеоконференция\" недоступна на вашей версии продукта. Обратитесь к "
            "администратору");
        const QString notConnected = QStringLiteral(
            "На текущий момент услуга \"Видеоконференция\" не подключена. Для подключения "
            "услуги обратитесь к администратору");
        const QString upgrade = QStringLiteral(
            "Услуга \"Видеоконференция\" недоступна на вашей версии продукта. Для подключения "
            "услуги <a href=\"https://my.example.test\">перейдите</a> на более высокий тариф.");
        // The address is the base passed by the test with a path added, whereas the upgrade text
        // links to the base itself. Another base in the call below would need both texts changed.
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
        // A code outside the three gives an empty text whatever the flag says; the caller has to
        // supply a message of its own.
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
        // The speaker is missing here, yet only the microphone is reported, because the third
        // column limits the check to it.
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
        // The list starts with a leftover entry to show that the helper replaces the contents
        // instead of appending. In the "both fine" row it must come back empty.
        QStringList result { QStringLiteral("stale") };
        GetAudioWarnings(result, microphoneOnly, Device(microphone), Device(speaker));
        QCOMPARE(result, warnings);
    }

    // History for the look-ups: entry i (newest first) has context 1000 + i and call id i;
    // entry 1 is outgoing to a "fmc:" address, entry 3 an outgoing conference.
    static ks::chat::IMessagePtrList History(int size)
    {
        ks::chat::IMessagePtrList history;
        for (int i = 0; i < size; ++i) {
            callhistory::CallSpec spec;
            spec.sid = QStringLiteral("s%1").arg(i);
            // A higher index means an older call, which makes the list newest first, the order the
            // look-ups depend on.
            spec.minutesBefore = i;
            spec.contextId = 1000 + i;
            // Entry 50 exists only in a history of more than 50 entries: History(60) has it,
            // History(45) does not.
            spec.outgoing = i == 1 || i == 3 || i == 50;
            spec.extra.insert(QStringLiteral("callId"), i);
            if (i == 3)
                spec.extra.insert(QStringLiteral("conference"), true);
            // The index is appended to a fixed prefix, so entry 1 has the number "74950001" and
            // entry 50 "749500050", one digit longer.
            spec.extra.insert(QStringLiteral("remote"),
                QJsonObject { { QStringLiteral("address"),
                                  i == 1 ? QStringLiteral("fmc:79161234567")
                                         : QStringLiteral("sip:%1@pbx.invalid").arg(i) },
                    { QStringLiteral("number"), QStringLiteral("7495000%1").arg(i) } });
            history.append(callhistory::MakeCall(spec));
        }
        return history;
    }

    // The rows sit on both sides of the limit: index 39 is the fortieth entry and is found, index
    // 40 is the forty-first and is not, although the history holds 45. Call id 0 is both the real
    // id of entry 0 and the answer for "not found"; the remote column tells the two apart.
    void callLookupsScanTheNewestEntries_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<int>("callId");
        QTest::newRow("newest") << "1000"
                                << "0@pbx.invalid" << 0;
        QTest::newRow("fmc prefix removed") << "1001"
                                            << "79161234567" << 1;
        QTest::newRow("fortieth") << "1039"
                                  << "39@pbx.invalid" << 39;
        QTest::newRow("older than the forty newest") << "1040"
                                                     << "" << 0;
        QTest::newRow("unknown context") << "77"
                                         << "" << 0;
        QTest::newRow("not a number") << "abc"
                                      << "" << 0;
    }
    void callLookupsScanTheNewestEntries()
    {
        QFETCH(QString, context);
        QFETCH(QString, remote);
        QFETCH(int, callId);
        ks::phone::scripted::ScriptedCall call;
        call.contextId = context;
        const auto history = History(45);
        const auto parties = GetCallParties(&call, history, QStringLiteral("me@sip.invalid"));
        // When no entry matches, the own address is left empty too, so a caller never gets half a
        // pair.
        QCOMPARE(parties.first, remote.isEmpty() ? QString() : QStringLiteral("me@sip.invalid"));
        QCOMPARE(parties.second, remote);
        QCOMPARE(GetCallIdOfPhoneCall(&call, history), callId);
        // A null call gives the same answer as an unknown one.
        QCOMPARE(GetCallIdOfPhoneCall(nullptr, history), 0);
        QVERIFY(GetCallParties(nullptr, history, QStringLiteral("me")).first.isEmpty());
    }

    void callbackForAContact_data()
    {
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QStringList>("further");
        QTest::addColumn<QString>("number");
        QTest::newRow("first phone")
            << QStringList { "2:+79001234567", "1:101" } << QStringList {} << "+79001234567";
        // Types 9 and 11 are skipped even though they stand first, and the search goes on to type
        // 1.
        QTest::newRow("skype and e-mail passed over")
            << QStringList { "9:skype:bob", "11:bob@example.org", "1:101" } << QStringList {}
            << "101";
        QTest::newRow("a further number after the phones")
            << QStringList { "9:skype:bob" } << QStringList { "1:7001" } << "7001";
        QTest::newRow("phones before further numbers")
            << QStringList { "1:101" } << QStringList { "2:7001" } << "101";
        // The glue is still called, once, with an empty number: the expected list holds one empty
        // string and is not itself empty.
        QTest::newRow("nothing to call back on: empty")
            << QStringList { "11:bob@example.org" } << QStringList {} << "";
    }
    void callbackForAContact()
    {
        QFETCH(QStringList, phones);
        QFETCH(QStringList, further);
        QFETCH(QString, number);
        const auto contact = QSharedPointer<abtest::ExtraNumbersContact>::create();
        for (const auto &phone : Numbers(phones))
            QVERIFY(contact->AddPhoneNumber(phone));
        // The further numbers are set directly on the contact, apart from the phones added above,
        // so the rows can test which of the two sources is searched first.
        contact->m_extra = Numbers(further);
        RecordingGlue glue;
        RequestCallback(contact, &glue);
        QCOMPARE(glue.callbacks, QStringList { number });
        // A null contact and a null glue are each ignored, so the count stays at the one request
        // made above.
        RequestCallback({}, &glue);
        RequestCallback(contact, nullptr);
        QCOMPARE(glue.callbacks.size(), 1);
    }

    void lastOutgoingNumber()
    {
        // Sixty entries, so that outgoing entry 50 is present along with entries 1 and 3.
        const auto history = History(60);
        QCOMPARE(GetLastOutgoingNumber(history), QStringLiteral("74950001"));
        // The newest outgoing call is a conference: nothing, even with an older plain one.
        QVERIFY(GetLastOutgoingNumber(history.mid(2)).isEmpty());
        // The next outgoing call is not among the forty newest.
        QVERIFY(GetLastOutgoingNumber(history.mid(4)).isEmpty());
        // The limit of forty counts from the start of the list passed in. Without the first 20
        // entries, entry 50 sits at index 30 and is found; without the first 4 it sits at index 46
        // and is not.
        QCOMPARE(GetLastOutgoingNumber(history.mid(20)), QStringLiteral("749500050"));
        QVERIFY(GetLastOutgoingNumber({}).isEmpty());
    }
};

} // namespace

QTEST_MAIN(TestCallCardHelpers)

#include "tst_callcardhelpers.moc"
