#include "engine/core/tick_list.h"

#include <gtest/gtest.h>

#include "engine/core/action.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

struct TickOrder : testing_engine::StageFixture {
  std::vector<std::uint64_t> taken;  // the ticks on which the taker stepped
  void give(Node& taker, bool timer) {
    if (timer)
      taker.schedule("taken", 0, [this](float) { taken.push_back(stage.tickCount()); });
    else
      taker.runAction(call([this] { taken.push_back(stage.tickCount()); }));
  }
};

// A node with nothing to step, given a timer or an action by a callback during the tick's walk,
// steps in that tick if its turn is still to come, as over a list of every node.
TEST_F(TickOrder, ANodeGivenStepsDuringTheWalkStepsInTurn) {
  struct Case {
    const char* name;
    bool giverFirst, giverTimer, takesTimer;
    std::uint64_t firstStep;  // the gift comes on tick 3
  };
  const Case cases[] = {
      {"a timer gives a later node a timer", true, true, true, 3},
      {"a timer gives an earlier node a timer", false, true, true, 4},
      {"an action gives a later node an action", true, false, false, 3},
      {"an action gives an earlier node an action", false, false, false, 4},
      {"a timer gives an earlier node an action, stepped after every timer", false, true, false, 3},
      {"an action gives a later node a timer, the timers being done", true, false, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taken.clear();
    auto first = make<Node>(), second = make<Node>();
    scene->addChild(first);
    scene->addChild(second);
    Node& giver = c.giverFirst ? *first : *second;
    Node& taker = c.giverFirst ? *second : *first;
    const auto gift = [this, &taker, &c] { give(taker, c.takesTimer); };
    if (c.giverTimer)
      giver.scheduleOnce("give", 3 * Stage::kTickSeconds, [gift](float) { gift(); });
    else
      giver.runAction(sequence({delay(3 * Stage::kTickSeconds), call(gift)}));
    const std::uint64_t start = stage.tickCount();
    ticks(5);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front() - start, c.firstStep);
    first->removeFromParent();
    second->removeFromParent();
  }
}

TEST_F(TickOrder, StepsGivenBetweenTicksOrToANewNodeStartNextTick) {
  auto node = make<Node>();
  scene->addChild(node);
  ticks(2);  // the tree stands: the stage keeps its list
  give(*node, false);
  ticks(1);
  EXPECT_EQ(taken, (std::vector<std::uint64_t>{stage.tickCount()}));
  node->scheduleOnce("add", 0, [this, &node](float) {
    auto added = make<Node>();
    node->addChild(added);
    give(*added, true);
  });
  taken.clear();
  ticks(2);
  EXPECT_EQ(taken, (std::vector<std::uint64_t>{stage.tickCount()})) << "the node made in the walk waited";
}

}  // namespace
