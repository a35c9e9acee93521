/*
 * Turns a folder into the XML index of a package: entriesOf() walks the tree and describes each
 * file and symbolic link, and indexXml() writes such a list out. The two share only the Entry
 * list, so a caller can alter entries in between.
 */
#include "support/fakes/packageindexwriter.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamWriter>

#include <algorithm>
#include <filesystem>

namespace kstest {

namespace {

// Reads the target as stored in the link, so a relative one stays relative and need not exist.
// Empty when the link cannot be read.
QString rawLinkTarget(const QString &path)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
    return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.native()));
}

// Hashes from the open file, so a large one is not loaded whole. Empty when it cannot be opened.
QString fileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QString PackageIndexWriter::md5Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Gives ten characters in the style of "ls -l": a file with mode 0755 reads "-rwxr-xr-x". The link
// test comes first because isDir() follows links.
QString PackageIndexWriter::permissionText(const QFileInfo &info)
{
    const QFileDevice::Permissions p = info.permissions();
    QString text = info.isSymLink() ? QStringLiteral("l")
        : info.isDir()              ? QStringLiteral("d")
                                    : QStringLiteral("-");
    const QFileDevice::Permission bits[] = { QFileDevice::ReadOwner, QFileDevice::WriteOwner,
        QFileDevice::ExeOwner, QFileDevice::ReadGroup, QFileDevice::WriteGroup,
        QFileDevice::ExeGroup, QFileDevice::ReadOther, QFileDevice::WriteOther,
        QFileDevice::ExeOther };
    const char letters[] = "rwxrwxrwx";
    // Bits and letters are matched by index, so both arrays must keep the same order.
    for (int i = 0; i < 9; ++i)
        text += (p & bits[i]) ? QLatin1Char(letters[i]) : QLatin1Char('-');
    return text;
}

QList<PackageIndexWriter::Entry> PackageIndexWriter::entriesOf(const QString &folder)
{
    QList<Entry> entries;
    const QDir root(folder);
    // Hidden brings in dot files, and System keeps links whose target is missing. Linked folders
    // are listed but not entered.
    QDirIterator it(folder,
        QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        Entry entry;
        entry.name = root.relativeFilePath(info.filePath());
        // Links must be tested before isFile(), which follows them and would describe the target.
        // A link is hashed and sized by its target text: "libfoo.so.1" gives size 11.
        if (info.isSymLink()) {
            entry.symlink = rawLinkTarget(info.filePath());
            entry.md5 = md5Of(entry.symlink.toUtf8());
            entry.size = quint64(entry.symlink.size());
            entry.permissions = QStringLiteral("lrwxrwxrwx");
        } else if (info.isFile()) {
            entry.md5 = fileMd5(info.filePath());
            entry.size = quint64(info.size());
            entry.permissions = permissionText(info);
        } else {
            // Plain folders get no entry, so an empty one leaves no trace in the index.
            continue;
        }
        entries.append(entry);
    }
    // The iterator promises no order; sorting makes the same tree give the same list.
    std::sort(entries.begin(), entries.end(),
        [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return entries;
}

QByteArray PackageIndexWriter::indexXml(const QString &packageName, const QString &downloadUrl,
    const QList<Entry> &entries, const QString &postExec)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("packages"));
    writer.writeStartElement(QStringLiteral("package"));
    writer.writeAttribute(QStringLiteral("name"), packageName);
    writer.writeStartElement(QStringLiteral("build"));
    writer.writeAttribute(QStringLiteral("DownloadURL"), downloadUrl);
    // Attributes have to be written before the first child element, so this cannot move below the
    // loop.
    if (!postExec.isEmpty())
        writer.writeAttribute(QStringLiteral("PostExec"), postExec);
    for (const Entry &entry : entries) {
        writer.writeEmptyElement(QStringLiteral("file"));
        writer.writeAttribute(QStringLiteral("name"), entry.name);
        writer.writeAttribute(QStringLiteral("md5"), entry.md5);
        writer.writeAttribute(QStringLiteral("size"), QString::number(entry.size));
        writer.writeAttribute(QStringLiteral("permissions"), entry.permissions);
        if (!entry.symlink.isEmpty())
            writer.writeAttribute(QStringLiteral("symlink"), entry.symlink);
    }
    // Also closes the three elements still open.
    writer.writeEndDocument();
    return xml;
}

} // namespace kstest
