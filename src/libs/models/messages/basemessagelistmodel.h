#pragma once

#include "kschat/imessage.h"
#include "models/base/abstractdatamodel.h"

namespace Models {

/// The base of every list of chat messages: the look-ups through which the rest of the
/// client (through the preview providers too) finds a message, an item or a row.
// Qualified base: the QML type registrar resolves only qualified names of a foreign type's base.
class BaseMessageListModel : public Models::AbstractDataModel
{
    Q_OBJECT

public:
    using AbstractDataModel::AbstractDataModel;

    /// The first row's message whose server id is sid or, failing that, whose local id is
    /// localId; an empty id never matches.
    virtual ks::chat::IMessagePtr FindMessageByIds(
        const QString &sid, const QString &localId) const = 0;
    /// The row whose item is that very object; -1 when none is.
    virtual int IndexOfItem(const QObject *item) const = 0;
    /// The first row holding the message or the same message by its ids; -1 when none.
    virtual int IndexOfMessage(const ks::chat::IMessagePtr &message) const = 0;
};

} // namespace Models
