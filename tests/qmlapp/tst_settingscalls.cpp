/*
 * Exercises the handler behind the calls page: which values it accepts, when they reach the
 * settings files and what it announces. A write becomes pending first; when the group it belongs
 * to is valid the group is saved, otherwise it stays pending with its error flags raised. Tests
 * therefore compare two views, the handler's properties for pending values and Stage::stored() for
 * what is on disk. Stage ties temporary settings, a facade and a recording context to one handler,
 * and the context logs the notices and events the handler asks for.
 */
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "models/glue/facade.h"
#include "qmlapp/settings/callspagehandler.h"
#include "recordingcontext.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/profilesettings/sippersonalsettings.h"

using QmlApp::CallsPageHandler;

namespace {

// One write of the page: a property and the value the page gives it.
using CallsPageWrite = std::pair<QByteArray, QVariant>;
using CallsPageWrites = QList<CallsPageWrite>;
// A key of a settings file as written on disk ("global:Sip/StaticPort").
using CallsPageStored = QMap<QString, QVariant>;

} // namespace

class TestSettingsCalls : public QObject
{
    Q_OBJECT

private:
    // Declaration order matters: the handler is destroyed first, then the context it points to,
    // then the facade and the settings that the context points to.
    struct Stage
    {
        settingstest::SettingsFixture settings;
        Glue::Facade facade { nullptr };
        qmlapptest::RecordingContext context { &facade };
        std::unique_ptr<CallsPageHandler> handler;

        Stage()
        {
            // Both settings objects are in the context before the handler is built, so its
            // constructor already finds them.
            context.global = settings.global.get();
            context.profileSettings = settings.profile.get();
            handler = std::make_unique<CallsPageHandler>(&context);
        }

        QStringList notices() const { return context.askedFor(QStringLiteral("notice")); }

        // What the file holds, not the pending values.
        QVariant stored(const QString &key) const
        {
            // "global:Sip/StaticPort" reads "Sip/StaticPort" from the global file. A key with
            // another prefix, such as "profile:", is looked up in the profile file.
            const bool global = key.startsWith(QLatin1String("global:"));
            const QString path =
                global ? settings.global->filePath() : settings.profile->filePath();
            return QSettings(path, QSettings::IniFormat).value(key.section(QLatin1Char(':'), 1));
        }

