/*
 * Keeps an editable copy of the PBX phone lines with their order, state, wait time and schedule.
 * populate() binds the model to the profile and its PBX information, and reload() takes in their
 * later changes. Moves, state switches and wait times change m_rows at once and restart
 * m_sendTimer, so a run of edits leaves as one list, while a new schedule is sent immediately;
 * both ways end in sendLines(). While the timer runs, reload() leaves the rows alone. The scheme
 * type is not part of the rows and is written and committed directly.
 */
#include "qmlapp/settings/phonelinesmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include "common/logger/logger.h"
#include "kschat/ipbxinfo.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "models/glue/facade.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

namespace {

const QString kLinesDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kLinesTimeFormat = QStringLiteral("hh:mm");
// The entry type bound to one calendar date, and the only one whose date is converted or shown.
constexpr int kLineItemDate = 4;
constexpr int kRuleDirect = 10;

// Schedule entry types of the PBX against the schedule dialog's rule types.
int ruleTypeOfItem(int type)
{
    // The two numberings order the week differently. Entry types 5 to 11 run from Monday to
    // Sunday, as itemsCaption() shows, while the rule types put Sunday first: 11 becomes 3, and 5
    // to 10 become 4 to 9.
    switch (type) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 11:
        return 3;
    case kLineItemDate:
        return kRuleDirect;
    default:
        if (type >= 5 && type <= 10)
            return type - 1;
        // An unknown type turns into rule 1, which itemTypeOfRule() writes back as 2, so it does
        // not survive an edit of the schedule.
        LOG_DEBUG() << "fromIPBXInfoScheduleType ERROR no known converstion from val " << type
                    << " returning workdays";
        return 1;
    }
}

// The inverse of ruleTypeOfItem() for the known types; a change to one table has to be made in the
// other, or a schedule changes its days when it is read and saved.
int itemTypeOfRule(int rule)
{
    switch (rule) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 11;
    case kRuleDirect:
        return kLineItemDate;
    default:
        if (rule >= 4 && rule <= 9)
            return rule + 1;
        LOG_DEBUG() << "toIPBXInfoScheduleType ERROR no known converstion from val " << rule
                    << " returning invalid";
        return 0;
    }
}

QString lineDisplayName(const QString &name)
{
    const QString prefix = QStringLiteral("sip:");
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

// A stored 0 counts as "not set" and is replaced only for display; the row keeps the 0 and sends
// it until a wait time is chosen.
int shownWaitTime(int seconds)
{
    return seconds == 0 ? PhoneLinesModel::kDefaultWaitTime : seconds;
}

// Both parts must parse. A date without a time gives an invalid QDateTime, which the rest of the
// code takes as an open end.
QDateTime periodEnd(const QString &date, const QString &time)
{
    const QDate day = QDate::fromString(date, kLinesDateFormat);
    const QTime at = QTime::fromString(time, kLinesTimeFormat);
    return day.isValid() && at.isValid() ? QDateTime(day, at) : QDateTime();
}

} // namespace

PhoneLinesModel::PhoneLinesModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void PhoneLinesModel::beginWithContext(const ClientContext *context)
{
    // The context must be in place first, because attach() reads the facade from it.
    m_context = context;
    attach();
}

PhoneLinesModel::PhoneLinesModel(const ClientContext *context, QObject *parent)
    : AbstractDataModel(parent)
    , m_context(context)
{
    attach();
}

// Meant to run once per object, as a second run would double the connections. The rows stay empty
// until a facade signal or a call of populate().
void PhoneLinesModel::attach()
{
    setCanFetchMore(false);
    // Single-shot, so each start() during the wait begins the delay again and one timeout sends
    // all edits made so far.
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(kSendDelayMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &PhoneLinesModel::sendLines);
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::initialized, this, &PhoneLinesModel::populate);
        connect(facade, &Glue::Facade::userChanged, this, &PhoneLinesModel::populate);
        connect(facade, &Glue::Facade::unregistered, this, [this] { reset(); });
    }
}

PhoneLinesModel::~PhoneLinesModel() = default;

int PhoneLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PhoneLinesModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows past the end, so the at() below can't go out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const ks::chat::PhoneLine &line = row.line;
    switch (role) {
    case NameRole:
        return lineDisplayName(line.name);
    case OrderRole:
        return row.order;
    case WaitTimeRole:
        return shownWaitTime(line.waitTime);
    case ScheduledRole:
        // One bound or one entry is enough; a line with a start and no end counts as scheduled.
        return line.since.isValid() || line.till.isValid() || !line.schedule.isEmpty();
    case ActiveRole:
        // Only 1 means active; any other state counts as off throughout this model.
        return line.state == 1;
    case ScheduleRole:
        return QVariant::fromValue(toScheduleData(line));
    case ScheduleStringRole:
        return periodCaption(line);
    case ScheduleItemsStringRole:
        return itemsCaption(line, language());
    default:
        return {};
    }
}

QHash<int, QByteArray> PhoneLinesModel::roleNames() const
{
    return { { NameRole, "name" }, { OrderRole, "order" }, { WaitTimeRole, "waitTime" },
        { ScheduledRole, "scheduled" }, { ActiveRole, "active" }, { ScheduleRole, "schedule" },
        { ScheduleStringRole, "scheduleString" },
        { ScheduleItemsStringRole, "scheduleItemsString" } };
}

QString PhoneLinesModel::language() const
{
    // The interface language, which the application set as the default locale at start.
    return QLocale().name();
}

// Goes through m_profile, not the session, so edits return to the profile the rows were read from.
// Null until populate() has found PBX information.
QSharedPointer<ks::chat::IPBXInfo> PhoneLinesModel::pbxInfo() const
{
    const ks::chat::IVCardPtr card = m_profile ? m_profile->GetVCard() : nullptr;
    return card ? card->GetPbxInfo() : nullptr;
}

// clear() leaves m_currentIndex as it is, so it may point past the end of a shorter list; the
// accessors of the current line check here first.
bool PhoneLinesModel::hasCurrent() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_rows.size();
}

void PhoneLinesModel::clear()
{
    m_rows.clear();
}

void PhoneLinesModel::populate()
{
    reset();
    if (m_profile) {
        disconnect(m_profile.data(), nullptr, this, nullptr);
        // Must come before m_profile is reset, because pbxInfo() finds the object through it.
        if (const auto pbx = pbxInfo())
            disconnect(pbx.data(), nullptr, this, nullptr);
        m_profile.reset();
    }
    // Edits of an earlier profile are not this one's to send.
    m_sendTimer.stop();
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : nullptr;
    const ks::chat::IPBXInfoPtr pbx = card ? card->GetPbxInfo() : nullptr;
    // Leaving here keeps m_profile null, so pbxInfo() returns null and nothing can be sent.
    if (!pbx)
        return;
    m_profile = profile;
    connect(profile.data(), &ks::chat::IProfile::changed, this, &PhoneLinesModel::reload);
    connect(pbx.data(), &ks::chat::IPBXInfo::changed, this, &PhoneLinesModel::reload);
    setRows(pbx->GetPhoneLines());
    // Emitted once m_profile is set, since schemeType() reads through it and would otherwise
    // answer Main.
    emit schemeTypeChanged();
    emit schemeTypeEnabledChanged();
}

void PhoneLinesModel::reload()
{
    const auto pbx = pbxInfo();
    if (!pbx)
        return;
    // Edits not sent yet stay on the page: the list sent in a moment carries them.
    if (!m_sendTimer.isActive())
        setRows(pbx->GetPhoneLines());
    // The scheme is not among the delayed edits, so it is announced even when the rows are kept.
    emit schemeTypeChanged();
    emit schemeTypeEnabledChanged();
}

void PhoneLinesModel::setRows(const QList<ks::chat::PhoneLine> &lines)
{
    reset();
    beginResetModel();
    // The 0 is a placeholder until recalculateOrder() numbers the finished list.
    for (const ks::chat::PhoneLine &line : lines)
        m_rows.append(Row { 0, line });
    endResetModel();
    recalculateOrder();
    emit activeEnabledChanged();
}

