// Times the store's writes on a file in the temporary folder and counts the syncs they cost: single
// writes committed at once, the writes of a lost wave (23 katanas owned, 15 broken) as the game makes
// them, committed one by one and together as one tick, and values written again unchanged. Syncs
// are counted by a thin SQLite VFS over the system's own. Prints figures only.
//   store_bench [writes]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Puts a counting layer between SQLite and the system's files, then times store writes through it.
// The layer is registered as SQLite's default VFS before the first store opens, and from then on
// each sync of a file it opened raises one shared counter. Every bench opens a database of its own
// in a common scratch folder and reads the counter before and after its work, so the difference is
// what that work cost. The folder is removed at the end.
constexpr int kDefaultWrites = 2000;
constexpr int kWarmUpWrites = 50;
constexpr int kWaveEnds = 40;
constexpr int kOwnedKatanas = 23;
constexpr int kBrokenKatanas = 15;

// Runs on for the whole process and is not reset; only differences between two readings mean
// anything.
std::atomic<long> syncs{0};

// The VFS: every file it opens is the system VFS's file with xSync counted.
struct CountedFile {
  // Has to stay the first member: SQLite hands back a pointer to it, and realOf casts that pointer
  // to the whole CountedFile.
  sqlite3_file base;   // what SQLite sees; its methods are countedMethods
  sqlite3_file* real;  // the system VFS's file, allocated right after this struct
};

sqlite3_vfs* systemVfs = nullptr;
// Shared by all counted files. A null xSync means that it has not been filled yet.
sqlite3_io_methods countedMethods{};

sqlite3_file* realOf(sqlite3_file* file) {
  return reinterpret_cast<CountedFile*>(file)->real;
}

// Counts before forwarding, so a sync that fails is counted too.
int countedSync(sqlite3_file* file, int flags) {
  ++syncs;
  return realOf(file)->pMethods->xSync(realOf(file), flags);
}

// The copy keeps the system's iVersion, which tells SQLite which of the later methods it may call.
// Each forwarder must swap in the real file, because the system's methods expect their own
// structure behind the pointer and not a CountedFile.
void fillForwarders(const sqlite3_io_methods& real) {
  countedMethods = real;
  countedMethods.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
  countedMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
  };
  countedMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
  };
  countedMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
    return realOf(f)->pMethods->xTruncate(realOf(f), s);
  };
  countedMethods.xSync = countedSync;
  countedMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
    return realOf(f)->pMethods->xFileSize(realOf(f), s);
  };
  countedMethods.xLock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); };
  countedMethods.xUnlock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); };
  countedMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r);
  };
  countedMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
  };
  countedMethods.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
  countedMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
  };
  countedMethods.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
    return realOf(f)->pMethods->xShmMap(realOf(f), r, s, e, p);
  };
  countedMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
    return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl);
  };
  countedMethods.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
  countedMethods.xShmUnmap = [](sqlite3_file* f, int d) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), d);
  };
  countedMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return realOf(f)->pMethods->xFetch(realOf(f), o, n, p);
  };
  countedMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
  };
}

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* counted = reinterpret_cast<CountedFile*>(file);
  // SQLite allocates szOsFile bytes for each file, and the system's part of them begins just past
  // this struct.
  counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
  const int rc = systemVfs->xOpen(systemVfs, name, counted->real, flags, outFlags);
  if (rc != SQLITE_OK || !counted->real->pMethods) {
    // A null method table tells SQLite that there is no open file here to close.
    counted->base.pMethods = nullptr;
    return rc;
  }
  if (!countedMethods.xSync) fillForwarders(*counted->real->pMethods);
  counted->base.pMethods = &countedMethods;
  return rc;
}

void installCountingVfs() {
  // Static because SQLite keeps the pointer it is given, not a copy.
  static sqlite3_vfs vfs;
  systemVfs = sqlite3_vfs_find(nullptr);
  vfs = *systemVfs;
  vfs.zName = "counted";
  // Room for both structures in one block: with 16 bytes here and 120 for the system's file,
  // SQLite would allocate 136.
  vfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + systemVfs->szOsFile;
  vfs.xOpen = countedOpen;
  // The 1 makes it the default, used by every open that names no other VFS.
  sqlite3_vfs_register(&vfs, 1);
}

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Rounds the position down: for 2,000 samples and p = 0.99, 0.99 * 1999 = 1979.01 picks index
// 1979, and for 40 samples the median is index 19, the lower of the middle two.
double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void printLine(const char* what, double value, const char* unit) {
  std::printf("%-62s %12.4f %s\n", what, value, unit);
}

std::string katanaRecord(int n) {
  return "Kt" + std::to_string(n) + "|Katana|img/kata/wood/4.png|0|1|1|1|4|0|0|1|150|0|-1";
}

// Makes 24 writes, 23 records and their list, with the same text on every call;
// benchUnchangedWrites relies on that.
void ownKatanas(Store& store) {
  std::string list;
  for (int n = 1; n <= kOwnedKatanas; ++n) {
    store.setString("Kt" + std::to_string(n), katanaRecord(n));
    list += (n > 1 ? "|Kt" : "Kt") + std::to_string(n);
  }
  store.setString("kListID", list);
}

