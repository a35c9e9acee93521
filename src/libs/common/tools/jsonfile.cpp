/*
 * Moves a whole JSON document between memory and its file, passing it through the cipher when a
 * key text was given. Load replaces the document in memory only once the file could be opened.
 * Save writes to a temporary file, which takes the place of the old one on commit.
 */
#include "common/tools/jsonfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "common/logger/logger.h"
#include "common/tools/aes.h"

KS_LOG_CATEGORY("common.jsonfile");

namespace tools {

JsonFile::JsonFile(const QString &fileName, const QString &key)
    : m_fileName(fileName)
    , m_key(key)
{
}

JsonFile::JsonFile(const QString &fileName, const QJsonDocument &document, const QString &key)
    : m_document(document)
    , m_fileName(fileName)
    , m_key(key)
{
}

JsonFile::JsonFile(const QString &fileName, const QJsonObject &object, const QString &key)
    : m_document(object)
    , m_fileName(fileName)
    , m_key(key)
{
}

bool JsonFile::Load()
{
    if (m_fileName.isEmpty()) {
        LOG_ERROR() << "FileName is empty!";
        return false;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR() << QStringLiteral("Failed to open file '%1' for read!").arg(m_fileName);
        return false;
    }
    QByteArray content = file.readAll();
    if (!m_key.isEmpty()) {
        QByteArray plain;
        cipher::AES::decrypt(m_key, content, plain);
        // Encryption fills the last 16-byte block with zero bytes, which the parser would reject
        // as trailing garbage. JSON text never ends in a zero byte, so stripping them loses
        // nothing of the document.
        while (plain.endsWith('\0'))
            plain.chop(1);
        content = plain;
    }
    QJsonParseError error;
    m_document = QJsonDocument::fromJson(content, &error);
    // Empty content, from an empty file or a failed decryption, also gives a null document, but
    // without this warning.
    if (m_document.isNull() && !content.isEmpty())
        LOG_WARN() << QStringLiteral("File '%1' holds no JSON document").arg(m_fileName);
    return true;
}

bool JsonFile::Save()
{
    if (m_fileName.isEmpty()) {
        LOG_ERROR() << "FileName is empty!";
        return false;
    }
    const QFileInfo info(m_fileName);
    if (!info.dir().exists() && !QDir().mkpath(info.absolutePath()))
        LOG_ERROR() << QStringLiteral("Failed to create directory '%1'!").arg(info.absolutePath());

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR() << QStringLiteral("Failed to open file '%1' for write!").arg(m_fileName);
        return false;
    }
    QByteArray content = m_document.toJson(QJsonDocument::Indented);
    if (!m_key.isEmpty()) {
        QByteArray encrypted;
        cipher::AES::encrypt(m_key, content, encrypted);
        // A refused key must not leave an empty file in place of the old one.
        if (encrypted.isEmpty() && !content.isEmpty()) {
            file.cancelWriting();
            LOG_ERROR() << QStringLiteral("Failed to save document in file '%1'!").arg(m_fileName);
            return false;
        }
        content = encrypted;
    }
    // A short write skips the commit; the QSaveFile then discards its temporary file when
    // destroyed, and the old content stays in place.
    if (file.write(content) != content.size() || !file.commit()) {
        LOG_ERROR() << QStringLiteral("Failed to save document in file '%1'!").arg(m_fileName);
        return false;
    }
    return true;
}

} // namespace tools
