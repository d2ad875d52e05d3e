# Forms. SETUP_DATA is the setup data made from the board's forms, which the driver's firmware file carries.

# compile_forms(NAME SOURCE [TRANSLATIONS folder] [CHECKED]) compiles the form set that the Python module or package
# SOURCE declares into the headers "forms/<NAME>.h" and "forms/<NAME>_data.h", and its English texts into
# "forms/<NAME>.pot". CHECKED fails the build where the forms disagree with what setup expects of the board's forms.
function(compile_forms NAME SOURCE)
  cmake_parse_arguments(PARSE_ARGV 2 arg "CHECKED" "TRANSLATIONS" "")
  file(GLOB inputs CONFIGURE_DEPENDS ${SOURCE} ${SOURCE}/*.py)
  set(options)
  if(arg_TRANSLATIONS)
    file(GLOB translations CONFIGURE_DEPENDS ${arg_TRANSLATIONS}/*.po)
    list(APPEND options --translations ${arg_TRANSLATIONS})
  endif()
  if(arg_CHECKED)
    list(APPEND options --contract)
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/platform/uefi/board_setup.h)
  endif()
  set(tool ${PROJECT_SOURCE_DIR}/tools/compile_forms.py)
  set(headers ${GENERATED_DIR}/forms/${NAME}.h ${GENERATED_DIR}/forms/${NAME}_data.h)
  add_custom_command(
    OUTPUT ${headers} ${GENERATED_DIR}/forms/${NAME}.pot
    COMMAND ${PYTHON} -B ${tool} ${NAME} ${SOURCE} ${GENERATED_DIR} ${options}
    DEPENDS ${tool} ${HII_TOOL_SOURCES} ${inputs} ${translations}
    COMMENT "Compiling the ${NAME} forms"
    VERBATIM)
  add_custom_target(${NAME}_forms DEPENDS ${headers})
  add_dependencies(generated_headers ${NAME}_forms)
endfunction()

set(board_forms ${PROJECT_SOURCE_DIR}/board/setup/forms)
compile_forms(board ${board_forms} TRANSLATIONS ${PROJECT_SOURCE_DIR}/assets/strings/board CHECKED)

set(SETUP_DATA ${GENERATED_DIR}/setup_data.bin)
file(GLOB board_form_sources CONFIGURE_DEPENDS ${board_forms}/*.py)
add_custom_command(
  OUTPUT ${SETUP_DATA}
  COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/pack_setup_data.py ${board_forms} ${SETUP_DATA}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/pack_setup_data.py ${HII_TOOL_SOURCES} ${board_form_sources}
  COMMENT "Packing the setup data"
  VERBATIM)
add_custom_target(setup_data DEPENDS ${SETUP_DATA})
