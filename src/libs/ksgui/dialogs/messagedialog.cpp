/*
 * Shows a modal message with an icon, a header, a body text, a check box and a button box. The
 * nested Form builds the widgets and the dialog's methods work on them through m_form. Setters
 * that change a styled property repolish the widget afterwards, and those that add buttons keep
 * m_defaultButton pointing into the button box. exec() runs the dialog and turns the clicked
 * button, or the way the dialog was closed, into a standard button code.
 */
#include "ksgui/dialogs/messagedialog.h"

#include "ksgui/utils/formbuilding.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>

#include "ksgui/utils/widgetutils.h"
#include "ksgui/widgets/wordwrappingcheckbox.h"

namespace common::gui::dialogs {

using common::gui::ext::WidgetUtils;

namespace {

using common::gui::ext::form::MakeFrame;
using common::gui::ext::form::MakeLayout;

// These words become the value of the "type" property on the image label, so style sheet selectors
// have to use the same spelling. An unknown type gives an empty value.
QString TypeText(int type)
{
    switch (type) {
    case MessageDialog::Information:
        return QStringLiteral("information");
    case MessageDialog::Warning:
        return QStringLiteral("warning");
    case MessageDialog::Critical:
        return QStringLiteral("critical");
    default:
        return QString();
    }
}

QString IconText(int icon)
{
    switch (icon) {
    case MessageDialog::InformationIcon:
        return QStringLiteral("information");
    case MessageDialog::WarningIcon:
        return QStringLiteral("warning");
    case MessageDialog::CriticalIcon:
        return QStringLiteral("critical");
    case MessageDialog::QuestionIcon:
        return QStringLiteral("question");
    case MessageDialog::DeleteIcon:
        return QStringLiteral("delete");
    default:
        return QString();
    }
}

QString ButtonTypeText(int type)
{
    switch (type) {
    case MessageDialog::PrimaryButton:
        return QStringLiteral("primary");
    case MessageDialog::WarningButton:
        return QStringLiteral("warning");
    default:
        return QString();
    }
}

} // namespace

// The widgets are owned by the dialog through their Qt parents; this struct only points at them.
// checkBox may be redirected later by setCheckBox() or setCheckBoxPositionCenter().
struct MessageDialog::Form
{
    QFrame *mainFrame = nullptr;
    QFrame *headerFrame = nullptr;
    QFrame *imageFrame = nullptr;
    QLabel *imageLabel = nullptr;
    QFrame *contentFrame = nullptr;
    QVBoxLayout *contentLayout = nullptr;
    QLabel *headerLabel = nullptr;
    QTextBrowser *textLabel = nullptr;
    QFrame *buttonsFrame = nullptr;
    QCheckBox *checkBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("MessageDialog"));
        // Just a starting size: showEvent() fixes the real one from the layout.
        dialog->resize(296, 105);
        auto *outer = MakeLayout<QHBoxLayout>(dialog, "horizontalLayout_2");
        mainFrame = MakeFrame(dialog, "mainFrame");
        auto *grid = MakeLayout<QGridLayout>(mainFrame, "gridLayout");

        // The grid has the header across both columns in row 0, the image and the content side by
        // side in row 1, and the buttons across both columns in row 2.
        headerFrame = MakeFrame(mainFrame, "headerFrame");
        MakeLayout<QVBoxLayout>(headerFrame, "verticalLayout_3");
        grid->addWidget(headerFrame, 0, 0, 1, 2);

        imageFrame = MakeFrame(mainFrame, "imageFrame");
        auto *imageLayout = MakeLayout<QVBoxLayout>(imageFrame, "verticalLayout_2");
        imageLabel = new QLabel(imageFrame);
        imageLabel->setObjectName(QStringLiteral("imageLabel"));
        imageLabel->setScaledContents(true);
        imageLayout->addWidget(imageLabel);
        // The expanding spacer takes the spare height and so keeps the image at the top when the
        // text beside it is taller.
        imageLayout->addItem(new QSpacerItem(0, 54, QSizePolicy::Minimum, QSizePolicy::Expanding));
        grid->addWidget(imageFrame, 1, 0);

