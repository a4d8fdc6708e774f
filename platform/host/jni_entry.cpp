// The entry of the game library inside the host app: the VM calls JNI_OnLoad when the host class
// loads the library.
#include <jni.h>

#include <memory>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/save/StoreKeys.h"
#include "platform/host/application.h"
#include "platform/host/jni_host_bridge.h"

namespace {

// The host may call this from its own thread; the store takes one writer on another thread.
void JNICALL setAdmodOk(JNIEnv*, jobject) {
  if (engine::Store* store = engine::Context::current().store) store->setBool(keys::adReady.name, true);
}

// Rewards never wait for the host.
void JNICALL getAdsReward(JNIEnv*, jobject) {}

// Registered by hand rather than exported as Java_<class>_<method> symbols, so that the natives
// follow the configured host class instead of a class path spelled into the symbol names.
void registerNatives(JNIEnv* env, const char* classPath) {
  jclass hostClass = env->FindClass(classPath);
  if (env->ExceptionCheck() || !hostClass) {
    env->ExceptionClear();
    engine::logLine(engine::LogLevel::Warning, "host",
                    std::string("Host class ") + classPath + " not found; its native methods stay unbound");
    return;
  }
  const JNINativeMethod natives[] = {
      {const_cast<char*>("setAdmodOk"), const_cast<char*>("()V"), reinterpret_cast<void*>(&setAdmodOk)},
      {const_cast<char*>("getAdsReward"), const_cast<char*>("()V"), reinterpret_cast<void*>(&getAdsReward)},
  };
  // One at a time: a host that declares only one of them still gets that one.
  for (const JNINativeMethod& native : natives) {
    const bool bound = env->RegisterNatives(hostClass, &native, 1) == JNI_OK;
    if (env->ExceptionCheck() || !bound) {
      env->ExceptionClear();
      engine::logLine(engine::LogLevel::Warning, "host",
                      std::string("Host class ") + classPath + " declares no native " + native.name + "()");
    }
  }
  env->DeleteLocalRef(hostClass);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::logLine(engine::LogLevel::Debug, "main", "Native entry: creating the application");
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), host::kJniVersion) != JNI_OK) return JNI_ERR;
  host::createApplication(std::make_unique<host::JniHostBridge>(vm, host::hostClassPath()));
  registerNatives(env, host::hostClassPath());
  return host::kJniVersion;
}
