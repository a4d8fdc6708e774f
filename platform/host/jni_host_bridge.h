// The host bridge of the phone build: calls the host activity's static methods over JNI.
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/host_bridge.h"
#include "platform/host/link_opener.h"

namespace host {

// The host activity class whose static methods the game calls and which receives the native
// callbacks; set at build time (TG_HOST_CLASS).
const char* hostClassPath();
constexpr jint kJniVersion = JNI_VERSION_1_6;

class JniHostBridge final : public engine::HostBridge {
 public:
  // classPath is a JNI class name with slashes ("org/example/Activity").
  JniHostBridge(JavaVM* vm, std::string classPath, LinkOpener opener = systemLinkOpener());

  // From any thread: attaches it to the VM for the call if it is not attached, looks the class
  // and its static "()V" method up by name, calls it and clears any exception it left. A class or
  // method that cannot be found makes the call do nothing.
  void callStatic(const std::string& method) override;
  void openUrl(const std::string& url) override;

 private:
  JavaVM* vm_;
  std::string classPath_;
  LinkOpener opener_;
};

}  // namespace host
