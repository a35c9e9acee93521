#include <QtTest/QtTest>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/widgets/extraspinbox.h"

using common::gui::ext::ExtraSpinBox;

namespace {

// A window holding one minutes field (-1 = no value, 0 to 59).
struct MinutesField
{
    QWidget window;
    ExtraSpinBox *spin = nullptr;
    QLineEdit *other = nullptr;
    QLabel *caption = nullptr;

    explicit MinutesField(int minimum = -1, int maximum = 59)
    {
        auto *layout = new QVBoxLayout(&window);
        spin = new ExtraSpinBox(&window);
        spin->setRange(minimum, maximum);
        other = new QLineEdit(&window);
        caption = new QLabel(QStringLiteral("Minutes"), &window);
        layout->addWidget(spin);
        layout->addWidget(other);
        layout->addWidget(caption);
        window.resize(200, 100);
    }

    bool Show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QListWidget *List() const { return spin->GetListWidget(); }

    void OpenList() const { QTest::mouseClick(spin->findChild<QLineEdit *>(), Qt::LeftButton); }
};

bool IsCentred(QListWidget *list, QListWidgetItem *item)
{
    const QRect rect = list->visualItemRect(item);
    return qAbs(rect.center().y() - list->viewport()->height() / 2) <= rect.height();
}

} // namespace

class TestSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void valueTexts_data();
    void valueTexts();
    void stepping_data();
    void stepping();
    void emptyFieldSteppingOnlyUp();
    void listHoldsEveryRealValue();
    void typingSelectsAndCentresEntry();
    void typingWithoutMatchCentresDefault();
    void pickingEntrySetsValueAndKeepsList();
    void pickingZeroOnEmptyField();
    void clearingFieldGivesMinimum();
    void focusLeavingHidesList();
    void pressElsewhereClosesWithoutReopen();
};

void TestSpinBox::valueTexts_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("minimum is empty") << 59 << -1 << "";
    QTest::newRow("5 of 59") << 59 << 5 << "05";
    QTest::newRow("0 of 59") << 59 << 0 << "00";
    QTest::newRow("7 of 100") << 100 << 7 << "007";
    QTest::newRow("59 of 59") << 59 << 59 << "59";
}

void TestSpinBox::valueTexts()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    ExtraSpinBox spin;
    spin.setRange(-1, maximum);
    spin.setValue(value);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.objectName(), QStringLiteral("ExtraSpinBox"));
    QCOMPARE(spin.GetListWidget()->objectName(), QStringLiteral("ExtraSpinBoxListWidget"));
    QVERIFY(spin.wrapping());
}

void TestSpinBox::stepping_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");
    QTest::newRow("down from 0 skips the empty value and wraps") << 0 << -1 << 59;
    QTest::newRow("up from the empty field") << -1 << 1 << 0;
    QTest::newRow("up from 59 wraps past the empty value") << 59 << 1 << 0;
    QTest::newRow("plain step") << 10 << 1 << 11;
}

void TestSpinBox::stepping()
{
    QFETCH(int, start);
    QFETCH(int, steps);
    QFETCH(int, expected);
    ExtraSpinBox spin;
    spin.setRange(-1, 59);
    spin.setValue(start);
    spin.stepBy(steps);
    QCOMPARE(spin.value(), expected);
}

void TestSpinBox::emptyFieldSteppingOnlyUp()
{
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(-1);
    field.spin->setFocus();
    QTest::keyClick(field.spin, Qt::Key_Down);
    QCOMPARE(field.spin->value(), -1);
    QTest::keyClick(field.spin, Qt::Key_Up);
    QCOMPARE(field.spin->value(), 0);
    QTest::keyClick(field.spin, Qt::Key_Down);
    QCOMPARE(field.spin->value(), 59);
}

void TestSpinBox::listHoldsEveryRealValue()
{
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(5);
    field.OpenList();

    QListWidget *list = field.List();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 60);
    QCOMPARE(list->item(0)->text(), QStringLiteral("00"));
    QCOMPARE(list->item(59)->text(), QStringLiteral("59"));
    QCOMPARE(list->pos(), field.spin->mapToGlobal(field.spin->rect().bottomLeft()) + QPoint(0, 1));
    // Opening selects what the field holds without changing it.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("05"));
    QCOMPARE(field.spin->value(), 5);
}

