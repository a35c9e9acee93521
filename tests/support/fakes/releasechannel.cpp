#include "support/fakes/releasechannel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "support/httpserver.h"

namespace kstest {

namespace {

constexpr int kDripBytes = 64;
constexpr int kDripIntervalMs = 20;

QString buildKey(const QString &packageName, const QString &version)
{
    return packageName + QStringLiteral("-v") + version;
}

} // namespace

ReleaseChannel::ReleaseChannel(HttpServer &server, const QString &root, const QString &platform)
    : m_server(server)
    , m_root(root)
    , m_platform(platform)
{
}

QUrl ReleaseChannel::updateUrl() const
{
    return m_server.url(m_root);
}

QString ReleaseChannel::versionPath() const
{
    return m_root + QStringLiteral("/packages/version.xml");
}

QString ReleaseChannel::indexPath(const QString &packageName, const QString &version) const
{
    return m_root + QStringLiteral("/packages/") + buildKey(packageName, version) +
        QStringLiteral("/linux/") + m_platform + QStringLiteral("/index.xml");
}

QString ReleaseChannel::filesPath(const QString &packageName, const QString &version) const
{
    return m_root + QStringLiteral("/files/") + buildKey(packageName, version);
}

QByteArray ReleaseChannel::versionXml(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<version>") +
        escaped.toUtf8() + QByteArrayLiteral("</version>\n");
}

QString ReleaseChannel::encodedPath(const QString &path)
{
    QUrl url;
    url.setPath(path);
    return url.path(QUrl::FullyEncoded);
}

void ReleaseChannel::publish(const QString &packageName, const QString &version,
    const QString &folder, const QString &postExec)
{
    const QList<PackageIndexWriter::Entry> entries = PackageIndexWriter::entriesOf(folder);
    QHash<QString, QByteArray> files;
    for (const PackageIndexWriter::Entry &entry : entries) {
        if (!entry.symlink.isEmpty())
            continue;
        QFile file(QDir(folder).filePath(entry.name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(entry.name, file.readAll());
    }
    publishEntries(packageName, version, entries, files, postExec);
}

void ReleaseChannel::publishEntries(const QString &packageName, const QString &version,
    const QList<PackageIndexWriter::Entry> &entries, const QHash<QString, QByteArray> &files,
    const QString &postExec)
{
    const QString downloadUrl = m_server.url(filesPath(packageName, version)).toString();
    m_server.setResponse(indexPath(packageName, version),
        HttpServer::Response(
            200, PackageIndexWriter::indexXml(packageName, downloadUrl, entries, postExec)));
    Build &build = m_builds[buildKey(packageName, version)];
    build.files = files;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        serveFile(packageName, version, it.key(), it.value(), Fault::None);
    setVersionText(version);
}

void ReleaseChannel::setVersionText(const QString &text)
{
    m_server.setResponse(versionPath(), HttpServer::Response(200, versionXml(text)));
}

void ReleaseChannel::setVersionTexts(const QStringList &texts)
{
    QList<HttpServer::Response> responses;
    for (const QString &text : texts)
        responses.append(HttpServer::Response(200, versionXml(text)));
    m_server.setResponses(versionPath(), responses);
}

void ReleaseChannel::setVersionBody(const QByteArray &body, int status)
{
    m_server.setResponse(versionPath(), HttpServer::Response(status, body));
}

void ReleaseChannel::setIndexBody(
    const QString &packageName, const QString &version, const QByteArray &body, int status)
{
    m_server.setResponse(indexPath(packageName, version), HttpServer::Response(status, body));
}

void ReleaseChannel::setFault(
    const QString &packageName, const QString &version, const QString &fileName, Fault fault)
{
    const Build build = m_builds.value(buildKey(packageName, version));
    serveFile(packageName, version, fileName, build.files.value(fileName), fault);
}

void ReleaseChannel::serveFile(const QString &packageName, const QString &version,
    const QString &fileName, const QByteArray &content, Fault fault)
{
    const QString path = encodedPath(filesPath(packageName, version) + QLatin1Char('/') + fileName);
    QByteArray served = content;
    switch (fault) {
    case Fault::None:
        break;
    case Fault::WrongSize:
        served.append('!');
        break;
    case Fault::WrongMd5:
        if (served.isEmpty())
            served.append('!');
        else
            served[0] = char(served.at(0) ^ 0x20);
        break;
    case Fault::NotFound:
        m_server.setResponse(path, HttpServer::Response(404, "not found"));
        return;
    case Fault::SlowDrip:
        m_server.setResponse(
            path, HttpServer::Response::resource(served).trickled(kDripBytes, kDripIntervalMs));
        return;
    }
    m_server.setResponse(path, HttpServer::Response::resource(served));
}

} // namespace kstest
