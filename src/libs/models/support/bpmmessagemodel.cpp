/*
 * Presents one support ticket as a flat list of messages and sends the user's comments, files and
 * reports to it. A ticket enters by request through setTicketId or by event through
 * handleTicketUpdated; prepareMessages turns it into display rows, then setTicket replaces the
 * list or updateTicket merges into it. A new ticket starts from a category: addComment sends it,
 * and completeNewTicket takes over when the matching event arrives. Surroundings such as dialogs,
 * notices and folders are reached through m_environment. Downloads are left to BpmDownloads and
 * report packing to BpmReportArchive, and both answer by signal.
 */
#include "models/support/bpmmessagemodel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QFileDialog>

#include <algorithm>

#include "common/shell/shell.h"
#include "common/tools/datewatcher.h"
#include "kschat/iprofile.h"
#include "ksgui/app/application.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/glue/facade.h"
#include "models/glue/uiglue.h"
#include "models/messages/messagelistitem.h"
#include "models/support/bpmdownloads.h"
#include "models/support/bpmreportarchive.h"
#include "models/support/bpmticketmodel.h"
#include "models/utils/datetext.h"
#include "settings/profilesettings/profilesettings.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

namespace Models {

namespace {

constexpr int SupportTicketsFeature = 9;

QString bpmToHtml(const QString &text)
{
    return MessageListItem::MessageTextToHtml(text, {}, {}, QColor(0x2f, 0x80, 0xed));
}

// Compares the name alone, so callers also require the row to be outgoing before treating the file
// as a report.
bool isBpmReportFile(const ChatApi::BpmFile &file)
{
    return file.filename == BpmReportArchive::FileName;
}

} // namespace

QString BpmMessageModel::supportHtmlToText(const QString &message)
{
    // Text that does not look like markup is returned untouched. Markup is rendered and read back:
    // "<p>Hi<br>there</p>" gives "Hi" and "there" on two lines.
    if (!Qt::mightBeRichText(message))
        return message;
    QTextDocument document;
    // Set before setHtml, because a default style sheet does not affect content already in the
    // document. pre-wrap keeps runs of spaces and line breaks that HTML would collapse.
    document.setDefaultStyleSheet(QStringLiteral("* { white-space: pre-wrap; }"));
    document.setHtml(message);
    return document.toPlainText();
}

// Builds the hooks used in the running application. The lambdas look their services up when
// called, so the model can be created before a session, profile or UI exists; several then fall
// back to an empty value.
BpmMessageModel::Environment BpmMessageModel::Environment::client()
{
    Environment environment;
    environment.userId = [] {
        return ks::gui::history::GetProfileUserId(Glue::Facade::chatSession());
    };
    environment.supportEnabled = [] {
        const ks::chat::IProfilePtr profile =
            ks::gui::history::GetProfile(Glue::Facade::chatSession());
        return profile && profile->HasFeature(SupportTicketsFeature);
    };
    environment.visibleTicket = [] {
        Glue::UiGlue *glue = Glue::UiGlue::instance();
        return glue ? glue->visibleBpmTicket() : QString();
    };
    environment.showTicketNotice = [](const QString &title, const QString &text,
                                       const QString &ticketId, const QString &number) {
        Glue::Facade::showInfoNotice(title, text, [ticketId, number] {
            if (Glue::UiGlue *glue = Glue::UiGlue::instance())
                glue->openBpmTicket(ticketId, number);
        });
    };
    environment.showError = [](const QString &text) {
        Glue::Facade::showErrorNotice(text, QString());
    };
    environment.downloadFolder = [] {
        ProfileSettings *settings = Glue::Facade::profileSettings();
        return settings ? settings->downloadFolder() : QString();
    };
    environment.dataFolder = [] { return common::app::Application::dataPath(); };
    environment.openFile = [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    environment.showFile = [](const QString &path) { common::Shell::ShowFile(path); };
    // An empty result covers both a cancelled dialog and a file above the limit. A file of exactly
    // the limit is accepted.
    environment.selectFile = [](qint64 limit) {
        const QString path = QFileDialog::getOpenFileName(nullptr);
        const QFileInfo info(path);
        return info.isFile() && info.size() <= limit ? path : QString();
    };
    environment.section = [](const QDate &date) {
        return ks::gui::history::GetDateSectionText(date);
    };
    return environment;
}

void BpmMessageModel::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The hook may outlive the context, so it holds a guarded pointer and falls back to the
    // default locale once the context is gone.
    const QPointer<ModelContext> held(context);
    m_environment.tooltip = [held](const QDateTime &when) {
        return dateTimeTooltip(when, held ? held->locale() : QLocale());
    };
}

BpmMessageModel::BpmMessageModel(QObject *parent)
    : BpmMessageModel(Environment::client(), parent)
{
}

// Connects the model to its environment, downloads, report archive and application signals. The
// hooks are copied into m_downloads here, so a later change to those members of m_environment
// would not reach it.
BpmMessageModel::BpmMessageModel(Environment environment, QObject *parent)
    : AbstractChatApiModel(parent)
    , m_environment(std::move(environment))
    , m_report(new BpmReportArchive(this))
{
    setCanFetchMore(false);
    BpmDownloads::Hooks hooks;
    hooks.downloadFolder = m_environment.downloadFolder;
    // Asked for at the time of use, since the client can change during the model's life. Without
    // one, activate returns at once.
    hooks.network = [this]() -> QNetworkAccessManager * {
        ChatApi::Client *current = client();
        return current && current->environment() ? current->environment()->networkAccessManager()
                                                 : nullptr;
    };
    hooks.authorization = [this](const QUrl &url) {
        // The account's credentials go to the service's own host only.
        return hasApi() ? api()->basicAuthorizationFor(url) : QString();
    };
    hooks.showError = m_environment.showError;
    hooks.openFile = m_environment.openFile;
    hooks.showFile = m_environment.showFile;
    m_downloads = new BpmDownloads(std::move(hooks), this);
    connect(m_downloads, &BpmDownloads::changed, this, &BpmMessageModel::downloadChanged);
    connect(m_report, &BpmReportArchive::ready, this, &BpmMessageModel::sendArchive);

    // Counts resets in progress, whoever began them. clear reads the count to avoid starting a
    // reset inside another.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++m_resets; });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { --m_resets; });
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::unregistered, this, &BpmMessageModel::clear);
        connect(facade, &Glue::Facade::userChanged, this, [this] {
            // Which side a row is on depends on the user id, so a change of user alters the role
            // although the rows stay the same.
            if (!m_ticket.comments.isEmpty())
                emit dataChanged(index(0), index(rowCount() - 1), { OutgoingRole });
        });
    }
    const QSharedPointer<tools::DateWatcher> watcher = tools::DateWatcher::GetDateWatcher();
    connect(watcher.data(), &tools::DateWatcher::currentDateChanged, this,
        &BpmMessageModel::updateModelDate);
    connect(watcher.data(), &tools::DateWatcher::currentTimeZoneChanged, this,
        &BpmMessageModel::updateModelDate);
    connect(this, &AbstractChatApiModel::clientChanged, this, &BpmMessageModel::subscribe);
}

