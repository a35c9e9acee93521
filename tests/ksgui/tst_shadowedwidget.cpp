/*
 * Checks the two ways a widget can cast a shadow: through a separate top-level window beside it,
 * or through a drop shadow effect installed on the widget itself. The tests switch widgets between
 * these modes and verify that the parameters survive and that one shadow exists at a time. They
 * also follow the shadow window's geometry, set the parameters through properties and a style
 * sheet, and read painted pixels of a menu. Shadow windows are counted over the whole process, so
 * a test passes only if shadows of earlier widgets are gone.
 */
#include <QtTest/QtTest>

#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidgetAction>

#include "ksgui/windows/externalshadowwidget.h"
#include "ksgui/windows/shadowedframe.h"
#include "ksgui/windows/shadowedmenu.h"
#include "ksgui/windows/shadowedwidget.h"
#include "ksgui/windows/widgetactionsmenu.h"

using namespace common::gui::ext;

namespace {

// Finds the shadow windows from the outside by going through the application's top-level widgets.
// Hidden widgets are in that list too, so a shadow counts even though its target has not been
// shown.
QList<ExternalShadowWidget *> ShadowWindows()
{
    QList<ExternalShadowWidget *> shadows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *shadow = dynamic_cast<ExternalShadowWidget *>(widget))
            shadows.append(shadow);
    }
    return shadows;
}

} // namespace

class TestShadowedWidget : public QObject
{
    Q_OBJECT

private slots:
    void externalByDefault();
    void goingInternalKeepsParameters();
    void goingExternalDropsInternalEffect();
    void shadowWindowFollowsTarget();
    void shadowedMenu();
    void styleSheetSetsShadow();
    void widgetActionsMenuPaints();
};

void TestShadowedWidget::externalByDefault()
{
    ShadowedWidget widget;
    QVERIFY(widget.IsShadowExternal());
    QVERIFY(!widget.graphicsEffect());
    QCOMPARE(ShadowWindows().size(), 1);
    {
        // With false as its first argument the frame starts with the internal effect. The count
        // stays at 1 because the single window found belongs to the outer widget, which is still
        // alive.
        ShadowedFrame internal(false, nullptr);
        QVERIFY(!internal.IsShadowExternal());
        QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(internal.graphicsEffect()));
        QCOMPARE(ShadowWindows().size(), 1);
    }
}

void TestShadowedWidget::goingInternalKeepsParameters()
{
    ShadowedWidget widget;
    // The values are set while the shadow is external and read back after the switch, so they have
    // to be carried over to a newly installed effect instead of starting from its defaults.
    widget.SetShadowBlurRadius(12.5);
    widget.SetShadowOffset(QSize(2, 3));
    widget.SetShadowColor(QColor(10, 20, 30, 40));

    widget.SetShadowIsExternal(false);
    QVERIFY(ShadowWindows().isEmpty());
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(widget.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->blurRadius(), 12.5);
    QCOMPARE(widget.GetShadowBlurRadius(), 12.5);
    QCOMPARE(widget.GetShadowOffset(), QSize(2, 3));
    QCOMPARE(widget.GetShadowColor(), QColor(10, 20, 30, 40));
}

void TestShadowedWidget::goingExternalDropsInternalEffect()
{
    ShadowedWidget widget(false, nullptr);
    widget.SetShadowBlurRadius(7);
    widget.SetShadowIsExternal(true);
    // One shadow only: the internal effect of before is gone.
    QVERIFY(!widget.graphicsEffect());
    QCOMPARE(ShadowWindows().size(), 1);
    QCOMPARE(widget.GetShadowBlurRadius(), 7.0);
}

