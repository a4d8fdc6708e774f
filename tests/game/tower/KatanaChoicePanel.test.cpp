/*
 * Checks which owned katanas the tower offers for a fight, by writing records to the store and
 * reading back the accepted ones and the log.
 */
#include "game/tower/KatanaChoicePanel.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

class TowerChoiceTest : public testing_game::GameFixture {};

TEST_F(TowerChoiceTest, OnlyKatanasThatCanFightAreOfferedEachOtherWithOneLine) {
  // The empty entry between the bars is skipped without a log line, so only four of the ids are
  // reported.
  store->setString("kListID", "Kt1||Kt2|Kt3|Kt4|Kt5|Kt6");
  store->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|100|500|500|1|82|0|0|1|150|10|-1");
  // Kt2 has no record.
  store->setString("Kt3", "Kt3|Katana 3|img/kata/wood/7.png|10");
  store->setString("Kt4", "Kt4|Katana 4|img/kata/wood/7.png|10|tough|50|1|7|0|0|1|150|10|-1");
  store->setString("Kt5", "Kt5|Katana 5||10|50|50|1|7|0|0|1|150|10|-1");
  // One field shorter than Kt1, without the last one, and still accepted.
  store->setString("Kt6", "Kt6|Katana 6|img/kata/best/3.png|30|60|70|1|7|0|0|1|150|10");

  const auto katanas = tower::KatanaChoicePanel::readableKatanas();
  ASSERT_EQ(katanas.size(), 2u);
  EXPECT_EQ(katanas[0].id, "Kt1");
  EXPECT_EQ(katanas[1].id, "Kt6");
  // One line per refused katana, in list order.
  ASSERT_EQ(logLines().size(), 4u);
  const char* named[] = {"Kt2", "Kt3", "Kt4", "Kt5"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NE(logLines()[i].find(std::string("\"") + named[i] + "\""), std::string::npos) << logLines()[i];
}

TEST_F(TowerChoiceTest, NoOwnedKatanaOffersNone) {
  EXPECT_TRUE(tower::KatanaChoicePanel::readableKatanas().empty());
  EXPECT_TRUE(logLines().empty());
}

}  // namespace
