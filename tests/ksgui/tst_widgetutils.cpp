/*
 * Checks the WidgetUtils helpers on small widget trees built inside each test: link markup, dialog
 * detection, text eliding, focus order, settings applied down a tree, animations, shortcuts and
 * widget replacement. Most widgets are never shown; the helpers are judged by the properties,
 * geometry and ownership they leave behind. Pixel sizes come from the label's own font metrics
 * where they matter, so the results do not hang on one font. Focus order is read through
 * FocusChain, which leaves out widgets that cannot take focus.
 */
#include <QtTest/QtTest>

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QSequentialAnimationGroup>
#include <QtGui/QAction>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/utils/widgetutils.h"

using common::gui::ext::WidgetUtils;

namespace {

// Collects up to "count" widgets in tab order, beginning with "from", which is taken whatever its
// focus policy. Qt's focus chain is a ring that also holds the window and its labels; those with
// Qt::NoFocus are skipped.
QList<QWidget *> FocusChain(QWidget *from, int count)
{
    QList<QWidget *> chain;
    QWidget *widget = from;
    for (int i = 0; i < count && widget; ++i) {
        chain.append(widget);
        widget = widget->nextInFocusChain();
        // Stopping at "from" ends the search after one full turn. Without it, a ring with no other
        // focusable widget would loop for ever.
        while (widget && widget->focusPolicy() == Qt::NoFocus && widget != from)
            widget = widget->nextInFocusChain();
    }
    return chain;
}

} // namespace

class TestWidgetUtils : public QObject
{
    Q_OBJECT

private slots:
    void numberWithLeadingZero_data();
    void numberWithLeadingZero();
    void createLinkShowsTextWithoutUnderline();
    void createLinkKeepsUrlAndTextIntact();
    void isDialog_data();
    void isDialog();
    void oneLineEliding();
    void twoLineElidingOfFittingText();
    void twoLineElidingOfLongText();
    void updateTwoLineElidedTextUsesStoredText();
    void updateFocusFollowsLayoutOrder();
    void setTabOrderPutsPanelBetween();
    void recursiveSettingsReachEveryWidget();
    void animationsSkipVanishedTargets();
    void searchShortcut();
    void replaceWidgetTakesPlaceAndTabOrder();
    void extraContextMenuOnlyWhenAsked();
};

void TestWidgetUtils::numberWithLeadingZero_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5") << 5 << "05";
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("9") << 9 << "09";
    QTest::newRow("10") << 10 << "10";
    QTest::newRow("123") << 123 << "123";
    // The sign counts towards the two characters, so a negative digit gets no zero.
    QTest::newRow("-5") << -5 << "-5";
}

void TestWidgetUtils::numberWithLeadingZero()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(WidgetUtils::getNumberWithLeadingZero(number), expected);
}

void TestWidgetUtils::createLinkShowsTextWithoutUnderline()
{
    const QString link =
        WidgetUtils::createLink(QStringLiteral("https://example.org/help"), QStringLiteral("Open"));
    QVERIFY(link.startsWith(QStringLiteral("<a href=\"https://example.org/help\">")));
    QVERIFY(link.contains(QStringLiteral("text-decoration: none;")));
    QVERIFY(link.contains(QStringLiteral("color:#1e88e5;")));

    // Parse the markup as Qt does, so the checks below cover what a user would see and not just
    // how the string is spelled.
    QTextDocument document;
    document.setHtml(link);
    QCOMPARE(document.toPlainText(), QStringLiteral("Open"));
    // The link is the whole document, so the first fragment of the first block carries its
    // character format.
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    QVERIFY(format.isAnchor());
    QCOMPARE(format.anchorHref(), QStringLiteral("https://example.org/help"));
    QVERIFY(!format.fontUnderline());
    QCOMPARE(format.foreground().color(), QColor(0x1e, 0x88, 0xe5));
}

void TestWidgetUtils::createLinkKeepsUrlAndTextIntact()
{
    // "%2F" in a URL is an escaped slash, not a place for the text; markup in the text is
    // shown as it is.
    const QString url = QStringLiteral("https://example.org/a%2Fb?x=1&y=2");
    const QString text = QStringLiteral("<b>Bob</b> & Co");
    QTextDocument document;
    document.setHtml(WidgetUtils::createLink(url, text));
    // toPlainText gives back the literal "<b>" only if the text was escaped. Unescaped, the tags
    // would turn into bold type and vanish from the result.
    QCOMPARE(document.toPlainText(), text);
    // The ampersand in the address has to survive as well: whatever form it has in the markup, the
    // parsed href must equal the address passed in.
    QCOMPARE(document.begin().begin().fragment().charFormat().anchorHref(), url);
}