BpmMessageModel::~BpmMessageModel()
{
    delete m_pasted;
}

int BpmMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ticket.comments.size());
}

QVariant BpmMessageModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that are invalid, out of range or have a parent, so at() below is within
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::BpmMessage &row = m_ticket.comments.at(index.row());
    // Time, tooltip and section all derive from local time. At UTC+3 a message of 21:30 UTC shows
    // 00:30 and falls into the next day's section.
    const QDateTime when = row.createdDate.toLocalTime();
    switch (role) {
    case IdentifierRole:
        return row.commentId;
    case TextRole:
        return row.displayText;
    case OutgoingRole:
        return isOutgoing(row);
    case TimeRole:
        return when.toString(QStringLiteral("HH:mm"));
    case TimeTooltipRole:
        return m_environment.tooltip ? m_environment.tooltip(when)
                                     : dateTimeTooltip(when, QLocale());
    case SectionRole:
        return m_environment.section ? m_environment.section(when.date())
                                     : when.date().toString(QStringLiteral("dd.MM.yyyy"));
    case TypeRole:
        // The presence of attachments decides the row's kind. updateTicket relies on the same test
        // when it chooses between changing a row and rebuilding it.
        return row.attachments.isEmpty() ? QStringLiteral("text") : QStringLiteral("file");
    case FilesRole: {
        const bool outgoing = isOutgoing(row);
        return m_downloads->files(row, [outgoing](const ChatApi::BpmFile &file) {
            return outgoing && isBpmReportFile(file) ? tr("Отчёт об ошибке") : file.filename;
        });
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> BpmMessageModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { TextRole, "text" }, { OutgoingRole, "outgoing" },
        { TimeRole, "time" }, { TimeTooltipRole, "timeTooltip" }, { SectionRole, "section" },
        { TypeRole, "type" }, { FilesRole, "files" } };
}

