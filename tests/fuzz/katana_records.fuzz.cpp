// Katana records as a damaged save may hold them: levelling, selling and socketing a gem into a
// stored record, and the power read from a picture path.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_run.h"
#include "game/rules/GemRecord.h"
#include "game/rules/KatanaRecord.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzRun run;
  FuzzedDataProvider input(data, size);
  const int levels = input.ConsumeIntegral<int>();
  const bool doubled = input.ConsumeBool();
  const std::string gem = input.ConsumeRandomLengthString(256);
  const std::string record = input.ConsumeRemainingBytesAsString();
  run.store->setString("Kt1", record);
  run.store->setString("Gem1", gem);
  run.store->setString("kListID", "Kt1");
  run.store->setInt("kcoin", levels);

  KatanaRecords& katanas = KatanaRecords::current();
  (void)KatanaRecords::powerOfImage(record);
  katanas.levelUp(levels, "Kt1");
  katanas.socketGem("Kt1", "Gem1");
  if (const auto katana = KatanaRecord::read("Kt1", "fuzzing")) {
    // What a record reads as, it writes back as.
    if (KatanaRecord::parse(katana->format(), "Kt1", "fuzzing")->format() != katana->format())
      __builtin_trap();
    katanas.rewrite(*katana);
  }
  (void)GemRecord::read("Gem1", "fuzzing");
  katanas.sellKatana("Kt1", doubled);
  return 0;
}
