/*
 * Pins down the client's command line and its graphics start-up choices, all through static
 * members of ClientOptions. The first tests check the list of options and feed it to a
 * QCommandLineParser. The others follow the rendering option: StoredRenderingOption reads a number
 * from the settings file in a data folder, GraphicsApiFor maps such a number to a Qt Quick API,
 * and PrepareProcess turns it into environment variables.
 */
#include <QtCore/QCommandLineParser>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QSGRendererInterface>
#include <QtTest/QtTest>

#include "libks/app/clientoptions.h"
#include "support/environmentoverride.h"

using ks::app::ClientOptions;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void optionsInOrder();
    void parses_data();
    void parses();
    void graphicsApi_data();
    void graphicsApi();
    void storedRenderingOption_data();
    void storedRenderingOption();
    void smallPictureAtlasIsSmall();
};

void TestCommandLine::optionsInOrder()
{
    const QList<QCommandLineOption> options = ClientOptions::Options();
    QStringList names;
    // Flattens each option to names=value name/defaults, so one list comparison covers order and
    // content. The option wait, with value name "timeout" and default "0", becomes
    // "wait=timeout/0"; a plain flag such as kill becomes "kill=/".
    for (const QCommandLineOption &option : options)
        names << option.names().join(QLatin1Char('|')) + QLatin1Char('=') + option.valueName() +
                QLatin1Char('/') + option.defaultValues().join(QLatin1Char(','));
    QCOMPARE(names,
        QStringList({ "skip-update=/", "kill=/", "wait=timeout/0", "callto=number string/",
            "autostart=/" }));
    QCOMPARE(options.at(3).description(), QStringLiteral("command to making outgoing call"));
}

void TestCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("callto");

    QTest::newRow("callto") << QStringList { "--callto", "tel:123" } << true << "tel:123";
    QTest::newRow("callto with =") << QStringList { "--callto=sip:a@b" } << true << "sip:a@b";
    QTest::newRow("wait and skip-update")
        << QStringList { "--wait", "5000", "--skip-update", "--autostart" } << true << QString();
    QTest::newRow("unknown") << QStringList { "--nope" } << false << QString();
    QTest::newRow("callto without value") << QStringList { "--callto" } << false << QString();
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, callto);
    QCommandLineParser parser;
    parser.addOptions(ClientOptions::Options());
    // parse() reports a bad command line through its result, where process() would end the
    // program. The first element stands for the program name and is skipped.
    QCOMPARE(parser.parse(QStringList { "kavro-solvek" } + arguments), ok);
    if (ok)
        QCOMPARE(parser.value(ClientOptions::CallTo), callto);
}

void TestCommandLine::graphicsApi_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("api");

    // Marks the rows where no API is to be forced and Qt keeps its own choice.
    const int none = -1;
    QTest::newRow("OpenGL ES") << 0 << none;
    QTest::newRow("desktop OpenGL") << 1 << int(QSGRendererInterface::OpenGL);
    QTest::newRow("software") << 2 << int(QSGRendererInterface::Software);
    QTest::newRow("default") << 3 << none;
    QTest::newRow("OpenVG") << 4 << int(QSGRendererInterface::OpenVG);
    QTest::newRow("Direct3D") << 5 << int(QSGRendererInterface::Direct3D11);
    QTest::newRow("Vulkan") << 6 << int(QSGRendererInterface::Vulkan);
    QTest::newRow("Metal") << 7 << int(QSGRendererInterface::Metal);
    // One past the last known value, 7 for Metal; together with -1 it checks both ends of the
    // range.
    QTest::newRow("out of range") << 8 << none;
    QTest::newRow("negative") << -1 << none;
}

void TestCommandLine::graphicsApi()
{
    QFETCH(int, option);
    QFETCH(int, api);
    QCOMPARE(ClientOptions::GraphicsApiFor(option).value_or(-1), api);
}

void TestCommandLine::storedRenderingOption_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("option");

    QTest::newRow("no file") << QByteArray() << 3;
    QTest::newRow("software") << QByteArray("[Launch]\nRenderingOption=2\n") << 2;
    // Unreadable text has to give the default 3. A bare failed conversion would give 0, which is a
    // different option, OpenGL ES.
    QTest::newRow("not a number") << QByteArray("[Launch]\nRenderingOption=fast\n") << 3;
}

void TestCommandLine::storedRenderingOption()
{
    QFETCH(QByteArray, content);
    QFETCH(int, option);
    QTemporaryDir data;
    if (!content.isEmpty()) {
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("settings")));
        QFile file(data.filePath(QStringLiteral("settings/settings.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The data is still buffered at this point; the end of the block destroys the file object
        // and so writes it out before the option is read.
        file.write(content);
    }
    QCOMPARE(ClientOptions::StoredRenderingOption(data.path()), option);
}

void TestCommandLine::smallPictureAtlasIsSmall()
{
    kstest::EnvironmentOverride environment;
    // Cleared first, so that a value from the shell running the test cannot pass for the one
    // PrepareProcess sets.
    environment.unset("QSG_ATLAS_WIDTH");
    environment.set("QSG_ATLAS_HEIGHT", "2048"); // a person's own choice stays
    QTemporaryDir data;
    ClientOptions::PrepareProcess(ClientOptions::StoredRenderingOption(data.path()));
    QCOMPARE(qgetenv("QSG_ATLAS_WIDTH"), QByteArray("512"));
    QCOMPARE(qgetenv("QSG_ATLAS_HEIGHT"), QByteArray("2048"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
