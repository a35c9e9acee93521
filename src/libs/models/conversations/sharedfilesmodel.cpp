/*
 * Feeds a chat's shared-files dialog with one row per message that has an attachment, and acts on
 * a click by downloading, stopping, showing or opening the file. The conversation holds the
 * received files; this class supplies the file-specific answers that its base needs: which
 * messages fit, how to request a page, which signals to follow. Download changes come from the row
 * items and are turned into role updates for the row they belong to. The context must be attached
 * before clicks can reach the client's open and show actions, which are skipped while unset.
 */
#include "models/conversations/sharedfilesmodel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "models/messages/executablefile.h"
#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// Joins account, sid and local id with slashes. The three-argument form of arg() matters: it fills
// the places in one pass. An account "a/b" is encoded as "a%2Fb", and with chained arg() calls the
// "%2" in it would be taken for the second place and overwritten.
QString PreviewIdOf(
    const ks::chat::IConversationPtr &conversation, const ks::chat::IMessagePtr &message)
{
    // The account is taken apart again by the preview providers: a slash must not split it.
    return QStringLiteral("%1/%2/%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(GetConversationAccount(conversation))),
            GetSid(message), GetLocalId(message));
}

} // namespace

void SharedFilesModel::attachContext(ModelContext *context)
{
    // Without a context there is nothing to register with, so the model keeps the environment it
    // has.
    if (!context)
        return;
    context->addPreviewSource(this);
    setEnvironment(EnvironmentOf(context));
}

SharedFilesModel::SharedFilesModel(QObject *parent)
    : BaseSharedDataModel(parent)
{
    // The size units are translated; dates keep the language they were shown in.
    if (AppSettings *settings = Launcher::appSettings()) {
        // Only the weight text is announced as changed. The row check is needed because with no
        // rows the last index would be index(-1), which is not a valid end for dataChanged.
        connect(settings, &AppSettings::languageChanged, this, [this] {
            if (rowCount() > 0)
                emit dataChanged(index(0), index(rowCount() - 1), { WeightRole });
        });
    }
}

QHash<int, QByteArray> SharedFilesModel::roleNames() const
{
    return {
        { IdentifierRole, "identifier" },
        { NameRole, "name" },
        { DateRole, "date" },
        { FileTypeRole, "fileType" },
        { PreviewIdRole, "previewId" },
        { WeightRole, "weight" },
        { FileExtensionRole, "fileExtension" },
        { IsDownloadedRole, "isDownloaded" },
        { IsDownloadingRole, "isDownloading" },
        { DownloadProgressRole, "downloadProgress" },
        { SectionRole, "section" },
    };
}

// The message must not be null, since pictures and videos are asked for their preview directly. A
// picture without a preview counts as "file", so data() gives it no preview id and the page does
// not ask for a picture that is not there.
QString SharedFilesModel::GetFileType(const ks::chat::IMessagePtr &message)
{
    switch (GetMessageType(message)) {
    case MessageCallRecord:
    case MessageFax:
    case MessageFile:
    case MessageVoice:
        return QStringLiteral("file");
    case MessageImage:
    case MessageVideo:
        return message->HasPreview() ? QStringLiteral("media") : QStringLiteral("file");
    default:
        return QString();
    }
}

QVariant SharedFilesModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current count, and the conversation is needed because the
    // preview id is built from its account.
    if (!index.isValid() || index.row() >= rowCount() || !conversation())
        return {};
    const auto &message = ReadItem(index.row()).Message();
    // A row can outlive its attachment, for instance after its message changes. It then yields
    // empty values for every role.
    if (!message || !HasAttachment(message))
        return {};
    const bool downloading = IsDownloading(message);
    switch (role) {
    case IdentifierRole:
        return GetMessageId(message);
    case NameRole:
        return GetFileName(message);
    case DateRole:
        return FormatDate(GetMessageDateTime(message).date(), Language());
    case FileTypeRole:
        return GetFileType(message);
    case PreviewIdRole:
        return GetFileType(message) == QLatin1String("media") ? PreviewIdOf(conversation(), message)
                                                              : QString();
    case WeightRole: {
        const qint64 size = GetFileSize(message);
        // Passing the size as both arguments stands for a file with no transfer running.
        if (!downloading)
            return FormatWeight(size, size);
        // While downloading, the first argument is what has arrived and the second the whole. With
        // 300 of 1000 bytes it is FormatWeight(300, 1000); if the total is still 0, the size of
        // the file takes its place.
        const qint64 total = GetDownloadTotal(message);
        return FormatWeight(GetDownloadProgress(message), total < 1 ? size : total);
    }
    case FileExtensionRole:
        return QFileInfo(GetFileName(message)).suffix();
    case IsDownloadedRole:
        // An own file still being sent is here already.
        return !IsTransferComplete(message) || IsDownloaded(message);
    case IsDownloadingRole:
        return downloading;
    case DownloadProgressRole: {
        const qint64 total = GetDownloadTotal(message);
        // A total of 0 would divide by zero, so progress stays 0.0 until the total is known. After
        // that, 250 of 1000 gives 0.25; the casts keep the division from being cut down to a whole
        // number.
        if (!downloading || total <= 0)
            return 0.0;
        return double(GetDownloadProgress(message)) / double(total);
    }
    case SectionRole:
        return FormatSection(GetMessageDateTime(message).date(), Language());
    default:
        return {};
    }
}

