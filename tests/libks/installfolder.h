#pragma once

// Programs copied into an installation folder of their own ("install/bin" beside
// "install/data") in a temporary home, with TMPDIR below it so that their single-instance
// and crash channels meet nobody else's. Ends the copies' processes when it goes.

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <memory>

#include "desktop/processes.h"
#include "support/temphome.h"

namespace apptest {

class InstallFolder
{
public:
    InstallFolder()
        : m_home(std::make_unique<kstest::TempHome>())
        , m_savedTemp(qgetenv("TMPDIR"))
    {
        QDir().mkpath(m_home->path() + QStringLiteral("/tmp"));
        qputenv("TMPDIR", (m_home->path() + QStringLiteral("/tmp")).toUtf8());
        QDir().mkpath(Bin());
    }

    ~InstallFolder()
    {
        for (const QString &program : m_programs)
            for (const desktop::ProcessInfo &process : desktop::Processes::Find(program))
                desktop::Processes::Terminate(process.pid);
        if (m_savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTemp);
    }

    QString Home() const { return m_home->path(); }
    QString Bin() const { return m_home->path() + QStringLiteral("/install/bin"); }
    QString Data() const { return m_home->path() + QStringLiteral("/install/data"); }

    /// Copies the program into the folder and returns the copy's path; empty on failure.
    QString Install(const QString &program)
    {
        const QString copy = Bin() + QLatin1Char('/') + QFileInfo(program).fileName();
        if (!QFile::copy(program, copy) ||
            !QFile::setPermissions(copy, QFile::permissions(program) | QFile::ExeOwner))
            return QString();
        m_programs << copy;
        return copy;
    }

    QByteArray ReadLog(const QString &name) const
    {
        QFile file(Data() + QStringLiteral("/logs/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    std::unique_ptr<kstest::TempHome> m_home;
    QByteArray m_savedTemp;
    QStringList m_programs;
};

} // namespace apptest
