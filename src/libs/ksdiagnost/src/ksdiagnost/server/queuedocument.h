#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost {

/// The send queue's file: an XML document of the queued reports, encrypted with the
/// stored-secret cipher. Each item keeps a report's user information and its archive path
/// under "file".
class KSDIAGNOST_EXPORT QueueDocument
{
public:
    using Item = QMap<QString, QString>;

    /// Files of this size or more are refused.
    static constexpr qint64 kMaxFileSize = 2097152;

    struct Parsed
    {
        enum Status { Ok, NotXml, WrongRoot };
        Status status = NotXml;
        /// Items with at least one entry.
        QList<Item> items;
    };

    /// The document's text: a "queue" root, one "item" per report, indented by one space.
    /// Keys that cannot be element names are left out.
    static QByteArray ToXml(const QList<Item> &items);
    /// The root must be "queue"; its first "item" child and every element after it is read
    /// as an item, whose child elements are its entries (a repeated name keeps the last).
    static Parsed FromXml(const QByteArray &xml);

    /// ToXml, encrypted.
    static QByteArray Encrypt(const QList<Item> &items);
    /// The plain text of a file's content, without the cipher's zero padding; text of another
    /// machine's key comes out as garbage.
    static QByteArray Decrypt(const QByteArray &content);

    /// Whether a key can be an element name of the document.
    static bool IsValidKey(const QString &key);
};

} // namespace ks::diagnost
