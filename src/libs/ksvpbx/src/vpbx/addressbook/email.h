/*
 * Declares the JSON-backed e-mail record that contacts build from their "emails" array.
 */
#pragma once

#include "vpbx/addressbook/iemail.h"

namespace ks::vpbx::addressbook {

class Email : public IEmail
{
public:
    // The default empty object serves e-mails made on the client, which have no id yet.
    explicit Email(const QJsonObject &json = QJsonObject());

    QJsonObject ToJson() const override { return m_json; }
    QString GetId() const override;
    void SetId(const QString &id) override;
    bool IsDefault() const override;
    void SetDefault(bool isDefault) override;
    QString GetEmail() const override;
    void SetEmail(const QString &email) override;
    QString GetComment() const override;
    void SetComment(const QString &comment) override;

private:
    QJsonObject m_json;
};

} // namespace ks::vpbx::addressbook
