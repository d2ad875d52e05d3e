# The driver's own texts. The headers "strings/<area>.h" name their ids; STRING_PACKAGES is the HII package list that
# the image carries.

# The distribution's interpreter is the one that sees the distribution's Python packages.
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)
set(STRING_PACKAGES ${GENERATED_DIR}/strings.hii)

file(GLOB HII_TOOL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/hii/*.py)
file(GLOB english_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings/english/*.po)
file(GLOB translated_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings/*.po)
list(TRANSFORM english_texts REPLACE ".*/(.*)\\.po" "${GENERATED_DIR}/strings/\\1.h" OUTPUT_VARIABLE string_headers)

# The text screens draw the texts in the firmware's console font, which the cells of the characters that it lacks
# join (see assets.cmake).
set(CONSOLE_FONT ${GENERATED_DIR}/fonts/console_font.hii)
add_custom_command(
  OUTPUT ${STRING_PACKAGES} ${string_headers}
  COMMAND ${PYTHON} -B tools/pack_strings.py assets/strings ${GENERATED_DIR} --font ${CONSOLE_FONT}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/pack_strings.py ${HII_TOOL_SOURCES} ${english_texts} ${translated_texts}
          ${CONSOLE_FONT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Packing strings"
  VERBATIM)

add_custom_target(strings DEPENDS ${STRING_PACKAGES} ${string_headers})
add_dependencies(generated_headers strings)
