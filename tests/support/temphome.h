#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kstest {

/// A temporary folder that, before it goes, lets every chat storage ended so far run the work
/// queued before its end: an open still on its way would make a profile folder in it again.
class TempFolder : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
};

/// Points HOME and the XDG folders at a fresh temporary folder for its lifetime,
/// so tests never read or write the real user's files. Restores the old values.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString configHome() const;
    QString dataHome() const;
    QString cacheHome() const;
    QString stateHome() const;
    QString runtimeDir() const;

private:
    QTemporaryDir m_dir;
    QHash<QByteArray, QByteArray> m_saved;
};

} // namespace kstest
