/*
 * Defines the plain value records that carry spell-check requests to the worker and results back.
 * The worker copies id and revision from a request into its result, so the receiver can tell which
 * question and which state of the text an answer belongs to.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::spellcheck {

enum class Language : int { English = 0, Russian = 1 };

/// A span of a document's plain text in UTF-16 code units.
struct TextRange
{
    qint32 position = 0;
    qint32 length = 0;

    friend bool operator==(const TextRange &a, const TextRange &b)
    {
        return a.position == b.position && a.length == b.length;
    }
    friend bool operator!=(const TextRange &a, const TextRange &b) { return !(a == b); }
    // Orders by position, then by length; NormalizeRanges sorts with it and needs ranges in order
    // of their start.
    friend bool operator<(const TextRange &a, const TextRange &b)
    {
        return a.position != b.position ? a.position < b.position : a.length < b.length;
    }
};

using TextRanges = QList<TextRange>;

struct SpellcheckRequest
{
    quint64 id = 0;
    qint32 revision = 0;
    QString text;
    TextRanges excluded_ranges;
};

struct SpellcheckResult
{
    quint64 id = 0;
    qint32 revision = 0;
    TextRanges misspelled_ranges;
};

struct SpellcheckSuggestionRequest
{
    quint64 id = 0;
    qint32 revision = 0;
    TextRange range;
    QString word;
    Language language = Language::English;
};

struct SpellcheckSuggestionResult
{
    quint64 id = 0;
    qint32 revision = 0;
    TextRange range;
    QStringList suggestions;
};

/// Registers the records above, which cross threads in queued calls.
void RegisterSpellcheckMetaTypes();

} // namespace ks::spellcheck

// TextRanges needs no line here: Qt declares a QList of a declared type by itself.
Q_DECLARE_METATYPE(ks::spellcheck::TextRange)
Q_DECLARE_METATYPE(ks::spellcheck::SpellcheckRequest)
Q_DECLARE_METATYPE(ks::spellcheck::SpellcheckResult)
Q_DECLARE_METATYPE(ks::spellcheck::SpellcheckSuggestionRequest)
Q_DECLARE_METATYPE(ks::spellcheck::SpellcheckSuggestionResult)
