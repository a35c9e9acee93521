#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "libks/call/icallglue.h"
#include "phone/call/icall.h"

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

    /// What the call card's helpers are given: a call-back request becomes makeCallback.
    ks::gui::callcard::ICallGlue *callbacks() { return &m_callbacks; }

signals:
    void makeCallback(const QString &number);
    void makeResultCallback(const QString &from, const QString &to);
    void makeResultCallbackFailed(int errorCode);
    void callStateChanged(int state);
    void currentCallChanged(const ks::phone::ICall *call);
    void callNeedRateChanged(bool needRate);

private:
    // A signal cannot override the interface's function, so a relay does.
    class Callbacks : public ks::gui::callcard::ICallGlue
    {
    public:
        explicit Callbacks(CallGlue *glue)
            : m_glue(glue)
        {
        }
        void makeCallback(const QString &number) override { emit m_glue->makeCallback(number); }

    private:
        CallGlue *m_glue;
    };

    Callbacks m_callbacks { this };
};

} // namespace Glue
