// Scenario scripts: parsing a script's text, every line of it.
#include "engine/script/script.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)engine::script::parseScript(std::string(fuzzing::textOf(data, size)));
  return 0;
}
