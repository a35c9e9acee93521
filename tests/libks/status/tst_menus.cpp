/*
 * Exercises the two status menus, the tray's and the main window's, and the tray icon that hosts
 * the first. Entries are reached by object name and triggered directly, so no mouse or visible
 * tray is needed for most checks. Marks follow two inputs: a triggered entry toggles its own mark
 * at once, and SetStatus then sets the marks from the index it is given. Captions are compared in
 * Russian, so the tests count on those texts being the ones the menus show.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "libks/gui/status/statuscontroller.h"
#include "libks/gui/status/statusmainmenu.h"
#include "libks/gui/status/statustraymenu.h"
#include "libks/gui/trayicon.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

using ks::gui::TrayIcon;
using ks::gui::status::StatusMainMenu;
using ks::gui::status::StatusTrayMenu;

namespace {

// Searches the whole tree of children, so entries of the nested durations menu are found from the
// outer menu too. The result is null when no action has that name.
QAction *Named(QObject *root, const char *name)
{
    return root->findChild<QAction *>(QLatin1String(name));
}

// Compares the weight with 500, Qt's medium, so that a normal font at 400 fails and a bold one at
// 700 passes.
bool IsBold(const QAction *action)
{
    return action->font().weight() > 500;
}

// Entries without a caption, such as separators, add an empty string, and hidden entries are
// listed too. The result therefore shows the structure of the menu rather than what a user sees.
QStringList Texts(const QMenu *menu)
{
    QStringList texts;
    const auto actions = menu->actions();
    for (const QAction *action : actions)
        texts.append(action->text());
    return texts;
}

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void marks()
    {
        StatusTrayMenu menu;
        auto *online = Named(&menu, "onlineAction");
        auto *away = Named(&menu, "awayAction");
        // A submenu appears in its parent through its menuAction, so that is where the mark of do
        // not disturb has to be looked for.
        auto *occupied = menu.findChild<QMenu *>("occupiedMenu")->menuAction();
        QCOMPARE(Texts(&menu), (QStringList { "В сети", "Отошел", "Не беспокоить" }));
        // Indexes 0, 1 and 2 belong to the three entries. Others must leave the menu without a
        // mark instead of keeping the last one or reaching past the entries.
        for (const int index : { 3, 4, 9 }) {
            menu.SetStatus(index);
            QVERIFY(!IsBold(online) && !IsBold(away) && !IsBold(occupied));
        }
        menu.SetStatus(2);
        QVERIFY(IsBold(occupied) && !IsBold(online));
        // A tray drawn by the desktop shows no fonts: the current status carries the check.
        for (const QAction *entry : { online, away, occupied })
            QVERIFY(entry->isCheckable());
        QVERIFY(occupied->isChecked() && !online->isChecked() && !away->isChecked());

        // A choice marks at once; the old mark stays until the status comes back.
        menu.SetStatus(1);
        online->trigger();
        QVERIFY(IsBold(online) && IsBold(away));
        menu.SetStatus(0);
        QVERIFY(IsBold(online) && !IsBold(away));
        QVERIFY(online->isChecked() && !away->isChecked() && !occupied->isChecked());
        online->trigger(); // the marked entry again: unmarked
        QVERIFY(!IsBold(online) && !online->isChecked());
        // The trigger above removed the mark though the status had not changed, so setting the
        // same index again must restore it and may not be skipped as a repeat.
        menu.SetStatus(0);
        QVERIFY(IsBold(online) && online->isChecked());
    }

    void choices()
    {
        StatusTrayMenu menu;
        QSignalSpy occupied(&menu, &StatusTrayMenu::occupiedSelected);
        QSignalSpy order(&menu, &StatusTrayMenu::occupiedSettingsSelected);
        // Both signals write to one list because their order matters: the settings request has to
        // come before the request to restore the window. Two separate spies could not show that.
        QStringList signalsSeen;
        connect(&menu, &StatusTrayMenu::occupiedSettingsSelected, this,
            [&signalsSeen] { signalsSeen << "settings"; });
        connect(&menu, &StatusTrayMenu::restoreActivated, this,
            [&signalsSeen] { signalsSeen << "restore"; });
        QMenu *durations = menu.findChild<QMenu *>("occupiedMenu");
        QCOMPARE(Texts(durations),
            (QStringList { "15 минут", "30 минут", "1 час", "2 часа", "4 часа", "8 часов",
                "24 часа", "Настройка" }));
        Named(&menu, "occupied120Action")->trigger();
        Named(&menu, "occupied1440Action")->trigger();
        QCOMPARE(occupied.count(), 2);
        QCOMPARE(occupied.at(0).at(0).toLongLong(), 120);
        QCOMPARE(occupied.at(1).at(0).toLongLong(), 1440);
        Named(&menu, "occupiedSettingsAction")->trigger();
        // The two durations triggered earlier left nothing here, so choosing a duration does not
        // ask for the window.
        QCOMPARE(signalsSeen, (QStringList { "settings", "restore" }));

        // A language change sets every caption again from the stored minutes.
        Named(&menu, "occupied60Action")->setText("stale");
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the caption can be compared without waiting.
        QCoreApplication::sendEvent(&menu, &change);
        QCOMPARE(Named(&menu, "occupied60Action")->text(), QStringLiteral("1 час"));
    }

    // The widget-kit menu: the same entries and choices, a header over the durations, and
    // the entry asked for hovered once the menu shows.
    void mainMenu()
    {
        StatusMainMenu menu;
        auto *online = Named(&menu, "onlineAction");
        auto *away = Named(&menu, "awayAction");
        QMenu *durations = menu.findChild<QMenu *>("occupiedMenu");
        QVERIFY(online && away && durations);
        auto *occupied = durations->menuAction();
        QCOMPARE(Texts(&menu), (QStringList { "В сети", "Отошел", "Не беспокоить" }));
        // The two empty captions in front belong to the header part, which the tray's menu does
        // not have.
        QCOMPARE(Texts(durations),
            (QStringList { "", "", "15 минут", "30 минут", "1 час", "2 часа", "4 часа", "8 часов",
                "24 часа", "Настройка" }));
        QVERIFY(!durations->actions().first()->isEnabled());
        QLabel *header = menu.findChild<QLabel *>("headerLabel");
        QVERIFY(header && header->wordWrap());
        QCOMPARE(header->text(),
            QStringLiteral(
                "При установке статуса \"Не беспокоить\" все уведомления и звуки будут отключены"));

        QVERIFY(!IsBold(online) && !IsBold(away) && !IsBold(occupied));
        menu.SetStatus(1);
        online->trigger();
        QVERIFY(IsBold(online) && IsBold(away));
        menu.SetStatus(0);
        QVERIFY(IsBold(online) && !IsBold(away));
        online->trigger();
        QVERIFY(!IsBold(online));
        menu.SetStatus(2);
        QVERIFY(IsBold(occupied));

        // The spies start only now, so the earlier triggers of the online entry are not counted
        // and a single one is expected below.
        QSignalSpy chosen(&menu, &StatusMainMenu::occupiedSelected);
        QSignalSpy settings(&menu, &StatusMainMenu::occupiedSettingsSelected);
        QSignalSpy onlineChosen(&menu, &StatusMainMenu::onlineSelected);
        Named(&menu, "occupied120Action")->trigger();
        Named(&menu, "occupiedSettingsAction")->trigger();
        online->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toLongLong(), 120);
        QCOMPARE(settings.count(), 1);
        QCOMPARE(onlineChosen.count(), 1);

        Named(&menu, "occupied480Action")->setText("stale");
        // Emptying the header first makes the later check prove that the language change filled it
        // again.
        header->clear();
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&menu, &change);
        QCOMPARE(Named(&menu, "occupied480Action")->text(), QStringLiteral("8 часов"));
        QVERIFY(!header->text().isEmpty());

        // Index 1 is the away entry. It is set before the popup and becomes active only once the
        // menu is on screen, hence the wait.
        menu.SetHighlightIndex(1);
        menu.popup(QPoint(0, 0));
        QTRY_COMPARE(menu.activeAction(), away);
        menu.hide();
    }

    void trayMenu()
    {
        // Declared before the tray, which is handed its address, so the controller is destroyed
        // after it.
        ks::gui::status::StatusTrayMenuController controller;
        TrayIcon tray(&controller, false);
        QMenu *menu = tray.GetMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("trayIconMenu"));
        QCOMPARE(controller.GetMenu()->parent(), menu);
        QCOMPARE(Texts(menu), (QStringList { "Сетевой статус", "Открыть", "Закрыть приложение" }));
        tray.SetUpdateVisibility(true);
        // The repeated call must not add a second update entry. The repeated removal further down
        // likewise has to leave the other three alone.
        tray.SetUpdateVisibility(true);
        QCOMPARE(Texts(menu),
            (QStringList {
                "Сетевой статус", "Открыть", "Проверить обновления...", "Закрыть приложение" }));
        tray.SetUpdateVisibility(false);
        tray.SetUpdateVisibility(false);
        QCOMPARE(menu->actions().size(), 3);

        tray.OnUnregistered();
        // Unregistering hides the status entry but keeps it in the menu, so registering only has
        // to show it again.
        QVERIFY(!menu->actions().first()->isVisible());
        tray.OnRegistered();
        QVERIFY(menu->actions().first()->isVisible());
    }

    // The hub may show the icon before the application has its picture: nothing is shown then
    // (no "No Icon set" warning), and the window's later request shows it with the picture.
    void trayShowsOnceThereIsAnIcon()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No Icon set")));
        // The test means something only while the application has no icon. It therefore clears the
        // icon again at its end.
        QVERIFY(QGuiApplication::windowIcon().isNull());
        TrayIcon tray(nullptr, false);
        tray.Show();
        QVERIFY(!tray.isVisible());
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        QGuiApplication::setWindowIcon(QIcon(picture));
        tray.Show();
        QVERIFY(!tray.icon().isNull());
        QVERIFY(tray.isVisible());
        tray.hide();
        QGuiApplication::setWindowIcon(QIcon());
    }

    void traySignals()
    {
        TrayIcon tray(nullptr, true);
        QStringList seen;
        connect(&tray, &TrayIcon::restoreActivated, this, [&seen] { seen << "restore"; });
        connect(&tray, &TrayIcon::checkUpdate, this, [&seen] { seen << "check"; });
        connect(&tray, &TrayIcon::closeActivated, this, [&seen] { seen << "close"; });
        // A desktop's tray sends a click as one activation; the menu's own key opens the menu.
        emit tray.activated(QSystemTrayIcon::Context);
        QVERIFY(seen.isEmpty());
        // The signal is emitted by hand, standing in for the desktop. A double click restores just
        // as a single one does, and each emission counts once.
        emit tray.activated(QSystemTrayIcon::Trigger);
        QCOMPARE(seen, QStringList { "restore" });
        emit tray.activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(seen, (QStringList { "restore", "restore" }));
        seen.clear();
        // Checking for updates brings the window up first and then reports the request, while
        // closing gives its own signal alone.
        Named(&tray, "checkUpdateAction")->trigger();
        Named(&tray, "closeAction")->trigger();
        QCOMPARE(seen, (QStringList { "restore", "check", "close" }));
        // Without a tray on this desktop the icon still builds its menu.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QCOMPARE(tray.GetMenu()->actions().size(), 3);
    }
};

} // namespace

QTEST_MAIN(TestMenus)

#include "tst_menus.moc"
