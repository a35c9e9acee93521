// The client's application object around its windows: the colour theme of menus and the
// user's own style files.
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

#include "libks/app/application.h"
#include "libks/app/menutheme.h"
#include "support/temphome.h"

using ks::app::MenuTheme;

namespace {

const QString DarkRule = QStringLiteral("QMenu[darkTheme=\"true\"] { background-color: #102030; }");

bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) >= 0;
}

QColor Middle(QMenu &menu)
{
    const QImage image = menu.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestAppShell : public QObject
{
    Q_OBJECT

public:
    explicit TestAppShell(ks::Application &app, QStringList &chosen)
        : m_app(app)
        , m_chosen(chosen)
    {
    }

private slots:
    void menusTakeTheTheme();
    void menusOfTheApplication();
    void userStyleFiles();
    void anotherStartBringsTheWindowForward_data();
    void anotherStartBringsTheWindowForward();

private:
    ks::Application &m_app;
    QStringList &m_chosen;
};

void TestAppShell::menusTakeTheTheme()
{
    m_app.setStyleSheet(DarkRule);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.resize(120, 40);
    const QEvent polish(QEvent::Polish);
    const QEvent other(QEvent::Resize);

    QVERIFY(!MenuTheme::Update(&menu, &other, true));
    QVERIFY(!menu.property("darkTheme").isValid());
    QVERIFY(MenuTheme::Update(&menu, &polish, false));
    QCOMPARE(menu.property("darkTheme").toString(), QStringLiteral("false"));
    QVERIFY(Middle(menu) != QColor(0x10, 0x20, 0x30));

    // The style sheet's dark rule applies at once, not at the next polish.
    QVERIFY(MenuTheme::Update(&menu, &polish, true));
    QCOMPARE(menu.property("darkTheme").toString(), QStringLiteral("true"));
    QCOMPARE(Middle(menu), QColor(0x10, 0x20, 0x30));
    // Already right: left alone.
    QVERIFY(!MenuTheme::Update(&menu, &polish, true));

    QWidget notMenu;
    QVERIFY(!MenuTheme::Update(&notMenu, &polish, true));
    QVERIFY(!notMenu.property("darkTheme").isValid());
    m_app.setStyleSheet(QString());
}

void TestAppShell::menusOfTheApplication()
{
    // The client watches the events of every object; without settings the theme is light.
    m_app.installEventFilter(&m_app);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.property("darkTheme").toString(), QStringLiteral("false"));
    menu.setProperty("darkTheme", QStringLiteral("true"));
    menu.hide();
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.property("darkTheme").toString(), QStringLiteral("false"));
    m_app.removeEventFilter(&m_app);
}

void TestAppShell::userStyleFiles()
{
    QTemporaryDir folder;
    // A user's file replaces the resource file whose path it ends with.
    const QString user = QDir::toNativeSeparators(
        folder.filePath(QStringLiteral("mine/styles/application_style.qss")));
    QVERIFY(WriteFile(user, "QToolTip { color: #0a0b0c; }"));
    m_app.ResetLoadedStyles();
    const QString builtIn = m_app.styleSheet();
    QVERIFY(!builtIn.isEmpty());

    m_chosen = QStringList { user };
    m_app.LoadStyles();
    QVERIFY(m_app.styleSheet().contains(QStringLiteral("#0a0b0c")));

    // A reload reads the loaded file again; a cancelled choice keeps what is loaded.
    QVERIFY(WriteFile(user, "QToolTip { color: #0d0e0f; }"));
    m_app.ReloadStyles();
    QVERIFY(m_app.styleSheet().contains(QStringLiteral("#0d0e0f")));
    QVERIFY(!m_app.styleSheet().contains(QStringLiteral("#0a0b0c")));
    m_chosen.clear();
    m_app.LoadStyles();
    QVERIFY(m_app.styleSheet().contains(QStringLiteral("#0d0e0f")));

    // Reset goes back to the program's own styles.
    m_app.ResetLoadedStyles();
    QCOMPARE(m_app.styleSheet(), builtIn);
    m_app.ReloadStyles();
    QCOMPARE(m_app.styleSheet(), builtIn);
}

void TestAppShell::anotherStartBringsTheWindowForward_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("a start without arguments") << QStringLiteral("activate");
    // The running client gets the other start's first argument when there is one.
    QTest::newRow("a start with an option") << QStringLiteral("--autostart");
}

void TestAppShell::anotherStartBringsTheWindowForward()
{
    QFETCH(QString, message);
    QSignalSpy activate(&m_app, &common::app::Application::activateRequested);
    emit m_app.messageReceived(message);
    QCOMPARE(activate.count(), 1);
}

int main(int argc, char **argv)
{
    kstest::TempHome home;
    QStringList chosen;
    ks::ApplicationSetup setup;
    setup.chooseStyleFiles = [&chosen] { return chosen; };
    ks::Application app(argc, argv, std::move(setup));
    TestAppShell test(app, chosen);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appshell.moc"
