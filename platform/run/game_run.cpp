/*
 * Builds the services of one run from its settings, publishes them as the engine's current context
 * and starts the application on them. The store is chosen first, since the stage and the desktop
 * settings are given it; install comes last, when the pointers it copies are set. The context only
 * borrows these objects: the GameRun owns them, and its destructor takes the application and the
 * view down before it empties the context.
 */
#include "platform/run/game_run.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "engine/audio/deferred_audio.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/app/GameApp.h"

namespace platform {
namespace {

// An unset variable and text that starts with no number both give 0, which armTestFaults takes as
// switched off.
long commitNumberIn(const char* variable) {
  const char* text = std::getenv(variable);
  return text ? std::strtol(text, nullptr, 10) : 0;
}

// For tests only. TAMAHAGANE_TEST_KILL_AT_COMMIT=N stops the process dead right after its Nth
// commit reached the save, as a crash or a power cut would at that moment;
// TAMAHAGANE_TEST_FULL_DISK_AT_COMMIT=N makes every write after it fail, as a full disk would.
void armTestFaults(engine::Store& store) {
  const long killAt = commitNumberIn("TAMAHAGANE_TEST_KILL_AT_COMMIT");
  const long fullAt = commitNumberIn("TAMAHAGANE_TEST_FULL_DISK_AT_COMMIT");
  if (killAt <= 0 && fullAt <= 0) return;
  // The count lives in the hook itself and starts at 1 with the first commit after this call. A
  // fault that is off is 0 or less, so it never equals the count.
  store.setCommitHook([killAt, fullAt, commits = 0L]() mutable {
    ++commits;
    if (commits == killAt) ::raise(SIGKILL);
    if (commits == fullAt) {
      ::signal(SIGXFSZ, SIG_IGN);  // a full disk sends no signal; the write only fails
      // The limit holds for the whole process, so files other than the save are hit too.
      const rlimit none{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
  });
}

}  // namespace

std::unique_ptr<GameRun> GameRun::create(RunSettings settings) {
  std::unique_ptr<GameRun> run(new GameRun());
  if (settings.store)
    run->store_ = std::move(settings.store);
  else
    run->store_ =
        settings.savePath.empty() ? engine::Store::inMemory() : engine::Store::open(settings.savePath);
  if (!run->store_ && settings.memoryIfNoSave) {
    // The store already said why on standard error.
    engine::logLine(engine::LogLevel::Warning, "host",
                    "No save file can be used; this run keeps its state in memory");
    run->store_ = engine::Store::inMemory();
  }
  if (!run->store_) return nullptr;
  armTestFaults(*run->store_);
  if (settings.manualClock) {
    auto clock = std::make_unique<engine::ManualClock>(engine::SystemClock().now());
    // Taken before the move, because clock_ knows only the base type. With the system clock it
    // stays null, which is how callers of manualClock() can tell.
    run->manualClock_ = clock.get();
    run->clock_ = std::move(clock);
  } else {
    run->clock_ = std::make_unique<engine::SystemClock>();
  }
  if (settings.seed) run->random_.seed(*settings.seed);
  for (auto& folder : settings.assetFolders) run->assets_.addSearchPath(folder);
  run->pictures_ = std::make_unique<engine::PictureCache>(run->assets_);
  if (settings.headless) {
    run->audio_ = engine::makeNullAudio();
  } else {
    // The sound device is not made here but by the callback. It captures the bare GameRun pointer,
    // which stays valid when the unique_ptr is handed to the caller because the object itself does
    // not move.
    auto audio = std::make_unique<engine::DeferredAudio>(
        [run = run.get()] { return engine::makeSdlAudio(run->assets_); });
    run->deferredAudio_ = audio.get();
    run->audio_ = std::move(audio);
  }
  run->device_ = settings.device ? std::move(settings.device) : std::make_unique<engine::FixedDevice>("en");
  run->host_ = settings.host ? std::move(settings.host) : std::make_unique<engine::NullHostBridge>();
  if (settings.viewFactory) run->stage_.setViewFactory(std::move(settings.viewFactory));
  run->stage_.setStore(run->store_.get());
  if (settings.desktop) {
    run->desktop_ = std::make_unique<engine::DesktopSettings>(*run->store_);
    GameRun* self = run.get();
    run->desktop_->setChangeListener([self] { self->applyDesktopSettings(); });
    run->stage_.setKeyFilter([self](const engine::KeyEvent& key) { return self->desktop_->handleKey(key); });
    run->stage_.setPadFilter([self](const engine::PadEvent& pad) { return self->desktop_->handlePad(pad); });
    // Needs audio_ to be there already. No listener can be registered through onDesktopChange yet,
    // so this first call sets only the volumes.
    run->applyDesktopSettings();
  }
  run->install();
  return run;
}

GameRun::~GameRun() {
  // Scenes go before the services they use; the context must not outlive them.
  application_.reset();
  stage_.setView(nullptr);
  engine::Context::install({});
}

void GameRun::applyDesktopSettings() {
  audio_->setVolumes(desktop_->musicVolume(), desktop_->effectVolume());
  if (desktopApplied_) desktopApplied_();
}

void GameRun::install() {
  engine::Context c;
  c.store = store_.get();
  c.clock = clock_.get();
  c.random = &random_;
  c.assets = &assets_;
  c.audio = audio_.get();
  c.device = device_.get();
  c.host = host_.get();
  c.stage = &stage_;
  c.pictures = pictures_.get();
  c.desktop = desktop_.get();
  engine::Context::install(c);
}

void GameRun::nativeEntry() {
  engine::logLine(engine::LogLevel::Debug, "main", kNativeEntryLine);
  createApplication();
}

void GameRun::createApplication() {
  // Destroys the old application before the new one is built; a plain assignment would build the
  // new one while the old still existed.
  application_.reset();
  application_ = std::make_unique<GameApp>();
}

void GameRun::openAudio() {
  // Null in a headless run, which then opens nothing.
  if (deferredAudio_) deferredAudio_->open();
}

void GameRun::launch() {
  // Stays in scope until launched() returns, so the writes of both steps below fall within one
  // transaction.
  engine::Store::Transaction writes(*store_);
  nativeEntry();
  application_->launched();
}

}  // namespace platform