void TestWidgetUtils::isDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("dialogWidget");
    // The two checks exclude one another: a QDialog counts for the first alone, even though its
    // window type is Qt::Dialog as well.
    QTest::newRow("QDialog") << "qdialog" << true << false;
    QTest::newRow("widget with Qt::Dialog") << "dialogflag" << false << true;
    QTest::newRow("widget with Qt::Drawer") << "drawer" << false << true;
    // Qt::Tool contains all the bits of Qt::Dialog, so a mere bit test would accept it. The window
    // type has to be compared as a whole.
    QTest::newRow("widget with Qt::Tool") << "tool" << false << false;
    QTest::newRow("widget with Qt::Popup") << "popup" << false << false;
    QTest::newRow("plain window") << "window" << false << false;
    QTest::newRow("null") << "null" << false << false;
}

void TestWidgetUtils::isDialog()
{
    QFETCH(QString, kind);
    QFETCH(bool, dialog);
    QFETCH(bool, dialogWidget);

    // Stays empty for the kind "null", so both checks then receive a null pointer.
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("qdialog"))
        widget = std::make_unique<QDialog>();
    else if (kind == QLatin1String("dialogflag"))
        widget = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    else if (kind == QLatin1String("drawer"))
        widget = std::make_unique<QWidget>(nullptr, Qt::Drawer);
    else if (kind == QLatin1String("tool"))
        widget = std::make_unique<QWidget>(nullptr, Qt::Tool);
    else if (kind == QLatin1String("popup"))
        widget = std::make_unique<QWidget>(nullptr, Qt::Popup);
    else if (kind == QLatin1String("window"))
        widget = std::make_unique<QWidget>();

    QCOMPARE(WidgetUtils::isDialog(widget.get()), dialog);
    QCOMPARE(WidgetUtils::isDialogWidget(widget.get()), dialogWidget);
}

void TestWidgetUtils::oneLineEliding()
{
    QLabel label;
    // The label is never laid out, so this width of 60 pixels is what the text has to fit into.
    label.resize(60, 20);
    const QString text = QStringLiteral("<b>remote</b> name that is far too long");
    WidgetUtils::SetOneLineElidedTextIfNeeded(text, &label);
    QVERIFY(label.text().endsWith(QChar(0x2026)));
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= 60);
    // Outside text is never taken for markup.
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QVERIFY(label.text().startsWith(QStringLiteral("<b>")));
}

void TestWidgetUtils::twoLineElidingOfFittingText()
{
    QLabel label;
    label.resize(400, 20);
    // A line is counted as the font height plus 3 pixels: a font 15 pixels high gives 18 for one
    // line and 36 for two.
    const int line = label.fontMetrics().height() + 3;
    WidgetUtils::SetTwoLineElidedTextIfNeeded(QStringLiteral("short"), &label);
    QCOMPARE(label.text(), QStringLiteral("short"));
    // Equal minimum and maximum fix the height, so a layout can neither squeeze nor stretch the
    // label.
    QCOMPARE(label.minimumHeight(), line);
    QCOMPARE(label.maximumHeight(), line);
    // The full text is kept in a property, because the shown text may have been cut and could not
    // be restored from itself.
    QCOMPARE(label.property("sourceText").toString(), QStringLiteral("short"));
}

