/*
 * Gives callers stateless helpers for their own widgets: building animations, changing settings
 * through a whole widget tree, ordering keyboard focus, eliding label text and swapping one widget
 * for another. The recursive settings come as two overloads, one for a widget and one for a
 * layout, which call each other down the tree. The focus helpers first read Qt's focus chain or
 * the layout order into a list and then relink the chain pair by pair. Whatever must outlast a
 * call is kept on the widget itself, as with the full text of a two-line label.
 */
#include "ksgui/utils/widgetutils.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QSequentialAnimationGroup>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeySequence>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>

#include "ksgui/menus/extracontextmenufactory.h"

namespace common::gui::ext {

namespace {

// Dynamic property of a label that holds its full text. The label's own text may already be
// shortened, so eliding again has to start from this one.
const char kSourceTextProperty[] = "sourceText";
// Extra height of one label line over the font's line height.
constexpr int kLinePadding = 3;

QList<QWidget *> ChildWidgets(QWidget *widget)
{
    return widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// Entries whose animation has been deleted meanwhile are skipped. The group takes ownership of the
// animations added to it but has no parent itself, so the caller must own it or start it with a
// delete policy. An empty list gives an empty group, not null.
template<class Group>
QPointer<Group> CreateGroup(const WidgetUtils::AnimationList &animations)
{
    auto *group = new Group;
    for (const QPointer<QAbstractAnimation> &animation : animations) {
        if (animation)
            group->addAnimation(animation);
    }
    return group;
}

// Fills the first line word by word and elides what remains to one more width. With a width of 100
// and words 40, 30 and 50 wide, each space adding 4, the second word fits (74) and the third does
// not (128), so the third goes to the rest. No line break is inserted: the rest starts with a
// space, where a word-wrapping label can break.
QString TwoLineText(const QString &text, const QFontMetrics &metrics, int width)
{
    // Splitting an empty text still yields one empty entry, so first() is valid here. A first word
    // that already fills the width leaves nothing to distribute, and the text is elided as one
    // line.
    const QStringList words = text.split(QLatin1Char(' '));
    if (metrics.horizontalAdvance(words.first()) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);

    QString firstLine = words.first();
    int index = 1;
    for (; index < words.size(); ++index) {
        const QString word = QLatin1Char(' ') + words.at(index);
        if (metrics.horizontalAdvance(word) + metrics.horizontalAdvance(firstLine) >= width)
            break;
        firstLine += word;
    }
    QString rest;
    for (; index < words.size(); ++index)
        rest += QLatin1Char(' ') + words.at(index);
    return firstLine + metrics.elidedText(rest, Qt::ElideRight, width);
}

} // namespace

QPointer<QPropertyAnimation> WidgetUtils::CreateQPropertyAnimation(const QPointer<QObject> &target,
    const QByteArray &propertyName, const QVariant &startValue, const QVariant &endValue,
    int duration)
{
    if (!target)
        return nullptr;
    auto *animation = new QPropertyAnimation(target.data(), propertyName);
    animation->setStartValue(startValue);
    animation->setEndValue(endValue);
    animation->setDuration(duration);
    return animation;
}

// The animated object is the effect, not the widget. Installing an effect deletes the widget's
// previous one, so an earlier animation made here for the same widget loses its target.
QPointer<QPropertyAnimation> WidgetUtils::CreateOpacityEffectAnimation(
    QWidget *widget, const QVariant &startValue, const QVariant &endValue, int duration)
{
    if (!widget)
        return nullptr;
    auto *effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return CreateQPropertyAnimation(effect, "opacity", startValue, endValue, duration);
}

QPointer<QParallelAnimationGroup> WidgetUtils::CreateQParallelAnimationGroup(
    const AnimationList &animations)
{
    return CreateGroup<QParallelAnimationGroup>(animations);
}

QPointer<QSequentialAnimationGroup> WidgetUtils::CreateQSequentialAnimationGroup(
    const AnimationList &animations)
{
    return CreateGroup<QSequentialAnimationGroup>(animations);
}

QAction *WidgetUtils::CreateSearchShortcutForWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto *action = new QAction(widget);
    action->setShortcut(QKeySequence::Find);
    // The shortcut fires while the widget or one of its children has the focus. It needs
    // addAction() below to be registered with the widget; being its parent is not enough.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    widget->addAction(action);
    return action;
}

// Works from the innermost widgets outwards, so that an outer layout is activated after the size
// hints below it have been refreshed. A widget without a layout still has its children handled
// before the early return.
void WidgetUtils::ForceUpdate(QWidget *widget)
{
    if (!widget)
        return;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            ForceUpdate(static_cast<QWidget *>(child));
    }
    QLayout *layout = widget->layout();
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout())
            InvalidateLayout(nested);
        else
            item->invalidate();
    }
    layout->invalidate();
    layout->activate();
}

