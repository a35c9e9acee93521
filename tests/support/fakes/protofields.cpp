#include "support/fakes/protofields.h"

namespace kstest {

namespace {

bool readVarint(const QByteArray &data, qsizetype &position, quint64 &value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (position >= data.size())
            return false;
        const auto byte = quint8(data.at(position++));
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

bool readFixed(const QByteArray &data, qsizetype &position, int size, quint64 &value)
{
    if (data.size() - position < size)
        return false;
    value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(quint8(data.at(position + i))) << (8 * i);
    position += size;
    return true;
}

} // namespace

bool ProtoFields::parse(const QByteArray &data, ProtoFields &fields)
{
    fields.m_fields.clear();
    qsizetype position = 0;
    while (position < data.size()) {
        quint64 key = 0;
        if (!readVarint(data, position, key) || (key >> 3) == 0 || (key >> 3) > 0x1fffffff)
            return false;
        Field field;
        field.number = int(key >> 3);
        field.type = WireType(key & 7);
        bool ok = false;
        switch (field.type) {
        case Varint:
            ok = readVarint(data, position, field.integer);
            break;
        case Fixed64:
            ok = readFixed(data, position, 8, field.integer);
            break;
        case Fixed32:
            ok = readFixed(data, position, 4, field.integer);
            break;
        case LengthDelimited: {
            quint64 length = 0;
            ok = readVarint(data, position, length) && length <= quint64(data.size() - position);
            if (ok) {
                field.bytes = data.mid(position, qsizetype(length));
                position += qsizetype(length);
            }
            break;
        }
        }
        if (!ok)
            return false;
        fields.m_fields.append(field);
    }
    return true;
}

const ProtoFields::Field *ProtoFields::last(int number) const
{
    for (auto it = m_fields.crbegin(); it != m_fields.crend(); ++it) {
        if (it->number == number)
            return &*it;
    }
    return nullptr;
}

bool ProtoFields::has(int number) const
{
    return last(number) != nullptr;
}

QList<int> ProtoFields::numbers() const
{
    QList<int> result;
    for (const Field &field : m_fields)
        result.append(field.number);
    return result;
}

quint64 ProtoFields::integer(int number) const
{
    const Field *field = last(number);
    return field ? field->integer : 0;
}

qint64 ProtoFields::signedInteger(int number) const
{
    const quint64 raw = integer(number);
    return qint64(raw >> 1) ^ -qint64(raw & 1);
}

QByteArray ProtoFields::bytes(int number) const
{
    const Field *field = last(number);
    return field ? field->bytes : QByteArray();
}

QList<QByteArray> ProtoFields::repeated(int number) const
{
    QList<QByteArray> result;
    for (const Field &field : m_fields) {
        if (field.number == number)
            result.append(field.bytes);
    }
    return result;
}

int ProtoFields::wireType(int number) const
{
    const Field *field = last(number);
    return field ? int(field->type) : -1;
}

} // namespace kstest
