// The auto-completing combo box and its inline popup completer: address matching, inline
// completion, deleting, keys that keep the completion, and taking over a form's combo box.
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/combos/autocompletecombobox.h"
#include "ksgui/combos/inlinepopupcompleter.h"
#include "ksgui/editors/placeholderdesignablelineedit.h"

using common::gui::ext::AutoCompleteComboBox;
using common::gui::ext::InlinePopupCompleter;
using common::gui::ext::PlaceholderDesignableLineEdit;

namespace {

/// Where a key typed by the user goes: the open popup, else the focused widget.
QWidget *KeyTarget()
{
    // An open completion popup takes the keyboard while the line edit keeps the focus, so it has
    // to be asked for first.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

// The target is looked up again for each character, because a key can open the popup or let it
// close. toLatin1() gives 0 for a character outside Latin-1, so texts typed here have to stay
// within it.
void Type(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(KeyTarget(), character.toLatin1());
}

void Press(Qt::Key key)
{
    QTest::keyClick(KeyTarget(), key);
}

} // namespace

// Tests that type call Open() first. Edit() and Popup() go through m_combo, which is set there, so
// neither may be used before it.
class TestCompleter : public QObject
{
    Q_OBJECT

private:
    // Owns the whole widget tree. m_combo is a child of this window and dangles once cleanup() has
    // reset it, until the next Open().
    std::unique_ptr<QWidget> m_window;
    AutoCompleteComboBox *m_combo = nullptr;

    QLineEdit *Edit() const { return m_combo->lineEdit(); }
    QAbstractItemView *Popup() const { return m_combo->completer()->popup(); }

    void Open(const QStringList &items)
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_combo = new AutoCompleteComboBox(m_window.get());
        m_combo->addItems(items);
        // Adding items to an empty combo box makes the first one current and puts its text into
        // the edit. Index -1 empties the edit, so typing starts from nothing.
        m_combo->setCurrentIndex(-1);
        layout->addWidget(m_combo);
        layout->addWidget(new QLineEdit(m_window.get()));
        m_window->show();
        m_window->activateWindow();
        // Keyboard focus works only in an active window, so the wait has to come before
        // setFocus().
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_combo->setFocus();
        QTRY_VERIFY(m_combo->hasFocus());
    }

private slots:
    // QtTest calls this after each test function and each data row, so no popup, text or focus
    // carries over to the next one.
    void cleanup() { m_window.reset(); }

