#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "common/filetesting.h"

// Small file helpers of the diagnostics tests.
namespace diagnosttest {

using filetest::readFile;
using filetest::writeFile;

/// A file of the given size whose modification time lies minutesAgo in the past.
inline bool writeAged(const QString &path, qint64 size, int minutesAgo)
{
    if (!writeFile(path, QByteArray(int(size), 'x')))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * qint64(minutesAgo)),
            QFileDevice::FileModificationTime);
}

inline QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace diagnosttest
