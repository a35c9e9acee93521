// The copy context menus of labels and text edits and the factory that picks them.
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "ksgui/menus/extracontextmenufactory.h"
#include "ksgui/menus/labelextracontextmenu.h"
#include "ksgui/menus/texteditextracontextmenu.h"

using common::gui::ext::ExtraContextMenuFactory;
using common::gui::ext::LabelExtraContextMenu;
using common::gui::ext::TextEditExtraContextMenu;

namespace {

/// The entry whose text is `text`, or (for standard entries) starts with it.
QAction *ActionNamed(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Qt's standard entries may carry their shortcut after a tab, as in "&Copy\tCtrl+C".
        // Requiring the tab keeps "Копировать" from also matching "Копировать всё".
        if (action->text() == text || action->text().startsWith(text + QLatin1Char('\t')))
            return action;
    }
    return nullptr;
}

// Lets the menu do whatever it does on being shown, such as bringing its entries up to date,
// before the caller looks at them. popup() returns at once, where exec() would block the test.
void ShowAndHide(QMenu *menu)
{
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

} // namespace

// The tests share no members and build their widgets on the stack. What they do share is the
// application's clipboard, through which the copy entries are checked.
class TestContextMenu : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and data row. Text left by an earlier copy could otherwise
    // satisfy a later comparison.
    void init() { QGuiApplication::clipboard()->clear(); }

    void factoryPicksTheMenuOfTheWidget()
    {
        QLabel label(QStringLiteral("text"));
        QTextEdit edit;
        QLineEdit line;
        QCOMPARE(ExtraContextMenuFactory::Create(nullptr, QPoint()), nullptr);
        // Only widgets that ask for a custom menu get one.
        QCOMPARE(ExtraContextMenuFactory::Create(&label, QPoint()), nullptr);
        QCOMPARE(ExtraContextMenuFactory::Create(&edit, QPoint()), nullptr);
        // Asking through the viewport gives nothing either while the editor keeps its default
        // policy.
        QCOMPARE(ExtraContextMenuFactory::Create(edit.viewport(), QPoint()), nullptr);
        line.setContextMenuPolicy(Qt::CustomContextMenu);
        // A custom policy alone is not enough: a line edit is neither a label nor a text edit, so
        // the factory returns null.
        QCOMPARE(ExtraContextMenuFactory::Create(&line, QPoint()), nullptr);

        label.setContextMenuPolicy(Qt::CustomContextMenu);
        edit.setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu has two owners, this pointer and its parent widget. The pointers are declared
        // after the widgets and so are destroyed first, which takes each menu off its parent
        // before the parent deletes its children.
        std::unique_ptr<QMenu> labelMenu(ExtraContextMenuFactory::Create(&label, QPoint()));
        QVERIFY(qobject_cast<LabelExtraContextMenu *>(labelMenu.get()));
        QCOMPARE(labelMenu->parent(), &label);
        std::unique_ptr<QMenu> editMenu(ExtraContextMenuFactory::Create(&edit, QPoint()));
        QVERIFY(qobject_cast<TextEditExtraContextMenu *>(editMenu.get()));
        QCOMPARE(editMenu->parent(), &edit);
        // The viewport asks for its editor.
        std::unique_ptr<QMenu> viewportMenu(
            ExtraContextMenuFactory::Create(edit.viewport(), QPoint()));
        QVERIFY(qobject_cast<TextEditExtraContextMenu *>(viewportMenu.get()));
        // The viewport's own policy was left alone, so it is the editor's policy that decides, and
        // the editor becomes the parent.
        QCOMPARE(viewportMenu->parent(), &edit);
    }

    void labelMenuEntries()
    {
        QLabel label(QStringLiteral("Hello world"));
        LabelExtraContextMenu menu(&label);
        const QList<QAction *> actions = menu.actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Копировать"));
        QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Копировать всё"));
        QVERIFY(actions.at(2)->isSeparator());
        QCOMPARE(actions.at(3)->text(), QStringLiteral("Выделить всё"));
        // A platform can have several key bindings for one command. Comparing with Qt's own list
        // keeps the check valid on each of them.
        QCOMPARE(actions.at(3)->shortcuts(), QKeySequence::keyBindings(QKeySequence::SelectAll));
    }

    void labelCopyNeedsASelection()
    {
        QLabel label(QStringLiteral("Hello world"));
        // QLabel can hold a selection only when its text is selectable; without this flag
        // setSelection() would have no effect.
        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
        LabelExtraContextMenu menu(&label);
        QAction *copy = menu.actions().first();

        // The menu is shown before each check, since the enabled state has to follow the selection
        // at the time of opening and not at construction.
        ShowAndHide(&menu);
        QVERIFY(!copy->isEnabled());

        // Five characters from position 0 are "Hello". A copy of the whole text would fail the
        // clipboard check below.
        label.setSelection(0, 5);
        ShowAndHide(&menu);
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello"));
    }

    void labelCopyAllAndSelectAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::TextFormat>("format");
        QTest::addColumn<QString>("copied");
        // The copied text is what the reader sees: tags are dropped and "&amp;" becomes "&". In
        // the next row the format is plain, so "<b>" is ordinary text and is copied as it stands.
        QTest::newRow("rich") << "<b>Hello</b> &amp; bye" << Qt::AutoText << "Hello & bye";
        QTest::newRow("plain") << "a <b> c" << Qt::PlainText << "a <b> c";
        QTest::newRow("plain auto") << "just words" << Qt::AutoText << "just words";
    }

    void labelCopyAllAndSelectAll()
    {
        QFETCH(QString, text);
        QFETCH(Qt::TextFormat, format);
        QFETCH(QString, copied);
        QLabel label;
        label.setTextFormat(format);
        label.setText(text);
        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
        LabelExtraContextMenu menu(&label);

        ActionNamed(&menu, QStringLiteral("Копировать всё"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);

        ActionNamed(&menu, QStringLiteral("Выделить всё"))->trigger();
        QCOMPARE(label.selectedText(), copied);
    }

    void textEditMenuAddsCopyAllAfterTheFirstEntry()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("first line\nsecond line"));
        // The expected entries come from Qt's own menu for the same editor, so the test doesn't
        // depend on which standard entries Qt offers. The extra entry belongs at index 1.
        std::unique_ptr<QMenu> standard(edit.createStandardContextMenu(QPoint()));
        QStringList expected;
        for (QAction *action : standard->actions())
            expected.append(action->text());
        expected.insert(1, QStringLiteral("Копировать всё"));

        TextEditExtraContextMenu menu(&edit, QPoint());
        QStringList texts;
        for (QAction *action : menu.actions()) {
            texts.append(action->text());
            // The standard entries must be owned by this menu. Actions still owned by the menu
            // that Qt created would disappear together with it.
            QCOMPARE(action->parent(), &menu);
        }
        QCOMPARE(texts, expected);
    }

    void textEditCopyAllKeepsTheSelection()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("first line\nsecond line"));
        // textCursor() returns a copy, so the selection from 2 to 5 reaches the editor only
        // through setTextCursor().
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(2);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);

        // Built while text is selected, because Qt decides on creation whether the standard Copy
        // entry is enabled, and a disabled action ignores trigger().
        TextEditExtraContextMenu menu(&edit, QPoint());
        ActionNamed(&menu, QStringLiteral("Копировать всё"))->trigger();
        // The line break has to arrive as "\n". QTextCursor::selectedText() has U+2029 at that
        // place, so its result can't be put on the clipboard unchanged.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first line\nsecond line"));
        QCOMPARE(edit.textCursor().selectionStart(), 2);
        QCOMPARE(edit.textCursor().selectionEnd(), 5);

        // The standard entries still act on the editor after the move.
        edit.selectAll();
        QAction *copy = ActionNamed(&menu, QStringLiteral("&Copy"));
        QVERIFY(copy);
        // The clipboard already holds this very text from the first copy. Without clearing it, the
        // last check would pass even if Copy did nothing.
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first line\nsecond line"));
    }

    void menusGoWithTheirWidget()
    {
        auto *edit = new QTextEdit;
        // The menus are created without a smart pointer because their widget owns them. QPointer
        // turns null when its object is destroyed, which shows that deleting the widget deleted
        // the menu too.
        QPointer<QMenu> menu = new TextEditExtraContextMenu(edit, QPoint());
        auto *label = new QLabel;
        QPointer<QMenu> labelMenu = new LabelExtraContextMenu(label);
        delete edit;
        delete label;
        QVERIFY(menu.isNull());
        QVERIFY(labelMenu.isNull());
    }
};

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
