#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>

#include "composer/spellcheck/platformspellchecker.h"

class Hunspell;
class QTextCodec;

namespace ks::spellcheck {

/// The spell checker over hunspell dictionaries of a folder: for each language the
/// dictionary whose name fits its tag, the country's own first ("en_US" before other "en_*",
/// "ru_RU" before other "ru_*"). A language without a dictionary is not checked.
class HunspellChecker final : public PlatformSpellChecker
{
public:
    static QString DefaultFolder();

    explicit HunspellChecker(const QString &folder = DefaultFolder());
    ~HunspellChecker() override;

    bool IsLanguageSupported(Language language) const override;
    bool IsWordCorrect(QStringView word, Language language) override;
    QStringList Suggest(QStringView word, Language language) override;

    /// The dictionary's base name used for the language; empty without one.
    QString DictionaryName(Language language) const;

    /// Whether a dictionary name (e.g. "en_GB") belongs to the language: its tag is the
    /// language's base ("en", "ru") or begins with it and "-" or "_", in any letter case.
    static bool MatchesLanguageTag(Language language, const QString &tag);

private:
    struct Dictionary
    {
        QString name;
        std::unique_ptr<Hunspell> engine;
        QTextCodec *codec = nullptr; // null: UTF-8
    };

    /// The word in the dictionary's encoding; false when it has no such form.
    static bool Encode(const Dictionary &dictionary, QStringView word, std::string &encoded);
    static QString Decode(const Dictionary &dictionary, const std::string &text);

    QMap<Language, std::shared_ptr<Dictionary>> m_dictionaries;
};

} // namespace ks::spellcheck
