#include "ksgui/windows/shadowedmenu.h"

namespace common::gui::ext {

ShadowedMenu::ShadowedMenu(const QString &title, QWidget *parent)
    : ShadowedWidgetItem<QMenu>(parent)
{
    setTitle(title);
    Init();
}

ShadowedMenu::ShadowedMenu(QWidget *parent)
    : ShadowedWidgetItem<QMenu>(parent)
{
    Init();
}

void ShadowedMenu::Init()
{
    setWindowFlags(windowFlags() | Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint);
    SetShadowOffset(QSize(0, 0));
}

void ShadowedMenu::mousePressEvent(QMouseEvent *event)
{
    // The press that closes the popup must not reach the widget below as well.
    setAttribute(Qt::WA_NoMouseReplay);
    ShadowedWidgetItem<QMenu>::mousePressEvent(event);
}

} // namespace common::gui::ext
