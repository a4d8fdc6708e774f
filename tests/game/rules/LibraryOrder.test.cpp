/*
 * Checks how libraryCells() turns unlocked picture paths into an ordered list of cells. The second
 * argument is the least number of cells: a shorter list is filled up with empty strings, a longer
 * one keeps a cell for each item. The total number of pictures is checked on its own.
 */
#include "game/rules/LibraryOrder.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

// Growing the list appends empty strings; a total below the current size would cut cells off.
Cells withEmpty(Cells cells, std::size_t total) {
  cells.resize(total);
  return cells;
}

TEST(LibraryOrder, PacksBestThenNormalThenWoodEachByNumber) {
  const struct {
    const char* what;
    Cells unlocked;
    Cells cells;
  } cases[] = {
      {"an empty library shows ten empty boards", {}, Cells(10)},
      {"tiers in their order",
       {"img/kata/normal/3.png", "img/kata/best/20.png", "img/kata/wood/1.png"},
       withEmpty({"img/kata/best/20.png", "img/kata/normal/3.png", "img/kata/wood/1.png"}, 10)},
      {"numbers by value, not as the store sorts them",
       {"img/kata/best/10.png", "img/kata/best/2.png"},
       withEmpty({"img/kata/best/2.png", "img/kata/best/10.png"}, 10)},
      {"an item that is no picture counts for a cell but is never shown",
       {"img/kata/best/36.png", "junk", "img/kata/wood/30.png"},
       withEmpty({"img/kata/wood/30.png"}, 10)},
      {"an item listed twice is shown twice",
       {"img/kata/normal/115.png", "img/kata/normal/115.png"},
       withEmpty({"img/kata/normal/115.png", "img/kata/normal/115.png"}, 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(libraryCells(c.unlocked, 10), c.cells) << c.what;
}

TEST(LibraryOrder, HasACellForEveryItemBeyondTheFewest) {
  Cells unlocked;
  // Added from 11 down to 1, so the order must come from sorting. Sorted as text, 9.png would end
  // the list instead of 11.png.
  for (int n = 11; n >= 1; --n) unlocked.push_back("img/kata/wood/" + std::to_string(n) + ".png");
  const Cells cells = libraryCells(unlocked, 10);
  ASSERT_EQ(cells.size(), 11u);
  EXPECT_EQ(cells.front(), "img/kata/wood/1.png");
  EXPECT_EQ(cells.back(), "img/kata/wood/11.png");
}

TEST(LibraryOrder, CountsEveryPictureOfTheThreeTiers) {
  EXPECT_EQ(libraryPictureCount(), 180);
}

}  // namespace
