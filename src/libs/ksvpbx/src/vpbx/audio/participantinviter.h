#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>

#include "phone/phonetypes.h"

namespace ks::vpbx {

class VPBX;

namespace audio {

class ACSProvider;

/// Invites numbers into a conference one after another, in list order; stops at the first
/// that fails. Busy while its task runs.
class ParticipantInviter : public QObject
{
    Q_OBJECT

public:
    ParticipantInviter(VPBX *session, ACSProvider *provider);
    ~ParticipantInviter() override;

    /// True when the first invitation went out.
    bool start(const ks::phone::AudioConfIdent &identity, const QStringList &numbers);

signals:
    /// Every number was added; the identity lists them.
    void finished(ks::phone::AudioConfIdent confIdent);
    void failed(int c, QString e);

private slots:
    void OnNextFinished();
    void OnNextError(int code, const QString &text);

private:
    enum class Next { Sent, Done, Unsendable };
    Next next();

    struct Cursor
    {
        QStringList numbers;
        qsizetype position = 0;
    };

    QPointer<VPBX> m_session;
    ACSProvider *m_provider;
    ks::phone::AudioConfIdent m_identity;
    QStringList m_pending;
    std::unique_ptr<Cursor> m_cursor;
    QString m_inFlight;
    QStringList m_added;
};

} // namespace audio
} // namespace ks::vpbx
