/*
 * Builds a sample update window out of the kit's widgets, with fixed texts and values. The
 * constructor nests three layers: the transparent window, the framed area with its shadow, and
 * inside it the header container, the content and the grip row. BuildContent() fills the middle
 * part and returns it for the caller to place. The object names tie the widgets to the style sheet
 * below, and one of them lets main() find a button.
 */
#include "demowindow.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "ksgui/widgets/elidelabel.h"
#include "ksgui/widgets/extraspinbox.h"
#include "ksgui/widgets/wordwrappingcheckbox.h"
#include "ksgui/windows/framelessshadow.h"
#include "ksgui/windows/shadowedframe.h"
#include "ksgui/windows/sizegrip.h"

namespace guidemo {

namespace {

// Room for the shadow around the window's visible frame.
constexpr int kShadowMargin = 16;

// The # selectors match the object names set below, so a name has to change in both places. Qt
// style sheets write the "::" of a C++ namespace as "--", which is how the header's class is named
// here.
const char kWindowStyle[] = R"(
#demoFrame { background-color: #FFFFFF; border: 1px solid #D3DAE0; border-radius: 4px; }
#demoContent { background: transparent; }
#demoCaption { font-size: 18px; font-weight: 500; }
#demoHint { color: #78838F; }
common--gui--ext--FramelessWindowHeaderWidget { border-top-left-radius: 4px;
    border-top-right-radius: 4px; }
)";

} // namespace

DemoWindow::DemoWindow(QWidget *parent)
    : FramelessWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Without this the margin around the frame would be painted as an opaque border instead of
    // letting the desktop show through the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromLatin1(kWindowStyle));
    common::gui::ext::SetFrameLessShadow(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);

    // The frame draws its shadow into the window's transparent margin.
    auto *frame = new common::gui::ext::ShadowedFrame(false, this);
    frame->setObjectName(QStringLiteral("demoFrame"));
    frame->SetShadowBlurRadius(kShadowMargin);
    frame->SetShadowOffset(QSize(0, 2));
    frame->SetShadowColor(QColor(0, 0, 0, 90));
    outer->addWidget(frame);

    auto *frameLayout = new QVBoxLayout(frame);
    // One pixel on each side keeps the children off the frame's one-pixel border.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(0);
    // GetHeaderContainer() returns this widget and gives null until now, so it has to exist before
    // ResetFramelessWindowHeader() is called below.
    m_headerContainer = new QWidget(frame);
    auto *headerLayout = new QVBoxLayout(m_headerContainer);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_headerContainer);
    // The stretch of 1 gives the content the height that is left over when the window grows.
    frameLayout->addWidget(BuildContent(frame), 1);

    auto *gripRow = new QHBoxLayout;
    // The stretch pushes the grip to the end of the row, into the frame's corner.
    gripRow->addStretch();
    gripRow->addWidget(new common::gui::ext::SizeGrip(frame));
    frameLayout->addLayout(gripRow);

    ResetFramelessWindowHeader();
    SetHeaderText(QStringLiteral("Установка обновления — версия 2.4.1 (канал для тестирования)"));
    // The margin is added on both sides so that the visible frame measures 520 by 360: the window
    // itself is 520 + 2 * 16 = 552 wide and 360 + 2 * 16 = 392 high.
    resize(520 + 2 * kShadowMargin, 360 + 2 * kShadowMargin);
}

QWidget *DemoWindow::BuildContent(QWidget *parent)
{
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("demoContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(12);

    auto *caption = new QLabel(QStringLiteral("Готово к установке"), content);
    caption->setObjectName(QStringLiteral("demoCaption"));
    layout->addWidget(caption);

    auto *server = new common::gui::ext::CElideLabel(content);
    server->setObjectName(QStringLiteral("demoHint"));
    // Text from a server: shown as it is, shortened to the width.
    server->setPlainText(QStringLiteral("Сервер: <b>updates.example.org</b> — пакет "
                                        "ks-update-2.4.1-x86_64.tar.xz, 84 МБ, подпись проверена"));
    layout->addWidget(server);

    auto *form = new QFormLayout;
    auto *timeRow = new QHBoxLayout;
    auto *hours = new common::gui::ext::ExtraSpinBox(content);
    // Both boxes accept -1, one below the first hour and the first minute.
    hours->setRange(-1, 23);
    hours->setValue(3);
    auto *minutes = new common::gui::ext::ExtraSpinBox(content);
    minutes->setRange(-1, 59);
    minutes->setValue(5);
    timeRow->addWidget(hours);
    timeRow->addWidget(new QLabel(QStringLiteral(":"), content));
    timeRow->addWidget(minutes);
    timeRow->addStretch();
    form->addRow(QStringLiteral("Установить в"), timeRow);
    layout->addLayout(form);

    auto *restart = new common::gui::ext::WordWrappingCheckBox(content);
    restart->setText(QStringLiteral("Перезапустить программу после установки, даже если идёт "
                                    "разговор или открыто окно настроек"));
    restart->setChecked(true);
    layout->addWidget(restart);
    // Takes the spare height, so the buttons stay at the bottom.
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *later = new QPushButton(QStringLiteral("Позже"), content);
    // main() looks the button up by this name to open the dialog. Under another name the lookup
    // gives null and the click stays unconnected.
    later->setObjectName(QStringLiteral("demoMessageButton"));
    auto *install = new QPushButton(QStringLiteral("Установить"), content);
    // A dynamic property that a style sheet can select on. It is set before the button is first
    // shown; a change after that would need the style applied again.
    install->setProperty("buttonStyle", QStringLiteral("primary"));
    buttons->addWidget(later);
    buttons->addWidget(install);
    layout->addLayout(buttons);
    return content;
}

} // namespace guidemo
