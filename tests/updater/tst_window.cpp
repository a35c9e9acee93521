// The updater window as the engine drives it: pages, texts, closing and the automatic
// replies to the engine.
#include <QtCore/QFile>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <memory>

#include "gui/updaterwidget.h"
#include "ksupdater/iupdater.h"

using ks::updater::UpdaterWidget;

// Named: the test class holds these types.
namespace window_test {

/// An engine whose signals the test emits; counts the commands it gets.
class FakeEngine : public updater::IUpdater
{
    Q_OBJECT

public:
    void SetURL(const QString &) override { }
    QString URL() const override { return {}; }
    void SetDownloadPath(const QString &) override { }
    QString DownloadPath() const override { return {}; }
    void SetCurrentVersion(const QString &) override { }
    QString CurrentVersion() const override { return QStringLiteral("5.16.0"); }
    QString AvailableVersion() const override { return {}; }
    bool IsActual() const override { return false; }
    void SetCheckInterval(int) override { }
    int CheckInterval() const override { return 0; }
    void SetPackageName(const QString &) override { }
    QString PackageName() const override { return {}; }
    void SetLocalPackagePath(const QString &) override { }
    QString LocalPackagePath() const override { return {}; }
    void SetAppCallback(updater::IAppCallback *) override { }
    updater::IAppCallback *AppCallback() const override { return nullptr; }
    QString PostExecPath() const override { return {}; }
    bool VerifyLocalUpdate(const QString &, const QString &) override { return false; }
    QString PackageXML() const override { return {}; }
    void Check() override { ++checks; }
    void Wait() override { }
    void Download() override { ++downloads; }
    void Install() override { }
    void Cancel() override { }
    void Finish() override { ++finishes; }