// The precondition for the api() calls in this class; callers test it first.
bool BpmMessageModel::clientReady() const
{
    return client() && client()->isReady() && hasApi();
}

bool BpmMessageModel::isOutgoing(const ChatApi::BpmMessage &row) const
{
    const QString user = m_environment.userId ? m_environment.userId() : QString();
    // Without this check an empty user id would match rows whose author ids are empty too, and
    // these would appear as the user's own.
    if (user.isEmpty())
        return false;
    return user == row.createdBy.memberId || user == row.createdBy.abonentId;
}

void BpmMessageModel::showError(const QString &text) const
{
    if (m_environment.showError)
        m_environment.showError(text);
}

// Switches to another ticket and requests its data. An empty id only clears the selection and
// sends nothing.
void BpmMessageModel::setTicketId(const QString &id)
{
    if (m_ticketId == id)
        return;
    m_ticketId = id;
    emit ticketIdChanged();
    if (!clientReady() || m_ticketId.isEmpty())
        return;
    QPointer<BpmMessageModel> self(this);
    // The id is captured to compare on arrival: if the user opens A and then B, a late reply for A
    // finds m_ticketId equal to B and is dropped.
    const QString asked = m_ticketId;
    api()
        ->getTicketInfo(asked)
        .then([self, asked](const ChatApi::Payload<ChatApi::BpmExtendedTicket> &reply) {
            // A reply for a ticket the user has left is not shown.
            if (self && self->m_ticketId == asked)
                self->setTicket(reply.data, true);
        })
        .fail([self] {
            if (self)
                self->showError(tr("Не удалось загрузить данные обращения"));
        });
}

void BpmMessageModel::setCategoryId(const QString &id)
{
    if (m_categoryId == id)
        return;
    m_categoryId = id;
    // Choosing a category arms the report for the ticket about to be created, and clearing it
    // disarms it. completeNewTicket sends the report only if m_attachReport is set as well.
    m_reportAfterCreation = !m_categoryId.isEmpty();
    emit categoryIdChanged();
}

void BpmMessageModel::setAllowWrite(bool allow)
{
    if (m_allowWrite == allow)
        return;
    m_allowWrite = allow;
    emit allowWriteChanged();
}

void BpmMessageModel::setAttachReport(bool attach)
{
    if (m_attachReport == attach)
        return;
    m_attachReport = attach;
    emit attachReportChanged();
}

void BpmMessageModel::setIsMain(bool isMain)
{
    if (m_isMain == isMain)
        return;
    m_isMain = isMain;
    emit isMainChanged();
}

// Extracts the user's words from the ticket's opening message: the part after the first colon, up
// to the signature block. "Topic: no sound\n\nФИО: ..." gives "no sound". A message without a
// colon is returned as it is.
QString BpmMessageModel::requestText(const QString &message)
{
    const int colon = message.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return message;
    QString text = message.mid(colon + 1);
    const int signature = text.indexOf(QStringLiteral("\n\nФИО:"));
    if (signature >= 0)
        text.truncate(signature);
    return text.trimmed();
}

