/*
 * Shows the protocols reported by ClickToCall as rows and keeps their checks in the application
 * settings, not in the rows. populate() fetches the names, and data() looks each check up in the
 * stored list when a view asks, so there is no second copy to keep in step. handleProtocolChange()
 * edits that list, commits it and then announces the row. The context has to be set, by the
 * constructor or by beginWithContext(), before the settings are read.
 */
#include "qmlapp/settings/calltoprotocolsmodel.h"

#include "common/clicktocall/clicktocall.h"
#include "settings/appsettings/appsettings.h"

namespace QmlApp {

CallToProtocolsModel::CallToProtocolsModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void CallToProtocolsModel::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

CallToProtocolsModel::CallToProtocolsModel(const ClientContext *context, QObject *parent)
    : AbstractDataModel(parent)
    , m_context(context)
{
    attach();
}

void CallToProtocolsModel::attach() { }

int CallToProtocolsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_protocols.size());
}

QVariant CallToProtocolsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QString &name = m_protocols.at(index.row());
    switch (role) {
    case NameRole:
        return name;
    case CheckedRole:
        return stored().contains(name);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CallToProtocolsModel::roleNames() const
{
    return { { NameRole, "name" }, { CheckedRole, "checked" } };
}

void CallToProtocolsModel::clear()
{
    m_protocols.clear();
}

void CallToProtocolsModel::populate()
{
    reset();
    beginResetModel();
    m_protocols = common::ClickToCall::currentAvailableProtocols();
    endResetModel();
}

QStringList CallToProtocolsModel::stored() const
{
    const AppSettings *global = m_context->appSettings();
    // With no application settings every protocol reads as unchecked.
    return global ? global->propertyValue(QStringLiteral("CallToProtocols")).toStringList()
                  : QStringList();
}

void CallToProtocolsModel::handleProtocolChange(int index, bool checked)
{
    AppSettings *global = m_context->appSettings();
    if (!global || index < 0 || index >= m_protocols.size())
        return;
    const QString &name = m_protocols.at(index);
    // Edits a copy of the whole stored list, so stored names that have no row here survive: with
    // "tel" and "sip" stored, clearing "tel" leaves "sip".
    QStringList protocols = stored();
    if (!checked)
        protocols.removeAll(name);
    else if (!protocols.contains(name))
        protocols.append(name);
    // Stored before dataChanged goes out, because a view that reacts to the signal reads the check
    // back through stored().
    global->setCallToProtocols(protocols);
    global->commit();
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, { CheckedRole });
}

} // namespace QmlApp