    int checks = 0;
    int downloads = 0;
    int finishes = 0;
};

template<typename T>
T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QString text(QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

} // namespace window_test

using namespace window_test;

class TestWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeEngine> m_engine;
    std::unique_ptr<UpdaterWidget> m_window;

private slots:
    void initTestCase()
    {
        // The program's style sheet, so sizes are those a person sees.
        QFile style(QStringLiteral(":/styles/updater_style.qss"));
        QVERIFY(style.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    }

    void init()
    {
        m_engine = std::make_unique<FakeEngine>();
        m_window = std::make_unique<UpdaterWidget>(m_engine.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
    }

    void startsOnTheProgressPage();
    void cannotBeClosedWhileWorking();
    void repliesToTheEngine();
    void followsStepsAndProgress();
    void errorTexts_data();
    void errorTexts();
    void cancelShowsTheErrorPage();
    void closesAfterFinishing();
    void retranslatesWhileOpen();
};

void TestWindow::startsOnTheProgressPage()
{
    QCOMPARE(m_window->Page(), UpdaterWidget::ProgressPage);
    QCOMPARE(text(m_window.get(), "progressTextLabel"),
        QStringLiteral("Инициализация процесса обновления..."));
    QVERIFY(text(m_window.get(), "statusLabel").isEmpty());
    QCOMPARE(text(m_window.get(), "progressStateLabel"), QStringLiteral("0%"));
    QCOMPARE(child<QProgressBar>(m_window.get(), "progressBar")->value(), 0);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Обновление Z.EROROV KAVRO VOZAZE"));
    QCOMPARE(text(m_window.get(), "windowHeaderLabel"), m_window->windowTitle());
    QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The style sheet fixes the window's size.
    QCOMPARE(m_window->size(), QSize(600, 205));
}

void TestWindow::cannotBeClosedWhileWorking()
{
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    emit m_engine->failed();
    QVERIFY(m_window->close());
}

void TestWindow::repliesToTheEngine()
{
    emit m_engine->available();
    QCOMPARE(m_engine->downloads, 1);
    emit m_engine->actual();
    QCOMPARE(m_engine->finishes, 1);
    QCOMPARE(m_engine->checks, 0);
}

void TestWindow::followsStepsAndProgress()
{
    emit m_engine->checking();
    emit m_engine->stateChanged(QStringLiteral("QUERYING"));
    QCOMPARE(text(m_window.get(), "progressTextLabel"), QStringLiteral("Получение обновлений"));
    QCOMPARE(text(m_window.get(), "statusLabel"), QStringLiteral("Проверка наличия обновления"));
    emit m_engine->progress(57);
    QCOMPARE(text(m_window.get(), "progressStateLabel"), QStringLiteral("57%"));
    QCOMPARE(child<QProgressBar>(m_window.get(), "progressBar")->value(), 57);
    emit m_engine->installing();
    QCOMPARE(
        text(m_window.get(), "progressTextLabel"), QStringLiteral("Обновление до версии 5.16.0"));
    emit m_engine->stateChanged(QStringLiteral("NOT A STATE"));
    QVERIFY(text(m_window.get(), "statusLabel").isEmpty());

    // Without the engine the program's own version is named.
    m_engine.reset();
    m_window->SetStep(UpdaterWidget::InstallingStep);
    QCOMPARE(
        text(m_window.get(), "progressTextLabel"), QStringLiteral("Обновление до версии 5.15.1"));
}

void TestWindow::errorTexts_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    const QString tryLater =
        QStringLiteral("Ошибка обновления. Повторите попытку обновления позже.");
    QTest::newRow("host not found")
        << "QUERYING" << 3 << "Сервер обновления недоступен. Повторите попытку обновления позже.";
    QTest::newRow("time-out wins over the state")
        << "DOWNLOADING" << 4
        << "Отсутствует интернет-соединение. Проверьте соединение и повторите попытку обновления.";
    QTest::newRow("proxy") << "QUERYING" << 105
                           << "Ошибка proxy-сервера. Измените параметры подключения в настройках "
                              "программы или обратитесь за помощью к своему системному "
                              "администратору.";
    QTest::newRow("download") << "DOWNLOADING" << 900103
                              << "Ошибка загрузки файлов. Повторите попытку обновления позже.";
    QTest::newRow("verification")
        << "VERIFICATION" << 600405
        << "Верификация файлов не пройдена. Повторите попытку обновления позже.";
    QTest::newRow("processes")
        << "APPCALLBACK" << 600800
        << "Не удалось остановить процессы. Повторите попытку обновления позже.";
    QTest::newRow("backup") << "BACKUPING" << 600407
                            << "Не удалось создать резервную копию. Закройте приложение и файлы "
                               "приложения, после чего повторите попытку обновления.";
    QTest::newRow("restore failed")
        << "RESTORING" << 600409
        << "Не удалось восстановить приложение из резервной копии. Попробуйте восстановить "
           "приложение из резервной копии вручную и повторите попытку обновления.";
    QTest::newRow("restored") << "RESTORING" << 600410 << tryLater;
    QTest::newRow("copy") << "MOVING" << 700107
                          << "Не удалось скопировать файлы. Повторите попытку обновления позже.";
    QTest::newRow("no error") << QString() << 0 << tryLater;
}

void TestWindow::errorTexts()
{
    QFETCH(QString, state);
    QFETCH(int, code);
    QFETCH(QString, expected);
    QSignalSpy pages(m_window.get(), &UpdaterWidget::pageChanged);
    if (!state.isEmpty()) {
        emit m_engine->stateChanged(state);
        emit m_engine->error(code, QStringLiteral("ignored"));
        // The text comes from the state the error arrived in.
        emit m_engine->stateChanged(QStringLiteral("FAILED"));
    }
    emit m_engine->failed();
    QCOMPARE(m_window->Page(), UpdaterWidget::ErrorPage);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(text(m_window.get(), "updateFinishedTextLabel"), expected);
    QVERIFY(text(m_window.get(), "updateFinishedLabel").isEmpty());
    QVERIFY(m_window->isVisible());
}

void TestWindow::cancelShowsTheErrorPage()
{
    emit m_engine->canceled();
    QCOMPARE(m_window->Page(), UpdaterWidget::ErrorPage);
    QTest::mouseClick(
        child<QPushButton>(m_window.get(), "updateFinishedClosePushButton"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

void TestWindow::closesAfterFinishing()
{
    emit m_engine->stateChanged(QStringLiteral("ACTUAL"));
    emit m_engine->stateChanged(QStringLiteral("SUCCESS"));
    emit m_engine->finished();
    QCOMPARE(m_window->Page(), UpdaterWidget::ProgressPage);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
    QCOMPARE(m_window->Page(), UpdaterWidget::FinishedPage);
    QCOMPARE(text(m_window.get(), "updateFinishedTextLabel"),
        QStringLiteral("Успешное завершение текущего этапа обновления"));
}

void TestWindow::retranslatesWhileOpen()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/lang/updater_en.qm")));
    QVERIFY(qApp->installTranslator(&english));
    // The language change reaches the widgets as an event.
    QTRY_COMPARE(child<QPushButton>(m_window.get(), "updateFinishedClosePushButton")->text(),
        QStringLiteral("Close"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Update Z.EROROV KAVRO VOZAZE"));
    emit m_engine->stateChanged(QStringLiteral("DOWNLOADING"));
    QCOMPARE(text(m_window.get(), "statusLabel"), QStringLiteral("Downloading files"));
    qApp->removeTranslator(&english);
    QTRY_COMPARE(child<QPushButton>(m_window.get(), "updateFinishedClosePushButton")->text(),
        QStringLiteral("Закрыть"));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