        // The search is by type alone, so with a second timer inside the handler this could return
        // the wrong one. It gives null when there is none.
        QTimer *noticeTimer() const { return handler->findChild<QTimer *>(); }
    };

private slots:
    // The validity rules over what the page writes, with the keys the valid groups saved
    // and the errors of the invalid ones, which stay pending.
    void validityTable_data()
    {
        // A row lists writes in the order they are made, the error properties that must be true
        // afterwards, and keys with the values expected on disk. Error properties left out of a
        // row must be false; keys left out are not checked.
        QTest::addColumn<CallsPageWrites>("writes");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<CallsPageStored>("stored");

        QTest::newRow("defaults are valid")
            << CallsPageWrites() << QStringList()
            << CallsPageStored { { "global:Sip/StaticPort", 5080 } };
        // Choosing the static type is saved at once, because the port is still 5080 and valid. The
        // empty port then breaks the group and stays pending, so the file keeps 5080 beside the
        // new type 1.
        QTest::newRow("empty static port")
            << CallsPageWrites { { "staticPortType", true }, { "staticPort", "" } }
            << QStringList { "staticPortError" }
            << CallsPageStored { { "global:Sip/StaticPort", 5080 },
                   { "global:Sip/LocalPortType", 1 } };
        // The port goes through an error on purpose: the empty text is held back, then 5060 clears
        // the error and is saved.
        QTest::newRow("static port 5060") << CallsPageWrites {
            { "staticPortType", true }, { "staticPort", "" }, { "staticPort", "5060" }
        } << QStringList() << CallsPageStored { { "global:Sip/StaticPort", 5060 } };
        // 1023 is one below the lowest port accepted here, so the file keeps 5080.
        QTest::newRow("static port below 1024")
            << CallsPageWrites { { "staticPortType", true }, { "staticPort", "1023" } }
            << QStringList { "staticPortError" }
            << CallsPageStored { { "global:Sip/StaticPort", 5080 } };
        // The static type was not chosen, so the empty port is not judged. It is saved, with -1
        // standing for an empty number.
        QTest::newRow("dynamic type ignores the static port")
            << CallsPageWrites { { "staticPort", "" } } << QStringList()
            << CallsPageStored { { "global:Sip/StaticPort", -1 } };
        // 6000 is saved first, as it still lies below the upper end of 65535. Then 5000 falls
        // below 6000, so that end alone is flagged and 65535 stays on disk.
        QTest::newRow("dynamic range reversed")
            << CallsPageWrites { { "dynamicPortFirst", "6000" }, { "dynamicPortSecond", "5000" } }
            << QStringList { "dynamicPortSecondError" }
            << CallsPageStored { { "global:Sip/DynamicPortRangeB", 6000 },
                   { "global:Sip/DynamicPortRangeE", 65535 } };
        // A first port that is no number flags the second one too, although the second was not
        // touched.
        QTest::newRow("dynamic first not a number")
            << CallsPageWrites { { "dynamicPortFirst", "abc" } }
            << QStringList { "dynamicPortFirstError", "dynamicPortSecondError" }
            << CallsPageStored { { "global:Sip/DynamicPortRangeB", 5080 } };
        // The lower end is already 10000, so equal ends are allowed and give a range of a single
        // port.
        QTest::newRow("RTP range of one port")
            << CallsPageWrites { { "rtpPortSecond", "10000" } } << QStringList()
            << CallsPageStored { { "global:Sip/RTPPortRangeB", 10000 },
                   { "global:Sip/RTPPortRangeE", 10000 } };
        // 9999 is one below the first port, 10000. Here both ends are flagged, while a reversed
        // dynamic range flags only its second.
        QTest::newRow("RTP second below first")
            << CallsPageWrites { { "rtpPortSecond", "9999" } }
            << QStringList { "rtpPortFirstError", "rtpPortSecondError" }
            << CallsPageStored { { "global:Sip/RTPPortRangeE", 65535 } };
        // With the switch off the interval is not judged, so 4 is saved; the next row shows the
        // same 4 refused while keep-alive is on.
        QTest::newRow("keep-alive off takes any interval")
            << CallsPageWrites { { "useUdpKeepAlive", false }, { "udpKeepAliveInterval", "4" } }
            << QStringList() << CallsPageStored { { "profile:Sip/UDPKeepAliveInterval", 4 } };
        QTest::newRow("keep-alive of 4 s")
            << CallsPageWrites { { "udpKeepAliveInterval", "4" } }
            << QStringList { "udpKeepAliveError" }
            << CallsPageStored { { "profile:Sip/UDPKeepAliveInterval", 20 } };
        // 5 is the lowest interval accepted: the refused 4 before it is replaced, and the group is
        // saved again.
        QTest::newRow("keep-alive of 5 s")
            << CallsPageWrites { { "udpKeepAliveInterval", "4" }, { "udpKeepAliveInterval", "5" } }
            << QStringList()
            << CallsPageStored { { "profile:Sip/UDPKeepAliveInterval", 5 },
                   { "profile:Sip/UseUDPKeepAlive", true } };
        // The limit lies between this row and the next: 119 is refused and leaves the stored 180,
        // 120 is saved.
        QTest::newRow("registration 119 s")
            << CallsPageWrites { { "registrationExpires", "119" } }
            << QStringList { "registrationExpiresError" }
            << CallsPageStored { { "profile:Sip/RegistrationExpires", 180 } };
        QTest::newRow("registration 120 s")
            << CallsPageWrites { { "registrationExpires", "120" } } << QStringList()
            << CallsPageStored { { "profile:Sip/RegistrationExpires", 120 } };
        QTest::newRow("empty payload")
            << CallsPageWrites { { "payload", "" } } << QStringList { "payloadError" }
            << CallsPageStored { { "profile:Sip/Payload", 96 } };
        // The empty payload is an error at first and stays pending. Changing the type to inband
        // lifts the rule, and both values are then saved, the payload as -1.
        QTest::newRow("inband needs no payload")
            << CallsPageWrites { { "payload", "" }, { "dtmfType", int(QmlApp::DtmfType::Inband) } }
            << QStringList()
            << CallsPageStored { { "profile:Sip/Payload", -1 }, { "profile:Sip/DTMF", 2 } };
        // The fixed type is saved with the size of 200 still in place. The size of 30 is refused
        // afterwards, so the file holds the new type with the old size.
        QTest::newRow("fixed jitter of 30 ms")
            << CallsPageWrites { { "jitterBufferType", int(QmlApp::JitterBufferType::Fixed) },
                   { "jitterBufferFixedSize", "30" } }
            << QStringList { "jitterBufferError" }
            << CallsPageStored { { "profile:Sip/JitterBufferFixedSize", 200 },
                   { "profile:Sip/JitterBufferType", 2 } };
        // The switch itself waits too: until host and port are valid the file says that the proxy
        // is off.
        QTest::newRow("outbound proxy without host and port")
            << CallsPageWrites { { "useOutbound", true } }
            << QStringList { "outboundHostError", "outboundPortError" }
            << CallsPageStored { { "global:Sip/UseOutboundProxy", false } };
        // The group becomes valid with the last of the three writes, and the switch that was held
        // back reaches the file as well.
        QTest::newRow("outbound proxy complete")
            << CallsPageWrites { { "useOutbound", true }, { "outboundHost", "sip.example.net" },
                   { "outboundPort", "8393" } }
            << QStringList()
            << CallsPageStored { { "global:Sip/UseOutboundProxy", true },
                   { "global:Sip/OutboundProxyPort", 8393 } };
        // The port is given, so the host is the one error, and it is enough to keep STUN off in
        // the file.
        QTest::newRow("STUN without host")
            << CallsPageWrites { { "useStun", true }, { "stunPort", "3478" } }
            << QStringList { "stunHostError" } << CallsPageStored { { "profile:Sip/STUN", false } };
        QTest::newRow("outer number empty")
            << CallsPageWrites { { "useOuterNumber", true } } << QStringList { "outerNumberError" }
            << CallsPageStored { { "profile:UseOuterNumber", false } };
        QTest::newRow("outer number given")
            << CallsPageWrites { { "useOuterNumber", true }, { "outerNumber", "101" } }
            << QStringList()
            << CallsPageStored { { "profile:UseOuterNumber", true },
                   { "profile:OuterNumber", "101" } };
    }