void SharedFilesModel::HandleItem(const MessageListItemPtr &item)
{
    const auto &message = item->Message();
    if (!message)
        return;
    // Checked before the path, so a click during a download stops it and does not start a second
    // one.
    if (IsDownloading(message)) {
        message->CancelDownload();
        return;
    }
    const QString path = GetFilePath(message);
    // A stored path is not enough: the file may have been moved or deleted since. In that case the
    // click downloads it again.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // The client's own download action goes first; the message's plain download serves when
        // none is set.
        if (Environment().download)
            Environment().download(message);
        else
            message->Download();
        return;
    }
    // A received program is never started from the chat; the file manager shows it.
    if (!IsOutgoing(message) && IsExecutableFile(path)) {
        if (Environment().showFile)
            Environment().showFile(path);
        // Leaves even when no showFile action is set, so that a received program cannot fall
        // through to openFile below.
        return;
    }
    if (Environment().openFile)
        Environment().openFile(path);
}

// The first two signals belong to files alone; the links model follows the same insert, update and
// remove signals with its own pair for received pages. A connection added here must also go into
// the returned list, or the caller will not know of it.
QList<QMetaObject::Connection> SharedFilesModel::ConnectConversation(
    ks::chat::IConversation *conversation)
{
    using C = ks::chat::IConversation;
    return {
        connect(conversation, &C::filesReceived, this, &SharedFilesModel::onMessagesReceived),
        connect(conversation, &C::filesReceiveFailed, this,
            &SharedFilesModel::onMessagesReceivedFailed),
        connect(conversation, &C::afterInsertMessage, this, &SharedFilesModel::onMessageAdded),
        connect(conversation, &C::messageUpdated, this, &SharedFilesModel::onMessageUpdated),
        connect(conversation, &C::afterRemoveMessage, this, &SharedFilesModel::onMessageRemoved),
    };
}

// The slot finds its row through sender(), so it has to be connected to the item itself and not
// through a lambda.
void SharedFilesModel::FollowItem(MessageListItem *item)
{
    connect(item, &MessageListItem::downloadStatusChanged, this,
        &SharedFilesModel::onItemDownloadStatusChanged);
}

ks::chat::IMessagePtrList SharedFilesModel::ReceivedMessages() const
{
    return conversation() ? conversation()->GetSharedFiles() : ks::chat::IMessagePtrList();
}

// The false flag picks the files of the conversation's shared data, here and in the reset and page
// requests below; the links model passes true in the same calls.
void SharedFilesModel::ApplyFoundMessages(const ks::chat::IMessagePtrList &messages)
{
    if (conversation())
        conversation()->AddFoundShared(messages, false);
}

void SharedFilesModel::ResetReceived()
{
    if (conversation())
        conversation()->ResetShared(false);
}

void SharedFilesModel::RequestPage(const QString &fromSid)
{
    if (!conversation())
        return;
    // A page already on its way answers for this one too.
    conversation()->RequestSharedPage(false, fromSid, kPageSize);
}

bool SharedFilesModel::AcceptsMessage(const ks::chat::IMessagePtr &message) const
{
    return HasAttachment(message);
}

// Files are filtered by name only; the message's text plays no part.
bool SharedFilesModel::MatchesFilter(const ks::chat::IMessagePtr &message) const
{
    return MatchesText(filter(), GetFileName(message));
}

QStringList SharedFilesModel::SearchTypes() const
{
    return { QStringLiteral("file"), QStringLiteral("video"), QStringLiteral("image"),
        QStringLiteral("voice") };
}

// Handles only messages that leave the list. Other updates emit nothing here, as download progress
// arrives through the item's own signal.
void SharedFilesModel::onMessageUpdated(int row, const ks::chat::IMessagePtr &message)
{
    if (message && (message->IsDeleted() || !IsSelectable(message)))
        onMessageRemoved(row, message);
}

void SharedFilesModel::onItemDownloadStatusChanged()
{
    // The sender may no longer be among the rows, in which case the index is negative and nothing
    // is emitted. The file type is among the roles because it depends on whether the message has a
    // preview.
    const int row = IndexOfItem(sender());
    if (row >= 0)
        EmitRowChanged(row,
            { FileTypeRole, WeightRole, IsDownloadedRole, IsDownloadingRole,
                DownloadProgressRole });
}

} // namespace Models