void TestSpinBox::typingSelectsAndCentresEntry()
{
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(-1);
    field.OpenList();
    QListWidget *list = field.List();
    list->setFixedHeight(80);

    QLineEdit *edit = field.spin->findChild<QLineEdit *>();
    QTest::keyClicks(edit, QStringLiteral("35"));
    QListWidgetItem *current = list->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(), QStringLiteral("35"));
    QVERIFY(current->isSelected());
    QVERIFY(IsCentred(list, current));

    // A shorter text picks the entry with leading zeros.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("5"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("05"));
}

void TestSpinBox::typingWithoutMatchCentresDefault()
{
    MinutesField field(-1, 50);
    field.spin->SetDefaultValue(30);
    QVERIFY(field.Show());
    field.OpenList();
    QListWidget *list = field.List();
    list->setFixedHeight(80);

    QLineEdit *edit = field.spin->findChild<QLineEdit *>();
    // Texts the validator would refuse still reach the list as edits of the field.
    emit edit->textEdited(QStringLiteral("77"));
    QVERIFY(list->selectedItems().isEmpty());
    const QList<QListWidgetItem *> defaults =
        list->findItems(QStringLiteral("30"), Qt::MatchExactly);
    QCOMPARE(defaults.size(), 1);
    QVERIFY(IsCentred(list, defaults.first()));
}

void TestSpinBox::pickingEntrySetsValueAndKeepsList()
{
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(5);
    field.OpenList();
    QListWidget *list = field.List();
    QListWidgetItem *item = list->item(7);
    list->scrollToItem(item);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(field.spin->value(), 7);
    QCOMPARE(field.spin->text(), QStringLiteral("07"));
    QVERIFY(list->isVisible());
    QLineEdit *edit = field.spin->findChild<QLineEdit *>();
    QCOMPARE(edit->cursorPosition(), edit->text().size());
}

void TestSpinBox::pickingZeroOnEmptyField()
{
    // "00" and the empty field both read as 0; picking 00 must still fill the field.
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(-1);
    field.OpenList();
    QListWidget *list = field.List();
    list->clearSelection();
    QListWidgetItem *zero = list->item(0);
    list->scrollToItem(zero);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(zero).center());
    QCOMPARE(field.spin->value(), 0);
    QCOMPARE(field.spin->text(), QStringLiteral("00"));
}

void TestSpinBox::clearingFieldGivesMinimum()
{
    MinutesField field;
    QVERIFY(field.Show());
    field.spin->setValue(12);
    field.spin->setFocus();
    QLineEdit *edit = field.spin->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    QVERIFY(field.spin->hasAcceptableInput());

    QTest::keyClick(field.spin, Qt::Key_Return);
    QCOMPARE(field.spin->value(), -1);
    QCOMPARE(field.spin->text(), QString());
}

void TestSpinBox::focusLeavingHidesList()
{
    MinutesField field;
    QVERIFY(field.Show());
    QApplication::setActiveWindow(&field.window);
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    field.spin->setFocus();
    field.OpenList();
    QVERIFY(field.List()->isVisible());

    field.other->setFocus();
    QTRY_VERIFY(!field.List()->isVisible());
}

void TestSpinBox::pressElsewhereClosesWithoutReopen()
{
    MinutesField field;
    QVERIFY(field.Show());
    // An owner may filter further objects through the spin box (here one that takes no
    // focus, so that only the filter closes the list).
    field.caption->installEventFilter(field.spin);
    field.OpenList();
    QVERIFY(field.List()->isVisible());

    QTest::mousePress(field.caption, Qt::LeftButton);
    QVERIFY(!field.List()->isVisible());
    QCOMPARE(field.List()->property("visibility").toBool(), true);
    QTest::mouseRelease(field.caption, Qt::LeftButton);

    // The press on the field that closed the list does not open it again ...
    field.OpenList();
    QVERIFY(!field.List()->isVisible());
    // ... the next one does.
    QTest::mousePress(field.caption, Qt::LeftButton);
    QTest::mouseRelease(field.caption, Qt::LeftButton);
    field.OpenList();
    QVERIFY(field.List()->isVisible());
}

QTEST_MAIN(TestSpinBox)
#include "tst_spinbox.moc"
