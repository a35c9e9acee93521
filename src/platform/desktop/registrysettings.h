#pragma once

#include <QtCore/QSettings>

#include "desktop/desktop_export.h"

namespace desktop {

/// QSettings opened on one key of the emulated registry (see Registry): value names and
/// sub-keys are read and written relative to that key, "/" joins key names, and the
/// name "Default" is a key's default value. Changes reach the file at sync() or
/// destruction; QSettings locks the file and replaces it atomically, so two programs
/// may write at the same time. Every object reads the file as it is when made.
class KSDESKTOP_EXPORT RegistrySettings : public QSettings
{
public:
    /// keyPath such as "HKEY_CURRENT_USER" or "HKEY_CURRENT_USER\\Software\\Kavro".
    explicit RegistrySettings(const QString &keyPath, QObject *parent = nullptr);

    /// The key's path with backslashes, as given (before any redirection).
    QString nativePath() const { return m_nativePath; }
    /// Whether the path starts with a predefined root key.
    bool isValid() const { return m_valid; }

    QVariant defaultValue() const;
    void setDefaultValue(const QVariant &value);

private:
    QString m_nativePath;
    bool m_valid;
};

} // namespace desktop
