#include "desktop/desktopentry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace desktop {

namespace {

QString unescapeValue(const QString &raw)
{
    QString result;
    result.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            result.append(c);
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        case '\\':
            result.append(QLatin1Char('\\'));
            break;
        default:
            // List separators ("\;") belong to the list level: keep them as written.
            result.append(c).append(next);
        }
    }
    return result;
}

QString escapeValue(const QString &value)
{
    QString result;
    result.reserve(value.size() + 8);
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\':
            result.append(QLatin1String("\\\\"));
            break;
        case '\n':
            result.append(QLatin1String("\\n"));
            break;
        case '\t':
            result.append(QLatin1String("\\t"));
            break;
        case '\r':
            result.append(QLatin1String("\\r"));
            break;
        case ' ':
            // Leading blanks would be trimmed by readers.
            result.append(i == 0 ? QLatin1String("\\s") : QLatin1String(" "));
            break;
        default:
            result.append(c);
        }
    }
    return result;
}

bool hasControl(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

QString quoteArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    // A literal percent sign must be doubled, or it reads as a field code.
    text.replace(QLatin1Char('%'), QLatin1String("%%"));
    bool needsQuotes = text.isEmpty();
    for (const QChar c : text)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
    }
    return quoted + QLatin1Char('"');
}

} // namespace

QString DesktopEntry::MainGroup()
{
    return QStringLiteral("Desktop Entry");
}

bool DesktopEntry::load(const QString &path)
{
    m_preamble.clear();
    m_groups.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // split() leaves one empty item after the final newline.
        if (i + 1 == lines.size() && line.isEmpty())
            break;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_groups.append({ trimmed.mid(1, trimmed.size() - 2), {} });
            continue;
        }
        QList<Line> &target = m_groups.isEmpty() ? m_preamble : m_groups.last().lines;
        const int equals = line.indexOf(QLatin1Char('='));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || equals <= 0) {
            target.append({ QString(), line });
            continue;
        }
        target.append(
            { line.left(equals).trimmed(), unescapeValue(line.mid(equals + 1).trimmed()) });
    }
    return true;
}

bool DesktopEntry::save(const QString &path) const
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QString text;
    auto appendLines = [&text](const QList<Line> &lines) {
        for (const Line &line : lines) {
            if (line.key.isEmpty())
                text += line.text;
            else
                text += line.key + QLatin1Char('=') + escapeValue(line.text);
            text += QLatin1Char('\n');
        }
    };
    appendLines(m_preamble);
    for (const Group &group : m_groups) {
        text += QLatin1Char('[') + group.name + QLatin1String("]\n");
        appendLines(group.lines);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QStringList DesktopEntry::groups() const
{
    QStringList result;
    for (const Group &group : m_groups)
        result.append(group.name);
    return result;
}

QStringList DesktopEntry::keys(const QString &group) const
{
    QStringList result;
    if (const Group *g = findGroup(group))
        for (const Line &line : g->lines)
            if (!line.key.isEmpty())
                result.append(line.key);
    return result;
}

bool DesktopEntry::contains(const QString &group, const QString &key) const
{
    return keys(group).contains(key);
}

QString DesktopEntry::value(const QString &group, const QString &key) const
{
    if (const Group *g = findGroup(group))
        for (const Line &line : g->lines)
            if (line.key == key)
                return line.text;
    return {};
}

bool DesktopEntry::setValue(const QString &group, const QString &key, const QString &value)
{
    if (!isValidGroup(group) || !isValidKey(key))
        return false;
    Group *g = findGroup(group);
    if (!g) {
        m_groups.append({ group, {} });
        g = &m_groups.last();
    }
    for (Line &line : g->lines) {
        if (line.key == key) {
            line.text = value;
            return true;
        }
    }
    // New keys go after the last key, before any trailing blank lines or comments.
    int at = int(g->lines.size());
    while (at > 0 && g->lines.at(at - 1).key.isEmpty())
        --at;
    g->lines.insert(at, { key, value });
    return true;
}

bool DesktopEntry::remove(const QString &group, const QString &key)
{
    Group *g = findGroup(group);
    if (!g)
        return false;
    for (int i = 0; i < g->lines.size(); ++i) {
        if (g->lines.at(i).key == key) {
            g->lines.removeAt(i);
            return true;
        }
    }
    return false;
}

bool DesktopEntry::isValidGroup(const QString &group)
{
    return !group.isEmpty() && !group.contains(QLatin1Char('[')) &&
        !group.contains(QLatin1Char(']')) && !hasControl(group);
}

bool DesktopEntry::isValidKey(const QString &key)
{
    if (key.isEmpty() || key != key.trimmed() || key.contains(QLatin1Char('=')) || hasControl(key))
        return false;
    // Only a trailing locale suffix such as Name[ru] may hold brackets.
    const int open = key.indexOf(QLatin1Char('['));
    if (open < 0)
        return !key.contains(QLatin1Char(']'));
    return open > 0 && key.indexOf(QLatin1Char(']')) == key.size() - 1 &&
        key.count(QLatin1Char('[')) == 1 && key.count(QLatin1Char(']')) == 1;
}

QString DesktopEntry::execLine(const QString &program, const QStringList &arguments)
{
    QStringList parts { quoteArgument(program) };
    for (const QString &argument : arguments)
        parts.append(quoteArgument(argument));
    return parts.join(QLatin1Char(' '));
}

DesktopEntry::Group *DesktopEntry::findGroup(const QString &name)
{
    for (Group &group : m_groups)
        if (group.name == name)
            return &group;
    return nullptr;
}

const DesktopEntry::Group *DesktopEntry::findGroup(const QString &name) const
{
    for (const Group &group : m_groups)
        if (group.name == name)
            return &group;
    return nullptr;
}

} // namespace desktop
