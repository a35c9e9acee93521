/*
 * Operates the send-report window through its real widgets, found by object name, and checks the
 * form rules, the wait between reports, the texts and what is stored on closing. Tests create
 * windows with Open() or directly with a report from NewReport(), then type, click and let the
 * event loop run. The crash server and the config are made anew for each test, and the windows
 * work on both. Because a window can delete itself, tests that outlast it hold it in a QPointer,
 * and cleanup() destroys any that remain before the server and the config are released.
 */
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtCore/QTranslator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "app/config.h"
#include "common/tools/aes.h"
#include "gui/sendreport.h"
#include "ksdiagnost/adapters/clientinfo.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"
#include "ksgui/app/application.h"
#include "ksgui/dialogs/messagedialog.h"
#include "support/capturinglogger.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using ks::diagnost::ICrashGenerationServer;
using ks::diagnost::IReporter;
using ks::watchdog::Config;
using ks::watchdog::gui::SendReport;
using kstest::HttpServer;
using kstest::fakes::ReportUpload;
using tools::cipher::AES;

namespace {

// Finds a descendant by type and object name. A missing one stops the whole program through
// qFatal, so callers can use the result without a null check. QVERIFY would not work here, as it
// returns without a value.
template<typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

class SendReportTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_data = m_home->path() + QStringLiteral("/data");
        common::app::Application::SetDataPath(m_data);
        m_server = ks::diagnost::Diagnost::CreateCrashGenerationServer(m_manager.get(),
            QStringLiteral("send-report-test"), m_data + QStringLiteral("/logs"),
            m_data + QStringLiteral("/cache"), m_data + QStringLiteral("/sentry/kavro-solvek"));
        // A recognisable value, so that openWindowsKeepTheServerAwake can tell that the original
        // timeout was put back.
        m_server->SetIdleTimeout(30);
        m_config = std::make_unique<Config>();
    }

    void cleanup()
    {
        // The cast gives null for other kinds of top-level widget, and deleting null does nothing.
        for (QWidget *widget : QApplication::topLevelWidgets())
            delete qobject_cast<SendReport *>(widget);
        // Objects given to deleteLater() are destroyed now, while the server and the config still
        // exist. The open-window count is static, so a window left over would carry into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(SendReport::OpenDialogCount(), 0);
        m_server.reset();
        m_config.reset();
        QThreadPool::globalInstance()->waitForDone();
        m_home.reset();
    }

    void sendButtonFollowsTheForm_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("invalidShown");
        // Five characters of description are enough, four are not.
        QTest::newRow("complete") << "12345"
                                  << "anna@example.org" << true << false;
        QTest::newRow("short description") << "1234"
                                           << "anna@example.org" << false << false;
        // An empty address blocks sending but is not called invalid; the hint is kept for text
        // that has been typed and is not yet an address.
        QTest::newRow("no e-mail") << "12345"
                                   << "" << false << false;
        QTest::newRow("unfinished e-mail") << "12345"
                                           << "anna@example" << false << true;
        // Dots, a plus sign and a typographic apostrophe are accepted before the @, and hyphens,
        // digits and several labels after it.
        QTest::newRow("odd but valid e-mail")
            << "12345"
            << "a.b+c\u2019d@mail-1.x.example.org" << true << false;
    }

    void sendButtonFollowsTheForm()
    {
        QFETCH(QString, description);
        QFETCH(QString, email);
        QFETCH(bool, enabled);
        QFETCH(bool, invalidShown);
        SendReport *dialog = Open();
        child<QPlainTextEdit>(dialog, "edProblemDesc")->setPlainText(description);
        child<QLineEdit>(dialog, "edEmail")->setText(email);
        QCOMPARE(child<QPushButton>(dialog, "btnSend")->isEnabled(), enabled);
        auto *pages = child<QStackedWidget>(dialog, "emailStackedWidget");
        QCOMPARE(pages->currentWidget()->objectName(),
            invalidShown ? QStringLiteral("invalidEmailPage") : QStringLiteral("emailPage"));
        // Emptying the field must take the hint away again and disable the button, whichever row
        // came before.
        child<QLineEdit>(dialog, "edEmail")->clear();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("emailPage"));
        QVERIFY(!child<QPushButton>(dialog, "btnSend")->isEnabled());
    }

    void descriptionStaysWithinItsLength()
    {
        SendReport *dialog = Open();
        auto *edit = child<QPlainTextEdit>(dialog, "edProblemDesc");
        // Text set in one go is cut at its end: of 2003 characters the first 1024 stay, so "END"
        // is lost.
        edit->setPlainText(QString(2000, QLatin1Char('a')) + QStringLiteral("END"));
        QCOMPARE(edit->toPlainText().size(), SendReport::kMaxDescriptionLength);
        QVERIFY(!edit->toPlainText().contains(QStringLiteral("END")));

        edit->setPlainText(QString(1020, QLatin1Char('b')));
        // setPlainText() leaves the cursor at the start, so it is moved to make the typed letters
        // follow the text. With 1020 characters present, "cdef" fills the limit of 1024 and "gh"
        // is refused.
        edit->moveCursor(QTextCursor::End);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("cdefgh"));
        QCOMPARE(edit->toPlainText(), QString(1020, QLatin1Char('b')) + QStringLiteral("cdef"));
        // In a full text, new characters are refused wherever the cursor is. Cutting the tail
        // instead would also keep the length right, but the text would then begin with the typed
        // letters and lose its end.
        edit->moveCursor(QTextCursor::Start);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        QCOMPARE(edit->toPlainText().size(), SendReport::kMaxDescriptionLength);
        QVERIFY(edit->toPlainText().startsWith(QLatin1Char('b')));
    }

    // The wait is five minutes, 300000 ms. A report 120000 ms ago leaves at most 180000, and the
    // lower bound allows ten seconds for the test to run. A time in the future is capped at the
    // full wait, so both bounds are equal. A longest value of 0 means no wait is expected.
    void throttle_data()
    {
        QTest::addColumn<qint64>("ago");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("shortest");
        QTest::newRow("two minutes ago") << qint64(120000) << "5" << 180000 << 170000;
        QTest::newRow("four and a half minutes ago") << qint64(270000) << "5" << 30000 << 20000;
        QTest::newRow("in the future") << qint64(-3600000) << "5" << 300000 << 300000;
        QTest::newRow("exempt product") << qint64(1000) << "100" << 0 << 0;
        QTest::newRow("never") << qint64(0) << "5" << 0 << 0;
    }

    void throttle()
    {
        QFETCH(qint64, ago);
        QFETCH(QString, productId);
        QFETCH(int, longest);
        QFETCH(int, shortest);
        // Zero stands for "never sent" and is stored as it is, not turned into the present time.
        const qint64 time = ago == 0 ? 0 : QDateTime::currentMSecsSinceEpoch() - ago;
        m_config->WriteUserInfo({ { QStringLiteral("last_report_time"), QString::number(time) },
            { QStringLiteral("product_id"), productId } });
        SendReport *dialog = Open();
        auto *label = child<QLabel>(dialog, "lbProblemDesc");
        QCOMPARE(dialog->IsThrottled(), longest > 0);
        if (longest == 0) {
            QCOMPARE(label->text(), QStringLiteral("Пожалуйста, опишите проблему"));
            // The property must be absent altogether, not merely different from "error".
            QVERIFY(!label->property("type").isValid());
        } else {
            QVERIFY(dialog->ThrottleInterval() <= longest);
            QVERIFY(dialog->ThrottleInterval() >= shortest);
            // Whole minutes, rounded down: 179500 ms left reads as 2. The leading space keeps a 2
            // from matching the end of 12.
            QVERIFY(label->text().contains(
                QStringLiteral(" %1 минут").arg(dialog->ThrottleInterval() / 60000)));
            QCOMPARE(label->property("type").toString(), QStringLiteral("error"));
        }
        // An exempt product needs no description.
        child<QLineEdit>(dialog, "edEmail")->setText(QStringLiteral("anna@example.org"));
        child<QPlainTextEdit>(dialog, "edProblemDesc")->setPlainText(QString());
        // In the "never" row the button is off because of the empty description, not because of a
        // wait.
        QCOMPARE(child<QPushButton>(dialog, "btnSend")->isEnabled(), productId == "100");
    }

    void throttleTextFollowsTheLanguage()
    {
        m_config->WriteUserInfo({ { QStringLiteral("last_report_time"),
            QString::number(QDateTime::currentMSecsSinceEpoch() - 60000) } });
        // The window is opened before the translator is installed, so this checks that an open
        // window changes its texts. The change reaches widgets through the event loop, hence the
        // retrying compare, which also reads the remaining time afresh on each try.
        SendReport *dialog = Open();
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/lang/kswatchdog_en.qm")));
        QCoreApplication::installTranslator(&english);
        QTRY_COMPARE(child<QLabel>(dialog, "lbProblemDesc")->text(),
            QStringLiteral("You have already submitted a bug report. You can send the next "
                           "report in %1 minutes.")
                .arg(dialog->ThrottleInterval() / 60000));
        QCOMPARE(child<QPushButton>(dialog, "btnSend")->text(), QStringLiteral("Send"));
        QCOMPARE(child<QCheckBox>(dialog, "cbRestart")->text(), QStringLiteral("Restart Z.EROROV"));
        QCoreApplication::removeTranslator(&english);
        // The texts in the source are Russian, so they return once the translator is removed.
        QTRY_COMPARE(child<QPushButton>(dialog, "btnSend")->text(), QStringLiteral("Отправить"));
    }

    void windowWithAndWithoutClient()
    {
        SendReport *own = Open();
        QCOMPARE(own->windowTitle(), QStringLiteral("Z.EROROV Kavro Telecom 5.15.1"));
        QVERIFY(!child<QCheckBox>(own, "cbRestart")->isChecked());
        // isHidden() reports the widget's own state, while isVisible() would also be false just
        // because the window is not shown.
        QVERIFY(child<QCheckBox>(own, "cbRestart")->isHidden());

        const ks::diagnost::IClientInfoPtr client(new ks::diagnost::adapters::ClientInfo(4242));
        // The properties are filled in before the window is constructed, and its title joins them
        // as product, company and version.
        client->Properties().insert(QStringLiteral("product"), QStringLiteral("Solvek"));
        client->Properties().insert(QStringLiteral("company"), QStringLiteral("Kavro"));
        client->Properties().insert(QStringLiteral("version"), QStringLiteral("5.15"));
        auto *dialog = new SendReport(m_server, client, nullptr, *m_config, nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solvek Kavro 5.15"));
        auto *restart = child<QCheckBox>(dialog, "cbRestart");
        QVERIFY(restart->isChecked());
        QVERIFY(!restart->isHidden());
        QCOMPARE(restart->text(), QStringLiteral("Перезапустить приложение Solvek"));
        // Must exist before the click in order to catch what the click logs.
        kstest::CapturingLogger log;
        Fill(dialog);
        child<QPushButton>(dialog, "btnSend")->click();
        // The client has no binary name, so the restart cannot be done. The failure is logged and
        // the window stays open with its status label visible.
        QVERIFY(log.contains(QStringLiteral("Can't restart process: binary name is not set!")));
        QVERIFY(child<QLabel>(dialog, "lbStatusLabel")->isVisible());
    }

    void reportIsSentAndTheTicketShown()
    {
        HttpServer server;
        ReportUpload endpoint(server, QStringLiteral("TCK-123"));
        IReporter *report = NewReport(endpoint.BaseUrl());
        // The spy is attached before sending and keeps its own count, which can still be read
        // after the report has deleted itself.
        QSignalSpy finished(report, &IReporter::finished);
        QPointer<SendReport> dialog =
            new SendReport(m_server, {}, report, *m_config, nullptr, nullptr);
        Fill(dialog);
        child<QLineEdit>(dialog, "edUserName")->setText(QStringLiteral("Анна"));
        child<QPushButton>(dialog, "btnSend")->click();
        // Disabled as soon as the click returns, so a second click cannot send the report twice.
        QVERIFY(!child<QPushButton>(dialog, "btnSend")->isEnabled());

        // findChild() is used directly because the box does not exist at first, and child() would
        // end the program on the first try.
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<QWidget *>(QStringLiteral("successReportDialog")), 30000);
        auto *success = dialog->findChild<common::gui::dialogs::MessageDialog *>(
            QStringLiteral("successReportDialog"));
        QVERIFY(success->isVisible());
        QCOMPARE(success->text(), QStringLiteral("Спасибо, Ваш отчет отправлен"));
        QVERIFY(success->detailedText().contains(QStringLiteral("Номер вашей заявки TCK-123.")));
        QVERIFY(success->detailedText().contains(QStringLiteral("на почту anna@example.org.")));
        QCOMPARE(endpoint.Uploads().size(), 1);
        QCOMPARE(endpoint.Uploads().first().query.queryItemValue(QStringLiteral("deviceId")),
            m_config->DeviceId());

        // Accepting the box ends the chain: the report window deletes itself, and finished has
        // been emitted exactly once.
        success->accept();
        QTRY_VERIFY(dialog.isNull());
        QTRY_COMPARE(finished.count(), 1);
        // The next window waits for the rest of five minutes.
        SendReport *next = Open();
        QVERIFY(next->IsThrottled());
        // Just under 300000 ms should remain; the margin of 50 seconds covers a slow upload.
        QVERIFY(next->ThrottleInterval() > 250000);
        QMap<QString, QString> stored;
        m_config->ReadUserInfo(stored);
        QCOMPARE(stored.value(QStringLiteral("fio")), QStringLiteral("Анна"));
    }

    void answerWithoutTicketClosesTheWindow()
    {
        HttpServer server;
        ReportUpload endpoint(server);
        // A valid answer that lacks a ticket number. The window closes by itself, and the report
        // still counts as sent, so the next window has to wait.
        endpoint.Script({ HttpServer::Response::json("{\"data\":{}}") });
        QPointer<SendReport> dialog =
            new SendReport(m_server, {}, NewReport(endpoint.BaseUrl()), *m_config, nullptr);
        Fill(dialog);
        child<QPushButton>(dialog, "btnSend")->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 30000);
        QVERIFY(Open()->IsThrottled());
    }

    void closingWithoutSendingAbortsTheReport()
    {
        IReporter *report = NewReport(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        QSignalSpy finished(report, &IReporter::finished);
        QPointer<SendReport> dialog = new SendReport(m_server, {}, report, *m_config, nullptr);
        child<QLineEdit>(dialog, "edUserName")->setText(QStringLiteral("Boris"));
        child<QLineEdit>(dialog, "edEmail")->setText(QStringLiteral("boris@example.org"));
        child<QPushButton>(dialog, "btnCancel")->click();
        QTRY_VERIFY(dialog.isNull());
        // A report that is cancelled must still emit finished, once, or whoever waits for it would
        // never go on.
        QTRY_COMPARE(finished.count(), 1);
        QMap<QString, QString> stored;
        m_config->ReadUserInfo(stored);
        QCOMPARE(stored.value(QStringLiteral("fio")), QStringLiteral("Boris"));
        QCOMPARE(stored.value(QStringLiteral("email")), QStringLiteral("boris@example.org"));
        // The name and address typed are kept even after cancelling, but no report time is
        // written, so the next window need not wait.
        QCOMPARE(stored.value(QStringLiteral("last_report_time")), QString());
    }

    // While a window is open the timeout is -1. The second window must not take that -1 for the
    // value to restore: closing the first changes nothing, and closing the last brings back 30.
    void openWindowsKeepTheServerAwake()
    {
        QPointer<SendReport> first = Open();
        QCOMPARE(m_server->IdleTimeout(), -1);
        QPointer<SendReport> second = Open();
        QCOMPARE(SendReport::OpenDialogCount(), 2);
        delete first;
        QCOMPARE(m_server->IdleTimeout(), -1);
        delete second;
        QCOMPARE(m_server->IdleTimeout(), 30);
    }

    void closingLeavesTheClientsNewerValues()
    {
        m_config->WriteUserInfo({ { QStringLiteral("auth"), QStringLiteral("old-token") } });
        QPointer<SendReport> dialog = Open();
        // Meanwhile the client stores a new authorisation and another window a later report.
        const QString later = QString::number(QDateTime::currentMSecsSinceEpoch() + 1000);
        // The window was opened with the old token. If closing wrote back everything it had read,
        // this newer token and time would be lost; only the name typed here may be added.
        m_config->WriteUserInfo({ { QStringLiteral("auth"), QStringLiteral("new-token") },
            { QStringLiteral("last_report_time"), later } });
        child<QLineEdit>(dialog, "edUserName")->setText(QStringLiteral("Vera"));
        // Deleted directly, without a button or a close event, so the destructor path has to store
        // the name too.
        delete dialog;
        QMap<QString, QString> stored;
        m_config->ReadUserInfo(stored);
        QCOMPARE(stored.value(QStringLiteral("auth")), QStringLiteral("new-token"));
        QCOMPARE(stored.value(QStringLiteral("last_report_time")), later);
        QCOMPARE(stored.value(QStringLiteral("fio")), QStringLiteral("Vera"));
    }

private:
    // The window has no parent, so it is top-level and cleanup() can find and delete it if the
    // test does not.
    SendReport *Open() { return new SendReport(m_server, {}, nullptr, *m_config, nullptr); }

    // Writes a log file first, so that the server's log folder exists and is not empty. The report
    // deletes itself when done, so callers must not delete it or use the pointer after it has
    // finished.
    IReporter *NewReport(const QUrl &url)
    {
        QDir().mkpath(m_data + QStringLiteral("/logs"));
        QFile log(m_data + QStringLiteral("/logs/kavro-solvek.log"));
        log.open(QIODevice::WriteOnly);
        log.write("log\n");
        log.close();
        IReporter *report = m_server->NewReport({}, QString(), nullptr);
        report->SetUrl(url);
        report->SetAutoDelete(true);
        return report;
    }

    // The least that makes the form complete: a description of at least five characters and a
    // valid address.
    static void Fill(QWidget *dialog)
    {
        child<QPlainTextEdit>(dialog, "edProblemDesc")->setPlainText(QStringLiteral("No sound"));
        child<QLineEdit>(dialog, "edEmail")->setText(QStringLiteral("anna@example.org"));
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QString m_data;
    // Made once for the whole run, unlike the other objects, and passed to each new server. The
    // test object is constructed after the application, so the manager is too.
    std::unique_ptr<QNetworkAccessManager> m_manager = std::make_unique<QNetworkAccessManager>();
    QSharedPointer<ICrashGenerationServer> m_server;
    std::unique_ptr<Config> m_config;
};

// Widgets need a QApplication, which this macro creates when QtWidgets is in use.
QTEST_MAIN(SendReportTest)
#include "tst_sendreport.moc"
