/*
 * Provides the string, chance and storage helpers the data classes build on, along with the sound
 * switches, weekday bonuses and host calls. Lists and records are single strings joined by "|":
 * savelistData and dataToString write them, splitString cuts them apart, and readStoredRecord and
 * readIntFields check them, logging one line and returning nothing when a record cannot be used. A
 * percentage roll takes two draws from the context's shared generator, so adding or reordering
 * rolls changes what later callers draw. A missing audio device or host is skipped silently.
 */
#include "game/FastCode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/LanguageManager.h"

namespace {

constexpr double kTwoPow32 = 4294967296.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// getranDom draws r from [0.01, 100.1).
constexpr double kRollLow = 0.01;
constexpr double kRollSpan = 100.09;

constexpr const char* kBackgroundMusic = "sound/Misu.wav";

constexpr const char* kDefaultRateUrl = "https://play.google.com/store/apps/details?id=org.tamahagane.game";
constexpr const char* kDefaultMoreUrl = "https://play.google.com/store/apps/developer?id=Tamahagane";

// showRewardVideoAds draws from [1, 5]; this one value picks the other ad network.
constexpr int kRewardAdLow = 1;
constexpr int kRewardAdHigh = 5;
constexpr int kRewardAdChartboost = 3;

// One weekday's bonus: dayKey and effectKey are looked up in LanguageManager for display, while
// storeKey and value are what setDailyEfeectB writes to the store.
struct DailyEffect {
  const char* dayKey;
  const char* effectKey;
  const char* storeKey;
  int value;
};

// Indexed by the local weekday, Sunday first.
constexpr DailyEffect kDailyEffects[7] = {
    {"dsun", "effSun", "kDBKatana", 5}, {"dmon", "effMon", "kDBEnergy", 1},
    {"dtue", "effMon", "kDBEnergy", 1}, {"dwed", "effWed", "kDBMine", 5},
    {"dthu", "effWed", "kDBMine", 5},   {"dfri", "effFri", "kDBGem", 5},
    {"dsat", "effFri", "kDBGem", 5},
};

const DailyEffect& todaysEffect() {
  const int weekday = engine::Context::current().clock->localTime().weekday;
  return kDailyEffects[std::clamp(weekday, 0, 6)];
}

class SharedDice final : public Dice {
 public:
  bool roll(float percent) override { return FastCode::getInstance()->getranDom(percent); }
  int uniformInt(int lo, int hi) override { return engine::Context::current().random->uniformInt(lo, hi); }
};

std::string_view skipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

}  // namespace