        contentFrame = MakeFrame(mainFrame, "contentFrame");
        contentLayout = MakeLayout<QVBoxLayout>(contentFrame, "verticalLayout");
        headerLabel = new QLabel(contentFrame);
        headerLabel->setObjectName(QStringLiteral("headerLabel"));
        headerLabel->setIndent(0);
        // Markup in the message title is shown literally.
        headerLabel->setTextFormat(Qt::PlainText);
        contentLayout->addWidget(headerLabel);
        textLabel = new QTextBrowser(contentFrame);
        textLabel->setObjectName(QStringLiteral("textLabel"));
        textLabel->setFrameShape(QFrame::NoFrame);
        textLabel->setFrameShadow(QFrame::Plain);
        // Scroll bars are not needed because OnDocumentSizeChanged() makes the widget as high as
        // its document.
        textLabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textLabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textLabel->setReadOnly(true);
        textLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The browser must not follow links by itself. A click is reported through linkActivated()
        // and the receiver decides what to do.
        textLabel->setOpenLinks(false);
        textLabel->setOpenExternalLinks(false);
        textLabel->viewport()->setCursor(Qt::ArrowCursor);
        contentLayout->addWidget(textLabel);
        contentLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        grid->addWidget(contentFrame, 1, 1);

        buttonsFrame = MakeFrame(mainFrame, "buttonsFrame");
        auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttonsFrame, "horizontalLayout");
        checkBox = new QCheckBox(buttonsFrame);
        checkBox->setObjectName(QStringLiteral("checkBox"));
        buttonsLayout->addWidget(checkBox);
        buttonsLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        buttonBox = new QDialogButtonBox(buttonsFrame);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttonsLayout->addWidget(buttonBox);
        grid->addWidget(buttonsFrame, 2, 0, 1, 2);
        // Extra width goes to the text column, not to the icon.
        grid->setColumnStretch(1, 1);

        outer->addWidget(mainFrame);
    }
};

MessageDialog::MessageDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_form(std::make_unique<Form>())
{
    setWindowModality(Qt::WindowModal);
    m_form->setupUi(this);
    m_form->checkBox->setText(CheckBoxText());

    // The connection is to the layout of the current document. Giving textLabel another document
    // would end the automatic height.
    connect(m_form->textLabel->document()->documentLayout(),
        &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &MessageDialog::OnDocumentSizeChanged);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &MessageDialog::OnButtonClicked);

    // The setters are called with the members' initial values so that the properties and the
    // icon's visibility match them from the start.
    setObjectName(QStringLiteral("MessageDialog"));
    setType(m_type);
    setIcon(m_icon);

    m_form->checkBox->hide();
    // Without a margin the document's height is that of the text alone, and the body lines up with
    // the header, whose indent is 0.
    m_form->textLabel->document()->setDocumentMargin(0);
    WidgetUtils::Repolish(m_form->textLabel);
    // Mouse events of a scroll area arrive at its viewport, so the filter is installed there and
    // not on textLabel.
    m_form->textLabel->viewport()->installEventFilter(this);

    ChooseDefaultButton();
}

MessageDialog::~MessageDialog() = default;

QString MessageDialog::CheckBoxText() const
{
    // The context is spelled out because tr() would look under the class name with its namespaces.
    // The Russian source text is the lookup key, so changing it detaches existing translations.
    return QCoreApplication::translate("MessageDialog", "больше не спрашивать");
}

void MessageDialog::setText(const QString &text)
{
    m_form->headerLabel->setText(text);
}

QString MessageDialog::text() const
{
    return m_form->headerLabel->text();
}

void MessageDialog::setDetailedText(const QString &text, Qt::TextFormat format)
{
    // Never guessed from the content: a remote name or a server message that happens to
    // look like markup is still shown as it is.
    switch (format) {
    case Qt::RichText:
        m_form->textLabel->setHtml(text);
        break;
    case Qt::MarkdownText:
        m_form->textLabel->setMarkdown(text);
        break;
    default:
        m_form->textLabel->setPlainText(text);
        break;
    }
}

QString MessageDialog::detailedText() const
{
    // Returns the visible text, not the source: after setting "<b>Hi</b>" as rich text this gives
    // "Hi".
    return m_form->textLabel->toPlainText();
}

void MessageDialog::setType(int type)
{
    m_type = type;
    m_form->imageLabel->setProperty("type", TypeText(type));
    WidgetUtils::Repolish(m_form->imageLabel);
}

