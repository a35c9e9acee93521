#include "ksgui/widgets/wordwrappingcheckbox.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QStylePainter>

namespace common::gui::ext {

WordWrappingCheckBox::WordWrappingCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    BuildForm();
}

WordWrappingCheckBox::WordWrappingCheckBox(QCheckBox &other)
    : QCheckBox(other.parentWidget())
{
    setCursor(other.cursor());
    setFocusPolicy(other.focusPolicy());
    setSizePolicy(other.sizePolicy());
    setObjectName(other.objectName());
    setText(other.text());
    setTristate(other.isTristate());
    setCheckState(other.checkState());
    setEnabled(other.isEnabled());
    setToolTip(other.toolTip());
    if (other.isHidden() && other.testAttribute(Qt::WA_WState_ExplicitShowHide))
        setVisible(false);
    BuildForm();
    UpdateLabelText();
}

void WordWrappingCheckBox::BuildForm()
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    // The indicator stays at the top however many lines the text takes.
    auto *indicatorLayout = new QVBoxLayout;
    indicatorLayout->setSpacing(0);
    indicatorLayout->setContentsMargins(0, 0, 0, 0);
    m_innerCheckBox = new QCheckBox(this);
    m_innerCheckBox->setFocusPolicy(Qt::NoFocus);
    m_innerCheckBox->setObjectName(objectName());
    m_innerCheckBox->setChecked(isChecked());
    indicatorLayout->addWidget(m_innerCheckBox);
    indicatorLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Expanding));
    layout->addLayout(indicatorLayout);

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(objectName() + QStringLiteral("Label"));
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setWordWrap(true);
    m_textLabel->installEventFilter(this);
    layout->addWidget(m_textLabel, 1);

    connect(this, &QCheckBox::toggled, m_innerCheckBox, &QCheckBox::setChecked);
    connect(m_innerCheckBox, &QCheckBox::toggled, this, &QCheckBox::setChecked);
}

void WordWrappingCheckBox::SetWordWrap(bool wrap)
{
    m_textLabel->setWordWrap(wrap);
}

bool WordWrappingCheckBox::GetWordWrap() const
{
    return m_textLabel->wordWrap();
}

void WordWrappingCheckBox::UpdateLabelText()
{
    const QString buttonText = QAbstractButton::text();
    if (buttonText.isEmpty())
        return;
    const bool changed = m_textLabel->text() != buttonText;
    m_textLabel->setText(buttonText);
    if (changed)
        emit textChanged();
    setText(QString());
}

bool WordWrappingCheckBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textLabel && event->type() == QEvent::MouseButtonRelease &&
        m_textLabel->isEnabled())
        toggle();
    return QCheckBox::eventFilter(watched, event);
}

void WordWrappingCheckBox::paintEvent(QPaintEvent *)
{
    UpdateLabelText();
    if (!hasFocus())
        return;

    QStyleOptionFrame labelOption;
    labelOption.initFrom(m_textLabel);
    const QRect labelContents =
        m_textLabel->style()->subElementRect(QStyle::SE_FrameContents, &labelOption, m_textLabel);

    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = labelContents.translated(m_textLabel->pos());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

QSize WordWrappingCheckBox::sizeHint() const
{
    QSize hint = QCheckBox::sizeHint();
    const QSize labelHint = m_textLabel->sizeHint();
    hint.setWidth(labelHint.width());
    hint.setHeight(qMax(hint.height(), labelHint.height()));
    return hint;
}

QSize WordWrappingCheckBox::minimumSizeHint() const
{
    QSize hint = QCheckBox::minimumSizeHint();
    const QSize labelHint = m_textLabel->minimumSizeHint();
    hint.setWidth(labelHint.width());
    hint.setHeight(qMax(hint.height(), labelHint.height()));
    return hint;
}

} // namespace common::gui::ext
