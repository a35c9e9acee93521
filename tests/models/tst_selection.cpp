/*
 * Drives three list proxies over small in-memory models and checks rows, roles and signals after
 * every kind of change. One proxy adds a tick to its source's rows, one shows just the ticked
 * rows, and one joins several lists into a single one. Two tests run from tables of cases; the
 * last one chains the three proxies, so a write to the joined list has to travel back down to the
 * tick. A model tester watches a proxy in each test, so a change announced in the wrong order
 * fails even where the final rows are right.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest/QtTest>

#include "models/selection/concatenatelistsproxymodel.h"
#include "models/selection/selecteditemsproxymodel.h"
#include "models/selection/selectionproxymodel.h"

using namespace Models;

namespace {

/// A list whose text sits under its own role id and name, so that role tables differ.
QStandardItemModel *selectionTestList(const QStringList &texts, int textRole, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (const QString &text : texts) {
        auto *item = new QStandardItem;
        // The text goes under textRole and nowhere else, so reading the display role, or another
        // source's id for "text", gives an empty value.
        item->setData(text, textRole);
        model->appendRow(item);
    }
    // Replaces the default role table. With textRole at UserRole + 5 the ids are 5 and 6 above
    // UserRole, with UserRole + 1 they are 1 and 2, so the same name stands for different ids in
    // different sources.
    model->setItemRoleNames({ { textRole, "text" }, { textRole + 1, "extra" } });
    return model;
}

// Reads column 0 from top to bottom. A role the model does not know adds an empty string instead
// of shortening the list, so the row count still shows in the result.
QStringList selectionTestTexts(const QAbstractItemModel &model, int role)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(role).toString());
    return texts;
}

} // namespace

class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectsUpToTheCap_data()
    {
        // Steps: "s<row>" select, "d<row>" deselect, "t<row>" toggle, "c<n>" set the cap,
        // "r<row>" the source removes the row, "x" the source resets.
        QTest::addColumn<QStringList>("steps");
        // Row numbers as they stand after the last step, in ascending order, because the check
        // scans from the top.
        QTest::addColumn<QList<int>>("selectedRows");
        QTest::newRow("fresh") << QStringList() << QList<int>();
        QTest::newRow("twice is once") << QStringList { "s2", "s2" } << QList<int> { 2 };
        QTest::newRow("toggle off") << QStringList { "s1", "s3", "t1" } << QList<int> { 3 };
        // Rows 0 and 1 fill the cap of 2, so selecting row 2 changes nothing.
        QTest::newRow("cap refuses")
            << QStringList { "c2", "s0", "s1", "s2" } << QList<int> { 0, 1 };
        QTest::newRow("cap frees after deselect")
            << QStringList { "c2", "s0", "s1", "d0", "s2" } << QList<int> { 1, 2 };
        // A cap of 1 set over three ticks takes none of them away.
        QTest::newRow("lower cap keeps ticks")
            << QStringList { "s0", "s1", "s2", "c1" } << QList<int> { 0, 1, 2 };
        // "d" is ticked in row 3; once row 1 is gone it stands in row 2 and must still be ticked
        // there.
        QTest::newRow("tick follows its row") << QStringList { "s3", "r1" } << QList<int> { 2 };
        // The one allowed tick sits on the removed row. Were it still counted, selecting row 0
        // would be refused.
        QTest::newRow("removed row frees the cap")
            << QStringList { "c1", "s1", "r1", "s0" } << QList<int> { 0 };
        QTest::newRow("reset drops ticks") << QStringList { "s0", "s2", "x" } << QList<int>();
        // The source has four rows, so -1 and 9 both lie outside it.
        QTest::newRow("bad rows") << QStringList { "s-1", "s9", "t9", "d9" } << QList<int>();
    }
    void selectsUpToTheCap()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, selectedRows);
        QStringListModel source({ "a", "b", "c", "d" });
        SelectionProxyModel proxy;
        proxy.setSourceModel(&source);
        QAbstractItemModelTester tester(
            &proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counts(&proxy, &SelectionProxyModel::selectionCountChanged);
        // No cap is the default: the cases without a "c" step select up to three rows.
        QCOMPARE(proxy.maximumSelectionCount(), -1);
        for (const QString &step : std::as_const(steps)) {
            // "s-1" gives -1 and "c2" gives 2; "x" has no number, gives 0 and does not use it.
            const int arg = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
            case 's':
                proxy.select(arg);
                break;
            case 'd':
                proxy.deselect(arg);
                break;
            case 't':
                proxy.toggle(arg);
                break;
            case 'c':
                proxy.setMaximumSelectionCount(arg);
                break;
            case 'r':
                source.removeRows(arg, 1);
                break;
            case 'x':
                // The strings are the same as before, but setting them resets the model, and that
                // alone must drop the ticks.
                source.setStringList({ "a", "b", "c", "d" });
                break;
            }
        }
        // Collected through the role and then compared with the proxy's own count, so the two
        // cannot drift apart unnoticed.
        QList<int> selected;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            if (proxy.index(row, 0).data(SelectionProxyModel::SelectedRole).toBool())
                selected.append(row);
        }
        QCOMPARE(selected, selectedRows);
        QCOMPARE(proxy.selectionCount(), selectedRows.size());
        // Some cases, such as "fresh", need not signal at all. Where a signal came, the last one
        // must carry the final count.
        if (!counts.isEmpty())
            QCOMPARE(counts.last().at(0).toInt(), selectedRows.size());
    }

    void passesOtherRolesAndListsTicks()
    {
        QStringListModel source({ "a", "b", "c", "d" });
        SelectionProxyModel selection;
        selection.setSourceModel(&source);
        QCOMPARE(selection.roleNames().size(), source.roleNames().size() + 1);
        QCOMPARE(selection.roleNames().value(SelectionProxyModel::SelectedRole), "selected");
        QVERIFY(selection.setData(selection.index(0, 0), "z", Qt::EditRole));
        QCOMPARE(source.stringList().first(), "z");
        // Connected after the edit above, so that the edit's own dataChanged is not counted.
        QSignalSpy changed(&selection, &QAbstractItemModel::dataChanged);
        selection.select(2);
        selection.select(2);
        // Two calls give two signals in total, though the second leaves the tick as it was.
        QCOMPARE(changed.size(), 2);

        SelectedItemsProxyModel ticked;
        ticked.setSourceModel(&selection);
        QAbstractItemModelTester tester(
            &ticked, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counts(&ticked, &SelectedItemsProxyModel::countChanged);
        selection.select(0);
        QCOMPARE(ticked.count(), 2);
        // Row 2 was ticked before row 0, yet "z" from row 0 comes first: the order is the
        // source's, not that of ticking.
        QCOMPARE(ticked.get(0, "display").toString(), "z");
        QVERIFY(!ticked.get(0, "nothing").isValid());
        QVERIFY(!ticked.get(5, "display").isValid());
        // Unticks in the selection proxy underneath, so both counts fall to 1 and "c" moves up to
        // row 0.
        ticked.deselect(0);
        QCOMPARE(ticked.count(), 1);
        QCOMPARE(counts.last().at(0).toInt(), 1);
        QCOMPARE(ticked.get(0, "display").toString(), "c");
        QCOMPARE(selection.selectionCount(), 1);
        selection.deselectAll();
        QCOMPARE(ticked.count(), 0);
    }

    void concatenates_data()
    {
        // Rows of three sources; then an insert at the top of the second source.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("third");
        QTest::addColumn<QStringList>("joined");
        // The empty middle source has no row to anchor to; its first row must land at 2, after "a"
        // and "b".
        QTest::newRow("2, 0, 3") << QStringList { "a", "b" } << QStringList()
                                 << QStringList { "c", "d", "e" }
                                 << QStringList { "a", "b", "new", "c", "d", "e" };
        QTest::newRow("all empty")
            << QStringList() << QStringList() << QStringList() << QStringList { "new" };
        QTest::newRow("first empty") << QStringList() << QStringList { "x" } << QStringList { "y" }
                                     << QStringList { "new", "x", "y" };
    }
    void concatenates()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, third);
        // Declared before the joined model and so destroyed after it, which keeps the sources
        // alive as long as the proxy reads them.
        QObject owner;
        // Each source names "text" under another id.
        QStandardItemModel *a = selectionTestList(first, Qt::UserRole + 5, &owner);
        QStandardItemModel *b = selectionTestList(second, Qt::UserRole + 1, &owner);
        QStandardItemModel *c = selectionTestList(third, Qt::UserRole + 9, &owner);
        ConcatenateListsProxyModel joined;
        QAbstractItemModelTester tester(
            &joined, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (QStandardItemModel *source : { a, b, c })
            joined.appendSourceModel(source);
        const int text = joined.roleNames().key("text");
        // A reverse lookup that finds no such name gives 0, which fails here.
        QVERIFY(text >= Qt::UserRole);
        auto *added = new QStandardItem;
        added->setData("new", Qt::UserRole + 1);
        b->insertRow(0, added);
        QTEST(selectionTestTexts(joined, text), "joined");
        // The third source begins after the first, the new row and the second: 2 + 1 + 0 = 3 for
        // "2, 0, 3", and 0 + 1 + 1 = 2 for "first empty".
        const int third0 = first.size() + 1 + second.size();
        if (!third.isEmpty()) {
            QCOMPARE(joined.mapToSource(joined.index(third0, 0)), c->index(0, 0));
            const QModelIndex back = joined.mapFromSource(c->index(0, 0));
            QCOMPARE(back.model(), &joined);
            QCOMPARE(back.row(), third0);
        }
        // One past the end gives an invalid index, which must map to an invalid one rather than to
        // a row of the last source.
        QVERIFY(!joined.mapToSource(joined.index(joined.rowCount(), 0)).isValid());

        // Writes by name reach the row's source under its own id; an unknown name is refused.
        QVERIFY(joined.setData(first.size(), "renamed", "text"));
        QCOMPARE(b->index(0, 0).data(Qt::UserRole + 1).toString(), "renamed");
        QVERIFY(!joined.setData(first.size(), "x", "missing"));

        // A source's change reaches views under this model's role id.
        QSignalSpy changed(&joined, &QAbstractItemModel::dataChanged);
        b->item(0)->setData("again", Qt::UserRole + 1);
        QCOMPARE(changed.size(), 1);
        QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(text));

        // Rows leave with their source's removal, and a cleared list disconnects.
        b->removeRow(0);
        QCOMPARE(joined.rowCount(), first.size() + second.size() + third.size());
        joined.clearSourceModels();
        QCOMPARE(joined.rowCount(), 0);
        a->appendRow(new QStandardItem);
        QCOMPARE(joined.rowCount(), 0);
    }

    void followsSelectionsAndSourceChanges()
    {
        QStringListModel typed({ "1", "2" });
        QStringListModel other({ "3" });
        SelectionProxyModel selection;
        selection.setSourceModel(&typed);
        SelectedItemsProxyModel ticked;
        ticked.setSourceModel(&selection);
        ConcatenateListsProxyModel joined;
        QAbstractItemModelTester tester(
            &joined, QAbstractItemModelTester::FailureReportingMode::QtTest);
        joined.appendSourceModel(&ticked);
        selection.select(1);
        QCOMPARE(joined.rowCount(), 1);
        QCOMPARE(
            selectionTestTexts(joined, joined.roleNames().key("display")), QStringList { "2" });
        // A tag's remover un-ticks through the joined list.
        QVERIFY(joined.setData(0, false, "selected"));
        QCOMPARE(joined.rowCount(), 0);
        QCOMPARE(selection.selectionCount(), 0);

        // The proxy's source changes: its role table is rebuilt and views reset.
        QSignalSpy resets(&joined, &QAbstractItemModel::modelReset);
        ticked.setSourceModel(&other);
        QCOMPARE(resets.size(), 1);
        {
            auto *gone = new QStringListModel({ "x", "y" });
            joined.appendSourceModel(gone);
            // Both rows come from the new list: "other" has a row but no "selected" role, so the
            // ticked list shows nothing of it.
            QCOMPARE(joined.rowCount(), 2);
            // The source dies without being taken out of the joined list first, and its two rows
            // must go with it.
            delete gone;
        }
        QCOMPARE(joined.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
