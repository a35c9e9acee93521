// File records, their list operations and the rules for names a package index may use.
#include <QtCore/QSet>
#include <QtTest/QTest>

#include "ksupdater/file.h"
#include "ksupdater/packagediff.h"
#include "ksupdater/pathrules.h"
#include "ksupdater/progressmodel.h"

using updater::File;
using updater::FileList;
using updater::PathRules;

// Qt Test pairs each _data slot with the slot of the same name and runs the latter once per row.
// The type in QFETCH must be the one given to addColumn, and the row values must follow the column
// order.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void permissions_data();
    void permissions();
    void listOperations();
    void listOperationsScale();
    void packageDiff();
    void safeNames_data();
    void safeNames();
    void safeLinkTargets_data();
    void safeLinkTargets();
    void progress_data();
    void progress();
    void checkTimerInterval_data();
    void checkTimerInterval();
};

void TestRecords::equality_data()
{
    QTest::addColumn<File>("a");
    QTest::addColumn<File>("b");
    QTest::addColumn<bool>("equal");
    // The record the rows vary, mostly one property at a time. Name, size, MD5 and link target
    // decide equality; permissions and the letter case of the MD5 do not.
    const File base(QStringLiteral("bin/app"), QStringLiteral("0123456789abcdef0123456789abcdef"),
        10, QStringLiteral("-rwxr-xr-x"), QString());
    QTest::newRow("same") << base << base << true;
    QTest::newRow("md5 letter case")
        << base << File(base.Name(), base.MD5().toUpper(), 10, QString(), QString()) << true;
    QTest::newRow("permissions differ")
        << base << File(base.Name(), base.MD5(), 10, QStringLiteral("-rw-------"), QString())
        << true;
    QTest::newRow("name letter case")
        << base << File(QStringLiteral("bin/App"), base.MD5(), 10, QString(), QString()) << false;
    QTest::newRow("size") << base << File(base.Name(), base.MD5(), 11, QString(), QString())
                          << false;
    QTest::newRow("md5") << base
                         << File(base.Name(), QStringLiteral("ffff456789abcdef0123456789abcdef"),
                                10, QString(), QString())
                         << false;
    // Name, MD5 and size are the same here, so only the link target tells the two records apart.
    QTest::newRow("link and file")
        << base << File(base.Name(), base.MD5(), 10, QString(), QStringLiteral("other")) << false;
    QTest::newRow("link targets") << File(QStringLiteral("l"), QStringLiteral("aa"), 1, QString(),
                                         QStringLiteral("a"))
                                  << File(QStringLiteral("l"), QStringLiteral("aa"), 1, QString(),
                                         QStringLiteral("b"))
                                  << false;
}

// Equality must hold in both directions, and equal records must hash alike, or the hash-based list
// operations would miss them. A hash over the MD5 as written would break the letter case row.
// Unequal records may share a hash, so that is not checked.
void TestRecords::equality()
{
    QFETCH(File, a);
    QFETCH(File, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    if (equal)
        QCOMPARE(qHash(a), qHash(b));
}

void TestRecords::permissions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    // The flags use Qt's hexadecimal digits: owner 0x7000, user 0x0700, group 0x0070, other
    // 0x0007. The user digit stays clear, so the full text gives 0x7777 - 0x0700 = 0x7077. The
    // leading type letter adds nothing.
    QTest::newRow("all") << QStringLiteral("drwxrwxrwx") << 0x7777 - 0x0700;
    // Without the leading type character the text is one short, and the result is no permissions
    // at all instead of shifted ones.
    QTest::newRow("nine characters") << QStringLiteral("rwxrwxrwx") << 0;
    QTest::newRow("empty") << QString() << 0;
    // The owner's rwx gives 4+2+1 = 7, and r-x gives 4+1 = 5 for group and other, so the sum is
    // 0x7055.
    QTest::newRow("program") << QStringLiteral("-rwxr-xr-x") << 0x7000 + 0x0050 + 0x0005;
    // Only the upper case owner part is lost; the lower case group and other parts still count,
    // giving 0x0077.
    QTest::newRow("upper case letters count for nothing") << QStringLiteral("-RWXrwxrwx") << 0x0077;
}

void TestRecords::permissions()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    const File file(QStringLiteral("f"), QString(), 0, text, QString());
    QCOMPARE(int(file.Permissions()), flags);
}

