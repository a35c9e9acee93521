#include <QtTest/QtTest>

#include "callfixture.h"
#include "libks/settingsfixture.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/settings/aboutpagehandler.h"
#include "settings/appsettings/launchsettings.h"

using QmlApp::AboutPageHandler;
using QmlApp::SettingsContext;

class TestSettingsAbout : public QObject
{
    Q_OBJECT

private slots:
    // Forbidding updates hides the update part of the page at once.
    void theUpdatePartFollowsAllowUpdate()
    {
        settingstest::SettingsFixture settings;
        SettingsContext context;
        context.global = [&settings] { return settings.global.get(); };
        AboutPageHandler handler(context);
        QVERIFY(handler.updaterAvailable());
        QSignalSpy changed(&handler, &AboutPageHandler::updaterAvailableChanged);

        settings.global->launch()->setAllowUpdate(false);
        QVERIFY(settings.global->commit());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!handler.updaterAvailable());

        QVERIFY(!AboutPageHandler(SettingsContext()).updaterAvailable());
    }

    void theMakersPageOpensOverHttps()
    {
        calltest::Client client;
        calltest::Context opener(client);
        QmlApp::CallServices calls(&opener);
        SettingsContext context;
        context.calls = &calls;
        AboutPageHandler(context).infoAbout();
        QCOMPARE(client.opened.size(), 1);
        QCOMPARE(client.opened.first().scheme(), QStringLiteral("https"));
        AboutPageHandler(SettingsContext()).infoAbout();
    }
};

QTEST_GUILESS_MAIN(TestSettingsAbout)
#include "tst_settingsabout.moc"
