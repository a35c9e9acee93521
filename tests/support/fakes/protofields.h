#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace kstest {

/// The fields of one protocol-buffer message read from the wire without a schema, so that a
/// fake service checks field numbers and types on its own rather than trusting the client's
/// generated code.
class ProtoFields
{
public:
    enum WireType { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

    struct Field
    {
        int number = 0;
        WireType type = Varint;
        quint64 integer = 0; // varint and fixed values
        QByteArray bytes; // length-delimited values
    };

    /// False when `data` is not a well-formed message (groups are not supported).
    static bool parse(const QByteArray &data, ProtoFields &fields);

    bool has(int number) const;
    /// Field numbers in the order they were written, repeated ones repeated.
    QList<int> numbers() const;
    /// The last value of a field (as protobuf reads a singular field), 0 or empty when absent.
    quint64 integer(int number) const;
    /// A zigzag-encoded (sint32/sint64) value.
    qint64 signedInteger(int number) const;
    QByteArray bytes(int number) const;
    QString text(int number) const { return QString::fromUtf8(bytes(number)); }
    /// Every value of a repeated length-delimited field, in order.
    QList<QByteArray> repeated(int number) const;
    /// The wire type a field was written with; -1 when absent.
    int wireType(int number) const;

private:
    const Field *last(int number) const;

    QList<Field> m_fields;
};

} // namespace kstest
