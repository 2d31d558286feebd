/*
 * Reads the number at the start of a text from its UTF-8 bytes. numberPrefix finds the longest
 * decimal prefix, and only that prefix is converted with QByteArray's locale-free conversions.
 * Both readers give 0 when no digits lead, and the integer reader clamps to the int32 range.
 */
#include "foundation/LeadingNumber.h"

#include <QByteArray>
#include <cctype>

namespace {
// The longest prefix that reads as a decimal number, without the user's
// locale (which could make "29.97" read as 29).
QByteArray numberPrefix(const QByteArray& bytes, bool allowFraction)
{
    int i = 0;
    const int n = int(bytes.size());
    while (i < n && std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    // The prefix starts here, after the white space, so that a sign is kept with the digits.
    const int start = i;
    if (i < n && (bytes[i] == '+' || bytes[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(bytes[i]))) {
        ++i;
        ++digits;
    }
    if (allowFraction && i < n && bytes[i] == '.') {
        int j = i + 1;
        int fraction = 0;
        while (j < n && std::isdigit(static_cast<unsigned char>(bytes[j]))) {
            ++j;
            ++fraction;
        }
        // A point counts only when a digit stands on one side of it: "5." and ".5" are taken, but
        // a lone "." is not.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    // A sign or point without digits gives an empty prefix, which the readers turn into 0: "-x"
    // reads as 0.
    if (digits == 0)
        return {};
    if (allowFraction && i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
        int j = i + 1;
        if (j < n && (bytes[j] == '+' || bytes[j] == '-'))
            ++j;
        const int exponentStart = j;
        while (j < n && std::isdigit(static_cast<unsigned char>(bytes[j])))
            ++j;
        // The exponent is taken only when digits follow it: "2e" and "2e+" read as 2, "2e3" reads
        // as 2000.
        if (j > exponentStart)
            i = j;
    }
    return bytes.mid(start, i - start);
}
}  // namespace

double leadingDouble(const QString& text)
{
    const QByteArray prefix = numberPrefix(text.toUtf8(), true);
    return prefix.isEmpty() ? 0.0 : prefix.toDouble();
}

int32_t leadingInt(const QString& text)
{
    const QByteArray prefix = numberPrefix(text.toUtf8(), false);
    if (prefix.isEmpty())
        return 0;
    // toLongLong fails only when the prefix is too long for 64 bits.
    bool ok = false;
    const qlonglong value = prefix.toLongLong(&ok);
    if (!ok)  // too many digits: saturate as the platform does
        return prefix.startsWith('-') ? INT32_MIN : INT32_MAX;
    // A value that fits in 64 bits but not in 32 bits clamps as well: "3000000000" reads as
    // INT32_MAX.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
