// The game's toolbox: list format, percentage roll, countdowns, sound switches, day-of-week effects
// and the calls into the host. Also the small helpers every data class uses to read records back.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/action.h"
#include "engine/ui/label.h"
#include "game/SaveStore.h"

// The chance decisions a rule makes. The game answers them from the shared generator; tests answer
// them from a script, so the order and the chances of a roll can be checked exactly.
class Dice {
 public:
  virtual ~Dice() = default;
  virtual bool roll(float percent) = 0;        // true with a chance of about percent %
  virtual int uniformInt(int lo, int hi) = 0;  // both bounds included
};

// Integer parsing of a record field as the game reads numbers back: blanks, a sign, then the leading
// digits ("6.75" reads 6). Nothing when there is no digit to read or the number does not fit.
std::optional<int> parseLeadingInt(std::string_view field);
// The same for a real ("0.20"); nothing when the field does not start with a number.
std::optional<double> parseLeadingReal(std::string_view field);
// A real in [0, 1) from two successive 32-bit draws of the shared generator, the first one low.
double unitFromTwoDraws();
// printf-style formatting into a string; the records and texts are all written this way.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The one line an operation logs when a stored record cannot be used; the record is left as it was.
void logBadRecord(std::string_view tag, std::string_view operation, std::string_view key,
                  std::string_view problem);

// The stored record under key split on "|", or nothing (with one logged line) when it is missing or
// has fewer than minFields fields.
std::optional<std::vector<std::string>> readStoredRecord(std::string_view tag, std::string_view operation,
                                                         const std::string& key, std::size_t minFields);
// The numeric fields at indexes, or nothing (with one logged line) when one of them is not a number.
std::optional<std::vector<int>> readIntFields(const std::vector<std::string>& fields,
                                              std::initializer_list<int> indexes, std::string_view tag,
                                              std::string_view operation, std::string_view key);

// The two store pages the game opens; a build or a test can point them elsewhere through the store.
struct StorePageSettings {
  static std::string rateUrl();
  static std::string moreUrl();
};

class FastCode {
 public:
  static FastCode* getInstance();

  // The advertisement switch: when off, the advertisement calls do nothing.
  static constexpr bool isAdOn = true;

  std::vector<std::string> splitString(const std::string& text, char separator);
  std::string dataToString(const std::vector<std::string>& items);
  void savelistData(const std::string& key, const std::string& item);
  void deleteLsavedData(const std::vector<std::string>& keys);

  bool getranDom(float p);
  std::pair<float, float> getTimeRemain(int end, int now);

  void PlaybgMusic();
  void PlaySoundEffec(const std::string& file);
  void MusicOnOff();
  void soundOnOff();
  void textDameOnOffs();
  void textCoinOnOffs();

  void setDailyEfeectB();
  std::string getDailyEfeectStr();

  void showFullAds();
  void showRewardVideoAds();
  void RateGame();
  void moreGame();

  // Rules roll through this: getranDom for chances, the shared generator for integer draws.
  Dice& dice();

  // Text display: a label in the current language's font, the scale that fits a label into a
  // width, and the drift-and-vanish action of floating texts.
  std::shared_ptr<engine::Label> fastLB(const std::string& text, int size);
  float scaleText(const engine::Node& label, float width);
  engine::ActionPtr LBup(engine::Vec2 target);

 private:
  FastCode() = default;
  // The running context's store, taken afresh by every operation that touches it.
  SaveStore& refreshStore();

  SaveStore* store = nullptr;
};
