/*
 * Keeps a sorted copy of the profile's outgoing lines and serves the rows that pass the search
 * text. A change of lines rebuilds m_allLines, and m_shownLines is derived from it again; a new
 * filter redoes only the second step. The current number is read from the profile's card on
 * demand, and changes to it go through m_switch, which reports back by signal. Sources must be
 * attached before a profile can be read; after that, sign-in and user changes clear everything and
 * load it anew.
 */
#include "models/calls/outgoingdiallinesmodel.h"

#include <algorithm>

#include "kschat/ipbxinfo.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "models/glue/facade.h"

namespace Models {

namespace {

const QString kOutgoingTollFree = QStringLiteral("toll-free");
const QString kOutgoingSip = QStringLiteral("sip-uac");

} // namespace

OutgoingDialLinesModel::OutgoingDialLinesModel(QObject *parent)
    : AbstractDataModel(parent)
{
    setCanFetchMore(false);
    connect(&m_switch, &OutgoingLineSwitch::lineChanged, this,
        &OutgoingDialLinesModel::outgoingNumberChanged);
    // A pending switch also disables changing lines, so both properties have to notify.
    connect(&m_switch, &OutgoingLineSwitch::pendingChanged, this, [this] {
        emit outgoingLineChangePendingChanged();
        emit outgoingLinesChangeEnabledChanged();
    });
}

OutgoingDialLinesModel::OutgoingDialLinesModel(Sources sources, QObject *parent)
    : OutgoingDialLinesModel(parent)
{
    attach(std::move(sources));
}

void OutgoingDialLinesModel::attach(Sources sources)
{
    if (m_attached)
        return;
    m_attached = true;
    m_sources = std::move(sources);
    // Without a profile yet, loading waits for OnUserChanged, which connectFacade ties to sign-in.
    if (currentProfile())
        init();
}

void OutgoingDialLinesModel::connectFacade(Glue::Facade *facade)
{
    if (!facade)
        return;
    connect(facade, &Glue::Facade::loginReady, this, &OutgoingDialLinesModel::OnUserChanged);
    connect(facade, &Glue::Facade::userChanged, this, &OutgoingDialLinesModel::OnUserChanged);
    connect(facade, &Glue::Facade::unregistered, this, &OutgoingDialLinesModel::clearAll);
}

int OutgoingDialLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shownLines.size());
}

QVariant OutgoingDialLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line &line = m_shownLines.at(index.row());
    switch (role) {
    case NameRole:
        return line.name;
    case CommentRole:
        return line.comment;
    case RegionRole:
        return line.region;
    case NumberRole:
        return line.number;
    default:
        return {};
    }
}

QHash<int, QByteArray> OutgoingDialLinesModel::roleNames() const
{
    return { { NameRole, "name" }, { CommentRole, "comment" }, { RegionRole, "region" },
        { NumberRole, "number" } };
}

ks::chat::IProfilePtr OutgoingDialLinesModel::currentProfile() const
{
    return m_sources.profile ? m_sources.profile() : ks::chat::IProfilePtr();
}

QString OutgoingDialLinesModel::outgoingNumber() const
{
    // Never cached: the card is the one place the number lives.
    const ks::chat::IProfilePtr profile = currentProfile();
    // A missing profile, card or PBX information gives an empty string.
    const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : ks::chat::IVCardPtr();
    const ks::chat::IPBXInfoPtr pbx = card ? card->GetPbxInfo() : ks::chat::IPBXInfoPtr();
    return pbx ? pbx->GetOutgoingLine() : QString();
}

void OutgoingDialLinesModel::setOutgoingNumber(const QString &number)
{
    // The result is dropped: a refused request leaves the number as it was, and an accepted one
    // shows once the card reports its change.
    m_switch.request(number);
}

bool OutgoingDialLinesModel::outgoingLinesChangeEnabled() const
{
    // Tests all lines rather than the shown ones, so a search without matches does not disable
    // switching. An empty changeAllowed counts as not allowed.
    return !m_allLines.isEmpty() && !m_switch.pending() && m_sources.changeAllowed &&
        m_sources.changeAllowed();
}

void OutgoingDialLinesModel::SetFilter(const QString &filter)
{
    // Folded once here because passesFilter folds only the line's texts: " Sip " is stored as
    // "sip", and entering "SIP" next causes no model reset.
    const QString folded = filter.trimmed().toCaseFolded();
    if (folded == m_filter)
        return;
    m_filter = folded;
    applyFilter();
}

QString OutgoingDialLinesModel::regionOf(const QString &kind)
{
    if (kind == kOutgoingTollFree)
        return QStringLiteral("8-800");
    if (kind == kOutgoingSip)
        return QStringLiteral("SIP");
    return kind;
}

