#include "platform/core/compat.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::compat {

std::from_chars_result from_chars_fallback(const char* first, const char* last, float& value) {
    // strtof wants a terminated string and accepts more than from_chars does.
    const std::string text(first, last);
    std::size_t i = 0;
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') {
        return {first, std::errc::invalid_argument};
    }
    if (text[i] == '-') ++i;
    if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
        // from_chars reads the "0" and stops at the "x".
        value = i ? -0.0f : 0.0f;
        return {first + i + 1, std::errc()};
    }
    // The game never changes the C locale, so the decimal point is '.'.
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && (v == 0.0f || std::isinf(v))) return {ptr, std::errc::result_out_of_range};
    value = v;
    return {ptr, std::errc()};
}

std::to_chars_result to_chars_fixed_fallback(char* first, char* last, double value) {
    std::string out;
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else {
        // The shortest scientific form that reads back as the same double.
        char buf[400];  // room for the largest double written out in full
        for (int precision = 0; precision <= 17; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(value));
            if (std::strtod(buf, nullptr) == std::fabs(value)) break;
        }
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p) {
            if (*p != '.') digits += *p;
        }
        const int exponent = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        if (exponent >= 17) {
            // Past 2^53 every double is a whole number, written out in full digits.
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
            out += buf;
        } else if (exponent >= 0) {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + '.' + digits.substr(whole);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    }
    if (out.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    for (char c : out) *first++ = c;
    return {first, std::errc()};
}

}  // namespace engine::compat
