#include "engine/gfx/decode_together.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {
namespace {

// More would mostly wait on the largest file, and threads are shared with the rest of the machine.
constexpr unsigned kMostThreads = 4;

unsigned threadsFor(std::size_t pictures) {
#ifdef __EMSCRIPTEN__
  (void)pictures;
  return 1;  // a page's main thread must not wait on workers: the browser decodes in turn
#else
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>({pictures, cores, kMostThreads}));
#endif
}

}  // namespace

void decodeTogether(std::vector<const Picture*> pictures, float pixelsPerUnit) {
  std::erase_if(pictures, [](const Picture* p) { return !p || p->isDecoded(); });
  std::sort(pictures.begin(), pictures.end());
  pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
  // Largest first, so that a backdrop is not begun last while the small ones are already done.
  const auto pixels = [](const Picture* p) {
    return static_cast<long long>(p->pixelWidth()) * p->pixelHeight();
  };
  std::stable_sort(pictures.begin(), pictures.end(),
                   [&](const Picture* a, const Picture* b) { return pixels(a) > pixels(b); });
  // Each picture is taken by exactly one thread, and every thread is joined before any is drawn.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < pictures.size(); i = next++) pictures[i]->surfaceFor(pixelsPerUnit);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threadsFor(pictures.size()); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace engine
