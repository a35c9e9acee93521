/*
 * Extends a spin box with a drop-down list of its values and treats the minimum as "no value",
 * shown as an empty field. A press on the field fills and opens the list, typing moves the list's
 * selection, and picking an entry writes the number back. ConnectSelection() cuts the way back
 * while code itself changes the list, so that only a pick reaches the value. The list is a
 * separate window, so its position, hiding and focus are tied to the field by hand.
 */
#include "ksgui/widgets/extraspinbox.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionSpinBox>

namespace common::gui::ext {

namespace {

// Property of the list that records whether it was open at a press. While unset it reads as false,
// so the first press on the field opens the list.
const char kVisibilityProperty[] = "visibility";
constexpr int kRepaintDelayMs = 100;

} // namespace

ExtraSpinBox::ExtraSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setObjectName(QStringLiteral("ExtraSpinBox"));
    m_listWidget = new QListWidget(this);
    m_listWidget->setWindowFlags(Qt::ToolTip);
    m_listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setObjectName(QStringLiteral("ExtraSpinBoxListWidget"));
    setWrapping(true);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ExtraSpinBox::OnValueChanged);
    ConnectSelection(true);
}

ExtraSpinBox::~ExtraSpinBox()
{
    delete m_listWidget;
}

// Only the entry the list scrolls to when the typed text matches nothing; the value of the spin
// box does not change.
void ExtraSpinBox::SetDefaultValue(int value)
{
    m_defaultValue = value;
}

void ExtraSpinBox::SetMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
}

// Calls must alternate between false and true: connecting twice would run the slot twice for one
// pick.
void ExtraSpinBox::ConnectSelection(bool connected)
{
    QItemSelectionModel *model = m_listWidget->selectionModel();
    if (connected)
        connect(model, &QItemSelectionModel::selectionChanged, this,
            &ExtraSpinBox::OnListWidgetSelectionChanged);
    else
        disconnect(model, &QItemSelectionModel::selectionChanged, this,
            &ExtraSpinBox::OnListWidgetSelectionChanged);
}

