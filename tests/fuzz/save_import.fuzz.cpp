// Save import: any file offered to --import-save, read into a store that holds a game already. A
// refused file must leave the store as it was.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/store/save_transfer.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("tg-fuzz-import-" + std::to_string(::getpid()) + ".json"))
          .string();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzzing::textOf(data, size);
  fuzzing::FuzzRun run;
  run.store->setInt("kcoin", 120);
  run.store->setString("kListID", "Kt1");
  const auto before = run.store->snapshot();
  std::string error;
  if (!engine::importSave(*run.store, file, error) && run.store->snapshot() != before) std::abort();
  return 0;
}
