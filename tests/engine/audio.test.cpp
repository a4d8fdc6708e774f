/*
 * Exercises the silent, the SDL and the deferred audio through the same Audio interface. Generated
 * WAV files and SDL's dummy driver let the tests run without sound hardware. What was asked for is
 * read back with takePlayed(), the music state with isMusicPlaying(), and complaints through the
 * captured log. The deferred audio is given a factory, and the tests compare what it was told
 * before open() with what the device then receives. A last test sends ALSA's own error output to
 * the debug log.
 */
#include "engine/audio/audio.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/assets/asset_reader.h"
#include "engine/audio/alsa_complaints.h"
#include "engine/audio/deferred_audio.h"
#include "engine/core/log.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Sets an environment variable for the life of a test, then puts the old value back.
struct ScopedEnv {
  std::string name;
  // Stays empty when the variable was not set, so that the destructor removes it again instead of
  // leaving an empty value behind.
  std::optional<std::string> old;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    // The value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* v = std::getenv(name.c_str())) old = v;
    setenv(name.c_str(), value, 1);
  }
  ~ScopedEnv() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

// WAV numbers are little-endian, so the low byte goes first whatever the host's order: 0x1234 is
// written as 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
  out.put(char(v & 0xff)).put(char(v >> 8));
}
// The low half goes first as well: 44100, which is 0x0000AC44, becomes 44 AC 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}

// A mono 16-bit WAV of a square wave, the smallest sound SDL_mixer decodes as music and as effect.
void writeWav(const std::filesystem::path& file, int samples) {
  constexpr std::uint32_t kRate = 44100;
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36. With 4410 samples the data takes 8820 bytes and the field holds
  // 8856.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  // Bytes per second: 44100 frames of one 2-byte sample make 88200. The next two fields are the
  // bytes per frame and the bits per sample, and they must agree with it.
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  // The sign flips every 50 samples, so a full wave takes 100 and sounds at 441 Hz. As signed
  // 16-bit values the two levels are 8192 and -8192.
  for (int i = 0; i < samples; ++i) put16(out, (i / 50) % 2 ? 0x2000 : 0xe000);
}

// An asset folder with a short effect, a tune, and a file that only pretends to be a sound.
struct SoundFolder : ::testing::Test {
  // Each test process gets its own folder: ctest runs these cases side by side.
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("tg_audio_" + std::to_string(::getpid()));
  AssetReader assets;
  void SetUp() override {
    std::filesystem::create_directories(folder / "sound");
    // At 44100 samples per second the effect lasts a tenth of a second and the tune one second.
    writeWav(folder / "sound" / "hit.wav", 4410);
    writeWav(folder / "sound" / "tune.wav", 44100);
    std::ofstream(folder / "sound" / "broken.wav") << "not a sound at all";
    assets.addSearchPath(folder.string());
  }
  void TearDown() override {
    // With an error code a failed removal is ignored instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// Music and effects share one record, repeats are kept, and pausing adds nothing to it.
TEST(NullAudio, RecordsEveryPlayInOrderAndTakingEmptiesTheRecord) {
  auto audio = makeNullAudio();
  audio->playMusic("sound/tune.ogg", true);
  audio->playEffect("sound/hit.wav");
  audio->playEffect("sound/hit.wav");
  audio->pauseMusic();
  EXPECT_EQ(audio->takePlayed(),
            (std::vector<std::string>{"sound/tune.ogg", "sound/hit.wav", "sound/hit.wav"}));
  EXPECT_TRUE(audio->takePlayed().empty());
}

enum class Op { Play, Pause, Resume, Stop };

struct MusicStep {
  Op op;
  // What isMusicPlaying() must report right after the step, so paused music counts as not playing.
  bool playingAfter;
};

struct MusicCase {
  const char* name;
  std::vector<MusicStep> steps;
};

// Both backends must pass this same table. Resume only revives paused music, never stopped music,
// and pauses do not add up.
const std::vector<MusicCase> kMusicCases = {
    {"playPauseResumeStop", {{Op::Play, true}, {Op::Pause, false}, {Op::Resume, true}, {Op::Stop, false}}},
    {"resumeAfterStopStaysSilent", {{Op::Play, true}, {Op::Stop, false}, {Op::Resume, false}}},
    {"nothingPlaysBeforeMusicIsStarted", {{Op::Pause, false}, {Op::Resume, false}, {Op::Stop, false}}},
    {"playingAgainAfterStopRestarts", {{Op::Play, true}, {Op::Stop, false}, {Op::Play, true}}},
    {"pausingTwiceNeedsOneResume",
     {{Op::Play, true}, {Op::Pause, false}, {Op::Pause, false}, {Op::Resume, true}}},
};

void runMusicCases(Audio& audio) {
  for (const auto& c : kMusicCases) {
    SCOPED_TRACE(c.name);
    // The cases share one Audio, so each must start from silence and not from the state the last
    // one left.
    audio.stopMusic();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i].op) {
        case Op::Play:
          audio.playMusic("sound/tune.wav", true);
          break;
        case Op::Pause:
          audio.pauseMusic();
          break;
        case Op::Resume:
          audio.resumeMusic();
          break;
        case Op::Stop:
          audio.stopMusic();
          break;
      }
      EXPECT_EQ(audio.isMusicPlaying(), c.steps[i].playingAfter) << "after step " << i;
    }
  }
}

