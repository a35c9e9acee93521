#include "vpbx/tools/ldapdirectory.h"

#include <QtCore/QLibrary>
#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>

#define LDAP_DEPRECATED 0
#include <ldap.h>

#include <memory>
#include <optional>
#include <type_traits>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksvpbx.ldap");

namespace ks::vpbx::tools {

namespace {

/// The directory client library, opened at the first look-up rather than linked: with what it
/// loads in turn (TLS, SASL and their helpers) it is a dozen libraries that every start would
/// map and bind, and most runs never look a directory up.
struct LdapApi
{
    decltype(&::ldap_initialize) initialize = nullptr;
    decltype(&::ldap_set_option) setOption = nullptr;
    decltype(&::ldap_connect) connect = nullptr;
    decltype(&::ldap_sasl_interactive_bind_s) saslInteractiveBind = nullptr;
    decltype(&::ldap_sasl_bind_s) saslBind = nullptr;
    decltype(&::ldap_unbind_ext_s) unbind = nullptr;
    decltype(&::ldap_search_ext_s) search = nullptr;
    decltype(&::ldap_first_entry) firstEntry = nullptr;
    decltype(&::ldap_next_entry) nextEntry = nullptr;
    decltype(&::ldap_get_values_len) getValues = nullptr;
    decltype(&::ldap_value_free_len) freeValues = nullptr;
    decltype(&::ldap_msgfree) freeMessage = nullptr;
    decltype(&::ldap_memfree) freeMemory = nullptr;
    decltype(&::ber_memfree) freeBer = nullptr;
    decltype(&::ldap_err2string) errorText = nullptr;
    decltype(&::ldap_domain2hostlist) domainHosts = nullptr;
    decltype(&::ldap_bv2escaped_filter_value) escapeFilterValue = nullptr;
};

/// Null when the library cannot be opened or lacks a function; the log says which.
const LdapApi *Ldap()
{
    static const std::optional<LdapApi> api = []() -> std::optional<LdapApi> {
        // Stays loaded for the rest of the run: a QLibrary unloads only when told to.
        QLibrary library(QStringLiteral(KS_LDAP_SONAME));
        if (!library.load()) {
            LOG_ERROR() << "The directory library cannot be opened: " << library.errorString();
            return std::nullopt;
        }
        LdapApi loaded;
        bool complete = true;
        const auto resolve = [&library, &complete](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            if (!function) {
                LOG_ERROR() << "The directory library has no " << name;
                complete = false;
            }
        };
        resolve(loaded.initialize, "ldap_initialize");
        resolve(loaded.setOption, "ldap_set_option");
        resolve(loaded.connect, "ldap_connect");
        resolve(loaded.saslInteractiveBind, "ldap_sasl_interactive_bind_s");
        resolve(loaded.saslBind, "ldap_sasl_bind_s");
        resolve(loaded.unbind, "ldap_unbind_ext_s");
        resolve(loaded.search, "ldap_search_ext_s");
        resolve(loaded.firstEntry, "ldap_first_entry");
        resolve(loaded.nextEntry, "ldap_next_entry");
        resolve(loaded.getValues, "ldap_get_values_len");
        resolve(loaded.freeValues, "ldap_value_free_len");
        resolve(loaded.freeMessage, "ldap_msgfree");
        resolve(loaded.freeMemory, "ldap_memfree");
        resolve(loaded.freeBer, "ber_memfree");
        resolve(loaded.errorText, "ldap_err2string");
        resolve(loaded.domainHosts, "ldap_domain2hostlist");
        resolve(loaded.escapeFilterValue, "ldap_bv2escaped_filter_value");
        if (!complete)
            return std::nullopt;
        return loaded;
    }();
    return api ? &*api : nullptr;
}

/// For the steps after a session was opened, which the library made.
const LdapApi &Api()
{
    return *Ldap();
}

struct Unbinder
{
    void operator()(LDAP *ld) const { Api().unbind(ld, nullptr, nullptr); }
};
using Connection = std::unique_ptr<LDAP, Unbinder>;

struct MessageFree
{
    void operator()(LDAPMessage *message) const { Api().freeMessage(message); }
};
using Message = std::unique_ptr<LDAPMessage, MessageFree>;

struct ValuesFree
{
    void operator()(berval **values) const { Api().freeValues(values); }
};
using Values = std::unique_ptr<berval *, ValuesFree>;

timeval ToTimeval(int milliseconds)
{
    return { milliseconds / 1000, (milliseconds % 1000) * 1000 };
}

QString Uri(const QString &host, int port, bool ssl)
{
    // An IPv6 address goes in brackets.
    const QString shownHost =
        QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol ? '[' + host + ']' : host;
    return QStringLiteral("%1://%2:%3")
        .arg(ssl ? QStringLiteral("ldaps") : QStringLiteral("ldap"), shownHost)
        .arg(port);
}

/// A 16-byte directory GUID as text: the first three groups are stored little-endian.
QString GuidText(const berval *value)
{
    const auto *b = reinterpret_cast<const uchar *>(value->bv_val);
    const uint l = uint(b[0]) | uint(b[1]) << 8 | uint(b[2]) << 16 | uint(b[3]) << 24;
    const ushort w1 = ushort(b[4] | b[5] << 8);
    const ushort w2 = ushort(b[6] | b[7] << 8);
    return QUuid(l, w1, w2, b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15])
        .toString(QUuid::WithoutBraces)
        .toLower();
}

/// The mechanism asks nothing of the user: the ticket cache says who it is.
int NoInteraction(LDAP *, unsigned, void *, void *)
{
    return LDAP_SUCCESS;
}

QString FirstValue(LDAP *ld, LDAPMessage *entry, const char *attribute)
{
    const Values values(Api().getValues(ld, entry, attribute));
    if (!values || !values.get()[0])
        return {};
    const berval *value = values.get()[0];
    return QString::fromUtf8(value->bv_val, int(value->bv_len));
}

/// "dc=corp,dc=example,dc=com" for "corp.example.com".
QString DomainToDn(const QString &domain)
{
    QStringList parts;
    for (const QString &label : domain.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        parts.append(QStringLiteral("dc=") + label);
    return parts.join(QLatin1Char(','));
}

} // namespace

IDomainDirectory::~IDomainDirectory() = default;

LdapDirectory::LdapDirectory()
    : LdapDirectory(Options())
{
}

LdapDirectory::LdapDirectory(const Options &options)
    : m_options(options)
{
}

LdapDirectory::~LdapDirectory() = default;

QString LdapDirectory::Domain() const
{
    QString domain = m_options.domain.isEmpty() ? QHostInfo::localDomainName() : m_options.domain;
    while (domain.endsWith(QLatin1Char('.')))
        domain.chop(1);
    return domain.toLower();
}

QString LdapDirectory::UserName() const
{
    QString name = m_options.userName;
    for (const char *variable : { "USER", "LOGNAME", "USERNAME" }) {
        if (!name.isEmpty())
            break;
        name = qEnvironmentVariable(variable);
    }
    name = name.section(QLatin1Char('\\'), -1);
    return name.section(QLatin1Char('@'), 0, 0);
}

QList<LdapDirectory::Server> LdapDirectory::Servers(bool ssl) const
{
    if (!m_options.host.isEmpty())
        return { { m_options.host, ssl ? m_options.sslPort : m_options.port } };
    const QString domain = Domain();
    if (domain.isEmpty())
        return {};
    const LdapApi *api = Ldap();
    if (!api)
        return {};
    char *list = nullptr;
    if (api->domainHosts(domain.toUtf8().constData(), &list) != LDAP_SUCCESS || !list) {
        LOG_WARN() << "No domain controller found in DNS for '" << domain << "'";
        return {};
    }
    const QString hosts = QString::fromUtf8(list);
    api->freeMemory(list);
    // "host:port host:port", in the record's order of priority.
    QList<Server> servers;
    for (const QString &entry : hosts.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        const QString host = colon > 0 ? entry.left(colon) : entry;
        const int port = colon > 0 ? entry.mid(colon + 1).toInt() : m_options.port;
        servers.append({ host, ssl ? m_options.sslPort : (port > 0 ? port : m_options.port) });
    }
    return servers;
}

namespace {

/// An LDAP v3 session on one server with the network time-outs set, not yet connected.
/// Null when the library refuses; `setUpFailed` then says so.
Connection Open(
    const QString &uri, bool ssl, const LdapDirectory::Options &options, bool &setUpFailed)
{
    setUpFailed = false;
    const LdapApi *api = Ldap();
    if (!api) {
        setUpFailed = true;
        return nullptr;
    }
    LDAP *raw = nullptr;
    int rc = api->initialize(&raw, uri.toUtf8().constData());
    Connection ld(raw);
    if (rc != LDAP_SUCCESS || !ld) {
        LOG_WARN() << "ldap_init failed with " << rc;
        setUpFailed = true;
        return nullptr;
    }
    LOG_DEBUG() << "ldap_init succeeded";
    const int version = LDAP_VERSION3;
    rc = api->setOption(ld.get(), LDAP_OPT_PROTOCOL_VERSION, &version);
    if (rc != LDAP_OPT_SUCCESS) {
        LOG_WARN() << "SetOption Error" << rc;
        setUpFailed = true;
        return nullptr;
    }
    LOG_DEBUG() << "ldap version set to 3.0";
    const timeval timeout = ToTimeval(options.networkTimeoutMs);
    api->setOption(ld.get(), LDAP_OPT_NETWORK_TIMEOUT, &timeout);
    api->setOption(ld.get(), LDAP_OPT_TIMEOUT, &timeout);
    api->setOption(ld.get(), LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    if (ssl) {
        const int demand = LDAP_OPT_X_TLS_DEMAND;
        api->setOption(ld.get(), LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
        if (!options.caCertificateFile.isEmpty()) {
            api->setOption(ld.get(), LDAP_OPT_X_TLS_CACERTFILE,
                options.caCertificateFile.toUtf8().constData());
        }
        const int server = 0;
        api->setOption(ld.get(), LDAP_OPT_X_TLS_NEWCTX, &server);
    }
    return ld;
}

/// Binds with the user's Kerberos ticket, or anonymously when there is none.
Connection Bind(const QString &uri, bool ssl, const LdapDirectory::Options &options)
{
    bool setUpFailed = false;
    Connection ld = Open(uri, ssl, options, setUpFailed);
    if (ld &&
        Api().saslInteractiveBind(ld.get(), nullptr, "GSSAPI", nullptr, nullptr, LDAP_SASL_QUIET,
            NoInteraction, nullptr) == LDAP_SUCCESS) {
        return ld;
    }
    // A failed SASL exchange may leave the connection unusable: start afresh.
    ld = Open(uri, ssl, options, setUpFailed);
    if (!ld)
        return nullptr;
    berval anonymous { 0, nullptr };
    const int rc =
        Api().saslBind(ld.get(), nullptr, LDAP_SASL_SIMPLE, &anonymous, nullptr, nullptr, nullptr);
    if (rc != LDAP_SUCCESS) {
        LOG_WARN() << "LDAP bind to " << uri << " failed: " << Api().errorText(rc);
        return nullptr;
    }
    return ld;
}

/// The naming context that holds the domain's users, from the root entry.
QString NamingContext(LDAP *ld, int timeoutMs, bool &answered)
{
    char defaultContext[] = "defaultNamingContext";
    char contexts[] = "namingContexts";
    char *attributes[] = { defaultContext, contexts, nullptr };
    timeval timeout = ToTimeval(timeoutMs);
    LDAPMessage *raw = nullptr;
    const int rc = Api().search(ld, "", LDAP_SCOPE_BASE, "(objectClass=*)", attributes, 0, nullptr,
        nullptr, &timeout, 1, &raw);
    const Message result(raw);
    answered = rc == LDAP_SUCCESS;
    LDAPMessage *entry = answered ? Api().firstEntry(ld, raw) : nullptr;
    if (!entry)
        return {};
    const QString context = FirstValue(ld, entry, defaultContext);
    return context.isEmpty() ? FirstValue(ld, entry, contexts) : context;
}

/// Every objectGUID of the user entries named `user` below `base`; the last one found.
QString SearchObjectGuid(LDAP *ld, const QString &base, const QString &user, int timeoutMs)
{
    const QByteArray name = user.toUtf8();
    berval in { ber_len_t(name.size()), const_cast<char *>(name.constData()) };
    berval escaped { 0, nullptr };
    if (Api().escapeFilterValue(&in, &escaped) != 0)
        return {};
    const QByteArray filter =
        "(&(objectClass=user)(sAMAccountName=" + QByteArray(escaped.bv_val, int(escaped.bv_len)) +
        "))";
    Api().freeBer(escaped.bv_val);

    char guidAttribute[] = "objectGUID";
    char *attributes[] = { guidAttribute, nullptr };
    timeval timeout = ToTimeval(timeoutMs);
    LDAPMessage *raw = nullptr;
    const int rc = Api().search(ld, base.toUtf8().constData(), LDAP_SCOPE_SUBTREE,
        filter.constData(), attributes, 0, nullptr, nullptr, &timeout, 0, &raw);
    const Message result(raw);
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED) {
        LOG_WARN() << "Searching the directory failed: " << Api().errorText(rc);
        return {};
    }
    QString guid;
    for (LDAPMessage *entry = Api().firstEntry(ld, raw); entry;
         entry = Api().nextEntry(ld, entry)) {
        const Values values(Api().getValues(ld, entry, guidAttribute));
        for (berval **value = values.get(); value && *value; ++value) {
            if ((*value)->bv_len == 16)
                guid = GuidText(*value);
        }
    }
    return guid;
}

} // namespace

bool LdapDirectory::IsConnectionAvailable(bool ssl)
{
    LOG_DEBUG() << "Checking if ldap is available on port " << (ssl ? 636 : 389) << "...";
    const QList<Server> servers = Servers(ssl);
    for (const Server &server : servers) {
        bool setUpFailed = false;
        const Connection ld = Open(Uri(server.host, server.port, ssl), ssl, m_options, setUpFailed);
        if (setUpFailed)
            return true; // the check itself could not be made: let the look-up try
        const int rc = Api().connect(ld.get());
        if (rc == LDAP_SUCCESS) {
            LOG_DEBUG() << "ldap_connect succeeded";
            return true;
        }
        LOG_WARN() << "ldap_connect failed with " << rc;
    }
    return false;
}

QString LdapDirectory::CurrentUserObjectGuid()
{
    QMutexLocker lock(&m_mutex);
    if (!m_lookedUp) {
        m_objectGuid = LookUpCurrentUserObjectGuid();
        m_lookedUp = true;
    }
    return m_objectGuid;
}

QString LdapDirectory::LookUpCurrentUserObjectGuid()
{
    bool ssl = false;
    if (!IsConnectionAvailable(false)) {
        if (!IsConnectionAvailable(true))
            return {};
        ssl = true;
    }
    const QString user = UserName();
    if (user.isEmpty()) {
        LOG_WARN() << "The name of the user's account is unknown.";
        return {};
    }
    for (const Server &server : Servers(ssl)) {
        const QString uri = Uri(server.host, server.port, ssl);
        const Connection ld = Bind(uri, ssl, m_options);
        bool answered = false;
        QString base =
            ld ? NamingContext(ld.get(), m_options.networkTimeoutMs, answered) : QString();
        if (!answered) {
            LOG_WARN() << "Cannot execute query. Cannot bind to LDAP://rootDSE.";
            continue;
        }
        if (base.isEmpty())
            base = DomainToDn(Domain());
        return SearchObjectGuid(ld.get(), base, user, m_options.networkTimeoutMs);
    }
    return {};
}

} // namespace ks::vpbx::tools