// The records a and aLower are equal despite their MD5 case and permissions, and link stands twice
// in server, so the results show how matches and duplicates are treated.
void TestRecords::listOperations()
{
    const File a(QStringLiteral("a"), QStringLiteral("AA"), 1, QString(), QString());
    const File aLower(
        QStringLiteral("a"), QStringLiteral("aa"), 1, QStringLiteral("-rw-r--r--"), QString());
    const File b(QStringLiteral("b"), QStringLiteral("bb"), 2, QString(), QString());
    const File link(QStringLiteral("l"), QStringLiteral("cc"), 1, QString(), QStringLiteral("b"));
    const FileList server { aLower, b, link, link };
    const FileList local { a, a };

    // aLower goes because it equals a. The doubled link comes out once, and the order of the first
    // list is kept.
    QCOMPARE(updater::SubtractFiles(server, local), (FileList { b, link }));
    QCOMPARE(updater::SubtractFiles(local, server), FileList());
    // The intersection keeps the first list's records (and their permissions), once each.
    const FileList common = updater::IntersectFiles(server, local);
    QCOMPARE(common.size(), 1);
    // Checked as text because comparing the records would not notice a wrong choice: a and aLower
    // are equal, and only aLower carries permissions.
    QCOMPARE(common.first().PermissionsString(), QStringLiteral("-rw-r--r--"));
    // Unlike subtraction and intersection, the two symlink filters keep duplicates.
    QCOMPARE(updater::SelectSymlinks(server), (FileList { link, link }));
    QCOMPARE(updater::ExcludeSymlinks(server), (FileList { aLower, b }));
}

// Set operations over thousands of records go through hashes: this finishes at once
// where a quadratic comparison would take noticeably long under the sanitizers.
void TestRecords::listOperationsScale()
{
    FileList server;
    FileList local;
    for (int i = 0; i < 5000; ++i) {
        const QString name = QStringLiteral("folder%1/file%2").arg(i % 50).arg(i);
        // The running number makes each name unique, and in hexadecimal, padded with zeros to 32
        // digits, it also gives each record its own MD5.
        server.append(File(name, QString::number(i, 16).rightJustified(32, QLatin1Char('0')),
            quint64(i), QString(), QString()));
        // Leaves out each tenth record: 500 of the 5000 are missing from local, so 500 remain
        // after subtraction and 4500 are shared.
        if (i % 10 != 0)
            local.append(server.last());
    }
    QCOMPARE(updater::SubtractFiles(server, local).size(), 500);
    QCOMPARE(updater::IntersectFiles(local, server).size(), 4500);
}

void TestRecords::packageDiff()
{
    const File same(QStringLiteral("same"), QStringLiteral("11"), 1, QString(), QString());
    const File oldVersion(QStringLiteral("app"), QStringLiteral("22"), 2, QString(), QString());
    const File newVersion(QStringLiteral("app"), QStringLiteral("33"), 3, QString(), QString());
    const File link(
        QStringLiteral("lib.so"), QStringLiteral("44"), 4, QString(), QStringLiteral("lib.so.1"));
    const File gone(QStringLiteral("gone"), QStringLiteral("55"), 5, QString(), QString());

    const updater::PackageDiff diff =
        updater::PackageDiff::Compute({ same, oldVersion, gone }, { same, newVersion, link });
    QCOMPARE(diff.toCopy, FileList { same });
    QCOMPARE(diff.toDownload, FileList { newVersion });
    QCOMPARE(diff.links, FileList { link });
    QCOMPARE(diff.toDelete, (FileList { oldVersion, gone }));

    // A record that was only added, or only removed, already counts as a change, so both
    // directions have to be compared.
    QVERIFY(updater::PackageDiff::IsChanged({ same }, { same, link }, QString()));
    QVERIFY(updater::PackageDiff::IsChanged({ same, gone }, { same }, QString()));
    QVERIFY(!updater::PackageDiff::IsChanged({ same }, { same }, QString()));
    // An empty package is never a change, and is nothing to assemble.
    QVERIFY(!updater::PackageDiff::IsChanged({ same }, {}, QString()));
    QVERIFY(updater::PackageDiff::Compute({ same }, {}).toCopy.isEmpty());
}

// The rules look at the text of a name and refuse doubtful forms instead of normalizing them.
void TestRecords::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << QStringLiteral("kavro-solvek") << true;
    QTest::newRow("nested") << QStringLiteral("lib/qt/plugins/libq.so") << true;
    QTest::newRow("dotfile") << QStringLiteral(".config/x.ini") << true;
    // Dots matter only when they make up a whole part between slashes, so these names pass.
    QTest::newRow("dots in a name") << QStringLiteral("a..b/c...d") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("parent") << QStringLiteral("../outside") << false;
    QTest::newRow("parent inside") << QStringLiteral("lib/../../outside") << false;
    // This would resolve to bin, inside the root, yet it is refused: a name may not hold a parent
    // part at all.
    QTest::newRow("parent that stays inside") << QStringLiteral("lib/../bin") << false;
    QTest::newRow("only parent") << QStringLiteral("..") << false;
    QTest::newRow("current") << QStringLiteral("./a") << false;
    QTest::newRow("empty part") << QStringLiteral("a//b") << false;
    QTest::newRow("trailing slash") << QStringLiteral("a/") << false;
    // Refused although a backslash is an ordinary character in Linux file names; on Windows it
    // separates folders, and the parts between would climb out.
    QTest::newRow("backslash") << QStringLiteral("a\\..\\..\\b") << false;
    QTest::newRow("drive letter") << QStringLiteral("C:/Windows/x") << false;
    QTest::newRow("drive relative") << QStringLiteral("c:x") << false;
    QTest::newRow("control character") << QStringLiteral("a\nb") << false;
}