void TestShadowedWidget::shadowWindowFollowsTarget()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(10);
    ExternalShadowWidget shadow(effect, &window);
    QVERIFY(shadow.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(shadow.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(shadow.windowFlags().testFlag(Qt::FramelessWindowHint));

    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(shadow.isVisible());
    // The shadow sticks out by the blur radius on all four sides. With radius 10 and a window at
    // (100, 100) of 300 × 200, it starts at 100 - 10 = 90 and measures 300 + 20 by 200 + 20. The
    // snapshot label inside sits at (10, 10) and so lies exactly over the window.
    QTRY_COMPARE(shadow.pos(), QPoint(90, 90));
    QTRY_COMPARE(shadow.size(), QSize(320, 220));
    auto *snapshot = shadow.findChild<QLabel *>();
    QCOMPARE(snapshot->geometry(), QRect(10, 10, 300, 200));

    window.move(150, 120);
    QTRY_COMPARE(shadow.pos(), QPoint(140, 110));
    window.resize(200, 100);
    QTRY_COMPARE(shadow.size(), QSize(220, 120));

    window.hide();
    // There is no retry here: hiding the window has to hide the shadow within the same call.
    QVERIFY(!shadow.isVisible());
}

void TestShadowedWidget::shadowedMenu()
{
    ShadowedMenu menu(QStringLiteral("Actions"));
    QCOMPARE(menu.title(), QStringLiteral("Actions"));
    QVERIFY(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(menu.GetShadowOffset(), QSize(0, 0));
    QVERIFY(menu.IsShadowExternal());

    // The shadow's parameters are properties, for the style sheet.
    QVERIFY(menu.setProperty("shadowBlurRadius", 5.0));
    QVERIFY(menu.setProperty("shadowOffset", QSize(0, 1)));
    QCOMPARE(menu.GetShadowBlurRadius(), 5.0);
    QCOMPARE(menu.property("shadowOffset").toSize(), QSize(0, 1));
}

void TestShadowedWidget::styleSheetSetsShadow()
{
    ShadowedMenu menu;
    // In a style sheet selector the :: of a namespace is written as --. The qproperty- values are
    // applied when the widget is polished, which ensurePolished forces because this menu is not
    // shown.
    menu.setStyleSheet(QStringLiteral("common--gui--ext--ShadowedMenu {"
                                      " qproperty-shadowBlurRadius: 5;"
                                      " qproperty-shadowColor: rgba(0, 0, 0, 128); }"));
    menu.ensurePolished();
    QCOMPARE(menu.GetShadowBlurRadius(), 5.0);
    QCOMPARE(menu.GetShadowColor(), QColor(0, 0, 0, 128));
}

void TestShadowedWidget::widgetActionsMenuPaints()
{
    WidgetActionsMenu menu;
    menu.setStyleSheet(
        QStringLiteral("QMenu { background-color: white; }"
                       "QMenu::item:selected { background-color: rgb(255, 0, 0); }"));
    QCOMPARE(menu.cursor().shape(), Qt::PointingHandCursor);
    menu.addAction(QStringLiteral("Plain"));
    auto *action = new QWidgetAction(&menu);
    auto *label = new QLabel(QStringLiteral("Widget item"));
    // The margins keep the text away from the item's top left corner. The pixel read at (2, 2)
    // inside the item is then pure background: white at first, red once the action is active.
    label->setContentsMargins(20, 4, 4, 4);
    action->setDefaultWidget(label);
    menu.addAction(action);
    // Polishing applies the style sheet and adjustSize lays the menu out. Both must come before
    // actionGeometry, which the sampled point is computed from.
    menu.ensurePolished();
    menu.adjustSize();

    const QPoint corner = menu.actionGeometry(action).topLeft() + QPoint(2, 2);
    QCOMPARE(menu.grab().toImage().pixelColor(corner), QColor(Qt::white));
    // The active widget action gets the selected item background like any item.
    menu.setActiveAction(action);
    QCOMPARE(menu.grab().toImage().pixelColor(corner), QColor(255, 0, 0));
}

QTEST_MAIN(TestShadowedWidget)
#include "tst_shadowedwidget.moc"
