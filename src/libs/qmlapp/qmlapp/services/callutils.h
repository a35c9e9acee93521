#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "qmlapp/heldcontext.h"

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// What the call-back dialog asks of the client: ordering a call-back between two numbers and
/// the user's own number. QML: the singleton "CallUtils" of "Kavro.Utils", a new one per
/// engine over the client context.
class CallUtils : public QObject
{
    Q_OBJECT

public:
    explicit CallUtils(const ClientContext *context, QObject *parent = nullptr);

    /// Over the client context; the engine owns the object.
    static CallUtils *create(QQmlEngine *, QJSEngine *);

    /// Hands both numbers to the call cards, which order the call-back when both are given.
    Q_INVOKABLE void makeCallback(const QString &number, const QString &abonentNumber);
    /// The signed-in user's own number from the chat profile; empty when not signed in.
    Q_INVOKABLE QString getProfileNumber() const;

signals:
    /// The service took the call-back order: it calls `from`, then joins `to`.
    void callbackOrdered(const QString &from, const QString &to);
    void callbackFailed(int code);

private:
    HeldContext m_context;
};

} // namespace QmlApp