// from_chars takes neither leading blanks nor a plus sign, so both are stripped first. A number
// too large for int comes back as an error and gives nothing, not a clipped value.
std::optional<int> parseLeadingInt(std::string_view field) {
  std::string_view text = skipBlanks(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

std::optional<double> parseLeadingReal(std::string_view field) {
  std::string_view text = skipBlanks(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan" as numbers; the isfinite test turns those into nothing.
  if (error != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double unitFromTwoDraws() {
  engine::Random& random = *engine::Context::current().random;
  // Two statements fix which draw comes first. The first fills the low 32 bits and the second the
  // high ones, so a high of 2^31 with a low of 0 gives 0.5.
  const std::uint32_t low = random.next();
  const std::uint32_t high = random.next();
  const double unit = (static_cast<double>(low) + static_cast<double>(high) * kTwoPow32) / kTwoPow64;
  // The sum can round up to 2^64; the result must stay below 1.
  return std::min(unit, std::nextafter(1.0, 0.0));
}

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures and uses up its va_list, hence the copy; the second writes the
  // text. A formatting error gives a negative length and so an empty string.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

void logBadRecord(std::string_view tag, std::string_view operation, std::string_view key,
                  std::string_view problem) {
  std::string message(operation);
  message.append(": record \"").append(key).append("\" ").append(problem).append("; nothing changed");
  engine::logLine(engine::LogLevel::Warning, tag, message);
}

std::optional<std::vector<std::string>> readStoredRecord(std::string_view tag, std::string_view operation,
                                                         const std::string& key, std::size_t minFields) {
  // An empty value counts as missing. Since splitString drops an empty last field, "a|b|" counts
  // as two fields against minFields.
  const std::string record = currentSaveStore().getString(key, "");
  if (record.empty()) {
    logBadRecord(tag, operation, key, "is missing");
    return std::nullopt;
  }
  std::vector<std::string> fields = FastCode::getInstance()->splitString(record, '|');
  if (fields.size() < minFields) {
    logBadRecord(tag, operation, key, formatText("has %zu fields, needs %zu", fields.size(), minFields));
    return std::nullopt;
  }
  return fields;
}

std::optional<std::vector<int>> readIntFields(const std::vector<std::string>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key) {
  std::vector<int> values;
  // Values come out in the order of indexes, so callers can address them by position. One bad
  // field discards the whole result, and an index past the end counts as bad.
  for (const int index : indexes) {
    const auto i = static_cast<std::size_t>(index);
    const std::optional<int> value = i < fields.size() ? parseLeadingInt(fields[i]) : std::nullopt;
    if (!value) {
      logBadRecord(tag, operation, key, formatText("has no number in field %d", index));
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

std::string StorePageSettings::rateUrl() {
  return currentSaveStore().getString("settingRateUrl", kDefaultRateUrl);
}

std::string StorePageSettings::moreUrl() {
  return currentSaveStore().getString("settingMoreUrl", kDefaultMoreUrl);
}

FastCode* FastCode::getInstance() {
  static FastCode* instance = new FastCode();
  return instance;
}

SaveStore& FastCode::refreshStore() {
  store = &currentSaveStore();
  return *store;
}

Dice& FastCode::dice() {
  static SharedDice shared;
  return shared;
}

std::vector<std::string> FastCode::splitString(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // Each item runs up to the next separator, which it consumes; a separator at the very end therefore
  // leaves no empty last item.
  while (start < text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      items.push_back(text.substr(start));
      break;
    }
    items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::string FastCode::dataToString(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '|';
    text += items[i];
  }
  return text;
}

void FastCode::savelistData(const std::string& key, const std::string& item) {
  SaveStore& saved = refreshStore();
  const std::string current = saved.getString(key, "");
  // The first item is stored bare; a leading "|" would make splitString return an empty first
  // item.
  saved.setString(key, current.empty() ? item : current + "|" + item);
}

void FastCode::deleteLsavedData(const std::vector<std::string>& keys) {
  SaveStore& saved = refreshStore();
  for (const std::string& key : keys) saved.remove(key);
}

bool FastCode::getranDom(float p) {
  const double unit = unitFromTwoDraws();
  // r lies between 0.01 and 100.1, so a p of 0 never succeeds and a p of 50 succeeds in 49.99 of
  // 100.09 cases, about 49.9%.
  const float r = static_cast<float>(kRollLow + kRollSpan * unit);
  return r <= p;
}

// Splits the difference into sixties and a remainder: 125 gives {2, 5}, and an end already reached
// gives {0, 0}. Across the 32-bit limit, an end of -2147483639 and a now of 2147483640 still
// differ by 17.
std::pair<float, float> FastCode::getTimeRemain(int end, int now) {
  // 32-bit arithmetic that wraps instead of overflowing.
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(now));
  if (d < 1) return {0.0f, 0.0f};
  return {static_cast<float>(d / 60), static_cast<float>(d % 60)};
}

void FastCode::PlaybgMusic() {
  engine::Audio* audio = engine::Context::current().audio;
  // A stored 0 means music is on, and so does a missing key; MusicOnOff writes 1 to silence it.
  if (refreshStore().getInt("kmusic", 0) == 0 && audio) audio->playMusic(kBackgroundMusic, true);
}

void FastCode::PlaySoundEffec(const std::string& file) {
  engine::Audio* audio = engine::Context::current().audio;
  if (refreshStore().getInt("ksound", 0) == 0 && audio) audio->playEffect(file);
}

// Switching off stops the music at once. Switching on only stores the flag; starting playback is
// left to PlaybgMusic.
void FastCode::MusicOnOff() {
  SaveStore& saved = refreshStore();
  if (saved.getInt("kmusic", 0) == 0) {
    if (engine::Audio* audio = engine::Context::current().audio) audio->stopMusic();
    saved.setInt("kmusic", 1);
  } else {
    saved.setInt("kmusic", 0);
  }
}

void FastCode::soundOnOff() {
  SaveStore& saved = refreshStore();
  saved.setInt("ksound", saved.getInt("ksound", 0) == 0 ? 1 : 0);
}

void FastCode::textDameOnOffs() {
  SaveStore& saved = refreshStore();
  saved.setBool("kTextDame", !saved.getBool("kTextDame", true));
}

void FastCode::textCoinOnOffs() {
  SaveStore& saved = refreshStore();
  saved.setBool("kTextCoin", !saved.getBool("kTextCoin", true));
}

void FastCode::setDailyEfeectB() {
  // All four bonus keys are cleared first, so that a bonus from another weekday does not stay
  // active beside today's. On a Friday only kDBGem is left, with 5, which GemDAO adds to its level
  // chance.
  deleteLsavedData({"kDBKatana", "kDBEnergy", "kDBMine", "kDBGem"});
  const DailyEffect& today = todaysEffect();
  refreshStore().setInt(today.storeKey, today.value);
}

std::string FastCode::getDailyEfeectStr() {
  const DailyEffect& today = todaysEffect();
  LanguageManager* language = LanguageManager::getInstance();
  return language->getStringForKey(today.dayKey) + ": " + language->getStringForKey(today.effectKey);
}

void FastCode::showFullAds() {
  if (!isAdOn) return;
  if (engine::HostBridge* host = engine::Context::current().host) host->callStatic("showAdFull");
}

void FastCode::showRewardVideoAds() {
  if (!isAdOn) return;
  // The value 3 selects showAdchartboost, the other four showAdPopup. The draw is made even
  // without a host, so the shared generator moves on either way.
  const int pick = engine::Context::current().random->uniformInt(kRewardAdLow, kRewardAdHigh);
  if (engine::HostBridge* host = engine::Context::current().host) {
    host->callStatic(pick == kRewardAdChartboost ? "showAdchartboost" : "showAdPopup");
  }
}

void FastCode::RateGame() {
  if (engine::HostBridge* host = engine::Context::current().host) host->openUrl(StorePageSettings::rateUrl());
}

void FastCode::moreGame() {
  if (engine::HostBridge* host = engine::Context::current().host) host->openUrl(StorePageSettings::moreUrl());
}
