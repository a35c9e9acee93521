#pragma once

#include <QtCore/QPointer>

#include "solvek/ui/chatsessionsource.h"

namespace ks::app {
class ILoginService;
}

namespace QmlApp {

/// The chat session of the client's sign-in, for the image providers: announces `ready`
/// each time the login comes up or its chat signs in, so a picture asked for before then is
/// served once the session exists.
class LoginSessionSource : public ks::gui::IChatSessionSource
{
    Q_OBJECT

public:
    explicit LoginSessionSource(ks::app::ILoginService *login, QObject *parent = nullptr);

    ks::chat::ISessionPtr GetChatSession() const override;

private:
    QPointer<ks::app::ILoginService> m_login;
};

} // namespace QmlApp
