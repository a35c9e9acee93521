#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include "support/fakes/addressbookdirectory.h"
#include "vpbxtesting.h"

// Helpers shared by the tests of the corporate address book.
namespace addressbooktesting {

using kstest::HttpServer;
using kstest::fakes::AddressBookDirectory;
using kstest::fakes::VpbxService;

/// A signed-in session whose address-book routes serve a directory.
struct SignedIn : vpbxtesting::Session
{
    SignedIn()
        : directory(vpbx)
    {
    }

    bool start() { return signIn(); }

    /// Requests the server has received on an address-book route.
    qsizetype count(const char *endpoint) const
    {
        return server.requests(AddressBookDirectory::path(QLatin1String(endpoint))).size();
    }
    QJsonObject lastBody(const char *endpoint) const
    {
        const QList<QJsonObject> all = directory.bodies(QLatin1String(endpoint));
        return all.isEmpty() ? QJsonObject() : all.last();
    }
    void answer(const char *endpoint, const HttpServer::Response &response)
    {
        vpbx.answer(AddressBookDirectory::path(QLatin1String(endpoint)), response);
    }
    void answer(const char *endpoint, const QList<HttpServer::Response> &responses)
    {
        vpbx.answer(AddressBookDirectory::path(QLatin1String(endpoint)), responses);
    }

    AddressBookDirectory directory;
};

inline QJsonObject Json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

inline QJsonArray Array(const char *text)
{
    return QJsonDocument::fromJson(text).array();
}

} // namespace addressbooktesting
