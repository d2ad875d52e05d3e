# The libraries, as third_party::NAME. The host links Debian's binaries. Those assume a red zone and thread storage,
# so the firmware compiles the parts that it needs from Debian's source packages.

add_library(third_party::uthash INTERFACE IMPORTED) # Only headers.

if(NOT FIRMWARE)
  find_package(Freetype REQUIRED)
  find_package(PNG REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(LibLZMA REQUIRED)
  add_library(third_party::freetype ALIAS Freetype::Freetype)
  add_library(third_party::png ALIAS PNG::PNG)
  add_library(third_party::zlib ALIAS ZLIB::ZLIB)
  add_library(third_party::lzma ALIAS LibLZMA::LibLZMA)
  add_library(third_party::mbedcrypto INTERFACE IMPORTED)
  target_link_libraries(third_party::mbedcrypto INTERFACE mbedcrypto)
  return()
endif()

if(DEFINED ENV{FIRMWARE_SOURCES})
  set(default_sources $ENV{FIRMWARE_SOURCES})
else()
  set(default_sources ${PROJECT_SOURCE_DIR}/build/sources)
endif()
set(SOURCES_DIR ${default_sources} CACHE PATH "Where the libraries' sources are kept; several builds may share it")
execute_process(
  COMMAND ${PYTHON} -m tools.dev.sources ${SOURCES_DIR} freetype libpng1.6 mbedtls musl xz-utils zlib
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  ERROR_VARIABLE failure
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${failure}")
endif()

set(config ${PROJECT_SOURCE_DIR}/platform/runtime/config)
set(generated ${PROJECT_BINARY_DIR}/third_party)

# source_library(name folder HEADERS folder... FILES file...): a file without an extension is a C file.
function(source_library name folder)
  cmake_parse_arguments(arg "" "" "HEADERS;FILES" ${ARGN})
  list(TRANSFORM arg_FILES APPEND .c REGEX "^[^.]*$")
  list(TRANSFORM arg_FILES PREPEND ${SOURCES_DIR}/${folder}/)
  list(TRANSFORM arg_HEADERS PREPEND ${SOURCES_DIR}/${folder}/)
  add_library(third_party_${name} STATIC ${arg_FILES})
  add_library(third_party::${name} ALIAS third_party_${name})
  target_include_directories(third_party_${name} SYSTEM PUBLIC ${arg_HEADERS})
  target_compile_options(third_party_${name} PRIVATE -w)
endfunction()

source_library(
  freetype freetype
  HEADERS include
  FILES src/base/ftbase src/base/ftbbox src/base/ftbitmap src/base/ftdebug src/base/ftglyph src/base/ftinit
        src/base/ftstroke src/base/ftsynth src/base/ftsystem src/sfnt/sfnt src/smooth/smooth src/truetype/truetype)
target_include_directories(third_party_freetype SYSTEM PUBLIC ${config})
target_compile_definitions(
  third_party_freetype
  PUBLIC FT_CONFIG_OPTIONS_H=<freetype_options.h>
  PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_MODULES_H=<freetype_modules.inc>)

source_library(zlib zlib HEADERS . FILES adler32 crc32 inffast inflate inftrees uncompr zutil)

source_library(
  png libpng1.6
  HEADERS .
  FILES png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans)
file(STRINGS ${SOURCES_DIR}/libpng1.6/scripts/pnglibconf.h.prebuilt png_options REGEX "^#")
list(FILTER png_options EXCLUDE REGEX "WRITE_SUPPORTED|WRITE_FILLER|SIMPLIFIED_WRITE|STDIO|CONSOLE_IO")
list(JOIN png_options "\n" png_options)
file(CONFIGURE OUTPUT ${generated}/png/pnglibconf.h CONTENT "${png_options}\n")
target_include_directories(third_party_png SYSTEM PUBLIC ${generated}/png)
target_link_libraries(third_party_png PUBLIC third_party::zlib)

source_library(
  lzma xz-utils/src/liblzma
  HEADERS api
  FILES common/alone_decoder common/common lz/lz_decoder lzma/lzma_decoder)
foreach(folder ../common common lz lzma rangecoder)
  target_include_directories(third_party_lzma PRIVATE ${SOURCES_DIR}/xz-utils/src/liblzma/${folder})
endforeach()
target_compile_definitions(third_party_lzma PRIVATE HAVE_INTTYPES_H HAVE_STDBOOL_H HAVE_STDINT_H HAVE_STRING_H
                                                    HAVE_LIMITS_H HAVE_DECODER_LZMA1)

source_library(
  mbedcrypto mbedtls/library
  HEADERS ../include
  FILES asn1parse bignum constant_time md md5 oid pk pk_wrap pkcs5 pkparse platform_util rsa rsa_internal sha256)
target_include_directories(third_party_mbedcrypto SYSTEM PUBLIC ${config})
target_compile_definitions(third_party_mbedcrypto PUBLIC MBEDTLS_CONFIG_FILE=<mbedtls_options.h>)

# The pure functions of the C library. Callers declare them with the system's own headers.
set(musl ${SOURCES_DIR}/musl)
set(mathematics
    acos asin atan atan2 cbrt ceil cos exp exp2 fabs floor fmax fmin fmod frexp hypot ldexp llround log log10 log2
    lround modf pow rint round scalbn sin sincos tan trunc __cos __sin __tan __rem_pio2 x86_64/lrint x86_64/sqrt
    __math_divzero __math_invalid __math_oflow __math_uflow __math_xflow)
list(TRANSFORM mathematics APPEND f OUTPUT_VARIABLE single_precision)
list(TRANSFORM single_precision REPLACE "^(__cos|__sin|__tan)f" "\\1df")
list(APPEND mathematics ${single_precision} __rem_pio2_large exp_data exp2f_data log_data logf_data log2_data log2f_data
     pow_data powf_data)
list(TRANSFORM mathematics PREPEND math/)
set(strings memchr memrchr stpcpy stpncpy strcat strchr strchrnul strcmp strcpy strlen strncmp strncpy strnlen strrchr
            strstr)
list(TRANSFORM strings PREPEND string/)
source_library(
  c musl/src
  FILES ${mathematics} ${strings} stdlib/bsearch stdlib/qsort stdlib/qsort_nr setjmp/x86_64/longjmp.s
        setjmp/x86_64/setjmp.s)
execute_process(COMMAND sed -f tools/mkalltypes.sed arch/x86_64/bits/alltypes.h.in include/alltypes.h.in
                WORKING_DIRECTORY ${musl} OUTPUT_VARIABLE musl_types)
file(CONFIGURE OUTPUT ${generated}/musl/bits/alltypes.h CONTENT "${musl_types}" @ONLY)
target_include_directories(third_party_c PRIVATE ${musl}/arch/x86_64 ${musl}/arch/generic ${musl}/src/include
                                                 ${musl}/src/internal ${generated}/musl ${musl}/include)
target_compile_options(third_party_c PRIVATE $<$<COMPILE_LANGUAGE:C>:-std=c99 -nostdinc -ffreestanding -frounding-math>)
target_compile_definitions(third_party_c PRIVATE _XOPEN_SOURCE=700)

# The few parts of the C++ containers that are not in their headers. These objects keep nothing below the stack pointer
# and use no thread storage, so Debian's own can be linked.
set(containers hash_bytes.o hashtable_c++0x.o list.o tree.o)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a OUTPUT_VARIABLE archive
                OUTPUT_STRIP_TRAILING_WHITESPACE)
list(TRANSFORM containers PREPEND ${generated}/ OUTPUT_VARIABLE container_objects)
add_custom_command(OUTPUT ${container_objects} COMMAND ${CMAKE_AR} x ${archive} ${containers}
                   WORKING_DIRECTORY ${generated} VERBATIM)
target_sources(third_party_c PRIVATE ${container_objects})