void WidgetUtils::InvalidateLayout(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout())
            InvalidateLayout(nested);
        else
            item->invalidate();
    }
    layout->invalidate();
    layout->activate();
}

// With the attribute set, a mouse event that a widget ignores is not passed on to its parent. A
// widget in the layout is normally a child too and is then reached twice, which sets the same
// value again.
void WidgetUtils::SetNoMousePropagation(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    for (QWidget *child : ChildWidgets(widget))
        SetNoMousePropagation(child, enabled);
    widget->setAttribute(Qt::WA_NoMousePropagation, enabled);
    SetNoMousePropagation(widget->layout(), enabled);
}

void WidgetUtils::SetNoMousePropagation(QLayout *layout, bool enabled)
{
    if (!layout)
        return;
    // An item is a nested layout, a widget or a spacer; spacers match neither branch and are
    // passed over.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout())
            SetNoMousePropagation(nested, enabled);
        else if (QWidget *widget = item->widget())
            SetNoMousePropagation(widget, enabled);
    }
}

// Switching updates off marks each child as explicitly disabled, and Qt leaves such children off
// when only their parent is enabled again. A tree switched off here therefore has to be switched
// on through this method as well, not with a plain setUpdatesEnabled(true) on the top widget.
void WidgetUtils::SetUpdatesEnabled(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    for (QWidget *child : ChildWidgets(widget))
        SetUpdatesEnabled(child, enabled);
    widget->setUpdatesEnabled(enabled);
    SetUpdatesEnabled(widget->layout(), enabled);
}

void WidgetUtils::SetUpdatesEnabled(QLayout *layout, bool enabled)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout())
            SetUpdatesEnabled(nested, enabled);
        else if (QWidget *widget = item->widget())
            SetUpdatesEnabled(widget, enabled);
    }
}

// Walks the focus chain once round from root and keeps the focusable widgets of its subtree in tab
// order, root included. For a chain root, a, x, b with x outside root and root not focusable, the
// result is a, b. The chain is a ring, so coming back to root ends the walk.
QList<QWidget *> WidgetUtils::GetTabOrderList(QWidget *root)
{
    QList<QWidget *> list;
    if (!root)
        return list;
    QWidget *widget = root;
    do {
        if (widget->focusPolicy() != Qt::NoFocus && (widget == root || root->isAncestorOf(widget)))
            list.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget && widget != root && !list.contains(widget));
    return list;
}

// Prefers the first focusable widget inside the subtree, which is the widget itself if it takes
// focus. Otherwise it searches forward along the chain for the nearest one outside, and returns
// null after a full round without a hit.
QWidget *WidgetUtils::GetNextOrCurrentFocusWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QList<QWidget *> list = GetTabOrderList(widget);
    if (!list.isEmpty())
        return list.first();
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() != Qt::NoFocus)
            return next;
    }
    return nullptr;
}

// Mirror of the forward search: the last focusable widget of the subtree, or else the nearest one
// before it in the chain.
QWidget *WidgetUtils::GetPrevOrCurrentFocusWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QList<QWidget *> list = GetTabOrderList(widget);
    if (!list.isEmpty())
        return list.last();
    for (QWidget *previous = widget->previousInFocusChain(); previous && previous != widget;
         previous = previous->previousInFocusChain()) {
        if (previous->focusPolicy() != Qt::NoFocus)
            return previous;
    }
    return nullptr;
}

void WidgetUtils::GetWidgetFocusList(QLayout *layout, QList<QWidget *> &list)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout())
            GetWidgetFocusList(nested, list);
        else if (QWidget *widget = item->widget())
            GetWidgetFocusList(widget, list);
    }
}

// A scroll area is replaced by its content widget, so the area itself does not enter the list. The
// descent goes through layouts only: a child widget that no layout holds is not found. Null, or a
// scroll area without content, ends the branch.
void WidgetUtils::GetWidgetFocusList(QWidget *widget, QList<QWidget *> &list)
{
    if (auto *scrollArea = qobject_cast<QScrollArea *>(widget))
        widget = scrollArea->widget();
    if (!widget)
        return;
    if (widget->focusPolicy() != Qt::NoFocus && !list.contains(widget))
        list.append(widget);
    GetWidgetFocusList(widget->layout(), list);
}

void WidgetUtils::UpdateFocus(QWidget *widget)
{
    if (!widget)
        return;
    QList<QWidget *> list;
    GetWidgetFocusList(widget->layout(), list);
    // Each call puts one widget directly after the one before it, so a, b, c needs the calls (a,
    // b) and (b, c) in that order. Fewer than two entries change nothing.
    for (int i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list.at(i - 1), list.at(i));
}

