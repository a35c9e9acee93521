/*
 * Picks a destination for one message's file and hands it to the message's own Download, which
 * does the transfer. SetMessage comes first, since without a message every fetch is refused.
 * Download takes the caller's path, the answer of a dialog or the folder from the settings, while
 * FetchByItself never asks and ends in DownloadToFolder. The dialogs are plain functions given to
 * the constructor, so the choice of folder does not depend on widgets. A folder chosen in a dialog
 * goes back into the settings and becomes the next default.
 */
#include "libks/gui/history/base/controllers/filedownloader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include "kschat/imessage.h"
#include "kschat/tools/files.h"
#include "libks/call/callmessages.h"
#include "settings/profilesettings/profilesettings.h"

namespace ks::gui::history {

namespace {

// The chat library calls a file "available" once it is on disk; a file still on the server
// can be saved all the same, so any attachment or recording that is not on its way counts.
bool CanFetch(const ks::chat::IMessagePtr &message)
{
    // A message already on its way is refused, so a second request during a download returns false
    // and starts nothing.
    return message &&
        (IsFileAvailable(message) || HasAttachment(message) || IsRecordedCall(message) ||
            IsCallRecord(message)) &&
        !IsDownloading(message);
}

} // namespace

// Without a widget application both functions stay empty. The callers test them before calling and
// treat an empty one as a cancelled dialog.
DownloadDialogs DesktopDownloadDialogs()
{
    DownloadDialogs dialogs;
    // Widget dialogs need a widget application; without one nothing can be asked.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return dialogs;
    dialogs.saveFile = [](const QString &proposed, const QString &filters) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(),
            QCoreApplication::translate("ks::gui::history::FileDownloader", "Сохранить как"),
            proposed, filters);
    };
    dialogs.chooseFolder = [](const QString &folder) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
            QCoreApplication::translate("ks::gui::history::FileDownloader", "Выберите папку"),
            folder, QFileDialog::ShowDirsOnly);
    };
    return dialogs;
}

QString SafeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            safe += QLatin1Char('_');
        else
            safe += c;
    }
    // Separators are already underscores here, so "../a:b.txt" has become ".._a_b.txt" and now
    // turns into "__a_b.txt".
    safe.replace(QStringLiteral(".."), QStringLiteral("_"));
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe = safe.trimmed();
    return safe.isEmpty() ? QStringLiteral("file") : safe;
}

FileDownloader::FileDownloader(ProfileSettings *settings, DownloadDialogs dialogs)
    : m_settings(settings)
    , m_dialogs(std::move(dialogs))
{
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::SetMessage(const ks::chat::IMessagePtr &message)
{
    m_message = message;
}

// Decides between asking and saving silently. Pictures that the settings let come by themselves
// never ask, even when the user wants to be asked every time.
bool FileDownloader::WantsDialog() const
{
    if (!m_settings)
        return false;
    if (IsImage(m_message) && m_settings->automaticallyDownloadImages())
        return false;
    return m_settings->askFolderEveryTime();
}

bool FileDownloader::DownloadToFolder(const QString &folder)
{
    if (!CanFetch(m_message))
        return false;
    return m_message->Download(folder);
}

bool FileDownloader::FetchByItself(const QString &chatFolder)
{
    // Without settings pictures pass this test but find no folder below, so only a voice message
    // can still be fetched, into the chat's folder.
    const bool pictures = !m_settings || m_settings->automaticallyDownloadImages();
    if (!IsAutoDownloadAllowed(m_message, pictures))
        return false;
    const QString folder = IsVoiceMessage(m_message)
        ? chatFolder
        : (m_settings ? m_settings->downloadFolder() : QString());
    return !folder.isEmpty() && DownloadToFolder(folder);
}

bool FileDownloader::CancelDownload()
{
    return IsDownloading(m_message) && m_message->CancelDownload();
}

void FileDownloader::StoreFolder(const QString &folder)
{
    // An empty folder must not overwrite the one remembered before.
    if (folder.isEmpty() || !m_settings)
        return;
    m_settings->setDownloadFolder(folder);
    // Only this key, at once: other settings may be half-edited in the settings window.
    m_settings->commitSpecificSettings({ QStringLiteral("DownloadFolder") });
}

QString FileDownloader::AskForFile(const QString &suggested) const
{
    if (!m_dialogs.saveFile)
        return {};
    const QFileInfo info(suggested);
    // Only the last suffix counts: "a.tar.gz" splits into "a.tar" and "gz". The filter made from
    // it is lower case and stands first, before the one for all files.
    const QString suffix = info.suffix();
    const QString proposed =
        ks::chat::tools::Files::EmptyPath(info.absolutePath(), info.completeBaseName(), suffix);
    QString filters =
        QCoreApplication::translate("ks::gui::history::FileDownloader", "Все файлы (* *.*)");
    if (!suffix.isEmpty())
        filters.prepend(QStringLiteral("*.") + suffix.toLower() + QStringLiteral(";;"));
    return m_dialogs.saveFile(proposed, filters);
}

bool FileDownloader::Download(QString &path)
{
    if (!CanFetch(m_message))
        return false;
    const QString folder = m_settings ? m_settings->downloadFolder() : QString();
    const bool recording = IsRecordedCall(m_message) || IsCallRecord(m_message);
    if (!recording) {
        if (path.isEmpty() && WantsDialog()) {
            // The sender names the file: only its last part, made safe, is proposed.
            path = AskForFile(folder + QDir::separator() + SafeFileName(GetFileName(m_message)));
            if (path.isEmpty())
                return false;
            const QString chosen = QFileInfo(path).absolutePath();
            // Remembered before the download starts, so the choice is kept even if the library
            // then refuses the file.
            StoreFolder(chosen);
            return m_message->Download(chosen);
        }
        // For an attachment the path names a file and the library gets its directory:
        // "/tmp/x/a.pdf" gives "/tmp/x". For a recording, further down, the path is already the
        // folder and is passed whole.
        if (!path.isEmpty())
            return m_message->Download(QFileInfo(path).absolutePath());
        return !folder.isEmpty() && m_message->Download(folder);
    }
    if (path.isEmpty() && WantsDialog()) {
        const QString chosen = m_dialogs.chooseFolder ? m_dialogs.chooseFolder(folder) : QString();
        if (chosen.isEmpty())
            return false;
        StoreFolder(chosen);
        return m_message->Download(chosen);
    }
    if (!path.isEmpty())
        return m_message->Download(path);
    return !folder.isEmpty() && m_message->Download(folder);
}

} // namespace ks::gui::history
