/* The layout of a driver or an application. Each section starts on a page, as tools/image needs to make it PE32+. */
ENTRY(ModuleEntry)

SECTIONS {
  . = 0x1000;
  .text : { *(.text .text.*) *(.plt .plt.*) }
  .rodata : ALIGN(0x1000) { *(.rodata .rodata.*) }
  .data : ALIGN(0x1000) { *(.data .data.*) *(.got .got.*) }
  .bss : ALIGN(0x1000) { *(.bss .bss.*) *(COMMON) }

  /* None of the following reaches the image. */
  .init_array : { KEEP(*(.init_array .init_array.* .ctors)) }
  .dynamic : { *(.dynamic) }
  .rela.dyn : { *(.rela.*) }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }
  .gnu.hash : { *(.gnu.hash) }
  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .note.* .comment) }
}

ASSERT(SIZEOF(.init_array) == 0, "A global has a constructor, and none runs in firmware: make it constinit or a Global")
