#include "ksupdater/pathrules.h"

#include <QtCore/QDir>

#include "ksupdater/file.h"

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

QString PathRules::PathInside(const QString &root, const QString &name)
{
    if (!IsSafeName(name))
        return QString();
    return QDir::toNativeSeparators(root + QLatin1Char('/') + name);
}

} // namespace updater
