#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>

#include "kschat/textattribute.h"

#include <libks/libks_export.h>

namespace ks::gui::history {

/// A conversation's draft as the message input edits it: its mentions and text attributes
/// (positions in the draft's text). The conversation's message list keeps it; the input's
/// handler, in a library below the list, reaches it through this interface.
class LIBKS_EXPORT ComposerDraft
{
public:
    virtual ~ComposerDraft() = default;

    virtual QList<ks::chat::MentionPayload> Mentions() const = 0;
    virtual QList<ks::chat::TextAttribute> TextAttributes() const = 0;
    virtual void setMentions(const QList<ks::chat::MentionPayload> &mentions) = 0;
    virtual void SetTextAttributes(const QList<ks::chat::TextAttribute> &textAttributes) = 0;
    /// Runs `changed` in `context` (while it lives) each time editing of a message starts or
    /// the draft's text changes from elsewhere; the connections end with `context`.
    virtual void followDraft(QObject *context, std::function<void()> changed) = 0;
};

} // namespace ks::gui::history

Q_DECLARE_INTERFACE(ks::gui::history::ComposerDraft, "ks.gui.history.ComposerDraft")