void WidgetUtils::SetTabOrder(QWidget *before, QWidget *widget, QWidget *after)
{
    QWidget *previous = GetPrevOrCurrentFocusWidget(before);
    QWidget *next = GetNextOrCurrentFocusWidget(after);
    // Read in full before the first setTabOrder(), because those calls rewrite the chain this list
    // comes from. With p as the last focusable widget of before, and a and b in the subtree, the
    // links become p to a and a to b. The widget after serves only as a stop mark.
    const QList<QWidget *> list = GetTabOrderList(widget);
    for (QWidget *current : list) {
        if (current == next)
            break;
        QWidget::setTabOrder(previous, current);
        previous = current;
    }
}

void WidgetUtils::SetOneLineElidedTextIfNeeded(const QString &text, QLabel *label)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

// Fixes the label's height to one or two lines by setting minimum and maximum alike: a font height
// of 16 gives 19 or 38 pixels. The result depends on the label's current width, so it has to be
// renewed after a resize.
void WidgetUtils::SetTwoLineElidedTextIfNeeded(const QString &text, QLabel *label)
{
    if (!label)
        return;
    label->setProperty(kSourceTextProperty, text);
    label->setTextFormat(Qt::PlainText);

    const QFontMetrics metrics = label->fontMetrics();
    const int lineHeight = metrics.height() + kLinePadding;
    const int width = label->width();
    if (metrics.boundingRect(text).width() <= width) {
        label->setMinimumHeight(lineHeight);
        label->setMaximumHeight(lineHeight);
        label->setText(metrics.elidedText(text, Qt::ElideRight, width));
        return;
    }
    label->setMinimumHeight(2 * lineHeight);
    label->setMaximumHeight(2 * lineHeight);
    label->setText(TwoLineText(text, metrics, width));
}

// Meant for labels that got their text from SetTwoLineElidedTextIfNeeded. On another label the
// property is unset and reads as an empty string, which would clear the label.
void WidgetUtils::UpdateTwoLineElidedText(QLabel *label)
{
    if (!label)
        return;
    SetTwoLineElidedTextIfNeeded(label->property(kSourceTextProperty).toString(), label);
}

QString WidgetUtils::createLink(const QString &url, const QString &text)
{
    // One-pass arg(): a "%2" inside the URL (an escaped "/") must not receive the text.
    return QStringLiteral("<a href=\"%1\"><span style=\" text-decoration: none; "
                          "color:#1e88e5;\">%2</span></a>")
        .arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

QString WidgetUtils::getNumberWithLeadingZero(int number)
{
    // Pads to two digits: 7 becomes "07" and 0 becomes "00", while 12 takes the other path
    // unchanged.
    if (number < 10)
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    return QString::number(number);
}

QMenu *WidgetUtils::createExtraContextMenu(QWidget *widget, const QPoint &position)
{
    return ExtraContextMenuFactory::Create(widget, position);
}

bool WidgetUtils::isDialog(const QWidget *widget)
{
    return qobject_cast<const QDialog *>(widget) != nullptr;
}

bool WidgetUtils::isDialogWidget(const QWidget *widget)
{
    if (!widget || isDialog(widget))
        return false;
    // Qt::Dialog and Qt::Drawer carry the window and dialog bits; the popup kinds also
    // carry the popup bit.
    constexpr int popupBit = 0x8;
    // Both dialog bits must be present: a plain Qt::Window (0x1) lacks one, Qt::Dialog (0x3)
    // passes, and Qt::Tool (0xb) has both but is ruled out by the popup bit.
    const int type = int(widget->windowFlags() & Qt::WindowType_Mask);
    return (type & int(Qt::Dialog)) == int(Qt::Dialog) && !(type & popupBit);
}

void WidgetUtils::ReplaceWidget(QWidget *old, QWidget *replacement)
{
    if (!old || !replacement || old == replacement)
        return;
    QWidget *parent = old->parentWidget();
    QLayout *layout = parent ? parent->layout() : nullptr;
    // The call hands back the layout item that held old, now owned by the caller. Deleting the
    // item does not delete the widget, which is still needed below.
    if (layout)
        delete layout->replaceWidget(old, replacement, Qt::FindChildrenRecursively);
    else {
        if (replacement->parentWidget() != parent)
            replacement->setParent(parent);
        replacement->setGeometry(old->geometry());
        // isHidden() tells whether the widget was hidden explicitly. isVisible() would also be
        // false while the parent is not shown yet, and the replacement would then stay hidden.
        replacement->setVisible(!old->isHidden());
    }
    // The link has to be made while old is still in the focus chain. The delete that follows is
    // immediate and takes old's remaining children along, so this must not run from within one of
    // old's own event handlers.
    QWidget::setTabOrder(old, replacement);
    delete old;
}

void WidgetUtils::Repolish(QWidget *widget)
{
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace common::gui::ext
