/*
 * Builds a flat list of places the current call can move to, starts the move and reports how it
 * ended. The sources come in once, through attach(), and are read again at each update(), which
 * rebuilds the rows from the user's own lines. flipCall() remembers its target before handing it
 * on. The phone's transfer signals carry no target, so that remembered string is what ties an
 * outcome to a flip begun here, and it is emptied once the outcome is handled.
 */
#include "models/calls/flipcallmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "phone/iphone.h"

namespace Models {

namespace {

QString FlipTr(const char *text)
{
    return QCoreApplication::translate("FlipCallModel", text);
}

QString FlipTitle()
{
    return FlipTr("Переключение вызова");
}

} // namespace

FlipCallModel::FlipCallModel(QObject *parent)
    : AbstractDataModel(parent)
{
    setCanFetchMore(false);
}

FlipCallModel::FlipCallModel(Sources sources, QObject *parent)
    : FlipCallModel(parent)
{
    attach(std::move(sources));
}

void FlipCallModel::attach(Sources sources)
{
    // A second call would connect the phone's signals again and show each outcome twice, so later
    // sources are ignored, even after a first call with empty ones.
    if (m_attached)
        return;
    m_attached = true;
    m_sources = std::move(sources);
    if (ks::phone::IPhone *phone = m_sources.phone) {
        connect(phone, &ks::phone::IPhone::transferCallSuccess, this,
            &FlipCallModel::onTransferCallSuccess);
        connect(phone, &ks::phone::IPhone::transferCallFailed, this,
            &FlipCallModel::onTransferCallFailed);
    }
}

int FlipCallModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_targets.size());
}

QHash<int, QByteArray> FlipCallModel::roleNames() const
{
    return {
        { NumberRole, "number" },
        { DescriptionRole, "description" },
        { SectionRole, "section" },
        { IdentifierRole, "identifier" },
    };
}

// A line "sip:100" is stored as "100": its number is the device label, its description "100" or
// the current-ID label, its identifier "sip:100". A phone number is its own number and identifier,
// with an empty description.
QVariant FlipCallModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_targets.size())
        return {};
    const Target &target = m_targets.at(index.row());
    switch (role) {
    case NumberRole:
        return target.isSipId ? FlipTr("На другое устройство") : target.value;
    case DescriptionRole:
        if (!target.isSipId)
            return QString();
        return target.isCurrentSipId ? FlipTr("Текущий SIP ID") : target.value;
    case SectionRole:
        return target.isSipId ? QString() : FlipTr("На мой телефон");
    case IdentifierRole:
        if (!target.isSipId || target.value.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive))
            return target.value;
        return QStringLiteral("sip:") + target.value;
    default:
        return {};
    }
}

void FlipCallModel::update()
{
    beginResetModel();
    // Forgets a flip still waiting for its outcome, so a signal that arrives after a refresh shows
    // no message.
    m_lastFlipTarget.clear();
    m_targets.clear();
    const QList<ks::chat::LineInfo> lines =
        m_sources.ownLines ? m_sources.ownLines() : QList<ks::chat::LineInfo>();
    const QString current = m_sources.currentAccount ? m_sources.currentAccount() : QString();
    static const QRegularExpression sipPrefix(QStringLiteral("^sip:"));
    // Phone numbers wait here and go in after the SIP IDs, whatever the card's order, which keeps
    // the rows of each section together.
    QList<Target> phones;
    for (const ks::chat::LineInfo &line : lines) {
        // A shared line would ring everyone on it, not just the user.
        if (line.kind != ks::chat::LineInfo::kOwnLine)
            continue;
        QString value = line.number;
        value.remove(sipPrefix);
        // The comparison uses the value without its prefix, so the account matches when it too has
        // none.
        if (line.type == QLatin1String("sip"))
            m_targets.append({ value, true, value == current });
        else
            phones.append({ value, false, false });
    }
    m_targets.append(phones);
    endResetModel();
}

void FlipCallModel::flipCall(const QString &number)
{
    if (number.isEmpty())
        return;
    // Set before the call below, because an outcome signalled during that call would otherwise
    // find no target and be dropped.
    m_lastFlipTarget = number;
    if (m_sources.flip)
        m_sources.flip(number);
}

void FlipCallModel::onTransferCallSuccess()
{
    if (m_lastFlipTarget.isEmpty())
        return;
    // The prefix picks the wording: "sip:100" gives the other-device text, while a plain number is
    // put into the message.
    const QString text = m_lastFlipTarget.startsWith(QLatin1String("sip:"))
        ? FlipTr("Примите вызов на другом устройстве и продолжайте разговор")
        : FlipTr("Примите вызов на номер %1 и продолжайте разговор").arg(m_lastFlipTarget);
    m_lastFlipTarget.clear();
    if (m_sources.showInfo)
        m_sources.showInfo(FlipTitle(), text);
}

void FlipCallModel::onTransferCallFailed()
{
    // Only a flip this list started: other transfers report their own failures.
    if (m_lastFlipTarget.isEmpty())
        return;
    m_lastFlipTarget.clear();
    if (m_sources.showError)
        m_sources.showError(FlipTitle(), FlipTr("Ошибка соединения. Попробуйте ещё раз."));
}

void FlipCallModel::clear()
{
    m_targets.clear();
}

void FlipCallModel::attachContext(ModelContext *context)
{
    Sources sources;
    if (!context) {
        attach(std::move(sources));
        return;
    }
    // The callbacks stay in the model and may outlive the context; the guarded pointer turns them
    // into no-ops then.
    const QPointer<ModelContext> held(context);
    sources.showInfo = [held](const QString &title, const QString &text) {
        if (held)
            held->notify(ModelContext::Notice::Info, title, text);
    };
    sources.showError = [held](const QString &title, const QString &text) {
        if (held)
            held->notify(ModelContext::Notice::Error, title, text);
    };
    sources.phone = context->phone();
    const QPointer<ks::login::Login> login(context->login());
    // The session is looked up on each call, so update() sees the present one; a missing link in
    // the chain gives an empty list.
    sources.ownLines = [login]() -> QList<ks::chat::LineInfo> {
        const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
        const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
        const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : nullptr;
        return card ? card->GetLines() : QList<ks::chat::LineInfo>();
    };
    sources.currentAccount = [login] { return login ? login->GetAccount() : QString(); };
    sources.flip = [held](const QString &target) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->FlipCall(target);
    };
    attach(std::move(sources));
}

} // namespace Models
