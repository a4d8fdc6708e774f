/*
 * Opens the save and either exports it to a file or replaces it from one, telling the outcome on
 * standard error and in the exit status.
 */
#include <iostream>

#include "engine/store/save_transfer.h"
#include "engine/store/store.h"
#include "platform/desktop/commands.h"

namespace platform {

int transferSave(const Options& o) {
  auto store = openSave(o);
  if (!store) return kExitFailure;
  std::string error;
  if (o.exportSave) {
    if (!engine::exportSave(*store, *o.exportSave, error)) {
      std::cerr << "tamahagane: cannot export the save: " << error << "\n";
      return kExitFailure;
    }
    std::cerr << "tamahagane: save written to " << *o.exportSave << "\n";
    return kExitOk;
  }
  // Reached only without exportSave, so importSave must be set by then. A refused import returns
  // kExitUsage, unlike a failed export.
  if (!engine::importSave(*store, *o.importSave, error)) {
    std::cerr << "tamahagane: " << *o.importSave << " was not imported: " << error << "\n";
    return kExitUsage;
  }
  std::cerr << "tamahagane: save replaced by " << *o.importSave << "\n";
  return kExitOk;
}

}  // namespace platform
