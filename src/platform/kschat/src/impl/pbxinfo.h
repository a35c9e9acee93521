/*
 * Declares the IPBXInfo implementation that keeps an entry as raw JSON and parses it on demand.
 * The lists and strings it returns are copies, so a later Update does not alter what a caller
 * already holds.
 */
#pragma once

#include "kschat/ipbxinfo.h"

#include <functional>

namespace ks::chat::impl {

/// PBX entry over its JSON ("general" and "telephony").
class PbxInfo final : public IPBXInfo
{
    Q_OBJECT

public:
    using LineSetter = std::function<void(const QString &)>;

    explicit PbxInfo(const QJsonObject &json = QJsonObject());

    /// Replaces the entry; changed is emitted when it differs.
    void Update(const QJsonObject &json);
    // An empty function turns SetOutgoingLine back into a call without effect.
    void SetLineSetter(LineSetter setter) { m_lineSetter = std::move(setter); }

    qint64 GetId() const override;
    QString GetName() const override;
    QString GetEmail() const override;
    QString GetDepartment() const override;
    QString GetJobTitle() const override;
    QString GetExtension() const override;
    QString GetMobileNumber() const override;
    QStringList GetSipIds() const override;
    QList<LineInfo> GetNumbers() const override;
    QString GetOutgoingLine() const override;
    void SetOutgoingLine(const QString &line) override;
    QList<PhoneLine> GetPhoneLines() const override;
    void SetPhoneLines(const QList<PhoneLine> &lines) override;
    int GetScheme() const override;
    void SetScheme(int scheme) override;
    QJsonObject ToJson() const override { return m_json; }

private:
    QJsonObject General() const;
    QJsonObject Telephony() const;
    void SetTelephony(const QString &key, const QJsonValue &value);

    // The one copy of the entry: Update replaces it, SetTelephony edits it, and ToJson returns it
    // whole, including keys that no getter reads.
    QJsonObject m_json;
    LineSetter m_lineSetter;
};

} // namespace ks::chat::impl