using MusicState = SoundFolder;

TEST_F(MusicState, NullAudioTracksPlayPauseResumeAndStop) {
  auto audio = makeNullAudio();
  runMusicCases(*audio);
}

TEST_F(MusicState, SdlAudioTracksPlayPauseResumeAndStop) {
  // Must be set before makeSdlAudio, because SDL picks its driver when audio starts. The dummy
  // driver needs no sound hardware.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto audio = makeSdlAudio(assets);
  runMusicCases(*audio);
}

using SdlAudio = SoundFolder;

TEST_F(SdlAudio, OpensTheDummyDeviceAndRecordsWhatItPlays) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // Capturing starts before the audio is made, so that complaints from opening the device count
  // too.
  LogCapture log;
  auto audio = makeSdlAudio(assets);
  audio->playMusic("sound/tune.wav", false);
  audio->playEffect("sound/hit.wav");
  EXPECT_TRUE(LogCapture::texts().empty()) << "the dummy device should open, and both sounds decode";
  EXPECT_EQ(audio->takePlayed(), (std::vector<std::string>{"sound/tune.wav", "sound/hit.wav"}));
}

// The browser build's tunes are Ogg files under their .wav names: what a file holds decides.
TEST_F(SdlAudio, MusicDecodesByWhatTheFileHoldsNotItsName) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // RIFF data under an .ogg name: a decoder chosen by the file's ending would fail here.
  writeWav(folder / "sound" / "wav_named.ogg", 44100);
  LogCapture log;
  auto audio = makeSdlAudio(assets);
  audio->playMusic("sound/wav_named.ogg", true);
  EXPECT_TRUE(LogCapture::texts().empty());
  EXPECT_TRUE(audio->isMusicPlaying());
}

// Forty effects of a tenth of a second are started back to back, far faster than they can finish.
// Running short of mixer channels must neither log a line nor lose an entry of the record.
TEST_F(SdlAudio, EffectsPlayOverEachOtherWithoutComplaint) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  auto audio = makeSdlAudio(assets);
  for (int i = 0; i < 40; ++i) audio->playEffect("sound/hit.wav");
  EXPECT_TRUE(LogCapture::texts().empty());
  EXPECT_EQ(audio->takePlayed().size(), 40u);
}

TEST_F(SdlAudio, MissingOrBrokenSoundIsLoggedOnceAndStillRecorded) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  auto audio = makeSdlAudio(assets);
  // Three rounds of three sounds give nine recorded requests, yet each bad file is logged only the
  // first time.
  for (int i = 0; i < 3; ++i) {
    audio->playEffect("sound/missing.wav");
    audio->playEffect("sound/broken.wav");
    audio->playMusic("sound/missing_tune.ogg", true);
  }
  EXPECT_EQ(LogCapture::count("sound/missing.wav"), 1u);
  EXPECT_EQ(LogCapture::count("sound/broken.wav"), 1u);
  EXPECT_EQ(LogCapture::count("sound/missing_tune.ogg"), 1u);
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_EQ(audio->takePlayed().size(), 9u);
}

