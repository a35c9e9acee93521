/*
 * Checks that the About page handler reads the availability of updates from the global settings in
 * its context and signals a change once it is committed, and that its link is opened through the
 * same context.
 */
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "qmlapp/settings/aboutpagehandler.h"
#include "settings/appsettings/launchsettings.h"
#include "settingstestcontext.h"

using QmlApp::AboutPageHandler;
using settingstest::SettingsTestContext;

class TestSettingsAbout : public QObject
{
    Q_OBJECT

private slots:
    // Forbidding updates hides the update part of the page at once.
    void theUpdatePartFollowsAllowUpdate()
    {
        settingstest::SettingsFixture settings;
        SettingsTestContext context;
        // The context holds a plain pointer, so the settings are declared first and outlive both
        // the context and the handler.
        context.global = settings.global.get();
        AboutPageHandler handler(&context);
        QVERIFY(handler.updaterAvailable());
        QSignalSpy changed(&handler, &AboutPageHandler::updaterAvailableChanged);

        settings.global->launch()->setAllowUpdate(false);
        QVERIFY(settings.global->commit());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!handler.updaterAvailable());

        // Without global settings in the context the updater counts as unavailable.
        const SettingsTestContext none;
        QVERIFY(!AboutPageHandler(&none).updaterAvailable());
    }

    void theMakersPageOpensOverHttps()
    {
        SettingsTestContext context;
        AboutPageHandler(&context).infoAbout();
        const QStringList opened = context.askedFor(QStringLiteral("open"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QUrl(opened.first()).scheme(), QStringLiteral("https"));
        // Nothing is compared here: with the empty context the call just has to return.
        AboutPageHandler(&QmlApp::ClientContext::none()).infoAbout();
    }
};

QTEST_GUILESS_MAIN(TestSettingsAbout)
#include "tst_settingsabout.moc"
