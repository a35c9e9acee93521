/*
 * Makes a program the user's handler for a URL scheme by writing two files: a desktop entry that
 * starts the program, then the default in mimeapps.list that points to it. Register and Unregister
 * check their input first, handle the desktop entry, and change mimeapps.list under a lock file.
 * DefaultHandler only reads the list. Neither Register nor Unregister calls NotifyChanged, so the
 * caller does that after a change.
 */
#include "desktop/urlhandlers.h"

#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include "desktop/desktopentry.h"
#include "desktop/logging.h"
#include "desktop/specialfolders.h"

namespace desktop {

namespace {

const QString kDefaultApplications = QStringLiteral("Default Applications");

QString mimeTypeOf(const QString &scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme;
}

QString firstHandler(const DesktopEntry &mimeApps, const QString &scheme)
{
    const QString handlers = mimeApps.value(kDefaultApplications, mimeTypeOf(scheme));
    // The value is a list in order of preference: "a.desktop;b.desktop;" gives "a.desktop", and an
    // empty value gives an empty string.
    return handlers.section(QLatin1Char(';'), 0, 0).trimmed();
}

// Our programs change mimeapps.list by read, modify, write; the lock keeps two of them
// from losing each other's change.
class MimeAppsLock
{
public:
    MimeAppsLock()
        : m_lock(UrlHandlers::MimeAppsListPath() + QStringLiteral(".lock"))
    {
        // Waits up to five seconds for another holder. The constructor cannot return a failure, so
        // callers must ask isLocked() before they touch the list.
        m_locked = m_lock.tryLock(5000);
        if (!m_locked)
            qCCritical(lcUrlHandlers).noquote().nospace()
                << "Can't lock " << UrlHandlers::MimeAppsListPath();
    }
    bool isLocked() const { return m_locked; }

private:
    // QLockFile unlocks in its destructor, so the lock lasts exactly as long as this object.
    QLockFile m_lock;
    bool m_locked = false;
};

} // namespace

QString UrlHandlers::MimeAppsListPath()
{
    return SpecialFolders::Config() + QStringLiteral("/mimeapps.list");
}

QString UrlHandlers::DesktopFilePath(const QString &desktopId)
{
    return SpecialFolders::Applications() + QLatin1Char('/') + desktopId;
}

QString UrlHandlers::DesktopIdFor(const QString &name)
{
    QString id = name;
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9._-]"));
    // Replaces one character at a time: "My App/2" becomes "My-App-2.desktop". Different names can
    // meet in one id, as "a b" and "a-b" do.
    id.replace(other, QStringLiteral("-"));
    return id + QStringLiteral(".desktop");
}

bool UrlHandlers::IsValidScheme(const QString &scheme)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    // "web+demo" matches; "3d" fails on its leading digit, and an empty text fails too.
    return valid.match(scheme).hasMatch();
}

bool UrlHandlers::Register(const QString &scheme, const QString &desktopId, const QString &name,
    const QString &program, const QStringList &arguments)
{
    // The id becomes the last part of a path, so a slash in it would lead to another folder than
    // the applications folder.
    if (!IsValidScheme(scheme) || desktopId.contains(QLatin1Char('/'))) {
        qCCritical(lcUrlHandlers).noquote().nospace()
            << "Refusing to register the URL scheme '" << scheme << "' for " << desktopId;
        return false;
    }
    DesktopEntry entry;
    const QString group = DesktopEntry::MainGroup();
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Name"), name);
    // %u is added after execLine has formed the command, so it stays a separate field that the
    // launcher replaces with the link.
    entry.setValue(group, QStringLiteral("Exec"),
        DesktopEntry::execLine(program, arguments) + QStringLiteral(" %u"));
    entry.setValue(group, QStringLiteral("MimeType"), mimeTypeOf(scheme) + QLatin1Char(';'));
    // Keeps the entry out of the menus while it still works as a handler.
    entry.setValue(group, QStringLiteral("NoDisplay"), QStringLiteral("true"));
    entry.setValue(group, QStringLiteral("Terminal"), QStringLiteral("false"));
    if (!entry.save(DesktopFilePath(desktopId))) {
        qCCritical(lcUrlHandlers).noquote().nospace()
            << "Can't write " << DesktopFilePath(desktopId);
        return false;
    }

    // Must come before the load and live until after the save, or a change made by another program
    // in between would be overwritten.
    MimeAppsLock lock;
    DesktopEntry mimeApps;
    if (!lock.isLocked() || !mimeApps.load(MimeAppsListPath()))
        return false;
    mimeApps.setValue(kDefaultApplications, mimeTypeOf(scheme), desktopId + QLatin1Char(';'));
    if (!mimeApps.save(MimeAppsListPath())) {
        qCCritical(lcUrlHandlers).noquote().nospace() << "Can't write " << MimeAppsListPath();
        return false;
    }
    return true;
}

bool UrlHandlers::Unregister(const QString &scheme, const QString &desktopId)
{
    if (!IsValidScheme(scheme) || desktopId.contains(QLatin1Char('/')))
        return false;
    bool ok = true;
    QFile desktopFile(DesktopFilePath(desktopId));
    // A file that is already gone is no error. A failed removal is remembered in ok, and the
    // default is still dealt with below.
    if (desktopFile.exists() && !desktopFile.remove()) {
        qCCritical(lcUrlHandlers).noquote().nospace() << "Can't remove " << desktopFile.fileName();
        ok = false;
    }

    MimeAppsLock lock;
    DesktopEntry mimeApps;
    if (!lock.isLocked() || !mimeApps.load(MimeAppsListPath()))
        return false;
    if (firstHandler(mimeApps, scheme) == desktopId) {
        mimeApps.remove(kDefaultApplications, mimeTypeOf(scheme));
        if (!mimeApps.save(MimeAppsListPath())) {
            qCCritical(lcUrlHandlers).noquote().nospace() << "Can't write " << MimeAppsListPath();
            ok = false;
        }
    }
    return ok;
}

QString UrlHandlers::DefaultHandler(const QString &scheme)
{
    if (!IsValidScheme(scheme))
        return {};
    DesktopEntry mimeApps;
    if (!mimeApps.load(MimeAppsListPath()))
        return {};
    return firstHandler(mimeApps, scheme);
}

void UrlHandlers::NotifyChanged()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // The tool runs detached: its result is neither awaited nor reported.
    if (!tool.isEmpty())
        QProcess::startDetached(tool, { SpecialFolders::Applications() });
}

} // namespace desktop