    void validityTable()
    {
        // The type aliases are needed here: a comma between template arguments would split the
        // arguments of the macro.
        QFETCH(CallsPageWrites, writes);
        QFETCH(QStringList, errors);
        QFETCH(CallsPageStored, stored);
        Stage stage;
        for (const CallsPageWrite &write : writes) {
            // setProperty() returns false for a name the handler does not declare, so a misspelt
            // property in the table fails here instead of passing unnoticed.
            QVERIFY2(stage.handler->setProperty(write.first.constData(), write.second),
                write.first.constData());
            // The page reads back what it wrote, pending or not (a text that is no number
            // reads as the 0 it stored).
            const QVariant read = stage.handler->property(write.first.constData());
            // The int writes go to enumeration properties, whose text need not be the number, so
            // these are compared as numbers.
            if (write.second.typeId() == QMetaType::Int)
                QCOMPARE(read.toInt(), write.second.toInt());
            else if (write.second.typeId() == QMetaType::Bool || write.second.toString() != "abc")
                QCOMPARE(read.toString(), write.second.toString());
        }

        // Each name is checked both ways, so an unexpected error fails the row as well as a
        // missing one. A new error property must be added here to be covered by name.
        const QStringList allErrors { "outerNumberError", "outboundHostError", "outboundPortError",
            "stunHostError", "stunPortError", "staticPortError", "dynamicPortFirstError",
            "dynamicPortSecondError", "udpKeepAliveError", "registrationExpiresError",
            "payloadError", "rtpPortFirstError", "rtpPortSecondError", "jitterBufferError" };
        for (const QString &error : allErrors)
            QVERIFY2(stage.handler->property(error.toLatin1().constData()).toBool() ==
                    errors.contains(error),
                qPrintable(error));
        QCOMPARE(stage.handler->hasErrors(), !errors.isEmpty());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            QVERIFY2(stage.stored(it.key()) == it.value(),
                qPrintable(it.key() + QLatin1String(" = ") + stage.stored(it.key()).toString()));
    }

    // A DTMF type the page cannot show (INFO) must not hold the user in the settings.
    void aStoredInfoDtmfSatisfiesThePayloadRule()
    {
        Stage stage;
        auto *sip = stage.settings.profile->sip();
        // The values go straight into the settings, past the page's own setters. A payload of -1
        // is what an empty field stores, which is an error for a type that needs a payload.
        sip->setValue(QStringLiteral("DTMF"), int(settings::DTMFType::INFO));
        sip->setValue(QStringLiteral("Payload"), -1);
        QVERIFY(stage.settings.profile->commit());
        QCOMPARE(stage.handler->dtmfType(), QmlApp::DtmfType::Info);
        QVERIFY(!stage.handler->payloadError());
        QVERIFY(!stage.handler->hasErrors());
    }