TEST_F(SdlAudio, WithoutADeviceFallsBackToSilenceWithOneLogLine) {
  // SDL knows no driver of this name, so audio cannot start. The factory must still return a
  // usable object, not null.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  auto audio = makeSdlAudio(assets);
  ASSERT_TRUE(audio);
  EXPECT_EQ(LogCapture::texts().size(), 1u);
  EXPECT_EQ(LogCapture::count("no audio device"), 1u);
  audio->playMusic("sound/tune.wav", true);
  audio->playEffect("sound/hit.wav");
  EXPECT_TRUE(audio->isMusicPlaying()) << "the silent backend keeps the music state";
  EXPECT_EQ(audio->takePlayed(), (std::vector<std::string>{"sound/tune.wav", "sound/hit.wav"}));
}

// The device behind a deferred audio: what reached it, and its music state.
struct Opened {
  // Not owned: the deferred audio keeps the device, so this pointer is good only while that object
  // lives.
  Audio* device = nullptr;
  int opens = 0;
};

TEST(DeferredAudio, MusicWaitsForTheDeviceAndEffectsBeforeItAreDropped) {
  Opened opened;
  // The factory runs inside open(), not in the constructor, so the count of opens stays 0 while
  // the calls below are only noted.
  DeferredAudio audio([&opened] {
    auto device = makeNullAudio();
    opened.device = device.get();
    ++opened.opens;
    return device;
  });
  audio.setVolumes(40, 60);
  audio.setMasterVolume(50);
  audio.playEffect("sound/early.wav");
  audio.playMusic("sound/title.wav", true);
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying()) << "paused before the device opened";
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying()) << "it will play once the device opens";
  EXPECT_EQ(opened.opens, 0);

  audio.open();
  // The second open must do nothing; otherwise a new device would replace the first and its music
  // state would be lost.
  audio.open();
  ASSERT_EQ(opened.opens, 1);
  EXPECT_TRUE(opened.device->isMusicPlaying());
  EXPECT_EQ(opened.device->musicVolume(), 40);
  EXPECT_EQ(opened.device->effectVolume(), 60);
  // The one volume over all sound reaches the device too, and scales what is heard.
  EXPECT_EQ(opened.device->heardMusicVolume(), 20);
  // The master volume is a percentage on top of each volume: 40 * 50 / 100 = 20 for music and 60 *
  // 50 / 100 = 30 for effects. The volumes themselves stay at 40 and 60.
  EXPECT_EQ(opened.device->heardEffectVolume(), 30);
  EXPECT_TRUE(opened.device->takePlayed().empty()) << "the early effect never reached the device";
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"sound/early.wav", "sound/title.wav"}))
      << "what was asked for is recorded, device or not";
}

// Stopping must also forget the waiting tune, or open() would start music that was already called
// off.
TEST(DeferredAudio, MusicStoppedBeforeTheDeviceOpenedNeverStarts) {
  Audio* device = nullptr;
  DeferredAudio audio([&device] {
    auto made = makeNullAudio();
    device = made.get();
    return made;
  });
  audio.playMusic("sound/title.wav", true);
  audio.stopMusic();
  audio.open();
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->isMusicPlaying());
}

}  // namespace

namespace {

TEST(AlsaComplaints, GoToTheDebugLogInsteadOfStandardError) {
  // The library is loaded at run time, so the test builds without linking ALSA and is skipped
  // where the library is absent.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) GTEST_SKIP() << "no ALSA library on this machine";
  using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);
  auto openPcm = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
  ASSERT_NE(openPcm, nullptr);
  LogCapture log;
  // Has to come before the failing open below, since ALSA writes its errors to standard error by
  // default.
  logAlsaComplaintsAsDebug();
  void* pcm = nullptr;
  testing::internal::CaptureStderr();
  // Opening an unknown device must fail, which is what makes ALSA complain; no device is opened,
  // so there is none to close.
  EXPECT_NE(openPcm(&pcm, "no-such-device", 0, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const auto lines = LogCapture::lines();
  // One failed open can make ALSA report several lines, so it is enough that one debug line
  // carries both the prefix and the device name.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LoggedLine& line) {
    return line.level == LogLevel::Debug && line.message.find("ALSA: ") == 0 &&
           line.message.find("no-such-device") != std::string::npos;
  }));
  dlclose(alsa);
}

}  // namespace
