#pragma once
// Text routines the designer's screens share with the stored data's habits.

#include <QString>

namespace zerol {

// The platform's Trim: blanks and control characters (up to the blank) off both ends.
inline QString trimmed(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace zerol
