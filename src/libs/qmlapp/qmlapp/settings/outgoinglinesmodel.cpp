/*
 * Builds a filterable list of outgoing lines from the profile and marks the one the card reports
 * as current. populate() attaches to the profile, whose changes run setLines(); that rebuilds
 * m_all, and applyFilter() copies the matches to m_shown, which is what row numbers refer to. A
 * choice is handed to m_switch as a request and is not stored here, so each read of the current
 * line goes back to the card.
 */
#include "qmlapp/settings/outgoinglinesmodel.h"

#include <algorithm>

#include "kschat/ipbxinfo.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "models/glue/facade.h"

namespace QmlApp {

namespace {

// The two identifiers share a field with real line numbers, so they must never equal a number.
const QString kNoLine = QStringLiteral("noline");
const QString kAddNumber = QStringLiteral("addnumber");
const QString kSeparator = QStringLiteral("separator");
const QString kSipRegion = QStringLiteral("sip-uac");
// Counts the comment alone; with the space and brackets it adds at most 42 characters to the main
// text.
constexpr int kCommentLimit = 39;

bool isOwnEntry(const QString &identifier)
{
    return identifier == kNoLine || identifier == kAddNumber;
}

} // namespace

OutgoingLinesModel::OutgoingLinesModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void OutgoingLinesModel::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

OutgoingLinesModel::OutgoingLinesModel(const ClientContext *context, QObject *parent)
    : AbstractDataModel(parent)
    , m_context(context)
{
    attach();
}

// Meant to run once per object, since a second run would double every connection. It doesn't fill
// the list: that waits for a facade signal or a call of populate().
void OutgoingLinesModel::attach()
{
    setCanFetchMore(false);
    connect(&m_switch, &Models::OutgoingLineSwitch::lineChanged, this, [this] {
        emit currentIndexChanged();
        // Also the notify signal of currentOutgoingLine and currentOutgoingLineComment, so it is
        // needed here even when linesEnabled itself stays the same.
        emit linesEnabledChanged();
    });
    connect(&m_switch, &Models::OutgoingLineSwitch::pendingChanged, this, [this] {
        emit outgoingLineChangePendingChanged();
        emit linesEnabledChanged();
    });
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::initialized, this, &OutgoingLinesModel::populate);
        connect(facade, &Glue::Facade::userChanged, this, &OutgoingLinesModel::populate);
        // Letting go of the profile matters as much as emptying the list, because a late change
        // signal would run setLines() and fill it again.
        connect(facade, &Glue::Facade::unregistered, this, [this] {
            release();
            reset();
        });
    }
}

OutgoingLinesModel::~OutgoingLinesModel() = default;

int OutgoingLinesModel::rowCount(const QModelIndex &) const
{
    return int(m_shown.size());
}

// Trims before cutting, so outer spaces don't use up the limit: "101" with "  Sales " gives "101
// (Sales)", and with a blank comment just "101".
QString OutgoingLinesModel::displayText(const QString &main, const QString &comment)
{
    if (isOwnEntry(main))
        return comment;
    const QString cut = comment.trimmed().left(kCommentLimit);
    return cut.isEmpty() ? main : main + QStringLiteral(" (") + cut + QLatin1Char(')');
}

QString OutgoingLinesModel::shownName(const Line &line)
{
    return line.kind == kSipRegion ? line.name : line.number;
}

QVariant OutgoingLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_shown.size())
        return {};
    const Entry &entry = m_shown.at(index.row());
    switch (role) {
    case NameRole:
        // Own entries are told apart by identifier here because shownName() gives an empty text
        // for them, which displayText() would not recognise.
        return isOwnEntry(entry.identifier)
            ? entry.line.comment
            : displayText(shownName(entry.line), entry.line.comment);
    case SectionRole:
    case RegionRole:
        return entry.line.region;
    case NumberRole:
        return entry.line.number;
    case CommentRole:
        return entry.line.comment;
    case IdentifierRole:
        return entry.identifier;
    default:
        return {};
    }
}

QHash<int, QByteArray> OutgoingLinesModel::roleNames() const
{
    return { { NameRole, "name" }, { SectionRole, "section" }, { NumberRole, "number" },
        { CommentRole, "comment" }, { RegionRole, "region" }, { IdentifierRole, "identifier" } };
}

QSharedPointer<ks::chat::IProfile> OutgoingLinesModel::currentProfile() const
{
    const ks::chat::ISessionPtr session = m_context->chatSession();
    return session ? session->GetProfile() : nullptr;
}

// True with an empty line means that the card reports no outgoing line, while false means that
// nothing is known. currentIndex() turns the first into the "noline" row and the second into -1.
bool OutgoingLinesModel::readCurrentLine(QString &line) const
{
    // Never cached: the card is the one place the current line lives.
    const ks::chat::IProfilePtr profile = currentProfile();
    const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : nullptr;
    const ks::chat::IPBXInfoPtr pbx = card ? card->GetPbxInfo() : nullptr;
    if (!pbx)
        return false;
    line = pbx->GetOutgoingLine();
    return true;
}

// Searches m_all rather than m_shown, so the current line keeps its texts when the filter hides
// it. The pointer is good only until m_all is next rebuilt or cleared.
const OutgoingLinesModel::Entry *OutgoingLinesModel::entryOf(const QString &number) const
{
    for (const Entry &entry : m_all) {
        // Own entries have an empty number, so an empty search text would match them without this
        // check.
        if (!isOwnEntry(entry.identifier) && entry.line.number == number)
            return &entry;
    }
    return nullptr;
}

