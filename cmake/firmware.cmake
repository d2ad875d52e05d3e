# How code is compiled to run inside the firmware.

enable_language(ASM)

add_compile_options(
  -O2 -g1 -fpie -fvisibility=hidden -ffunction-sections -fdata-sections
  -mno-red-zone # Interrupts run on the interrupted stack.
  -fno-stack-protector -U_FORTIFY_SOURCE -fcf-protection=none -fno-asynchronous-unwind-tables -fno-math-errno
  -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= # Equal sources give equal images, wherever they lie.
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics>")

# For code that runs once a boot or at the pace of a person: every byte of the drivers is unpacked at each power-on,
# before anything else can start. Drawing, decoding pictures and rendering fonts stay compiled for speed. Copies and
# fills still call the library, whose loops an emulator runs several times faster than the string instructions that
# code compiled for size would use.
function(compile_for_size)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Os -mstringop-strategy=libcall)
  endforeach()
endfunction()
