/*
 * Supplies QML with fixed calls, audio devices, lines and a balance, and records what pages ask
 * for instead of doing it. The call and device models fill their rows in the constructor and
 * answer data from them. Actions go the other way: they append to a list or raise a counter, then
 * emit a change signal, so a scene can see what was requested. registerCallStandIns has to run
 * before QML that imports these types is loaded.
 */
#include "standins/democalls.h"

#include <QtQml/qqml.h>

#include "standins/demodialerlists.h"

namespace demo {

namespace {

// The roles every row has, with the values most calls share.
QVariantMap DemoCallRow(const QVariantMap &values)
{
    QVariantMap row { { QStringLiteral("name"), QString() },
        { QStringLiteral("number"), QString() }, { QStringLiteral("identifier"), QString() },
        { QStringLiteral("initials"), QString() }, { QStringLiteral("contactId"), QString() },
        { QStringLiteral("avatarId"), QString() }, { QStringLiteral("duration"), QString() },
        { QStringLiteral("isVisible"), true }, { QStringLiteral("isKnown"), true },
        { QStringLiteral("isOnHold"), false }, { QStringLiteral("isTransferred"), false },
        { QStringLiteral("isAnswerable"), false }, { QStringLiteral("isTransferable"), false },
        { QStringLiteral("isContinuable"), true }, { QStringLiteral("jobOrCompany"), QString() },
        { QStringLiteral("isVideoCall"), false }, { QStringLiteral("isIncoming"), false },
        { QStringLiteral("isFromYellowPages"), false }, { QStringLiteral("isAutoDial"), false },
        { QStringLiteral("status"), QString() }, { QStringLiteral("isDisconnecting"), false },
        { QStringLiteral("isCloseable"), true }, { QStringLiteral("isHideable"), false },
        { QStringLiteral("isCti"), false }, { QStringLiteral("isMuted"), false },
        { QStringLiteral("isMuteable"), true }, { QStringLiteral("isCamOn"), false } };
    // Inserting an existing key replaces its value, so the caller's entries win over the defaults.
    // A misspelt key would be added beside the default and leave the default in force.
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace

// Creates three calls in different states: a running one that starts with isVisible false, one on
// hold that can be transferred, and an incoming one still ringing. Each lists only what differs
// from DemoCallRow's defaults.
DemoCallModel::DemoCallModel(QObject *parent)
    : Models::CallModel(parent)
{
    m_rows.append(DemoCallRow({ { QStringLiteral("name"), QStringLiteral("Анна Смирнова") },
        { QStringLiteral("number"), QStringLiteral("+7 495 111-22-33") },
        { QStringLiteral("identifier"), QStringLiteral("demo") },
        { QStringLiteral("initials"), QStringLiteral("АС") },
        { QStringLiteral("duration"), QStringLiteral("01:15") },
        { QStringLiteral("isVisible"), false },
        { QStringLiteral("jobOrCompany"), QStringLiteral("Бухгалтерия") },
        { QStringLiteral("status"), QStringLiteral("01:15") } }));
    m_rows.append(DemoCallRow({ { QStringLiteral("name"), QStringLiteral("Борис Петров") },
        { QStringLiteral("number"), QStringLiteral("+7 916 123-45-67") },
        { QStringLiteral("identifier"), QStringLiteral("held") },
        { QStringLiteral("initials"), QStringLiteral("БП") },
        { QStringLiteral("duration"), QStringLiteral("02:41") },
        { QStringLiteral("isOnHold"), true }, { QStringLiteral("isTransferable"), true },
        { QStringLiteral("isIncoming"), true },
        { QStringLiteral("status"), QStringLiteral("02:41, На удержании") } }));
    // No name or initials are given, so they stay empty, in line with isKnown being false. The
    // duration field carries the text for the ringing state.
    m_rows.append(DemoCallRow({ { QStringLiteral("number"), QStringLiteral("+7 903 555-00-11") },
        { QStringLiteral("identifier"), QStringLiteral("ringing") },
        { QStringLiteral("duration"), QStringLiteral("Входящий вызов") },
        { QStringLiteral("isKnown"), false }, { QStringLiteral("isAnswerable"), true },
        { QStringLiteral("isContinuable"), false }, { QStringLiteral("isIncoming"), true },
        { QStringLiteral("isCloseable"), false }, { QStringLiteral("isHideable"), true },
        { QStringLiteral("isMuteable"), false } }));
}

int DemoCallModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DemoCallModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    // Goes from the role number to its name and uses that as the key, so the keys in DemoCallRow
    // must be spelled like the base model's role names. An unknown role gives an empty name, no
    // match and an invalid QVariant.
    return m_rows.at(index.row()).value(QString::fromLatin1(roleNames().value(role)));
}

QVariantMap DemoCallModel::get(int row) const
{
    // A row outside the list, such as -1 for "no selection", gives an empty map instead of an
    // assertion in at().
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

// The headset appears twice, once as speakers and once as a microphone, because a row has a single
// type. Each of the two types has exactly one current row.
DemoAudioDeviceModel::DemoAudioDeviceModel(QObject *parent)
    : Models::AudioDeviceModel(parent)
{
    // settings::AudioDeviceType: 2 speakers, 1 microphones.
    m_rows = { { QStringLiteral("Динамики ноутбука"), 2, false },
        { QStringLiteral("Гарнитура Jabra"), 2, true },
        { QStringLiteral("Микрофон ноутбука"), 1, false },
        { QStringLiteral("Гарнитура Jabra"), 1, true } };
}

int DemoAudioDeviceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Unlike the call model, this one maps roles to struct fields, so a new role needs its own case;
// other roles give an invalid QVariant.
QVariant DemoAudioDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case DeviceNameRole:
        return row.name;
    case DeviceTypeRole:
        return row.type;
    case IsCurrentRole:
        return row.current;
    default:
        return {};
    }
}

DemoFlipCallModel::DemoFlipCallModel(QObject *parent)
    : Models::FlipCallModel(parent)
{
    // Attached now, the model takes nothing of the client context.
    Sources sources;
    sources.ownLines = [] {
        return QList<ks::chat::LineInfo> {
            { 1, QStringLiteral("sip:1001@demo.kavro.net"), QStringLiteral("sip") },
            { 2, QStringLiteral("sip:1001-2@demo.kavro.net"), QStringLiteral("sip") },
            { 3, QStringLiteral("+7 916 123-45-67"), QStringLiteral("tel") },
        };
    };
    sources.currentAccount = [] { return QStringLiteral("1001@demo.kavro.net"); };
    // Flipping moves no call: the target is noted and the change announced. Capturing `this` ties
    // the callback to the model's lifetime, so it must not be kept longer than the model.
    sources.flip = [this](const QString &target) {
        m_flipped.append(target);
        emit flippedChanged();
    };
    // The callbacks have to be set by now, since the move hands them over and leaves `sources`
    // unusable.
    attach(std::move(sources));
}

DemoBalanceManager::DemoBalanceManager(QObject *parent)
    : QmlApp::BalanceManager(parent)
{
    Show(true, true, QStringLiteral("1 234.50"), QStringLiteral("₽"));
}

void DemoBalanceManager::replenishAccount()
{
    // Counts the requests without touching the balance shown, so a second request is visible as 2.
    ++m_replenished;
    emit replenishedChanged();
}

DemoInteractions::DemoInteractions(QObject *parent)
    : QmlApp::QmlInteractionGateway(parent)
{
}

// Common end of the request methods below. Requests are kept in order and repeats are not merged,
// so the list shows how often something was asked as well as what.
void DemoInteractions::Ask(const QString &request)
{
    m_requests.append(request);
    emit requestsChanged();
}

void DemoInteractions::makeCall(const QString &number, bool video, bool repeate)
{
    // A plain call to 101 is logged as "call 101 false false". The arguments go into one arg call,
    // which substitutes in a single pass, so a percent sequence inside the number is not expanded.
    Ask(QStringLiteral("call %1 %2 %3")
            .arg(number, video ? QStringLiteral("true") : QStringLiteral("false"),
                repeate ? QStringLiteral("true") : QStringLiteral("false")));
}

void DemoInteractions::createNewContact(const QString &number)
{
    Ask(QStringLiteral("new contact ") + number);
}

QString DemoInteractions::getLastCallNumber()
{
    // Even this query is logged, and before the number is read, so a directly connected handler of
    // requestsChanged runs first.
    Ask(QStringLiteral("last"));
    return m_lastNumber;
}

void DemoInteractions::addNumberToPersonalContact(const QString &number, const QString &contactId)
{
    // Gives, for example, "add 101 to p-eva": the contact is named by id, not by its display name.
    Ask(QStringLiteral("add %1 to %2").arg(number, contactId));
}

void DemoInteractions::addToConference(const QStringList &numbers)
{
    // Numbers are joined without spaces, as in "conference 101,102". An empty list leaves just the
    // word and its trailing space.
    Ask(QStringLiteral("conference ") + numbers.join(QLatin1Char(',')));
}

void DemoInteractions::blindTransfer(const QString &number)
{
    Ask(QStringLiteral("blind ") + number);
}

// Registers the types under one import, Demo.Calls 1.0, and then the dialer lists' own, so a
// single call at startup covers both.
void registerCallStandIns()
{
    const char *uri = "Demo.Calls";
    qmlRegisterType<DemoCallModel>(uri, 1, 0, "DemoCallModel");
    qmlRegisterType<DemoAudioDeviceModel>(uri, 1, 0, "DemoAudioDeviceModel");
    qmlRegisterType<DemoFlipCallModel>(uri, 1, 0, "DemoFlipCallModel");
    qmlRegisterType<DemoBalanceManager>(uri, 1, 0, "DemoBalanceManager");
    qmlRegisterType<DemoInteractions>(uri, 1, 0, "DemoInteractions");
    registerDialerListStandIns();
}

} // namespace demo
