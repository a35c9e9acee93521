#include "standins/democonferences.h"

namespace demo {

namespace {

Models::ContactStatus::Type shownStatusType(const QVariant &status)
{
    if (!status.isValid())
        return Models::ContactStatus::Undefined;
    switch (status.toInt()) {
    case 0:
        return Models::ContactStatus::Online;
    case 1:
        return Models::ContactStatus::Away;
    case 2:
        return Models::ContactStatus::Occupied;
    case 3:
        return Models::ContactStatus::Offline;
    default:
        return Models::ContactStatus::Undefined;
    }
}

} // namespace

DemoContactNumbers::DemoContactNumbers(QObject *parent)
    : AbstractContactNumberModel(parent)
{
}

DemoContactNumbers::~DemoContactNumbers() = default;

void DemoContactNumbers::setRows(const QVariantList &rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    emit rowsChanged();
}

void DemoContactNumbers::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged();
    if (!m_held)
        emit released();
}

bool DemoContactNumbers::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() == 0 && !busy();
}

QList<Models::ContactNumberDto> DemoContactNumbers::numbers() const
{
    QList<Models::ContactNumberDto> numbers;
    for (const QVariant &value : m_rows) {
        const QVariantMap row = value.toMap();
        Models::ContactStatus status;
        status.type = shownStatusType(row.value(QStringLiteral("status")));
        numbers.append(Models::ContactNumberDto(
            row.value(QStringLiteral("identifier")).toLongLong(), QString(), QString(),
            Models::PersonName { row.value(QStringLiteral("firstName")).toString(),
                row.value(QStringLiteral("lastName")).toString() },
            AnyNumber(row.value(QStringLiteral("number")).toString()), status));
    }
    return numbers;
}

QtPromise::QPromise<QList<Models::ContactNumberDto>> DemoContactNumbers::loadNumbers()
{
    using Numbers = QList<Models::ContactNumberDto>;
    if (!m_held)
        return QtPromise::resolve(numbers());
    return QtPromise::QPromise<Numbers>([this](const QtPromise::QPromiseResolve<Numbers> &resolve) {
        // Answered once released; a list destroyed first leaves the load pending.
        connect(
            this, &DemoContactNumbers::released, this, [this, resolve] { resolve(numbers()); },
            Qt::SingleShotConnection);
    });
}

} // namespace demo
