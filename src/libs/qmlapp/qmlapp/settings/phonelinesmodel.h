#pragma once

#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include "kschat/cardrecords.h"
#include "models/base/abstractdatamodel.h"
#include "models/records/scheduledata.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::chat {
class IProfile;
class IPBXInfo;
} // namespace ks::chat

namespace QmlApp {

/// How the virtual PBX passes a call to the user's lines.
namespace SchemeType {
Q_NAMESPACE
enum Value : int { Main = 0, All = 1, Line = 2 };
Q_ENUM_NS(Value)
} // namespace SchemeType

/// The lines that take the user's incoming calls, from the card's PBX information: their
/// order, which take part, how long each rings and when. Edits are gathered for two seconds
/// and sent as one list; a schedule is sent at once.
class PhoneLinesModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentWaitTime READ currentWaitTime WRITE setCurrentWaitTime NOTIFY
            currentWaitTimeChanged)
    Q_PROPERTY(QVariant currentSchedule READ currentSchedule WRITE setCurrentSchedule NOTIFY
            currentScheduleChanged)
    Q_PROPERTY(
        QString currentScheduleString READ currentScheduleString NOTIFY currentScheduleChanged)
    Q_PROPERTY(QString currentScheduleItemsString READ currentScheduleItemsString NOTIFY
            currentScheduleChanged)
    Q_PROPERTY(QmlApp::SchemeType::Value schemeType READ schemeType WRITE setSchemeType NOTIFY
            schemeTypeChanged)
    Q_PROPERTY(bool schemeTypeEnabled READ schemeTypeEnabled NOTIFY schemeTypeEnabledChanged)
    Q_PROPERTY(bool activeEnabled READ activeEnabled NOTIFY activeEnabledChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the number or SIP address without "sip:"
        OrderRole, ///< the number of active rows up to this one
        WaitTimeRole, ///< seconds to ring; 120 when not set
        ScheduledRole, ///< the line has a period or schedule entries
        ActiveRole, ///< the line takes calls
        ScheduleRole, ///< the schedule as ScheduleData
        ScheduleStringRole, ///< the period's caption
        ScheduleItemsStringRole, ///< the entries' caption
    };

    static constexpr int kDefaultWaitTime = 120;
    static constexpr int kSendDelayMs = 2000;

    explicit PhoneLinesModel(QObject *parent = nullptr);
    explicit PhoneLinesModel(const ClientContext *context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    ~PhoneLinesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    int currentWaitTime() const;
    void setCurrentWaitTime(int seconds);
    QVariant currentSchedule() const;
    void setCurrentSchedule(const QVariant &schedule);
    QString currentScheduleString() const;
    QString currentScheduleItemsString() const;
    SchemeType::Value schemeType() const;
    void setSchemeType(SchemeType::Value scheme);
    bool schemeTypeEnabled() const;
    bool activeEnabled() const;

    Q_INVOKABLE void move(int from, int to);
    /// The last active line stays on: a call must reach the user somewhere.
    Q_INVOKABLE void setActive(int index, bool checked);
    Q_INVOKABLE void recalculateOrder();
    Q_INVOKABLE void populate();

    static Models::ScheduleData toScheduleData(const ks::chat::PhoneLine &line);
    static void applyScheduleData(const Models::ScheduleData &schedule, ks::chat::PhoneLine &line);
    static QString periodCaption(const ks::chat::PhoneLine &line);
    /// Weekday names in the locale `language` names.
    static QString itemsCaption(const ks::chat::PhoneLine &line, const QString &language);

    /// Whether edits wait to be sent.
    bool sendPending() const { return m_sendTimer.isActive(); }

signals:
    void currentIndexChanged();
    void currentWaitTimeChanged();
    void currentScheduleChanged();
    void schemeTypeChanged();
    void schemeTypeEnabledChanged();
    void activeEnabledChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    struct Row
    {
        int order = 0;
        ks::chat::PhoneLine line;
    };

    QSharedPointer<ks::chat::IPBXInfo> pbxInfo() const;
    bool hasCurrent() const;
    void reload();
    void setRows(const QList<ks::chat::PhoneLine> &lines);
    void sendLines();
    QString language() const;

    HeldContext m_context;
    QSharedPointer<ks::chat::IProfile> m_profile;
    QList<Row> m_rows;
    int m_currentIndex = -1;
    QTimer m_sendTimer;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
