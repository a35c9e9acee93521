/*
 * Checks two check boxes that show their text in a separate label so that it can wrap, one of them
 * with a second label behind the text. Form puts a box into a window of fixed width, shows it and
 * has it painted, after which the tests compare geometry. The visible indicator is a second
 * QCheckBox inside the outer one, so a good part of the checks is about the two agreeing on state.
 * Sizes may settle after further layout passes, hence the QTRY macros around some of them.
 */
#include <QtTest/QtTest>

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/widgets/wordwrappingcheckbox.h"
#include "ksgui/widgets/wordwrappingcheckboxwithtail.h"

using common::gui::ext::WordWrappingCheckBox;
using common::gui::ext::WordWrappingCheckBoxWithTail;

namespace {

// Long enough to need more than one line in the forms 240 and 260 pixels wide.
const QString kWrappingText = QStringLiteral(
    "Do not ask again before closing a call that is still being recorded on this computer");

// Finds the check box that is a direct child of "box", or returns null. findChildren searches the
// whole tree, so the parent is compared to rule out deeper ones.
QCheckBox *Inner(QCheckBox *box)
{
    for (QCheckBox *child : box->findChildren<QCheckBox *>()) {
        if (child->parentWidget() == box)
            return child;
    }
    return nullptr;
}

// A window of the given width holding one check box.
template<class Box>
struct Form
{
    QWidget window;
    Box *box = nullptr;

    explicit Form(int width)
    {
        auto *layout = new QVBoxLayout(&window);
        box = new Box(&window);
        layout->addWidget(box);
        // The stretch takes the spare height, so the height of the box reflects its content and
        // not that of the window.
        layout->addStretch();
        window.setFixedWidth(width);
    }

    bool Show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        // Paints at once and not on the next turn of the event loop, so anything the box does
        // while painting is done before the test looks at it.
        box->repaint();
        return true;
    }
};

} // namespace

class TestWordWrappingCheckBox : public QObject
{
    Q_OBJECT

private slots:
    void clickingTextToggles_data();
    void clickingTextToggles();
    void innerAndOuterStayInStep();
    void textMovesIntoPlainLabel();
    void longTextWrapsAndGrows();
    void takesOverAnotherCheckBox();
    void tailFollowsShortText();
    void tailStaysRightOfWrappedText();
};

void TestWordWrappingCheckBox::clickingTextToggles_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestWordWrappingCheckBox::clickingTextToggles()
{
    QFETCH(bool, enabled);
    Form<WordWrappingCheckBox> form(300);
    form.box->setText(QStringLiteral("Remember me"));
    form.box->setEnabled(enabled);
    QVERIFY(form.Show());

    QTest::mouseClick(form.box->Label(), Qt::LeftButton);
    // Enabled, the two clicks give true and then false. Disabled, both comparisons expect false,
    // as the clicks must have no effect.
    QCOMPARE(form.box->isChecked(), enabled);
    QTest::mouseClick(form.box->Label(), Qt::LeftButton);
    QCOMPARE(form.box->isChecked(), false);
}

void TestWordWrappingCheckBox::innerAndOuterStayInStep()
{
    WordWrappingCheckBox box;
    QCheckBox *inner = Inner(&box);
    QVERIFY(inner);
    // The outer box takes the focus. If the inner one did too, Tab would stop twice at what looks
    // like one control.
    QCOMPARE(inner->focusPolicy(), Qt::NoFocus);
    box.setChecked(true);
    QVERIFY(inner->isChecked());
    inner->setChecked(false);
    QVERIFY(!box.isChecked());

    QSignalSpy toggled(&box, &QCheckBox::toggled);
    inner->click();
    QVERIFY(box.isChecked());
    // The click changes the inner box, which passes its state to the outer one. A single signal
    // shows that the two do not keep toggling each other.
    QCOMPARE(toggled.count(), 1);
}

void TestWordWrappingCheckBox::textMovesIntoPlainLabel()
{
    Form<WordWrappingCheckBox> form(300);
    // Connected before the text is set, so a second signal caused by moving the text into the
    // label would be counted as well.
    QSignalSpy changed(form.box, &WordWrappingCheckBox::textChanged);
    const QString text = QStringLiteral("<b>server</b> says hello");
    form.box->setText(text);
    QVERIFY(form.Show());

    QCOMPARE(form.box->Label()->text(), text);
    QCOMPARE(form.box->Label()->textFormat(), Qt::PlainText);
    // The outer box's own text ends up empty, so code that needs the caption has to ask the label.
    QCOMPARE(form.box->text(), QString());
    QCOMPARE(changed.count(), 1);
}

