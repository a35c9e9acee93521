/*
 * Offers matches in a popup and, when a single item is left, writes the rest of it into the combo
 * box's line edit. QCompleter calls splitPath() with the typed text; that looks for candidates,
 * calls CompleteInline() for a lone one and starts the timer that closes the popup. The event
 * filter sees keys first and records in m_deleting whether the text is being deleted, which
 * CompleteInline() then obeys.
 */
#include "ksgui/combos/inlinepopupcompleter.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace common::gui::ext {

namespace {
const QChar kAt = QLatin1Char('@');
} // namespace

InlinePopupCompleter::InlinePopupCompleter(QComboBox *comboBox, QAbstractItemModel *model)
    : QCompleter(model, comboBox)
    , m_comboBox(comboBox)
{
    setCompletionMode(QCompleter::PopupCompletion);
    if (comboBox) {
        setCompletionColumn(comboBox->modelColumn());
        setMaxVisibleItems(comboBox->maxVisibleItems());
        if (!comboBox->objectName().isEmpty())
            popup()->setObjectName(comboBox->objectName() + QStringLiteral("Popup"));
    }
    // The timer has no interval, so it fires once control is back in the event loop, when
    // QCompleter is done showing the popup for the current key.
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &InlinePopupCompleter::HidePopup);
}

QString InlinePopupCompleter::NormalizeAddress(const QString &text)
{
    const qsizetype at = text.indexOf(kAt);
    if (at < 0)
        return text;
    return text.left(at) + text.mid(at).toLower();
}

void InlinePopupCompleter::HidePopup()
{
    if (QAbstractItemView *view = popup())
        view->hide();
}

QString InlinePopupCompleter::pathFromIndex(const QModelIndex &index) const
{
    if (!index.isValid() || !index.model())
        return {};
    return NormalizeAddress(index.data(completionRole()).toString());
}

QStringList InlinePopupCompleter::splitPath(const QString &path) const
{
    // A hide still pending from the previous text must not close the popup for this one.
    m_hideTimer->stop();
    if (path.isEmpty())
        return { QStringLiteral("/") };

    const qsizetype at = path.indexOf(kAt);
    const QString user = at < 0 ? path : path.left(at);
    const QString normalized = NormalizeAddress(path);
    const QAbstractItemModel *itemModel = model();
    if (!itemModel)
        return { normalized };

    const QModelIndexList hits = itemModel->match(itemModel->index(0, completionColumn()),
        completionRole(), user, -1, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
    QModelIndexList candidates;
    for (const QModelIndex &hit : hits) {
        if (pathFromIndex(hit).startsWith(normalized))
            candidates.append(hit);
    }
    if (candidates.size() == 1) {
        CompleteInline(path, pathFromIndex(candidates.first()));
        m_hideTimer->start();
    }
    return { normalized };
}

void InlinePopupCompleter::CompleteInline(const QString &path, const QString &candidate) const
{
    QLineEdit *edit = m_comboBox ? m_comboBox->lineEdit() : nullptr;
    // While the user deletes, completing would put the removed characters straight back.
    if (!edit || m_deleting)
        return;
    const int cursor = edit->cursorPosition();
    if (cursor == candidate.length())
        return;
    edit->setText(path.left(cursor) + candidate.mid(cursor));
    // The completed tail stays selected, so typing on replaces it.
    edit->setSelection(cursor, edit->cursorPosition() - cursor);
}

bool InlinePopupCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QCompleter::eventFilter(watched, event);

    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_deleting = true;
        break;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Select: {
        m_deleting = false;
        QLineEdit *edit = m_comboBox ? m_comboBox->lineEdit() : nullptr;
        // The key is used up by accepting the completion, so Enter has to be pressed again to have
        // its usual effect.
        if (edit && edit->hasSelectedText()) {
            // Keep the inline completion: collapse the selection where the cursor is.
            edit->setSelection(edit->cursorPosition(), 0);
            HidePopup();
            return true;
        }
        break;
    }
    default:
        m_deleting = false;
        break;
    }
    return QCompleter::eventFilter(watched, event);
}

} // namespace common::gui::ext