// PathInside() must agree with IsSafeName(): it returns an empty path exactly for the refused
// names, so a caller has to test for empty before using the result.
void TestRecords::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(PathRules::IsSafeName(name), safe);
    QCOMPARE(PathRules::PathInside(QStringLiteral("/opt/app"), name).isEmpty(), !safe);
}

// A target is judged from the folder that holds the link, so the same text can be fine for one
// name and refused for another. Parent parts are allowed here, unlike in names, as long as the
// result stays below the root.
void TestRecords::safeLinkTargets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("safe");
    QTest::newRow("sibling") << QStringLiteral("lib/libcore.so") << QStringLiteral("libcore.so.1")
                             << true;
    // From bin, the target ../lib/tool leads to lib/tool, which is still inside.
    QTest::newRow("up and down") << QStringLiteral("bin/tool") << QStringLiteral("../lib/tool")
                                 << true;
    QTest::newRow("folder") << QStringLiteral("current") << QStringLiteral("versions/5") << true;
    QTest::newRow("absolute") << QStringLiteral("lib/x") << QStringLiteral("/etc/passwd") << false;
    // The first parent part leaves lib for the root, the second leaves the root.
    QTest::newRow("climbs out") << QStringLiteral("lib/x") << QStringLiteral("../../x") << false;
    QTest::newRow("climbs out from the root")
        << QStringLiteral("x") << QStringLiteral("../x") << false;
    // From lib, the parent is the root folder itself; a target must lie below it, so this is
    // refused too.
    QTest::newRow("the root itself") << QStringLiteral("lib/root") << QStringLiteral("..") << false;
    QTest::newRow("backslash") << QStringLiteral("x") << QStringLiteral("..\\x") << false;
    QTest::newRow("drive letter") << QStringLiteral("x") << QStringLiteral("D:x") << false;
    QTest::newRow("empty") << QStringLiteral("x") << QString() << false;
}

void TestRecords::safeLinkTargets()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, safe);
    QCOMPARE(PathRules::IsSafeLinkTarget(name, target), safe);
    // A record with an empty target is a plain file, so only its name counts. That is why the
    // empty row is refused as a link target but accepted as a record.
    QCOMPARE(
        PathRules::IsSafe(File(name, QString(), 0, QString(), target)), safe || target.isEmpty());
}

// For COPYING and DOWNLOADING, the copy and download columns weigh the two phases against each
// other, while current and total describe the running phase.
void TestRecords::progress_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("copy");
    QTest::addColumn<int>("download");
    QTest::addColumn<int>("percent");
    QTest::newRow("copying half, all copied") << "COPYING" << 1 << 2 << 4 << 0 << 50;
    // Copying is finished, but it is only 3 of 3+3 files, hence 50.
    QTest::newRow("copying done, half of the work") << "COPYING" << 3 << 3 << 3 << 3 << 50;
    // One file is copied and half of the one download is done: (1 + 0.5) / 2 = 75 percent.
    QTest::newRow("downloading half") << "DOWNLOADING" << 1 << 2 << 1 << 1 << 75;
    QTest::newRow("downloading done") << "DOWNLOADING" << 4 << 4 << 1 << 3 << 100;
    QTest::newRow("nothing counted") << "DOWNLOADING" << 1 << 1 << 0 << 0 << 0;
    // A total of zero must not lead to a division by zero; the step still reports a value.
    QTest::newRow("total of zero") << "BACKUPREMOVING" << 1 << 0 << 0 << 0 << 5;
    QTest::newRow("moving half") << "MOVING" << 1 << 2 << 0 << 0 << 44;
    QTest::newRow("clearing done") << "BACKUPCLEARING" << 1 << 1 << 0 << 0 << 100;
    // Reverting ends at 89 and restoring starts there, so the progress neither jumps nor falls
    // between the two.
    QTest::newRow("reverting done") << "REVERTING" << 5 << 5 << 0 << 0 << 89;
    QTest::newRow("restoring start") << "RESTORING" << 0 << 1 << 0 << 0 << 89;
    // States without progress of their own give 0, even with 1 of 1 done.
    QTest::newRow("other") << "WAITING" << 1 << 1 << 0 << 0 << 0;
}

void TestRecords::progress()
{
    QFETCH(QString, state);
    QFETCH(int, current);
    QFETCH(int, total);
    QFETCH(int, copy);
    QFETCH(int, download);
    QFETCH(int, percent);
    QCOMPARE(updater::ProgressModel::Percent(state, current, total, copy, download), percent);
}

void TestRecords::checkTimerInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    // In milliseconds this is 2592000000, more than the largest int, 2147483647, so the result is
    // capped there; a plain int multiplication would overflow.
    QTest::newRow("default") << 2592000 << 2147483647;
    // A negative number of seconds yields the longest interval as well, while zero stays zero.
    QTest::newRow("negative") << -1 << 2147483647;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("hour") << 3600 << 3600000;
}

void TestRecords::checkTimerInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    QCOMPARE(updater::ProgressModel::CheckTimerIntervalMs(seconds), milliseconds);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
