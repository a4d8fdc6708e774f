/*
 * Turns the command line into an Options value or the first error message, and words the help
 * text. The table in flags() pairs each flag's name with a function that stores its value; small
 * makers such as text, on, choice and wholeNumber build most of those functions from a pointer to
 * the member they fill. parseOptions walks the arguments, looks each one up with findFlag and runs
 * its function. Once the walk is over it checks which flags may stand together. The one lasting
 * state is the table, built at first use and constant from then on.
 */
#include "platform/desktop/options.h"

#include <charconv>
#include <functional>
#include <string_view>
#include <vector>

#include "game/text/Languages.h"

namespace platform {
namespace {

// Takes the text only if the whole of it is one number within the bounds, both ends included. All
// three number parameters share one deduced type, which is why callers write 1u or 0.0 to match
// the variable they fill. out keeps its old value on failure.
template <class Number>
bool parseNumber(std::string_view text, Number& out, Number lowest, Number highest) {
  Number value{};
  // from_chars ignores the locale and takes no leading blank or plus sign, and a minus only for
  // signed types: "-1" fails for a seed. A number too large for the type sets ec instead of
  // wrapping, so 4294967296 is refused as a seed.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // end is where reading stopped. For "12abc" it points at the a, and without this comparison the
  // text would pass as 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < lowest || value > highest) return false;
  out = value;
  return true;
}

// "A-B" for the seeds A to B, or "N" for the seeds 1 to N.
bool parseSeedRange(std::string_view text, SeedRange& range) {
  // Caps how many seeds one sweep plays, not how large a seed may be: 4000000000-4000000010 is a
  // valid range of 11 seeds.
  constexpr std::uint32_t kMostSeeds = 100000;
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    range.first = 1;
    return parseNumber(text, range.last, 1u, kMostSeeds);
  }
  // The order matters: first must be read before it serves as the lowest allowed last. That bound
  // refuses 7-3, and it keeps the unsigned subtraction from wrapping round. The difference is one
  // less than the count, so 0-99999 (100000 seeds) passes and 0-100000 does not. On failure range
  // may already hold a new first, so callers drop it.
  return parseNumber(text.substr(0, dash), range.first, 0u, UINT32_MAX) &&
         parseNumber(text.substr(dash + 1), range.last, range.first, UINT32_MAX) &&
         range.last - range.first < kMostSeeds;
}

// Two thirds of the 480 x 320 the game is drawn at: below that its texts cannot be read.
constexpr WindowSize kSmallestWindow{320, 213};
// Anything up to this is taken and fitted to the screen when the window opens.
constexpr int kLargestWindowSide = 1000000;

// Reads WIDTHxHEIGHT with a small x. The lower bound here is 1, not the smallest playable window,
// so that --window can answer 100x100 with the size it needs and keep the general message for text
// that is no size at all.
bool parseSize(std::string_view text, WindowSize& size) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Splits at the first x: 960x640 gives 960 and 640, while 960x640x2 leaves "640x2" for the
  // height, which parseNumber refuses. A good width is stored even when the height then fails.
  return parseNumber(text.substr(0, x), size.width, 1, kLargestWindowSide) &&
         parseNumber(text.substr(x + 1), size.height, 1, kLargestWindowSide);
}

// One flag: its name, whether it takes a value, and what it does with it (an error message, or
// empty when it took it).
struct Flag {
  // Views a string literal in the table, so it stays valid for the whole run.
  std::string_view name;
  bool takesValue;
  // An empty result means success, so a refusal must always carry some text. Flags without a value
  // are called with an empty view.
  std::function<std::string(Options&, std::string_view)> apply;
};

// Stores the value as given, without a check. It is copied because the view points into argv or
// one of its parts, while Options owns its strings. An empty value, as in --save=, still counts as
// given, and a repeated flag replaces the earlier value.
std::function<std::string(Options&, std::string_view)> text(std::optional<std::string> Options::*member) {
  return [member](Options& o, std::string_view v) {
    o.*member = std::string(v);
    return std::string();
  };
}