// The writes of a lost wave, in the game's order: pay, day, energy, best day, then each broken
// katana emptied, the list written again one survivor at a time, and the placements cleared.
void loseWave(Store& store, int round) {
  // Adding the round makes these values differ from those of the wave before: 10 coins in round 0,
  // 11 in round 1.
  store.setInt("kcoin", 10 + round);
  store.setInt("lvTower", 4 + round);
  store.setInt("mineEnergy", 1);
  store.setInt("kBestLvSurv1", 4 + round);
  store.setInt("qLongestSurviveEasy", 4 + round);
  for (int n = 1; n <= kBrokenKatanas; ++n) store.setString("Kt" + std::to_string(n), "");
  store.setString("kListID", "");
  std::string list;
  // The eight survivors, Kt16 to Kt23, cost eight writes of a growing list: "Kt16", then
  // "Kt16|Kt17" and so on. With the rest, a lost wave makes 30 writes.
  for (int n = kBrokenKatanas + 1; n <= kOwnedKatanas; ++n) {
    list += (list.empty() ? "Kt" : "|Kt") + std::to_string(n);
    store.setString("kListID", list);
  }
  store.setString("kListKataPos", "");
}

void benchSingleWrites(const fs::path& folder, int writes) {
  auto store = Store::open((folder / "single.db").string());
  if (!store) return;
  // Ends at -50, so the first timed write, 0, already changes the value, as does each one after
  // it.
  for (int i = 0; i < kWarmUpWrites; ++i) store->setInt("benchValue", -1 - i);
  std::vector<double> samples;
  const long before = syncs;
  int failed = 0;
  for (int i = 0; i < writes; ++i) {
    const double start = nowMs();
    if (!store->setInt("benchValue", i)) ++failed;
    samples.push_back(nowMs() - start);
  }
  std::printf("-- %d single writes, each committed at once (full sync) --\n", writes);
  printLine("setInt, median", percentile(samples, 0.5), "ms");
  printLine("setInt, p99", percentile(samples, 0.99), "ms");
  // A mean over all the writes, so syncs that only some of them cause are spread out: 2,010 syncs
  // for 2,000 writes would give 1.005.
  printLine("syncs per write", static_cast<double>(syncs - before) / writes, "");
  std::error_code ec;
  // Read while the store is still open, since SQLite normally deletes the -wal file when the last
  // connection closes.
  printLine("-wal file at the end", static_cast<double>(fs::file_size(folder / "single.db-wal", ec)) / 1024,
            "KiB");
  printLine("writes that failed", failed, "");
}

// batched: the wave end's writes in one transaction, as a tick commits them.
void benchLostWaves(const fs::path& folder, bool batched) {
  auto store = Store::open((folder / (batched ? "batched.db" : "at-once.db")).string());
  if (!store) return;
  std::vector<double> samples, counts;
  for (int round = 0; round < kWaveEnds; ++round) {
    // Restores what the last round broke, before the counter and clock are read, so that this
    // stays out of the figures.
    ownKatanas(*store);
    const long before = syncs;
    const double start = nowMs();
    if (batched) {
      // The transaction ends with this block, before the sample is taken, so its commit belongs to
      // the time and the syncs.
      Store::Transaction tick(*store);
      loseWave(*store, round);
    } else {
      loseWave(*store, round);
    }
    samples.push_back(nowMs() - start);
    counts.push_back(static_cast<double>(syncs - before));
  }
  std::printf("-- %d lost waves (%d katanas owned, %d broken), %s --\n", kWaveEnds, kOwnedKatanas,
              kBrokenKatanas, batched ? "committed together as one tick" : "each write committed at once");
  printLine("wave end, median", percentile(samples, 0.5), "ms");
  printLine("syncs per wave end, median", percentile(counts, 0.5), "");
}

void benchUnchangedWrites(const fs::path& folder) {
  auto store = Store::open((folder / "unchanged.db").string());
  if (!store) return;
  ownKatanas(*store);
  // Read after the first pass, so only the repeated writes are counted.
  const long before = syncs;
  ownKatanas(*store);
  std::printf("-- the same %d records written again --\n", kOwnedKatanas + 1);
  printLine("syncs", static_cast<double>(syncs - before), "");
}

}  // namespace

int main(int argc, char** argv) {
  const int writes = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : kDefaultWrites;
  // Has to come before any store is opened: files opened earlier would bypass the counter.
  installCountingVfs();
  std::error_code ec;
  // The process id keeps two runs at the same time in separate folders.
  const fs::path folder = fs::temp_directory_path(ec) / ("tg-store-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  benchSingleWrites(folder, writes);
  benchLostWaves(folder, false);
  benchLostWaves(folder, true);
  benchUnchangedWrites(folder);
  fs::remove_all(folder, ec);
  return 0;
}
