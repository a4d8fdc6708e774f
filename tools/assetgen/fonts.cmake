# The game's fonts: each game file is a face from a Debian font package, found through fontconfig
# wherever the system keeps it. Sets TG_FONT_FILES (game file=system file) and TG_FONT_PACKAGES.
# Latin, Vietnamese and Cyrillic share one face, so every European language reads the same.
set(tg_fonts
  "fonts/Lora-BoldItalic.ttf|DejaVu Serif|Bold Italic|fonts-dejavu-extra"
  "fonts/Franc.ttf|DejaVu Serif|Bold Italic|fonts-dejavu-extra"
  "fonts/ger.ttf|DejaVu Serif|Bold Italic|fonts-dejavu-extra"
  "fonts/spain.ttf|DejaVu Serif|Bold Italic|fonts-dejavu-extra"
  "fonts/rus.ttf|DejaVu Serif|Bold Italic|fonts-dejavu-extra"
  "fonts/jp.ttf|IPAGothic|Regular|fonts-ipafont-gothic"
  "fonts/Hindindi.ttf|Lohit Devanagari|Regular|fonts-lohit-deva")

find_program(TG_FC_MATCH fc-match)
if(NOT TG_FC_MATCH)
  message(FATAL_ERROR "fc-match not found: install fontconfig (scripts/install-deps)")
endif()
set(TG_FONT_FILES)
set(TG_FONT_PACKAGES)
foreach(tg_font IN LISTS tg_fonts)
  string(REPLACE "|" ";" tg_font "${tg_font}")
  list(GET tg_font 0 tg_game_file)
  list(GET tg_font 1 tg_family)
  list(GET tg_font 2 tg_style)
  list(GET tg_font 3 tg_package)
  # fontconfig always answers with some font: only the asked family and style will do.
  execute_process(COMMAND ${TG_FC_MATCH} --format "%{family}|%{style}|%{file}" "${tg_family}:style=${tg_style}"
                  OUTPUT_VARIABLE tg_match RESULT_VARIABLE tg_status)
  string(REPLACE "|" ";" tg_match "${tg_match}")
  list(LENGTH tg_match tg_parts)
  if(tg_status EQUAL 0 AND tg_parts EQUAL 3)
    list(GET tg_match 0 tg_families)
    list(GET tg_match 1 tg_styles)
    list(GET tg_match 2 tg_file)
    string(REPLACE "," ";" tg_families "${tg_families}")
    string(REPLACE "," ";" tg_styles "${tg_styles}")
  else()
    set(tg_families)
  endif()
  if(NOT tg_family IN_LIST tg_families OR NOT tg_style IN_LIST tg_styles)
    message(FATAL_ERROR "no font ${tg_family} ${tg_style} for ${tg_game_file}: install the Debian package "
                        "${tg_package} (scripts/install-deps)")
  endif()
  # The file itself, not a link that the system's alternatives may point at another face.
  file(REAL_PATH "${tg_file}" tg_file)
  list(APPEND TG_FONT_FILES "${tg_game_file}=${tg_file}")
  list(APPEND TG_FONT_PACKAGES ${tg_package})
endforeach()
list(REMOVE_DUPLICATES TG_FONT_PACKAGES)