// Turns raw ticket data into rows. The ticket's own message becomes a row without a comment id,
// the rows are sorted by date, and displayText is filled in. setTicket and updateTicket both go
// through here, so held and incoming rows are compared in the same form.
void BpmMessageModel::prepareMessages(ChatApi::BpmExtendedTicket &ticket) const
{
    ChatApi::BpmMessage request;
    request.message = requestText(ticket.message);
    request.createdDate = ticket.createdDate;
    request.createdBy = ticket.createdBy;
    ticket.comments.insert(0, request);
    std::sort(ticket.comments.begin(), ticket.comments.end(),
        [](const ChatApi::BpmMessage &a, const ChatApi::BpmMessage &b) {
            return a.createdDate < b.createdDate;
        });
    for (ChatApi::BpmMessage &row : ticket.comments) {
        if (row.message.isEmpty()) {
            row.displayText.clear();
            continue;
        }
        // The user's own text is left as typed, so tags written in it are not interpreted as
        // markup.
        const bool outgoing = isOutgoing(row);
        // The support desk writes HTML; only its text is shown.
        if (!outgoing)
            row.message = supportHtmlToText(row.message);
        row.displayText = bpmToHtml(row.message);
        // The files role already shows a label for a lone report, so the row's text would only
        // repeat it.
        if (outgoing && row.attachments.size() == 1 && isBpmReportFile(row.attachments.first()))
            row.displayText.clear();
    }
}

// Replaces the whole list. Use updateTicket for changes to the ticket on display, which keeps the
// view's rows in place.
void BpmMessageModel::setTicket(const ChatApi::BpmExtendedTicket &ticket, bool markViewed)
{
    setAllowWrite(BpmTicketModel::isOpen(ticket));
    beginResetModel();
    m_ticket = ticket;
    prepareMessages(m_ticket);
    // Inside the reset, so that the view's first read of the rows already finds existing files
    // marked as downloaded.
    m_downloads->restore(m_ticket.comments);
    endResetModel();
    // Entries may have been dropped for files that are gone, so the files role is announced again.
    m_downloads->refresh(m_ticket.comments);
    if (!m_ticket.comments.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), { FilesRole });
    // Comes last because it reads the id and the viewed mark from the newly stored ticket.
    if (markViewed)
        markTicketViewed();
}

// Returns -1 for a comment that is not held: updateTicket then inserts a row, and downloadChanged
// does nothing.
int BpmMessageModel::rowOfMessage(const QString &commentId) const
{
    for (int row = 0; row < m_ticket.comments.size(); ++row) {
        if (m_ticket.comments.at(row).commentId == commentId)
            return row;
    }
    return -1;
}

// Merges an update by comment id: unchanged rows are skipped, changed ones replaced and new ones
// inserted by date. Held rows absent from the update stay, which keeps local messages on screen.
void BpmMessageModel::updateTicket(const ChatApi::BpmExtendedTicket &ticket)
{
    ChatApi::BpmExtendedTicket copy = ticket;
    prepareMessages(copy);
    m_ticket.viewed = copy.viewed;
    for (const ChatApi::BpmMessage &incoming : std::as_const(copy.comments)) {
        const int row = rowOfMessage(incoming.commentId);
        if (row >= 0) {
            ChatApi::BpmMessage &held = m_ticket.comments[row];
            if (held == incoming)
                continue;
            // A row that keeps its kind is changed in place. The empty role list means that any
            // role may have changed.
            if (held.attachments.isEmpty() == incoming.attachments.isEmpty()) {
                held = incoming;
                emit dataChanged(index(row), index(row), {});
                continue;
            }
            // A row that changes its kind is built anew by the view.
            beginRemoveRows({}, row, row);
            m_ticket.comments.removeAt(row);
            endRemoveRows();
            beginInsertRows({}, row, row);
            m_ticket.comments.insert(row, incoming);
            endInsertRows();
            continue;
        }
        // Local rows at the end break the order, so the first later row is searched for.
        int place = int(m_ticket.comments.size());
        // With rows at 10:00, 10:05 and a local one at 10:20, a comment of 10:10 goes to place 2,
        // before the local row. Equal dates do not count as later, so a newcomer goes after them.
        for (int i = 0; i < m_ticket.comments.size(); ++i) {
            if (m_ticket.comments.at(i).createdDate > incoming.createdDate) {
                place = i;
                break;
            }
        }
        beginInsertRows({}, place, place);
        m_ticket.comments.insert(place, incoming);
        endInsertRows();
    }
    m_downloads->refresh(m_ticket.comments);
    if (!m_ticket.comments.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), { FilesRole });
}

