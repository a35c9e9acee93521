#include <QtTest/QtTest>

#include <QtGui/QIcon>

#include "ksgui/utils/fileiconprovider.h"

using tools::FileIconProvider;

class TestFileIconProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }
    void cleanupTestCase() { qputenv("TMPDIR", m_savedTmp); }

    // The icon of a type is looked up once per suffix; the caller's file need not exist.
    void iconsAreCachedPerSuffix()
    {
        FileIconProvider provider;
        const QIcon first = provider.icon(QFileInfo(QStringLiteral("/no/such/folder/report.pdf")));
        QVERIFY(!first.isNull());
        QVERIFY(!first.availableSizes().isEmpty());
        QVERIFY(QDir(m_tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // A cache hit needs no probe file: point the temporary folder nowhere.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path() + QStringLiteral("/gone")));
        const QIcon again = FileIconProvider().icon(QFileInfo(QStringLiteral("other.pdf")));
        QCOMPARE(again.cacheKey(), first.cacheKey());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));

        // The suffix keeps its case: another entry.
        const QIcon upper = provider.icon(QFileInfo(QStringLiteral("SHOUT.PDF")));
        QVERIFY(!upper.isNull());
        QVERIFY(upper.cacheKey() != first.cacheKey());
        QCOMPARE(provider.icon(QFileInfo(QStringLiteral("x.PDF"))).cacheKey(), upper.cacheKey());
        QVERIFY(QDir(m_tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void oddSuffixesStayInTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no suffix") << "README";
        QTest::newRow("trailing dot") << "name.";
        QTest::newRow("dots only") << "..";
        QTest::newRow("spaces") << "a file.two words";
    }
    void oddSuffixesStayInTheTemporaryFolder()
    {
        QFETCH(QString, name);
        const QIcon icon = FileIconProvider().icon(QFileInfo(name));
        QVERIFY(!icon.isNull());
        QVERIFY(QDir(m_tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

private:
    QTemporaryDir m_tmp;
    QByteArray m_savedTmp;
};

QTEST_MAIN(TestFileIconProvider)
#include "tst_fileiconprovider.moc"
