#pragma once

#include <QtCore/QStringList>

#include "models/base/abstractdatamodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// The link protocols the client may handle, each checked while the client is to handle it.
/// A change is stored at once; the SIP settings applier registers the handler.
class CallToProtocolsModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the protocol's name ("tel")
        CheckedRole, ///< the client handles it
    };

    explicit CallToProtocolsModel(QObject *parent = nullptr);
    explicit CallToProtocolsModel(const ClientContext *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void populate();
    /// Ignores a row out of range.
    Q_INVOKABLE void handleProtocolChange(int index, bool checked);

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    QStringList stored() const;

    HeldContext m_context;
    QStringList m_protocols;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
