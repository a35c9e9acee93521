#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <tuple>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// A melody a rule can play: one of the service's own or the subscriber's recording.
struct KSWEBAPI_EXPORT MelodyData
{
    int id = 0; // what a rule stores as its melody
    QString name;
    qint64 fileId = 0; // -1 when the service names no file
    bool system = false;
    qint64 abonentId = 0; // -1 when the service sends none

    bool operator==(const MelodyData &o) const
    {
        return std::tie(id, name, fileId, system, abonentId) ==
            std::tie(o.id, o.name, o.fileId, o.system, o.abonentId);
    }
    bool operator!=(const MelodyData &o) const { return !(*this == o); }
};

class KSWEBAPI_EXPORT Melodies
{
public:
    QList<MelodyData> melodies() const { return m_melodies; }
    void setMelodies(const QList<MelodyData> &melodies) { m_melodies = melodies; }

    bool operator==(const Melodies &o) const { return m_melodies == o.m_melodies; }
    bool operator!=(const Melodies &o) const { return !(*this == o); }

private:
    QList<MelodyData> m_melodies;
};

/// A group of employees a rule can forward calls to.
struct KSWEBAPI_EXPORT ResendGroupData
{
    int id = 0; // what a rule stores as its group
    QString name;
    int users = 0;
    QString extension;

    bool operator==(const ResendGroupData &o) const
    {
        return std::tie(id, name, users, extension) == std::tie(o.id, o.name, o.users, o.extension);
    }
    bool operator!=(const ResendGroupData &o) const { return !(*this == o); }
};

class KSWEBAPI_EXPORT ResendGroups
{
public:
    QList<ResendGroupData> groups() const { return m_groups; }
    void setGroups(const QList<ResendGroupData> &groups) { m_groups = groups; }

    bool operator==(const ResendGroups &o) const { return m_groups == o.m_groups; }
    bool operator!=(const ResendGroups &o) const { return !(*this == o); }

private:
    QList<ResendGroupData> m_groups;
};

} // namespace ChatApi
