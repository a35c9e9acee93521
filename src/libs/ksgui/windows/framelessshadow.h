#pragma once

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QObject>

#include "ksgui/ksgui_export.h"

class QWidget;

namespace common::gui::ext {

/// Native event filter that makes a frameless window's whole rectangle its client area.
/// Only window systems that draw a frame outside the client area need it; elsewhere it
/// lets every event pass.
class KSGUI_EXPORT ShadowMaker : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit ShadowMaker(QObject *parent = nullptr);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

/// Gives a frameless window the window system's shadow where it has one, and makes sure
/// the window has no system frame.
KSGUI_EXPORT void SetFrameLessShadow(QWidget *window);

} // namespace common::gui::ext
