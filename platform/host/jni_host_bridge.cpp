#include "platform/host/jni_host_bridge.h"

namespace host {
namespace {

// Attached for the length of one call when the thread was not attached already, so that a thread
// the VM never saw does not stay attached after it has gone.
class ScopedEnv {
 public:
  explicit ScopedEnv(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env_), kJniVersion);
    if (state == JNI_EDETACHED) {
      attached_ = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK;
      if (!attached_) env_ = nullptr;
    } else if (state != JNI_OK) {
      env_ = nullptr;
    }
  }
  ~ScopedEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// True when an exception was pending; it is cleared either way.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace

const char* hostClassPath() {
  return TG_HOST_CLASS;
}

JniHostBridge::JniHostBridge(JavaVM* vm, std::string classPath, LinkOpener opener)
    : vm_(vm), classPath_(std::move(classPath)), opener_(std::move(opener)) {}

void JniHostBridge::callStatic(const std::string& method) {
  ScopedEnv scoped(vm_);
  JNIEnv* env = scoped.get();
  if (!env) return;
  // A failed look-up leaves NoClassDefFoundError or NoSuchMethodError pending; the game carries on.
  jclass hostClass = env->FindClass(classPath_.c_str());
  if (!clearException(env) && hostClass) {
    jmethodID id = env->GetStaticMethodID(hostClass, method.c_str(), "()V");
    if (!clearException(env) && id) {
      env->CallStaticVoidMethod(hostClass, id);
      clearException(env);
    }
  }
  if (hostClass) env->DeleteLocalRef(hostClass);
}

void JniHostBridge::openUrl(const std::string& url) {
  openWebAddress(url, opener_);
}

}  // namespace host
