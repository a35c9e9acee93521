/*
 * Tests the proxy page: which fields count as wrong, when the entries reach the settings file, and
 * how a connection test reports its result. The handler checks the whole form after an edit and,
 * once there are no errors, commits it and asks the client to apply the proxy. Until then the
 * entries stay in the handler only, where cancelChanges() can drop them. The tests therefore
 * compare the handler's getters with the file and count the recorded requests to apply. The order
 * in which fields are set decides whether a step is saved.
 */
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "qmlapp/settings/networkpagehandler.h"
#include "settings/appsettings/networksettings.h"
#include "settings/network/proxytester.h"
#include "settingstestcontext.h"

using QmlApp::NetworkPageHandler;

class TestSettingsNetwork : public QObject
{
    Q_OBJECT

private:
    // The handler keeps a pointer to the client, and the client one to the fixture's settings.
    // Declared in this order, they are destroyed from the handler back to the settings.
    struct Stage
    {
        settingstest::SettingsFixture settings;
        settingstest::SettingsTestContext client;
        std::unique_ptr<NetworkPageHandler> handler;

        Stage()
        {
            // Filled in before the handler is built, so the handler never meets a context without
            // settings.
            client.global = settings.global.get();
            handler = std::make_unique<NetworkPageHandler>(&client);
        }

        int applied() const { return int(client.askedFor(QStringLiteral("apply proxy")).size()); }

