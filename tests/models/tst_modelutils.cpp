/*
 * Checks three helpers that let a page read any item model: one-off reads by row and role, a value
 * that follows an item, and a mapper that copies a row's roles into an object's properties. The
 * tests build a small model of names and ages, change it, and check what the helper shows straight
 * after. The value and the mapper treat moved rows differently: the value stays with its item,
 * while the mapper stays with its row number.
 */
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest/QtTest>

#include "models/utils/modeladapter.h"
#include "models/utils/modelmapper.h"
#include "models/utils/modelvalue.h"

using namespace Models;

namespace {

// Custom roles start at Qt::UserRole; the numbers below it belong to Qt's own roles.
constexpr int kModelUtilsNameRole = Qt::UserRole;
constexpr int kModelUtilsAgeRole = Qt::UserRole + 1;

// Exists to reach beginResetModel and endResetModel, which are protected. The reset leaves the
// rows as they are, so a test sees the effect of the reset signals alone.
class PeopleModel : public QStandardItemModel
{
public:
    void resetWithoutChange()
    {
        beginResetModel();
        endResetModel();
    }
};

/// Rows of a name and an age, the roles named as a page would name them.
std::unique_ptr<PeopleModel> people(const QStringList &names)
{
    auto model = std::make_unique<PeopleModel>();
    // Without these names a lookup by "name" or "age" would find no role.
    model->setItemRoleNames({ { kModelUtilsNameRole, "name" }, { kModelUtilsAgeRole, "age" } });
    for (const QString &name : names) {
        auto *item = new QStandardItem;
        item->setData(name, kModelUtilsNameRole);
        // The age is the name's length, which makes it predictable: 3 for "ann", 2 for "bo".
        item->setData(int(name.size()), kModelUtilsAgeRole);
        // The model takes ownership of the item, hence the bare new.
        model->appendRow(item);
    }
    return model;
}

// Sets no age, so that role reads as an invalid variant for this row.
void appendPerson(QStandardItemModel &model, const QString &name)
{
    auto *item = new QStandardItem;
    item->setData(name, kModelUtilsNameRole);
    model.appendRow(item);
}

/// The card a mapper writes into; a cleared property reads as its type's empty value.
class Card : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int age MEMBER age)

public:
    QString name;
    // Starts at -1 so that a cleared age, which is 0, differs from one never written.
    int age = -1;
};

} // namespace

class TestModelUtils : public QObject
{
    Q_OBJECT

private slots:
    void adapterReadsAnyModel();
    void valueFollowsItsItem();
    void valueAnnouncesEveryEffectiveRowChange_data();
    void valueAnnouncesEveryEffectiveRowChange();
    void valueSurvivesModelDeletion();
    void mapperWritesAndClearsCard();
};

void TestModelUtils::adapterReadsAnyModel()
{
    ModelAdapter adapter;
    const auto model = people({ "ann", "bo" });
    QCOMPARE(adapter.count(model.get()), 2);
    QCOMPARE(adapter.count(nullptr), 0);
    QCOMPARE(adapter.get(model.get(), 1, QByteArray("name")), QVariant("bo"));
    QCOMPARE(adapter.get(model.get(), 0, kModelUtilsAgeRole), QVariant(3));
    // Rows 0 and 1 exist, so row 2 is the first one past the end.
    QVERIFY(!adapter.get(model.get(), 2, QByteArray("name")).isValid());
    QVERIFY(!adapter.get(model.get(), 0, QByteArray("missing")).isValid());
    QCOMPARE(adapter.collect(model.get(), QByteArray("name")), QVariantList({ "ann", "bo" }));
    QVERIFY(adapter.collect(nullptr, QByteArray("name")).isEmpty());
    QVERIFY(adapter.matchExactly(model.get(), QByteArray("name"), "bo"));
    // "b" is the beginning of "bo", and a partial match must not count.
    QVERIFY(!adapter.matchExactly(model.get(), QByteArray("name"), "b"));
    QVERIFY(!adapter.matchExactly(nullptr, QByteArray("name"), "bo"));
}

