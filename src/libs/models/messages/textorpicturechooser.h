#pragma once

#include <QtCore/QObject>

#include "kschat/iconversation.h"

class QMimeData;

namespace Models {

/// The chat page's question whether a pasted text with a picture goes as the picture or as
/// the text. The page hands it to its message list.
class TextOrPictureChooser
{
public:
    virtual ~TextOrPictureChooser() = default;
    /// Prepares a new question for that paste in that conversation; false when the content is
    /// not a text with a picture (it is pasted as it is).
    virtual bool offer(
        const QMimeData *content, const ks::chat::IConversationPtr &conversation) = 0;
};

} // namespace Models

Q_DECLARE_INTERFACE(Models::TextOrPictureChooser, "ks.models.TextOrPictureChooser")