void BpmMessageModel::subscribe(ChatApi::Client *client)
{
    if (!client)
        return;
    client->subscribe(this, { ChatApi::BpmTicketUpdated::Code },
        [this](ChatApi::Event *event) { handleTicketUpdated(event); });
}

// Routes a ticket event to the first match: the ticket being created, the ticket on display, or a
// notice about some other ticket.
void BpmMessageModel::handleTicketUpdated(ChatApi::Event *event)
{
    if (event->type() != ChatApi::BpmTicketUpdated::Code)
        return;
    const ChatApi::BpmExtendedTicket &ticket =
        static_cast<ChatApi::BpmTicketUpdated *>(event)->ticket();
    if (m_awaitingNewTicket) {
        // An older ticket changing meanwhile, or somebody else's, is not the new one.
        ChatApi::BpmMessage author;
        // isOutgoing judges a message, so the ticket's author is placed in an empty one to reuse
        // the same test.
        author.createdBy = ticket.createdBy;
        // All three must hold: the ticket was not listed when the request was sent, it has the
        // chosen category, and the current user created it. An event that fails here is handled as
        // an ordinary update.
        if (!m_listedBefore.contains(ticket.ticketId) && ticket.categoryId == m_categoryId &&
            isOutgoing(author)) {
            completeNewTicket(ticket);
            return;
        }
    }
    if (!m_ticketId.isEmpty() && ticket.ticketId == m_ticketId) {
        updateTicket(ticket);
        return;
    }
    const QString visible = m_environment.visibleTicket ? m_environment.visibleTicket() : QString();
    const bool enabled = m_environment.supportEnabled && m_environment.supportEnabled();
    // Only a model marked as main shows notices, so several models receiving the same event do not
    // repeat it. The ticket currently visible needs none.
    if (m_isMain && ticket.ticketId != visible && enabled && m_environment.showTicketNotice)
        m_environment.showTicketNotice(tr("Техническая поддержка"),
            tr("Пришло обновление по заявке %1").arg(ticket.number), ticket.ticketId,
            ticket.number);
}

// Turns the local conversation into the created ticket: rows are joined and reset, a thank-you
// message is appended, and an armed report is packed.
void BpmMessageModel::completeNewTicket(const ChatApi::BpmExtendedTicket &ticket)
{
    ChatApi::BpmExtendedTicket made = ticket;
    // The questions and answers of the category choice stay above the ticket's own rows.
    made.comments = m_ticket.comments + ticket.comments;
    setTicket(made, false);
    // Assigned directly, because setTicketId would request the ticket again and its reply would
    // replace the joined rows.
    m_ticketId = ticket.ticketId;
    m_awaitingNewTicket = false;
    // Must follow setTicket, which replaces the list this message is appended to.
    addFakeMessage(tr("Спасибо за ваше обращение. Ваша заявка %1 создана. Наша служба поддержки "
                      "проверит заявку и постарается ответить максимально быстро.")
                       .arg(ticket.number),
        false);
    emit ticketNumberChanged(ticket.number);
    if (m_reportAfterCreation) {
        // Cleared before the report is considered, so one creation leads to at most one automatic
        // report.
        m_reportAfterCreation = false;
        // The user's data leaves the machine only when the user asked for it.
        if (m_attachReport && clientReady() && !m_ticketId.isEmpty())
            createLogArchive();
    }
}

void BpmMessageModel::addComment(const QString &comment)
{
    addComment(comment, QString());
}

