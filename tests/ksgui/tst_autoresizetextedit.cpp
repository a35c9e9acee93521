// The auto-resizing text edit: height within bounds as the text changes, the length limit with
// its edit signals, clicks and links, the placeholder under focus and the context menu.
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QTextCursor>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/editors/autoresizabletextedit.h"

using common::gui::ext::AutoResizableTextEdit;

namespace {

QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

QList<QStringList> Edits(const QSignalSpy &spy)
{
    QList<QStringList> edits;
    for (const QList<QVariant> &arguments : spy)
        edits.append({ arguments.at(0).toString(), arguments.at(1).toString() });
    return edits;
}

} // namespace

class TestAutoResizeTextEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    AutoResizableTextEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;

    void Open()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_edit = new AutoResizableTextEdit(m_window.get());
        m_other = new QLineEdit(m_window.get());
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        layout->addStretch();
        m_window->resize(300, 700);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QPoint PointAt(int position) const
    {
        QTextCursor cursor(m_edit->document());
        cursor.setPosition(position);
        const QRect rect = m_edit->cursorRect(cursor);
        return QPoint(rect.center().x() + 2, rect.center().y());
    }

private slots:
    void cleanup() { m_window.reset(); }

    void startsUnboundedAndUnlimited()
    {
        AutoResizableTextEdit edit;
        QCOMPARE(edit.GetMinHeight(), 0);
        QCOMPARE(edit.GetMaxHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(edit.GetMaxLength(), 2147483647);
        QCOMPARE(edit.property("maxLenth").toInt(), 2147483647);
        edit.setProperty("documentMargin", 9);
        QCOMPARE(edit.document()->documentMargin(), 9.0);
        QCOMPARE(edit.GetDocumentMargin(), 9);
        edit.setProperty("minHeight", 30);
        QCOMPARE(edit.minimumHeight(), 30);
        edit.setProperty("maxHeight", 90);
        QCOMPARE(edit.maximumHeight(), 90);
    }

    void heightFollowsTheTextWithinTheBounds()
    {
        Open();
        m_edit->SetMinHeight(60);
        m_edit->SetMaxHeight(200);
        QSignalSpy heights(m_edit, &AutoResizableTextEdit::heightChanged);

        m_edit->setPlainText(QStringLiteral("one line"));
        QTRY_COMPARE(m_edit->height(), 60);

        m_edit->setPlainText(Lines(4));
        QTRY_VERIFY(m_edit->height() > 60);
        const int fourLines = m_edit->height();
        QVERIFY(fourLines < 200);
        // The whole document is visible: no scrolling needed.
        QCOMPARE(m_edit->verticalScrollBar()->maximum(), 0);

        m_edit->setPlainText(Lines(40));
        QTRY_COMPARE(m_edit->height(), 200);
        QCOMPARE(m_edit->maximumHeight(), 200);

        m_edit->setPlainText(Lines(4));
        QTRY_COMPARE(m_edit->height(), fourLines);

        QVERIFY(heights.count() >= 4);
        for (const QList<QVariant> &change : heights)
            QVERIFY(change.at(0).toInt() != change.at(1).toInt());
        QCOMPARE(heights.last().at(1).toInt(), m_edit->viewport()->height());
    }

    void resizingReportsTheWidth()
    {
        Open();
        QSignalSpy widths(m_edit, &AutoResizableTextEdit::widthChanged);
        m_window->resize(400, 700);
        QTRY_VERIFY(m_edit->width() > 350);
        QVERIFY(widths.count() >= 1);
        // Reported from resizeEvent, which a scroll area gets for its viewport.
        QCOMPARE(widths.last().at(1).toInt(), m_edit->viewport()->width());
        for (const QList<QVariant> &change : widths)
            QVERIFY(change.at(0).toInt() < change.at(1).toInt());
    }

    void pasteBeyondTheLimitKeepsTheFirstCharacters()
    {
        Open();
        m_edit->SetMaxLength(10);
        m_edit->setPlainText(QStringLiteral("12345678"));
        m_edit->moveCursor(QTextCursor::End);
        QSignalSpy edits(m_edit, &AutoResizableTextEdit::textEdited);
        QGuiApplication::clipboard()->setText(QStringLiteral("abcde"));
        m_edit->paste();
        QCOMPARE(m_edit->toPlainText(), QStringLiteral("12345678ab"));
        QCOMPARE(Edits(edits),
            (QList<QStringList> {
                { "12345678", "12345678abcde" }, { "12345678abcde", "12345678ab" } }));
    }

    void typingBeyondTheLimitIsUndone()
    {
        Open();
        m_edit->SetMaxLength(3);
        m_edit->setFocus();
        QSignalSpy edits(m_edit, &AutoResizableTextEdit::textEdited);
        QTest::keyClicks(m_edit, QStringLiteral("abcd"));
        QCOMPARE(m_edit->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(Edits(edits).last(), (QStringList { "abcd", "abc" }));
        QCOMPARE(edits.count(), 5);
    }

    void settingTheLimitTrimsAroundTheCursor_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::newRow("cursor at the end") << 8 << QStringLiteral("abcde");
        QTest::newRow("cursor at the start") << 0 << QStringLiteral("defgh");
        // Only two characters lie before the cursor; the third goes from after it.
        QTest::newRow("cursor inside") << 2 << QStringLiteral("defgh");
    }

    void settingTheLimitTrimsAroundTheCursor()
    {
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        AutoResizableTextEdit edit;
        QSignalSpy edits(&edit, &AutoResizableTextEdit::textEdited);
        edit.setPlainText(QStringLiteral("abcdefgh"));
        QTextCursor textCursor = edit.textCursor();
        textCursor.setPosition(cursor);
        edit.setTextCursor(textCursor);
        edit.SetMaxLength(20);
        QCOMPARE(edits.count(), 0); // programmatic text is neither trimmed nor reported

        edit.SetMaxLength(5);
        QCOMPARE(edit.toPlainText(), kept);
        QCOMPARE(Edits(edits), (QList<QStringList> { { "abcdefgh", kept } }));
    }

    void clicksBecomeSignals()
    {
        Open();
        m_edit->setReadOnly(true);
        m_edit->setHtml(QStringLiteral("plain words <a href=\"https://example.org/x\">a link</a>"));
        QSignalSpy clicks(m_edit, &AutoResizableTextEdit::clicked);
        QSignalSpy anchors(m_edit, &AutoResizableTextEdit::anchorClicked);
        QWidget *viewport = m_edit->viewport();

        QTest::mouseClick(viewport, Qt::LeftButton, {}, PointAt(14));
        QTRY_COMPARE(anchors.count(), 1);
        QCOMPARE(anchors.first().first().toUrl(), QUrl(QStringLiteral("https://example.org/x")));
        QCOMPARE(clicks.count(), 0);

        QTest::mouseClick(viewport, Qt::LeftButton, {}, PointAt(2));
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(viewport, Qt::RightButton, {}, PointAt(2));
        QCOMPARE(clicks.count(), 1);
        QCoreApplication::processEvents();

        // A drag that selects text is no click.
        QTest::mousePress(viewport, Qt::LeftButton, {}, PointAt(1));
        QTest::mouseMove(viewport, PointAt(8));
        QTRY_VERIFY(m_edit->textCursor().hasSelection());
        QCoreApplication::processEvents();
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, PointAt(8));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(anchors.count(), 1);
    }

    void placeholderShowsOnlyWithoutFocus()
    {
        Open();
        m_other->setFocus();
        QTRY_VERIFY(m_other->hasFocus());
        QSignalSpy focusIns(m_edit, &AutoResizableTextEdit::focusIn);
        QSignalSpy focusOuts(m_edit, &AutoResizableTextEdit::focusOut);
        m_edit->SetPlaceholder(QStringLiteral("Message"));
        QCOMPARE(m_edit->placeholderText(), QStringLiteral("Message"));

        m_edit->setFocus();
        QTRY_VERIFY(m_edit->hasFocus());
        QCOMPARE(focusIns.count(), 1);
        QVERIFY(m_edit->placeholderText().isEmpty());
        m_edit->SetPlaceholder(QStringLiteral("New message"));
        QVERIFY(m_edit->placeholderText().isEmpty());

        m_other->setFocus();
        QTRY_COMPARE(focusOuts.count(), 1);
        QCOMPARE(m_edit->placeholderText(), QStringLiteral("New message"));
        QCOMPARE(m_edit->GetPlaceholder(), QStringLiteral("New message"));
        m_edit->setPlainText(QStringLiteral("x"));
        m_edit->clear();
        QCOMPARE(m_edit->placeholderText(), QStringLiteral("New message"));
    }

    void openingTheContextMenuIsNoFocusLoss()
    {
        Open();
        m_edit->SetPlaceholder(QStringLiteral("Message"));
        m_edit->setFocus();
        QTRY_VERIFY(m_edit->hasFocus());
        QSignalSpy focusOuts(m_edit, &AutoResizableTextEdit::focusOut);
        QSignalSpy focusIns(m_edit, &AutoResizableTextEdit::focusIn);

        bool menuSeen = false;
        QString placeholderWhileOpen = QStringLiteral("unset");
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menuSeen = true;
            placeholderWhileOpen = m_edit->placeholderText();
            closer.stop();
            menu->close();
        });
        closer.start();
        const QPoint position(10, 10);
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, position, m_edit->viewport()->mapToGlobal(position));
        QApplication::sendEvent(m_edit->viewport(), &request);

        QVERIFY(menuSeen);
        QVERIFY(placeholderWhileOpen.isEmpty());
        QCOMPARE(focusOuts.count(), 0);
        QCOMPARE(focusIns.count(), 0);
        QVERIFY(m_edit->placeholderText().isEmpty());
    }

    void selectionClearsOnFocusOutWhenAsked_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("clear") << true;
        QTest::newRow("keep") << false;
    }

    void selectionClearsOnFocusOutWhenAsked()
    {
        QFETCH(bool, clear);
        Open();
        m_edit->SetClearSelectionOnFocusOut(clear);
        m_edit->setPlainText(QStringLiteral("some text"));
        m_edit->setFocus();
        QTRY_VERIFY(m_edit->hasFocus());
        m_edit->selectAll();
        QSignalSpy focusOuts(m_edit, &AutoResizableTextEdit::focusOut);
        m_other->setFocus();
        QTRY_COMPARE(focusOuts.count(), 1);
        if (clear)
            QTRY_VERIFY(!m_edit->textCursor().hasSelection());
        else
            QVERIFY(m_edit->textCursor().hasSelection());
    }

    void takesOverAFormsTextEdit()
    {
        QWidget parent;
        QTextEdit form(&parent);
        form.setObjectName(QStringLiteral("messageEdit"));
        form.setTabChangesFocus(true);
        form.document()->setUndoRedoEnabled(false);
        form.setReadOnly(true);
        form.setAcceptRichText(false);
        form.setTextInteractionFlags(Qt::TextSelectableByMouse);
        form.setFrameShape(QFrame::NoFrame);
        form.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        form.setMouseTracking(true);
        form.setAcceptDrops(false);
        form.setContextMenuPolicy(Qt::CustomContextMenu);
        form.setFocusPolicy(Qt::ClickFocus);
        form.setCursorWidth(3);
        form.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        form.viewport()->setCursor(Qt::PointingHandCursor);
        form.setPlaceholderText(QStringLiteral("Type here"));
        form.setPlainText(QStringLiteral("not copied"));

        AutoResizableTextEdit edit(form);
        QCOMPARE(edit.parentWidget(), &parent);
        QCOMPARE(edit.objectName(), QStringLiteral("messageEdit"));
        QVERIFY(edit.tabChangesFocus());
        QVERIFY(!edit.document()->isUndoRedoEnabled());
        QVERIFY(edit.isReadOnly());
        QVERIFY(!edit.acceptRichText());
        QCOMPARE(edit.textInteractionFlags(), Qt::TextSelectableByMouse);
        QCOMPARE(edit.frameShape(), QFrame::NoFrame);
        QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(edit.hasMouseTracking());
        QVERIFY(!edit.acceptDrops());
        QCOMPARE(edit.contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(edit.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(edit.cursorWidth(), 3);
        QCOMPARE(edit.sizePolicy(), form.sizePolicy());
        QCOMPARE(edit.viewport()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(edit.GetPlaceholder(), QStringLiteral("Type here"));
        QCOMPARE(edit.placeholderText(), QStringLiteral("Type here"));
        QVERIFY(edit.toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestAutoResizeTextEdit)
#include "tst_autoresizetextedit.moc"