// For plain switches that start out false; no flag built with this can turn one off again.
std::function<std::string(Options&, std::string_view)> on(bool Options::*member) {
  return [member](Options& o, std::string_view) {
    o.*member = true;
    return std::string();
  };
}

// For settings with a flag for each side. The optional keeps "not given" apart from a given false,
// so a saved setting need not be overwritten when neither flag appears. Both flags of a pair write
// the same member, so the later one wins: --fullscreen --windowed ends as false.
std::function<std::string(Options&, std::string_view)> choice(std::optional<bool> Options::*member,
                                                              bool value) {
  return [member, value](Options& o, std::string_view) {
    o.*member = value;
    return std::string();
  };
}

// A whole number from lo to hi; the message says what the flag takes.
std::function<std::string(Options&, std::string_view)> wholeNumber(std::optional<int> Options::*member,
                                                                   int lo, int hi, std::string message) {
  // The captures are copies because the function is kept in the table long after this call has
  // returned.
  return [member, lo, hi, message](Options& o, std::string_view v) {
    int value = 0;
    // Parsing into a local leaves the option untouched when the value is refused.
    if (!parseNumber(v, value, lo, hi)) return message;
    o.*member = value;
    return std::string();
  };
}

// Builds the message from the flag's name, which therefore has to be repeated in the table entry.
std::function<std::string(Options&, std::string_view)> percent(std::optional<int> Options::*member,
                                                               std::string_view flag) {
  return wholeNumber(member, 0, 100, std::string(flag) + " takes a whole number from 0 to 100");
}

