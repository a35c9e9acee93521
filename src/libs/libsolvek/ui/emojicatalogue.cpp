#include "solvek/ui/emojicatalogue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include "solvek/ui/emojiprovider.h"

namespace ks::gui::emoji {

namespace {

struct Catalogue
{
    QJsonArray categories;
    QJsonObject categoryEmojis;
    QJsonObject emojis;
};

const Catalogue &Load()
{
    static const Catalogue catalogue = [] {
        Catalogue result;
        QFile file(QStringLiteral(":emoji.json"));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
            result.categories = root.value(QLatin1String("categories")).toArray();
            result.categoryEmojis = root.value(QLatin1String("categoryEmojis")).toObject();
            result.emojis = root.value(QLatin1String("emojis")).toObject();
        }
        return result;
    }();
    return catalogue;
}

} // namespace

const QJsonArray &CategoryNames()
{
    return Load().categories;
}

const QJsonObject &CategoryEmojis()
{
    return Load().categoryEmojis;
}

const QJsonObject &GetCategories()
{
    return Load().emojis;
}

QString GetImagePath(const QString &key)
{
    return EmojiProvider::ImagePath(key);
}

QString CategoryDisplayName(const QString &category)
{
    static const struct
    {
        const char *name;
        const char *text;
    } names[] = {
        { "Recent", QT_TRANSLATE_NOOP("EmojiCatalogue", "Недавние") },
        { "Smileys & People", QT_TRANSLATE_NOOP("EmojiCatalogue", "Люди") },
        { "Animals & Nature", QT_TRANSLATE_NOOP("EmojiCatalogue", "Животные и природа") },
        { "Food & Drink", QT_TRANSLATE_NOOP("EmojiCatalogue", "Еда и напитки") },
        { "Travel & Places", QT_TRANSLATE_NOOP("EmojiCatalogue", "Путешествия") },
        { "Activities", QT_TRANSLATE_NOOP("EmojiCatalogue", "Деятельность") },
        { "Objects", QT_TRANSLATE_NOOP("EmojiCatalogue", "Предметы") },
        { "Symbols", QT_TRANSLATE_NOOP("EmojiCatalogue", "Символы") },
        { "Flags", QT_TRANSLATE_NOOP("EmojiCatalogue", "Флаги") },
    };
    for (const auto &entry : names)
        if (category == QLatin1String(entry.name))
            return QCoreApplication::translate("EmojiCatalogue", entry.text);
    return QString();
}

} // namespace ks::gui::emoji