    void unknownStoredEnumerationsReadAsTheFirstValue()
    {
        // Numbers without a matching value, left by a damaged or foreign file, still have to give
        // the page something it can show.
        QCOMPARE(CallsPageHandler::fromStoredDtmf(7), QmlApp::DtmfType::RFC2833);
        QCOMPARE(CallsPageHandler::fromStoredJitter(0), QmlApp::JitterBufferType::Adaptive);
        QCOMPARE(CallsPageHandler::fromStoredTone(9), QmlApp::AcousticSignalType::Ru);
        QCOMPARE(CallsPageHandler::fromStoredIncoming(3),
            QmlApp::IncomingCallsDuringActiveCallType::Show);
        // The way back is guarded too: a value outside the enumeration is stored as RFC2833, so no
        // unknown number reaches the file.
        QCOMPARE(CallsPageHandler::toStoredDtmf(static_cast<QmlApp::DtmfType::Value>(5)),
            int(settings::DTMFType::RFC2833));
        QCOMPARE(CallsPageHandler::toStoredTone(QmlApp::AcousticSignalType::Us),
            int(settings::ToneLocale::US));
    }

    void cancelRestoresThePendingValuesAndAnnouncesThem()
    {
        Stage stage;
        // While the type is adaptive the empty size is not judged, so it is saved. That makes the
        // next write invalid: the fixed type needs a size and stays pending, as does the 30 after
        // it. Cancelling therefore goes back to adaptive with an empty size.
        stage.handler->setJitterBufferFixedSize(QStringLiteral(""));
        stage.handler->setJitterBufferType(QmlApp::JitterBufferType::Fixed);
        stage.handler->setJitterBufferFixedSize(QStringLiteral("30"));
        QVERIFY(stage.handler->hasErrors());
        // The spies start after the writes, so they count the signals of cancelChanges() alone.
        QSignalSpy type(stage.handler.get(), &CallsPageHandler::jitterBufferTypeChanged);
        QSignalSpy size(stage.handler.get(), &CallsPageHandler::jitterBufferFixedSizeChanged);
        QSignalSpy errors(stage.handler.get(), &CallsPageHandler::errorsChanged);

        stage.handler->cancelChanges();
        QCOMPARE(stage.handler->jitterBufferType(), QmlApp::JitterBufferType::Adaptive);
        QCOMPARE(stage.handler->jitterBufferFixedSize(), QString());
        QVERIFY(!stage.handler->hasErrors());
        QCOMPARE(type.count(), 1);
        QCOMPARE(size.count(), 1);
        QCOMPARE(errors.count(), 1);
    }

    // An invalid port typed before a sign-out or a change of user does not survive it.
    void theSessionEndingDropsPendingValues_data()
    {
        QTest::addColumn<bool>("userChanged");
        QTest::newRow("unregistered") << false;
        QTest::newRow("user changed") << true;
    }

    void theSessionEndingDropsPendingValues()
    {
        QFETCH(bool, userChanged);
        Stage stage;
        // The static type is saved while the port is still 5080. The empty port is then the
        // pending value that has to go, and 5080 is what the file gives back.
        stage.handler->setStaticPortType(true);
        stage.handler->setStaticPort(QString());
        QVERIFY(stage.handler->staticPortError());
        if (userChanged)
            emit stage.facade.userChanged();
        else
            emit stage.facade.unregistered();
        QCOMPARE(stage.handler->staticPort(), QStringLiteral("5080"));
        QVERIFY(!stage.handler->hasErrors());
    }

    void switchesCommitTheWholeFileAtOnce()
    {
        Stage stage;
        QSignalSpy changed(stage.handler.get(), &CallsPageHandler::autoAnswerChanged);
        // False is already the value, so this write must not signal.
        stage.handler->setAutoAnswer(false);
        QCOMPARE(changed.count(), 0);
        stage.handler->setAutoAnswer(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stage.stored(QStringLiteral("profile:AutoAnswer")).toBool(), true);
        stage.handler->setIncomingCallsDuringActiveCallTypeIndex(
            QmlApp::IncomingCallsDuringActiveCallType::Hide);
        QCOMPARE(
            stage.stored(QStringLiteral("profile:IncomingCallsDuringActiveCallType")).toInt(), 2);
        stage.handler->setAcousticSignalTypeIndex(QmlApp::AcousticSignalType::Uk);
        QCOMPARE(stage.stored(QStringLiteral("profile:Sound/ToneLocale")).toInt(), 2);
        // These switches lie outside the SIP groups, so no notice is due and its timer stays idle.
        QVERIFY(stage.notices().isEmpty());
        QVERIFY(!stage.noticeTimer()->isActive());
    }