// A new flag needs an entry here and its lines in usageText, which is written by hand. If it only
// makes sense in a simulation, it also belongs in the check at the end of parseOptions.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> all = {
      {"--help", false, on(&Options::help)},
      {"-h", false, on(&Options::help)},
      {"--version", false, on(&Options::version)},
      {"--headless", false, on(&Options::headless)},
      {"--check-data", false, on(&Options::checkData)},
      {"--verbose", false, on(&Options::verbose)},
      {"--stretch", false, on(&Options::stretch)},
      {"--script", true, text(&Options::script)},
      {"--save", true, text(&Options::savePath)},
      {"--assets", true, text(&Options::assetsDir)},
      {"--export-save", true, text(&Options::exportSave)},
      {"--import-save", true, text(&Options::importSave)},
      {"--record", true, text(&Options::record)},
      {"--simulate", true,
       wholeNumber(&Options::simulateDays, 1, 100000, "--simulate takes a number of days from 1 to 100000")},
      {"--policy", true, text(&Options::policy)},
      {"--mode", true, text(&Options::mode)},
      {"--out", true, text(&Options::out)},
      {"--seed", true,
       [](Options& o, std::string_view v) {
         std::uint32_t seed = 0;
         if (!parseNumber(v, seed, 0u, UINT32_MAX))
           return std::string("--seed takes a whole number from 0 to 4294967295");
         o.seed = seed;
         return std::string();
       }},
      {"--seeds", true,
       [](Options& o, std::string_view v) {
         SeedRange range;
         if (!parseSeedRange(v, range))
           return std::string("--seeds takes a count (1 to 100000) or a range like 1-50");
         o.seeds = range;
         return std::string();
       }},
      {"--jobs", true, wholeNumber(&Options::jobs, 1, 1024, "--jobs takes a whole number from 1 to 1024")},
      {"--rules", true, text(&Options::rules)},
      {"--rules-defaults", false, on(&Options::rulesDefaults)},
      {"--keep-save", true, text(&Options::keepSave)},
      {"--never-buy", true, text(&Options::neverBuy)},
      {"--session-gap", true,
       [](Options& o, std::string_view v) {
         double hours = 0;
         // Fractions are allowed, so 7.5 means seven and a half hours. The bounds are written 0.0
         // and 24.0 to match the type of hours.
         if (!parseNumber(v, hours, 0.0, 24.0)) return std::string("--session-gap takes hours from 0 to 24");
         o.sessionGapHours = hours;
         return std::string();
       }},
      {"--sessions-per-day", true,
       wholeNumber(&Options::sessionsPerDay, 1, 96, "--sessions-per-day takes a whole number from 1 to 96")},
      {"--ads-per-session", true,
       wholeNumber(&Options::adsPerSession, 0, 1000,
                   "--ads-per-session takes a whole number from 0 to 1000")},
      {"--ad-places", true, text(&Options::adPlaces)},
      {"--combine-gems", false, on(&Options::combineGems)},
      {"--tower-every", true,
       wholeNumber(&Options::towerEvery, 0, 100000,
                   "--tower-every takes a number of sessions from 0 (never) to 100000")},
      {"--window", true,
       [](Options& o, std::string_view v) {
         WindowSize size;
         if (!parseSize(v, size)) return std::string("--window takes a size like 960x640");
         // Either side being too small is enough to refuse: 960x200 fails on its height although
         // the width is fine.
         if (size.width < kSmallestWindow.width || size.height < kSmallestWindow.height)
           return "--window " + std::string(v) + " is too small to play in; it takes at least " +
                  std::to_string(kSmallestWindow.width) + "x" + std::to_string(kSmallestWindow.height);
         o.window = size;
         return std::string();
       }},
      {"--fullscreen", false, choice(&Options::fullscreen, true)},
      {"--windowed", false, choice(&Options::fullscreen, false)},
      {"--speed", true, wholeNumber(&Options::speed, 1, 3, "--speed takes 1, 2 or 3")},
      {"--focus-pause", false, choice(&Options::focusPause, true)},
      {"--no-focus-pause", false, choice(&Options::focusPause, false)},
      {"--music-volume", true, percent(&Options::musicVolume, "--music-volume")},
      {"--effect-volume", true, percent(&Options::effectVolume, "--effect-volume")},
      {"--large-text", false, choice(&Options::largeText, true)},
      {"--normal-text", false, choice(&Options::largeText, false)},
      {"--reduce-motion", false, choice(&Options::reduceMotion, true)},
      {"--full-motion", false, choice(&Options::reduceMotion, false)},
      {"--clear-colours", false, choice(&Options::clearColours, true)},
      {"--usual-colours", false, choice(&Options::clearColours, false)},
      {"--volume", true, percent(&Options::volume, "--volume")},
      {"--language", true,
       [](Options& o, std::string_view v) {
         // An unknown code leaves the member empty, which the next line turns into the error. The
         // test asks whether an id is held, not what it is, so an id of 0 counts as a language.
         o.language = Languages::idForCode(v);
         return o.language ? std::string() : "--language takes one of " + Languages::codes();
       }},
  };
  return all;
}

// Names must match exactly, as shortened flags are not completed. The pointer stays valid because
// the table never changes after it is built. Returns null for an unknown name.
const Flag* findFlag(std::string_view name) {
  for (const Flag& flag : flags())
    if (flag.name == name) return &flag;
  return nullptr;
}

}  // namespace

