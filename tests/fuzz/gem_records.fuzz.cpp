// Gem records as a damaged save may hold them: the bonuses a socketed gem gives a katana record,
// combining the owned gems, and the texts and values of any colour and level.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_run.h"
#include "game/rules/GemRecord.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecord.h"
#include "game/save/RecordList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzRun run;
  FuzzedDataProvider input(data, size);
  const int colour = input.ConsumeIntegral<int>();
  const int level = input.ConsumeIntegral<int>();
  const std::string katana = input.ConsumeRandomLengthString(256);
  const std::string kinds = input.ConsumeRandomLengthString(64);
  const std::string gem = input.ConsumeRemainingBytesAsString();
  run.store->setString("Gem1", gem);
  run.store->setString("Gem2", gem);
  run.store->setString("kListGemID", "Gem1|Gem2");
  run.store->setString("klAddedGem", kinds.size() % 2 ? "Gem2" : "");

  GemRecords& gems = GemRecords::current();
  if (const auto record = KatanaRecord::parse(katana, "Kt1", "fuzzing")) (void)gems.bonuses("Gem1", *record);
  (void)gems.bonuses(colour, level);
  (void)gems.describe(colour, level);
  (void)GemRecords::maxLevel(colour);
  (void)gems.combineGems(splitList(kinds, ','));
  return 0;
}
