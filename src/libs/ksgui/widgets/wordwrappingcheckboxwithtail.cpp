#include "ksgui/widgets/wordwrappingcheckboxwithtail.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOptionFrame>

namespace common::gui::ext {

namespace {

// Height the label's frame adds around its contents.
int FrameOverhead(const QLabel *label)
{
    QStyleOptionFrame option;
    option.initFrom(label);
    return label->height() -
        label->style()->subElementRect(QStyle::SE_FrameContents, &option, label).height();
}

} // namespace

WordWrappingCheckBoxWithTail::WordWrappingCheckBoxWithTail(QWidget *parent)
    : WordWrappingCheckBox(parent)
{
    BuildTail();
}

WordWrappingCheckBoxWithTail::WordWrappingCheckBoxWithTail(QCheckBox &other)
    : WordWrappingCheckBox(other)
{
    BuildTail();
}

void WordWrappingCheckBoxWithTail::BuildTail()
{
    m_tailLabel = new QLabel(this);
    m_tailLabel->setCursor(cursor());
    m_tailLabel->setObjectName(objectName() + QStringLiteral("TailLabel"));
    m_tailLabel->setTextFormat(Qt::PlainText);
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->addWidget(m_tailLabel);
        box->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
    UpdateLabelText();
    connect(this, &WordWrappingCheckBox::textChanged, this,
        [this]() { UpdateTextLabelWidth(width()); });
}

void WordWrappingCheckBoxWithTail::UpdateTextLabelWidth(int width)
{
    QLabel *label = TextLabel();
    const int indicatorWidth = InnerCheckBox()->width();
    const int available = width - m_tailLabel->width() - indicatorWidth;
    if (available <= 0 || !label->wordWrap())
        return;

    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, available, 1000), Qt::TextWordWrap, label->text());
    label->setFixedWidth(needed.width() + indicatorWidth / 3);
    setMinimumHeight(needed.height() + FrameOverhead(label));
}

QSize WordWrappingCheckBoxWithTail::sizeHint() const
{
    QSize hint = WordWrappingCheckBox::sizeHint();
    const QSize tailHint = m_tailLabel->sizeHint();
    hint.rwidth() += tailHint.width();
    hint.setHeight(qMax(hint.height(), tailHint.height()));
    return hint;
}

QSize WordWrappingCheckBoxWithTail::minimumSizeHint() const
{
    QSize hint = WordWrappingCheckBox::minimumSizeHint();
    const QSize tailHint = m_tailLabel->minimumSizeHint();
    hint.rwidth() += tailHint.width();
    hint.setHeight(qMax(hint.height(), tailHint.height()));
    return hint;
}

void WordWrappingCheckBoxWithTail::resizeEvent(QResizeEvent *event)
{
    WordWrappingCheckBox::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        UpdateTextLabelWidth(event->size().width());
}

void WordWrappingCheckBoxWithTail::showEvent(QShowEvent *event)
{
    if (TextLabel()->minimumWidth() != TextLabel()->maximumWidth())
        UpdateTextLabelWidth(width());
    WordWrappingCheckBox::showEvent(event);
}

} // namespace common::gui::ext
