// The registry overrider: a predefined key redirected below another for a scope.
#include <QtTest/QtTest>

#include "common/shell/registryoverrider.h"
#include "desktop/registry.h"
#include "desktop/registrysettings.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using desktop::Registry;
using desktop::RegistrySettings;

class TestRegistryOverrider : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;

private slots:
    void init() { QFile::remove(Registry::FilePath()); }

    void overriderRedirectsForItsLifetime()
    {
        kstest::CapturingLogger log;
        {
            common::RegistryOverrider overrider(QStringLiteral("HKEY_CLASSES_ROOT"),
                QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Classes"));
            RegistrySettings classes(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{1}"));
            classes.setDefaultValue(QStringLiteral("per user"));
            QCOMPARE(classes.nativePath(), QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{1}"));
        }
        QVERIFY(log.contains(QStringLiteral("Restoring ovveridden key")));
        QCOMPARE(log.find(QStringLiteral("Restoring ovveridden key")).first().level, 7);

        const RegistrySettings user(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{1}"));
        QCOMPARE(user.defaultValue().toString(), QStringLiteral("per user"));
        // Afterwards the root is its own again.
        const RegistrySettings machine(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{1}"));
        QVERIFY(!machine.contains(QStringLiteral("Default")));
        RegistrySettings(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{2}")).setDefaultValue(1);
        QVERIFY(
            !RegistrySettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{2}"))
                 .contains(QStringLiteral("Default")));
    }

    void overriderWithUnknownKeysChangesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("message");
        QTest::newRow("abbreviated destination")
            << QStringLiteral("HKEY_CLASSES_ROOT") << QStringLiteral("HKCU")
            << QStringLiteral("Failed to open dstKey: 0x       6");
        QTest::newRow("lower-case destination")
            << QStringLiteral("HKEY_CLASSES_ROOT") << QStringLiteral("hkey_current_user")
            << QStringLiteral("Failed to open dstKey: 0x       6");
        QTest::newRow("unknown source")
            << QStringLiteral("HKCR") << QStringLiteral("HKEY_CURRENT_USER")
            << QStringLiteral("Failed to override srcKey: 0x       6");
    }

    void overriderWithUnknownKeysChangesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, message);
        kstest::CapturingLogger log;
        {
            common::RegistryOverrider overrider(
                source, destination, QStringLiteral("Software\\Classes"));
            QCOMPARE(log.find(message).size(), 1);
            QCOMPARE(log.find(message).first().level, 3);
            QCOMPARE(log.find(message).first().category, QStringLiteral("common.shell"));
            QCOMPARE(Registry::ResolvedPath(QStringLiteral("HKEY_CLASSES_ROOT\\x")),
                QStringLiteral("HKEY_CLASSES_ROOT/x"));
        }
        QVERIFY(!log.contains(QStringLiteral("Restoring ovveridden key")));
    }
};

QTEST_GUILESS_MAIN(TestRegistryOverrider)
#include "tst_registryoverrider.moc"
