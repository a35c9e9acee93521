#include "ksupdater/package.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"
#include "ksupdater/build.h"
#include "ksupdater/packageindex.h"
#include "ksupdater/version.h"

KS_LOG_CATEGORY("updater.package")

namespace updater {

namespace {

constexpr int kTries = 3;
constexpr int kRequestTimeoutSeconds = 30;
constexpr int kRetryIntervalMs = 5000;

} // namespace

Package::Package(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryIntervalMs);
    connect(m_retryTimer, &QTimer::timeout, this, &Package::SendRequest);

    m_request = common::http::CreateHttpRequest(manager, this);
    if (m_request) {
        m_request->SetTimeout(kRequestTimeoutSeconds);
        // The index names every file's MD5: only an authenticated server may provide it.
        m_request->SetIgnoreSSLErrors(false);
        connect(m_request, &common::http::IHttpRequest::requestError, this,
            [this](int code, const QString &text) { OnRequestError(code, text); });
        connect(m_request, &common::http::IHttpRequest::requestFinished, this,
            &Package::OnRequestFinished);
    } else {
        LOG_CRIT() << "Failed to create request!";
    }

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
    m_retryTimer->setInterval(milliseconds);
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
    if (m_request)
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
    return m_request ? m_request->GetUrl().toString() : QString();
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
    if (m_version)
        m_version->SetCurrentVersion(version);
}

void Package::Get()
{
    LOG_DEBUG() << "Getting package info...";
    if (m_packageState == Running)
        LOG_WARN() << "Get package already started! This will reset current operation!";
    m_packageState = Running;
    m_triesLeft = kTries;
    m_retryTimer->stop();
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
    m_retryTimer->stop();
    if (m_version)
        m_version->Abort();
    if (m_request)
        m_request->Abort();
}

void Package::OnVersionReady()
{
    LOG_DEBUG() << "Server version: '" << m_version->VersionString() << "'.";
    const QString address = m_baseUrl +
        QStringLiteral("/%1-v%2/%3/%4/%5")
            .arg(m_name, m_version->VersionString(), Build::OSName(), Build::Platform(),
                QStringLiteral("index.xml"));
    if (m_request)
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
    if (!m_request) {
        m_requestState = Failed;
        const QString text = QStringLiteral("Request is not created!");
        LOG_CRIT() << text;
        Fail(RequestNotCreated, text);
        return false;
    }
    if (m_request->isRunning()) {
        LOG_CRIT() << "Request already running!";
        return false;
    }
    m_requestState = Running;
    if (!m_request->Get()) {
        m_requestState = Failed;
        const QString text = QStringLiteral("Failed to send request!");
        LOG_CRIT() << text;
        Fail(SendFailed, text);
        return false;
    }
    --m_triesLeft;
    return true;
}

bool Package::Retry()
{
    if (m_triesLeft < 1) {
        LOG_ERROR() << "Can't retry request - no more tries!";
        return false;
    }
    LOG_DEBUG() << "Retrying request by timer...";
    m_retryTimer->start();
    return true;
}

void Package::OnRequestError(int error, const QString &description)
{
    LOG_ERROR() << "Request failed with error '" << error << "'.";
    ClearBuild();
    emit this->error(error, description);
    if (!Retry()) {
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
        if (!Retry())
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