void MessageDialog::setIcon(int icon)
{
    m_icon = icon;
    const QString text = IconText(icon);
    m_form->imageLabel->setProperty("icon", text);
    // An icon value without a word hides the label, so no empty picture area is left. Qt does not
    // restyle a widget when a dynamic property changes, hence the repolish.
    m_form->imageLabel->setVisible(!text.isEmpty());
    WidgetUtils::Repolish(m_form->imageLabel);
}

void MessageDialog::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    // The button box deletes its previous standard buttons here, so pointers to them become
    // invalid and the default has to be chosen again.
    m_form->buttonBox->setStandardButtons(buttons);
    ChooseDefaultButton();
}

QDialogButtonBox::StandardButtons MessageDialog::standardButtons() const
{
    return m_form->buttonBox->standardButtons();
}

QPushButton *MessageDialog::addButton(const QString &text, QDialogButtonBox::ButtonRole role)
{
    QPushButton *added = m_form->buttonBox->addButton(text, role);
    ChooseDefaultButton();
    return added;
}

QPushButton *MessageDialog::addButton(QDialogButtonBox::StandardButton button)
{
    QPushButton *added = m_form->buttonBox->addButton(button);
    ChooseDefaultButton();
    return added;
}

void MessageDialog::addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role)
{
    // The button box takes ownership of the button.
    m_form->buttonBox->addButton(button, role);
    ChooseDefaultButton();
}

void MessageDialog::removeButton(QAbstractButton *button)
{
    // The button is detached but not deleted; from here on it belongs to the caller.
    m_form->buttonBox->removeButton(button);
}

QList<QAbstractButton *> MessageDialog::buttons() const
{
    return m_form->buttonBox->buttons();
}

QPushButton *MessageDialog::button(QDialogButtonBox::StandardButton which) const
{
    return m_form->buttonBox->button(which);
}

QDialogButtonBox::ButtonRole MessageDialog::buttonRole(QAbstractButton *button) const
{
    return m_form->buttonBox->buttonRole(button);
}

QDialogButtonBox::StandardButton MessageDialog::standardButton(QAbstractButton *button) const
{
    return m_form->buttonBox->standardButton(button);
}

void MessageDialog::setButtonText(int button, const QString &text)
{
    // Only standard buttons can be found by code. A code that is not in the box is ignored, and a
    // button added with its own text has to be changed through its pointer.
    if (QPushButton *found = m_form->buttonBox->button(QDialogButtonBox::StandardButton(button)))
        found->setText(text);
}

void MessageDialog::setButtonType(int button, int type)
{
    QPushButton *found = m_form->buttonBox->button(QDialogButtonBox::StandardButton(button));
    if (!found)
        return;
    // A type without a word stores an empty string, which takes an earlier "primary" or "warning"
    // style off again.
    found->setProperty("buttonStyle", ButtonTypeText(type));
    WidgetUtils::Repolish(found);
}

void MessageDialog::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    ChooseDefaultButton();
}

void MessageDialog::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    m_defaultButton = m_form->buttonBox->button(button);
}

void MessageDialog::ChooseDefaultButton()
{
    const QList<QAbstractButton *> boxButtons = m_form->buttonBox->buttons();
    // A default that is still in the box is kept, so adding buttons does not move it. Otherwise
    // the first button of the box's list is taken: with Ok and Cancel that is Ok. The list is
    // ordered by role, not by the order of adding.
    if (m_defaultButton && boxButtons.contains(m_defaultButton.data()))
        return;
    m_defaultButton = nullptr;
    if (!boxButtons.isEmpty())
        m_defaultButton = qobject_cast<QPushButton *>(boxButtons.first());
}

QCheckBox *MessageDialog::checkBox() const
{
    return m_form->checkBox;
}

void MessageDialog::setCheckBox(QCheckBox *checkBox)
{
    // Null is refused, so the dialog keeps the box it has.
    if (!checkBox || checkBox == m_form->checkBox)
        return;
    QCheckBox *old = m_form->checkBox;
    m_form->checkBox = checkBox;
    WidgetUtils::ReplaceWidget(old, checkBox);
}