// A strict order, as std::sort requires: equal lines give false both ways. Kinds "toll-free", "B",
// "sip-uac" and "A" sort as "A", "B", "sip-uac", "toll-free". When just one side is toll-free,
// returning bTollFree puts that side last; SIP works likewise among the rest.
bool OutgoingDialLinesModel::lineLessThan(const Line &a, const Line &b)
{
    const bool aTollFree = a.kind == kOutgoingTollFree;
    const bool bTollFree = b.kind == kOutgoingTollFree;
    if (aTollFree || bTollFree)
        return aTollFree && bTollFree ? a.number < b.number : bTollFree;
    const bool aSip = a.kind == kOutgoingSip;
    const bool bSip = b.kind == kOutgoingSip;
    if (aSip || bSip)
        return aSip && bSip ? a.name < b.name : bSip;
    if (a.kind == b.kind)
        return a.number < b.number;
    return a.kind < b.kind;
}

QString OutgoingDialLinesModel::digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

bool OutgoingDialLinesModel::passesFilter(const Line &line, const QString &filter)
{
    if (filter.isEmpty())
        return true;
    // Both the raw kind and its caption are searched, so "toll" and "8-800" each find a toll-free
    // line.
    for (const QString *text :
        { &line.number, &line.name, &line.comment, &line.kind, &line.region }) {
        if (text->toCaseFolded().contains(filter))
            return true;
    }
    // Ignores punctuation in numbers: "495 12" becomes "49512" and matches "+7 (495) 123". The
    // empty check matters because every string contains an empty one, so a filter without digits
    // would match all lines.
    const QString digits = digitsOnly(filter);
    return !digits.isEmpty() && digitsOnly(line.number).contains(digits);
}

void OutgoingDialLinesModel::applyFilter()
{
    beginResetModel();
    m_shownLines.clear();
    for (const Line &line : qAsConst(m_allLines)) {
        if (passesFilter(line, m_filter))
            m_shownLines.append(line);
    }
    endResetModel();
}

void OutgoingDialLinesModel::init()
{
    const ks::chat::IProfilePtr profile = currentProfile();
    const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : ks::chat::IVCardPtr();
    // A profile without a card counts as signed out, and whatever was loaded before is dropped.
    if (!card) {
        clearAll();
        return;
    }
    m_profile = profile;
    // UniqueConnection keeps a repeated init on the same profile from refreshing twice per signal;
    // it needs a member function here, as it does not work with lambdas.
    connect(profile.data(), &ks::chat::IProfile::outgoingLinesChanged, this,
        &OutgoingDialLinesModel::refreshOutgoingLines, Qt::UniqueConnection);
    refreshOutgoingLines();
    m_switch.follow(card);
    // The number read before the card was known (at sign-in, say) is out of date now.
    emit outgoingNumberChanged();
}

void OutgoingDialLinesModel::refreshOutgoingLines()
{
    m_allLines.clear();
    if (m_profile) {
        // The profile's region value becomes the kind, which drives sorting; the caption made from
        // it becomes the region that views see.
        for (const ks::chat::OutgoingLine &line : m_profile->GetOutgoingLines())
            m_allLines.append(
                { line.number, line.name, line.comment, line.region, regionOf(line.region) });
    }
    // Sorting comes first because applyFilter keeps the order it finds.
    std::sort(m_allLines.begin(), m_allLines.end(), &OutgoingDialLinesModel::lineLessThan);
    applyFilter();
    emit outgoingLinesChangeEnabledChanged();
}

void OutgoingDialLinesModel::OnUserChanged()
{
    clearAll();
    init();
}

// Emits no model signals, so the caller has to announce the reset. The filter text stays and
// applies to the next lines loaded.
void OutgoingDialLinesModel::clear()
{
    m_allLines.clear();
    m_shownLines.clear();
}

// Disconnects while the profile is still held, then empties the state before the last two signals,
// so their handlers do not read the old lines.
void OutgoingDialLinesModel::clearAll()
{
    if (m_profile)
        disconnect(m_profile.data(), nullptr, this, nullptr);
    m_profile.reset();
    m_switch.follow(nullptr);
    reset();
    emit outgoingLinesChangeEnabledChanged();
    emit outgoingNumberChanged();
}

void OutgoingDialLinesModel::attachContext(ModelContext *context)
{
    // The lambdas are stored and may outlive the context; the guarded pointer then turns null,
    // which yields no profile instead of a dangling access.
    const QPointer<ModelContext> held(context);
    Sources sources;
    sources.profile = [held]() -> ks::chat::IProfilePtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
        return session ? session->GetProfile() : nullptr;
    };
    sources.changeAllowed = [held] {
        return ks::login::IsOutgoingNumberChangeAllowed(held ? held->login() : nullptr);
    };
    attach(std::move(sources));
    connectFacade(Glue::Facade::instance());
}

} // namespace Models
