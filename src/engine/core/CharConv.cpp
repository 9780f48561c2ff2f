/*
 * Converts floating point numbers to and from text using only the C library's printf and strtod
 * families. For writing, Write handles the sign and special values, Shortest finds the digits,
 * Fixed or Scientific lays them out, and Put copies the result into the caller's buffer. For
 * reading, Read first marks out the accepted text itself and only then lets the C library convert
 * it. The public overloads at the end only choose the type and format.
 */
#include "engine/core/CharConv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace tavrine {

namespace {
// The decimal digits of a finite, non-zero magnitude: value = 0.d1d2... x 10^(exponent + 1), that
// is d1.d2... x 10^exponent.
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0;
};

float ReadBack(const char* text, float) {
    return std::strtof(text, nullptr);
}
double ReadBack(const char* text, double) {
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as the same number. The C library rounds
// correctly, so the rounded text at a precision is the closest text of that many digits.
template <class F> Decimal Shortest(F magnitude) {
    constexpr int kMaxDigits = std::numeric_limits<F>::max_digits10;
    char text[48];
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
        // max_digits10 digits (9 for float, 17 for double) are enough to identify a value, so the
        // loop ends there without another check.
        if (precision == kMaxDigits || ReadBack(text, F{}) == magnitude) break;
    }
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    // Fixed compares count with the exponent, so trailing zeros must not count as significant; one
    // digit always remains.
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return d;
}

// A whole number is written out exactly: every digit before the point is needed anyway, and the
// exact ones are the closest.
std::string Fixed(const Decimal& d, double magnitude) {
    std::string out;
    // No digit falls after the point: 1200 has digits 12 and exponent 3, and 3 >= 1. The buffer
    // holds the largest double, which has 309 digits.
    if (d.exponent >= d.count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        out = text;
    } else if (d.exponent >= 0) {
        // The point falls inside the digits: 12345 with exponent 3 gives 1234.5.
        out.assign(d.digits, static_cast<size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digits + d.exponent + 1, static_cast<size_t>(d.count - d.exponent - 1));
    } else {
        // Zeros fill the gap after the point: 125 with exponent -3 gets two, making 0.00125.
        out = "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out.append(d.digits, static_cast<size_t>(d.count));
    }
    return out;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.count > 1) {
        out += '.';
        out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
    }
    char exp[16];
    // The exponent has a sign and at least two digits, as in e+05 or e-100.
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exp;
}

// Writes all or nothing, and adds no terminating zero; the returned pointer marks the end.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class F> std::to_chars_result Write(char* first, char* last, F value, unsigned format) {
    // signbit also catches negative zero, which a comparison with 0 would miss, so it is written
    // as -0.
    const bool negative = std::signbit(value);
    std::string text = negative ? "-" : "";
    if (std::isnan(value)) return Put(first, last, text + "nan");
    if (std::isinf(value)) return Put(first, last, text + "inf");
    const auto fixed = static_cast<unsigned>(std::chars_format::fixed);
    const auto scientific = static_cast<unsigned>(std::chars_format::scientific);
    if (value == 0) return Put(first, last, text + (format == scientific ? "0e+00" : "0"));
    const Decimal d = Shortest(std::fabs(value));
    if (format == fixed) return Put(first, last, text + Fixed(d, std::fabs(static_cast<double>(value))));
    if (format == scientific) return Put(first, last, text + Scientific(d));
    // The plain overload (and general): fixed or scientific, whichever is shorter, fixed on a tie.
    std::string f = Fixed(d, std::fabs(static_cast<double>(value))), s = Scientific(d);
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05, so
    // the scientific form wins.
    return Put(first, last, text + (s.size() < f.size() ? s : f));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    // Setting bit 0x20 lowers ASCII capitals, so word must be given in lower case.
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The text is scanned by hand because strtod accepts more than from_chars does: leading spaces, a
// plus sign, hexadecimal. Thus "+1" is invalid, and "0x10" reads as 0 and stops at the x.
template <class F> std::from_chars_result Read(const char* first, const char* last, F& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithNoCase(p, last, "inf")) {
        p += StartsWithNoCase(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return {p, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        // An optional "(letters, digits and underscores)".
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            // Without the closing parenthesis, only "nan" is consumed.
            if (q != last && *q == ')') p = q + 1;
        }
        value = std::copysign(std::numeric_limits<F>::quiet_NaN(), negative ? F(-1) : F(1));
        return {p, std::errc()};
    }
    const char* mantissa = p;
    // Tells a written zero such as 0.000 from a number like 1e-999 that merely underflows to zero.
    bool nonZero = false;
    int digits = 0;
    for (; p != last && IsDigit(*p); ++p, ++digits)
        nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p, ++digits)
            nonZero |= *p != '0';
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is consumed only if a digit follows: "1e+" reads as 1, with the result
        // pointing at the e.
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    // The input need not be zero-terminated, but strtod needs that, hence the copy. Stepping back
    // one character includes the minus sign.
    const std::string text(negative ? mantissa - 1 : mantissa, p);
    const F read = ReadBack(text.c_str(), F{});
    // Too large for the type, or too small to be anything but zero: the value is left as it was.
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}
} // namespace

std::to_chars_result CharConv::Portable::ToChars(char* first, char* last, float value,
                                                 std::chars_format format) {
    return Write(first, last, value, static_cast<unsigned>(format));
}
std::to_chars_result CharConv::Portable::ToChars(char* first, char* last, double value,
                                                 std::chars_format format) {
    return Write(first, last, value, static_cast<unsigned>(format));
}
// Format 0 equals neither fixed nor scientific, so Write picks the shorter form.
std::to_chars_result CharConv::Portable::ToChars(char* first, char* last, float value) {
    return Write(first, last, value, 0);
}
std::to_chars_result CharConv::Portable::ToChars(char* first, char* last, double value) {
    return Write(first, last, value, 0);
}
std::from_chars_result CharConv::Portable::FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}
std::from_chars_result CharConv::Portable::FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

} // namespace tavrine
