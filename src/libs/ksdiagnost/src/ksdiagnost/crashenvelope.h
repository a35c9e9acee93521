#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include "ksdiagnost/ksdiagnost_export.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ks::diagnost {

/// The crash-report service's envelope: one crash event carrying the scope the client kept
/// (release, environment, user, tags, contexts) and the minidump as its attachment.
class KSDIAGNOST_EXPORT CrashEnvelope
{
public:
    CrashEnvelope() = delete;

    /// The data source name (DSN) when it is a usable https one; empty otherwise.
    static QUrl UsableDsn(const QString &dsn);
    /// Where an envelope for the DSN is posted: https://host[:port]/api/<project>/envelope/.
    static QUrl EnvelopeUrl(const QUrl &dsn);
    /// The authentication header of an envelope post for the DSN.
    static QByteArray AuthHeader(const QUrl &dsn);
    /// The envelope of a crash event with the scope and the minidump.
    static QByteArray Build(const QJsonObject &scope, const QByteArray &minidump,
        const QString &eventId, const QUrl &dsn);

    /// The scope file the client writes in the crash-report folder.
    static QString ScopeFile(const QString &databasePath);
    /// Where the client leaves the minidumps of its crashes.
    static QString DumpFolder(const QString &databasePath);
};

/// Sends the minidumps waiting in the crash-report folder, one envelope each, to the DSN of
/// the scope file beside them. A dump the service took is removed; one it refused stays for
/// the next start of the program: each dump is tried once per sender. GUI thread.
class KSDIAGNOST_EXPORT CrashEnvelopeSender : public QObject
{
    Q_OBJECT

public:
    CrashEnvelopeSender(
        QNetworkAccessManager *manager, const QString &databasePath, QObject *parent = nullptr);
    ~CrashEnvelopeSender() override;

    /// Starts sending what waits and was not tried yet; a call while sending looks again
    /// once the run is over.
    void SendPending();
    bool IsSending() const { return m_reply != nullptr; }

signals:
    /// One dump reached the service under this event id.
    void sent(const QString &eventId);
    /// A run is over; `sent` dumps reached the service, `failed` stay.
    void finished(int sent, int failed);

private:
    void SendNext();
    void OnReplyFinished();
    void Finish();

    QPointer<QNetworkAccessManager> m_manager;
    QString m_databasePath;
    QJsonObject m_scope;
    QUrl m_dsn;
    QStringList m_queue;
    // A crash announces itself twice (the crash message, then the client's exit).
    QSet<QString> m_tried;
    QString m_current;
    QString m_currentEventId;
    QNetworkReply *m_reply = nullptr;
    bool m_again = false;
    int m_sent = 0;
    int m_failed = 0;
};

} // namespace ks::diagnost
