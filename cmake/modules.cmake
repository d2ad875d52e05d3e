# What goes into the flash image. The same calls serve both builds: the host build keeps only the libraries.
#
#   board_driver(GUID guid ENTRY function [LINK target...] [options])
#       The sources of this folder, board/NAME, as the library board_NAME and as a driver of that name.
#   firmware_driver(name GUID guid ENTRY function [SOURCES file...] [LINK target...] [options])
#   firmware_application(...the same...)
#   firmware_file(name GUID guid SECTIONS section... [SEPARATE] [SETUP])
#       A file of data. SETUP keeps it in setup's volume, for data that only setup reads.
#   firmware_sections(name section...)
#       Adds sections to a driver or a file that is declared elsewhere.
#
# `function` is the qualified name of a `Status Function()`, called once the UEFI tables are known. The options:
#
#   SECTIONS section...  each is RAW path, PE32 path, FREEFORM subtype-guid path or GUID_DEFINED guid path
#   HII path             the HII package list that the driver finds on its image handle
#   NEEDS guid...        protocols to wait for, beside variables, timers and HII
#   STAGE stage          drivers start in the order FIRST, BOARD (the default), LAST; SETUP ones are kept in setup's
#                        volume, deflated beside the compressed one, and start once a FIRST driver of the board has
#                        handed that volume to the dispatcher
#   SEPARATE             built, but left out of the flash image: for tests and update files
#
# A path is absolute, and either a source or the output of a custom command. Each call leaves NAME.ffs, and for code
# also NAME.efi and NAME.elf (with symbols), in MODULE_DIR.