void TestWidgetUtils::twoLineElidingOfLongText()
{
    QLabel label;
    label.setWordWrap(true);
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa "
                                        "lambda mu nu xi omicron pi rho sigma tau");
    // Room for three words and 4 spare pixels, far too little for the whole text on two lines, so
    // the second line must end in an ellipsis.
    label.resize(label.fontMetrics().horizontalAdvance(QStringLiteral("alpha beta gamma")) + 4, 20);
    const int line = label.fontMetrics().height() + 3;
    WidgetUtils::SetTwoLineElidedTextIfNeeded(text, &label);

    QCOMPARE(label.minimumHeight(), 2 * line);
    QCOMPARE(label.maximumHeight(), 2 * line);
    const QString shown = label.text();
    QVERIFY(shown.startsWith(QStringLiteral("alpha beta")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // The first line holds whole words; the rest starts at the blank that breaks it.
    const int firstLineEnd = shown.indexOf(QLatin1Char(' '), QStringLiteral("alpha beta").size());
    // The search starts at offset 10, the length of "alpha beta", so it finds the first blank
    // after those two words. The part before it must fit on the first line.
    QVERIFY(firstLineEnd > 0);
    QVERIFY(label.fontMetrics().horizontalAdvance(shown.left(firstLineEnd)) < label.width());

    // A first word wider than the label: the whole text elided on one line.
    QLabel narrow;
    // Half the width of the first word, so not even that word can stand on a line of its own.
    narrow.resize(
        narrow.fontMetrics().horizontalAdvance(QStringLiteral("Supercalifragilistic")) / 2, 20);
    WidgetUtils::SetTwoLineElidedTextIfNeeded(QStringLiteral("Supercalifragilistic word"), &narrow);
    QVERIFY(narrow.text().endsWith(QChar(0x2026)));
    // No blank left means the cut fell inside the first word and the second word is gone
    // altogether.
    QVERIFY(!narrow.text().contains(QLatin1Char(' ')));
}

void TestWidgetUtils::updateTwoLineElidedTextUsesStoredText()
{
    QLabel label;
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    label.resize(40, 20);
    WidgetUtils::SetTwoLineElidedTextIfNeeded(text, &label);
    QVERIFY(label.text() != text);

    // Wide enough for the whole text, with 10 pixels to spare. QLabel does not change its text on
    // a resize, so the update must be requested, and it can recover the lost words from the stored
    // text alone.
    label.resize(label.fontMetrics().boundingRect(text).width() + 10, 20);
    WidgetUtils::UpdateTwoLineElidedText(&label);
    QCOMPARE(label.text(), text);
    // The height has to shrink back to one line too, or the label would keep the room for two.
    QCOMPARE(label.maximumHeight(), label.fontMetrics().height() + 3);
}

void TestWidgetUtils::updateFocusFollowsLayoutOrder()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    // Created in reverse, so the focus chain starts out reversed.
    auto *third = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    auto *first = new QLineEdit(&form);
    auto *label = new QLabel(QStringLiteral("not focusable"), &form);
    layout->addWidget(first);
    layout->addWidget(label);
    layout->addWidget(second);
    layout->addWidget(third);

    WidgetUtils::UpdateFocus(&form);
    // The label between the first two fields does not show up here, since FocusChain skips widgets
    // that take no focus.
    QCOMPARE(FocusChain(first, 3), (QList<QWidget *> { first, second, third }));
}

void TestWidgetUtils::setTabOrderPutsPanelBetween()
{
    QWidget window;
    auto *a = new QLineEdit(&window);
    auto *b = new QLineEdit(&window);
    auto *panel = new QWidget(&window);
    auto *c1 = new QLineEdit(panel);
    new QLabel(QStringLiteral("label"), panel);
    auto *c2 = new QLineEdit(panel);
    // Without further orders, tab order follows creation: both outer fields come before those in
    // the panel.
    QCOMPARE(FocusChain(a, 4), (QList<QWidget *> { a, b, c1, c2 }));

    // The panel takes no focus itself. What has to move between the two fields is its focusable
    // content, in unchanged order.
    WidgetUtils::SetTabOrder(a, panel, b);
    QCOMPARE(FocusChain(a, 4), (QList<QWidget *> { a, c1, c2, b }));
}

void TestWidgetUtils::recursiveSettingsReachEveryWidget()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    // The tree offers two ways down: one label sits in a nested layout, while "child" is in no
    // layout and "grandChild" can be reached through it alone.
    auto *nested = new QVBoxLayout;
    layout->addLayout(nested);
    auto *inLayout = new QLabel(&root);
    nested->addWidget(inLayout);
    auto *child = new QWidget(&root);
    auto *grandChild = new QLabel(child);

    WidgetUtils::SetNoMousePropagation(&root, true);
    for (QWidget *widget : QList<QWidget *> { &root, inLayout, child, grandChild })
        QVERIFY(widget->testAttribute(Qt::WA_NoMousePropagation));
    WidgetUtils::SetNoMousePropagation(&root, false);
    QVERIFY(!grandChild->testAttribute(Qt::WA_NoMousePropagation));

    WidgetUtils::SetUpdatesEnabled(&root, false);
    for (QWidget *widget : QList<QWidget *> { &root, inLayout, child, grandChild })
        QVERIFY(!widget->updatesEnabled());
    WidgetUtils::SetUpdatesEnabled(&root, true);
    QVERIFY(grandChild->updatesEnabled());

    // Null widgets and layouts are ignored.
    WidgetUtils::ForceUpdate(nullptr);
    WidgetUtils::InvalidateLayout(nullptr);
    WidgetUtils::SetNoMousePropagation(static_cast<QWidget *>(nullptr), true);
}

