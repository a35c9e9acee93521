/*
 * Serves the enabled interface languages as a flat list for QML and maps the stored language name
 * to a row. populate() has to run first, after the context is set: it fills the locales that the
 * other methods search. The current row is not kept in a member but worked out from the settings
 * at each call, so it follows the stored name.
 */
#include "qmlapp/settings/languagemodel.h"

#include "libks/settings/displayhelpers.h"
#include "qmlapp/settings/settingtext.h"
#include "settings/appsettings/appsettings.h"

namespace QmlApp {

LanguageModel::LanguageModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void LanguageModel::beginWithContext(const ClientContext *context)
{
    m_context = context;
}

LanguageModel::LanguageModel(const ClientContext *context, QObject *parent)
    : AbstractDataModel(parent)
    , m_context(context)
{
}

int LanguageModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_locales.size());
}

QVariant LanguageModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QLocale &locale = m_locales.at(index.row());
    switch (role) {
    case NameRole:
        return ks::settings::utils::LanguageDisplayName(locale);
    case LocaleRole:
        return locale;
    case IsRusRole:
        return isRus(index.row());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LanguageModel::roleNames() const
{
    return { { NameRole, "name" }, { LocaleRole, "locale" }, { IsRusRole, "isRus" } };
}

// Sends no model signals, so it belongs between beginResetModel and endResetModel, as in populate.
void LanguageModel::clear()
{
    m_locales.clear();
}

void LanguageModel::populate()
{
    beginResetModel();
    clear();
    const QStringList codes = m_context->enabledLanguages();
    for (const QString &code : codes)
        m_locales.append(QLocale(code));
    endResetModel();
    // Needs the rows just built. A stored language that is not enabled resolves to row 0 and is
    // replaced by it; with no rows at all store() refuses index 0 and writes nothing.
    store(currentIndex());
}

int LanguageModel::currentIndex() const
{
    const AppSettings *global = m_context->appSettings();
    QString name = global ? settingAsString(global, QStringLiteral("Language")) : QString();
    if (name.isEmpty())
        name = m_context->systemLocaleName();
    // Comparing locales rather than strings lets short names match: "ru" and "ru_RU" both give the
    // locale named "ru_RU".
    const QLocale wanted(name);
    const auto found = std::find(m_locales.cbegin(), m_locales.cend(), wanted);
    return found == m_locales.cend() ? 0 : int(found - m_locales.cbegin());
}

bool LanguageModel::store(int index)
{
    AppSettings *global = m_context->appSettings();
    if (!global || index < 0 || index >= m_locales.size())
        return false;
    global->setLanguage(m_locales.at(index).name());
    global->commit();
    return true;
}

void LanguageModel::setCurrentIndex(int index)
{
    if (store(index))
        emit currentIndexChanged();
    m_context->notify(ClientContext::Notice::Message, tr("Применение настроек"),
        tr("Новые настройки языка будут применены при следующем запуске программы."));
}

bool LanguageModel::isRus(int row) const
{
    return row >= 0 && row < m_locales.size() && m_locales.at(row).name() == QLatin1String("ru_RU");
}

bool LanguageModel::isRusCurrentLang() const
{
    return isRus(currentIndex());
}

} // namespace QmlApp
