#include "ksupdater/package.h"

#include <QtCore/QUrl>

#include "common/logger/logger.h"
#include "common/version/version.h"
#include "ksupdater/build.h"
#include "ksupdater/channelrequest.h"
#include "ksupdater/packageindex.h"
#include "ksupdater/version.h"

KS_LOG_CATEGORY("ksupdater.package")

namespace updater {

Package::Package(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_request(new ChannelRequest(manager, &ks_logCategory, this))
{
    connect(m_request, &ChannelRequest::retryDue, this, &Package::SendRequest);
    connect(m_request, &ChannelRequest::failed, this, &Package::OnRequestError);
    connect(m_request, &ChannelRequest::finished, this, &Package::OnRequestFinished);

    m_version = new Version(manager, this);
    m_version->SetPackageName(m_name);
    connect(m_version, &Version::ready, this, &Package::OnVersionReady);
    connect(m_version, &Version::failed, this, &Package::OnVersionFailed);
}

Package::~Package()
{
    LOG_DEBUG() << "destroyed.";
    delete m_version;
    delete m_request;
}

void Package::SetRetryInterval(int milliseconds)
{
    m_request->SetRetryInterval(milliseconds);
    if (m_version)
        m_version->SetRetryInterval(milliseconds);
}

void Package::SetName(const QString &name)
{
    m_name = name;
    if (!m_version) {
        LOG_CRIT() << "Failed to set package to version!";
        return;
    }
    m_version->SetPackageName(name);
}

QString Package::Name() const
{
    return m_name;
}

QString Package::VersionString() const
{
    return m_version ? m_version->VersionString() : QString();
}

void Package::SetURL(const QString &url)
{
    m_baseUrl = url;
    if (m_request->HasRequest())
        m_request->SetUrl(QUrl(url, QUrl::TolerantMode));
    else
        LOG_CRIT() << "Failed to set URL!";
    if (m_version)
        m_version->SetURL(url);
    else
        LOG_CRIT() << "Failed to set URL to version!";
}

QString Package::URL() const
{
    return m_request->HasRequest() ? m_request->Url().toString() : QString();
}

const FileList &Package::Files() const
{
    return m_files;
}

QString Package::DownloadURL() const
{
    return m_downloadUrl;
}

QString Package::ExecutableName() const
{
    return m_executableName;
}

QString Package::GetPackageXML() const
{
    return m_packageXml;
}

void Package::SetPackageXML(const QString &xml)
{
    m_packageXml = xml;
    ParseReply(xml);
}

void Package::SetCurrentVersion(const QString &version)
{
    m_current = version;
    if (m_version)
        m_version->SetCurrentVersion(version);
}

void Package::Get()
{
    LOG_DEBUG() << "Getting package info...";
    if (m_packageState == Running)
        LOG_WARN() << "Get package already started! This will reset current operation!";
    m_packageState = Running;
    m_request->ResetTries();
    ClearBuild();
    m_versionState = Running;
    if (!m_version) {
        m_versionState = Failed;
        const QString text = QStringLiteral("Version request is not created!");
        LOG_CRIT() << text;
        Fail(VersionNotCreated, text);
        return;
    }
    m_version->Get();
}

void Package::Abort()
{
    if (m_version)
        m_version->Abort();
    m_request->Abort();
}

void Package::OnVersionReady()
{
    const QString offered = m_version->VersionString();
    LOG_DEBUG() << "Server version: '" << offered << "'.";
    // A channel that lags behind the installation (after the one re-check) offers a
    // downgrade: it is never fetched, let alone installed over the newer build. The same
    // version still goes on, to repair files that differ from its index.
    if (!m_current.isEmpty() && common::Version(offered) < common::Version(m_current)) {
        LOG_INFO() << "Nothing newer than '" << m_current << "' on the channel ('" << offered
                   << "').";
        m_versionState = Done;
        m_packageState = Done;
        emit upToDate();
        return;
    }
    const QString address = m_baseUrl +
        QStringLiteral("/%1-v%2/%3/%4/%5")
            .arg(m_name, m_version->VersionString(), Build::OSName(), Build::Platform(),
                QStringLiteral("index.xml"));
    m_request->SetUrl(QUrl(address, QUrl::TolerantMode));
    m_versionState = Done;
    SendRequest();
}

void Package::OnVersionFailed(int error, const QString &description)
{
    LOG_ERROR() << "Version request failed!";
    m_versionState = Failed;
    Fail(error, description);
}

bool Package::SendRequest()
{
    m_requestState = Running;
    switch (m_request->Send()) {
    case ChannelRequest::Sent::Started:
        return true;
    case ChannelRequest::Sent::NoRequest:
        m_requestState = Failed;
        Fail(RequestNotCreated, QStringLiteral("Request is not created!"));
        return false;
    case ChannelRequest::Sent::Refused:
        m_requestState = Failed;
        Fail(SendFailed, QStringLiteral("Failed to send request!"));
        return false;
    case ChannelRequest::Sent::Running:
        break;
    }
    return false;
}

void Package::OnRequestError(int error, const QString &description)
{
    LOG_ERROR() << "Request failed with error '" << error << "'.";
    ClearBuild();
    emit this->error(error, description);
    if (!m_request->Retry()) {
        m_requestState = Failed;
        Fail(error, description);
    }
}

void Package::OnRequestFinished(const QString &reply)
{
    LOG_DEBUG() << "Request finished!";
    if (!ParseReply(reply)) {
        const QString text = QStringLiteral("Failed to parse reply!");
        LOG_CRIT() << text;
        if (!m_request->Retry())
            Fail(ParseFailed, text);
        return;
    }
    m_requestState = Done;
    CheckReady();
}

bool Package::ParseReply(const QString &reply)
{
    PackageBuild build;
    switch (PackageIndex::Parse(reply, m_name, &build)) {
    case PackageIndex::Result::Invalid:
        return false;
    case PackageIndex::Result::NoBuild:
        return true;
    case PackageIndex::Result::Found:
        break;
    }
    m_files = std::move(build.files);
    m_downloadUrl = build.downloadUrl;
    m_executableName = build.executableName;
    m_packageXml = build.packageXml;
    return true;
}

void Package::CheckReady()
{
    if (m_packageState == Done || m_versionState != Done || m_requestState != Done)
        return;
    m_packageState = Done;
    LOG_INFO() << "Ready!";
    emit ready();
}

void Package::Fail(int code, const QString &text)
{
    if (m_packageState == Failed)
        return;
    m_packageState = Failed;
    LOG_ERROR() << "Getting package failed with error " << code << ", '" << text << "'!";
    emit failed(code, text);
    Abort();
}

void Package::ClearBuild()
{
    m_files.clear();
    m_downloadUrl.clear();
    m_executableName.clear();
}

} // namespace updater