void TestWidgetUtils::animationsSkipVanishedTargets()
{
    // Without a target there is nothing to animate, so a null pointer comes back and callers have
    // to check for it.
    QVERIFY(WidgetUtils::CreateQPropertyAnimation(nullptr, "pos", 0, 1, 10).isNull());

    QWidget widget;
    QPointer<QPropertyAnimation> fade =
        WidgetUtils::CreateOpacityEffectAnimation(&widget, 0.0, 1.0, 150);
    QVERIFY(fade);
    // Opacity belongs to a graphics effect and not to the widget, so the helper installs an effect
    // on the widget and animates that.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(fade->targetObject(), effect);
    QCOMPARE(fade->propertyName(), QByteArray("opacity"));
    QCOMPARE(fade->duration(), 150);
    // With no parent, the animation is the caller's to delete until a group takes it over.
    QVERIFY(!fade->parent());

    QPointer<QPropertyAnimation> gone =
        WidgetUtils::CreateQPropertyAnimation(&widget, "pos", QPoint(), QPoint(5, 5), 10);
    // Deleting the animation clears the QPointer, so the list below holds one live animation and
    // one null, and the null has to be left out.
    delete gone.data();
    QPointer<QSequentialAnimationGroup> sequence =
        WidgetUtils::CreateQSequentialAnimationGroup({ fade.data(), gone.data() });
    QCOMPARE(sequence->animationCount(), 1);
    QCOMPARE(sequence->animationAt(0), fade.data());
    // A group owns its animations, so this deletes "fade" as well; deleting it separately would
    // free it twice.
    delete sequence.data();

    // An empty list still yields a group, just one with nothing in it.
    QPointer<QParallelAnimationGroup> parallel = WidgetUtils::CreateQParallelAnimationGroup({});
    QCOMPARE(parallel->animationCount(), 0);
    delete parallel.data();
}

void TestWidgetUtils::searchShortcut()
{
    QWidget widget;
    QAction *action = WidgetUtils::CreateSearchShortcutForWidget(&widget);
    QCOMPARE(action->parent(), &widget);
    QVERIFY(widget.actions().contains(action));
    QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Find));
    // With this context the shortcut works while the widget or one of its children has the focus,
    // and does not fire from elsewhere in the window.
    QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
}

void TestWidgetUtils::replaceWidgetTakesPlaceAndTabOrder()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new QLineEdit(&form);
    auto *old = new QLineEdit(&form);
    auto *after = new QLineEdit(&form);
    layout->addWidget(before);
    layout->addWidget(old);
    layout->addWidget(after);

    // The replacement deletes the old field, after which "old" dangles. The guard can still be
    // asked, and it shows that the deletion has happened by the time the call returns.
    QPointer<QLineEdit> oldGuard(old);
    auto *replacement = new QLineEdit;
    WidgetUtils::ReplaceWidget(old, replacement);
    QVERIFY(oldGuard.isNull());
    QCOMPARE(replacement->parentWidget(), &form);
    QCOMPARE(layout->indexOf(replacement), 1);
    // A widget that gains a parent joins the end of the window's focus chain, so its place in the
    // layout would not be enough; the tab order needs moving too.
    QCOMPARE(FocusChain(before, 3), (QList<QWidget *> { before, replacement, after }));
}

void TestWidgetUtils::extraContextMenuOnlyWhenAsked()
{
    QLabel label(QStringLiteral("+7 900 000-00-00"));
    // The label has been given a text and nothing more, and that alone must not produce a menu.
    QVERIFY(!WidgetUtils::createExtraContextMenu(&label, QPoint(1, 1)));
    QVERIFY(!WidgetUtils::createExtraContextMenu(nullptr, QPoint()));
}

QTEST_MAIN(TestWidgetUtils)
#include "tst_widgetutils.moc"
