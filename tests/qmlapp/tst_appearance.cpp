/*
 * Puts one Appearance over live settings and a Config, changes the theme, the rendering option and
 * the user configuration in turn, and checks both the values it returns and the change signals it
 * emits; a second case gives it null for both and checks what it falls back to.
 */
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "libks/settingsfixture.h"
#include "qmlapp/services/appearance.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/config/config.h"
#include "settings/paths/applicationpath.h"

// What the UI kit's theme reads follows the client's settings as they change.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSettings()
    {
        settingstest::SettingsFixture settings;
        Config config;
        QmlApp::Appearance appearance(settings.global.get(), &config);
        QSignalSpy dark(&appearance, &QmlApp::Appearance::darkChanged);
        QSignalSpy effects(&appearance, &QmlApp::Appearance::effectsAllowedChanged);
        QSignalSpy images(&appearance, &QmlApp::Appearance::imageFolderChanged);

        // The settings pages set a value and commit it.
        const auto setTheme = [&](settings::ColorTheme theme) {
            settings.global->setColorTheme(theme);
            settings.global->commit();
        };
        // Light comes first so that the step to Dark starts from a known value, whatever theme the
        // settings begin with, and must emit the signal.
        setTheme(settings::ColorTheme::Light);
        setTheme(settings::ColorTheme::Dark);
        QVERIFY(appearance.dark());
        QVERIFY(!dark.isEmpty());
        setTheme(settings::ColorTheme::Light);
        QVERIFY(!appearance.dark());

        LaunchSettings *launch = settings.global->launch();
        launch->setRenderingOption(settings::RenderingOption::Software);
        settings.global->commit();
        QVERIFY(!appearance.effectsAllowed());
        launch->setRenderingOption(settings::RenderingOption::Default);
        settings.global->commit();
        QVERIFY(appearance.effectsAllowed());
        QVERIFY(!effects.isEmpty());

        // The pictures the kit names are found under the folder it is given.
        config.loadUser(new ApplicationPath);
        // The spy has listened since construction, so a count of 1 also shows that the theme and
        // rendering commits above left the image folder alone.
        QCOMPARE(images.size(), 1);
        const QString folder = appearance.imageFolder();
        QVERIFY2(folder.startsWith("qrc:"), qPrintable(folder));
        // QFile wants ":/..." for resources, not a "qrc:" URL: cutting three characters turns
        // "qrc:/a/" into ":/a/". The name is appended as is, so the folder has to end in a slash.
        QVERIFY(QFile::exists(folder.mid(3) + "chat/mic-picture.png"));
    }

    void withoutSettings()
    {
        QmlApp::Appearance appearance(nullptr, nullptr);
        QVERIFY(!appearance.dark());
        QCOMPARE(appearance.scaleFactor(), 0.0);
        QVERIFY(!appearance.effectsAllowed());
        QCOMPARE(appearance.imageFolder(), QString());
    }
};

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
