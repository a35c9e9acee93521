#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "support/fakes/packageindexwriter.h"

namespace kstest {

class HttpServer;

/// The release channel of the update service on a kstest::HttpServer: "version.xml" under
/// "<root>/packages/" (the same answer for its "?id=" re-check unless scripted otherwise),
/// one "index.xml" per package version at "<name>-v<version>/linux/<platform>/", and the
/// build's files under "<root>/files/<name>-v<version>/". A published folder is indexed
/// when it is published, so fixtures are plain folders made by the test.
///
///     kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
///     kstest::ReleaseChannel channel(server);
///     channel.publish("application", "5.15.2", folder, "updater");
///     engine->SetURL(channel.updateUrl().toString());
///
/// Faults make one file, the index or the version answer go wrong in a chosen way.
class ReleaseChannel
{
public:
    enum class Fault {
        None,
        WrongSize, // served with one byte more than the index says
        WrongMd5, // served with the same size but one byte changed
        NotFound, // 404
        SlowDrip, // served in small pieces with pauses
    };

    explicit ReleaseChannel(HttpServer &server, const QString &root = QStringLiteral("/channel"),
        const QString &platform = QStringLiteral("x64"));

    /// The channel's address, as the release-channel configuration names it.
    QUrl updateUrl() const;
    QString versionPath() const;
    QString indexPath(const QString &packageName, const QString &version) const;
    QString filesPath(const QString &packageName, const QString &version) const;

    /// Serves the folder's files as the package's build of that version, its index, and a
    /// version.xml that names the version.
    void publish(const QString &packageName, const QString &version, const QString &folder,
        const QString &postExec = QString());
    /// The same with index entries given by the test (an index that lies about a file).
    void publishEntries(const QString &packageName, const QString &version,
        const QList<PackageIndexWriter::Entry> &entries, const QHash<QString, QByteArray> &files,
        const QString &postExec = QString());

    /// version.xml answers with this text inside its root element (blanks included).
    void setVersionText(const QString &text);
    /// Successive version.xml answers, for the re-check; the last repeats.
    void setVersionTexts(const QStringList &texts);
    /// version.xml answers with this body as it is (malformed documents).
    void setVersionBody(const QByteArray &body, int status = 200);
    /// The package's index answers with this body as it is.
    void setIndexBody(const QString &packageName, const QString &version, const QByteArray &body,
        int status = 200);
    void setFault(
        const QString &packageName, const QString &version, const QString &fileName, Fault fault);

    static QByteArray versionXml(const QString &text);

private:
    struct Build
    {
        QHash<QString, QByteArray> files;
    };

    void serveFile(const QString &packageName, const QString &version, const QString &fileName,
        const QByteArray &content, Fault fault);
    static QString encodedPath(const QString &path);

    HttpServer &m_server;
    QString m_root;
    QString m_platform;
    QHash<QString, Build> m_builds; // by "<name>-v<version>"
};

} // namespace kstest

Q_DECLARE_METATYPE(kstest::ReleaseChannel::Fault)
