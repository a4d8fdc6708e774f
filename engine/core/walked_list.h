// A node's actions or timers: a short list walked each tick while the entries it calls change it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Ptr owns an entry (a shared or unique pointer). While a walk is on, an entry dropped (by itself or
// by another) leaves a hole and lives until the outermost walk of any such list ends, so nothing
// being called is freed under it; entries added come after those walked and wait for the next walk.
// No entry is copied for a walk.
template <class Ptr>
class WalkedList {
 public:
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size() - holes_; }

  void add(Ptr entry) { entries_.push_back(std::move(entry)); }

  // Calls step on each entry there when the walk began and not dropped since, in order, until it
  // returns false.
  template <class Step>
  void walk(Step&& step) {
    ++walks_;
    ++openWalks_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Read afresh each time: a step may add entries, and so move the others.
      auto* entry = entries_[i].get();
      if (entry && !step(*entry)) break;
    }
    --walks_;
    --openWalks_;
    if (holes_ > 0 || !dropped_.empty()) endWalk();
  }

  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const Ptr& entry : entries_)
      if (entry) visit(*entry);
  }
  template <class Test>
  bool any(Test&& test) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Ptr& e) { return e && test(*e); });
  }

  // Drops every entry the test picks, or only the first.
  template <class Test>
  void dropIf(Test&& test, bool firstOnly = false) {
    for (std::size_t i = 0; i < entries_.size();) {
      const bool picked = entries_[i] && test(*entries_[i]);
      if (picked) drop(i);
      if (picked && firstOnly) return;
      if (!picked || walks_ > 0) ++i;
    }
  }
  void dropAll() {
    dropIf([](const auto&) { return true; });
  }

 private:
  void drop(std::size_t i) {
    if (walks_ == 0) {
      // Erased before it is freed, so that what its destructor does finds the list whole.
      Ptr gone = std::move(entries_[i]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    dropped_.push_back(std::move(entries_[i]));
    ++holes_;
  }
  // Kept out of the walk's loop: few walks drop anything.
  [[gnu::noinline]] void endWalk() {
    if (walks_ == 0 && holes_ > 0) {
      std::erase(entries_, nullptr);
      holes_ = 0;
    }
    // One at a time, so that a destructor that drops more finds the list consistent.
    while (openWalks_ == 0 && !dropped_.empty()) {
      Ptr gone = std::move(dropped_.back());
      dropped_.pop_back();
    }
  }

  std::vector<Ptr> entries_;
  std::uint32_t holes_ = 0;
  std::uint32_t walks_ = 0;
  // Shared by every list of this kind: walks nest only when a callback ticks the stage.
  static inline std::vector<Ptr> dropped_;
  static inline int openWalks_ = 0;
};

}  // namespace engine
