#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "kschat/icallshistoryrequest.h"
#include "libks/addressbook/icontact.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace ks::gui::history {
class FileDownloader;
}

namespace Models {

/// The calls with one contact, newest first, kept current by the call history's live
/// changes; a call's recording opens after it is downloaded.
class RecentCallsModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // CallType and CallStatus both name an Unknown: QML reads each through its own enum.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(
        ks::addressbook::IContact *contact READ contact WRITE setContact NOTIFY contactChanged)

public:
    enum class CallType { Outgoing = 0, Incoming = 1, Unknown = 2 };
    Q_ENUM(CallType)
    enum class CallStatus { Finished = 0, Missed = 1, Canceled = 2, Active = 3, Unknown = 4 };
    Q_ENUM(CallStatus)

    enum Role {
        RoomRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        TypeRole,
        StatusRole,
        DurationRole,
        DurationTextRole,
        DateTimeRole,
        RecordRole,
        RecordDownloadableRole,
    };

    /// What the model reads from the rest of the client; every part may be left empty.
    struct Sources
    {
        /// A calls-history request of the chat session over these numbers.
        std::function<ks::chat::ICallsHistoryRequestPtr(const QStringList &numbers)> createRequest;
        /// The signed-in user may listen to call records.
        std::function<bool()> mayListen;
        /// The signed-in user may download call records.
        std::function<bool()> mayDownload;
        /// Where downloaded files go; a recording opens only from there.
        std::function<QString()> downloadFolder;
        /// A downloader that saves a recording as the profile's settings say (asking for a
        /// folder when they want it). Empty: recordings go to downloadFolder unasked.
        std::function<std::unique_ptr<ks::gui::history::FileDownloader>()> createDownloader;
        std::function<bool(const QUrl &url)> openUrl;
        std::function<void(const QString &text)> showError;
    };

    explicit RecentCallsModel(QObject *parent = nullptr);
    explicit RecentCallsModel(Sources sources, QObject *parent = nullptr);
    ~RecentCallsModel() override;

    void setSources(Sources sources) { m_sources = std::move(sources); }
    /// What the calls read of a client context; each part asks it at each use.
    static Sources SourcesOf(ModelContext *context);

    ks::addressbook::IContact *contact() const { return m_contact.data(); }
    /// The numbers the calls of a contact are asked for, without repeats.
    static QStringList numbersOf(const ks::addressbook::IContact *contact);

    int rowCount(const QModelIndex &parent = {}) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

public slots:
    void setContact(ks::addressbook::IContact *contact);
    void downloadAndPlayRecord(int row);
    /// The call history's live changes.
    void addCalls(const ks::chat::IMessagePtrList &calls);
    void removeCalls(const ks::chat::IMessagePtrList &calls);
    void updateCalls(const ks::chat::IMessagePtrList &calls);
    /// The access rights may have changed with the user.
    void onUserChanged();

signals:
    void contactChanged(ks::addressbook::IContact *contact);

protected:
    void clear() override { m_calls.clear(); }

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void update();

private:
    void dropRequest();
    bool belongs(const ks::chat::IMessagePtr &message) const;
    int rowOf(const ks::chat::IMessagePtr &message) const;
    void openRecord(const QString &path);

    Sources m_sources;
    ks::chat::IMessagePtrList m_calls;
    QPointer<ks::addressbook::IContact> m_contact;
    QStringList m_numbers;
    ks::chat::ICallsHistoryRequestPtr m_request;
    /// Saves one recording at a time; asking for another stops the running one.
    std::unique_ptr<ks::gui::history::FileDownloader> m_downloader;
};

} // namespace Models
