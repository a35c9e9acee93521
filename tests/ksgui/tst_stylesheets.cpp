// Assembly of the application style sheet: style files from the resources or their
// replacements on disk, sizes scaled by the desktop scale, palette placeholders replaced.
// The offscreen screen is given 120 logical dots per inch, a desktop scale of 1.25.
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include "ksgui/app/application.h"
#include "ksgui/gui/cs/colorschemereader.h"
#include "ksgui/gui/cs/stylesheetscaler.h"
#include "ksgui/gui/cs/utils.h"
#include "support/capturinglogger.h"
#include "support/qtmessagecapture.h"
#include "support/temphome.h"

using common::app::Application;
using common::gui::cs::Colors;
using common::gui::cs::StyleSheetScaler;

class TestStyleSheets : public QObject
{
    Q_OBJECT

public:
    explicit TestStyleSheets(Application &app)
        : m_app(app)
    {
    }

private slots:
    void initTestCase();
    void init();

    void scaling_data();
    void scaling();
    void stylesFilenamesListTheResources();
    void replaceStylesFilenames_data();
    void replaceStylesFilenames();
    void cachedStylesFilenames();
    void assembleFromFiles();
    void unreadableFileAppliesNothing();
    void libraryStylesAssembleCompletely();

private:
    QString write(const QString &name, const QByteArray &content);

    Application &m_app;
    kstest::CapturingLogger m_log;
    QTemporaryDir m_dir;
};

void TestStyleSheets::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(Application::GetDesktopScale(), 1.25);
}

void TestStyleSheets::init()
{
    m_log.clear();
    m_app.ResetCachedStylesFilenames();
}

QString TestStyleSheets::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        return QString();
    return path;
}

void TestStyleSheets::scaling_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer rounds half up") << "font-size: 14px;" << 1.25 << "font-size: 18px;";
    QTest::newRow("decimal kept") << "width:1.5px;" << 1.25 << "width:1.875px;";
    QTest::newRow("negative rounds away from zero")
        << "margin-top: -10px;" << 1.25 << "margin-top: -13px;";
    QTest::newRow("every value of a list")
        << "margin: 1px 2px 3px 4px;" << 1.25 << "margin: 1px 3px 4px 5px;";
    QTest::newRow("halving") << "margin: 10px 20px;" << 0.5 << "margin: 5px 10px;";
    QTest::newRow("no unit untouched") << "color: rgba(0, 0, 0, 0.3); font-weight: 500;" << 1.25
                                       << "color: rgba(0, 0, 0, 0.3); font-weight: 500;";
    QTest::newRow("scale one keeps integers")
        << "border: 1px solid;" << 1.0 << "border: 1px solid;";
    QTest::newRow("scale one rewrites decimals") << "width: 1.50px;" << 1.0 << "width: 1.5px;";
    QTest::newRow("other units multiplied alike") << "font: 10pt; x: 2em; y: 4MM\n"
                                                  << 1.25 << "font: 13pt; x: 3em; y: 5MM\n";
    QTest::newRow("blank before the unit") << "width: 8 px;" << 1.5 << "width: 12 px;";
    QTest::newRow("needs a separator before")
        << "width:abc8px; height:8px;" << 2.0 << "width:abc8px; height:16px;";
    QTest::newRow("needs a separator after") << "width: 8px}" << 2.0 << "width: 8px}";
    QTest::newRow("huge value stays finite")
        << "width: 99999999999px;" << 1.0 << "width: 2.14748e+09px;";
}

void TestStyleSheets::scaling()
{
    QFETCH(QString, sheet);
    QFETCH(double, scale);
    QFETCH(QString, expected);
    QCOMPARE(StyleSheetScaler::Scale(sheet, scale), expected);
}

void TestStyleSheets::stylesFilenamesListTheResources()
{
    // Programs and widgets may add files of their own to the folder.
    const QStringList files = m_app.GetStylesFilenames();
    const QStringList expected { QStringLiteral(":/styles/application_color_palette.conf"),
        QStringLiteral(":/styles/application_style.qss"),
        QStringLiteral(":/styles/qprogressbar.qss"), QStringLiteral(":/styles/qslider.qss") };
    QStringList library;
    for (const QString &file : files) {
        QVERIFY2(file.startsWith(QStringLiteral(":/styles/")) &&
                (file.endsWith(QStringLiteral(".qss")) || file.endsWith(QStringLiteral(".conf"))),
            qPrintable(file));
        if (expected.contains(file))
            library.append(file);
    }
    QCOMPARE(library, expected);
    QStringList sorted = files;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(files, sorted);
}

