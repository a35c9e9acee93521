#pragma once

#include <QtCore/QPointer>

#include <functional>

#include "kschat/cardrecords.h"
#include "kschat/types.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"
#include "models/calls/outgoinglineswitch.h"

namespace Glue {
class Facade;
}

namespace Models {

/// The profile's outgoing lines for the dialer's outgoing-number selector, by section (the
/// regions, then "SIP", then "8-800"), filtered by a search text; reads and switches the
/// line used as the caller's number. A switch runs on the service; while it runs nothing
/// else can be switched.
class OutgoingDialLinesModel : public AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString outgoingNumber READ outgoingNumber WRITE setOutgoingNumber NOTIFY
            outgoingNumberChanged)
    Q_PROPERTY(bool outgoingLinesChangeEnabled READ outgoingLinesChangeEnabled NOTIFY
            outgoingLinesChangeEnabledChanged)
    Q_PROPERTY(bool outgoingLineChangePending READ outgoingLineChangePending NOTIFY
            outgoingLineChangePendingChanged)

public:
    enum Role {
        NameRole = Qt::UserRole,
        CommentRole,
        RegionRole,
        NumberRole,
    };

    struct Line
    {
        QString number;
        QString name;
        QString comment;
        QString kind;
        QString region;
    };

    /// What the model reads of the client; either may be empty.
    struct Sources
    {
        /// The chat session's profile, asked afresh at each use; null without a session.
        std::function<ks::chat::IProfilePtr()> profile;
        /// The signed-in user may change the outgoing number.
        std::function<bool()> changeAllowed;
    };

    explicit OutgoingDialLinesModel(QObject *parent = nullptr);
    OutgoingDialLinesModel(Sources sources, QObject *parent = nullptr);

    /// Takes the client's parts and reads the profile; once only.
    void attach(Sources sources);
    /// Follows sign-in, user changes and sign-out.
    void connectFacade(Glue::Facade *facade);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString outgoingNumber() const;
    void setOutgoingNumber(const QString &number);
    bool outgoingLinesChangeEnabled() const;
    bool outgoingLineChangePending() const { return m_switch.pending(); }

    Q_INVOKABLE void SetFilter(const QString &filter);
    /// The same for QML code, whose functions (and stand-ins) begin in lower case.
    Q_INVOKABLE void setFilter(const QString &filter) { SetFilter(filter); }

    /// The section caption of a line kind.
    static QString regionOf(const QString &kind);
    /// The selector's order: regions by name and number, SIP lines by name, toll-free last.
    static bool lineLessThan(const Line &a, const Line &b);
    /// The search over a line; `filter` is trimmed and case-folded already.
    static bool passesFilter(const Line &line, const QString &filter);
    static QString digitsOnly(const QString &text);

signals:
    void outgoingNumberChanged();
    void outgoingLinesChangeEnabledChanged();
    void outgoingLineChangePendingChanged();

protected:
    void clear() override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void init();
    void refreshOutgoingLines();
    void OnUserChanged();

private:
    void clearAll();
    void applyFilter();
    ks::chat::IProfilePtr currentProfile() const;

    Sources m_sources;
    bool m_attached = false;
    ks::chat::IProfilePtr m_profile;
    OutgoingLineSwitch m_switch;
    QList<Line> m_allLines;
    QList<Line> m_shownLines;
    QString m_filter;
};

} // namespace Models
