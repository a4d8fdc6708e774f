// The least of a window manager that follows the desktop's conventions: it announces itself, maps
// and places windows as asked, and answers requests for full screen by covering the screen.
#pragma once

#include <atomic>
#include <thread>

class FakeWindowManager {
 public:
  FakeWindowManager();  // running once made, on a connection of its own
  ~FakeWindowManager();
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

 private:
  void run();
  std::atomic<bool> stop_{false};
  std::atomic<bool> ready_{false};
  std::thread thread_;
};
