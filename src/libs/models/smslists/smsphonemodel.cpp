/*
 * Holds the recipients of one list as an editable copy. Setting the account loads the numbers from
 * the service; adding, changing and removing rows then touches only m_numbers, and nothing reaches
 * the service until saveChanges sends the whole set. Typed numbers are cleaned on the way in and
 * formatted only on the way out in data().
 */
#include "models/smslists/smsphonemodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "models/glue/facade.h"
#include "models/smslists/smslisthelpers.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"

namespace Models {

SmsPhoneModel::SmsPhoneModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    // The recipients arrive in a single answer, so there are no further pages to fetch.
    setCanFetchMore(false);
}

SmsPhoneModel::~SmsPhoneModel() = default;

int SmsPhoneModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant SmsPhoneModel::data(const QModelIndex &index, int role) const
{
    if (role != PhoneNumberRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return smsFormatNumber(m_numbers.at(index.row()));
}

// The role is ignored, so a write under any role replaces the number. The change is announced for
// PhoneNumberRole, the role that data() answers.
bool SmsPhoneModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    m_numbers[index.row()] = smsCleanNumber(value.toString());
    emit dataChanged(index, index, { PhoneNumberRole });
    return true;
}

bool SmsPhoneModel::setData(int i, const QVariant &value)
{
    return setData(index(i, 0), value, Qt::EditRole);
}

QHash<int, QByteArray> SmsPhoneModel::roleNames() const
{
    return { { PhoneNumberRole, "phoneNumber" } };
}

// The account is stored before load() reads it. Listeners of accountChanged run before the reload
// and can still see the former list's numbers.
void SmsPhoneModel::setAccount(const QString &account)
{
    if (account == m_account)
        return;
    m_account = account;
    emit accountChanged(account);
    load();
}

void SmsPhoneModel::load()
{
    // Emptied before the request goes out, so the former list's recipients can't be shown or saved
    // under the new account while the answer is awaited.
    beginResetModel();
    m_numbers.clear();
    endResetModel();
    if (m_account.isEmpty() || !hasApi())
        return;
    setBusy(true);
    QPointer<SmsPhoneModel> self(this);
    api()
        ->getSmsListsByAccounts({ m_account }, true)
        .then([self](const ChatApi::Payload<ChatApi::SmsLists> &reply) {
            const QList<ChatApi::SmsList> &lists = reply.data.lists;
            // Drops an answer for a list that has since been replaced by another; otherwise its
            // numbers could later be saved to the wrong list.
            if (!self || lists.isEmpty() || lists.first().account() != self->m_account)
                return;
            self->beginResetModel();
            self->m_numbers = lists.first().numbers();
            self->endResetModel();
        })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

void SmsPhoneModel::prependPhoneNumber(const QString &phoneNumber)
{
    const QString cleaned = smsCleanNumber(phoneNumber);
    // Text that leaves nothing after cleaning adds no row.
    if (cleaned.isEmpty())
        return;
    beginInsertRows({}, 0, 0);
    m_numbers.prepend(cleaned);
    endInsertRows();
}

void SmsPhoneModel::removePhoneNumber(int index)
{
    if (index < 0 || index >= m_numbers.size())
        return;
    beginRemoveRows({}, index, index);
    m_numbers.removeAt(index);
    endRemoveRows();
}

// Normalises a copy, leaving the rows on screen as they are. Nothing is sent when no number
// remains, so a list can't be emptied of all recipients this way.
void SmsPhoneModel::saveChanges(const QString &topic)
{
    const QStringList numbers = smsNormaliseNumbers(m_numbers);
    if (!hasApi() || m_account.isEmpty() || numbers.isEmpty() || topic.isEmpty())
        return;
    api()->editSmsList(m_account, topic, numbers).fail([] {
        // The editor is closed by now: without a notice the user would believe it saved.
        Glue::Facade::showErrorNotice(
            QCoreApplication::translate("SmsPhoneModel", "Не получилось сохранить адресатов"),
            QString());
    });
}

void SmsPhoneModel::clear()
{
    m_account.clear();
    m_numbers.clear();
}

} // namespace Models
