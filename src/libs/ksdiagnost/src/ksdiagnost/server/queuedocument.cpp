#include "ksdiagnost/server/queuedocument.h"

#include <QtCore/QRegularExpression>
#include <QtXml/QDomDocument>

#include "common/tools/aes.h"

namespace ks::diagnost {

namespace {
const QString kRoot = QStringLiteral("queue");
const QString kItem = QStringLiteral("item");
const QString kFile = QStringLiteral("file");
} // namespace

bool QueueDocument::IsValidKey(const QString &key)
{
    static const QRegularExpression name(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_.-]*\\z"));
    return name.match(key).hasMatch() && !key.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QByteArray QueueDocument::ToXml(const QList<Item> &items)
{
    QDomDocument document;
    QDomElement root = document.createElement(kRoot);
    document.appendChild(root);
    for (const Item &item : items) {
        QDomElement element = document.createElement(kItem);
        const auto append = [&document, &element](const QString &key, const QString &text) {
            QDomElement value = document.createElement(key);
            value.appendChild(document.createTextNode(text));
            element.appendChild(value);
        };
        // The entries in key order, the archive last.
        for (auto it = item.cbegin(); it != item.cend(); ++it) {
            if (it.key() != kFile && IsValidKey(it.key()))
                append(it.key(), it.value());
        }
        if (item.contains(kFile))
            append(kFile, item.value(kFile));
        root.appendChild(element);
    }
    return document.toByteArray(1);
}

QueueDocument::Parsed QueueDocument::FromXml(const QByteArray &xml)
{
    Parsed parsed;
    QDomDocument document;
    if (!document.setContent(xml))
        return parsed;
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != kRoot) {
        parsed.status = Parsed::WrongRoot;
        return parsed;
    }
    parsed.status = Parsed::Ok;
    QList<Item> &items = parsed.items;
    for (QDomElement element = root.firstChildElement(kItem); !element.isNull();
         element = element.nextSiblingElement()) {
        Item item;
        for (QDomElement value = element.firstChildElement(); !value.isNull();
             value = value.nextSiblingElement())
            item.insert(value.tagName(), value.text());
        if (!item.isEmpty())
            items.append(item);
    }
    return parsed;
}

QByteArray QueueDocument::Encrypt(const QList<Item> &items)
{
    QByteArray encrypted;
    tools::cipher::AES::encrypt(ToXml(items), encrypted);
    return encrypted;
}

QByteArray QueueDocument::Decrypt(const QByteArray &content)
{
    QByteArray plain;
    tools::cipher::AES::decrypt(content, plain);
    while (plain.endsWith('\0'))
        plain.chop(1);
    return plain;
}

} // namespace ks::diagnost
