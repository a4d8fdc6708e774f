#include "engine/store/wal_owner.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kWalMagic = 0x377f0682;  // the low bit says the checksums are big-endian
constexpr std::uint32_t kWalVersion = 3007000;
constexpr std::size_t kWalHeader = 32, kFrameHeader = 24;
constexpr std::size_t kMarkOffset = 68;  // of the application_id in a database header

std::uint32_t bigEndian(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
         std::uint32_t(bytes[3]);
}

// SQLite's WAL checksum, carried on from the one before.
struct Checksum {
  std::uint32_t a = 0, b = 0;
  bool bigEndianWords = true;
  void add(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      a += word(bytes + i) + b;
      b += word(bytes + i + 4) + a;
    }
  }
  std::uint32_t word(const unsigned char* bytes) const {
    const std::uint32_t value = bigEndian(bytes);
    return bigEndianWords ? value : __builtin_bswap32(value);
  }
};

struct MainHeader {
  std::uint32_t mark = 0;
  std::uint32_t pageSize = 0;
};

bool readMainHeader(const std::string& path, MainHeader& header) {
  std::array<unsigned char, 100> bytes{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return false;
  header.mark = bigEndian(bytes.data() + kMarkOffset);
  const std::uint32_t size = std::uint32_t(bytes[16]) << 8 | bytes[17];
  header.pageSize = size == 1 ? 65536 : size;
  return true;
}

// The marks page 1 held in the committed frames of the -wal; none when nothing is committed.
// pageSize is set from the -wal's header.
std::set<std::uint32_t> committedMarks(std::ifstream& wal, std::uint32_t& pageSize, bool& anyCommit) {
  std::set<std::uint32_t> committed, pending;
  std::array<unsigned char, kWalHeader> header{};
  if (!wal.read(reinterpret_cast<char*>(header.data()), header.size())) return committed;
  const std::uint32_t magic = bigEndian(header.data());
  if ((magic & ~1u) != kWalMagic || bigEndian(header.data() + 4) != kWalVersion) return committed;
  Checksum sum;
  sum.bigEndianWords = (magic & 1u) != 0;
  sum.add(header.data(), 24);
  if (sum.a != bigEndian(header.data() + 24) || sum.b != bigEndian(header.data() + 28)) return committed;
  pageSize = bigEndian(header.data() + 8);
  if (pageSize < 512 || pageSize > 65536) return committed;
  std::vector<unsigned char> frame(kFrameHeader + pageSize);
  while (wal.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
    // A frame of an older cycle of the file, or cut short, ends what SQLite would replay.
    if (std::equal(frame.begin() + 8, frame.begin() + 16, header.begin() + 16) == false) break;
    Checksum next = sum;
    next.add(frame.data(), 8);
    next.add(frame.data() + kFrameHeader, pageSize);
    if (next.a != bigEndian(frame.data() + 16) || next.b != bigEndian(frame.data() + 20)) break;
    sum = next;
    if (bigEndian(frame.data()) == 1) pending.insert(bigEndian(frame.data() + kFrameHeader + kMarkOffset));
    if (bigEndian(frame.data() + 4) != 0) {  // a commit frame
      anyCommit = true;
      committed.merge(pending);
      pending.clear();
    }
  }
  return committed;
}

}  // namespace

WalOwner ownerOfWal(const std::string& storePath) {
  std::ifstream wal(storePath + "-wal", std::ios::binary);
  if (!wal) return WalOwner::None;
  std::uint32_t walPageSize = 0;
  bool anyCommit = false;
  const std::set<std::uint32_t> marks = committedMarks(wal, walPageSize, anyCommit);
  if (!anyCommit) return WalOwner::None;
  MainHeader main;
  // A file from before the marks, or one too short to say, cannot be told apart: SQLite decides.
  if (!readMainHeader(storePath, main) || main.mark == 0) return WalOwner::Belongs;
  if (walPageSize != main.pageSize) return WalOwner::Foreign;
  return marks.count(main.mark) ? WalOwner::Belongs : WalOwner::Foreign;
}

}  // namespace engine
