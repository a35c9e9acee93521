#include "ksupdater/file.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace updater {

namespace {

// Position in the permission text and the flag a matching letter sets.
struct PermissionBit
{
    int position;
    QChar letter;
    QFileDevice::Permission flag;
};

const PermissionBit kPermissionBits[] = {
    { 1, QLatin1Char('r'), QFileDevice::ReadOwner },
    { 2, QLatin1Char('w'), QFileDevice::WriteOwner },
    { 3, QLatin1Char('x'), QFileDevice::ExeOwner },
    { 4, QLatin1Char('r'), QFileDevice::ReadGroup },
    { 5, QLatin1Char('w'), QFileDevice::WriteGroup },
    { 6, QLatin1Char('x'), QFileDevice::ExeGroup },
    { 7, QLatin1Char('r'), QFileDevice::ReadOther },
    { 8, QLatin1Char('w'), QFileDevice::WriteOther },
    { 9, QLatin1Char('x'), QFileDevice::ExeOther },
};

constexpr int kPermissionTextLength = 10;

template<typename Keep>
FileList Filter(const FileList &a, Keep keep)
{
    FileList result;
    QSet<File> seen;
    seen.reserve(a.size());
    for (const File &file : a) {
        if (!keep(file) || seen.contains(file))
            continue;
        seen.insert(file);
        result.append(file);
    }
    return result;
}

} // namespace

File::File(const QString &name, const QString &md5, quint64 size, const QString &permissions,
    const QString &symlink)
    : m_name(name)
    , m_md5(md5)
    , m_permissions(permissions)
    , m_size(size)
    , m_symlink(symlink)
{
}

QFileDevice::Permissions File::Permissions() const
{
    QFileDevice::Permissions permissions;
    if (m_permissions.size() < kPermissionTextLength)
        return permissions;
    for (const PermissionBit &bit : kPermissionBits) {
        if (m_permissions.at(bit.position) == bit.letter)
            permissions |= bit.flag;
    }
    return permissions;
}

bool File::operator==(const File &other) const
{
    return m_size == other.m_size && m_name == other.m_name &&
        m_md5.compare(other.m_md5, Qt::CaseInsensitive) == 0 && m_symlink == other.m_symlink;
}

// Equal records share name and size; leaving the MD5 out spares a lower-cased copy per hash,
// and equality still compares it.
size_t qHash(const File &file, size_t seed)
{
    return qHashMulti(seed, file.Size(), file.Name());
}

FileList SubtractFiles(const FileList &a, const FileList &b)
{
    const QSet<File> others(b.cbegin(), b.cend());
    return Filter(a, [&others](const File &file) { return !others.contains(file); });
}

FileList IntersectFiles(const FileList &a, const FileList &b)
{
    const QSet<File> others(b.cbegin(), b.cend());
    return Filter(a, [&others](const File &file) { return others.contains(file); });
}

FileList SelectSymlinks(const FileList &a)
{
    FileList links;
    for (const File &file : a) {
        if (file.IsSymlink())
            links.append(file);
    }
    return links;
}

FileList ExcludeSymlinks(const FileList &a)
{
    return Filter(a, [](const File &file) { return !file.IsSymlink(); });
}

void RegisterFileListType()
{
    static const int id = qRegisterMetaType<FileList>("updater::FileList");
    Q_UNUSED(id);
}

} // namespace updater
