// Every file the game names, family by family, so that a data check can prove they all exist.
#pragma once

#include <string>
#include <vector>

struct GameFileList {
  std::vector<std::string> pictures;
  std::vector<std::string> particles;
  std::vector<std::string> sounds;
  std::vector<std::string> fonts;
  std::vector<std::string> languages;
};

GameFileList gameAssets();