        // Adds the group, so callers pass the bare key. A key that was never written reads as
        // false, 0 or an empty string, depending on the conversion.
        QVariant stored(const QString &key) const
        {
            return QSettings(settings.global->filePath(), QSettings::IniFormat)
                .value(QStringLiteral("Network/") + key);
        }
    };

private slots:
    void theFourRulesFlagTheirFields_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("authentication");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // host, port, user, password errors as "hpuw" with '-' for none.
        QTest::addColumn<QString>("errors");
        // While the proxy is off nothing is checked, not even the user and password with
        // authentication switched on.
        QTest::newRow("off, all empty") << false << ""
                                        << "" << true << ""
                                        << ""
                                        << "----";
        QTest::newRow("on, all empty") << true << ""
                                       << "" << false << ""
                                       << ""
                                       << "hp--";
        QTest::newRow("on, host only") << true << "proxy.example"
                                       << "" << false << ""
                                       << ""
                                       << "-p--";
        QTest::newRow("on, complete") << true << "proxy.example"
                                      << "3128" << false << ""
                                      << ""
                                      << "----";
        // User and password are checked only with authentication on, and each by itself: "ann"
        // without a password flags just the password.
        QTest::newRow("authentication, no password") << true << "proxy.example"
                                                     << "3128" << true << "ann"
                                                     << ""
                                                     << "---w";
        QTest::newRow("authentication, nothing") << true << "proxy.example"
                                                 << "3128" << true << ""
                                                 << ""
                                                 << "--uw";
        QTest::newRow("authentication, complete") << true << "proxy.example"
                                                  << "3128" << true << "ann"
                                                  << "secret"
                                                  << "----";
    }

    void theFourRulesFlagTheirFields()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(bool, authentication);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, errors);
        Stage stage;
        stage.handler->setProxyHost(host);
        stage.handler->setProxyPort(port);
        stage.handler->setAuthenticationEnabled(authentication);
        stage.handler->setProxyUser(user);
        stage.handler->setProxyPassword(password);
        // The switch comes last. With the proxy off every combination is valid, so the fields are
        // checked together only when this call turns it on.
        stage.handler->setProxyEnabled(enabled);

        const NetworkPageHandler &page = *stage.handler;
        // Packs the four flags into one text, so a failing row shows at a glance which field
        // differs, for example "hp--" against "-p--".
        const QString seen = QString(page.hostError() ? 'h' : '-') +
            (page.portError() ? 'p' : '-') + (page.userError() ? 'u' : '-') +
            (page.passwordError() ? 'w' : '-');
        QCOMPARE(seen, errors);
        QCOMPARE(page.hasErrors(), errors != QLatin1String("----"));
        QCOMPARE(page.canSave(), !page.hasErrors());
        // The file holds the switch only once every field is valid.
        QCOMPARE(
            stage.stored(QStringLiteral("ProxyEnabled")).toBool(), enabled && !page.hasErrors());
        // The handler keeps the switch as the user set it, even where errors keep it out of the
        // file.
        QCOMPARE(page.proxyEnabled(), enabled);
    }

    void aValidProxyIsCommittedAndAppliedAtOnce()
    {
        Stage stage;
        QSignalSpy errors(stage.handler.get(), &NetworkPageHandler::errorsChanged);
        // Switching on with empty fields gives two errors, host and port, and holds back both the
        // commit and the apply.
        stage.handler->setProxyEnabled(true);
        QVERIFY(stage.handler->hostError());
        QVERIFY(!errors.isEmpty());
        QCOMPARE(stage.applied(), 0);
        QCOMPARE(stage.stored(QStringLiteral("ProxyEnabled")).toBool(), false);

        stage.handler->setProxyHost(QStringLiteral("proxy.example"));
        // The host is valid now, but the port is still missing, so nothing is applied.
        QCOMPARE(stage.applied(), 0);
        stage.handler->setProxyPort(QStringLiteral("3128"));
        // The port removes the last error, and this one edit commits the whole form, including the
        // switch and the host entered earlier.
        QCOMPARE(stage.applied(), 1);
        QCOMPARE(stage.stored(QStringLiteral("ProxyEnabled")).toBool(), true);
        QCOMPARE(
            stage.stored(QStringLiteral("ProxyHost")).toString(), QStringLiteral("proxy.example"));
        QCOMPARE(stage.stored(QStringLiteral("ProxyPort")).toInt(), 3128);
        // The page holds the port as text, the settings as a number: "3128" becomes 3128.
        QCOMPARE(stage.settings.global->network()->proxySettings().port, 3128);

        // Off is always valid: it is committed and the proxy taken away at once.
        stage.handler->setProxyEnabled(false);
        QCOMPARE(stage.applied(), 2);
        QCOMPARE(stage.stored(QStringLiteral("ProxyEnabled")).toBool(), false);
        // Off again changes nothing, so the proxy is not applied a third time.
        stage.handler->setProxyEnabled(false);
        QCOMPARE(stage.applied(), 2);
    }

    void thePasswordIsNeverStoredInClear()
    {
        Stage stage;
        stage.handler->setProxyHost(QStringLiteral("proxy.example"));
        stage.handler->setProxyPort(QStringLiteral("3128"));
        stage.handler->setAuthenticationEnabled(true);
        stage.handler->setProxyUser(QStringLiteral("ann"));
        stage.handler->setProxyPassword(QStringLiteral("s3cret-word"));
        stage.handler->setProxyEnabled(true);
        QVERIFY(!stage.handler->hasErrors());
        // The page gets the password back as typed, although the file holds it in another form.
        QCOMPARE(stage.handler->proxyPassword(), QStringLiteral("s3cret-word"));
        QFile file(stage.settings.global->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are searched, not a value read by key, so the typed word would be found
        // anywhere in the file. The check for the key comes first: without it the test would also
        // pass if no password had been written at all.
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("ProxyPassword"));
        QVERIFY(!text.contains("s3cret-word"));
    }

    void cancelRestoresTheStoredValuesAndAnnouncesThem()
    {
        Stage stage;
        stage.handler->setProxyHost(QStringLiteral("proxy.example"));
        stage.handler->setProxyPort(QStringLiteral("3128"));
        stage.handler->setProxyEnabled(true);
        QVERIFY(!stage.handler->hasErrors());
        // With the proxy on, an empty host is an error, so from here on the edits stay in the
        // handler and the file keeps the last valid values.
        stage.handler->setProxyHost(QString());
        stage.handler->setProxyPort(QString());
        QVERIFY(stage.handler->hostError());
        QCOMPARE(
            stage.stored(QStringLiteral("ProxyHost")).toString(), QStringLiteral("proxy.example"));

        // Created after the edits, so they count only what cancelChanges() sends.
        QSignalSpy host(stage.handler.get(), &NetworkPageHandler::proxyHostChanged);
        QSignalSpy port(stage.handler.get(), &NetworkPageHandler::proxyPortChanged);
        QSignalSpy errors(stage.handler.get(), &NetworkPageHandler::errorsChanged);
        stage.handler->cancelChanges();
        QCOMPARE(host.count(), 1);
        QCOMPARE(port.count(), 1);
        // Host and port both lose their error, yet this is announced once for the whole form.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(stage.handler->proxyHost(), QStringLiteral("proxy.example"));
        QCOMPARE(stage.handler->proxyPort(), QStringLiteral("3128"));
        QVERIFY(!stage.handler->hasErrors());
    }

    // Two outcomes, ProxyError and OtherError, share one text. An empty error column means that no
    // failure signal is expected.
    void aTestReportsItsOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("ok") << int(ProxyTester::Ok) << QString();
        QTest::newRow("authentication") << int(ProxyTester::AuthenticationRequired)
                                        << "Логин или пароль для прокси-сервера заданы неверно.";
        QTest::newRow("proxy")
            << int(ProxyTester::ProxyError)
            << "Прокси сервер недоступен. Возможно, адрес или порт указаны неверно.";
        QTest::newRow("other")
            << int(ProxyTester::OtherError)
            << "Прокси сервер недоступен. Возможно, адрес или порт указаны неверно.";
        QTest::newRow("timeout") << int(ProxyTester::Timeout) << "Превышено время ожидания.";
        // A status outside the known ones still ends the test, but sends neither the success nor
        // the failure signal.
        QTest::newRow("unknown") << 9 << QString();
    }

    void aTestReportsItsOutcome()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        Stage stage;
        // A pending, invalid entry is what is tried; nothing is committed.
        stage.handler->setProxyEnabled(true);
        // The proxy is already on and the port stays empty, so the form is invalid throughout and
        // no setter commits anything.
        stage.handler->setProxyHost(QStringLiteral("proxy.example"));
        stage.handler->setAuthenticationEnabled(true);
        stage.handler->setProxyUser(QStringLiteral("ann"));
        QSignalSpy ok(stage.handler.get(), &NetworkPageHandler::noError);
        QSignalSpy failed(stage.handler.get(), &NetworkPageHandler::testError);

        stage.handler->checkConnection();
        // The flag is set at once and stays until the answer comes, so the page can show that a
        // test is running.
        QVERIFY(stage.handler->checkingConnection());
        // Host, port, user and password.
        QCOMPARE(stage.client.askedFor(QStringLiteral("proxy")),
            QStringList { QStringLiteral("proxy.example|0|ann|") });
        // Trying a connection does not save it: the host was handed to the tester but is not in
        // the file.
        QCOMPARE(stage.stored(QStringLiteral("ProxyHost")).toString(), QString());

        // The context only recorded the request; the test supplies the answer here. The wait
        // allows for a result that is delivered through the event loop.
        stage.client.answerProxyTest(status);
        QTRY_VERIFY(!stage.handler->checkingConnection());
        QCOMPARE(ok.count(), status == int(ProxyTester::Ok) ? 1 : 0);
        QCOMPARE(failed.count(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QCOMPARE(failed.at(0).at(0).toString(), error);
    }
};

QTEST_GUILESS_MAIN(TestSettingsNetwork)
#include "tst_settingsnetwork.moc"
