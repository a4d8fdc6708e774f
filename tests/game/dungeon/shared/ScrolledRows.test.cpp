#include "game/dungeon/shared/ScrolledRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dungeon::RowSpan;
using dungeon::ScrolledRows;

TEST(ScrolledRows, RowsInViewAreThoseThatMeetTheShownPart) {
  const struct {
    float offset, viewHeight, rowHeight;
    int rowCount, first, last;
  } cases[] = {
      {0, 35, 10, 100, 0, 4},    // the fourth row shows in part
      {0, 40, 10, 100, 0, 4},    // a row that only touches the bottom edge is not shown
      {95, 35, 10, 100, 9, 13},  // scrolled halfway into a row
      {-12, 35, 10, 100, 0, 3},  // stretched past the top
      {990, 35, 10, 100, 99, 100}, {0, 35, 10, 2, 0, 2},  // fewer rows than the view holds
      {0, 35, 10, 0, 0, 0},        {0, 35, 0, 5, 0, 0},   // rows of no height show nothing
  };
  for (const auto& c : cases) {
    const RowSpan span = dungeon::rowsInView(c.offset, c.viewHeight, c.rowHeight, c.rowCount);
    EXPECT_EQ(span.first, c.first) << "offset " << c.offset;
    EXPECT_EQ(span.last, c.last) << "offset " << c.offset;
  }
}

// A view 35 high onto 100 rows 10 high; each row is one node named after its number.
class ScrolledRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view->setInnerSize({50, 1000});
    rows = ScrolledRows::follow(*view, 10, 100, [this](int row, const ScrolledRows::AddPart& add) {
      ++builds;
      auto part = engine::make<engine::Node>();
      part->setName(std::to_string(row));
      add(part, row % 3);
    });
  }
  bool shows(int row) const { return view->childByName(std::to_string(row)) != nullptr; }

  engine::ScrollViewPtr view = engine::make<engine::ScrollView>(engine::Size{50, 35});
  std::shared_ptr<ScrolledRows> rows;
  int builds = 0;
};

TEST_F(ScrolledRowsTest, BuildsTheRowsComingIntoViewAndDropsThoseLeavingIt) {
  EXPECT_EQ(rows->builtRowCount(), 4);
  EXPECT_EQ(view->children().size(), 4u);
  EXPECT_EQ(view->childByName("2")->zOrder(), 2);

  view->scrollTo(95);
  EXPECT_FALSE(shows(8));
  for (int row = 9; row <= 12; ++row) EXPECT_TRUE(shows(row)) << row;
  EXPECT_EQ(view->children().size(), 4u);

  // A small move keeps the rows that stay in view as they are.
  const int before = builds;
  view->scrollTo(99);
  EXPECT_EQ(builds, before + 1);
  EXPECT_TRUE(shows(13));
}

TEST_F(ScrolledRowsTest, StopsFollowingOnceLetGo) {
  rows.reset();
  view->scrollTo(500);
  EXPECT_TRUE(shows(0));
  EXPECT_FALSE(shows(50));
}

}  // namespace