// With a ticket open this adds a comment to it; with only a category chosen it creates a ticket
// from the text. With neither, or without a ready client, nothing is sent.
void BpmMessageModel::addComment(const QString &comment, const QString &subject)
{
    if (!clientReady() || (m_ticketId.isEmpty() && m_categoryId.isEmpty()))
        return;
    QPointer<BpmMessageModel> self(this);
    if (m_ticketId.isEmpty()) {
        // Both members are set before sending, so they are in place when the event comes. No
        // success handler is needed here: the new ticket arrives in handleTicketUpdated.
        m_awaitingNewTicket = true;
        m_listedBefore = BpmTicketModel::listedTickets();
        api()->sendTicketMessage(m_categoryId, subject, comment).fail([self] {
            if (!self)
                return;
            // A failed request must end the wait, or a later ticket of the same category could be
            // taken for this one.
            self->m_awaitingNewTicket = false;
            self->m_reportAfterCreation = false;
            self->showError(tr("Не удалось отправить обращение"));
        });
        return;
    }
    // No row is added here; the comment appears when an update of the ticket brings it.
    api()->addTicketComment(m_ticketId, comment, QString()).fail([self] {
        if (self)
            self->showError(tr("Не удалось отправить комментарий"));
    });
}

// Appends a message that exists only in this list. It has no comment id and does not pass through
// prepareMessages, so displayText is filled in here.
void BpmMessageModel::addFakeMessage(const QString &message, bool outgoing)
{
    ChatApi::BpmMessage row;
    row.message = message;
    row.createdDate = QDateTime::currentDateTime();
    // One of the two ids isOutgoing compares, which is what puts the row on the user's side.
    if (outgoing && m_environment.userId)
        row.createdBy.abonentId = m_environment.userId();
    row.displayText = bpmToHtml(message);
    const int at = rowCount();
    beginInsertRows({}, at, at);
    m_ticket.comments.append(row);
    endInsertRows();
}

void BpmMessageModel::sendFile(const QString &comment)
{
    // The checks follow the dialog because the ticket or the connection may change while it is
    // open.
    const QString path = m_environment.selectFile ? m_environment.selectFile(FileLimit) : QString();
    if (path.isEmpty() || !clientReady() || m_ticketId.isEmpty())
        return;
    api()->addTicketComment(m_ticketId, comment, path);
}

// A single file carries the comment with it. Several files go as separate comments without text,
// followed by the text: three files and a comment make four calls.
void BpmMessageModel::sendFiles(const QList<QUrl> &files, const QString &comment)
{
    if (!clientReady() || m_ticketId.isEmpty())
        return;
    if (files.size() == 1) {
        api()->addTicketComment(m_ticketId, comment, files.first().toLocalFile());
        return;
    }
    for (const QUrl &file : files)
        api()->addTicketComment(m_ticketId, QString(), file.toLocalFile());
    if (!comment.isEmpty())
        api()->addTicketComment(m_ticketId, comment, QString());
}

void BpmMessageModel::sendReport()
{
    if (clientReady() && !m_ticketId.isEmpty())
        createLogArchive();
}

void BpmMessageModel::markTicketViewed()
{
    // Skipped when the held ticket is already marked viewed, which avoids a needless request.
    if (clientReady() && !m_ticket.ticketId.isEmpty() && !m_ticket.viewed)
        api()->setTicketViewed(m_ticket.ticketId);
}

void BpmMessageModel::downloadFile(int index, int subIndex, bool iconClicked)
{
    if (index < 0 || index >= rowCount())
        return;
    const ChatApi::BpmMessage &row = m_ticket.comments.at(index);
    if (subIndex < 0 || subIndex >= row.attachments.size())
        return;
    m_downloads->activate(row.commentId, subIndex, row.attachments.at(subIndex), iconClicked);
}

// subIndex needs no check here, since show ignores an attachment that has no state.
void BpmMessageModel::showFile(int index, int subIndex)
{
    if (index < 0 || index >= rowCount())
        return;
    m_downloads->show(m_ticket.comments.at(index).commentId, subIndex);
}

