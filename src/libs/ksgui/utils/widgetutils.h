#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "ksgui/ksgui_export.h"

class QAbstractAnimation;
class QAction;
class QLabel;
class QLayout;
class QMenu;
class QPoint;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class QWidget;

namespace common::gui::ext {

/// Static helpers for Qt Widgets windows: animations, focus order, recursive widget
/// settings, label eliding and small formatting helpers.
class KSGUI_EXPORT WidgetUtils
{
public:
    using AnimationList = QList<QPointer<QAbstractAnimation>>;

    /// A parentless animation of the target's property; null when the target is gone.
    static QPointer<QPropertyAnimation> CreateQPropertyAnimation(const QPointer<QObject> &target,
        const QByteArray &propertyName, const QVariant &startValue, const QVariant &endValue,
        int duration);
    /// Gives the widget a new opacity effect and returns an animation of its opacity.
    static QPointer<QPropertyAnimation> CreateOpacityEffectAnimation(
        QWidget *widget, const QVariant &startValue, const QVariant &endValue, int duration);
    static QPointer<QParallelAnimationGroup> CreateQParallelAnimationGroup(
        const AnimationList &animations);
    static QPointer<QSequentialAnimationGroup> CreateQSequentialAnimationGroup(
        const AnimationList &animations);

    /// A widget-wide action on the standard find keys; the caller connects `triggered`.
    static QAction *CreateSearchShortcutForWidget(QWidget *widget);

    /// Invalidates and re-activates every layout of the widget's tree.
    static void ForceUpdate(QWidget *widget);
    static void InvalidateLayout(QLayout *layout);

    static void SetNoMousePropagation(QWidget *widget, bool enabled);
    static void SetNoMousePropagation(QLayout *layout, bool enabled);
    static void SetUpdatesEnabled(QWidget *widget, bool enabled);

    /// Makes the tab order of the widgets in the widget's layout follow the layout order.
    static void UpdateFocus(QWidget *widget);
    /// Puts the focusable widgets of widget's subtree between before and after.
    static void SetTabOrder(QWidget *before, QWidget *widget, QWidget *after);

    /// The label shows the text as plain text, elided at the right to its width.
    static void SetOneLineElidedTextIfNeeded(const QString &text, QLabel *label);
    /// The label shows the plain text on at most two lines, the second one elided.
    static void SetTwoLineElidedTextIfNeeded(const QString &text, QLabel *label);
    /// Repeats the two-line eliding with the text kept by the label (after a resize).
    static void UpdateTwoLineElidedText(QLabel *label);

    /// HTML of a link without underline; url and text are escaped for HTML.
    static QString createLink(const QString &url, const QString &text);
    static QString getNumberWithLeadingZero(int number);

    /// The copy context menu of a label or text edit that asks for a custom one, or null;
    /// the caller shows and deletes it.
    static QMenu *createExtraContextMenu(QWidget *widget, const QPoint &position);

    static bool isDialog(const QWidget *widget);
    /// True for a non-QDialog widget whose window type is a dialog type.
    static bool isDialogWidget(const QWidget *widget);

    /// Puts replacement into old's place in its layout, passes the tab order on and deletes
    /// old. Used where kit widgets take over widgets that a form built.
    static void ReplaceWidget(QWidget *old, QWidget *replacement);
    /// Polishes the widget again so that style-sheet rules on changed properties apply.
    static void Repolish(QWidget *widget);

private:
    static void SetUpdatesEnabled(QLayout *layout, bool enabled);
    static QList<QWidget *> GetTabOrderList(QWidget *root);
    static QWidget *GetNextOrCurrentFocusWidget(QWidget *widget);
    static QWidget *GetPrevOrCurrentFocusWidget(QWidget *widget);
    static void GetWidgetFocusList(QLayout *layout, QList<QWidget *> &list);
    static void GetWidgetFocusList(QWidget *widget, QList<QWidget *> &list);
};

} // namespace common::gui::ext