void MessageDialog::setCheckBoxPositionCenter()
{
    QCheckBox *old = m_form->checkBox;
    QVBoxLayout *content = m_form->contentLayout;
    // A box already in the content column means that this was done before, so a second call
    // changes nothing.
    if (!old || !content || content->indexOf(old) >= 0)
        return;

    if (QLayout *holder = old->parentWidget() ? old->parentWidget()->layout() : nullptr)
        holder->removeWidget(old);
    // Index 1 is right below the header. The check box takes the place of the body text, which is
    // hidden.
    content->insertWidget(1, old);
    m_form->textLabel->hide();

    // The word wrapping copy is made from the old box after the move, so the swap takes place in
    // the content column.
    auto *wrapping = new common::gui::ext::WordWrappingCheckBox(*old);
    m_form->checkBox = wrapping;
    WidgetUtils::ReplaceWidget(old, wrapping);
}

void MessageDialog::SetTextSelectable(bool selectable)
{
    // The flags are built from scratch on each call; links stay clickable whether or not the text
    // can be selected.
    Qt::TextInteractionFlags flags = Qt::LinksAccessibleByMouse;
    if (selectable)
        flags |= Qt::TextSelectableByMouse;
    m_form->textLabel->setTextInteractionFlags(flags);
}

void MessageDialog::OnButtonClicked(QAbstractButton *button)
{
    // The button is stored before done() ends the event loop, because exec() checks it right
    // after. The result is a standard button code, not Accepted or Rejected: Ok gives 1024, so
    // finished() is emitted but accepted() is not.
    m_clickedButton = button;
    done(m_form->buttonBox->standardButton(button));
}

void MessageDialog::OnDocumentSizeChanged(const QSizeF &size)
{
    // The dialog grows with its text; the body never scrolls.
    m_form->textLabel->setFixedHeight(int(size.height()));
}

bool MessageDialog::ParentShowsAnotherDialog() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return false;
    // The search covers all descendants of the parent, this dialog among them, so it has to be
    // skipped. Hidden dialogs do not count, and without a parent there is nothing to search.
    const QList<QWidget *> widgets = parent->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget != this && widget->isVisible() &&
            (WidgetUtils::isDialog(widget) || WidgetUtils::isDialogWidget(widget)))
            return true;
    }
    return false;
}

int MessageDialog::exec()
{
    const QList<QAbstractButton *> boxButtons = m_form->buttonBox->buttons();
    for (QAbstractButton *boxButton : boxButtons)
        boxButton->setCursor(Qt::PointingHandCursor);
    if (m_form->checkBox)
        m_form->checkBox->setCursor(Qt::PointingHandCursor);

    // A button left from an earlier run would be mistaken for this run's answer.
    m_clickedButton = nullptr;
    // If the parent already shows a dialog, this one is not opened and the caller gets the same
    // answer as for a closed dialog.
    if (ParentShowsAnotherDialog())
        return QDialogButtonBox::Close;

    const int result = QDialog::exec();
    // A clicked button decides, even if its code is 0, as for a button without a standard code.
    // With no click, 0 means that the dialog was dismissed, for example with Escape, and becomes
    // Close. Any other result, such as 1 from accept(), is answered with the default button's
    // code.
    if (m_clickedButton)
        return this->result();
    if (result == 0)
        return QDialogButtonBox::Close;
    return m_defaultButton ? m_form->buttonBox->standardButton(m_defaultButton)
                           : QDialogButtonBox::NoButton;
}

bool MessageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form->textLabel->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the viewport, as anchorAt() expects. Away from a link the
        // anchor is an empty string, so receivers have to check for that. The event is still
        // passed on, which keeps text selection working.
        if (mouse->button() == Qt::LeftButton)
            emit linkActivated(m_form->textLabel->anchorAt(mouse->position().toPoint()));
    }
    return QDialog::eventFilter(watched, event);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    // The size is fixed to the larger of the layout's need and the minimum: a hint of 280x120 with
    // a minimum width of 320 gives 320x120.
    const QSize hint = minimumSizeHint();
    setFixedWidth(qMax(hint.width(), minimumWidth()));
    setFixedHeight(qMax(hint.height(), minimumHeight()));
    QDialog::showEvent(event);
    // The default button of this class is the one that receives the focus when the dialog appears.
    if (m_defaultButton)
        m_defaultButton->setFocus();
}

void MessageDialog::changeEvent(QEvent *event)
{
    // The check box text is set from code, so a language switch at run time has to fetch it again.
    if (event->type() == QEvent::LanguageChange && m_form->checkBox)
        m_form->checkBox->setText(CheckBoxText());
    QDialog::changeEvent(event);
}

} // namespace common::gui::dialogs
