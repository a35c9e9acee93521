#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>

namespace ks::chat {

/// Saved link previews.
class KSCHAT_EXPORT ILinkPreviewStore : public QObject
{
    Q_OBJECT

public:
    ~ILinkPreviewStore() override = default;

    /// Answered by ready; an empty url or text in it means no record.
    virtual void Find(const QString &url) = 0;
    virtual void Save(const QString &url, const QString &text, const QByteArray &image) = 0;

signals:
    void ready(const QString &url, const QString &text, QByteArray &image);
};

} // namespace ks::chat
