#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "phone/sms/isms.h"

namespace ks::phone::sms {

/// One SMS. Delivery reports are matched by the message's identifier; once the message has
/// ended (delivered, failed or timed out) later reports are ignored.
class SMS final : public ISMS
{
    Q_OBJECT

public:
    /// direction: 1 incoming, 2 outgoing. account: the IAccount whose reports it follows.
    static ISMSPtr Create(
        QObject *account, int direction, const QString &number, const QString &text);
    ~SMS() override;

    QString GetID() const override;
    ContactContextPtr GetContactContext() const override;
    int GetDirection() const override;
    QString GetText() const override;
    int GetState() const override;
    QString GetStatusText() const override;
    int GetCode() const override;
    QDateTime GetCreationTime() const override;
    QDateTime GetFinishTime() const override;
    void ReplaceContact(ks::phone::ContactContextPtr contact) override;
    void SetCode(int code) override;

private slots:
    void OnDeliveryStatus(
        const QString &smsId, const QString &number, int code, const QString &status);
    void OnWaitTimeout();

private:
    SMS(QObject *account, int direction, const QString &number, const QString &text);
    bool IsFinal() const;
    void Finish(int state);

    QPointer<QObject> m_account;
    QString m_id;
    ContactContextPtr m_contact;
    int m_direction;
    QString m_text;
    int m_state;
    QString m_statusText;
    int m_code = 0;
    QDateTime m_creationTime;
    QDateTime m_finishTime;
    QTimer m_timer;
};

} // namespace ks::phone::sms
