#pragma once

#include <charconv>
#include <system_error>

// Whether the standard library converts floating point numbers itself (the web toolchain's does not).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TAVRINE_STD_FLOAT_CHARCONV 1
#else
#define TAVRINE_STD_FLOAT_CHARCONV 0
#endif

namespace tavrine {

// Floating point numbers to and from text with the results of std::to_chars and std::from_chars:
// the shortest text that reads back as the same number, and the same accepted forms and errors.
// The library's own conversions are used where it has them; the portable ones, built on the C
// library, stand in where it does not, and are compared with the library's in the tests.
class CharConv {
public:
    static std::to_chars_result ToChars(char* first, char* last, float value);
    static std::to_chars_result ToChars(char* first, char* last, double value);
    // The shortest text in std::chars_format::fixed or scientific (no precision).
    static std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
    static std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
    static std::from_chars_result FromChars(const char* first, const char* last, float& value);
    static std::from_chars_result FromChars(const char* first, const char* last, double& value);

    // The stand-ins, on every build.
    struct Portable {
        static std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
        static std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
        // The plain overload: fixed or scientific, whichever is shorter (fixed on a tie).
        static std::to_chars_result ToChars(char* first, char* last, float value);
        static std::to_chars_result ToChars(char* first, char* last, double value);
        static std::from_chars_result FromChars(const char* first, const char* last, float& value);
        static std::from_chars_result FromChars(const char* first, const char* last, double& value);
    };
};

#if TAVRINE_STD_FLOAT_CHARCONV
inline std::to_chars_result CharConv::ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, float value,
                                              std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, double value,
                                              std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
inline std::from_chars_result CharConv::FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result CharConv::FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result CharConv::ToChars(char* first, char* last, float value) {
    return Portable::ToChars(first, last, value);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, double value) {
    return Portable::ToChars(first, last, value);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, float value,
                                              std::chars_format format) {
    return Portable::ToChars(first, last, value, format);
}
inline std::to_chars_result CharConv::ToChars(char* first, char* last, double value,
                                              std::chars_format format) {
    return Portable::ToChars(first, last, value, format);
}
inline std::from_chars_result CharConv::FromChars(const char* first, const char* last, float& value) {
    return Portable::FromChars(first, last, value);
}
inline std::from_chars_result CharConv::FromChars(const char* first, const char* last, double& value) {
    return Portable::FromChars(first, last, value);
}
#endif

} // namespace tavrine
