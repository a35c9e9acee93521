#pragma once

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

/// Removes folder trees and files synchronously on the caller's thread,
/// announcing every entry; goes on past failures and reports each one.
class KSCOMMON_EXPORT FileHelper : public QObject
{
    Q_OBJECT

public:
    explicit FileHelper(const QString &dir, QObject *parent = nullptr);
    explicit FileHelper(QObject *parent = nullptr);

    void AppendDir(const QString &dir);
    void AppendFiles(const QList<QString> &files);
    void SetNameFilters(const QList<QString> &filters);
    QList<QString> NameFilters() const;

    /// True when every found entry is gone.
    bool Remove();
    /// Scans only; there is no copying of its own.
    bool Copy(const QString &destination);

signals:
    void scan(const QString &file, quint64 total);
    void progress(const QString &file, quint64 current, quint64 total);
    void failed(const QString &file);

private:
    void Scan();
    void ScanPath(const QString &path);
    void Found(const QFileInfo &info);

    QList<QString> m_dirs;
    QList<QString> m_files;
    QList<QFileInfo> m_found;
    QList<QString> m_nameFilters;
};

} // namespace common