void TestWordWrappingCheckBox::longTextWrapsAndGrows()
{
    Form<WordWrappingCheckBox> shortForm(240);
    shortForm.box->setText(QStringLiteral("Short"));
    QVERIFY(shortForm.Show());

    Form<WordWrappingCheckBox> longForm(240);
    longForm.box->setText(kWrappingText);
    QVERIFY(longForm.Show());

    QLabel *label = longForm.box->Label();
    const int lineHeight = label->fontMetrics().lineSpacing();
    // The height depends on the width the layout grants, so it may take another pass to reach two
    // lines.
    QTRY_VERIFY(longForm.box->height() >= 2 * lineHeight);
    QVERIFY(longForm.box->height() > shortForm.box->height());
    QVERIFY(longForm.box->width() <= 240);
    QVERIFY(label->geometry().right() < longForm.box->width());
    // The indicator stays at the top.
    QCOMPARE(Inner(longForm.box)->y(), 0);
}

void TestWordWrappingCheckBox::takesOverAnotherCheckBox()
{
    QWidget parent;
    auto *old = new QCheckBox(QStringLiteral("Keep me"), &parent);
    old->setObjectName(QStringLiteral("dontAsk"));
    old->setChecked(true);
    old->setCursor(Qt::PointingHandCursor);
    old->setToolTip(QStringLiteral("tip"));

    // The new box copies from the old one and leaves it in place. It lives on the stack although
    // "parent" becomes its parent: being declared later, it is destroyed first and detaches
    // itself, so the parent does not delete it.
    WordWrappingCheckBox box(*old);
    QCOMPARE(box.parentWidget(), &parent);
    QCOMPARE(box.objectName(), QStringLiteral("dontAsk"));
    QCOMPARE(box.Label()->text(), QStringLiteral("Keep me"));
    QCOMPARE(box.Label()->objectName(), QStringLiteral("dontAskLabel"));
    QCOMPARE(Inner(&box)->objectName(), QStringLiteral("dontAsk"));
    QVERIFY(box.isChecked());
    QVERIFY(Inner(&box)->isChecked());
    QCOMPARE(box.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.toolTip(), QStringLiteral("tip"));
    QCOMPARE(box.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // Built from the same old box, which therefore must still have its text after the first
    // takeover.
    WordWrappingCheckBoxWithTail withTail(*old);
    QCOMPARE(withTail.TailLabel()->objectName(), QStringLiteral("dontAskTailLabel"));
    QCOMPARE(withTail.TailLabel()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(withTail.Label()->text(), QStringLiteral("Keep me"));
}

void TestWordWrappingCheckBox::tailFollowsShortText()
{
    Form<WordWrappingCheckBoxWithTail> form(400);
    form.box->setText(QStringLiteral("Record"));
    form.box->TailLabel()->setText(QStringLiteral("(beta)"));
    QVERIFY(form.Show());

    QLabel *label = form.box->Label();
    QLabel *tail = form.box->TailLabel();
    // The text label is only as wide as its text, so the tail comes right after it.
    QTRY_VERIFY(label->minimumWidth() == label->maximumWidth());
    QVERIFY(label->width() < label->fontMetrics().horizontalAdvance(QStringLiteral("Record")) + 20);
    // QRect::right() is the last pixel inside: a label at x = 20 and 50 wide ends at 69, so the
    // tail starts at 70 with no gap.
    QTRY_COMPARE(tail->x(), label->geometry().right() + 1);
}

void TestWordWrappingCheckBox::tailStaysRightOfWrappedText()
{
    Form<WordWrappingCheckBoxWithTail> form(260);
    form.box->setText(kWrappingText);
    form.box->TailLabel()->setText(QStringLiteral("(beta)"));
    QVERIFY(form.Show());

    QLabel *label = form.box->Label();
    QLabel *tail = form.box->TailLabel();
    const int lineHeight = label->fontMetrics().lineSpacing();
    QTRY_VERIFY(form.box->height() >= 2 * lineHeight);
    QVERIFY(tail->x() > label->x());
    // The wrapped text must leave room for the tail, which would otherwise be pushed past the edge
    // of the box.
    QVERIFY(tail->geometry().right() < form.box->width());
    QVERIFY(tail->isVisible());
}

QTEST_MAIN(TestWordWrappingCheckBox)
#include "tst_wordwrappingcheckbox.moc"
