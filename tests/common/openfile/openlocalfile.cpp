#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "common/tools/externallink.h"

/// Opening a file the client saved: the desktop's opener is asked for it. The opener is a
/// recording xdg-open first in PATH, found by Qt's services of a real display (this test runs
/// on a virtual X server).
class TestOpenLocalFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedFileGoesToTheDesktopOpener();

private:
    QByteArray Recorded() const;

    QTemporaryDir m_dir;
    QString m_record;
};

void TestOpenLocalFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    m_record = m_dir.filePath(QStringLiteral("opened.txt"));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + m_record.toUtf8() + "'\n");
    opener.close();
    QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
}

QByteArray TestOpenLocalFile::Recorded() const
{
    QFile file(m_record);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestOpenLocalFile::savedFileGoesToTheDesktopOpener()
{
    const QString saved = m_dir.filePath(QStringLiteral("report (1).pdf"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    // A link from a message never opens a file, and what is not a file is not opened.
    QVERIFY(!tools::url::OpenExternalLink(QUrl::fromLocalFile(saved)));
    QVERIFY(!tools::url::OpenLocalFile(m_dir.filePath(QStringLiteral("missing.pdf"))));
    QVERIFY(!tools::url::OpenLocalFile(m_dir.path()));
    QVERIFY(!tools::url::OpenLocalFile(QString()));

    QVERIFY(tools::url::OpenLocalFile(saved));
    const QByteArray expected = QUrl::fromLocalFile(saved).toEncoded() + '\n';
    QTRY_COMPARE_WITH_TIMEOUT(Recorded(), expected, 30000);
}

QTEST_MAIN(TestOpenLocalFile)
#include "openlocalfile.moc"
