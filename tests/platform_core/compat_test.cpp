// The web build's stand-ins for floating-point from_chars/to_chars, held against the
// desktop library's own on the texts and numbers the game meets (and the awkward ones).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/compat.h"

namespace {

// The desktop library is the reference: both parsers get the same text and must agree on error
// code, stopping point and value.
TEST(CompatFromChars, ReadsWhatTheLibraryReadsAndStopsWhereItStops) {
    // Includes texts read only in part: "12.5px" stops after four characters, "1e" after the 1
    // because no exponent digits follow, and "0x1A" after the 0. Others lie outside the float
    // range, such as 1e39.
    const char* cases[] = {"0", "1", "-2.5", "12.5px", "3e2", "1.5e-3 ", ".5", "5.", "-0", "0x1A", "-0x10", "1e",
                           "1e+", "inf", "-infinity", "nan", "1,5", "", " 1", "+1", "-", ".", "e5", "abc",
                           "3.4028235e38", "1e39", "-1e39", "1e-50", "0.000000000000000000000000000000000000000000001"};
    for (const std::string text : cases) {
        SCOPED_TRACE("text: '" + text + "'");
        // Both start at 42, so where the library leaves the value untouched on failure, the
        // fallback must too.
        float expected = 42, actual = 42;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto got = engine::compat::from_chars_fallback(text.data(), text.data() + text.size(), actual);
        EXPECT_EQ(got.ec, want.ec);
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
            // -0 equals 0, so only the sign bit tells them apart.
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

// More digits follow directly after the range, so a parser that ran on to the terminator would
// give 12345.
TEST(CompatFromChars, ReadsOnlyTheGivenRange) {
    const std::string text = "12345";
    float v = 0;
    const auto r = engine::compat::from_chars_fallback(text.data(), text.data() + 2, v);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, text.data() + 2);
    EXPECT_EQ(v, 12.0f);
}

TEST(CompatToCharsFixed, WritesWhatTheLibraryWrites) {
    const double cases[] = {0.0, -0.0, 10, 2.5, 0.1, 1.0 / 3, 123456.789, 1e-7, 5e-324, 1e21, 1e300, 2.5e-5,
                            std::numeric_limits<double>::max(), -7.25, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double v : cases) {
        SCOPED_TRACE("value: " + std::to_string(v));
        // 400 characters hold the longest cases: the largest double has 309 digits, and 5e-324
        // takes 326 characters in fixed form.
        char want[400], got[400];
        const auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed);
        const auto g = engine::compat::to_chars_fixed_fallback(got, got + sizeof got, v);
        ASSERT_EQ(g.ec, w.ec);
        EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr));
    }
}

// "1234.5" needs six characters and the buffer has three. The returned pointer must then be the
// buffer's end, as with std::to_chars.
TEST(CompatToCharsFixed, ReportsABufferTooSmall) {
    char buf[3];
    const auto r = engine::compat::to_chars_fixed_fallback(buf, buf + sizeof buf, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
