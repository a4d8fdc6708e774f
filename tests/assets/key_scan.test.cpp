// The key scan must keep finding keys as the game grows: these cases pin what counts as a lookup.
#include "key_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reduces the scan's result to bare keys but keeps its order and repeats, so the lists below are
// compared element by element: a key found twice, or in another order, fails the case.
std::vector<std::string> keysIn(const std::vector<keyscan::Source>& sources) {
  std::vector<std::string> keys;
  for (const auto& use : keyscan::keysLookedUp(sources)) keys.push_back(use.key);
  return keys;
}

// The cases mark both sides of the line. Those with an empty list hold code that resembles a
// lookup but yields no literal key: in the dayText case the text looked up is "dsun", so reporting
// the "sun" of the call would name the wrong key.
TEST(KeyScan, FindsLiteralKeysInOneSource) {
  struct Case {
    const char* what;
    const char* source;
    // In the order the scan has to report them; empty when the source must yield nothing.
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a direct lookup", R"c(auto t = lang->getStringForKey("start");)c", {"start"}},
      {"a lookup over two lines", "auto t = lang->getStringForKey(\n    \"newG\");", {"newG"}},
      {"other lookups named like it", R"c(labelFromKey("rsG", 35); textForKey("day");)c", {"rsG", "day"}},
      {"a choice of two literals",
       R"c(getStringForKey(win ? "victory" : "defeat");)c",
       {"victory", "defeat"}},
      {"keys held in variables", R"c(getStringForKey(key); getStringForKey(std::string("x") + y);)c", {}},
      {"store keys", R"c(store.getInt("kcoin", 0); store.setString("kListID", "");)c", {}},
      {"keys in comments",
       "// getStringForKey(\"old\")\n/* getStringForKey(\"older\") */ getStringForKey(\"live\");",
       {"live"}},
      {"a lookup spelt inside a literal",
       R"c(log("getStringForKey(\"quoted\")"); getStringForKey("real");)c",
       {"real"}},
      {"a helper function that passes its parameter on",
       R"c(void addEntry(const char* textKey, float y) { make(lang->getStringForKey(textKey), y); }
           void build() { addEntry("start", 0.65f); addEntry("newG", 0.35f); })c",
       {"start", "newG"}},
      {"a helper with the key as a later parameter",
       R"c(Label caption(int size, const std::string& key = "x") { return fastLB(getStringForKey(key), size); }
           void panel() { caption(25, "confirm"); caption(20, other); })c",
       {"confirm"}},
      {"a helper lambda",
       R"c(auto whiteText = [&](const char* key, int size) { return label(getStringForKey(key), size); };
           whiteText("rsG", 35);)c",
       {"rsG"}},
      {"a helper of a helper",
       R"c(std::string t(const char* k) { return getStringForKey(k); }
           void notice(const char* noticeKey) { show(t(noticeKey)); }
           void buy() { notice("nEnougC"); })c",
       {"nEnougC"}},
      {"a helper that changes the key first",
       R"c(std::string dayText(const std::string& d) { return getStringForKey("d" + d); }
           void f() { dayText("sun"); })c",
       {}},
      {"a function that only shows a text",
       R"c(void fastLB(const std::string& text, int size) { show(text); }
           void f() { fastLB("+5", 10); })c",
       {}},
  };
  // Scanning a case as a single source keeps the helpers of one case from turning calls in another
  // into lookups.
  for (const auto& c : cases) EXPECT_EQ(keysIn({{"case.cpp", c.source}}), c.keys) << c.what;
}

// The helper is defined in one source and called in the other, so what is learnt about helpers has
// to carry over between sources. The definition's own getStringForKey(key) adds nothing, as key is
// a parameter, which leaves the one literal in buy().
TEST(KeyScan, FindsHelperCallsInOtherSources) {
  const std::vector<keyscan::Source> sources = {
      {"game/DungeonScene.cpp",
       R"c(void DungeonScene::showNotice(const char* key) { add(lang->getStringForKey(key)); })c"},
      {"game/DungeonSceneShop.cpp",
       R"c(void DungeonScene::buy() { if (coins < price) showNotice("nEnougC"); })c"},
  };
  EXPECT_EQ(keysIn(sources), std::vector<std::string>{"nEnougC"});
}

TEST(KeyScan, NamesTheFileAndLineOfEachUse) {
  const auto uses =
      keyscan::keysLookedUp({{"game/DungeonScene.cpp", "int a;\n\nx = getStringForKey(\"up\");\n"}});
  // Fatal, because uses[0] below would be out of range on an empty result.
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].where, "game/DungeonScene.cpp:3");
}

}  // namespace
