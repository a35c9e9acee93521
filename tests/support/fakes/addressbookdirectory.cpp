/*
 * Builds the JSON of an address-book service and scripts it on the routes of the VpbxService it is
 * given. The answering methods set what a route replies, the static builders only return a reply
 * for the caller to script, and bodies() reads back what a route received. The service is held by
 * reference, so it must outlive this object.
 */
#include "support/fakes/addressbookdirectory.h"

#include <QtCore/QJsonDocument>

namespace kstest::fakes {

AddressBookDirectory::AddressBookDirectory(VpbxService &service)
    : m_service(service)
{
    // Scripted at once, so a client that asks for its sources gets a list even when the test sets
    // none.
    answerSources({ QStringLiteral("vpbx"), QStringLiteral("crm") });
}

QJsonObject AddressBookDirectory::sourceId(const QString &type, int index) const
{
    return { { QStringLiteral("product_id"), m_service.account().productId },
        { QStringLiteral("type"), type }, { QStringLiteral("index"), index } };
}

QJsonObject AddressBookDirectory::contact(
    const QString &id, const QString &name, const QString &sourceType) const
{
    return { { QStringLiteral("contact_id"), id }, { QStringLiteral("name"), name },
        { QStringLiteral("source_id"), sourceId(sourceType) } };
}

QJsonObject AddressBookDirectory::organization(const QString &id, const QString &name) const
{
    return { { QStringLiteral("org_id"), id }, { QStringLiteral("org_name"), name },
        { QStringLiteral("source_id"), sourceId(QStringLiteral("vpbx")) } };
}

void AddressBookDirectory::answerSources(const QStringList &types)
{
    QJsonArray items;
    // The display name is the type in upper case, so "crm" is listed as "CRM". The totals stay 0
    // whatever contacts are scripted on the other routes.
    for (const QString &type : types)
        items.append(QJsonObject { { QStringLiteral("name"), type.toUpper() },
            { QStringLiteral("total_contacts"), 0 }, { QStringLiteral("total_groups"), 0 },
            { QStringLiteral("total_orgs"), 0 }, { QStringLiteral("source_id"), sourceId(type) } });
    m_service.answer(path(QStringLiteral("src/list")),
        VpbxService::envelope(1000, { { QStringLiteral("info"), items } }));
}

void AddressBookDirectory::answerSearch(const QJsonArray &contacts)
{
    m_service.answer(path(QStringLiteral("contacts/query")),
        page(contacts, QStringLiteral("cursor-1"), 1, 1, int(contacts.size())));
}

void AddressBookDirectory::answerPages(int pages, int pageSize)
{
    QList<HttpServer::Response> next;
    for (int n = 1; n <= pages; ++n) {
        QJsonArray items;
        for (int i = 0; i < pageSize; ++i) {
            // Rows run on across pages: with 3 pages of 200, page 2 starts at row 200, so its
            // first contact has the id "201" and the name "Contact 0000200". The zero padding
            // makes the names sort as text in row order.
            const int row = (n - 1) * pageSize + i;
            items.append(contact(QString::number(row + 1),
                QStringLiteral("Contact %1").arg(row, 7, 10, QLatin1Char('0'))));
        }
        const HttpServer::Response reply =
            page(items, QStringLiteral("cursor-%1").arg(n), n, pages, pages * pageSize);
        if (n == 1)
            m_service.answer(path(QStringLiteral("contacts/query")), reply);
        else
            next.append(reply);
    }
    // A single page leaves nothing to continue, and the cursor route then keeps whatever it had.
    if (!next.isEmpty())
        m_service.answer(path(QStringLiteral("contacts/get-search-results")), next);
}

// "size" counts the items on this page, while "total_rows" is the caller's figure for the whole
// search: 200 and 600 on each page of 3 by 200.
QByteArray AddressBookDirectory::pageBody(
    const QJsonArray &items, const QString &cursor, int page, int pages, int totalRows)
{
    const QJsonObject info { { QStringLiteral("page"), page }, { QStringLiteral("pages"), pages },
        { QStringLiteral("total_rows"), totalRows }, { QStringLiteral("size"), items.size() } };
    const QJsonObject body { { QStringLiteral("result"), 1000 },
        { QStringLiteral("state"),
            QJsonObject {
                { QStringLiteral("cursor"), cursor }, { QStringLiteral("info"), info } } },
        { QStringLiteral("data"), items } };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

HttpServer::Response AddressBookDirectory::page(
    const QJsonArray &items, const QString &cursor, int page, int pages, int totalRows)
{
    return HttpServer::Response::json(pageBody(items, cursor, page, pages, totalRows));
}

// "result" is an array here, not the single number of a search page. An undefined `data` leaves
// the key out, whereas a JSON null would be written as null.
HttpServer::Response AddressBookDirectory::itemResults(
    const QJsonArray &codes, const QJsonValue &data)
{
    QJsonObject body { { QStringLiteral("result"), codes } };
    if (!data.isUndefined())
        body.insert(QStringLiteral("data"), data);
    return HttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The overall code is 1000 even when items were skipped; only the two lists tell them apart.
HttpServer::Response AddressBookDirectory::organizationResults(
    const QJsonObject &done, const QJsonArray &skipped)
{
    return VpbxService::envelope(
        1000, { { QStringLiteral("data"), done }, { QStringLiteral("skipped"), skipped } });
}

// A body that is not a JSON object becomes an empty object, so the list still has one entry for
// each request.
QList<QJsonObject> AddressBookDirectory::bodies(const QString &endpoint) const
{
    QList<QJsonObject> all;
    for (const HttpServer::Request &request : m_service.server().requests(path(endpoint)))
        all.append(QJsonDocument::fromJson(request.body).object());
    return all;
}

} // namespace kstest::fakes
