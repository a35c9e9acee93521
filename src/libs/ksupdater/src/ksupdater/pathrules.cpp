#include "ksupdater/pathrules.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <filesystem>
#include <functional>
#include <optional>

namespace updater {

namespace {

bool HasDriveLetter(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

bool HasControlCharacter(const QString &path)
{
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool IsPlainRelative(const QString &path)
{
    return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) &&
        !path.contains(QLatin1Char('\\')) && !HasDriveLetter(path) && !HasControlCharacter(path);
}

// As many links as the system follows in one lookup before it gives up.
constexpr int kMaxLinkHops = 40;

/// The target text of the link at a path below the root ("a/b"), or nothing when no link
/// is there.
using LinkLookup = std::function<std::optional<QString>(const QString &path)>;

/// Walks `path` from the folder `at` (parts below the root) as the system resolves it:
/// ".." leaves the folder really reached, and a link is replaced by where it leads. False
/// when the walk leaves the tree or follows too many links.
bool Walk(QStringList &at, const QString &path, const LinkLookup &lookup, int &hops)
{
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (at.isEmpty())
                return false;
            at.removeLast();
            continue;
        }
        at.append(part);
        const std::optional<QString> target = lookup(at.join(QLatin1Char('/')));
        if (!target)
            continue;
        if (++hops > kMaxLinkHops)
            return false;
        at.removeLast();
        if (!Walk(at, *target, lookup, hops))
            return false;
    }
    return true;
}

/// Whether the link `name` -> `target` ends strictly inside the tree.
bool EndsInside(const QString &name, const QString &target, const LinkLookup &lookup)
{
    if (!IsPlainRelative(target))
        return false;
    QStringList at = name.split(QLatin1Char('/'));
    at.removeLast();
    int hops = 0;
    // The root itself does not count: a link to it would lead out with one "..".
    return Walk(at, target, lookup, hops) && !at.isEmpty();
}

std::optional<QString> LinkOnDisk(const QString &root, const QString &path)
{
    const QFileInfo info(root + QLatin1Char('/') + path);
    if (!info.isSymLink())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(info.filesystemFilePath(), error);
    // An unreadable link is taken as leading nowhere safe.
    if (error)
        return QStringLiteral("/");
    return QFile::decodeName(QByteArray::fromStdString(target.native()));
}

} // namespace

bool PathRules::IsSafeName(const QString &name)
{
    if (!IsPlainRelative(name))
        return false;
    // Clean form rules out ".", "..", empty parts and a trailing separator at once.
    if (QDir::cleanPath(name) != name)
        return false;
    return name != QLatin1String(".") && name != QLatin1String("..") &&
        !name.startsWith(QLatin1String("../"));
}

bool PathRules::IsSafeLinkTarget(const QString &name, const QString &target)
{
    if (!IsSafeName(name) || !IsPlainRelative(target))
        return false;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : name.left(slash);
    const QString resolved =
        QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
    return resolved != QLatin1String(".") && resolved != QLatin1String("..") &&
        !resolved.startsWith(QLatin1String("../")) && !resolved.startsWith(QLatin1Char('/'));
}

bool PathRules::IsSafe(const File &file, QString *reason)
{
    if (!IsSafeName(file.Name())) {
        if (reason)
            *reason = QStringLiteral("Unsafe file name '%1'!").arg(file.Name());
        return false;
    }
    if (file.IsSymlink() && !IsSafeLinkTarget(file.Name(), file.SymlinkPath())) {
        if (reason) {
            *reason =
                QStringLiteral("Unsafe symlink '%1' -> '%2'!").arg(file.Name(), file.SymlinkPath());
        }
        return false;
    }
    return true;
}

bool PathRules::IsSafeTree(const FileList &files, QString *reason)
{
    QHash<QString, QString> links;
    for (const File &file : files) {
        if (!IsSafe(file, reason))
            return false;
        if (file.IsSymlink())
            links.insert(file.Name(), file.SymlinkPath());
    }
    for (const File &file : files) {
        const QString &name = file.Name();
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            if (links.contains(name.left(slash))) {
                if (reason) {
                    *reason = QStringLiteral("'%1' lies below the symlink '%2'!")
                                  .arg(name, name.left(slash));
                }
                return false;
            }
        }
    }
    const LinkLookup lookup = [&links](const QString &path) -> std::optional<QString> {
        const auto found = links.constFind(path);
        return found == links.cend() ? std::nullopt : std::optional<QString>(*found);
    };
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        if (!EndsInside(link.key(), link.value(), lookup)) {
            if (reason) {
                *reason = QStringLiteral("Symlink '%1' -> '%2' leads out of the tree!")
                              .arg(link.key(), link.value());
            }
            return false;
        }
    }
    return true;
}

QString PathRules::LinkOnTheWay(const QString &root, const QString &name)
{
    for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
         slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
        if (QFileInfo(root + QLatin1Char('/') + name.left(slash)).isSymLink())
            return name.left(slash);
    }
    return QString();
}

bool PathRules::LeadsInside(const QString &root, const QString &name, const QString &target)
{
    if (!IsSafeName(name))
        return false;
    return EndsInside(
        name, target, [&root](const QString &path) { return LinkOnDisk(root, path); });
}

QString PathRules::PathInside(const QString &root, const QString &name)
{
    if (!IsSafeName(name))
        return QString();
    return QDir::toNativeSeparators(root + QLatin1Char('/') + name);
}

} // namespace updater
