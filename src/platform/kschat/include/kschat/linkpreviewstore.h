#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace ks::chat {

namespace db {
class Storage;
}

/// The link previews kept in the chat database: per URL a text and a PNG picture. Look-ups
/// answer on the GUI thread through `ready`; saves replace what the URL had.
class KSCHAT_EXPORT LinkPreviewStore : public QObject
{
    Q_OBJECT

public:
    explicit LinkPreviewStore(db::Storage *storage, QObject *parent = nullptr);

    /// Looks the URL up; `ready` follows once, with an empty text when the store has none
    /// (or is not open).
    void Find(const QString &url);
    void Save(const QString &url, const QString &text, const QByteArray &image);

signals:
    void ready(const QString &url, const QString &text, const QByteArray &image);

private:
    QPointer<db::Storage> m_storage;
};

} // namespace ks::chat
