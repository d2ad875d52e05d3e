# The fonts and the pictures of the GUI, as firmware files. The header "art/images.h" names the pictures' ids.

find_file(PACKAGED_FONT wqy-microhei.ttc HINTS /usr/share/fonts/truetype/wqy REQUIRED)
set(FONT_DIR ${GENERATED_DIR}/fonts)
set(IMAGE_SET ${GENERATED_DIR}/art/images.bin)

set(font_tool ${PROJECT_SOURCE_DIR}/tools/subset_fonts.py)
set(fonts ${FONT_DIR}/text.ttf ${FONT_DIR}/monospaced.ttf ${FONT_DIR}/built_in_font.inc ${CONSOLE_FONT})
# The board's forms keep their English texts in Python; their template lists them.
file(GLOB_RECURSE catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.po ${PROJECT_SOURCE_DIR}/board/*.po)
list(APPEND catalogues ${GENERATED_DIR}/forms/board.pot)
add_custom_command(
  OUTPUT ${FONT_DIR}/characters.txt
  COMMAND ${PYTHON} -B ${font_tool} characters ${FONT_DIR}/characters.txt ${catalogues}
  DEPENDS ${font_tool} ${catalogues}
  COMMENT "Listing the characters of the texts"
  VERBATIM)
add_custom_command(
  OUTPUT ${fonts}
  COMMAND ${PYTHON} -B ${font_tool} fonts ${PACKAGED_FONT} ${FONT_DIR}/characters.txt ${FONT_DIR}
  DEPENDS ${font_tool} ${PACKAGED_FONT} ${FONT_DIR}/characters.txt
  COMMENT "Cutting the fonts"
  VERBATIM)

set(art_tool ${PROJECT_SOURCE_DIR}/tools/pack_art.py)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
add_custom_command(
  OUTPUT ${IMAGE_SET} ${GENERATED_DIR}/art/images.h
  COMMAND ${PYTHON} -B ${art_tool} ${IMAGE_SET} ${GENERATED_DIR}/art/images.h ${drawings}
  DEPENDS ${art_tool} ${drawings}
  COMMENT "Rendering the art"
  VERBATIM)

add_custom_target(assets DEPENDS ${fonts} ${IMAGE_SET})
add_dependencies(generated_headers assets)

# Only setup reads these.
firmware_file(text_font SETUP GUID 10131007-9EDD-469F-A07A-6D875C1FF85F SECTIONS RAW ${FONT_DIR}/text.ttf)
firmware_file(list_font SETUP GUID F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1 SECTIONS RAW ${FONT_DIR}/text.ttf)
firmware_file(monospaced_font SETUP GUID 5C617E2E-B148-41C2-A6BA-886BC6A09420 SECTIONS RAW ${FONT_DIR}/monospaced.ttf)
firmware_file(gui_images SETUP GUID CC5840D2-D8EA-459E-BAF4-349AC710EBBE SECTIONS RAW ${IMAGE_SET})