    void domainPartComparesInLowerCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("no at") << QStringLiteral("Alice") << QStringLiteral("Alice");
        QTest::newRow("domain in capitals")
            << QStringLiteral("Alice@Example.ORG") << QStringLiteral("Alice@example.org");
        // The text is split at the first "@" and everything after it is lowered: "Host@X" becomes
        // "host@x", while "Bob" keeps its capital.
        QTest::newRow("only the first at counts")
            << QStringLiteral("Bob@Host@X") << QStringLiteral("Bob@host@x");
        QTest::newRow("leading at") << QStringLiteral("@DOMAIN") << QStringLiteral("@domain");
    }

    void domainPartComparesInLowerCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(InlinePopupCompleter::NormalizeAddress(text), normalized);

        QStandardItemModel model;
        model.appendRow(new QStandardItem(text));
        QComboBox combo;
        InlinePopupCompleter completer(&combo, &model);
        QCOMPARE(completer.pathFromIndex(model.index(0, 0)), normalized);
        QCOMPARE(completer.pathFromIndex(QModelIndex()), QString());
    }

    void emptyTextCompletesNothing()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("abc@def")));
        QComboBox combo;
        combo.setEditable(true);
        InlinePopupCompleter completer(&combo, &model);
        // QCompleter takes an empty part as a prefix of every item. The part "/" is no prefix of
        // an address such as "abc@def", so an empty field offers nothing.
        QCOMPARE(completer.splitPath(QString()), QStringList { QStringLiteral("/") });
        QCOMPARE(completer.splitPath(QStringLiteral("abc@DEF")),
            QStringList { QStringLiteral("abc@def") });
    }

    void twoMatchesShowThePopupOneMatchCompletesInline()
    {
        // Both entries start with "ab", so the text stays as typed and the list offers two. The
        // "c" leaves one match, whose remaining four characters are added and selected.
        Open({ QStringLiteral("abc@def"), QStringLiteral("abd@def") });
        Type(QStringLiteral("ab"));
        QCOMPARE(Edit()->text(), QStringLiteral("ab"));
        QVERIFY(!Edit()->hasSelectedText());
        QVERIFY(Popup()->isVisible());
        QCOMPARE(m_combo->completer()->completionCount(), 2);

        Type(QStringLiteral("c"));
        QCOMPARE(Edit()->text(), QStringLiteral("abc@def"));
        QCOMPARE(Edit()->selectedText(), QStringLiteral("@def"));
        // The popup is closed by a timer a little after the single match is found, so the check
        // has to wait.
        QTRY_VERIFY(!Popup()->isVisible());
    }

    void typingOnReplacesTheCompletedTail()
    {
        Open({ QStringLiteral("abc@def"), QStringLiteral("abc@xyz") });
        // Both entries share "abc@", so the first four keys leave two matches and add nothing. The
        // "x" leaves one match, and its "yz" is appended as a selection that the next key would
        // overwrite.
        Type(QStringLiteral("abc@x"));
        QCOMPARE(Edit()->text(), QStringLiteral("abc@xyz"));
        QCOMPARE(Edit()->selectedText(), QStringLiteral("yz"));
    }

    void deletingDoesNotCompleteAgain()
    {
        Open({ QStringLiteral("abc@def"), QStringLiteral("abd@def") });
        Type(QStringLiteral("abc"));
        QCOMPARE(Edit()->text(), QStringLiteral("abc@def"));
        // Backspace removes the selected "@def" and leaves "abc", which still has exactly one
        // match. Completing on this change would put the tail straight back, and the user could
        // never delete it.
        Press(Qt::Key_Backspace);
        QCOMPARE(Edit()->text(), QStringLiteral("abc"));
        QVERIFY(!Edit()->hasSelectedText());
        QTRY_VERIFY(!Popup()->isVisible());

        // The next ordinary key completes again.
        Type(QStringLiteral("@"));
        QCOMPARE(Edit()->text(), QStringLiteral("abc@def"));
        QCOMPARE(Edit()->selectedText(), QStringLiteral("def"));
    }

    void userPartIsCaseSensitive()
    {
        Open({ QStringLiteral("Abc@def"), QStringLiteral("abc@def") });
        // The "A" already rules out "abc@def", so a tail is selected from the first key on and
        // each further key types over it. "DE" is compared as "de", which leaves "f" to add.
        Type(QStringLiteral("Abc@DE"));
        // Only Abc@def matched; the typed part stays as typed.
        QCOMPARE(Edit()->text(), QStringLiteral("Abc@DEf"));
        QCOMPARE(Edit()->selectedText(), QStringLiteral("f"));
    }

    void returnKeepsTheCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // Counts the textActivated signals after Return: 0 when the key is used up by accepting
        // the selected tail, 1 when nothing is selected and the combo box gets the key.
        QTest::addColumn<int>("activations");
        QTest::newRow("with inline completion") << QStringLiteral("abc") << "abc@def" << 0;
        QTest::newRow("without selection") << QStringLiteral("ab") << "ab" << 1;
    }

    void returnKeepsTheCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, activations);
        Open({ QStringLiteral("abc@def"), QStringLiteral("abd@def") });
        QSignalSpy activated(m_combo, &QComboBox::textActivated);
        Type(typed);
        // With "abc" this waits for the delayed hide. With "ab" two matches keep the popup open,
        // so the second condition ends the wait at once.
        QTRY_VERIFY(!Popup()->isVisible() || typed == QStringLiteral("ab"));
        // Closes the popup of the "ab" row, so that KeyTarget() sends Return to the line edit and
        // not to the list.
        Popup()->hide();

        Press(Qt::Key_Return);
        QCOMPARE(Edit()->text(), text);
        QVERIFY(!Edit()->hasSelectedText());
        QVERIFY(!Popup()->isVisible());
        // A consumed Return never reaches the combo box, which would take the text as an entry.
        QCOMPARE(activated.count(), activations);
    }

    void escapeWhileThePopupIsOpenKeepsTheCompletion()
    {
        Open({ QStringLiteral("abc@def"), QStringLiteral("abd@def") });
        Type(QStringLiteral("abc"));
        // Before the hide timer runs, the popup still has the keyboard.
        QVERIFY(Popup()->isVisible());
        // The key goes to the popup, not to the edit. It must close the list and drop the
        // selection, yet leave the completed text in place.
        Press(Qt::Key_Escape);
        QCOMPARE(Edit()->text(), QStringLiteral("abc@def"));
        QVERIFY(!Edit()->hasSelectedText());
        QVERIFY(!Popup()->isVisible());
    }

    void showPopupSelectsTheItemOfTheText()
    {
        Open({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
        m_combo->setCurrentIndex(0);
        QSignalSpy shown(m_combo, &AutoCompleteComboBox::popupShow);
        QSignalSpy hidden(m_combo, &AutoCompleteComboBox::popupHide);
        // setEditText() changes the text but not the current index, which stays 0 until
        // showPopup() looks the text up and finds "two" at index 1.
        m_combo->setEditText(QStringLiteral("two"));
        m_combo->showPopup();
        QCOMPARE(m_combo->currentIndex(), 1);
        QCOMPARE(shown.count(), 1);
        m_combo->hidePopup();
        QCOMPARE(hidden.count(), 1);

        // A text of no item (or one that differs in case) leaves the current item alone.
        m_combo->setEditText(QStringLiteral("THREE"));
        m_combo->showPopup();
        // "THREE" is not taken for "three" at index 2, so the index found by the first opening
        // stays.
        QCOMPARE(m_combo->currentIndex(), 1);
        m_combo->hidePopup();
    }

    void takesOverAFormsComboBox()
    {
        // Declared first so that it is destroyed last. Both combo boxes are stack objects with
        // this parent, and a parent destroyed before them would delete them itself.
        QWidget parent;
        QComboBox form(&parent);
        form.setObjectName(QStringLiteral("accountCombo"));
        form.setInsertPolicy(QComboBox::NoInsert);
        form.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        form.setInputMethodHints(Qt::ImhEmailCharactersOnly);
        form.addItem(QStringLiteral("not copied"));

        AutoCompleteComboBox combo(form);
        QCOMPARE(combo.parentWidget(), &parent);
        QCOMPARE(combo.objectName(), QStringLiteral("accountCombo"));
        QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(combo.sizePolicy(), form.sizePolicy());
        QCOMPARE(combo.inputMethodHints(), Qt::ImhEmailCharactersOnly);
        // The settings are taken over but not the entries: the one item of the form's box is left
        // behind.
        QCOMPARE(combo.count(), 0);
        QVERIFY(combo.isEditable());

        auto *edit = qobject_cast<PlaceholderDesignableLineEdit *>(combo.lineEdit());
        QVERIFY(edit);
        QVERIFY(!edit->GetPlaceholderHideOnFocus());
        // The names of the edit, the view and the popup are the taken-over object name plus a
        // suffix. Style sheets or findChild() calls that use such names depend on both parts.
        QCOMPARE(edit->objectName(), QStringLiteral("accountComboEdit"));
        QCOMPARE(combo.view()->objectName(), QStringLiteral("accountComboView"));
        QVERIFY(qobject_cast<InlinePopupCompleter *>(combo.completer()));
        QCOMPARE(combo.completer()->popup()->objectName(), QStringLiteral("accountComboPopup"));
        QCOMPARE(combo.completer()->completionMode(), QCompleter::PopupCompletion);
        // The completer works on the combo box's own model, so entries added later are completed
        // without a second list to keep in step.
        QCOMPARE(combo.completer()->model(), combo.model());
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCompleter)
#include "tst_completer.moc"
