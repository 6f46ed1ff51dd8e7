# Replacement faces with complete Russian, embedded into the binary so that every machine shows the
# same letters. Their sources are fixed: Comic Relief's subset files are kept in the repository
# (third_party/fonts/comic-relief, with where they came from), EB Garamond and Liberation Sans come
# from Debian's font packages. Nothing is fetched, at configure time or at run time.
set(SMK_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(SMK_FONT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/third_party/fonts)
file(MAKE_DIRECTORY ${SMK_FONT_DIR})

find_program(SMK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(SMK_FONT_FILES)
function(smk_font out family)
  cmake_parse_arguments(F "" "SPACE" "" ${ARGN})
  set(options)
  if(F_SPACE)
    set(options --space ${F_SPACE})
  endif()
  add_custom_command(
    OUTPUT ${SMK_FONT_DIR}/${out}
    COMMAND ${SMK_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/merge_fonts.py ${options} ${SMK_FONT_DIR}/${out} ${family} ${F_UNPARSED_ARGUMENTS}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/merge_fonts.py ${F_UNPARSED_ARGUMENTS}
    COMMENT "Making the embedded face ${out}")
  set(SMK_FONT_FILES ${SMK_FONT_FILES} ${SMK_FONT_DIR}/${out} PARENT_SCOPE)
endfunction()

# "Comic Sans MS": Comic Relief, drawn with its metrics; Latin and Cyrillic merged. The bold cut's
# word space is narrowed to the regular one's (612 units), as in the face it stands in for.
set(comic ${SMK_FONT_SOURCES}/comic-relief)
smk_font(SmekalkaComic-400.ttf "Smekalka Comic"
         ${comic}/comic-relief-latin-400-normal.woff ${comic}/comic-relief-cyrillic-400-normal.woff)
smk_font(SmekalkaComic-700.ttf "Smekalka Comic" SPACE 612
         ${comic}/comic-relief-latin-700-normal.woff ${comic}/comic-relief-cyrillic-700-normal.woff)
# "Garamond": EB Garamond. Its bold file has no Cyrillic, so the regular face is emboldened.
# "MS Sans Serif": Liberation Sans.
set(SMK_GARAMOND_FONT /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf)
set(SMK_SANS_FONT /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
foreach(f IN ITEMS ${SMK_GARAMOND_FONT} ${SMK_SANS_FONT})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: install fonts-ebgaramond and fonts-liberation2 (scripts/setup does)")
  endif()
endforeach()
smk_font(SmekalkaGaramond-400.otf "Smekalka Garamond" ${SMK_GARAMOND_FONT})
smk_font(SmekalkaSans-400.ttf "Smekalka Sans" ${SMK_SANS_FONT})

# Each face's licence, installed beside the program's documentation.
set(SMK_FONT_LICENCES
  ${SMK_FONT_SOURCES}/comic-relief/OFL.txt:comic-relief-OFL.txt
  ${SMK_FONT_SOURCES}/eb-garamond/OFL.txt:eb-garamond-OFL.txt
  ${SMK_FONT_SOURCES}/liberation/OFL.txt:liberation-sans-OFL.txt)
