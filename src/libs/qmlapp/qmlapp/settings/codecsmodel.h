#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "models/base/abstractdatamodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// The audio codecs the SIP calls offer, in the order the user arranged them: a checked
/// codec is offered, with the highest priority at the top. One of G.711α and G.729 always
/// stays checked. Every change is stored in the profile's Sound group at once.
class CodecsModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the codec's display name
        CheckedRole, ///< the codec is offered
        PriorityRole, ///< n..1 for the n checked rows from the top, 0 when unchecked
        EnabledRole, ///< the user may toggle the row now
    };

    struct CodecItem
    {
        QString name;
        bool checked = false;
        int priority = 0;
        bool enabled = true;
    };

    explicit CodecsModel(QObject *parent = nullptr);
    explicit CodecsModel(const ClientContext *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<CodecItem> &items() const { return m_items; }

    /// Rebuilds the rows from the stored order and the stored enabled codecs.
    Q_INVOKABLE void fillCodecs();
    /// Moves a row so that it stands at `to`; stores nothing.
    Q_INVOKABLE void move(int from, int to);
    /// Checks or clears a row; clearing the last of G.711α and G.729 is refused.
    Q_INVOKABLE void checkItem(int index, bool checked);
    /// Stores the rows' order and priorities.
    Q_INVOKABLE void recalculatePriority();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    void updateEnabled();
    void store();
    void announceAll();

    HeldContext m_context;
    QList<CodecItem> m_items;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
