// The stand-in's state file is written after changes only, once for the changes of a moment,
// and what waits is written at exit.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "statefile.h"

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStateFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_folder.isValid());
        m_path = QDir(m_folder.path()).filePath(QStringLiteral("state.json"));
        QFile::remove(m_path);
        m_state = "{}";
    }

    void severalChangesAreWrittenOnce()
    {
        // The changes come in one turn of the loop, which no delay can split.
        standin::StateFile file(
            m_path, [this] { return m_state; }, 0);
        QSignalSpy written(&file, &standin::StateFile::written);
        for (const char *state : { "{\"a\":1}", "{\"a\":2}", "{\"a\":3}" }) {
            m_state = state;
            file.Changed();
        }
        QVERIFY(file.Pending());
        QVERIFY(written.wait());
        QCOMPARE(written.count(), 1);
        QCOMPARE(ReadFile(m_path), QByteArray("{\"a\":3}"));
        QCOMPARE(QFile::permissions(m_path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
    }

    void readsWriteNothing()
    {
        standin::StateFile file(
            m_path, [this] { return m_state; }, 0);
        file.SetWritten(m_state);
        QSignalSpy written(&file, &standin::StateFile::written);
        file.Changed();
        file.Changed();
        QTRY_VERIFY(!file.Pending());
        QCOMPARE(written.count(), 0);
        QVERIFY(!QFile::exists(m_path));
    }

    void exitWritesWhatWaits()
    {
        // The delay never passes: only the flush writes.
        standin::StateFile file(
            m_path, [this] { return m_state; }, 3600 * 1000);
        QVERIFY(file.Flush());
        QVERIFY(!QFile::exists(m_path));
        m_state = "{\"kept\":true}";
        file.Changed();
        QVERIFY(file.Flush());
        QVERIFY(!file.Pending());
        QCOMPARE(ReadFile(m_path), m_state);
    }

    void aFailedWriteIsTriedAgain()
    {
        // A folder in the file's place: the write fails whoever runs the test.
        QVERIFY(QDir().mkpath(m_path));
        standin::StateFile file(
            m_path, [this] { return m_state; }, 3600 * 1000);
        file.Changed();
        QVERIFY(!file.Flush());
        QVERIFY(QDir().rmdir(m_path));
        file.Changed();
        QVERIFY(file.Flush());
        QCOMPARE(ReadFile(m_path), m_state);
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_state;
};

QTEST_GUILESS_MAIN(TestStateFile)
#include "tst_statefile.moc"
