/*
 * Tests where FileDownloader sends an attachment and how SafeFileName cleans a name. The message
 * double records the folder it is asked to use, and the dialog callbacks record what was proposed
 * and return a prepared answer, so no window opens and nothing is fetched. A case sets and commits
 * the settings, hands the message to the downloader, calls Download, then compares the recorded
 * folders, the returned path and the stored download folder.
 */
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

    // Folders in the order of the requests; an empty list means that no download was started.
    QStringList folders;
    // Returned by IsFileAvailable, so a case can pretend that the file is or is not there.
    bool onDisk = true;
    bool IsFileAvailable() const override { return onDisk; }
    // Reports success without writing a file, so the result seen by a case depends on the
    // downloader's own decisions.
    bool Download(const QString &folder) override
    {
        folders << folder;
        return true;
    }
};

// Puts the name and a size of 10 into the message's payload. The cases pass type 4 for ordinary
// files and 6 for pictures; downloading marks a transfer as already running.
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

// m_home lives as long as the test object, so its files carry over from one case to the next,
// unlike the settings object and the recorded lists, which init renews.
class TestDownloader : public QObject
{
    Q_OBJECT

    kstest::TempHome m_home;
    std::unique_ptr<ProfileSettings> m_settings;
    QStringList m_proposed;
    QStringList m_filters;
    // What either dialog returns; empty means cancelled.
    QString m_answer;

    // Both dialogs log to m_proposed, but only saveFile logs to m_filters, so an empty m_filters
    // shows that no save dialog was opened.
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
        // A folder chosen in one case is stored at once; each case starts afresh.
        QFile::remove(m_home.path() + "/profile.ini");
        m_settings = std::make_unique<ProfileSettings>(m_home.path() + "/profile.ini");
        m_settings->loadValues();
        m_proposed.clear();
        m_filters.clear();
        m_answer.clear();
    }

    // With freshly loaded settings no question is asked: m_proposed stays empty and the attachment
    // goes to the default folder.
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

    // Where an attachment goes: the settings decide whether to ask, a cancelled dialog saves
    // nothing and keeps the folder, a chosen place becomes the next folder offered.
    void whereTheAttachmentGoes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<bool>("askEveryTime");
        QTest::addColumn<bool>("picturesWithoutAsking");
        QTest::addColumn<QString>("answer"); // under the home folder; empty: cancelled
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("filters"); // empty: no dialog
        QTest::addColumn<QString>("savedInto"); // under the home folder; "-": the default

        const QString all = QStringLiteral("Все файлы (* *.*)");
        QTest::newRow("still on the server, no dialog")
            << 4 << "a.txt" << false << false << true << "" << true << ""
            << "-";
        // The suffix is lower-cased for the filter: "Report.PDF" offers "*.pdf" first, then all
        // files, while the chosen path keeps its capitals.
        QTest::newRow("asked, own type first")
            << 4 << "Report.PDF" << false << true << true << "/chosen/Report.PDF" << true
            << "*.pdf;;" + all << "/chosen";
        QTest::newRow("asked, cancelled")
            << 4 << "a.txt" << true << true << true << "" << false << "*.txt;;" + all << "";
        // A name without a suffix has no type of its own to offer, so the filter for all files
        // stands alone.
        QTest::newRow("no suffix")
            << 4 << "README" << true << true << true << "/x/README" << true << all << "/x";
        // For pictures the second setting outweighs askEveryTime: both are true and still no
        // dialog appears. The next row turns it off, and the question comes back.
        QTest::newRow("picture without asking")
            << 6 << "p.png" << false << true << true << "" << true << ""
            << "-";
        QTest::newRow("picture, asked") << 6 << "p.png" << false << true << false << "/pics/p.png"
                                        << true << "*.png;;" + all << "/pics";
    }

    void whereTheAttachmentGoes()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, onDisk);
        QFETCH(bool, askEveryTime);
        QFETCH(bool, picturesWithoutAsking);
        QFETCH(QString, answer);
        QFETCH(bool, started);
        QFETCH(QString, filters);
        QFETCH(QString, savedInto);

        // Read before the download, because a chosen place overwrites the stored folder; a
        // cancelled dialog must leave this value.
        const QString before = m_settings->downloadFolder();
        m_settings->setAskFolderEveryTime(askEveryTime);
        m_settings->setAutomaticallyDownloadImages(picturesWithoutAsking);
        QVERIFY(m_settings->commit());
        // The empty answer is kept empty. Prefixing it with the home path would turn a cancelled
        // dialog into a chosen folder.
        m_answer = answer.isEmpty() ? QString() : m_home.path() + answer;
        const auto message = Attachment(type, name);
        message->onDisk = onDisk;
        FileDownloader downloader(m_settings.get(), Dialogs());
        downloader.SetMessage(message);
        QString path;
        QCOMPARE(downloader.Download(path), started);
        // The path handed back is the dialog's full answer with the file name, and it stays empty
        // when no dialog ran or it was cancelled.
        QCOMPARE(path, m_answer);
        QCOMPARE(m_filters, filters.isEmpty() ? QStringList() : QStringList { filters });
        // The message gets the folder part alone: an answer of "/chosen/Report.PDF" leads to
        // "/chosen", both below the home folder.
        const QString folder = savedInto == QLatin1String("-") ? m_settings->defaultDownloadFolder()
                                                               : m_home.path() + savedInto;
        QCOMPARE(message->folders, savedInto.isEmpty() ? QStringList() : QStringList { folder });
        QCOMPARE(m_settings->downloadFolder(), savedInto.isEmpty() ? before : folder);
        if (!filters.isEmpty()) {
            // The dialog proposes the sender's name in the folder offered.
            QCOMPARE(m_proposed.size(), 1);
            QCOMPARE(QFileInfo(m_proposed.first()).fileName(), name);
            QCOMPARE(
                QFileInfo(m_proposed.first()).absolutePath(), QFileInfo(before).absoluteFilePath());
        }
    }

    // While a transfer runs, both ways of starting one return false, with or without a folder
    // given by the caller.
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
        // Each ".." and each "/" becomes one underscore: "../../" gives four, then "etc", one more
        // for the slash, and "passwd".
        QTest::newRow("path") << "../../etc/passwd"
                              << "____etc_passwd";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc";
        QTest::newRow("control") << QStringLiteral("a\nb") << "a_b";
        // The pair of dots is replaced before a leading dot is removed: "..." becomes "_.", whose
        // remaining dot is no longer in front and stays.
        QTest::newRow("nothing left") << "..."
                                      << "_.";
    }

    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
        // These two rules are checked apart from the table, so a new row with a mistaken expected
        // name still fails if the result starts with a dot or contains "..".
        QVERIFY(!SafeFileName(name).startsWith(QLatin1Char('.')));
        QVERIFY(!SafeFileName(name).contains(QStringLiteral("..")));
    }
};

} // namespace

QTEST_MAIN(TestDownloader)

#include "tst_downloader.moc"