void BpmMessageModel::downloadChanged(const QString &commentId, bool progressOnly)
{
    const int row = rowOfMessage(commentId);
    if (row < 0)
        return;
    // Progress ticks are frequent, so they name the files role alone and the view can leave the
    // rest of the row. Otherwise the empty list announces all roles.
    emit dataChanged(
        index(row), index(row), progressOnly ? QList<int> { FilesRole } : QList<int>());
}

// All or nothing: one remote address, folder or file above FileLimit rejects the whole list. A
// file of exactly FileLimit passes.
bool BpmMessageModel::validateDrop(const QList<QUrl> &urls) const
{
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        if (!url.isLocalFile() || !info.isFile() || info.size() > FileLimit)
            return false;
    }
    return true;
}

void BpmMessageModel::drop(const QList<QUrl> &urls)
{
    if (validateDrop(urls))
        emit showSendFilesDialog(urls, false);
}

// Offers the clipboard's files or image for sending. Returns false when it holds nothing usable of
// either kind.
bool BpmMessageModel::paste()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return false;
    // Addresses win over image data, so a copied picture file is sent as that file rather than
    // encoded anew.
    if (!mime->hasImage() || mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        const bool anyLocal = std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) {
            return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
        });
        // validateDrop accepts an empty list, so anyLocal is what turns away a clipboard without
        // addresses.
        if (!anyLocal || !validateDrop(urls))
            return false;
        emit showSendFilesDialog(urls, false);
        return true;
    }
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return false;
    delete m_pasted;
    // Unique and readable by the user only; it goes with the next paste or the model.
    m_pasted = new ks::gui::history::TemporaryImageFile(QStringLiteral("png"), this);
    if (m_pasted->Open() && image.save(&m_pasted->File(), "PNG")) {
        // Closed before the dialog learns the path, so the image is fully written when it is read.
        // The flag is true only for a pasted image; files pass false.
        m_pasted->close();
        emit showSendFilesDialog({ QUrl::fromLocalFile(m_pasted->fileName()) }, true);
    }
    return true;
}

bool BpmMessageModel::isReportPacking() const
{
    return m_report->isPacking();
}

// One report is packed at a time; a request during packing is ignored. The ticket id travels
// through the archive and returns in sendArchive, so switching tickets meanwhile does not redirect
// the report.
void BpmMessageModel::createLogArchive()
{
    const QString data = m_environment.dataFolder ? m_environment.dataFolder() : QString();
    if (m_report->isPacking() || data.isEmpty())
        return;
    m_report->start(m_ticketId, data);
}

void BpmMessageModel::sendArchive(const QString &ticketId, const QString &archivePath)
{
    // Each upload carries its own folder and ticket, so a second report never loses its own.
    if (!clientReady() || ticketId.isEmpty()) {
        BpmReportArchive::discard(archivePath);
        return;
    }
    // The archive is discarded after success and failure alike. The lambda captures the path and
    // not the model, so the cleanup also works once the model is gone.
    api()->addTicketComment(ticketId, tr("Отчёт об ошибке"), archivePath).finally([archivePath] {
        BpmReportArchive::discard(archivePath);
    });
}

// Returns the model to its empty state, for example when the session is unregistered. If a reset
// is already running, only the ticket data is dropped and the rest stays as it is.
void BpmMessageModel::clear()
{
    if (m_resets > 0) {
        // Inside the base's own reset: only the rows go.
        m_ticket = {};
        return;
    }
    beginResetModel();
    m_ticket = {};
    m_awaitingNewTicket = false;
    m_reportAfterCreation = false;
    setCategoryId(QString());
    m_reportAfterCreation = false;
    // An empty id announces the change without requesting anything.
    setTicketId(QString());
    // Aborting runs finish, which reports through downloadChanged. The rows are already gone, so
    // no row is found and no dataChanged is sent in the middle of the reset.
    m_downloads->abortAll();
    setAllowWrite(false);
    endResetModel();
}

void BpmMessageModel::updateModelDate()
{
    if (!m_ticket.comments.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), { TimeRole, TimeTooltipRole });
}

} // namespace Models
