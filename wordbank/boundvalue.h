#pragma once

#include <QVariant>

// The value to bind for `value` when a statement goes through QtSql, which
// hands texts to SQLite as UTF-16. SQLite reads a U+FEFF or a U+FFFE at the
// very start of such a text as a byte-order mark: it drops a U+FEFF, and
// after a U+FFFE it swaps the bytes of every character that follows. Such a
// text gets one more U+FEFF in front, which is the one SQLite drops; every
// other value is bound as it is. (The word bank connection binds UTF-8 and
// needs none of this.)
QVariant boundValue(const QVariant &value);
