#include <QtTest/QTest>

#include "historymessages.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "settings/profilesettings/profilesettings.h"
#include "support/temphome.h"

using namespace ks::gui::history;

namespace {

/// An attachment that can be fetched; remembers where it was asked to go.
class FetchableMessage : public historytest::TransferringMessage
{
public:
    using TransferringMessage::TransferringMessage;

    QStringList folders;
    bool IsFileAvailable() const override { return true; }
    bool Download(const QString &folder) override
    {
        folders << folder;
        return true;
    }
};

QSharedPointer<FetchableMessage> Attachment(int type, const QString &name, bool downloading = false)
{
    historytest::TransferringMessage::Transfer transfer;
    transfer.downloading = downloading;
    return QSharedPointer<FetchableMessage>::create(
        historytest::Message(type,
            QJsonObject { { QStringLiteral("payload"),
                QJsonObject {
                    { QStringLiteral("name"), name }, { QStringLiteral("size"), 10 } } } }),
        transfer);
}

class TestDownloader : public QObject
{
    Q_OBJECT

    kstest::TempHome m_home;
    std::unique_ptr<ProfileSettings> m_settings;
    QStringList m_proposed;
    QStringList m_filters;
    QString m_answer;

    DownloadDialogs Dialogs()
    {
        DownloadDialogs dialogs;
        dialogs.saveFile = [this](const QString &proposed, const QString &filters) {
            m_proposed << proposed;
            m_filters << filters;
            return m_answer;
        };
        dialogs.chooseFolder = [this](const QString &folder) {
            m_proposed << folder;
            return m_answer;
        };
        return dialogs;
    }

private slots:
    void init()
    {
        m_settings = std::make_unique<ProfileSettings>(m_home.path() + "/profile.ini");
        m_settings->loadValues();
        m_proposed.clear();
        m_filters.clear();
        m_answer.clear();
    }

    void withoutDialogIntoTheDefaultFolder()
    {
        const auto message = Attachment(4, QStringLiteral("a.txt"));
        FileDownloader downloader(m_settings.get(), Dialogs());
        downloader.SetMessage(message);
        QString path;
        QVERIFY(downloader.Download(path));
        QCOMPARE(message->folders, QStringList { m_settings->defaultDownloadFolder() });
        QVERIFY(m_proposed.isEmpty());
    }

    void runningDownloadRefusesAnother()
    {
        FileDownloader downloader(m_settings.get(), Dialogs());
        downloader.SetMessage(Attachment(4, QStringLiteral("a.txt"), true));
        QString path;
        QVERIFY(!downloader.Download(path));
        QVERIFY(!downloader.DownloadToFolder(m_home.path()));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "report.pdf"
                               << "report.pdf";
        QTest::newRow("path") << "../../etc/passwd"
                              << "____etc_passwd";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc";
        QTest::newRow("control") << QStringLiteral("a\nb") << "a_b";
        QTest::newRow("nothing left") << "..."
                                      << "_.";
    }

    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
        QVERIFY(!SafeFileName(name).startsWith(QLatin1Char('.')));
        QVERIFY(!SafeFileName(name).contains(QStringLiteral("..")));
    }
};

} // namespace

QTEST_MAIN(TestDownloader)

#include "tst_downloader.moc"