// A row of the filtered list: the same line can change its row with each filter, and gives -1 when
// the filter hides it.
int OutgoingLinesModel::currentIndex() const
{
    QString line;
    if (!readCurrentLine(line))
        return -1;
    const QString wanted = line.isEmpty() ? kNoLine : line;
    for (int row = 0; row < m_shown.size(); ++row) {
        if (m_shown.at(row).identifier == wanted)
            return row;
    }
    return -1;
}

void OutgoingLinesModel::setCurrentIndex(int row)
{
    // An out-of-range row such as -1 is ignored, so clearing the selection in a view doesn't clear
    // the line.
    if (row >= 0 && row < m_shown.size())
        SetCurrentIdentifier(m_shown.at(row).identifier);
}

bool OutgoingLinesModel::linesEnabled() const
{
    // Looks at m_all, so a search without matches doesn't disable the box.
    return !m_all.isEmpty() && m_context->outgoingNumberChangeAllowed();
}

QString OutgoingLinesModel::currentOutgoingLine() const
{
    QString line;
    if (!readCurrentLine(line))
        return QString();
    if (line.isEmpty())
        return tr("Не указан номер - Нет исходящей связи");
    const QString prefix = QStringLiteral("sip:");
    // "sip:101" becomes "101"; a line without the prefix stays whole.
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

QString OutgoingLinesModel::currentOutgoingLineComment() const
{
    QString line;
    if (!readCurrentLine(line) || line.isEmpty())
        return QString();
    const Entry *entry = entryOf(line);
    return entry ? entry->line.comment : QString();
}

QString OutgoingLinesModel::currentOutgoingLineDisplayText() const
{
    QString line;
    if (!readCurrentLine(line))
        return QString();
    if (line.isEmpty())
        return tr("Не указан номер - Нет исходящей связи");
    const Entry *entry = entryOf(line);
    // A current line that the profile's list lacks is shown bare, without a comment.
    return entry ? displayText(shownName(entry->line), entry->line.comment) : currentOutgoingLine();
}

void OutgoingLinesModel::release()
{
    // Cuts only the connections to this model; other listeners of the shared profile keep theirs.
    if (m_profile)
        disconnect(m_profile.data(), nullptr, this, nullptr);
    m_profile.reset();
    m_switch.follow(nullptr);
}

void OutgoingLinesModel::clear()
{
    // m_filter stays, so lines loaded later are still filtered by the last search text.
    m_all.clear();
    m_shown.clear();
}

void OutgoingLinesModel::populate()
{
    reset();
    // Releasing before connecting keeps repeated calls on the same profile from piling up
    // connections.
    release();
    const ks::chat::IProfilePtr profile = currentProfile();
    if (!profile)
        return;
    m_profile = profile;
    connect(profile.data(), &ks::chat::IProfile::changed, this, &OutgoingLinesModel::setLines);
    connect(profile.data(), &ks::chat::IProfile::outgoingLinesChanged, this,
        &OutgoingLinesModel::setLines);
    setLines();
    m_switch.follow(profile->GetVCard());
}

void OutgoingLinesModel::setLines()
{
    QList<Line> lines;
    if (m_profile) {
        for (const ks::chat::OutgoingLine &line : m_profile->GetOutgoingLines())
            lines.append({ line.number, line.name, line.comment, line.region,
                Models::OutgoingDialLinesModel::regionOf(line.region) });
    }
    // Sorting comes before the two own entries are added, which keeps them at the end.
    std::sort(lines.begin(), lines.end(), &Models::OutgoingDialLinesModel::lineLessThan);
    m_all.clear();
    for (const Line &line : qAsConst(lines))
        m_all.append({ line, line.number });
    // With no lines the own entries are left out too, so m_all stays empty and linesEnabled()
    // false.
    if (!m_all.isEmpty()) {
        // Matched by their texts only: their number is empty for the search.
        m_all.append({ { QString(), QString(), tr("Не указан номер - Нет исходящей связи"),
                           kSeparator, kSeparator },
            kNoLine });
        m_all.append(
            { { QString(), QString(), tr("Добавить номер"), kSeparator, kSeparator }, kAddNumber });
    }
    applyFilter();
    // Emitted after applyFilter(), because currentIndex() searches the rows just rebuilt.
    emit currentIndexChanged();
    emit linesEnabledChanged();
}

void OutgoingLinesModel::SetFilter(const QString &filter)
{
    // " Ab " and "ab" fold to the same filter, and an unchanged filter returns below without a
    // model reset.
    const QString folded = filter.trimmed().toCaseFolded();
    if (folded == m_filter)
        return;
    m_filter = folded;
    applyFilter();
    emit currentIndexChanged();
}

void OutgoingLinesModel::applyFilter()
{
    beginResetModel();
    m_shown.clear();
    for (const Entry &entry : qAsConst(m_all)) {
        if (Models::OutgoingDialLinesModel::passesFilter(entry.line, m_filter))
            m_shown.append(entry);
    }
    endResetModel();
}

void OutgoingLinesModel::SetCurrentIdentifier(const QString &identifier)
{
    if (m_switch.pending() || !currentProfile())
        return;
    // Not a line but an action: the page is told, and currentIndexChanged makes the view read the
    // index again and return to the real line.
    if (identifier == kAddNumber) {
        emit addNumberPromoClicked();
        emit currentIndexChanged();
        return;
    }
    // The card's value for no line is an empty string, the reverse of the mapping in
    // currentIndex().
    if (m_switch.request(identifier == kNoLine ? QString() : identifier))
        emit currentIndexChanged();
}

} // namespace QmlApp
