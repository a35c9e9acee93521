/*
 * Drives a list model from a small source object and checks that its rows mirror the source's
 * items. The source changes its vector first and then emits `Added`, `Removed` or `Moved`; the
 * model, attached with `SetSource`, turns these into Qt's row signals. Items put into the vector
 * without a signal are picked up when the source is attached, or attached again.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "models/reactive/reactivelistviewmodel.h"

namespace {

// Carries no data: the tests compare addresses, and a type of its own lets the variant be cast
// back to exactly this class.
class ReactiveTestItem : public QObject
{
    Q_OBJECT
};

/// A source after the contract: the items and the three announcements.
class ReactiveTestSource : public QObject
{
    Q_OBJECT

public:
    // Not owned. The items live on the stack of each test.
    std::vector<ReactiveTestItem *> items;

    // The vector is changed before the signal, so a receiver that reads `items` finds the new item
    // at `position`.
    void Add(size_t position, ReactiveTestItem *item)
    {
        items.insert(items.begin() + qint64(position), item);
        emit Added(position, item);
    }
    void Remove(size_t position)
    {
        items.erase(items.begin() + qint64(position));
        emit Removed(position);
    }
    // `to` is the item's final index, counted after it was taken out. From 1 to 3 turns 0 1 2 3 4
    // into 0 2 3 4 and then 0 2 3 1 4.
    void Move(size_t from, size_t to)
    {
        ReactiveTestItem *item = items[from];
        items.erase(items.begin() + qint64(from));
        items.insert(items.begin() + qint64(to), item);
        emit Moved(from, to);
    }

signals:
    void Added(size_t position, ReactiveTestItem *model);
    void Removed(size_t position);
    void Moved(size_t from, size_t new_position);
};

} // namespace

class TestReactive : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheSource_data();
    void rowsFollowTheSource();
    void onlyTheItemRoleAnswers();
    void attachingAgainResetsOnceAndConnectsOnce();
};

void TestReactive::rowsFollowTheSource_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("destination"); // -1: no move announced
    // Qt counts a move's destination before the row is taken out, so going down to index 3 is
    // announced as 4. Going up needs no such shift.
    QTest::newRow("down") << 1 << 3 << QList<int> { 0, 2, 3, 1, 4 } << 4;
    QTest::newRow("up") << 3 << 1 << QList<int> { 0, 3, 1, 2, 4 } << 1;
    // Qt refuses a move of a row onto itself, so the model has to stay silent.
    QTest::newRow("in place") << 2 << 2 << QList<int> { 0, 1, 2, 3, 4 } << -1;
}

void TestReactive::rowsFollowTheSource()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    QFETCH(int, destination);
    // Declared before the source and the model, so the items outlive both.
    ReactiveTestItem items[5];
    ReactiveTestSource source;
    ks::ReactiveListViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetSource(&source);
    QCOMPARE(model.rowCount(), 0);
    for (size_t i = 0; i < 5; ++i)
        source.Add(i, &items[i]);
    // Argument 4 of this signal is the destination row.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsAboutToBeMoved);
    source.Move(size_t(from), size_t(to));
    QCOMPARE(moved.count(), destination < 0 ? 0 : 1);
    if (destination >= 0)
        QCOMPARE(moved.first().at(4).toInt(), destination);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(model.ItemAt(size_t(row)).value<ReactiveTestItem *>(), &items[order[row]]);
    // After the first row goes, the second of the expected order leads: item 2 in the "down" row.
    source.Remove(0);
    QCOMPARE(model.Size(), size_t(4));
    QCOMPARE(model.ItemAt(0).value<ReactiveTestItem *>(), &items[order[1]]);
}

void TestReactive::onlyTheItemRoleAnswers()
{
    ReactiveTestItem item;
    ReactiveTestSource source;
    // Filled without a signal, so the row below can come only from `SetSource` reading the vector.
    source.items = { &item };
    ks::ReactiveListViewModel model;
    model.SetSource(&source);
    const QModelIndex row = model.index(0);
    QVERIFY(!row.data(Qt::UserRole).isValid());
    QVERIFY(!row.data(Qt::UserRole + 2).isValid());
    QCOMPARE(row.data(Qt::UserRole + 1).value<ReactiveTestItem *>(), &item);
    // An index just past the end gives an invalid variant instead of an access outside the list.
    QVERIFY(!model.ItemAt(1).isValid());
    ks::ReactiveListViewModel other;
    QCOMPARE(model.roleNames(), other.roleNames());
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray> { { Qt::UserRole + 1, "item" } }));
}

void TestReactive::attachingAgainResetsOnceAndConnectsOnce()
{
    ReactiveTestItem first;
    ReactiveTestItem second;
    ReactiveTestSource source;
    ks::ReactiveListViewModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.SetSource(&source);
    model.SetSource(&source);
    // One reset for each call, even with the same source.
    QCOMPARE(resets.count(), 2);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    source.Add(0, &first);
    // Had the second attach added connections to the first ones, this single `Added` would have
    // inserted two rows.
    QCOMPARE(inserted.count(), 1); // one connection, one row
    source.items.push_back(&second); // a wholesale change, applied by attaching again
    model.SetSource(&source);
    QCOMPARE(model.Size(), size_t(2));
}

QTEST_GUILESS_MAIN(TestReactive)
#include "tst_reactive.moc"
