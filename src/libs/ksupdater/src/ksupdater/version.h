#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

class QNetworkAccessManager;

namespace updater {

class ChannelRequest;

/// Reads the version a release channel offers from its "version.xml", with retries, and
/// asks once more (with a fresh "id" query) when the channel answers with a version lower
/// than the installed one.
class KSUPDATER_EXPORT Version : public QObject
{
    Q_OBJECT

public:
    static constexpr int RequestNotCreated = 600100;
    static constexpr int SendFailed = 600102;
    static constexpr int ParseFailed = 600103;

    Version(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Version() override;

    /// The version text of a "version.xml" document, trimmed; false when the text is not
    /// such a document.
    static bool ParseReply(const QString &reply, QString *version);

    /// Pause before a request is sent again, 5000 ms unless set.
    void SetRetryInterval(int milliseconds);

public slots:
    virtual bool Get();
    virtual void Abort();
    virtual QString URL() const;
    /// The package base address; the file asked for is base + "/version.xml".
    virtual void SetURL(const QString &base);
    virtual QString PackageName() const;
    virtual void SetPackageName(const QString &name);
    virtual QString VersionString() const;
    void SetCurrentVersion(const QString &version);

signals:
    void ready();
    void failed(int error, const QString &description);

private slots:
    void OnRequestError(int code, const QString &text);
    void OnRequestFinished(const QString &reply);
    bool SendRequest();

private:
    void Recheck();

    ChannelRequest *m_request;
    QString m_packageName;
    QString m_received;
    QString m_current;
};

} // namespace updater
