/*
 * Puts one more U+FEFF in front of a text that starts with either byte-order mark and passes every
 * other value through unchanged.
 */
#include "wordbank/boundvalue.h"

#include <QString>

QVariant boundValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (!text.startsWith(QChar(0xFEFF)) && !text.startsWith(QChar(0xFFFE)))
        return value;
    return QString(QChar(0xFEFF) + text);
}
