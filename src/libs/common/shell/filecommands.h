#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

/// File-system calls that retry, so that a file another process holds for a
/// moment (an exiting program, a scanner, an indexer) does not fail a whole
/// copy, removal or update at once. Five attempts, 50 ms apart.
class KSCOMMON_EXPORT FileCommands
{
public:
    FileCommands() = delete;

    static bool CopyFile(QFile &file, const QString &destination);
    /// Copies over an existing destination, which stays whole until the copy is complete.
    static bool ReplaceFile(const QString &source, const QString &destination);
    /// Makes or replaces a link in one step.
    static bool ReplaceSymlink(const QString &target, const QString &link);
    static bool CreateDirectory(QDir &dir, const QString &path);
    static bool CreateSymlink(const QString &target, const QString &link);
    static bool RemoveDirectory(QDir &dir, const QString &path);
    static bool RemoveFile(QFile &file);
    /// Renames within one file system; across file systems the tree is copied,
    /// verified and only then removed at its old place.
    static bool RenameDirectory(QDir &dir, const QString &oldName, const QString &newName);

    static constexpr int Attempts = 5;
    static constexpr unsigned long PauseMs = 50;
};

} // namespace common
