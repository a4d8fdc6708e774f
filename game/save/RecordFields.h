// Reading stored records back as the game wrote them: leading-number parsing, printf-style formatting
// and the one log line an operation writes when a record cannot be used.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Integer parsing of a record field as the game reads numbers back: blanks, a sign, then the leading
// digits ("6.75" reads 6). Nothing when there is no digit to read or the number does not fit.
std::optional<int> parseLeadingInt(std::string_view field);
// The same for a real ("0.20"); nothing when the field does not start with a number.
std::optional<double> parseLeadingReal(std::string_view field);
// printf-style formatting into a string; the records and texts are all written this way.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends value as "%.2f" writes it, without a formatting call (a creep's attack, at every blow).
void appendTwoDecimals(std::string& text, double value);
// The one line an operation logs when a stored record cannot be used; the record is left as it was.
void logBadRecord(std::string_view tag, std::string_view operation, std::string_view key,
                  std::string_view problem);

// The stored text under key, or nothing (with one logged line) when it is missing or empty.
std::optional<std::string> readStoredText(std::string_view tag, std::string_view operation,
                                          const std::string& key);
// The stored record under key split on "|", or nothing (with one logged line) when it is missing or
// has fewer than minFields fields.
std::optional<std::vector<std::string>> readStoredRecord(std::string_view tag, std::string_view operation,
                                                         const std::string& key, std::size_t minFields);
// The numeric fields at indexes, or nothing (with one logged line) when one of them is not a number.
std::optional<std::vector<int>> readIntFields(const std::vector<std::string>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key);
std::optional<std::vector<int>> readIntFields(const std::vector<std::string_view>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key);
