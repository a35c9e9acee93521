#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "desktop/desktop_export.h"

namespace desktop {

/// A file in the freedesktop key-file format: desktop entries (.desktop) and
/// mimeapps.list. Comments, blank lines and the order of groups and keys survive a load
/// and save; values are unescaped on load and escaped on save.
class KSDESKTOP_EXPORT DesktopEntry
{
public:
    /// The group of a desktop entry file.
    static QString MainGroup();

    /// Reads the file; a missing file gives an empty entry and true.
    bool load(const QString &path);
    /// Writes the whole file atomically (QSaveFile), creating its folder.
    bool save(const QString &path) const;

    bool isEmpty() const { return m_groups.isEmpty() && m_preamble.isEmpty(); }
    QStringList groups() const;
    QStringList keys(const QString &group) const;
    bool contains(const QString &group, const QString &key) const;
    QString value(const QString &group, const QString &key) const;
    /// False (and nothing changes) for a group or key that the format cannot hold.
    bool setValue(const QString &group, const QString &key, const QString &value);
    /// Removes the key; true when it was there.
    bool remove(const QString &group, const QString &key);

    /// A valid group name has no brackets and no control characters; a valid key
    /// no "=", brackets outside a locale suffix, or control characters.
    static bool isValidGroup(const QString &group);
    static bool isValidKey(const QString &key);

    /// The Exec value for a program and its arguments, quoted and escaped as the
    /// desktop-entry rules ask (field codes are added by the caller).
    static QString execLine(const QString &program, const QStringList &arguments);

private:
    struct Line
    {
        QString key; // empty for a comment or blank line
        QString text; // the value, or the raw comment line
    };
    struct Group
    {
        QString name;
        QList<Line> lines;
    };

    Group *findGroup(const QString &name);
    const Group *findGroup(const QString &name) const;

    QList<Line> m_preamble;
    QList<Group> m_groups;
};

} // namespace desktop
