/*
 * Keeps one process-wide context, whose service pointers are null until install().
 */
#include "engine/core/context.h"

namespace engine {
namespace {
Context installed;
}

Context& Context::current() {
  return installed;
}

void Context::install(const Context& context) {
  installed = context;
}

}  // namespace engine
