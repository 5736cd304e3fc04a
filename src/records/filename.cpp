#include "records/filename.h"

namespace records {

QString withFileNameCharacters(QString name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    return name;
}

QString stemThatFits(QString stem, const QString &extension)
{
    // Every UTF-16 unit takes a byte at least: cut what can never fit first, so that a long
    // stem costs no more than a short one.
    const qsizetype budget = kMaxFileNameBytes - extension.toUtf8().size();
    if (stem.size() > budget) {
        stem.truncate(std::max<qsizetype>(budget, 0));
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    while (!stem.isEmpty() && stem.toUtf8().size() > budget) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem;
}

} // namespace records
