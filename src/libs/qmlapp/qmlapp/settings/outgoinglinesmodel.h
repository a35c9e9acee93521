#pragma once

#include <QtCore/QList>

#include "models/base/abstractdatamodel.h"
#include "models/calls/outgoingdiallinesmodel.h"
#include "models/calls/outgoinglineswitch.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::chat {
class IProfile;
} // namespace ks::chat

namespace QmlApp {

/// The outgoing lines of the telephony settings' searchable combo box: the profile's lines
/// in the dialer's order, then "no outgoing line" and "add a number". The choice goes to the
/// service through the card's PBX information; the model shows what the card reports.
class OutgoingLinesModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool linesEnabled READ linesEnabled NOTIFY linesEnabledChanged)
    Q_PROPERTY(QString currentOutgoingLine READ currentOutgoingLine NOTIFY linesEnabledChanged)
    Q_PROPERTY(QString currentOutgoingLineComment READ currentOutgoingLineComment NOTIFY
            linesEnabledChanged)
    Q_PROPERTY(QString currentOutgoingLineDisplayText READ currentOutgoingLineDisplayText NOTIFY
            currentIndexChanged)
    Q_PROPERTY(bool outgoingLineChangePending READ outgoingLineChangePending NOTIFY
            outgoingLineChangePendingChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the shown text: name or number, with the comment
        SectionRole, ///< "SIP", "8-800", the region, or "separator"
        NumberRole, ///< the number; empty for the two entries of the model's own
        CommentRole,
        RegionRole, ///< as SectionRole
        IdentifierRole, ///< the number, or "noline" / "addnumber"
    };

    using Line = Models::OutgoingDialLinesModel::Line;

    explicit OutgoingLinesModel(QObject *parent = nullptr);
    explicit OutgoingLinesModel(const ClientContext *context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    ~OutgoingLinesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentIndex() const;
    void setCurrentIndex(int row);
    bool linesEnabled() const;
    QString currentOutgoingLine() const;
    QString currentOutgoingLineComment() const;
    QString currentOutgoingLineDisplayText() const;
    bool outgoingLineChangePending() const { return m_switch.pending(); }

    Q_INVOKABLE void populate();
    Q_INVOKABLE void SetFilter(const QString &filter);
    Q_INVOKABLE void SetCurrentIdentifier(const QString &identifier);

    /// A main text with its comment, trimmed and cut to 39 characters, in brackets.
    static QString displayText(const QString &main, const QString &comment);

signals:
    void currentIndexChanged();
    void linesEnabledChanged();
    void outgoingLineChangePendingChanged();
    void addNumberPromoClicked();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    struct Entry
    {
        Line line;
        QString identifier;
    };

    QSharedPointer<ks::chat::IProfile> currentProfile() const;
    /// The current line as the card reports it; false without PBX information.
    bool readCurrentLine(QString &line) const;
    const Entry *entryOf(const QString &number) const;
    void release();
    void setLines();
    void applyFilter();
    static QString shownName(const Line &line);

    HeldContext m_context;
    QSharedPointer<ks::chat::IProfile> m_profile;
    Models::OutgoingLineSwitch m_switch;
    QList<Entry> m_all;
    QList<Entry> m_shown;
    QString m_filter;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
