/*
 * Checks that CompleterModel serves one item list in two ways: as rows for a drop-down, sorted and
 * filtered, and as completions, which follow the order the items were given in and ignore the row
 * filter. A completion is the rest of the matching item after the prefix, so both a full match and
 * no match give an empty string; the count tells them apart. Each test builds its own model, so
 * nothing carries over between them.
 */
#include <QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "models/utils/completermodel.h"

using namespace Models;

class TestCompleterModel : public QObject
{
    Q_OBJECT

private slots:
    void completions_data();
    void completions();
    void rowsAreSortedAndFiltered();
    void replacingItems();
};

void TestCompleterModel::completions_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("completion");

    // The earliest given item wins, not the alphabetically first.
    QTest::newRow("empty prefix: every item, the first given whole")
        << QStringList { "bob", "alice" } << QString() << true << 2 << "bob";
    // Both "alice@x" and "alex" start with "al". Taking the alphabetically first would give "ex";
    // the earlier item gives "ice@x".
    QTest::newRow("two matches: the first given")
        << QStringList { "alice@x", "bob", "alex" } << "al" << true << 2 << "ice@x";
    QTest::newRow("whole item: empty rest") << QStringList { "bob" } << "bob" << true << 1 << "";
    QTest::newRow("no match") << QStringList { "bob" } << "c" << true << 0 << "";
    QTest::newRow("case differs, case-sensitive")
        << QStringList { "Alice" } << "al" << true << 0 << "";
    // "aL" only decides how many characters to cut: two come off "Alice", leaving "ice".
    QTest::newRow("case differs, case-insensitive: the rest keeps the item's case")
        << QStringList { "Alice" } << "aL" << false << 1 << "ice";
    QTest::newRow("prefix longer than the item")
        << QStringList { "al" } << "alice" << true << 0 << "";
    QTest::newRow("no items") << QStringList {} << "" << true << 0 << "";
}

void TestCompleterModel::completions()
{
    QFETCH(QStringList, items);
    QFETCH(QString, prefix);
    QFETCH(bool, caseSensitive);
    QFETCH(int, count);
    QFETCH(QString, completion);

    CompleterModel model;
    // Attached before the items are set, so the tester also checks the signals and indexes of that
    // change and reports a broken model as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilterCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    model.setItems(items);

    QCOMPARE(model.countCompletions(prefix), count);
    QCOMPARE(model.getCompletion(prefix), completion);
}

void TestCompleterModel::rowsAreSortedAndFiltered()
{
    CompleterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems({ "carol", "bob", "Bella", "alice" });

    // Sorted by plain comparison: upper case before lower case, not by locale.
    QCOMPARE(model.rowCount(), 4);
    // 'B' (0x42) is less than 'a' (0x61), so "Bella" comes before "alice".
    QCOMPARE(model.itemText(0), "Bella");
    QCOMPARE(model.itemText(1), "alice");
    QCOMPARE(model.itemText(3), "carol");
    QCOMPARE(model.getCompletion(""), "carol");

    // Just below the first row, just past the last and far outside: all give a null string.
    for (int index : { -1, 4, 100 })
        QCOMPARE(model.itemText(index), QString());

    // The drop-down's filter hides rows; the completions still read the whole list.
    model.setFilterFixedString("b");
    // No case sensitivity is set here and the match respects case, so "Bella" is hidden along with
    // the rest and "bob" moves to row 0.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.itemText(0), "bob");
    QCOMPARE(model.itemText(1), QString());
    QCOMPARE(model.countCompletions("c"), 1);
    QCOMPARE(model.getCompletion("ca"), "rol");

    // An empty pattern matches everything, which brings all four rows back.
    model.setFilterFixedString(QString());
    QCOMPARE(model.rowCount(), 4);
}

void TestCompleterModel::replacingItems()
{
    CompleterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems({ "bob", "alice" });
    model.setFilterFixedString("a");
    QCOMPARE(model.rowCount(), 1);

    // A new list keeps the filter and is sorted again.
    model.setItems({ "zed", "anna", "amy" });
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.itemText(0), "amy");
    QCOMPARE(model.itemText(1), "anna");
    // Row 0 is "amy", yet "anna" was given before it, so the completion is "nna".
    QCOMPARE(model.getCompletion("a"), "nna");
    QCOMPARE(model.countCompletions("b"), 0);
}

QTEST_GUILESS_MAIN(TestCompleterModel)
#include "tst_completermodel.moc"
