/*
 * Serves emoji data from two resource files, each loaded on first use and kept for the life of the
 * process. The plain accessors hand out references into the parsed JSON. Display names are looked
 * up in small built-in tables first; for an emoji the Russian name file and then the catalogue
 * follow. A resource that cannot be opened leaves empty containers, so lookups give empty values
 * instead of failing.
 */
#include "solvek/ui/emojicatalogue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextStream>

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
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Catalogue catalogue = [] {
        Catalogue result;
        QFile file(QStringLiteral(":emoji.json"));
        if (file.open(QIODevice::ReadOnly)) {
            // Malformed JSON, or a member that is missing or of another type, becomes an empty
            // object or array here.
            const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
            result.categories = root.value(QLatin1String("categories")).toArray();
            result.categoryEmojis = root.value(QLatin1String("categoryEmojis")).toObject();
            result.emojis = root.value(QLatin1String("emojis")).toObject();
        }
        return result;
    }();
    return catalogue;
}

// CLDR's Russian names by key, made by emojinames.py beside this file.
const QHash<QString, QString> &RussianNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> result;
        QFile file(QStringLiteral(":emoji-names-ru.tsv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        QTextStream lines(&file);
        lines.setEncoding(QStringConverter::Utf8);
        QString line;
        while (lines.readLineInto(&line)) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // Skips lines with no tab (-1) or an empty key (0). With the key "1F600" the tab is at
            // 5, so the first five characters map to the rest of the line.
            if (tab > 0)
                result.insert(line.left(tab), line.mid(tab + 1));
        }
        return result;
    }();
    return names;
}

// A text of the catalogue's own, by the name or key it stands for.
struct OwnText
{
    const char *key;
    const char *text;
};

// Linear, case-sensitive search; N is deduced from the table. The hit is translated on each call,
// so it follows the translator installed at that moment. The context must match the one in the
// QT_TRANSLATE_NOOP tables, or no translation is found.
template<size_t N>
QString OwnTextOf(const OwnText (&texts)[N], const QString &key)
{
    for (const OwnText &entry : texts)
        if (key == QLatin1String(entry.key))
            return QCoreApplication::translate("EmojiCatalogue", entry.text);
    return QString();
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

// Shares the provider's rule, so a check for a shipped picture and the provider itself look at the
// same path.
QString GetImagePath(const QString &key)
{
    return EmojiProvider::ImagePath(key);
}

QString CategoryDisplayName(const QString &category)
{
    static const OwnText names[] = {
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
    return OwnTextOf(names, category);
}

QString EmojiDisplayName(const QString &key)
{
    // The reactions the picker offers first, named as people say them rather than as the
    // pictures are described.
    static const OwnText reactions[] = {
        { "1F44D", QT_TRANSLATE_NOOP("EmojiCatalogue", "Нравится") },
        { "1F44E", QT_TRANSLATE_NOOP("EmojiCatalogue", "Не нравится") },
        { "2764_FE0F", QT_TRANSLATE_NOOP("EmojiCatalogue", "Сердце") },
        { "1F602", QT_TRANSLATE_NOOP("EmojiCatalogue", "Смех до слёз") },
        { "1F62E", QT_TRANSLATE_NOOP("EmojiCatalogue", "Удивление") },
        { "1F622", QT_TRANSLATE_NOOP("EmojiCatalogue", "Грусть") },
        { "1F64F", QT_TRANSLATE_NOOP("EmojiCatalogue", "Спасибо") },
        { "2705", QT_TRANSLATE_NOOP("EmojiCatalogue", "Готово") },
        { "1F525", QT_TRANSLATE_NOOP("EmojiCatalogue", "Огонь") },
        { "1F44F", QT_TRANSLATE_NOOP("EmojiCatalogue", "Аплодисменты") },
        { "1F389", QT_TRANSLATE_NOOP("EmojiCatalogue", "Праздник") },
    };
    // The whole key must match: the heart is found as "2764_FE0F", not as "2764".
    QString name = OwnTextOf(reactions, key);
    if (!name.isEmpty())
        return name;
    name = RussianNames().value(key);
    if (name.isEmpty())
        name = GetCategories().value(key).toObject().value(QLatin1String("name")).toString();
    // Names from either data source get a capital first letter; the check is needed because an
    // empty string has no character 0.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace ks::gui::emoji
