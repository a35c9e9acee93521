#include <QtTest/QtTest>

#include "desktop/desktopentry.h"
#include "support/temphome.h"

using desktop::DesktopEntry;

class TestDesktopEntry : public QObject
{
    Q_OBJECT

private:
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    kstest::TempHome m_home;

private slots:
    void changesKeepTheRestOfTheFile()
    {
        const QString path = m_home.path() + QStringLiteral("/mimeapps.list");
        write(path,
            "# kept comment\n"
            "[Added Associations]\n"
            "text/plain=editor.desktop;\n"
            "\n"
            "[Default Applications]\n"
            "x-scheme-handler/https=browser.desktop;\n"
            "x-scheme-handler/tel=other.desktop;\n");
        DesktopEntry entry;
        QVERIFY(entry.load(path));
        QVERIFY(entry.setValue(QStringLiteral("Default Applications"),
            QStringLiteral("x-scheme-handler/tel"), QStringLiteral("ours.desktop;")));
        QVERIFY(entry.setValue(QStringLiteral("Added Associations"), QStringLiteral("text/x-new"),
            QStringLiteral("new.desktop;")));
        QVERIFY(entry.save(path));
        QCOMPARE(readAll(path),
            QByteArray("# kept comment\n"
                       "[Added Associations]\n"
                       "text/plain=editor.desktop;\n"
                       "text/x-new=new.desktop;\n"
                       "\n"
                       "[Default Applications]\n"
                       "x-scheme-handler/https=browser.desktop;\n"
                       "x-scheme-handler/tel=ours.desktop;\n"));

        QVERIFY(entry.remove(
            QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/https")));
        QVERIFY(!entry.remove(
            QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/https")));
        QCOMPARE(entry.keys(QStringLiteral("Default Applications")),
            QStringList { QStringLiteral("x-scheme-handler/tel") });
    }

    void valuesSurviveEscaping()
    {
        const QString path = m_home.path() + QStringLiteral("/escaped.desktop");
        const QString value = QStringLiteral(" leading blank, back\\slash,\nnew line\tand tab");
        DesktopEntry written;
        QVERIFY(written.setValue(DesktopEntry::MainGroup(), QStringLiteral("Comment"), value));
        QVERIFY(written.save(path));
        QVERIFY(!readAll(path).contains('\t'));
        QCOMPARE(readAll(path).count('\n'), 2); // the group line and the one value line

        DesktopEntry read;
        QVERIFY(read.load(path));
        QCOMPARE(read.value(DesktopEntry::MainGroup(), QStringLiteral("Comment")), value);
    }

    void malformedNamesAreRefused_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::newRow("key with equals") << DesktopEntry::MainGroup() << QStringLiteral("a=b");
        QTest::newRow("key with new line")
            << DesktopEntry::MainGroup() << QStringLiteral("tel\n[Default Applications]");
        QTest::newRow("key with bracket") << DesktopEntry::MainGroup() << QStringLiteral("a]b");
        QTest::newRow("empty key") << DesktopEntry::MainGroup() << QString();
        QTest::newRow("group with bracket") << QStringLiteral("a]\n[b") << QStringLiteral("Name");
        QTest::newRow("empty group") << QString() << QStringLiteral("Name");
    }

    void malformedNamesAreRefused()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        DesktopEntry entry;
        QVERIFY(!entry.setValue(group, key, QStringLiteral("v")));
        QVERIFY(entry.isEmpty());
        QVERIFY(entry.setValue(
            DesktopEntry::MainGroup(), QStringLiteral("Name[ru]"), QStringLiteral("v")));
    }

    void missingFileLoadsEmpty()
    {
        DesktopEntry entry;
        QVERIFY(entry.load(m_home.path() + QStringLiteral("/none.desktop")));
        QVERIFY(entry.isEmpty());
    }

    void execLineQuotesWhatTheShellWouldRead_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/opt/app/prog")
                               << QStringList { QStringLiteral("--callto") }
                               << QStringLiteral("/opt/app/prog --callto");
        QTest::newRow("blank in path") << QStringLiteral("/opt/my app/prog") << QStringList {}
                                       << QStringLiteral("\"/opt/my app/prog\"");
        QTest::newRow("shell characters")
            << QStringLiteral("/opt/prog") << QStringList { QStringLiteral("$(x) `y` \"z\" \\") }
            << QStringLiteral("/opt/prog \"\\$(x) \\`y\\` \\\"z\\\" \\\\\"");
        QTest::newRow("percent") << QStringLiteral("/opt/prog")
                                 << QStringList { QStringLiteral("50%u") }
                                 << QStringLiteral("/opt/prog 50%%u");
        QTest::newRow("empty argument") << QStringLiteral("/opt/prog") << QStringList { QString() }
                                        << QStringLiteral("/opt/prog \"\"");
    }

    void execLineQuotesWhatTheShellWouldRead()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, exec);
        QCOMPARE(DesktopEntry::execLine(program, arguments), exec);
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