void TestStyleSheets::replaceStylesFilenames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("replacements");
    QTest::addColumn<QStringList>("expected");

    const QStringList resources { ":/styles/application_style.qss", ":/styles/qslider.qss" };
    QTest::newRow("replaces the matching resource")
        << resources << QStringList { "/home/u/styles/application_style.qss" }
        << QStringList { "/home/u/styles/application_style.qss", ":/styles/qslider.qss" };
    QTest::newRow("no match changes nothing")
        << resources << QStringList { "/home/u/styles/other.qss" } << resources;
    QTest::newRow("first match wins")
        << resources << QStringList { "/a/styles/qslider.qss", "/b/styles/qslider.qss" }
        << QStringList { ":/styles/application_style.qss", "/a/styles/qslider.qss" };
    QTest::newRow("case-sensitive")
        << resources << QStringList { "/a/Styles/qslider.qss" } << resources;
    QTest::newRow("files on disk are kept")
        << QStringList { "/x/styles/qslider.qss" } << QStringList { "/y/styles/qslider.qss" }
        << QStringList { "/x/styles/qslider.qss" };
}

void TestStyleSheets::replaceStylesFilenames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, replacements);
    QFETCH(QStringList, expected);
    QCOMPARE(m_app.ReplaceStylesFilenames(files, replacements), expected);
}

void TestStyleSheets::cachedStylesFilenames()
{
    const QString first = QStringLiteral("/one/styles/qslider.qss");
    QStringList expected = m_app.GetStylesFilenames();
    const qsizetype slider = expected.indexOf(QStringLiteral(":/styles/qslider.qss"));
    QVERIFY(slider >= 0);
    expected.replace(slider, first);
    QCOMPARE(m_app.CachedStylesFilenames({ first }), expected);

    // The cache already holds the replacement, so a later one finds no resource entry.
    QCOMPARE(m_app.CachedStylesFilenames({ QStringLiteral("/two/styles/qslider.qss") }), expected);

    m_app.ResetCachedStylesFilenames();
    expected.replace(slider, QStringLiteral("/two/styles/qslider.qss"));
    QCOMPARE(m_app.CachedStylesFilenames({ QStringLiteral("/two/styles/qslider.qss") }), expected);
}

void TestStyleSheets::assembleFromFiles()
{
    const QString base = write(QStringLiteral("base.conf"),
        "; the base palette\n"
        "Highlight = #d60088FF\n"
        "Border=#D3DAE0\n"
        "Accent = #112233\n"
        "[Extra]\n"
        "Shade = #445566\n");
    const QString override = write(QStringLiteral("override.conf"), "Accent = #AABBCC\n");
    const QString sheet = write(QStringLiteral("widgets.qss"),
        "QWidget { border: 1px solid ${Border}; font-size: 14px; }\n"
        "QLabel { color: ${Accent}; background: ${Extra/Shade}; }\n"
        "QFrame { color: ${Unknown}; border-color: ${Icons}; }\n");
    const QString ignored = write(QStringLiteral("notes.txt"), "QWidget { color: red; }");
    QVERIFY(!base.isEmpty() && !override.isEmpty() && !sheet.isEmpty() && !ignored.isEmpty());

    auto *before = m_app.ColorSchemeReader();
    QVERIFY(m_app.InitializeStyles({ base, sheet, ignored, override }));
    QCOMPARE(m_app.styleSheet(),
        QStringLiteral("QWidget { border: 1px solid #D3DAE0; font-size: 18px; }\n"
                       "QLabel { color: #AABBCC; background: #445566; }\n"
                       "QFrame { color: ${Unknown}; border-color: ; }\n"));
    QVERIFY(m_log.contains(QStringLiteral("Apply new style ") + sheet));

    // The reader is renewed and reads the new palette.
    auto &reader = common::gui::cs::Utils::GetColorSchemeReader();
    QCOMPARE(&reader, m_app.ColorSchemeReader());
    QVERIFY(&reader != before);
    QCOMPARE(reader.getColor(Colors::Highlight).alpha(), 0xd6);
    QCOMPARE(reader.getColorAsText(Colors::Border), QStringLiteral("#D3DAE0"));
    QCOMPARE(reader.getColorAsText(QStringLiteral("Accent")), QStringLiteral("#AABBCC"));
    QCOMPARE(reader.getColorAsText(QStringLiteral("Extra/Shade")), QStringLiteral("#445566"));
    QCOMPARE(reader.getColorAsText(Colors::Icons), QString());
    QVERIFY(!reader.getColor(Colors::Icons).isValid());

    QString text = QStringLiteral("a ${Accent} b ${Accent} ${accent}");
    QCOMPARE(reader.replaceColors(text), QStringLiteral("a #AABBCC b #AABBCC ${accent}"));
    QCOMPARE(text, QStringLiteral("a #AABBCC b #AABBCC ${accent}"));

    // A second load replaces the whole palette.
    QVERIFY(m_app.InitializeStyles({ override }));
    QCOMPARE(m_app.styleSheet(), QString());
    QCOMPARE(common::gui::cs::Utils::GetColorSchemeReader().getColorAsText(Colors::Highlight),
        QString());
}