// Stops at the first error, so the caller never sees half-filled options. The checks on
// combinations wait until every argument is read, which makes the order of flags irrelevant to
// them. They apply beside --help too: --help --jobs 2 reports an error instead of the help.
std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv) {
  Options o;
  bool flagsEnded = false;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!flagsEnded && arg == "--") {
      flagsEnded = true;
      continue;
    }
    // The program takes no positional arguments, so anything after -- is refused, a second --
    // included. A lone dash gets past this test and ends as an unknown option.
    if (flagsEnded || arg.empty() || arg[0] != '-')
      return OptionsError{"unexpected argument " + std::string(arg)};
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Only names with two dashes are split, and only at the first equals sign: --rules=a=b.json
    // gives the value "a=b.json", while -h=1 is looked up whole and not found.
    if (auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const Flag* flag = findFlag(name);
    if (!flag) return OptionsError{"unknown option " + std::string(name)};
    // Tests whether a value was attached, not whether it has text, so --help= is refused as well.
    if (!flag->takesValue && value) return OptionsError{std::string(name) + " takes no value"};
    if (flag->takesValue && !value) {
      if (i + 1 >= argc) return OptionsError{std::string(name) + " needs a value"};
      // The next argument is taken whatever it looks like, even with a leading dash, and the
      // increment keeps the loop from reading it again as a flag. An attached empty value, as in
      // --save=, does not get here and so does not swallow the argument after it.
      value = argv[++i];
    }
    std::string error = flag->apply(o, value.value_or(""));
    if (!error.empty()) return OptionsError{error};
  }
  if (o.record && (o.script || o.headless))
    return OptionsError{"--record records play in the window, not --headless or --script"};
  if (o.simulateDays) {
    if (!o.out) return OptionsError{"--simulate needs --out DIR, the folder its tables go to"};
    // main looks at script before simulateDays, so without this refusal the scenario would run and
    // the simulation would be silently dropped.
    if (o.script || o.record)
      return OptionsError{"--simulate plays by itself; it takes no --script or --record"};
    if (o.seeds && o.seed) return OptionsError{"--seeds names the seeds itself; leave out --seed"};
    if (o.jobs && !o.seeds) return OptionsError{"--jobs belongs to --seeds"};
    if (o.keepSave && o.seeds)
      return OptionsError{"--keep-save keeps the end of one seed's run; leave out --seeds"};
  } else if (o.policy || o.mode || o.out || o.seeds || o.jobs || o.rules || o.keepSave || o.neverBuy ||
             o.sessionGapHours || o.sessionsPerDay || o.adsPerSession || o.adPlaces || o.combineGems ||
             o.towerEvery) {
    // Reached when one of these flags is given without --simulate; even --tower-every 0 counts as
    // given. --seed and --save are not among them because ordinary play uses them too, nor is
    // --rules-defaults, which main answers by itself. The condition and this text list the same
    // flags and have to change together.
    return OptionsError{
        "--policy, --mode, --out, --seeds, --jobs, --rules, --keep-save, --never-buy, --session-gap, "
        "--sessions-per-day, --ads-per-session, --ad-places, --combine-gems and --tower-every belong to "
        "--simulate"};
  }
  if (o.script) o.headless = true;  // a scenario always runs headless
  if (o.exportSave && o.importSave) return OptionsError{"--export-save and --import-save cannot be combined"};
  return o;
}