    void autoProvisioningIsTheUsersChoice_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("action");
        QTest::newRow("on") << true << "Autoprovison_enable_sip";
        QTest::newRow("off") << false << "Autoprovison_disable_sip";
    }

    void autoProvisioningIsTheUsersChoice()
    {
        QFETCH(bool, on);
        QFETCH(QString, action);
        Stage stage;
        // Provisioning is switched on first for the "off" row, so that switching it off is a real
        // change.
        if (!on)
            stage.handler->setUseAutoProvision(true);
        // Forgets the event of the preparation above, leaving one event to compare.
        stage.context.asked.clear();
        stage.handler->setUseAutoProvision(on);
        QCOMPARE(stage.stored(QStringLiteral("global:Autoprovision/AutoprovisionPowerOn")).toInt(),
            on ? 1 : 0);
        // Switching off counts as the user's decision as well, so the mark is 1 in both rows.
        QCOMPARE(
            stage.stored(QStringLiteral("global:Autoprovision/AutoprovisionByUser")).toInt(), 1);
        QCOMPARE(stage.context.askedFor(QStringLiteral("event")),
            QStringList { QStringLiteral("autoprovision/") + action });
    }

    // The shipped provisioning server speaks plain HTTP, which the client never fetches from:
    // the page says so; an HTTPS server of the installation's settings is fetched from.
    void aPlainHttpProvisioningServerIsNamed()
    {
        Stage stage;
        const QString shipped = AutoProvisionSettings::defaultServerUrl();
        QVERIFY(shipped.startsWith(QLatin1String("http:")));
        QCOMPARE(stage.handler->refusedProvisioningServer(), shipped);
        stage.settings.global->autoprovision()->setAutoProvisionServerUrl(
            QStringLiteral("https://provisioning.example/desktop/"));
        stage.settings.global->commitSpecificSettings(
            { QStringLiteral("Autoprovision/AutoprovisionServerUrl") });
        // An empty string means that no server is refused.
        QCOMPARE(stage.handler->refusedProvisioningServer(), QString());
    }

    // Saves in quick succession give one notice, driven here through the handler's timer.
    void savedSipGroupsGiveOneNotice()
    {
        Stage stage;
        QTimer *timer = stage.noticeTimer();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(timer->isSingleShot());

        // 300 is a valid interval and yet the timer stays idle: this setting does not call for the
        // notice.
        stage.handler->setRegistrationExpires(QStringLiteral("300"));
        QVERIFY(!timer->isActive());
        stage.handler->setRtpPortFirst(QStringLiteral("12000"));
        stage.handler->setPayload(QStringLiteral("101"));
        stage.handler->setStaticPortType(true);
        QVERIFY(timer->isActive());
        QVERIFY(stage.notices().isEmpty());

        // Restarting with an interval of 0 replaces the two seconds still running, so the timer
        // fires once, as soon as the event loop turns.
        timer->setInterval(0);
        timer->start();
        QTRY_COMPARE(stage.notices().size(), 1);
        // The context records title and text as one string, joined by "|".
        QCOMPARE(stage.notices().first(),
            QStringLiteral("Применение настроек|Новые настройки SIP будут применены при следующем "
                           "запуске программы."));
        QVERIFY(!timer->isActive());
    }

    void refreshAnnouncesEveryProperty()
    {
        Stage stage;
        QSignalSpy errors(stage.handler.get(), &CallsPageHandler::errorsChanged);
        QSignalSpy cti(stage.handler.get(), &CallsPageHandler::useCtiChanged);
        // Nothing has changed in the settings; the signals are sent anyway, so that whatever is
        // bound to the properties reads them again.
        stage.handler->refreshData();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(cti.count(), 1);
    }

    void aMissingSettingsFileStoresNothing()
    {
        const qmlapptest::RecordingContext none;
        CallsPageHandler handler { &none };
        QSignalSpy port(&handler, &CallsPageHandler::staticPortChanged);
        QSignalSpy errors(&handler, &CallsPageHandler::errorsChanged);
        handler.setStaticPort(QStringLiteral("5060"));
        QCOMPARE(handler.staticPort(), QString());
        // The value is dropped but the change is still announced, so a field showing the typed
        // port reads back the empty one.
        QCOMPARE(port.count(), 1);
        QCOMPARE(errors.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSettingsCalls)
#include "tst_settingscalls.moc"
