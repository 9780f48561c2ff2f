// The portable float conversions, which the web build uses, against the standard library's.
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tavrine;

namespace {

// Format 0 calls the overload without a format, which picks the shortest text; other numbers are
// cast back to std::chars_format. A failed conversion becomes the word "error", so it can be
// compared like any other result.
template <class F> std::string Std(F v, int format) {
    // Fixed notation sets the size: the smallest normal double has 307 zeros after the point
    // before its digits begin, about 330 characters in all.
    char buf[400];
    auto r = format ? std::to_chars(buf, buf + sizeof buf, v, static_cast<std::chars_format>(format))
                    : std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}
// Keeps the conventions of Std, format 0 and "error" included, so that the two strings can be
// compared directly.
template <class F> std::string Portable(F v, int format) {
    char buf[400];
    auto r =
        format ? CharConv::Portable::ToChars(buf, buf + sizeof buf, v, static_cast<std::chars_format>(format))
               : CharConv::Portable::ToChars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

// Hand-picked edge values come first, then 20000 rounds that add two numbers each. The generator
// has a fixed seed and its sequence is set by the standard, so a failing value turns up again on
// the next run.
template <class F> std::vector<F> Samples() {
    using L = std::numeric_limits<F>;
    std::vector<F> v = {F(0),          F(-0.0),        F(1),        F(-1),           F(0.1f),
                        F(0.5f),       F(1) / 3,       F(100000),   F(123456789),    F(1e20f),
                        F(1e-7f),      F(0.0001f),     F(0.001f),   F(9.999999f),    F(1e30f),
                        L::max(),      L::lowest(),    L::min(),    L::denorm_min(), L::epsilon(),
                        L::infinity(), -L::infinity(), F(16777216), F(0.3f)};
    // For double this differs from F(0.1f) above, which is the float nearest to 0.1 widened and so
    // has a long decimal text.
    v.push_back(static_cast<F>(0.1));
    // Converting 1e300 to float would be out of range, so float takes 1e38 and double takes 1e300.
    v.push_back(static_cast<F>(1e300 > L::max() ? 1e38 : 1e300));
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach every exponent; decimals with few digits are what tables hold.
        if constexpr (sizeof(F) == 4)
            v.push_back(std::bit_cast<F>(static_cast<uint32_t>(rng())));
        else
            v.push_back(std::bit_cast<F>(rng()));
        // Gives thousandths from -1000 to 1000: a remainder of 1234567 becomes 234567 and then
        // 234.567. The cast to a signed type has to come before the subtraction, or small
        // remainders would wrap around.
        v.push_back(static_cast<F>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 1000);
    }
    return v;
}

// Compares the two texts for every sample that is a number, in three formats. The first nine
// differences are printed and the rest only counted, so a broad failure stays readable while the
// final check still sees them all.
template <class F> void ExpectSameText() {
    int mismatches = 0;
    for (F v : Samples<F>()) {
        if (std::isnan(v)) continue; // the sign and payload of a NaN are the library's own business
        for (int format : {0, static_cast<int>(std::chars_format::fixed),
                           static_cast<int>(std::chars_format::scientific)}) {
            const std::string want = Std(v, format), got = Portable(v, format);
            if (want != got && ++mismatches < 10)
                ADD_FAILURE() << "value " << std::hexfloat << v << " format " << format << ": library "
                              << want << ", portable " << got;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace

TEST(CharConv, PortableTextOfFloatsAndDoublesIsTheLibrarys) {
    ExpectSameText<float>();
    ExpectSameText<double>();
}

// "0.125" needs five characters and the buffer has four. As with std::to_chars, the result then
// points at the end of the buffer and its contents are not to be used.
TEST(CharConv, PortableTextTooLongForTheBufferIsAnError) {
    char buf[4];
    auto r = CharConv::Portable::ToChars(buf, buf + sizeof buf, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

// No expected results are written down: the standard library parses each text too, and error code,
// stopping place and value must agree. The table mixes unfinished exponents, signs, special names
// and numbers beyond the range of one or both types.
TEST(CharConv, PortableReadingAcceptsAndRejectsWhatTheLibraryDoes) {
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e3",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "1e-2x",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "0x10",
                           "1.5abc",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "-nan",
                           "nan(12)",
                           "nan(",
                           "1e999",
                           "-1e999",
                           "1e-999",
                           "0e999",
                           "1e-40",
                           "1e-310",
                           "3.4028236e38",
                           "00012",
                           "0.000000000000000000000000000000000000000000001",
                           "123456789012345678901234567890",
                           "1E5",
                           "e5",
                           "1..2",
                           "0.1"};
    for (const char* text : texts) {
        const std::string s(text);
        const char* b = s.data();
        const char* e = s.data() + s.size();
        {
            // A failed std::from_chars leaves its output alone, so both start at 42 and an error
            // that still wrote a value would show up.
            float want = 42, got = 42;
            auto rw = std::from_chars(b, e, want);
            auto rg = CharConv::Portable::FromChars(b, e, got);
            EXPECT_EQ(rg.ec, rw.ec) << "float \"" << s << '"';
            // The offset tells how much was consumed: "1.5abc" stops after 3 characters, and "1e+"
            // after 1 because the exponent has no digits.
            EXPECT_EQ(rg.ptr - b, rw.ptr - b) << "float \"" << s << '"';
            // Comparing bits tells -0 from 0, which == would not. A NaN only has to be a NaN,
            // since its bits may differ.
            if (!std::isnan(want))
                EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
                    << "float \"" << s << '"';
            else
                EXPECT_TRUE(std::isnan(got)) << s;
        }
        {
            // Range errors depend on the type, so the texts are read again as double: 3.4028236e38
            // is just too large for float but ordinary here.
            double want = 42, got = 42;
            auto rw = std::from_chars(b, e, want);
            auto rg = CharConv::Portable::FromChars(b, e, got);
            EXPECT_EQ(rg.ec, rw.ec) << "double \"" << s << '"';
            EXPECT_EQ(rg.ptr - b, rw.ptr - b) << "double \"" << s << '"';
            if (!std::isnan(want))
                EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want))
                    << "double \"" << s << '"';
            else
                EXPECT_TRUE(std::isnan(got)) << s;
        }
    }
}

// Needs no library as a judge: the text written without a format must hold enough digits to give
// back the same bits, and the reader must consume all of it.
TEST(CharConv, PortableTextReadsBackAsTheSameNumber) {
    for (float v : Samples<float>()) {
        // Infinities and NaNs are left out, as the text of a NaN need not keep its payload bits.
        if (!std::isfinite(v)) continue;
        char buf[64];
        auto w = CharConv::Portable::ToChars(buf, buf + sizeof buf, v);
        float back = 0;
        auto r = CharConv::Portable::FromChars(buf, w.ptr, back);
        ASSERT_EQ(r.ec, std::errc());
        ASSERT_EQ(r.ptr, w.ptr);
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << std::string(buf, w.ptr);
    }
}
