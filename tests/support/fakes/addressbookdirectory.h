#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include "support/fakes/vpbxservice.h"
#include "support/httpserver.h"

namespace kstest::fakes {

/// The corporate directory behind the address-book routes of a VpbxService: its sources,
/// contact items and the replies of the service (source list, search pages with their
/// cursors, per-item results of writes), scripted on the routes.
///
///     AddressBookDirectory directory(vpbx);           // sources "vpbx" and "crm"
///     directory.answerSearch({ directory.contact("1", "Alice") });
///     directory.answerPages(3, 200);                  // three pages of 200 by cursor
class AddressBookDirectory
{
public:
    explicit AddressBookDirectory(VpbxService &service);

    static QString path(const QString &endpoint) { return VpbxService::addressBookPath(endpoint); }

    /// A source id object of the account's product.
    QJsonObject sourceId(const QString &type, int index = 0) const;
    /// A contact item of a source (default: the PBX's own).
    QJsonObject contact(const QString &id, const QString &name,
        const QString &sourceType = QStringLiteral("vpbx")) const;
    QJsonObject organization(const QString &id, const QString &name) const;

    /// The source list: one item per type, in that order.
    void answerSources(const QStringList &types);
    /// The first page of every search: these contacts, the only page.
    void answerSearch(const QJsonArray &contacts);
    /// A search with `pages` pages of `pageSize` generated contacts: the query answers the
    /// first, the cursor route the next ones in turn. Page n has the cursor "cursor-n".
    void answerPages(int pages, int pageSize);

    /// A search reply ("state" with cursor and page numbers, "data" with the items).
    static HttpServer::Response page(
        const QJsonArray &items, const QString &cursor, int page, int pages, int totalRows);
    static QByteArray pageBody(
        const QJsonArray &items, const QString &cursor, int page, int pages, int totalRows);
    /// Per-item results of a write: "result" holds one code per sent item, "data" the items.
    static HttpServer::Response itemResults(const QJsonArray &codes, const QJsonValue &data);
    /// An organization write's reply: the items done by key, the indexes skipped.
    static HttpServer::Response organizationResults(
        const QJsonObject &done, const QJsonArray &skipped);

    /// The JSON bodies the route received, in order.
    QList<QJsonObject> bodies(const QString &endpoint) const;

private:
    VpbxService &m_service;
};

} // namespace kstest::fakes
