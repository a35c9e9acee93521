#pragma once

#include <QtCore/QPointer>

#include <memory>

#include "models/base/modelcontext.h"
#include "models/conversations/chatlistenvironment.h"
#include "models/conversations/chatmodelsources.h"

namespace Models {

/// The chat list's view of a client context, read afresh from the context at each use; an
/// empty environment without one.
ChatListEnvironmentPtr chatListEnvironmentOf(ModelContext *context);

/// What a chat model a page makes reads of its client context. The model's sources are made
/// before QML completes it, so they read through this link, which gets the context then.
struct ChatContextLink
{
    QPointer<ModelContext> context;

    /// Sources that read the link's context when asked.
    static ChatModelSources sourcesOf(const std::shared_ptr<ChatContextLink> &link);
};

} // namespace Models
