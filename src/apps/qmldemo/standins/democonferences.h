#pragma once

#include <QtCore/QVariantList>

#include "models/contactnumbers/abstractcontactnumbermodel.h"

namespace demo {

/// A number list of the audio-conference dialog with fixed rows, for its pictures and tests:
/// `rows` holds one {"firstName", "lastName", "number", "identifier", "status"} per number
/// ("status" as the list shows it: 0 online, 1 away, 2 busy, 3 offline, none unknown). While
/// `held`, a load waits, as one over a slow database would.
class DemoContactNumbers : public Models::AbstractContactNumberModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    explicit DemoContactNumbers(QObject *parent = nullptr);
    ~DemoContactNumbers() override;

    QVariantList rows() const { return m_rows; }
    void setRows(const QVariantList &rows);
    bool held() const { return m_held; }
    void setHeld(bool held);

    /// Loads whenever it is empty: the stand-in needs no chat database.
    bool canFetchMore(const QModelIndex &parent) const override;

signals:
    void rowsChanged();
    void heldChanged();
    void released();

protected:
    QtPromise::QPromise<QList<Models::ContactNumberDto>> loadNumbers() override;

private:
    QList<Models::ContactNumberDto> numbers() const;

    QVariantList m_rows;
    bool m_held = false;
};

} // namespace demo
