#pragma once

#include <QtCore/QObject>

#include "kschat/types.h"

namespace ks::gui {

/// Where the QML-facing pieces get the chat session: the login object of the service hub
/// implements it. Used on the GUI thread only.
class IChatSessionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChatSessionSource() override = default;

    /// The chat session; null while none exists.
    virtual ks::chat::ISessionPtr GetChatSession() const = 0;

signals:
    /// The first time the services have come up; a session may exist from then on.
    void ready();
};

} // namespace ks::gui
