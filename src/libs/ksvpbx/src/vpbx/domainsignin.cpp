/*
 * Signs the user in with a directory GUID in three steps, each entered from outside: OnLdapInit()
 * trades the GUID for a script URL and a nonce, OnLdapProcess() gets a hash from that script, and
 * OnLdapFinal() trades GUID and hash for tokens. The steps pass their results on through the
 * session data, so they must run in this order. Each ends in its own success signal or in
 * LdapFailed(). The GUID comes from a background look-up, which the first step may have to wait
 * for.
 */
#include "vpbx/domainsignin.h"

#include <QtCore/QUrl>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/sessiondata.h"
#include "vpbx/tools/idomaindirectory.h"
#include "vpbx/tools/objectguidlookup.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {
const char InitStep[] = "LDAP auth init failed!";
const char ProcessStep[] = "LDAP auth process failed!";
const char FinalStep[] = "LDAP auth final failed!";
} // namespace

DomainSignIn::DomainSignIn(api::API *api, SessionData *data,
    const QSharedPointer<tools::IDomainDirectory> &directory, QObject *parent)
    : SessionStep(api, data, parent)
    , m_directory(directory)
    , m_lookup(new tools::ObjectGuidLookup(directory, this))
{
    connect(m_lookup, &tools::ObjectGuidLookup::finished, this, &DomainSignIn::OnObjectGuidKnown);
    // Leaving the state drops the wait; otherwise a look-up that answers late would send the init
    // request for a sign-in already left.
    connect(&Data(), &SessionData::stateExited, this, [this] { m_waitingForGuid = false; });
}

// False can mean either that no GUID was found or that the look-up has not answered yet;
// availableChanged() brings the later result.
bool DomainSignIn::IsAvailable()
{
    m_lookup->Start();
    return !m_lookup->Guid().isEmpty();
}

void DomainSignIn::OnObjectGuidKnown()
{
    emit availableChanged(!m_lookup->Guid().isEmpty());
    // The flag is cleared before sending, so one wait leads to one init request. A look-up started
    // only by IsAvailable() leaves it false and sends nothing.
    if (m_waitingForGuid) {
        m_waitingForGuid = false;
        SendInit();
    }
}

void DomainSignIn::OnLdapInit()
{
    LOG_DEBUG() << "OnLdapInit()";
    // Done does not mean found: a look-up that ended without a GUID passes here and fails in
    // SendInit().
    if (!m_lookup->IsDone()) {
        // The directory answers on a worker thread; the sign-in goes on when it has.
        m_waitingForGuid = true;
        m_lookup->Start();
        return;
    }
    SendInit();
}

void DomainSignIn::SendInit()
{
    Data().objectGuid = m_lookup->Guid();
    if (Data().objectGuid.isEmpty()) {
        LdapFailed(InitStep, 0, QStringLiteral("Object GUID is empty!"));
        return;
    }
    // The failure handler is a lambda because LdapFailed() also needs the name of the step, which
    // the request does not supply.
    if (!Track(Api()->PostAuthWinInit(Data().objectGuid), this, &DomainSignIn::OnLdapInitFinished,
            [this](int error, const QString &status) { LdapFailed(InitStep, error, status); }))
        LdapFailed(InitStep, 0, QString());
}

void DomainSignIn::OnLdapInitFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "LDAP auth init finished...";
    Data().scriptUrl = json.value(QLatin1String("adScriptUrl")).toString();
    Data().nonce = json.value(QLatin1String("nonce")).toString();
    // The result is not what decides success, which needs both the URL and the nonce; it only
    // becomes the error code, 0 when the field is absent.
    const int result = json.value(QLatin1String("result")).toInt();
    if (!Data().scriptUrl.isEmpty() && !Data().nonce.isEmpty())
        emit ldapInitFinished();
    else
        LdapFailed(InitStep, result, QString());
}

