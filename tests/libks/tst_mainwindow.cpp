/*
 * Loading a main QML file is checked with two small sources, one with a window at its root and one
 * with a plain item. The test writes the source to a temporary folder, hands the initializer its
 * URL and a hook for the engine, starts it and waits for the signal. A root window must then exist
 * for the first source and not for the second.
 */
#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "libks/app/mainwindowinitializer.h"

using ks::MainWindowInitializer;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
};

void TestMainWindow::loads_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("window");

    // The source never defines marker, so objectName becomes "ready" only if the engine hook ran
    // before the load.
    QTest::newRow("window") << QByteArray("import QtQuick\nWindow { objectName: marker }\n")
                            << true;
    QTest::newRow("not a window") << QByteArray("import QtQuick\nItem { objectName: marker }\n")
                                  << false;
}

void TestMainWindow::loads()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, window);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("main.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(qml);
    // Closing flushes the buffered text; the engine opens the file by its URL and would otherwise
    // find it empty.
    file.close();

    MainWindowInitializer initializer;
    QSignalSpy initialized(&initializer, &MainWindowInitializer::initialized);
    initializer.SetMainUrl(QUrl::fromLocalFile(file.fileName()));
    // The engine is prepared before the file loads: the file reads what was set up.
    initializer.SetPrepareEngine([](QQmlEngine *engine) {
        engine->rootContext()->setContextProperty(
            QStringLiteral("marker"), QStringLiteral("ready"));
    });
    QVERIFY(!initializer.RootWindow());
    initializer.Initialize();
    // The file is compiled on the engine's loader thread; the window follows from the loop.
    QTRY_COMPARE(initialized.count(), 1);
    // The signal comes in both cases, so it tells that loading has ended and not that there is a
    // window.
    QCOMPARE(initializer.RootWindow() != nullptr, window);
    if (window)
        QCOMPARE(initializer.RootWindow()->objectName(), QStringLiteral("ready"));
}

// A QWindow needs a GUI application object, which the guiless main does not create.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
