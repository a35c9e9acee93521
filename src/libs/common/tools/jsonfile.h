#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools {

/// A JSON document bound to a file, loaded and saved whole. With a key text the file holds the
/// document encrypted by tools::cipher::AES (byte form); without one, indented JSON.
class KSCOMMON_EXPORT JsonFile
{
public:
    explicit JsonFile(const QString &fileName, const QString &key = QString());
    JsonFile(
        const QString &fileName, const QJsonDocument &document, const QString &key = QString());
    JsonFile(const QString &fileName, const QJsonObject &object, const QString &key = QString());

    /// True when the file was read. Text that does not parse (or was written under another key)
    /// leaves a null document and still counts as read.
    bool Load();
    /// True when the whole document reached the file; a failed save leaves the old file intact.
    bool Save();

    QJsonObject Object() const { return m_document.object(); }
    const QJsonDocument &Document() const { return m_document; }
    const QString &FileName() const { return m_fileName; }

private:
    QJsonDocument m_document;
    QString m_fileName;
    QString m_key;
};

} // namespace tools
