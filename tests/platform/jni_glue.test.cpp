// The JNI glue inside a real Java VM. A process can create one VM only, so the whole binary shares
// it: the environment creates it and loads the stand-in host class, which loads the game library
// (the same file this binary links) and so runs its JNI_OnLoad.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <link.h>
#include <stdlib.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/core/random.h"
#include "engine/store/store.h"
#include "game/rules/Dice.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/DailyEffects.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Sound.h"
#include "game/services/Switches.h"
#include "platform/host/application.h"
#include "platform/host/jni_host_bridge.h"
#include "tests/support/log_capture.h"

namespace {

JavaVM* vm = nullptr;
// Valid on the main thread alone; the worker threads in the cases obtain their own.
JNIEnv* mainEnv = nullptr;
jclass hostClass = nullptr;  // global reference
std::filesystem::path scratch;

// The VM may print from threads of its own while a test reads, so the text is shared under this
// lock.
std::mutex vmOutputMutex;
std::string vmOutput;

// Everything the VM prints, -Xcheck:jni's complaints included, comes through here.
jint JNICALL collectVmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard lock(vmOutputMutex);
  // vsnprintf returns the length it wanted, not what it wrote: for a line of 5000 characters 4095
  // are kept. A negative result, an error, adds nothing.
  vmOutput.append(buffer, length < 0 ? 0 : std::min<std::size_t>(length, sizeof buffer - 1));
  return length;
}

std::string vmOutputSoFar() {
  std::lock_guard lock(vmOutputMutex);
  return vmOutput;
}

// Owns what the cases share: the VM, the host class, the log capture and the save folder. They are
// built once before the first case and taken down after the last.
class JavaVmEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-jni-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
    // The path and the log capture must be in place before the host class loads, because
    // JNI_OnLoad opens the save and writes its log line at that moment.
    setenv("TAMAHAGANE_SAVE", (scratch / "save.db").c_str(), 1);
    log_ = std::make_unique<LogCapture>();

    // The options point into these two strings, so they have to live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + TG_TEST_CLASSES;
    std::string libraryPath = std::string("-Djava.library.path=") + TG_JNI_LIBRARY_DIR;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {libraryPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectVmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = host::kJniVersion;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes creation fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args), JNI_OK);

    jclass local = mainEnv->FindClass(host::hostClassPath());
    // Prints the Java error behind a failed load and clears it, which the assertion below could
    // not explain.
    if (mainEnv->ExceptionCheck()) mainEnv->ExceptionDescribe();
    ASSERT_NE(local, nullptr) << "host class " << host::hostClassPath() << " did not load";
    // A local reference would not serve for the whole run or on other threads, so a global one is
    // kept and the local one released.
    hostClass = static_cast<jclass>(mainEnv->NewGlobalRef(local));
    mainEnv->DeleteLocalRef(local);
  }

  void TearDown() override {
    if (hostClass) mainEnv->DeleteGlobalRef(hostClass);
    // The application goes before the VM because its bridge was made with that VM. The log capture
    // outlives both and still takes what they log on the way down; the save folder goes last.
    host::destroyApplication();
    if (vm) vm->DestroyJavaVM();
    log_.reset();
    std::filesystem::remove_all(scratch);
  }

 private:
  std::unique_ptr<LogCapture> log_;
};

// The host class's three call counters at one moment. Cases compare two readings, as the totals
// keep growing over the whole binary.
struct AdCounts {
  int full, chartboost, popup;
  bool operator==(const AdCounts&) const = default;
};

// gtest finds this by its name and uses it to show the counts in a failure message.
void PrintTo(const AdCounts& c, std::ostream* out) {
  *out << "{full " << c.full << ", chartboost " << c.chartboost << ", popup " << c.popup << "}";
}

int staticInt(jclass type, const char* field) {
  jfieldID id = mainEnv->GetStaticFieldID(type, field, "I");
  EXPECT_FALSE(mainEnv->ExceptionCheck());
  // -1 stands for a field that was not found, a value no call count takes.
  return id ? mainEnv->GetStaticIntField(type, id) : -1;
}

