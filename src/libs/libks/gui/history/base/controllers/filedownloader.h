#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

#include "kschat/types.h"
#include "libks/libks_export.h"

class ProfileSettings;

namespace ks::gui::history {

/// Where the user wants a file saved. Empty answers mean "cancelled".
struct LIBKS_EXPORT DownloadDialogs
{
    /// The save dialog: the proposed path and the filters; the chosen path.
    std::function<QString(const QString &proposed, const QString &filters)> saveFile;
    /// The folder dialog, opened at the folder; the chosen folder.
    std::function<QString(const QString &folder)> chooseFolder;
};

/// The dialogs of the desktop ("Сохранить как", "Выберите папку").
LIBKS_EXPORT DownloadDialogs DesktopDownloadDialogs();

/// A file name from a sender made safe to save: one name without separators, "..",
/// control characters or a leading dot; "file" when nothing is left.
LIBKS_EXPORT QString SafeFileName(const QString &name);

/// Saves the attachment of one message: asks where unless the settings say not to,
/// remembers the folder chosen, and starts the chat library's download.
class LIBKS_EXPORT FileDownloader : public QObject
{
    Q_OBJECT

public:
    /// settings may be null: no dialog, and nothing to save into.
    FileDownloader(ProfileSettings *settings, DownloadDialogs dialogs);
    ~FileDownloader() override;

    void SetMessage(const ks::chat::IMessagePtr &message);
    ks::chat::IMessagePtr GetMessage() const { return m_message; }
    /// path: where to save (empty: as the settings say); gets the place chosen in a dialog.
    bool Download(QString &path);
    bool DownloadToFolder(const QString &folder);
    /// An attachment that comes by itself, never asking: a voice message into the chat's
    /// own folder, a picture (when the settings let pictures come by themselves) where the
    /// settings' folder says; anything else is not fetched.
    bool FetchByItself(const QString &chatFolder);
    bool CancelDownload();

private:
    bool WantsDialog() const;
    QString AskForFile(const QString &suggested) const;
    void StoreFolder(const QString &folder);

    ProfileSettings *m_settings;
    DownloadDialogs m_dialogs;
    ks::chat::IMessagePtr m_message;
};

} // namespace ks::gui::history