void TestModelUtils::valueFollowsItsItem()
{
    const auto model = people({ "ann", "bo" });
    ModelValue value;
    value.setRole("name");
    // Row 2 is asked for while the model has two rows. The request is remembered although no item
    // answers to it yet.
    value.setRow(2);
    value.setModel(model.get());
    QVERIFY(!value.value().isValid());
    QCOMPARE(value.effectiveRow(), -1);
    // A new row does not move the index by itself; a reset does.
    appendPerson(*model, "cy");
    QCOMPARE(value.effectiveRow(), -1);
    // The reset makes the value look up its requested row again, and by now row 2 is "cy".
    model->resetWithoutChange();
    QCOMPARE(value.value(), QVariant("cy"));
    QCOMPARE(value.effectiveRow(), 2);

    QSignalSpy changed(&value, &ModelValue::valueChanged);
    model->item(2)->setData("cyd", kModelUtilsNameRole);
    QCOMPARE(changed.count(), 1);
    // Another row's change must leave the count at 1.
    model->item(0)->setData("anna", kModelUtilsNameRole);
    QCOMPARE(changed.count(), 1);
    // The row taken away empties the value.
    model->removeRow(2);
    QVERIFY(!value.value().isValid());
    QCOMPARE(value.effectiveRow(), -1);
}

// In insertAt and removeAt, -1 means that the step is not used. Inserting at 0 pushes the item
// from row 2 to 3, and removing row 1 pulls it up to 1; changes at rows 4 and 3 are below it and
// leave it at 2.
void TestModelUtils::valueAnnouncesEveryEffectiveRowChange_data()
{
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("removeAt");
    QTest::addColumn<int>("expected");
    // The tracked item is row 2 of five.
    QTest::newRow("insert above") << 0 << -1 << 3;
    QTest::newRow("insert below") << 4 << -1 << 2;
    QTest::newRow("remove above") << -1 << 1 << 1;
    QTest::newRow("remove below") << -1 << 3 << 2;
}

void TestModelUtils::valueAnnouncesEveryEffectiveRowChange()
{
    QFETCH(int, insertAt);
    QFETCH(int, removeAt);
    QFETCH(int, expected);
    const auto model = people({ "a", "b", "c", "d", "e" });
    ModelValue value;
    value.setModel(model.get());
    value.setRole("name");
    value.setRow(2);
    // Created once the value has settled on row 2, so it counts the move alone.
    QSignalSpy spy(&value, &ModelValue::effectiveRowChanged);
    if (insertAt >= 0)
        model->insertRow(insertAt, new QStandardItem);
    else
        model->removeRow(removeAt);
    QCOMPARE(value.effectiveRow(), expected);
    QCOMPARE(value.value(), QVariant("c"));
    // With no signal there is nothing to read, so the starting row 2 stands in; otherwise the
    // signal must carry the new row.
    QCOMPARE(spy.isEmpty() ? 2 : spy.last().first().toInt(), expected);
    QCOMPARE(spy.count(), expected == 2 ? 0 : 1);
}

void TestModelUtils::valueSurvivesModelDeletion()
{
    auto model = people({ "ann" });
    ModelValue value;
    value.setModel(model.get());
    value.setRole("name");
    value.setRow(0);
    QCOMPARE(value.value(), QVariant("ann"));
    // Destroys the model while the value is still set to it.
    model.reset();
    QVERIFY(!value.isValid());
    QCOMPARE(value.effectiveRow(), -1);
    // Choosing a row with the model gone must be accepted and still give no value.
    value.setRow(1);
    QVERIFY(!value.value().isValid());
}

void TestModelUtils::mapperWritesAndClearsCard()
{
    const auto model = people({ "ann", "bo" });
    Card card;
    ModelMapper mapper;
    mapper.setTarget(&card);
    mapper.setModel(model.get());
    mapper.setRow(1);
    QCOMPARE(card.name, QString("bo"));
    QCOMPARE(card.age, 2);
    // Just the age changes, and the card must follow without losing its name.
    model->item(1)->setData(7, kModelUtilsAgeRole);
    QCOMPARE(card.age, 7);
    QCOMPARE(card.name, QString("bo"));

    // A row number, not an item: a row put above maps the new row 1.
    model->insertRow(0, people({ "cy" })->takeItem(0));
    // "cy" took row 0 and moved "ann" to row 1. takeItem had released the item from its temporary
    // model, so it outlived that model.
    QCOMPARE(card.name, QString("ann"));

    // A row of -1 maps nothing, and both properties are emptied.
    mapper.setRow(-1);
    QVERIFY(card.name.isEmpty());
    QCOMPARE(card.age, 0);

    mapper.setRow(0);
    QCOMPARE(card.name, QString("cy"));
    // Row 0 stays selected but no longer exists, which must empty the card as well.
    model->clear();
    QVERIFY(card.name.isEmpty());
}

QTEST_GUILESS_MAIN(TestModelUtils)
#include "tst_modelutils.moc"
