// What the browser's C++ library lacks of the C++20 the game is written in: std::bit_cast and
// to_chars for doubles before libc++ 14 (Debian 12's emscripten), from_chars for doubles before
// libc++ 20 (Debian 13's too). The browser build includes it before every source
// (platform/web/libraries.cmake); elsewhere the standard library has them.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

// As the standard's: no leading space or plus sign, no hexadecimal in the general format.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* digits = first + (first != last && *first == '-');
  const bool number =
      digits != last && (*digits == '.' || (*digits >= '0' && *digits <= '9') || *digits == 'i' ||
                         *digits == 'I' || *digits == 'n' || *digits == 'N');
  if (!number) return {first, errc::invalid_argument};
  string text(first, last);
  if (size_t x = text.find_first_of("xX"); x != string::npos) text.resize(x);
  char* end = nullptr;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (std::isinf(parsed) && *digits != 'i' && *digits != 'I') return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

// The shortest fixed-point text that reads back as the same double.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format) {
  char text[400];
  int length = 0;
  for (int precision = 0; precision <= 17; ++precision) {
    length = snprintf(text, sizeof text, "%.*f", precision, value);
    if (strtod(text, nullptr) == value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

}  // namespace std
#endif