// The language codes are fetched at each call and so follow the game's list. The other limits and
// defaults are typed into the text: a change to kSmallestWindow or to a flag's range has to be
// repeated here.
std::string usageText(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "\n"
         "Plays Tamahagane in a window. Flags take their value as --flag VALUE or --flag=VALUE; -- ends "
         "them.\n"
         "\n"
         "  --help                 show this help and exit\n"
         "  --version              print the version and exit\n"
         "  --verbose              write debug lines to standard error\n"
         "  --headless             run without a window or sound\n"
         "  --script FILE          run a scenario script headless; exit 0 all passed, 1 some failed,\n"
         "                         2 the script cannot be read\n"
         "  --record FILE          write what you do in the window to FILE as a scenario script\n"
         "  --save PATH            the save file to use instead of the player's own\n"
         "  --assets DIR           look for game files in DIR first\n"
         "  --seed N               seed the random generator with N\n"
         "  --check-data           check every game file and exit\n"
         "  --simulate DAYS        play DAYS days headless as a policy would and write DIR/days.csv and\n"
         "                         DIR/summary.json; with --out DIR, and optionally --policy greedy|saver\n"
         "                         (default greedy), --mode easy|hard|hell (default: each in turn), --seed "
         "N\n"
         "                         and --save PATH (start from a copy of that save, which is not written)\n"
         "  --seeds N|A-B          with --simulate: play the seeds 1 to N (or A to B) side by side, each\n"
         "                         into DIR/seed-N/, and write the bands over them to DIR/bands.csv and\n"
         "                         DIR/sweep.json; --jobs N runs that many at once (default: the cores)\n"
         "  --rules FILE           with --simulate: play by the rule constants FILE changes (JSON, or\n"
         "                         TOML lines name = number); the game itself keeps the rules as written\n"
         "  --rules-defaults       print every rule constant with its value, as a JSON rules file\n"
         "  --session-gap HOURS, --sessions-per-day N\n"
         "                         with --simulate: the player's sessions (default 8 hours apart, 3 a day)\n"
         "  --never-buy KINDS      with --simulate: never buy these (comma-separated): rooms, levels,\n"
         "                         upgrades, or one upgrade (damage, hp, crit_chance, ...)\n"
         "  --ads-per-session N    with --simulate: watch up to N advertisements a session (default 0),\n"
         "                         where --ad-places says (comma-separated; default wave,energy,rocks)\n"
         "  --combine-gems         with --simulate: combine the free gems left over, five at a time\n"
         "  --tower-every N        with --simulate: climb the tower every N sessions (default 0: never)\n"
         "  --keep-save PATH       with --simulate: write the save of the last day to PATH (a new file; "
         "with\n"
         "                         several modes, PATH with the mode before its extension)\n"
         "  --export-save FILE     write the save to FILE (JSON) and exit\n"
         "  --import-save FILE     replace the save with FILE (after a backup) and exit\n"
         "  --stretch              stretch the picture over the whole window instead of keeping its shape\n"
         "\n"
         "Desktop settings, kept in the save for the next runs:\n"
         "  --window WxH           window size (default 960x640, at least 320x213, fitted to the screen)\n"
         "  --fullscreen, --windowed\n"
         "                         start in full screen or in a window (F11 or Alt+Enter switches)\n"
         "  --speed N              game speed 1, 2 or 3 (keys 1, 2, 3)\n"
         "  --focus-pause, --no-focus-pause\n"
         "                         pause when the window loses the focus (default) or play on\n"
         "  --music-volume N, --effect-volume N\n"
         "                         volume from 0 to 100 (default 100)\n"
         "\n"
         "Options, kept in the save (the settings' Options page, on every platform):\n"
         "  --large-text, --normal-text\n"
         "                         larger labels where their frames allow (default normal)\n"
         "  --reduce-motion, --full-motion\n"
         "                         no screen shake, hit stop or flashes (default full motion)\n"
         "  --clear-colours, --usual-colours\n"
         "                         colour-blind-friendly critical hits and health bars, told by shape too\n"
         "  --volume N             one volume over all sound, 0 to 100 (default 100)\n"
         "  --language ID          the game's language, as chosen in the settings: one of\n"
         "                         " +
         Languages::codes() +
         "\n"
         "\n"
         "Keys: Esc goes back (twice on the title quits), P or Space pauses a wave, 1 2 3 set the speed,\n"
         "F11 or Alt+Enter full screen. A gamepad: the D-pad or the left stick moves the focus, A presses,\n"
         "B goes back, Start pauses a wave, the shoulders set the speed; in the tower the stick moves the\n"
         "katana and A held charges.\n"
         "\n"
         "The save is save.db in $XDG_DATA_HOME/tamahagane/ (~/.local/share/tamahagane/ when unset).\n"
         "\n"
         "Environment:\n"
         "  TAMAHAGANE_SAVE        the save file (as --save)\n"
         "  TAMAHAGANE_DATA        a folder of the game's files, looked in after --assets\n"
         "  TAMAHAGANE_LOG         debug, info, warning (default) or error: the least level logged\n"
         "\n"
         "Exit status: 0 success, 1 failure (no display, no save, no game files, a failed check or script\n"
         "check), 2 a bad command line, an unreadable script or a refused import, 3 the game ran but\n"
         "its progress could not be saved (a full disk).\n";
}

}  // namespace platform