// Numbers the active lines from 1, and an inactive one repeats the number reached above it. States
// 1, 0, 1, 1 give 1, 1, 2, 3; inactive lines at the top get 0.
void PhoneLinesModel::recalculateOrder()
{
    int order = 0;
    for (Row &row : m_rows) {
        if (row.line.state == 1)
            ++order;
        row.order = order;
    }
    // An empty list has no last row to name in the signal.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), { OrderRole });
}

// A step of one down swaps neighbours, while a longer way down puts the row before the target.
// With A B C D, move(0, 1) gives B A C D, move(0, 3) gives B C A D, and move(3, 1) gives A D B C.
void PhoneLinesModel::move(int from, int to)
{
    const int count = int(m_rows.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // Qt refuses to move a row to the place directly after itself, as that changes nothing, so
    // this step is announced as the lower row moving up.
    if (to == from + 1) {
        beginMoveRows(QModelIndex(), to, to, QModelIndex(), from);
        m_rows.swapItemsAt(from, to);
    } else if (to > from + 1) {
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        // Qt's destination is the row to insert before, counted while the moved row is still in
        // place; the list index after removal is one less.
        m_rows.move(from, to - 1);
    } else {
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        m_rows.move(from, to);
    }
    endMoveRows();
    recalculateOrder();
    // start() on a running timer begins the delay anew.
    m_sendTimer.start();
}

void PhoneLinesModel::setActive(int index, bool checked)
{
    if (index < 0 || index >= m_rows.size() || (m_rows.at(index).line.state == 1) == checked)
        return;
    // The last active line can't be switched off: activeEnabled() needs at least two.
    if (!checked && !activeEnabled())
        return;
    m_rows[index].line.state = checked ? 1 : 0;
    emit dataChanged(this->index(index, 0), this->index(index, 0), { ActiveRole });
    // Going from two active lines to one, or back, changes whether any of them may be switched
    // off.
    emit activeEnabledChanged();
    // One switch shifts the numbers of the rows from here down, so all are counted again.
    recalculateOrder();
    m_sendTimer.start();
}

void PhoneLinesModel::setCurrentIndex(int index)
{
    // An invalid index, -1 included, is ignored, so the selection can be moved but not cleared
    // here.
    if (index == m_currentIndex || index < 0 || index >= m_rows.size())
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    // The wait time and schedule belong to the selected row, so they change along with the index.
    emit currentWaitTimeChanged();
    emit currentScheduleChanged();
}

int PhoneLinesModel::currentWaitTime() const
{
    // 0 means that no line is selected; a selected line with a stored 0 gives the default instead.
    return hasCurrent() ? shownWaitTime(m_rows.at(m_currentIndex).line.waitTime) : 0;
}

void PhoneLinesModel::setCurrentWaitTime(int seconds)
{
    // Compares with the stored value, not the shown one, so choosing the default for a line that
    // holds 0 stores it explicitly.
    if (!hasCurrent() || m_rows.at(m_currentIndex).line.waitTime == seconds)
        return;
    m_rows[m_currentIndex].line.waitTime = seconds;
    emit currentWaitTimeChanged();
    emit dataChanged(index(m_currentIndex, 0), index(m_currentIndex, 0), { WaitTimeRole });
    m_sendTimer.start();
}

QVariant PhoneLinesModel::currentSchedule() const
{
    return hasCurrent() ? QVariant::fromValue(toScheduleData(m_rows.at(m_currentIndex).line))
                        : QVariant();
}

void PhoneLinesModel::setCurrentSchedule(const QVariant &schedule)
{
    if (!hasCurrent() || !schedule.canConvert<Models::ScheduleData>())
        return;
    const auto wanted = schedule.value<Models::ScheduleData>();
    ks::chat::PhoneLine &line = m_rows[m_currentIndex].line;
    // Compared in the dialog's text form, which has no seconds, so a difference in seconds alone
    // is no change.
    if (toScheduleData(line) == wanted)
        return;
    applyScheduleData(wanted, line);
    // These four roles are all derived from the period or the entries just replaced.
    emit dataChanged(index(m_currentIndex, 0), index(m_currentIndex, 0),
        { ScheduledRole, ScheduleRole, ScheduleStringRole, ScheduleItemsStringRole });
    emit currentScheduleChanged();
    // Sent without the delay. Moves, switches and wait times still waiting go out in the same
    // list, since sendLines() takes all rows and stops the timer.
    sendLines();
}

QString PhoneLinesModel::currentScheduleString() const
{
    return hasCurrent() ? periodCaption(m_rows.at(m_currentIndex).line) : QString();
}

QString PhoneLinesModel::currentScheduleItemsString() const
{
    return hasCurrent() ? itemsCaption(m_rows.at(m_currentIndex).line, language()) : QString();
}

void PhoneLinesModel::sendLines()
{
    // Prevents a second send from the timer and ends the hold on reload(), so changes reported
    // from here on replace the rows again.
    m_sendTimer.stop();
    const auto pbx = pbxInfo();
    if (!pbx)
        return;
    QList<ks::chat::PhoneLine> lines;
    lines.reserve(m_rows.size());
    // The list is copied out first, so the call below doesn't depend on m_rows, which a reload()
    // may replace.
    for (const Row &row : qAsConst(m_rows))
        lines.append(row.line);
    pbx->SetPhoneLines(lines);
    // m_profile can't be null here, because pbxInfo() found its object through it.
    m_profile->CommitPbxSettings();
}

SchemeType::Value PhoneLinesModel::schemeType() const
{
    const auto pbx = pbxInfo();
    if (!pbx)
        return SchemeType::Main;
    const int scheme = pbx->GetScheme();
    // The range is checked before the cast, so a number outside the enum never reaches QML as a
    // SchemeType.
    if (scheme >= SchemeType::Main && scheme <= SchemeType::Line)
        return static_cast<SchemeType::Value>(scheme);
    LOG_DEBUG() << "ERROR: toSchemeType unknown type " << scheme << " returning SchemeType::Main";
    return SchemeType::Main;
}

void PhoneLinesModel::setSchemeType(SchemeType::Value scheme)
{
    // Without PBX information schemeType() answers Main, so a request for Main ends here and any
    // other ends at the null check below.
    if (!m_context->checkChatLogin() || scheme == schemeType())
        return;
    const auto pbx = pbxInfo();
    if (!pbx)
        return;
    int stored = scheme;
    // A value from QML may lie outside the enum; it is stored as Main.
    if (scheme < SchemeType::Main || scheme > SchemeType::Line) {
        LOG_DEBUG() << "ERROR: fromSchemeType unknown type " << int(scheme)
                    << " returning IPBXInfo::Scheme::kMAIN";
        stored = SchemeType::Main;
    }
    pbx->SetScheme(stored);
    m_profile->CommitPbxSettings();
    emit schemeTypeChanged();
}

bool PhoneLinesModel::schemeTypeEnabled() const
{
    return m_context->receivingMeansChangeAllowed();
}

// Tells whether a line may be switched off: with two active lines either may be, with one it must
// stay.
bool PhoneLinesModel::activeEnabled() const
{
    int active = 0;
    for (const Row &row : m_rows)
        active += row.line.state == 1 ? 1 : 0;
    return active > 1;
}

// Invalid bounds leave their texts empty, and periodEnd() turns empty texts back into invalid
// bounds, so an open end survives the round trip.
Models::ScheduleData PhoneLinesModel::toScheduleData(const ks::chat::PhoneLine &line)
{
    Models::ScheduleData data;
    if (line.since.isValid()) {
        data.sinceDate = line.since.date().toString(kLinesDateFormat);
        data.sinceTime = line.since.time().toString(kLinesTimeFormat);
    }
    if (line.till.isValid()) {
        data.tillDate = line.till.date().toString(kLinesDateFormat);
        data.tillTime = line.till.time().toString(kLinesTimeFormat);
    }
    for (const ks::chat::ScheduleItem &item : line.schedule) {
        Models::ScheduleItem entry;
        entry.type = ruleTypeOfItem(item.type);
        entry.startTime = item.start.toString(kLinesTimeFormat);
        entry.endTime = item.end.toString(kLinesTimeFormat);
        // Other rule types leave the date text empty even if the entry holds a date.
        if (entry.type == kRuleDirect && item.date.isValid())
            entry.date = item.date.toString(kLinesDateFormat);
        data.items.append(entry);
    }
    return data;
}

// Replaces the period and the entries as a whole, while the line's name, state and wait time stay
// as they are.
void PhoneLinesModel::applyScheduleData(
    const Models::ScheduleData &schedule, ks::chat::PhoneLine &line)
{
    line.since = periodEnd(schedule.sinceDate, schedule.sinceTime);
    line.till = periodEnd(schedule.tillDate, schedule.tillTime);
    line.schedule.clear();
    for (const Models::ScheduleItem &entry : schedule.items) {
        ks::chat::ScheduleItem item;
        item.type = itemTypeOfRule(entry.type);
        // A text that doesn't parse gives an invalid QTime; the entry is kept all the same.
        item.start = QTime::fromString(entry.startTime, kLinesTimeFormat);
        item.end = QTime::fromString(entry.endTime, kLinesTimeFormat);
        if (item.type == kLineItemDate) {
            const QDate date = QDate::fromString(entry.date, kLinesDateFormat);
            if (date.isValid())
                item.date = date;
        }
        line.schedule.append(item);
    }
}

QString PhoneLinesModel::periodCaption(const ks::chat::PhoneLine &line)
{
    QString text;
    const auto moment = [](const QDateTime &at) {
        return at.time().toString(kLinesTimeFormat) + QLatin1Char(' ') +
            at.date().toString(kLinesDateFormat);
    };
    // The translation context is part of the lookup key, so it has to stay as it is for the
    // existing translations to be found.
    if (line.since.date().isValid())
        text += QCoreApplication::translate("ProfilePageHandler", "C ") + moment(line.since);
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    // Capitalised only when the end stands alone; after a start the same word continues the
    // sentence in lower case.
    if (line.till.date().isValid())
        text += (text.isEmpty() ? QCoreApplication::translate("ProfilePageHandler", "По ")
                                : QCoreApplication::translate("ProfilePageHandler", "по ")) +
            moment(line.till);
    text = text.trimmed();
    // "No schedule" is said only when there are no entries either. A line with entries but no
    // period gives an empty text, and itemsCaption() describes it.
    if (text.isEmpty() && line.schedule.isEmpty())
        return QCoreApplication::translate("ProfilePageHandler", "Без расписания");
    return text;
}

QString PhoneLinesModel::itemsCaption(const ks::chat::PhoneLine &line, const QString &language)
{
    // Used only for the short day names; the other captions come from the translations.
    const QLocale locale(language);
    QStringList texts;
    for (const ks::chat::ScheduleItem &item : line.schedule) {
        const QString range = item.start.toString(kLinesTimeFormat) + QLatin1Char('-') +
            item.end.toString(kLinesTimeFormat);
        // Types 5 to 11 minus 4 give Qt's day numbers, 1 for Monday to 7 for Sunday. In English,
        // type 5 from 09:00 to 18:00 reads "Mon 09:00-18:00".
        QString day;
        if (item.type == 1)
            day = QCoreApplication::translate("ProfilePageHandler", "Все дни");
        else if (item.type == 2)
            day = QCoreApplication::translate("ProfilePageHandler", "Рабочие дни");
        else if (item.type == 3)
            day = QCoreApplication::translate("ProfilePageHandler", "Нерабочие дни");
        else if (item.type == kLineItemDate)
            day = item.date.toString(kLinesDateFormat);
        else if (item.type >= 5 && item.type <= 11)
            day = locale.dayName(item.type - 4, QLocale::ShortFormat);
        texts.append(day.isEmpty() ? QString() : day + QLatin1Char(' ') + range);
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace QmlApp
