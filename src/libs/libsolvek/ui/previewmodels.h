#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtGui/QPixmap>

#include "kschat/types.h"

namespace ks::gui {

/// What a message list model registered with the preview providers offers them.
class IPreviewMessageModel
{
public:
    virtual ~IPreviewMessageModel() = default;
    /// The message with that SID and local id among the model's messages, or null.
    virtual ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const = 0;
};

/// The list item that holds the link picture of a message.
class ILinkPreviewItem : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    /// The link picture; null while there is none.
    virtual QPixmap GetPreview() const = 0;
    /// Starts fetching the link picture; linkPreviewChanged follows when it arrives.
    virtual void RequestLinkPreview() = 0;

signals:
    void linkPreviewChanged();
};

/// A shared-links model: finds messages and the items that show them.
class ILinkPreviewModel : public IPreviewMessageModel
{
public:
    virtual QSharedPointer<ILinkPreviewItem> ItemForMessage(
        const ks::chat::IMessagePtr &message) const = 0;
};

} // namespace ks::gui