// Pads to the number of digits of the maximum: 7 becomes "07" with a maximum of 59 and "007" with
// a maximum of 100. List entries and field text share this form, which is what lets Select() look
// for exact matches.
QString ExtraSpinBox::ExtendValueWithZeros(int value) const
{
    const int width = QString::number(maximum()).size();
    QString text = QString::number(value);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

QString ExtraSpinBox::textFromValue(int value) const
{
    return value == minimum() ? QString() : ExtendValueWithZeros(value);
}

int ExtraSpinBox::valueFromText(const QString &text) const
{
    return QSpinBox::valueFromText(text);
}

QValidator::State ExtraSpinBox::validate(QString &input, int &pos) const
{
    // An empty field is the "no value" minimum.
    if (input.isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

void ExtraSpinBox::fixup(QString &input) const
{
    if (!hasAcceptableInput())
        input.clear();
}

// With a range of -1 to 59, a step up from 59 wraps to -1, the empty value, and the second step
// goes on to 0. A step down from 0 reaches -1 and then wraps to 59.
void ExtraSpinBox::stepBy(int steps)
{
    QAbstractSpinBox::stepBy(steps);
    // Stepping never lands on the empty value.
    if (value() == minimum())
        QAbstractSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled ExtraSpinBox::stepEnabled() const
{
    if (lineEdit()->text().isEmpty())
        return StepUpEnabled;
    // Both directions stay enabled even at the maximum, because the value wraps.
    return StepUpEnabled | StepDownEnabled;
}

void ExtraSpinBox::FillListWidget()
{
    ConnectSelection(false);
    m_listWidget->clear();
    // Starts one above the minimum, which has no text to list: a range of -1 to 59 gives "00" to
    // "59". The list is rebuilt at each opening and so follows a changed range.
    for (int value = minimum() + 1; value <= maximum(); ++value)
        m_listWidget->addItem(ExtendValueWithZeros(value));
    ConnectSelection(true);
}

// Prefers the exact entry and falls back to the first one that begins with the number. In a list
// from "10" to "59", typing "3" finds no "03" and selects "30". Text that is not a number counts
// as 0.
void ExtraSpinBox::Select(const QString &text)
{
    const QString key = ExtendValueWithZeros(text.toInt());
    QList<QListWidgetItem *> candidates = m_listWidget->findItems(key, Qt::MatchExactly);
    QString shortKey = key;
    while (shortKey.startsWith(QLatin1Char('0')))
        shortKey.remove(0, 1);
    // For zero nothing is left after stripping, and an empty prefix would match each entry of the
    // list.
    if (!shortKey.isEmpty())
        candidates += m_listWidget->findItems(shortKey, Qt::MatchStartsWith);

    if (!candidates.isEmpty()) {
        ConnectSelection(false);
        m_listWidget->setCurrentItem(candidates.first());
        ConnectSelection(true);
        m_listWidget->scrollToItem(candidates.first(), QAbstractItemView::PositionAtCenter);
        return;
    }

    // Without a match the list only scrolls to the default entry and drops its selection; nothing
    // is picked on the user's behalf.
    const QList<QListWidgetItem *> defaults =
        m_listWidget->findItems(ExtendValueWithZeros(m_defaultValue), Qt::MatchExactly);
    if (!defaults.isEmpty())
        m_listWidget->scrollToItem(defaults.first(), QAbstractItemView::PositionAtCenter);
    ConnectSelection(false);
    m_listWidget->clearSelection();
    ConnectSelection(true);
}

void ExtraSpinBox::OnValueChanged(const QString &text)
{
    Select(text);
}

void ExtraSpinBox::OnListWidgetSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList indexes = m_listWidget->selectionModel()->selectedIndexes();
    if (indexes.size() == 1) {
        const QString entry = indexes.first().data().toString();
        // Compared as numbers, so a typed "7" is not rewritten when the entry "07" is selected.
        // setValue() does not emit textEdited, so the change does not come back through
        // OnValueChanged().
        const QString current = lineEdit()->text();
        // An empty field is no value at all, so picking "00" there must still set 0.
        if (current.isEmpty() || entry.toInt() != current.toInt()) {
            setValue(entry.toInt());
            lineEdit()->end(false);
        }
    }
    QTimer::singleShot(kRepaintDelayMs, this, qOverload<>(&QWidget::update));
}

// Focus in the list or its scroll bar counts as focus in the control; otherwise opening the list,
// which moves the focus to that bar, would close it again.
bool ExtraSpinBox::HasFocus() const
{
    return hasFocus() || m_listWidget->hasFocus() || m_listWidget->verticalScrollBar()->hasFocus();
}

QPoint ExtraSpinBox::ListPosition() const
{
    // bottomLeft() is the last pixel row inside the widget, so one more puts the list directly
    // below: at a height of 24 the bottom is 23 and the list starts at 24.
    return mapToGlobal(rect().bottomLeft()) + QPoint(0, 1);
}

void ExtraSpinBox::HandleLineEditEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!m_listWidget->property(kVisibilityProperty).toBool()) {
            FillListWidget();
            m_listWidget->move(ListPosition());
            m_listWidget->show();
            m_listWidget->verticalScrollBar()->setFocus(Qt::OtherFocusReason);
            Select(lineEdit()->text());
        }
        break;
    case QEvent::Paint:
        // Painting the field is used as the occasion to bring the list back under it after a move.
        // The comparison avoids a needless move on each paint.
        if (m_listWidget->pos() != ListPosition())
            m_listWidget->move(ListPosition());
        break;
    case QEvent::Hide:
        m_listWidget->hide();
        break;
    default:
        break;
    }
}

bool ExtraSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        HandleLineEditEvent(event);
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Remembered so that the press on the field that closes the list does not reopen it.
        m_listWidget->setProperty(kVisibilityProperty, m_listWidget->isVisible());
        const QScrollBar *bar = m_listWidget->verticalScrollBar();
        // Taken in global coordinates, as the press may come from any watched object. A press on
        // the visible scroll bar keeps the list open for scrolling.
        const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        const QPoint pressed = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (!bar->isVisible() || !barRect.contains(pressed))
            m_listWidget->hide();
    }
    return QSpinBox::eventFilter(watched, event);
}

void ExtraSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (!HasFocus())
        m_listWidget->hide();
    QAbstractSpinBox::focusOutEvent(event);
}

void ExtraSpinBox::paintEvent(QPaintEvent *)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Set after initStyleOption(), which may enable both buttons depending on the style, so that
    // the drawn buttons follow stepEnabled().
    option.stepEnabled = stepEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

} // namespace common::gui::ext