set(MODULE_DIR ${PROJECT_BINARY_DIR}/modules)
set(IMAGE_DIR ${PROJECT_SOURCE_DIR}/build/image)
set(IMAGE_TOOL ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR} ${PYTHON} -m tools.image)
file(GLOB IMAGE_TOOL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/image/*.py)

set(BASIC_SERVICES
    1E5668E2-8481-11D4-BCF1-0080C73C8881 # Reading variables.
    6441F818-6362-4E44-B570-7DBA31DD2453 # Writing variables.
    26BACCB2-6F42-11D4-BCE7-0080C73C8881 # Stalls.
    26BACCB3-6F42-11D4-BCE7-0080C73C8881 # Timers.
    27CFAC87-46CC-11D4-9A38-0090273FC14D # The clock.
    27CFAC88-46CC-11D4-9A38-0090273FC14D # Resets.
    86212936-0E76-41C8-A03A-2AF2FC1C39E2 # Status codes.
    587E72D7-CC50-4F79-8209-CA291FC1A10F # HII, whose protocols arrive together.
)

function(firmware_sections name)
  if(FIRMWARE)
    set(paths ${ARGN})
    list(FILTER paths INCLUDE REGEX "^/")
    # A target makes CMake write out the rules of this folder that generate the paths.
    string(MD5 unique "${ARGN}")
    add_custom_target(${name}_sections_${unique} DEPENDS ${paths})
    set_source_files_properties(${paths} DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES GENERATED TRUE)
    set_property(GLOBAL APPEND PROPERTY ${name}_SECTIONS ${ARGN})
  endif()
endfunction()

# Notes a file for add_flash_image(), which writes its rule once every folder has added its sections.
macro(_declare_file name type)
  if(NOT arg_STAGE)
    set(arg_STAGE BOARD)
  endif()
  if(arg_SEPARATE)
    set(arg_STAGE SEPARATE)
  elseif(arg_SETUP)
    set(arg_STAGE SETUP)
  endif()
  set_property(GLOBAL APPEND PROPERTY ${arg_STAGE}_FILES ${name})
  set_property(GLOBAL PROPERTY ${name}_IDENTITY ${type} ${arg_GUID} ${name})
  if(arg_SECTIONS)
    firmware_sections(${name} ${arg_SECTIONS})
  endif()
endmacro()

function(firmware_file name)
  cmake_parse_arguments(arg "SEPARATE;SETUP" "GUID" "SECTIONS" ${ARGN})
  _declare_file(${name} FREEFORM)
  # Host tests find the files of one raw section in their simulated flash.
  if(NOT FIRMWARE AND NOT arg_SEPARATE AND arg_SECTIONS MATCHES "^RAW;([^;]+)$")
    add_custom_target(${name}_contents DEPENDS ${CMAKE_MATCH_1})
    add_dependencies(generated_headers ${name}_contents)
    set_property(GLOBAL APPEND_STRING PROPERTY RAW_FILES "{\"${arg_GUID}\"_guid, \"${CMAKE_MATCH_1}\"},\n")
  endif()
endfunction()

function(_firmware_module name type)
  if(NOT FIRMWARE)
    return()
  endif()
  cmake_parse_arguments(arg "SEPARATE" "GUID;ENTRY;HII;STAGE" "SOURCES;LINK;SECTIONS;NEEDS" ${ARGN})

  string(REGEX MATCH "^(.+)::([^:]+)$" _ ${arg_ENTRY})
  set(ENTRY_NAMESPACE ${CMAKE_MATCH_1})
  set(ENTRY_FUNCTION ${CMAKE_MATCH_2})
  configure_file(${PROJECT_SOURCE_DIR}/platform/runtime/module_entry.cpp.in ${name}_entry.cpp @ONLY)
  add_executable(${name}_elf ${CMAKE_CURRENT_BINARY_DIR}/${name}_entry.cpp ${arg_SOURCES})
  target_link_libraries(${name}_elf PRIVATE ${arg_LINK} module_base)
  add_dependencies(${name}_elf generated_headers)
  set_target_properties(${name}_elf PROPERTIES OUTPUT_NAME ${name}.elf RUNTIME_OUTPUT_DIRECTORY ${MODULE_DIR})

  add_custom_command(
    OUTPUT ${MODULE_DIR}/${name}.efi
    COMMAND ${IMAGE_TOOL} ${MODULE_DIR}/${name}.efi executable ${type} $<TARGET_FILE:${name}_elf>
            $<$<BOOL:${arg_HII}>:--hii=${arg_HII}>
    DEPENDS ${name}_elf ${arg_HII} ${IMAGE_TOOL_SOURCES}
    COMMAND_EXPAND_LISTS VERBATIM)
  firmware_sections(${name} PE32 ${MODULE_DIR}/${name}.efi)
  if(type STREQUAL DRIVER)
    set_property(GLOBAL PROPERTY ${name}_NEEDS --needs ${BASIC_SERVICES} ${arg_NEEDS})
  endif()
  _declare_file(${name} ${type})
endfunction()

function(firmware_driver name)
  _firmware_module(${name} DRIVER ${ARGN})
endfunction()

function(firmware_application name)
  _firmware_module(${name} APPLICATION ${ARGN})
endfunction()

function(board_driver)
  cmake_parse_arguments(arg "SEPARATE" "GUID;ENTRY;HII;STAGE" "LINK;SECTIONS;NEEDS" ${ARGN})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  add_layer(board_${folder} FOLDERS ${CMAKE_CURRENT_SOURCE_DIR} USES platform ${arg_LINK})
  target_link_libraries(board INTERFACE board_${folder})
  firmware_driver(board_${folder} ${ARGN} LINK board_${folder})
  if(FIRMWARE)
    compile_for_size(board_${folder})
  endif()
endfunction()

function(_add_file_rule name)
  foreach(property IDENTITY SECTIONS NEEDS)
    get_property(${property} GLOBAL PROPERTY ${name}_${property})
  endforeach()
  set(paths ${SECTIONS})
  list(FILTER paths INCLUDE REGEX "^/")
  add_custom_command(
    OUTPUT ${MODULE_DIR}/${name}.ffs
    COMMAND ${IMAGE_TOOL} ${MODULE_DIR}/${name}.ffs file ${IDENTITY} ${SECTIONS} ${NEEDS}
    DEPENDS ${paths} ${IMAGE_TOOL_SOURCES}
    VERBATIM)
endfunction()

function(_add_bios_file path_variable folder version date)
  string(REPLACE " " "-" model "${BOARD_MODEL}")
  set(path ${folder}/${model}-${version}.CAP)
  add_custom_command(
    OUTPUT ${path}
    COMMAND ${IMAGE_TOOL} ${path} bios-file ${IMAGE_DIR}/code.fd ${SIGNING_KEY} ${BOARD_MODEL} ${version} ${date} ${ARGN}
    DEPENDS ${IMAGE_DIR}/code.fd ${SIGNING_KEY}
    COMMENT "Signing version ${version}"
    VERBATIM)
  set(${path_variable} ${path} PARENT_SCOPE)
endfunction()

# Called once, at the end of the top folder.
function(add_flash_image)
  foreach(stage FIRST BOARD LAST SETUP SEPARATE)
    get_property(names GLOBAL PROPERTY ${stage}_FILES)
    foreach(name ${names})
      _add_file_rule(${name})
    endforeach()
    list(TRANSFORM names REPLACE ".+" "${MODULE_DIR}/\\0.ffs" OUTPUT_VARIABLE ${stage})
  endforeach()

  set(files ${FIRST} ${BOARD} ${LAST})
  add_custom_command(
    OUTPUT ${IMAGE_DIR}/code.fd ${IMAGE_DIR}/vars.fd
    COMMAND ${IMAGE_TOOL} ${IMAGE_DIR}/code.fd flash ${files} --setup ${SETUP}
    COMMAND ${IMAGE_TOOL} ${IMAGE_DIR}/vars.fd variables
    DEPENDS ${files} ${SETUP} ${IMAGE_TOOL_SOURCES}
    COMMENT "Making the flash image"
    VERBATIM)
  _add_bios_file(bios_file ${IMAGE_DIR} ${BIOS_VERSION} ${BIOS_RELEASE_DATE})
  _add_bios_file(sample_update ${IMAGE_DIR}/stick ${SAMPLE_UPDATE_VERSION} ${SAMPLE_UPDATE_DATE} --relabel)
  add_custom_target(flash_image ALL DEPENDS ${IMAGE_DIR}/code.fd ${bios_file} ${sample_update} ${SEPARATE})
endfunction()
