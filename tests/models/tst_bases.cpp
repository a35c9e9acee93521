/*
 * Drives the model base classes through small concrete subclasses: a source of numbered pages, a
 * filter that keeps its even rows, and a container that strings several child models together. The
 * paged source does not load by itself: fetchMore counts the request and marks the model busy, and
 * the test later plays the answer with deliver, so the state in between can be checked. Signing
 * the fake session in or out is what makes a client ready or not. The hash index is tested on its
 * own, without a model.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest/QtTest>

#include "models/base/abstractcontainerdatamodel.h"
#include "models/base/abstractsortproxymodel.h"
#include "models/base/flathashindex.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"

using namespace Models;

namespace {

/// A session whose credentials the test switches on and off.
class SwitchableEnvironment : public ChatApi::ApiEnvironment
{
public:
    void signIn(bool on)
    {
        // Set before the signal goes out, so a listener that reads the account or hash while
        // handling it sees the new state.
        m_signedIn = on;
        if (on)
            emit initialized();
        else
            emit unregistered();
    }
    QString chatAccount() const override { return m_signedIn ? "alice" : QString(); }
    QString chatHash() const override { return m_signedIn ? "hash" : QString(); }
    QString chatApiUrl() const override { return "https://api.invalid"; }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return {}; }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return nullptr; }

private:
    bool m_signedIn = false;
};

/// Pages of two numbered rows; the test answers each request with `deliver`.
class PagedModel : public AbstractChatApiModel
{
    Q_OBJECT

public:
    using AbstractChatApiModel::AbstractChatApiModel;
    using AbstractDataModel::data;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rejects invalid and out-of-range indexes, which keeps the m_rows.at calls below within
        // bounds.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        if (role == Qt::UserRole)
            return m_rows.at(index.row());
        return role == Qt::UserRole + 1 ? QVariant(m_rows.at(index.row()) * 10) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return { { Qt::UserRole, "identifier" }, { Qt::UserRole + 1, "tenfold" } };
    }
    void fetchMore(const QModelIndex &parent) override
    {
        // The base refuses while busy or out of pages, so requests counts accepted loads and a
        // repeat before deliver adds nothing.
        if (!canFetchMore(parent))
            return;
        ++requests;
        setBusy(true);
    }
    void deliver(bool last)
    {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + 1);
        m_rows << first << first + 1;
        endInsertRows();
        // The more-data flag is cleared before the busy flag, so whoever reacts to the end of
        // loading already sees that no page is left.
        if (last)
            setCanFetchMore(false);
        setBusy(false);
    }
    void insertAt(int row, int id)
    {
        beginInsertRows({}, row, row);
        m_rows.insert(row, id);
        endInsertRows();
    }
    void moveFirstToEnd()
    {
        // The destination is the row to insert before, counted while the moved row is still in
        // place: with 4 rows it is 4, not 3.
        beginMoveRows({}, 0, 0, {}, int(m_rows.size()));
        m_rows.append(m_rows.takeFirst());
        endMoveRows();
    }
    using AbstractDataModel::setBusy;
    using AbstractDataModel::setCanFetchMore;

    int requests = 0;

protected:
    // Sends no reset itself: the modelReset seen in pagesWhileClientReady comes from the base
    // class. Setting the flag again lets a new sign-in load after a last page had ended paging.
    void clear() override
    {
        m_rows.clear();
        setCanFetchMore(true);
    }

private:
    QList<int> m_rows;
};

/// Keeps even identifiers and finds rows by identifier.
class EvenProxy : public AbstractSortProxyModel
{
    Q_OBJECT

public:
    EvenProxy()
        : AbstractSortProxyModel(new PagedModel)
    {
    }
    PagedModel *paged() const { return static_cast<PagedModel *>(sourceModel()); }

    // Looks through the source, then maps the hit. An identifier the filter hides maps to an
    // invalid index, whose row is -1, the same answer as for one that does not exist: among 0 to
    // 3, 2 gives row 1 and 3 gives -1.
    Q_INVOKABLE int getRow(int id) const override
    {
        for (int row = 0; row < sourceModel()->rowCount(); ++row) {
            const QModelIndex source = sourceModel()->index(row, 0);
            if (source.data(Qt::UserRole).toInt() == id)
                return mapFromSource(source).row();
        }
        return -1;
    }
    Q_INVOKABLE int getIdByIndex(int row) const override
    {
        const QModelIndex proxied = index(row, 0);
        return proxied.isValid() ? proxied.data(Qt::UserRole).toInt() : -1;
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return sourceModel()->index(row, 0, parent).data(Qt::UserRole).toInt() % 2 == 0;
    }
};

/// Children's role 0 (display) becomes the container's role 300; role 301 is the
/// container's own.
class FlatModel : public AbstractContainerDataModel
{
public:
    using AbstractContainerDataModel::AbstractContainerDataModel;

    QHash<int, QByteArray> roleNames() const override
    {
        return { { 300, "text" }, { 301, "childNumber" } };
    }

protected:
    // Opposite direction of roleFromSource; the two must agree. A role answered with -1 has no
    // counterpart in the child, and its value comes from extraData, as 301 does.
    int sourceRole(int role, const QAbstractItemModel *) const override
    {
        return role == 300 ? Qt::DisplayRole : -1;
    }
    // Used for change signals: a child role answered with -1 is left out of the dataChanged the
    // container sends.
    int roleFromSource(int childRole, const QAbstractItemModel *) const override
    {
        return childRole == Qt::DisplayRole ? 300 : -1;
    }
    ContainerItem item(const QAbstractItemModel *child, int childRow) const override
    {
        ContainerItem found;
        found.kind = ContainerItem::Contact;
        found.value = child->index(childRow, 0).data();
        return found;
    }
    QVariant extraData(const QModelIndex &childIndex, int role) const override
    {
        // The position counts empty children too, so rows of the third model answer 2 even when
        // the second has none. The cast merely matches the list's pointer type; the model is not
        // modified.
        return role == 301
            ? QVariant(int(models().indexOf(const_cast<QAbstractItemModel *>(childIndex.model()))))
            : QVariant();
    }
};

} // namespace

class TestBases : public QObject
{
    Q_OBJECT

private slots:
    void freshModelAndBusyFlag();
    void countFollowsRowsNotMoves();
    void readsByRoleName();
    void pagesWhileClientReady();
    void formerClientNoLongerReloads();
    void containerMapsRowsAndSignals();
    void containerDropsUnmappedRoles();
    void proxyCountsSourceRowsAndLooksUp();
    void flatIndexTellsCollidingKeysApart();
};

void TestBases::freshModelAndBusyFlag()
{
    PagedModel model;
    // In this mode a broken model rule, such as row signals that disagree with rowCount, fails the
    // test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.busy(), false);
    QCOMPARE(model.count(), 0);
    QSignalSpy busy(&model, &AbstractDataModel::busyChanged);
    model.setBusy(true);
    model.setBusy(true);
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.first().first().toBool(), true);
    // The more-data flag is silent and, without a client, never lets a load start.
    model.setCanFetchMore(false);
    QCOMPARE(busy.count(), 1);
    QVERIFY(!model.canFetchMore({}));
}

void TestBases::countFollowsRowsNotMoves()
{
    PagedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&model, &AbstractDataModel::countChanged);
    model.deliver(false);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.first().first().toInt(), 2);
    model.moveFirstToEnd();
    QCOMPARE(count.count(), 1);
}

void TestBases::readsByRoleName()
{
    PagedModel model;
    model.deliver(false);
    model.deliver(false);
    QCOMPARE(model.data(model.get(2), QByteArray("tenfold")), QVariant(20));
    QVERIFY(!model.data(model.get(5), QByteArray("identifier")).isValid());
    // A name no role has reads role 0, which this model leaves empty.
    QVERIFY(!model.data(model.get(1), QByteArray("nothing")).isValid());
}

void TestBases::pagesWhileClientReady()
{
    SwitchableEnvironment environment;
    ChatApi::Client client(&environment);
    PagedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.deliver(false);

    // A client that is not ready empties the model, then is announced.
    QStringList order;
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { order << "reset"; });
    connect(&model, &AbstractDataModel::countChanged, this,
        [&](int count) { order << QString("count %1").arg(count); });
    connect(&model, &AbstractChatApiModel::clientChanged, this, [&] { order << "client"; });
    model.setClient(&client);
    // Reset and count may come in either order; the client signal has to be last, when the model
    // is already empty.
    QCOMPARE(order.size(), 3);
    QVERIFY(order.contains("reset") && order.contains("count 0"));
    QCOMPARE(order.last(), QString("client"));
    order.clear();
    model.setClient(&client);
    QVERIFY(order.isEmpty());
    QCOMPARE(model.requests, 0);

    environment.signIn(true);
    QCOMPARE(model.requests, 1);
    QVERIFY(!model.canFetchMore({}));
    model.deliver(false);
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    model.deliver(true);
    QCOMPARE(model.count(), 4);
    QVERIFY(!model.canFetchMore({}));

    // Signing out empties it; signing in again starts from the first page.
    environment.signIn(false);
    QCOMPARE(model.count(), 0);
    environment.signIn(true);
    // One load from the first sign-in, one from the explicit fetchMore, one from the second
    // sign-in.
    QCOMPARE(model.requests, 3);
}

void TestBases::formerClientNoLongerReloads()
{
    SwitchableEnvironment first;
    SwitchableEnvironment second;
    ChatApi::Client former(&first);
    ChatApi::Client current(&second);
    second.signIn(true);
    PagedModel model;
    model.setClient(&former);
    model.setClient(&current);
    // The second client was ready before it was set, so setting it loads at once; the former one
    // was not ready and loaded nothing.
    QCOMPARE(model.requests, 1);
    model.deliver(false);
    // A connection left on the former client would raise requests to 2 here and empty the model on
    // the next line.
    first.signIn(true);
    first.signIn(false);
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.requests, 1);
}

void TestBases::containerMapsRowsAndSignals()
{
    QStringListModel first({ "a", "b" });
    QStringListModel empty;
    QStringListModel third({ "c", "d", "e" });
    FlatModel flat;
    QAbstractItemModelTester tester(&flat, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Two, none and three rows give offsets 0, 2 and 2: container row 2 is "c", and row 4 is "e".
    flat.setModels({ &first, &empty, &third });
    QCOMPARE(flat.rowCount(), 5);
    QCOMPARE(flat.index(2, 0).data(300).toString(), QString("c"));
    QCOMPARE(flat.index(2, 0).data(301).toInt(), 2);
    QCOMPARE(flat.itemAt(4).value.toString(), QString("e"));
    QCOMPARE(flat.itemAt(-1).kind, ContainerItem::None);
    QCOMPARE(flat.itemAt(5).kind, ContainerItem::None);

    QSignalSpy inserted(&flat, &QAbstractItemModel::rowsInserted);
    third.insertRows(0, 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(flat.rowCount(), 6);

    QSignalSpy removed(&flat, &QAbstractItemModel::rowsRemoved);
    // "b" goes, which moves the third model's offset to 1: row 1 is now the empty string inserted
    // above and row 2 is "c".
    first.removeRows(1, 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(flat.index(1, 0).data(300).toString(), QString());
    QCOMPARE(flat.index(2, 0).data(300).toString(), QString("c"));

    QSignalSpy reset(&flat, &QAbstractItemModel::modelReset);
    empty.setStringList({ "x" });
    QCOMPARE(reset.count(), 1);
    QCOMPARE(flat.index(1, 0).data(300).toString(), QString("x"));

    flat.setModels({});
    QCOMPARE(flat.rowCount(), 0);
    // A child that was let go may still change; the container no longer follows it.
    third.insertRows(0, 1);
    QCOMPARE(flat.rowCount(), 0);
}

void TestBases::containerDropsUnmappedRoles()
{
    QStringListModel child({ "a", "b" });
    FlatModel flat;
    flat.setModels({ &child });
    QSignalSpy changed(&flat, &QAbstractItemModel::dataChanged);
    // A string list announces the display and edit roles together. Only the display role has a
    // container role, so the list shrinks to 300.
    child.setData(child.index(1, 0), "z", Qt::DisplayRole);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>({ 300 }));
    // With no role left the signal has to be dropped altogether, since an empty role list tells
    // views that everything changed.
    emit child.dataChanged(child.index(0, 0), child.index(0, 0), { Qt::ToolTipRole });
    QCOMPARE(changed.count(), 1);
}

void TestBases::proxyCountsSourceRowsAndLooksUp()
{
    EvenProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&proxy, &AbstractSortProxyModel::countChanged);
    QSignalSpy busy(&proxy, &AbstractSortProxyModel::busyChanged);
    proxy.paged()->deliver(false);
    proxy.paged()->deliver(false);
    QCOMPARE(proxy.count(), 4);
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(count.count(), 2);
    QCOMPARE(proxy.getRow(2), 1);
    QCOMPARE(proxy.getRow(3), -1);
    QCOMPARE(proxy.getIdByIndex(1), 2);
    QCOMPARE(proxy.getIdByIndex(7), -1);
    proxy.paged()->setBusy(true);
    QVERIFY(proxy.busy());
    QCOMPARE(busy.count(), 1);
    // A layout change of the source reports the count again although it is still 4, which is the
    // third signal.
    emit proxy.paged()->layoutAboutToBeChanged();
    emit proxy.paged()->layoutChanged();
    QCOMPARE(count.count(), 3);
    QCOMPARE(proxy.paged()->parent(), &proxy);
}

void TestBases::flatIndexTellsCollidingKeysApart()
{
    // Values under one hash, 0 among them, are told apart only by the confirmation, before and
    // after the table grows around them and after values leave from the middle of a run.
    FlatHashIndex<qint64> table;
    for (const size_t hash : { size_t(7), size_t(0) }) {
        for (qint64 value = 0; value < 40; ++value)
            table.insert(hash, value);
    }
    const auto holds = [&table](size_t hash, qint64 wanted) {
        const auto *slot = table.find(hash, [wanted](qint64 value) { return value == wanted; });
        return slot && slot->value == wanted;
    };
    const auto check = [&](const QList<qint64> &gone) {
        for (const size_t hash : { size_t(7), size_t(0) }) {
            // Runs one past the inserted values, so 40 checks a value that was never there.
            for (qint64 value = 0; value < 41; ++value)
                QCOMPARE(holds(hash, value), value < 40 && !gone.contains(value));
        }
        // Nothing was stored under hash 8, and a confirmation that accepts everything must not
        // make a neighbour's slot match.
        QVERIFY(!table.find(8, [](qint64) { return true; }));
    };
    check({});
    // Neighbours whose homes lie around the run: erasing must not strand them behind a hole.
    for (size_t hash = 100; hash < 1100; ++hash)
        table.insert(hash, -qint64(hash));
    check({});
    // Two hashes with 40 values each plus 1000 neighbours, whose negative values cannot be
    // mistaken for the 0 to 39.
    QCOMPARE(table.size(), 1080);
    // A found slot takes a new value in place.
    table.find(7, [](qint64 value) { return value == 21; })->value = 99;
    QVERIFY(holds(7, 99));
    QVERIFY(!holds(7, 21));
    table.find(7, [](qint64 value) { return value == 99; })->value = 21;
    for (const qint64 value : { 0, 21, 39 }) {
        for (const size_t hash : { size_t(7), size_t(0) })
            table.erase(table.find(hash, [value](qint64 held) { return held == value; }));
    }
    check({ 0, 21, 39 });
    // Each of these hashes holds one value, so accepting any value picks the right one; 100, 103,
    // 106 and so on go.
    for (size_t hash = 100; hash < 1100; hash += 3)
        table.erase(table.find(hash, [](qint64) { return true; }));
    for (size_t hash = 100; hash < 1100; ++hash)
        QCOMPARE(bool(table.find(hash, [hash](qint64 value) { return value == -qint64(hash); })),
            (hash - 100) % 3 != 0);
    qint64 sum = 0;
    // Counts the non-negative values: 80 inserted less 3 under each of two hashes leaves 74.
    table.forEach([&sum](qint64 value) { sum += value >= 0 ? 1 : 0; });
    QCOMPARE(sum, 74);
    table.clear();
    QCOMPARE(table.size(), 0);
    QVERIFY(!table.find(7, [](qint64) { return true; }));
}

QTEST_GUILESS_MAIN(TestBases)
#include "tst_bases.moc"
