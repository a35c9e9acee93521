#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "call/icall.h"

class QJSEngine;
class QQmlEngine;

namespace Glue {

/// Call-back requests and results and the current call's state, between the services and
/// the pages. The client makes one and hands it to whoever emits or follows it; QML sees the
/// same object as the singleton "CallGlue" of "Kavro.Glue".
class CallGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// QML's factory: the object the client handed to the QML registration.
    static CallGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(CallGlue *glue);

signals:
    void makeCallback(const QString &number);
    void makeResultCallback(const QString &from, const QString &to);
    void makeResultCallbackFailed(int errorCode);
    void callStateChanged(int state);
    void currentCallChanged(const ks::phone::ICall *call);
    void callNeedRateChanged(bool needRate);
};

} // namespace Glue
