#pragma once

#include <QtCore/QObject>

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

class CallServices;

/// What the login page does besides the sign-in protocol: the password sign-in, the help
/// page about the sign-in data, the product page and the settings.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    explicit LoginManager(CallServices *services, QObject *parent = nullptr);

    /// QML's factory, over the call services handed to QML.
    static LoginManager *create(QQmlEngine *, QJSEngine *);

public slots:
    /// The hub marks a password sign-in for the analytics when the login object starts it.
    void Login(const QString &login, const QString &password);
    void OpenHelpUrl();
    void OpenMoreAboutProductUrl();
    void OpenSettings();

private:
    CallServices *m_services;
};

} // namespace QmlApp
