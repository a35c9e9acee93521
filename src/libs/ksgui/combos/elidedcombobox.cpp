#include "ksgui/combos/elidedcombobox.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QToolTip>

#include "ksgui/combos/comboboxwheelignorefilter.h"
#include "ksgui/combos/elideditemdelegate.h"
#include "ksgui/combos/elidedstyle.h"
#include "ksgui/combos/plaintooltip.h"
#include "ksgui/focus/comboboxfocusdrawingeventfilter.h"
#include "ksgui/focus/focusdrawingproxystyle.h"

namespace common::gui::ext {

namespace {

constexpr int kIconGap = 4;

// The style a wrapping style draws through: a proxy's base, or the child style that a
// style-sheet style keeps as its base.
const QStyle *WrappedStyle(const QStyle *style)
{
    if (const auto *proxyStyle = qobject_cast<const QProxyStyle *>(style))
        return proxyStyle->baseStyle();
    return style->findChild<QStyle *>(QString(), Qt::FindDirectChildrenOnly);
}

// A private copy of the kind of style the box has. The elided style must be the proxy of its
// base, and making the shared application style its base would reroute (and, on deletion,
// destroy) the style of every other widget.
QStyle *CreateBaseStyle(const QStyle *current)
{
    bool focusDrawing = false;
    QString name;
    for (const QStyle *style = current; style; style = WrappedStyle(style)) {
        if (qobject_cast<const FocusDrawingProxyStyle *>(style))
            focusDrawing = true;
        if (!style->name().isEmpty()) {
            name = style->name();
            break;
        }
    }
    // Without a name QProxyStyle falls back to the platform's default style.
    QStyle *base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    if (focusDrawing)
        base = new FocusDrawingProxyStyle(base);
    return base;
}

} // namespace

ElidedComboBox::ElidedComboBox(QWidget *parent)
    : QComboBox(parent)
{
    CreateStyle();
    setStyle(m_elidedStyle);
    CreateView();
}

ElidedComboBox::ElidedComboBox(const QComboBox &other)
    : QComboBox(other.parentWidget())
{
    CreateStyle();
    CreateView();
    setInputMethodHints(other.inputMethodHints());
    setCursor(other.cursor());
    setFocusPolicy(other.focusPolicy());
    setSizePolicy(other.sizePolicy());
    setSizeAdjustPolicy(other.sizeAdjustPolicy());
    setObjectName(other.objectName());
    setMinimumContentsLength(other.minimumContentsLength());
    setContextMenuPolicy(other.contextMenuPolicy());
    setStyle(m_elidedStyle);
}

ElidedComboBox::~ElidedComboBox()
{
    // The box and its popup stop using the style before it goes.
    setStyle(nullptr);
    delete m_elidedStyle;
}

void ElidedComboBox::CreateStyle()
{
    m_elidedStyle = new ElidedStyle(CreateBaseStyle(style()));
    m_elidedStyle->setParent(this);
    m_elidedStyle->SetElideMode(Qt::ElideRight);
}

void ElidedComboBox::CreateView()
{
    auto *listView = new QListView(this);
    listView->setItemDelegate(new ElidedItemDelegate(listView));
    setView(listView);
}

ElidedComboBox *ElidedComboBox::Replace(QComboBox *&comboBox)
{
    if (!comboBox)
        return nullptr;
    auto *replacement = new ElidedComboBox(*comboBox);
    if (QWidget *parent = comboBox->parentWidget(); parent && parent->layout()) {
        delete parent->layout()->replaceWidget(comboBox, replacement, Qt::FindChildrenRecursively);
    }
    QWidget::setTabOrder(comboBox, replacement);
    delete comboBox;
    comboBox = replacement;

    replacement->SetElideMode(Qt::ElideMiddle);
    replacement->installEventFilter(new ComboboxWheelIgnoreFilter(replacement));
    replacement->installEventFilter(new ComboboxFocusDrawingEventFilter(replacement));
    return replacement;
}

void ElidedComboBox::SetElideMode(Qt::TextElideMode mode)
{
    if (auto *listView = qobject_cast<QAbstractItemView *>(view()))
        listView->setTextElideMode(mode);
    if (m_elidedStyle)
        m_elidedStyle->SetElideMode(mode);
}

bool ElidedComboBox::event(QEvent *event)
{
    const bool result = QComboBox::event(event);
    if (event->type() == QEvent::ToolTip)
        ShowToolTipIfElided();
    return result;
}

void ElidedComboBox::ShowToolTipIfElided()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect textRect =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull()) {
        // The label moves beside the icon as the style draws it.
        const int shift = option.iconSize.width() + kIconGap;
        textRect.translate(option.direction == Qt::RightToLeft ? -shift : shift, 0);
    }
    textRect.adjust(1, 0, -1, 0);

    const QRect needed = style()->itemTextRect(
        fontMetrics(), textRect, Qt::AlignLeft | Qt::AlignVCenter, isEnabled(), option.currentText);
    if (textRect.width() < needed.width())
        QToolTip::showText(QCursor::pos(), PlainToolTipText(option.currentText));
    else
        QToolTip::hideText();
}

} // namespace common::gui::ext
