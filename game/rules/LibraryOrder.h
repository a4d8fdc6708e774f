// The order of the katana library: every unlocked picture, best tier first, then normal, then wood,
// each by ascending number, two to a row.
#pragma once

#include <string>
#include <vector>

// Every katana picture there is to collect.
int libraryPictureCount();

// The picture of each cell, in cell order, from the library's stored items: the best pictures by
// number, then the normal, then the wood ones, each item shown once for each time it is listed;
// empty strings fill the cells left over. There are as many cells as items, and at least
// minimumCells. Items that are no katana picture count for a cell but are never shown.
std::vector<std::string> libraryCells(const std::vector<std::string>& unlocked, int minimumCells);