AdCounts adCounts() {
  return {staticInt(hostClass, "fullCalls"), staticInt(hostClass, "chartboostCalls"),
          staticInt(hostClass, "popupCalls")};
}

// The assertions leave only this helper, not the test that called it; a Java exception still
// pending is then reported by TearDown.
void callHostStatic(const char* method, const char* signature = "()V") {
  jmethodID id = mainEnv->GetStaticMethodID(hostClass, method, signature);
  ASSERT_FALSE(mainEnv->ExceptionCheck());
  mainEnv->CallStaticVoidMethod(hostClass, id);
  ASSERT_FALSE(mainEnv->ExceptionCheck());
}

engine::HostBridge& installedBridge() {
  static engine::NullHostBridge none;
  engine::HostBridge* bridge = engine::Context::current().host;
  EXPECT_NE(bridge, nullptr);
  // The missing bridge is already reported as a failure; the bridge that does nothing lets the
  // case go on without a null reference.
  return bridge ? *bridge : none;
}

// Every case leaves no Java exception and no -Xcheck:jni complaint behind, and frees its local
// references.
class JniGlueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Local references made by a case belong to this frame, and PopLocalFrame frees them together.
    ASSERT_EQ(mainEnv->PushLocalFrame(64), JNI_OK);
    // The VM's output is collected for the whole process, so its length now marks where this
    // case's own output begins.
    outputBefore_ = vmOutputSoFar().size();
  }
  void TearDown() override {
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    // Reported above, then cleared so that it does not carry over into the next case.
    mainEnv->ExceptionClear();
    mainEnv->PopLocalFrame(nullptr);
    const std::string printed = vmOutputSoFar().substr(outputBefore_);
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("FATAL"), std::string::npos) << printed;
  }

  std::size_t outputBefore_ = 0;
};

// Looks at everything logged since the VM was set up, so lines from cases that ran earlier would
// count here as well.
TEST_F(JniGlueTest, EntryLogsOneDebugLineUnderMainAndInstallsTheServices) {
  std::vector<LoggedLine> mainLines;
  for (const LoggedLine& line : LogCapture::lines())
    if (line.tag == "main") mainLines.push_back(line);
  ASSERT_EQ(mainLines.size(), 1u);
  EXPECT_EQ(mainLines[0].level, engine::LogLevel::Debug);

  const engine::Context& context = engine::Context::current();
  ASSERT_NE(context.store, nullptr);
  EXPECT_EQ(context.store->path(), (scratch / "save.db").string());
  EXPECT_NE(context.host, nullptr);
  EXPECT_NE(context.clock, nullptr);
  EXPECT_NE(context.random, nullptr);
  EXPECT_NE(context.audio, nullptr);
  for (const LoggedLine& line : LogCapture::lines())
    EXPECT_NE(line.level, engine::LogLevel::Warning) << line.tag << ": " << line.message;
}

int countLoadedCopies(const char* fileName) {
  struct Search {
    const char* name;
    int found;
  } search{fileName, 0};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        // Compares the file name alone, so a copy loaded from another folder counts too. Returning
        // 0 keeps the walk over the loaded objects going.
        if (info->dlpi_name && std::filesystem::path(info->dlpi_name).filename() == s->name) ++s->found;
        return 0;
      },
      &search);
  return search.found;
}

