#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

#include "desktop/displayrendering.h"

using desktop::DisplayRendering;

class DisplayRenderingTest : public QObject
{
    Q_OBJECT

private slots:
    void softwareSceneGraphOnlyWithoutDirectRendering_data()
    {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("softwareGl");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("software");
        QTest::newRow("virtual frame buffer") << true << false << false << false << true;
        QTest::newRow("a graphics device") << true << true << false << false << false;
        QTest::newRow("device, OpenGL asked on the CPU") << true << true << true << false << true;
        QTest::newRow("back end named by the user") << true << false << false << true << false;
        QTest::newRow("not X (Wayland, offscreen)") << false << false << false << false << false;
        QTest::newRow("not X, OpenGL on the CPU") << false << false << true << false << false;
    }
    void softwareSceneGraphOnlyWithoutDirectRendering()
    {
        QFETCH(bool, x11);
        QFETCH(bool, direct);
        QFETCH(bool, softwareGl);
        QFETCH(bool, named);
        DisplayRendering::Facts facts;
        facts.x11 = x11;
        facts.directRendering = direct;
        facts.softwareOpenGlAsked = softwareGl;
        facts.backendNamed = named;
        QTEST(DisplayRendering::PrefersSoftwareSceneGraph(facts), "software");
    }

    void probeReadsTheEnvironment()
    {
        // The tests run on the offscreen platform: no X display to ask.
        qunsetenv("QT_QUICK_BACKEND");
        qunsetenv("QSG_RHI_BACKEND");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "true");
        DisplayRendering::Facts facts = DisplayRendering::Probe();
        QVERIFY(!facts.x11);
        QVERIFY(!facts.directRendering);
        QVERIFY(facts.softwareOpenGlAsked);
        QVERIFY(!facts.backendNamed);
        QVERIFY(!DisplayRendering::PrefersSoftwareSceneGraph(facts));

        qputenv("LIBGL_ALWAYS_SOFTWARE", "0");
        qputenv("QSG_RHI_BACKEND", "opengl");
        facts = DisplayRendering::Probe();
        QVERIFY(!facts.softwareOpenGlAsked);
        QVERIFY(facts.backendNamed);
        qunsetenv("QSG_RHI_BACKEND");
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
};

QTEST_MAIN(DisplayRenderingTest)
#include "tst_displayrendering.moc"
