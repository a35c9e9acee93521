/*
 * Checks words and suggests replacements with Hunspell, using at most one dictionary per language.
 * The constructor scans the folder once and keeps the chosen engines; later calls only look them
 * up. Each word is converted to its dictionary's encoding before it reaches the engine, and
 * suggestions are converted back. A missing dictionary or a word that cannot be converted counts
 * as correct and yields no suggestions.
 */
#include "composer/spellcheck/hunspellchecker.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore5Compat/QTextCodec>

#include <hunspell/hunspell.hxx>

#include <algorithm>

namespace ks::spellcheck {

namespace {

constexpr int kHunspellMaxSuggestions = 5;

// Any value other than English is treated as Russian, here and in PreferredName, so a new language
// needs its own case in both.
QString BaseTag(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

QString PreferredName(Language language)
{
    return language == Language::English ? QStringLiteral("en_US") : QStringLiteral("ru_RU");
}

} // namespace

QString HunspellChecker::DefaultFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

bool HunspellChecker::MatchesLanguageTag(Language language, const QString &tag)
{
    const QString base = BaseTag(language);
    if (tag.compare(base, Qt::CaseInsensitive) == 0)
        return true;
    if (tag.size() <= base.size() || !tag.startsWith(base, Qt::CaseInsensitive))
        return false;
    // The character after the base must be a separator, so "en_GB" fits English while "eng" does
    // not.
    const QChar separator = tag.at(base.size());
    return separator == QLatin1Char('-') || separator == QLatin1Char('_');
}

HunspellChecker::HunspellChecker(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({ QStringLiteral("*.dic") }, QDir::Files, QDir::Name);
    for (const Language language : { Language::English, Language::Russian }) {
        QStringList candidates;
        for (const QString &file : names) {
            const QString name = QFileInfo(file).completeBaseName();
            // Hunspell needs the affix file as well as the word list, so a .dic without an .aff of
            // the same name is passed over.
            if (MatchesLanguageTag(language, name) && dir.exists(name + QStringLiteral(".aff")))
                candidates.append(name);
        }
        // The country's own dictionary first, then the others in name order.
        std::stable_sort(candidates.begin(), candidates.end(),
            [preferred = PreferredName(language)](const QString &a, const QString &b) {
                // True sorts before false, which moves the preferred name to the front; the stable
                // sort leaves the rest in the order of the folder listing. This comparison is
                // case-sensitive, unlike the tag match: "en_us" is a candidate but gets no
                // precedence.
                return (a == preferred) > (b == preferred);
            });
        for (const QString &name : std::as_const(candidates)) {
            // The engine takes narrow-character paths, so the names are put in the encoding Qt
            // uses for file names.
            const QByteArray aff = QFile::encodeName(dir.filePath(name + QStringLiteral(".aff")));
            const QByteArray dic = QFile::encodeName(dir.filePath(name + QStringLiteral(".dic")));
            auto dictionary = std::make_shared<Dictionary>();
            dictionary->name = name;
            dictionary->engine = std::make_unique<Hunspell>(aff.constData(), dic.constData());
            const QByteArray encoding =
                QByteArray::fromStdString(dictionary->engine->get_dict_encoding());
            // The codec stays null for a UTF-8 dictionary, and Encode and Decode take null to mean
            // exactly that.
            if (encoding.compare("UTF-8", Qt::CaseInsensitive) != 0) {
                dictionary->codec = QTextCodec::codecForName(encoding);
                if (!dictionary->codec)
                    continue; // words could not be put in its encoding
            }
            // The first usable candidate wins. One rejected for its encoding is released at the
            // end of its pass, and the next name is tried.
            m_dictionaries.insert(language, dictionary);
            break;
        }
    }
}

HunspellChecker::~HunspellChecker() = default;

QString HunspellChecker::DictionaryName(Language language) const
{
    // A missing key gives a null pointer, hence the test before the name is read.
    const auto dictionary = m_dictionaries.value(language);
    return dictionary ? dictionary->name : QString();
}

bool HunspellChecker::IsLanguageSupported(Language language) const
{
    return m_dictionaries.contains(language);
}

bool HunspellChecker::Encode(const Dictionary &dictionary, QStringView word, std::string &encoded)
{
    if (!dictionary.codec) {
        encoded = word.toUtf8().toStdString();
        return true;
    }
    // The state counts the characters the codec cannot represent. Without that check a word in
    // another script would reach the engine with those characters replaced, and be judged as a
    // different word.
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = dictionary.codec->fromUnicode(word.data(), int(word.size()), &state);
    if (state.invalidChars > 0)
        return false;
    encoded = bytes.toStdString();
    return true;
}

QString HunspellChecker::Decode(const Dictionary &dictionary, const std::string &text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    return dictionary.codec ? dictionary.codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

bool HunspellChecker::IsWordCorrect(QStringView word, Language language)
{
    const auto it = m_dictionaries.constFind(language);
    // Without a dictionary each word passes, so nothing is marked as misspelled.
    if (it == m_dictionaries.constEnd())
        return true;
    std::string encoded;
    // A word the dictionary cannot even spell is not its to judge.
    if (!Encode(**it, word, encoded))
        return true;
    return (*it)->engine->spell(encoded);
}

QStringList HunspellChecker::Suggest(QStringView word, Language language)
{
    QStringList suggestions;
    const auto it = m_dictionaries.constFind(language);
    std::string encoded;
    if (it == m_dictionaries.constEnd() || !Encode(**it, word, encoded))
        return suggestions;
    // Suggestions keep the engine's order, so the limit cuts off the tail of its list.
    for (const std::string &suggestion : (*it)->engine->suggest(encoded)) {
        if (suggestions.size() >= kHunspellMaxSuggestions)
            break;
        suggestions.append(Decode(**it, suggestion));
    }
    return suggestions;
}

std::unique_ptr<PlatformSpellChecker> CreatePlatformSpellChecker()
{
    return std::make_unique<HunspellChecker>();
}

} // namespace ks::spellcheck
