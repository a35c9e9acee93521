#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include "models/calls/callmodel.h"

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

} // namespace demo
