#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>

#include <functional>

#include "models/base/abstractchatapimodel.h"
#include "models/base/modelcontext.h"
#include "webapi/apirecords/bpm.h"

namespace ChatApi {
class Event;
}

namespace ks::gui::history {
class TemporaryImageFile;
}

namespace Models {

class BpmDownloads;
class BpmReportArchive;

/// One conversation with the support desk: the messages of an open ticket, or the local
/// questions and answers of a new ticket until the service reports it made. Comments, files,
/// pasted pictures and the error report go to the service; rows come back by its events.
class BpmMessageModel : public Models::AbstractChatApiModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
    Q_PROPERTY(bool allowWrite READ allowWrite WRITE setAllowWrite NOTIFY allowWriteChanged)
    Q_PROPERTY(bool isMain READ isMain WRITE setIsMain NOTIFY isMainChanged)
    /// The user's choice to send the error report with a new ticket; off by default.
    Q_PROPERTY(bool attachReport READ attachReport WRITE setAttachReport NOTIFY attachReportChanged)

public:
    enum Role {
        IdentifierRole = 0,
        TextRole,
        OutgoingRole,
        TimeRole,
        TimeTooltipRole,
        SectionRole,
        TypeRole,
        FilesRole,
    };
    Q_ENUM(Role)

    /// The largest file a comment carries.
    static constexpr qint64 FileLimit = 31457280;

    /// What the model reads of the running client; each part may be replaced (tests do).
    struct Environment
    {
        std::function<QString()> userId;
        std::function<bool()> supportEnabled;
        std::function<QString()> visibleTicket;
        std::function<void(const QString &title, const QString &text, const QString &ticketId,
            const QString &number)>
            showTicketNotice;
        std::function<void(const QString &text)> showError;
        std::function<QString()> downloadFolder;
        std::function<QString()> dataFolder;
        std::function<void(const QString &path)> openFile;
        std::function<void(const QString &path)> showFile;
        std::function<QString(qint64 limit)> selectFile;
        std::function<QString(const QDateTime &)> tooltip;
        std::function<QString(const QDate &)> section;

        /// Reads the application's facade, glue and settings.
        static Environment client();
    };

    explicit BpmMessageModel(QObject *parent = nullptr);
    BpmMessageModel(Environment environment, QObject *parent);
    ~BpmMessageModel() override;

    /// A page's conversation shows its tool tips in the application's locale.
    void attachContext(ModelContext *context) override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString ticketId() const { return m_ticketId; }
    void setTicketId(const QString &id);
    QString categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &id);
    bool allowWrite() const { return m_allowWrite; }
    void setAllowWrite(bool allow);
    bool isMain() const { return m_isMain; }
    void setIsMain(bool isMain);
    bool attachReport() const { return m_attachReport; }
    void setAttachReport(bool attach);

    Q_INVOKABLE void addComment(const QString &comment, const QString &subject);
    Q_INVOKABLE void addComment(const QString &comment);
    Q_INVOKABLE void addFakeMessage(const QString &message, bool outgoing);
    Q_INVOKABLE void sendFile(const QString &comment);
    Q_INVOKABLE void sendFiles(const QList<QUrl> &files, const QString &comment);
    Q_INVOKABLE void sendReport();
    Q_INVOKABLE void markTicketViewed();
    Q_INVOKABLE void downloadFile(int index, int subIndex, bool iconClicked);
    Q_INVOKABLE void showFile(int index, int subIndex);
    Q_INVOKABLE bool validateDrop(const QList<QUrl> &urls) const;
    Q_INVOKABLE void drop(const QList<QUrl> &urls);
    Q_INVOKABLE bool paste();

    /// The first row of that comment id (rows of the model's own match the first such), or -1.
    int rowOfMessage(const QString &commentId) const;
    /// The request text of a ticket as the conversation shows it.
    static QString requestText(const QString &message);
    /// The text of what the support desk writes as HTML (nothing of it is loaded or kept as
    /// markup); a text that is no rich text comes back as it is.
    static QString supportHtmlToText(const QString &message);
    bool isReportPacking() const;

    // The parts a test drives directly.
    void setTicket(const ChatApi::BpmExtendedTicket &ticket, bool markViewed);
    void updateTicket(const ChatApi::BpmExtendedTicket &ticket);

public slots:
    /// Leaves the ticket: no rows, no ticket, no category; running downloads stop.
    void clear() override;

signals:
    void ticketIdChanged();
    void categoryIdChanged();
    void ticketNumberChanged(const QString &number);
    void showSendFilesDialog(const QList<QUrl> &urls, bool needCleanup);
    void isMainChanged();
    void allowWriteChanged();
    void attachReportChanged();

private slots:
    void updateModelDate();

private:
    bool clientReady() const;
    bool isOutgoing(const ChatApi::BpmMessage &row) const;
    void prepareMessages(ChatApi::BpmExtendedTicket &ticket) const;
    void subscribe(ChatApi::Client *client);
    void handleTicketUpdated(ChatApi::Event *event);
    void completeNewTicket(const ChatApi::BpmExtendedTicket &ticket);
    void createLogArchive();
    void sendArchive(const QString &ticketId, const QString &archivePath);
    void showError(const QString &text) const;
    void downloadChanged(const QString &commentId, bool progressOnly);

    Environment m_environment;
    QString m_ticketId;
    QString m_categoryId;
    bool m_allowWrite = false;
    bool m_isMain = false;
    bool m_attachReport = false;
    bool m_awaitingNewTicket = false;
    bool m_reportAfterCreation = false;
    QSet<QString> m_listedBefore; // the tickets listed when a new one was sent
    int m_resets = 0; // resets under way, so that the base's own clear stays silent
    ChatApi::BpmExtendedTicket m_ticket;
    BpmDownloads *m_downloads = nullptr;
    BpmReportArchive *m_report = nullptr;
    QPointer<ks::gui::history::TemporaryImageFile> m_pasted;
};

} // namespace Models
