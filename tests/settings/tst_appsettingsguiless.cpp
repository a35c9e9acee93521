#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "settings/appsettings/appsettings.h"
#include "support/temphome.h"

// The global settings in a program without a GUI application (the updater's checks, the
// watchdog before its window): no desktop theme and no screen to read.
class TestAppSettingsGuiless : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;
    QTemporaryDir m_dir;

private slots:
    void systemThemeIsLightWithoutAGuiApplication()
    {
        AppSettings settings(m_dir.filePath(QStringLiteral("settings.ini")), QString(), QString());
        settings.loadValues();
        QCOMPARE(settings.colorTheme(), settings::ColorTheme::System);
        QVERIFY(!settings.isDarkTheme());
        QVERIFY(!settings.property("IsDarkTheme").toBool());

        QSignalSpy dark(&settings, &AppSettings::isDarkThemeChanged);
        settings.setColorTheme(settings::ColorTheme::Dark);
        QVERIFY(settings.commit());
        QVERIFY(settings.isDarkTheme());
        QCOMPARE(dark.count(), 1);
    }

    void scaleFactorIsOneWithoutAWidgetsApplication()
    {
        AppSettings settings(m_dir.filePath(QStringLiteral("other.ini")), QString(), QString());
        QCOMPARE(settings.gui()->scaleFactor(), 1.0);
        QCOMPARE(settings.gui()->property("scaleFactor").toDouble(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestAppSettingsGuiless)

#include "tst_appsettingsguiless.moc"