// The dot in front of the domain keeps the match on a label boundary: for corp.local,
// dc.corp.local passes and mycorp.local does not. Without a directory or a domain every URL is
// refused. The host is put in lower case, while the domain is compared as the directory gives it.
bool DomainSignIn::IsTrustedScript(const QUrl &url) const
{
    const QString domain = m_directory ? m_directory->Domain() : QString();
    const QString host = url.host().toLower();
    return url.isValid() && url.scheme() == QLatin1String("https") && !domain.isEmpty() &&
        (host == domain || host.endsWith(QLatin1Char('.') + domain));
}

void DomainSignIn::OnLdapProcess()
{
    LOG_DEBUG() << "OnLdapProcess()";
    if (Data().scriptUrl.isEmpty() || Data().nonce.isEmpty()) {
        LdapFailed(ProcessStep, 0, QStringLiteral("One of params is empty"));
        return;
    }
    const QUrl url(Data().scriptUrl);
    if (!IsTrustedScript(url)) {
        // Query and user info are cut from the logged URL, since either part can carry
        // credentials.
        LOG_ERROR() << "The domain script is not on an https host of the user's domain: "
                    << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        LdapFailed(ProcessStep, 0, QStringLiteral("Script URL is not trusted!"));
        return;
    }
    common::http::IHttpRequest *request = Api()->GetLdapHash(url, Data().nonce);
    if (!request) {
        LdapFailed(ProcessStep, 0, QString());
        return;
    }
    connect(request, &common::http::IHttpRequest::requestFinished, this,
        &DomainSignIn::OnLdapProcessFinished);
    connect(request, &common::http::IHttpRequest::requestError, this,
        [this](int error, const QString &status) { LdapFailed(ProcessStep, error, status); });
    // Aborted at once, so that no late answer reaches the next state, and deleted later.
    connect(&Data(), &SessionData::stateExited, request, &common::http::IHttpRequest::Abort);
    connect(&Data(), &SessionData::stateExited, request, &QObject::deleteLater);
}

void DomainSignIn::OnLdapProcessFinished(const QString &hash)
{
    // The hash proves the user: the log only says that one came.
    const QString trimmed = hash.trimmed();
    LOG_DEBUG() << "LDAP auth get hash by local script URL finished: " << trimmed.size()
                << " characters";
    if (trimmed.isEmpty()) {
        LdapFailed(ProcessStep, 0, QStringLiteral("Hash is empty!"));
        return;
    }
    Data().hash = trimmed;
    emit ldapProcessFinished();
}

void DomainSignIn::OnLdapFinal()
{
    // The GUID was stored by SendInit() and the hash by OnLdapProcessFinished(); entering this
    // step without both fails before any request.
    if (Data().objectGuid.isEmpty() || Data().hash.isEmpty()) {
        LdapFailed(FinalStep, 0, QStringLiteral("GUID or hash is empty!"));
        return;
    }
    if (!Track(Api()->PostAuthWinComplete(Data().objectGuid, Data().app, Data().hash), this,
            &DomainSignIn::OnLdapFinalFinished,
            [this](int error, const QString &status) { LdapFailed(FinalStep, error, status); }))
        LdapFailed(FinalStep, 0, QString());
}

void DomainSignIn::OnLdapFinalFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "LDAP auth finished";
    if (Data().StoreTokens(json, SessionData::Missing::Clears)) {
        emit ldapAuthorized();
        return;
    }
    LdapFailed(FinalStep, 500, QStringLiteral("Invalid response for LDAP auth complete request!"));
}

// Failures leave through ldapFailed() with the code and text alone; the step name reaches only the
// debug log.
void DomainSignIn::LdapFailed(const char *step, int error, const QString &status)
{
    LOG_DEBUG() << step;
    LOG_ERROR() << QStringLiteral("LDAP failed (%1/'%2')").arg(error).arg(status);
    emit ldapFailed(error, status);
}

} // namespace ks::vpbx
