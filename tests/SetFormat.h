#ifndef SETFORMAT_H
#define SETFORMAT_H

#include "UClass.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(TElementSet)

// Failures print sets as their members, hidden positions included: "{7, 9, 101}".
inline char *toString(const TElementSet &set)
{
    QByteArray text = "{";
    for (std::int32_t e = 0; e <= TElementSet::Last; ++e) {
        if (set.Contains(e))
            text += (text.size() > 1 ? ", " : "") + QByteArray::number(e);
    }
    return qstrdup(text + "}");
}

#endif // SETFORMAT_H
