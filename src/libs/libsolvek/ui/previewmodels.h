#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtGui/QPixmap>

#include "kschat/previewmessagemodel.h"
#include "kschat/types.h"

namespace ks::gui {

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
class ILinkPreviewModel : public ks::chat::IPreviewMessageModel
{
public:
    virtual QSharedPointer<ILinkPreviewItem> ItemForMessage(
        const ks::chat::IMessagePtr &message) const = 0;
};

} // namespace ks::gui
