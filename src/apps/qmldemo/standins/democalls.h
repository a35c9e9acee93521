#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include "models/calls/audiodevicemodel.h"
#include "models/calls/callmodel.h"
#include "models/calls/flipcallmodel.h"
#include "qmlapp/services/balancemanager.h"
#include "qmlapp/services/interactions.h"

namespace demo {

/// The current calls with fixed rows, for the pictures of the side panel and the floating
/// windows: the active call on the card, a held one and one hidden while it rings. The
/// buttons act on nothing: the demo has no phone.
class DemoCallModel : public Models::CallModel
{
    Q_OBJECT

public:
    explicit DemoCallModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// A row's values by role name, for a scene that shows one call's window.
    Q_INVOKABLE QVariantMap get(int row) const;
    /// Follows no phone of the client context.
    void attachContext(Models::ModelContext *) override { }

private:
    QList<QVariantMap> m_rows;
};

/// The call's audio devices with fixed rows, for the picture of the device popup: the
/// laptop's and a headset's speakers and microphones, the headset's in use.
class DemoAudioDeviceModel : public Models::AudioDeviceModel
{
    Q_OBJECT

public:
    explicit DemoAudioDeviceModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Lists no devices of the client context.
    void attachContext(Models::ModelContext *) override { }

private:
    struct Row
    {
        QString name;
        int type = 0;
        bool current = false;
    };
    QList<Row> m_rows;
};

/// Where the call can be flipped to, from a fixed card of the user: the current SIP ID,
/// another device and a mobile number. The flips asked for are kept.
class DemoFlipCallModel : public Models::FlipCallModel
{
    Q_OBJECT
    /// The targets flipped to, in order.
    Q_PROPERTY(QStringList flipped READ flipped NOTIFY flippedChanged)

public:
    explicit DemoFlipCallModel(QObject *parent = nullptr);

    QStringList flipped() const { return m_flipped; }

signals:
    void flippedChanged();

private:
    QStringList m_flipped;
};

/// An account with money that may be topped up, for the pictures of the dialer; the top-ups
/// asked for are counted.
class DemoBalanceManager : public QmlApp::BalanceManager
{
    Q_OBJECT
    Q_PROPERTY(int replenished READ replenished NOTIFY replenishedChanged)

public:
    explicit DemoBalanceManager(QObject *parent = nullptr);

    int replenished() const { return m_replenished; }
    void replenishAccount() override;
    /// Reads no account of the client context.
    void attachContext(const QmlApp::ClientContext *) override { }

signals:
    void replenishedChanged();

private:
    int m_replenished = 0;
};

/// The dialer's requests of the interaction gateway, kept in order ("call 102 false false",
/// "last", "blind 102", "conference 101,102", "new contact 102", "add 102 to p-1"); the last
/// call's number is fixed, as the demo has no call history.
class DemoInteractions : public QmlApp::QmlInteractionGateway
{
    Q_OBJECT
    Q_PROPERTY(QString lastNumber MEMBER m_lastNumber)
    Q_PROPERTY(QStringList requests READ requests NOTIFY requestsChanged)

public:
    explicit DemoInteractions(QObject *parent = nullptr);

    QStringList requests() const { return m_requests; }

    void makeCall(const QString &number, bool video, bool repeate) override;
    void createNewContact(const QString &number) override;
    QString getLastCallNumber() override;
    void addNumberToPersonalContact(const QString &number, const QString &contactId) override;
    void addToConference(const QStringList &numbers) override;
    void blindTransfer(const QString &number) override;
    /// Reaches nothing of the client context.
    void attachContext(const QmlApp::ClientContext *) override { }

signals:
    void requestsChanged();

private:
    void Ask(const QString &request);

    QString m_lastNumber;
    QStringList m_requests;
};

/// Registers the dialer's stand-ins as "Demo.Calls", for the demo and the Quick Tests.
void registerCallStandIns();

} // namespace demo
