#pragma once

#include <QtCore/QStringList>

#include "models/base/abstractchatapimodel.h"

namespace Models {

/// The editable recipients of one mailing list: loaded with the list, changed row by row
/// and saved back as a whole.
class SmsPhoneModel : public Models::AbstractChatApiModel
{
    Q_OBJECT
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)

public:
    enum Role { PhoneNumberRole = Qt::DisplayRole };
    Q_ENUM(Role)

    explicit SmsPhoneModel(QObject *parent = nullptr);
    ~SmsPhoneModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    QString account() const { return m_account; }
    QStringList phoneNumbers() const { return m_numbers; }

    /// Stores the cleaned text at row `i`; false for a row outside the list.
    Q_INVOKABLE bool setData(int i, const QVariant &value);

public slots:
    void setAccount(const QString &account);
    /// Sends the normalised numbers under `topic`; a failure is shown as a notice.
    void saveChanges(const QString &topic);
    void prependPhoneNumber(const QString &phoneNumber);
    void removePhoneNumber(int index);

signals:
    void accountChanged(const QString &account);
    void phoneNumbersUpdated(const QString &account, const QStringList &phoneNumbers);

protected:
    void clear() override;

private:
    void load();

    QString m_account;
    QStringList m_numbers;
};

} // namespace Models
