#include "ksgui/editors/maskedformat.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace common::gui::ext::maskedformat {

namespace {

const QRegularExpression &WordCharacter()
{
    static const QRegularExpression expression(QStringLiteral("\\w"));
    return expression;
}

} // namespace

QString Build(const QList<Field> &fields, unsigned fieldSet, QChar separator)
{
    QStringList kept;
    for (const Field &field : fields) {
        if (fieldSet & field.bit)
            kept.append(field.name);
    }
    return kept.join(separator);
}

QString InputMask(const QString &format, QChar blank)
{
    QString mask = format;
    mask.replace(WordCharacter(), QStringLiteral("9"));
    return mask + QLatin1Char(';') + blank;
}

QString BlankText(const QString &format)
{
    QString text = format;
    return text.remove(WordCharacter());
}

} // namespace common::gui::ext::maskedformat
