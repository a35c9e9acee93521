#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

class QNetworkAccessManager;

namespace updater {

class ChannelRequest;
class Version;

/// One package build on a release channel: first the channel's version ("version.xml"),
/// then that version's index for this system ("<name>-v<version>/linux/<platform>/index.xml"),
/// read into file records. A channel that carries an older version than the installed one
/// (when one is set) ends the query with `upToDate` instead, and its index is never fetched.
class KSUPDATER_EXPORT Package : public QObject
{
    Q_OBJECT

public:
    static constexpr int VersionNotCreated = 600104;
    static constexpr int RequestNotCreated = 600200;
    static constexpr int SendFailed = 600201;
    static constexpr int ParseFailed = 600202;

    Package(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Package() override;

    /// Pause before a request is sent again (index and version), 5000 ms unless set.
    void SetRetryInterval(int milliseconds);

public slots:
    virtual void SetName(const QString &name);
    virtual QString Name() const;
    virtual QString VersionString() const;
    /// The channel's package base address (channel address + "/packages").
    virtual void SetURL(const QString &url);
    /// The base address until the index address is known, then the index address.
    virtual QString URL() const;
    virtual const FileList &Files() const;
    virtual QString DownloadURL() const;
    virtual QString ExecutableName() const;
    virtual QString GetPackageXML() const;
    /// Reads an index kept earlier, without network and without a signal; Files() tells
    /// the outcome.
    virtual void SetPackageXML(const QString &xml);
    virtual void SetCurrentVersion(const QString &version);
    virtual void Get();
    virtual void Abort();

signals:
    void ready();
    /// The channel carries an older version than the installed one: there is nothing to fetch.
    void upToDate();
    /// The query has failed for good.
    void failed(int error, const QString &description);
    /// A request error that will be retried (and the last one, before `failed`).
    void error(int error, const QString &description);

private slots:
    void OnVersionReady();
    void OnVersionFailed(int error, const QString &description);
    void OnRequestError(int error, const QString &description);
    void OnRequestFinished(const QString &reply);
    bool SendRequest();

private:
    enum State { Idle = 0, Running = 1, Done = 2, Failed = 3 };

    bool ParseReply(const QString &reply);
    void CheckReady();
    void Fail(int code, const QString &text);
    void ClearBuild();

    QString m_name;
    ChannelRequest *m_request;
    Version *m_version = nullptr;
    FileList m_files;
    QString m_downloadUrl;
    QString m_executableName;
    QString m_packageXml;
    State m_versionState = Idle;
    State m_requestState = Idle;
    State m_packageState = Idle;
    QString m_baseUrl;
    QString m_current;
};

} // namespace updater