void TestStyleSheets::unreadableFileAppliesNothing()
{
    const QString palette = write(QStringLiteral("keep.conf"), "Border = #010203\n");
    const QString sheet = write(QStringLiteral("keep.qss"), "QWidget { color: ${Border}; }");
    QVERIFY(m_app.InitializeStyles({ palette, sheet }));
    const QString applied = m_app.styleSheet();
    auto *reader = m_app.ColorSchemeReader();

    const QString missing = m_dir.filePath(QStringLiteral("missing.qss"));
    const QString other = write(QStringLiteral("other.conf"), "Border = #0A0B0C\n");
    QVERIFY(!m_app.InitializeStyles({ other, missing }));
    QVERIFY(m_log.contains(
        QStringLiteral("Can't load application styles from '") + missing + QStringLiteral("'!")));
    QCOMPARE(m_app.styleSheet(), applied);
    QCOMPARE(m_app.ColorSchemeReader(), reader);
    QCOMPARE(reader->getColorAsText(Colors::Border), QStringLiteral("#010203"));
}

void TestStyleSheets::libraryStylesAssembleCompletely()
{
    QVERIFY(m_app.InitializeStyles(m_app.GetStylesFilenames()));
    const QString sheet = m_app.styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("buttonStyle=\"primary\"")));
    static const QRegularExpression placeholder(QStringLiteral("\\$\\{[^}]*\\}"));
    QStringList unresolved;
    for (auto it = placeholder.globalMatch(sheet); it.hasNext();)
        unresolved.append(it.next().captured(0));
    QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(QLatin1Char(' '))));

    const auto &reader = common::gui::cs::Utils::GetColorSchemeReader();
    for (int color = 0; color < Colors::Count; ++color)
        QVERIFY2(
            reader.getColor(Colors::Color(color)).isValid(), qPrintable(QString::number(color)));

    // The sheet parses: polishing widgets with it raises no warning.
    auto capture = std::make_unique<kstest::QtMessageCapture>();
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    button->setProperty("buttonStyle", QStringLiteral("primary"));
    window.show();
    button->style()->unpolish(button);
    button->style()->polish(button);
    QCoreApplication::processEvents();
    QStringList warnings;
    for (const kstest::QtMessageCapture::Record &record : capture->records()) {
        if (record.type != QtDebugMsg && record.type != QtInfoMsg)
            warnings.append(record.text);
    }
    capture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    m_app.setStyleSheet(QString());
}

int main(int argc, char **argv)
{
    kstest::TempHome home;
    QTemporaryDir screenDir;
    const QString config = screenDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":800,)"
                   R"("logicalDpi":120,"logicalBaseDpi":120,"dpr":1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    Application app(QStringLiteral("ksgui-test-stylesheets"), argc, argv);
    TestStyleSheets test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stylesheets.moc"
