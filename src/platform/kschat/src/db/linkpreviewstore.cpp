/*
 * Keeps link previews in the link_preview table, keyed by URL. A look-up travels to the storage
 * thread as a reader function, and its row returns as a two-item list to a handler that emits
 * ready on the GUI thread. A save takes the same road as a query object, but nothing is reported
 * back to the caller. Without a storage, look-ups still answer with an empty preview and saves are
 * dropped.
 */
#include "kschat/linkpreviewstore.h"

#include "kschat/db/query.h"
#include "kschat/db/storage.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariantList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace ks::chat {

namespace {

// Holds its own copies of the values, because Run is called later, on the storage thread.
class SaveLinkPreviewQuery final : public db::Query
{
public:
    SaveLinkPreviewQuery(const QString &url, const QString &text, const QByteArray &image)
        : m_url(url)
        , m_text(text)
        , m_image(image)
    {
    }

    bool Run(QSqlDatabase &database) override
    {
        QSqlQuery query(database);
        // The url is the primary key, so saving one again replaces its row instead of failing.
        query.prepare(QStringLiteral(
            "insert or replace into link_preview (url, text, image) values (?, ?, ?)"));
        query.addBindValue(m_url);
        query.addBindValue(m_text);
        query.addBindValue(m_image);
        if (!query.exec()) {
            SetLastError(query.lastError().text());
            return false;
        }
        return true;
    }

private:
    QString m_url;
    QString m_text;
    QByteArray m_image;
};

} // namespace

LinkPreviewStore::LinkPreviewStore(db::Storage *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
}

void LinkPreviewStore::Find(const QString &url)
{
    if (!m_storage) {
        // Answered from the event loop, as a look-up in the database would be.
        QMetaObject::invokeMethod(
            this, [this, url] { emit ready(url, QString(), QByteArray()); }, Qt::QueuedConnection);
        return;
    }
    m_storage->Read(
        [url](QSqlDatabase &database) -> QVariant {
            // Captures url but not this: the store belongs to another thread and may be gone by
            // now.
            QSqlQuery query(database);
            query.prepare(QStringLiteral("select text, image from link_preview where url = ?"));
            query.addBindValue(url);
            // A failed query and an unknown url both give a null result, which becomes an empty
            // list below and so an empty preview.
            if (!query.exec() || !query.next())
                return QVariant();
            return QVariantList { query.value(0).toString(), query.value(1).toByteArray() };
        },
        this,
        [this, url](const QVariant &result) {
            const QVariantList row = result.toList();
            if (row.size() != 2) {
                emit ready(url, QString(), QByteArray());
                return;
            }
            emit ready(url, row.at(0).toString(), row.at(1).toByteArray());
        });
}

void LinkPreviewStore::Save(const QString &url, const QString &text, const QByteArray &image)
{
    if (m_storage)
        m_storage->Execute(std::make_shared<SaveLinkPreviewQuery>(url, text, image));
}

} // namespace ks::chat
