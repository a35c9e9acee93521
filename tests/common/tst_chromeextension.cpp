#include <QtTest/QtTest>

#include "common/chrome/pluginutils.h"
#include "desktop/registry.h"
#include "desktop/registrysettings.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using common::chrome::PluginUtils;
using desktop::RegistrySettings;

namespace {

const QString kId = QStringLiteral("kcmbgieolanpdjfhkcmbgieolanpdjfh");

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestChromeExtension : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;

private slots:
    void init()
    {
        QFile::remove(desktop::Registry::FilePath());
        QDir(m_home.configHome() + QStringLiteral("/google-chrome")).removeRecursively();
    }

    void registeringWritesTheKeyAndTheBrowsersFile()
    {
        QVERIFY(PluginUtils::IsChromeInstalled());
        QVERIFY(!PluginUtils::IsRegistered(kId));
        QVERIFY(PluginUtils::RegisterPlugin(kId));
        QVERIFY(PluginUtils::IsRegistered(kId));

        QCOMPARE(PluginUtils::RegistryKey(kId),
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Google\\Chrome\\Extensions\\") + kId);
        const RegistrySettings key(PluginUtils::RegistryKey(kId));
        QCOMPARE(key.value(QStringLiteral("update_url")).toString(), PluginUtils::UpdateUrl());
        QVERIFY(PluginUtils::UpdateUrl().startsWith(QLatin1String("https://")));

        const QString file = m_home.configHome() +
            QStringLiteral("/google-chrome/External Extensions/") + kId + QStringLiteral(".json");
        QCOMPARE(PluginUtils::ExtensionFilePath(kId), file);
        QCOMPARE(readJson(file).value(QStringLiteral("external_update_url")).toString(),
            PluginUtils::UpdateUrl());
    }

    void registeringTwiceIsRefusedWithAWarning()
    {
        QVERIFY(PluginUtils::RegisterPlugin(kId));
        kstest::CapturingLogger log;
        QVERIFY(!PluginUtils::RegisterPlugin(kId));
        const QString warning = QStringLiteral("Registry key 'update_url' with value '") +
            PluginUtils::UpdateUrl() + QStringLiteral("' already exists in '") +
            PluginUtils::RegistryKey(kId) + QLatin1Char('\'');
        QCOMPARE(log.records().size(), 1);
        QCOMPARE(log.records().first().text, warning);
        QCOMPARE(log.records().first().level, 4);
        QCOMPARE(log.records().first().category, QStringLiteral("common.pluginutils"));
    }

    void anotherAddressIsNotRegisteredAndGetsOverwritten()
    {
        RegistrySettings(PluginUtils::RegistryKey(kId))
            .setValue(QStringLiteral("update_url"), QStringLiteral("https://example.org/update"));
        QVERIFY(!PluginUtils::IsRegistered(kId));
        QVERIFY(PluginUtils::RegisterPlugin(kId));
        QVERIFY(PluginUtils::IsRegistered(kId));
    }

    void unregisteringRemovesTheWholeKeyAndTheFile()
    {
        QVERIFY(PluginUtils::RegisterPlugin(kId));
        RegistrySettings(PluginUtils::RegistryKey(kId))
            .setValue(QStringLiteral("someone_elses"), QStringLiteral("value"));
        RegistrySettings(PluginUtils::RegistryKey(QStringLiteral("otherextension")))
            .setValue(QStringLiteral("update_url"), PluginUtils::UpdateUrl());

        QVERIFY(PluginUtils::UnregisterPlugin(kId));
        QVERIFY(!PluginUtils::IsRegistered(kId));
        const RegistrySettings extensions(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Google\\Chrome\\Extensions"));
        QCOMPARE(extensions.childGroups(), QStringList { QStringLiteral("otherextension") });
        QVERIFY(!QFile::exists(PluginUtils::ExtensionFilePath(kId)));
    }

    void unregisteringWhatIsNotRegisteredTouchesNothing()
    {
        RegistrySettings(PluginUtils::RegistryKey(kId))
            .setValue(QStringLiteral("update_url"), QStringLiteral("https://example.org/update"));
        const QString file = PluginUtils::ExtensionFilePath(kId);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile foreign(file);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("{}");
        foreign.close();

        QVERIFY(PluginUtils::UnregisterPlugin(kId));
        QCOMPARE(RegistrySettings(PluginUtils::RegistryKey(kId))
                     .value(QStringLiteral("update_url"))
                     .toString(),
            QStringLiteral("https://example.org/update"));
        QVERIFY(QFile::exists(file));
    }

    void idsThatCouldLeaveTheirPlaceAreRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent folder") << QStringLiteral("../../evil");
        QTest::newRow("nested key") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("blank") << QStringLiteral("a b");
    }

    void idsThatCouldLeaveTheirPlaceAreRefused()
    {
        QFETCH(QString, id);
        kstest::CapturingLogger log;
        QVERIFY(!PluginUtils::RegisterPlugin(id));
        QVERIFY(log.contains(QStringLiteral("Invalid extension id")));
        QVERIFY(!PluginUtils::IsRegistered(id));
        QVERIFY(PluginUtils::UnregisterPlugin(id));
        QVERIFY(!QFile::exists(desktop::Registry::FilePath()));
        QVERIFY(!QFile::exists(m_home.configHome() + QStringLiteral("/google-chrome")));
    }

    void unwritableRegistryGivesFalse()
    {
        const QString folder = m_home.path() + QStringLiteral("/registry-folder");
        QVERIFY(QDir().mkpath(folder));
        desktop::Registry::SetFilePath(folder);
        kstest::CapturingLogger log;
        QVERIFY(!PluginUtils::RegisterPlugin(kId));
        QVERIFY(log.contains(
            QStringLiteral("Can't write to registry at ") + PluginUtils::RegistryKey(kId)));
        QVERIFY(!QFile::exists(PluginUtils::ExtensionFilePath(kId)));
        desktop::Registry::SetFilePath(QString());
    }
};

QTEST_GUILESS_MAIN(TestChromeExtension)
#include "tst_chromeextension.moc"
