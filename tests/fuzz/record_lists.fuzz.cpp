// Record lists and record fields as the store hands them back: splitting, joining, appending and
// removing, and the leading numbers read from fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "fuzz_run.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzRun run;
  FuzzedDataProvider input(data, size);
  const char separator = input.ConsumeBool() ? '|' : input.ConsumeIntegral<char>();
  const std::string item = input.ConsumeRandomLengthString(64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::vector<std::string> items = splitList(text, separator);
  // Joined again with "|", a list read with "|" is what was stored, less one trailing separator.
  if (separator == '|') {
    const std::string joined = joinList(items);
    const bool same = joined == text || joined + "|" == text;
    if (!same) std::abort();
  }
  for (const std::string& field : items) {
    (void)parseLeadingInt(field);
    (void)parseLeadingReal(field);
  }
  run.store->setString("kListID", text);
  appendToList("kListID", item);
  removeKeys(splitList(run.store->getString("kListID")));
  (void)readIntFields(items, {0, 1, 2}, "fuzz", "read", "kListID");
  return 0;
}
