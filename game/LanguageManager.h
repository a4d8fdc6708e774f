// The language tables: which language is current, its texts and its font, and the flag pictures.
#pragma once

#include <string>

class LanguageManager {
 public:
  static LanguageManager* getInstance();

  void setLanguage(int id);
  std::string getStringForKey(const std::string& key);
  std::string getImgLanguage(int id) const;
  // The TrueType font every label of the current language is made in.
  const std::string& fontPath() const { return fontPath_; }

 private:
  LanguageManager();
  std::string fontPath_;
};
