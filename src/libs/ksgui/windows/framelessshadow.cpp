#include "ksgui/windows/framelessshadow.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace common::gui::ext {

ShadowMaker::ShadowMaker(QObject *parent)
    : QObject(parent)
{
}

bool ShadowMaker::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    // The X11 and Wayland back ends have no non-client area to compute: the window's
    // rectangle is its client area once it is frameless.
    return false;
}

void SetFrameLessShadow(QWidget *window)
{
    if (!window)
        return;
    auto *maker = new ShadowMaker(window);
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        window->setWindowFlag(Qt::FramelessWindowHint, true);
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installNativeEventFilter(maker);
}

} // namespace common::gui::ext