TEST_F(JniGlueTest, VmLoadedTheCopyThisBinaryLinks) {
  // RTLD_NOLOAD returns a handle only if the library is in memory already, so the check cannot
  // load a copy itself.
  void* handle = dlopen(TG_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << dlerror();
  // Equal addresses mean that the VM and this binary share one set of globals. With a second copy
  // the VM would fill a context the tests never see.
  EXPECT_EQ(dlsym(handle, "JNI_OnLoad"), reinterpret_cast<void*>(&JNI_OnLoad));
  dlclose(handle);
  EXPECT_EQ(countLoadedCopies(std::filesystem::path(TG_JNI_LIBRARY).filename().c_str()), 1);
}

TEST_F(JniGlueTest, EachHostMethodIsCalledByName) {
  struct Case {
    const char* method;
    AdCounts added;
  };
  const Case cases[] = {
      {"showAdFull", {1, 0, 0}},
      {"showAdchartboost", {0, 1, 0}},
      {"showAdPopup", {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const AdCounts before = adCounts();
    installedBridge().callStatic(c.method);
    const AdCounts after = adCounts();
    // All three counts are compared, so a call that also reached another method would show.
    EXPECT_EQ(after, (AdCounts{before.full + c.added.full, before.chartboost + c.added.chartboost,
                               before.popup + c.added.popup}));
  }
}

TEST_F(JniGlueTest, GameAdvertisementRequestsReachTheHost) {
  constexpr std::uint32_t kSeed = 20240611;
  constexpr int kRequests = 40;
  // Draws the same numbers as the game's generator: a 3 out of 1 to 5 means chartboost, the other
  // four mean popup.
  engine::Random replay(kSeed);
  engine::Context::current().random->seed(kSeed);
  AdCounts expected = adCounts();
  expected.full += 1;
  for (int i = 0; i < kRequests; ++i) ++(replay.uniformInt(1, 5) == 3 ? expected.chartboost : expected.popup);
  ASSERT_GT(expected.chartboost, adCounts().chartboost);  // the seed exercises both kinds

  // Adds one full-screen call and must not draw a number, or the sequence of the rewarded requests
  // would be shifted against the replay.
  showInterstitialAd();
  for (int i = 0; i < kRequests; ++i) showRewardedAd();
  EXPECT_EQ(adCounts(), expected);
}

// A thread the bridge attached itself must be detached after the call, while one its owner
// attached must be left alone.
TEST_F(JniGlueTest, ThreadsTheVmHasNotSeenAreAttachedForTheCallOnly) {
  constexpr int kThreads = 4, kCallsEach = 25;
  const AdCounts before = adCounts();
  std::atomic<int> stillAttached = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kCallsEach; ++i) installedBridge().callStatic("showAdFull");
      JNIEnv* env = nullptr;
      // GetEnv answers JNI_EDETACHED for a thread the VM does not know, so any other answer means
      // the bridge left it attached.
      if (vm->GetEnv(reinterpret_cast<void**>(&env), host::kJniVersion) != JNI_EDETACHED) ++stillAttached;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(stillAttached, 0);
  // 4 threads with 25 calls each add 100, so no call was lost on the way.
  EXPECT_EQ(adCounts().full, before.full + kThreads * kCallsEach);

  // A thread that was attached already stays attached.
  bool attachedAfter = false;
  std::thread attached([&] {
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
    installedBridge().callStatic("showAdPopup");
    attachedAfter = vm->GetEnv(reinterpret_cast<void**>(&env), host::kJniVersion) == JNI_OK;
    // A native thread has to detach itself before it ends when it was attached by hand.
    vm->DetachCurrentThread();
  });
  attached.join();
  EXPECT_TRUE(attachedAfter);
  EXPECT_EQ(adCounts().popup, before.popup + 1);
}

TEST_F(JniGlueTest, SetAdmodOkFromAHostThreadIsStoredDurably) {
  engine::Store* store = engine::Context::current().store;
  ASSERT_NE(store, nullptr);
  // Removed first, so a value found later can only come from the callback.
  store->remove("kAdmodOk");

  jmethodID fromOwnThread = mainEnv->GetStaticMethodID(hostClass, "setAdmodOkFromOwnThread", "()J");
  ASSERT_NE(fromOwnThread, nullptr);
  const jlong callbackThread = mainEnv->CallStaticLongMethod(hostClass, fromOwnThread);
  ASSERT_FALSE(mainEnv->ExceptionCheck());
  jfieldID loaderField = mainEnv->GetStaticFieldID(hostClass, "loaderThread", "J");
  ASSERT_NE(loaderField, nullptr);
  // Different numbers show that the callback did not run on the thread that loaded the class.
  EXPECT_NE(callbackThread, mainEnv->GetStaticLongField(hostClass, loaderField));

  ASSERT_TRUE(store->get("kAdmodOk").has_value());
  EXPECT_EQ(store->get("kAdmodOk"), engine::StoredValue(true));

  // Copied now, because the store ends with the application on the next line.
  const std::string path = store->path();
  host::destroyApplication();
  // Read from the file by a new store, so the flag was really saved.
  EXPECT_TRUE(engine::Store::open(path)->getBool("kAdmodOk", false));
  // The cases after this one rely on an installed application, so one is put back.
  host::createApplication(std::make_unique<host::JniHostBridge>(vm, host::hostClassPath()));
}

// Compares the whole store and the ad counts, so a change to any key would be noticed.
TEST_F(JniGlueTest, GetAdsRewardChangesNothing) {
  const auto before = engine::Context::current().store->snapshot();
  const AdCounts adsBefore = adCounts();
  callHostStatic("getAdsReward");
  EXPECT_EQ(engine::Context::current().store->snapshot(), before);
  EXPECT_EQ(adCounts(), adsBefore);
}

// A missing class, a missing method or one of another shape must end quietly: no Java exception
// left pending, no counter moved, no key stored.
TEST_F(JniGlueTest, HostWithoutTheMethodsChangesNothing) {
  struct Case {
    const char* classPath;
    const char* method;
    // How far the call raises OddHost's counter, which tells a method that ran and threw (1) from
    // one that was never entered (0).
    int oddCallsAdded;
  };
  const Case cases[] = {
      {"org/tamahagane/test/Missing", "showAdFull", 0},
      {"", "showAdFull", 0},
      {"org.tamahagane.test.BareHost", "showAdFull", 0},
      {"org/tamahagane/test/BareHost", "showAdFull", 0},
      {"org/tamahagane/test/BareHost", "showAdchartboost", 0},
      {"org/tamahagane/test/BareHost", "showAdPopup", 0},
      {"org/tamahagane/test/OddHost", "showAdFull", 0},        // an instance method
      {"org/tamahagane/test/OddHost", "showAdchartboost", 0},  // takes an argument
      {"org/tamahagane/test/OddHost", "showAdPopup", 0},       // returns a value
      {"org/tamahagane/test/OddHost", "showAdThrowing", 1},    // runs; its exception is dropped
      {host::hostClassPath(), "showAdNothing", 0},
      {host::hostClassPath(), "", 0},
  };
  jclass oddHost = mainEnv->FindClass("org/tamahagane/test/OddHost");
  ASSERT_NE(oddHost, nullptr);
  // The table runs twice, since on a worker thread the bridge must attach first and still clean up
  // after a failed lookup.
  for (bool fromWorker : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.classPath) + "." + c.method + (fromWorker ? " from a worker" : ""));
      const auto storeBefore = engine::Context::current().store->snapshot();
      const AdCounts adsBefore = adCounts();
      const int oddBefore = staticInt(oddHost, "calls");

      // A bridge of its own for each row, so the installed one keeps pointing at the real host
      // class.
      host::JniHostBridge bridge(vm, c.classPath);
      if (fromWorker)
        std::thread([&] { bridge.callStatic(c.method); }).join();
      else
        bridge.callStatic(c.method);

      EXPECT_FALSE(mainEnv->ExceptionCheck());
      EXPECT_EQ(adCounts(), adsBefore);
      EXPECT_EQ(staticInt(oddHost, "calls"), oddBefore + c.oddCallsAdded);
      EXPECT_EQ(engine::Context::current().store->snapshot(), storeBefore);
    }
  }
  const int fullBefore = adCounts().full;
  installedBridge().callStatic("showAdFull");  // the real host still answers
  EXPECT_EQ(adCounts().full, fullBefore + 1);
}

TEST_F(JniGlueTest, PhoneBridgeOpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  // The third argument takes the place of the real opener, so the addresses are collected here and
  // nothing is opened.
  host::JniHostBridge bridge(vm, host::hostClassPath(), [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  bridge.openUrl("https://example.org/store");
  bridge.openUrl("market://details?id=org.tamahagane");
  bridge.openUrl("file:///data/data/secret");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
  // gtest owns the environment registered above and runs its SetUp before the first case, which is
  // why this binary has its own main.
  return RUN_ALL_TESTS();
}
