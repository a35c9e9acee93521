#pragma once

#include <QtCore/QObject>

#include "qmlapp/heldcontext.h"

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// What the login page does besides the sign-in protocol: the password sign-in, the help
/// page about the sign-in data, the product page and the settings.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    explicit LoginManager(const ClientContext *context, QObject *parent = nullptr);

    /// QML's factory, over the client context handed to QML.
    static LoginManager *create(QQmlEngine *, QJSEngine *);

public slots:
    /// The hub marks a password sign-in for the analytics when the login object starts it.
    void Login(const QString &login, const QString &password);
    void OpenHelpUrl();
    void OpenMoreAboutProductUrl();
    void OpenSettings();

private:
    HeldContext m_context;
};

} // namespace QmlApp
