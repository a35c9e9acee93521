#pragma once

#include <functional>

#include "kschat/types.h"

namespace Models {

class ModelContext;

/// Saves a chat attachment as the signed-in profile's download settings say (the folder,
/// asking every time, pictures without asking); false when nothing started.
std::function<bool(const ks::chat::IMessagePtr &message)> chatAttachmentDownload(
    const ModelContext *context);

/// Fetches an attachment that comes by itself, never asking: a voice message into the chat
/// session's voice-message folder in the cache, a picture (when the profile allows) into the
/// download folder.
std::function<bool(const ks::chat::IMessagePtr &message)> chatAutomaticFetch(
    const ModelContext *context);

} // namespace Models
