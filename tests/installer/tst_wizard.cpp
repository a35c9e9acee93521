/*
 * Drives InstallerWidget by clicking its buttons, found by object name, and checks both what the
 * window shows and what reaches the engine behind it. The first three tests put a real engine from
 * the fixture behind the window and follow an installation, a failure and a removal to their end;
 * the last two pass no engine and look at the window by itself. Exit codes and opened links arrive
 * through callbacks that append to lists, which the tests then compare whole.
 */
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "core/installer.h"
#include "core/texts.h"
#include "gui/installerwidget.h"
#include "installerfixture.h"

using installer_test::InstallerFixture;
using ks::installer::IInstaller;
using ks::installer::Installer;
using ks::installer::gui::InstallerWidget;

namespace {

// Searches all descendants and gives null unless both the type and the object name match, so a
// widget renamed in the wizard has to be renamed here too.
template<typename Widget>
Widget *Child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

// Finer than CurrentPage(): after a failed installation that says ResultPage, while the page in
// the stack is named "installErrorPage".
QString CurrentPageName(QWidget *window)
{
    return Child<QStackedWidget>(window, "stackedWidget")->currentWidget()->objectName();
}

} // namespace

/// The wizard in front of a real engine, on the offscreen platform.
class WizardTest : public QObject
{
    Q_OBJECT

private slots:
    void installWithTheShownDefaults()
    {
        InstallerFixture f;
        auto engine = QSharedPointer<Installer>(f.makeEngine(false).release());
        engine->SetRunAfterInstall(true);
        QList<int> codes;
        QPointer<InstallerWidget> window =
            new InstallerWidget(engine, [&codes](int code) { codes.append(code); });
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->CurrentPage(), InstallerWidget::StartPage);
        QCOMPARE(CurrentPageName(window), QStringLiteral("startPage"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Установка Z.EROROV KAVRO VOZAZE 5.15.1"));
        QVERIFY(
            !Child<QCheckBox>(window, "createQuickLaunchShortcutCheckBox")->isVisibleTo(window));
        QVERIFY(!Child<QCheckBox>(window, "installChromeExtensionCheckBox")->isChecked());

        // Settings and back.
        QTest::mouseClick(Child<QPushButton>(window, "settingsPushButton"), Qt::LeftButton);
        QCOMPARE(CurrentPageName(window), QStringLiteral("settingsPage"));
        // The engine was given true above; this choice has to reach it by the time the
        // installation starts, which the RunAfterInstall() check below proves.
        Child<QCheckBox>(window, "runAfterSetupCheckBox")->setChecked(false);
        QTest::mouseClick(Child<QPushButton>(window, "settingsBackPushButton"), Qt::LeftButton);
        QCOMPARE(window->CurrentPage(), InstallerWidget::StartPage);

        // The spy exists before the click, so even a finish that comes at once is counted.
        QSignalSpy finished(engine.get(), &IInstaller::finished);
        QTest::mouseClick(Child<QPushButton>(window, "startInstallPushButton"), Qt::LeftButton);
        // Checked without waiting: the click is delivered synchronously, so the page has to change
        // within its handler.
        QCOMPARE(CurrentPageName(window), QStringLiteral("progressPage"));
        QVERIFY(engine->DesktopShortcut());
        QVERIFY(engine->RunOnSystemStart());
        QVERIFY(!engine->RunAfterInstall());
        QVERIFY(!engine->InstallChromeEx());
        // The window cannot be closed while the engine works.
        window->close();
        // A fast engine may already be done, and then the window may close, hence the second
        // condition.
        QVERIFY(window->isVisible() || !finished.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(codes, QList<int> { 0 });
        QCOMPARE(Child<QLabel>(window, "progressStateLabel")->text(), QStringLiteral("100%"));
        QCOMPARE(Child<QProgressBar>(window, "progressBar")->value(), 100);
        delete window.data();
    }

    void failureShowsTheTextAndCloseQuits()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        auto engine = QSharedPointer<Installer>(f.makeEngine(false).release());
        QList<int> codes;
        QPointer<InstallerWidget> window =
            new InstallerWidget(engine, [&codes](int code) { codes.append(code); });
        QTRY_VERIFY(window->isVisible());
        // The first engine has already installed the product, so this second installation is
        // expected to end on the error page.
        QTest::mouseClick(Child<QPushButton>(window, "startInstallPushButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window->CurrentPage(), InstallerWidget::ResultPage, 60000);
        QCOMPARE(CurrentPageName(window), QStringLiteral("installErrorPage"));
        QVERIFY(Child<QLabel>(window, "errorTextLabel")
                    ->text()
                    .contains(QStringLiteral("Z.EROROV KAVRO VOZAZE")));
        QTRY_VERIFY(!engine->IsRunning());
        QTest::mouseClick(Child<QPushButton>(window, "installClosePushButton"), Qt::LeftButton);
        // The wizard reports 0 even after a failure, unlike the silent assistant, whose codes tell
        // the outcomes apart.
        QCOMPARE(codes, QList<int> { 0 });
        // The window deletes itself, possibly only when the event loop runs again; the QPointer
        // turns null at that moment.
        QTRY_VERIFY(window.isNull());
    }

    void uninstallThenFeedbackOnce()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        auto engine = QSharedPointer<Installer>(f.makeEngine(false).release());
        engine->ForceUninstallMode(true);
        QList<int> codes;
        QList<QUrl> opened;
        QPointer<InstallerWidget> window =
            new InstallerWidget(engine, [&codes](int code) { codes.append(code); });
        // Takes the place of really opening a link, so the feedback address lands in the list.
        window->SetOpenUrl([&opened](const QUrl &url) { opened.append(url); });
        QTRY_COMPARE(window->CurrentPage(), InstallerWidget::UninstallPage);
        QCOMPARE(Child<QLabel>(window, "removeSolvekLabel")->text(),
            QStringLiteral("Удалить Z.EROROV из системы?"));
        Child<QCheckBox>(window, "removeUserDataCheckBox")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(window, "removePushButton"), Qt::LeftButton);
        QVERIFY(engine->RemoveUserData());
        QTRY_COMPARE_WITH_TIMEOUT(window->CurrentPage(), InstallerWidget::ResultPage, 60000);
        // The result page can appear before the engine has stopped, and a working engine keeps the
        // window from closing, so the close below has to come after this.
        QTRY_VERIFY(!engine->IsRunning());
        QVERIFY(!QFile::exists(engine->TargetDataPath()));
        window->close();
        // Comparing the whole list catches a second opening as well as a missing one.
        QCOMPARE(opened, QList<QUrl> { InstallerWidget::FeedbackUrl() });
        QCOMPARE(codes, QList<int> { 0 });
        QTRY_VERIFY(window.isNull());
    }

    void englishTextsFollowTheLanguage()
    {
        kstest::TempHome home;
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/lang/installer_en.qm")));
        auto *window = new InstallerWidget({}, [](int) {});
        // Qt tells widgets of a new translator through events, so the title is polled; once it has
        // changed, the button text is checked directly.
        QCoreApplication::installTranslator(&english);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Install Vadaz Ividor 5.15.1"));
        QCOMPARE(Child<QPushButton>(window, "startInstallPushButton")->text(),
            QStringLiteral("Accept and install"));
        // The text is looked up at the call, so it follows the translator without going through
        // the window.
        QCOMPARE(ks::installer::texts::CopyFailed(),
            QStringLiteral("Error copying application files. Please reboot and try again."));
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Установка Vadaz Ividor 5.15.1"));
        delete window;
    }

    void progressShowsItsValue()
    {
        kstest::TempHome home;
        QList<int> codes;
        auto *window = new InstallerWidget({}, [&codes](int code) { codes.append(code); });
        // Without an engine the window reports and quits.
        QTRY_COMPARE(codes, QList<int> { 0 });
        QCOMPARE(window->windowTitle(), QStringLiteral("Установка Vadaz Ividor 5.15.1"));
        // Called by name through the meta-object, so a renamed slot shows up only when the test
        // runs. The window lives in this thread, so the slot has run when invokeMethod returns and
        // the checks need no waiting.
        QMetaObject::invokeMethod(window, "OnInstallationProgress", Q_ARG(int, 37));
        QCOMPARE(Child<QLabel>(window, "progressStateLabel")->text(), QStringLiteral("37%"));
        QCOMPARE(Child<QProgressBar>(window, "progressBar")->value(), 37);
        delete window;
    }
};

QTEST_MAIN(WizardTest)
#include "tst_wizard.moc"
