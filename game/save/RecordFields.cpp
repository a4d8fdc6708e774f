/*
 * Reads stored records in stages: readStoredText() fetches the text, readStoredRecord() splits it
 * and checks the field count, and readIntFields() turns chosen fields into numbers. Each stage
 * that fails logs one line through logBadRecord() and returns nothing, so a caller can stop
 * without logging again. The parsing and formatting helpers log nothing themselves. The save is
 * read here but never written.
 */
#include "game/save/RecordFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/core/log.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"

namespace {

std::string_view skipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

}  // namespace

std::optional<int> parseLeadingInt(std::string_view field) {
  std::string_view text = skipBlanks(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  // from_chars accepts a minus but neither blanks nor a plus, hence the steps above. It stops at
  // the first character that does not belong to the number, and reports an error when the number
  // does not fit an int.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

std::optional<double> parseLeadingReal(std::string_view field) {
  std::string_view text = skipBlanks(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which are refused here as no usable number.
  if (error != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatText(const char* format, ...) {
  // Most texts fit the buffer and are formatted once; a longer one is formatted again at its length.
  char buffer[256];
  va_list args;
  va_start(args, format);
  // The first pass uses up the list it is given, so it gets a copy and args stays fresh for a
  // second pass.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  std::string text;
  // The length leaves out the closing zero: 255 characters still fit the buffer, 256 do not. A
  // formatting error gives a negative length and so an empty text.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    // The extra byte is for the closing zero, which lands on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  va_end(args);
  return text;
}

void appendTwoDecimals(std::string& text, double value) {
  // Below 2^50 the hundredths are worked out exactly from the binary value, rounded half to even as
  // printf rounds: value = mantissa / 2^shift with shift >= 3, so 100 * mantissa fits in 60 bits.
  constexpr double kExactBelow = 1e15;
  // Written as a negation so that NaN, which fails every comparison, also goes to snprintf along
  // with infinities and large values.
  if (!(std::fabs(value) < kExactBelow)) {
    char real[400];  // the longest double in "%.2f" has 309 digits before the point
    const int length = std::snprintf(real, sizeof real, "%.2f", value);
    text.append(real, static_cast<std::size_t>(std::clamp(length, 0, int{sizeof real} - 1)));
    return;
  }
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  // The fraction has at most 53 significant bits, so scaling by 2^53 gives a whole number with
  // nothing lost.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  const std::uint64_t scaled = mantissa * 100;
  std::uint64_t hundredths = 0;
  // A shift of 64 or more is undefined, and it means a value below 2^-11, far under half a
  // hundredth, so 0 is right.
  if (shift < 64) {
    hundredths = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1),
                        half = std::uint64_t{1} << (shift - 1);
    // 0.125 is exactly 12.5 hundredths and stays at the even 12, giving "0.12"; 0.375 is 37.5 and
    // goes up to 38, giving "0.38".
    if (rest > half || (rest == half && (hundredths & 1))) ++hundredths;
  }
  // Tests the sign bit rather than value < 0, so -0.001 gives "-0.00" as printf does.
  if (std::signbit(value)) text += '-';
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr);
  text += '.';
  text += static_cast<char>('0' + hundredths % 100 / 10);
  text += static_cast<char>('0' + hundredths % 10);
}

void logBadRecord(std::string_view tag, std::string_view operation, std::string_view key,
                  std::string_view problem) {
  std::string message(operation);
  // The line promises that nothing changed, so an operation must do its checks before its first
  // write.
  message.append(": record \"").append(key).append("\" ").append(problem).append("; nothing changed");
  engine::logLine(engine::LogLevel::Warning, tag, message);
}

std::optional<std::string> readStoredText(std::string_view tag, std::string_view operation,
                                          const std::string& key) {
  std::string text = currentSaveStore().getString(key, "");
  // With an empty fallback, an absent key and a stored empty text look the same, and both are
  // logged as missing.
  if (text.empty()) {
    logBadRecord(tag, operation, key, "is missing");
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<std::string>> readStoredRecord(std::string_view tag, std::string_view operation,
                                                         const std::string& key, std::size_t minFields) {
  const std::optional<std::string> record = readStoredText(tag, operation, key);
  if (!record) return std::nullopt;
  std::vector<std::string> fields = splitList(*record);
  // An empty field at the very end is not counted: "a|b|" has 2 fields.
  if (fields.size() < minFields) {
    logBadRecord(tag, operation, key, formatText("has %zu fields, needs %zu", fields.size(), minFields));
    return std::nullopt;
  }
  return fields;
}

std::optional<std::vector<int>> readIntFields(const std::vector<std::string>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key) {
  return readIntFields(std::vector<std::string_view>(fields.begin(), fields.end()), indexes, tag, operation,
                       key);
}

std::optional<std::vector<int>> readIntFields(const std::vector<std::string_view>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key) {
  std::vector<int> values;
  values.reserve(indexes.size());
  for (const int index : indexes) {
    // A negative index becomes a huge unsigned one, so the bounds check below refuses it as well.
    const auto i = static_cast<std::size_t>(index);
    const std::optional<int> value = i < fields.size() ? parseLeadingInt(fields[i]) : std::nullopt;
    if (!value) {
      logBadRecord(tag, operation, key, formatText("has no number in field %d", index));
      return std::nullopt;
    }
    // Values come out in the order of indexes, not in the order of the fields.
    values.push_back(*value);
  }
  return values;
}
