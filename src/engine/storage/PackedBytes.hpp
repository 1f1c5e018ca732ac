#pragma once
// Builds a file into the program at compile time: ORBUL_PACKED_BYTES(symbol, "file") pulls the file's bytes in
// with the assembler's .incbin (no conversion step) between two labels, `symbol` and `symbol_end`, read back
// with ORBUL_PACKED_VIEW(symbol). ELF targets put them in .rodata; WebAssembly has no .pushsection, so the
// bytes get a data section of their own there.
#include <cstddef>
#include <string_view>

// clang-format off
#if defined(__wasm__)
#define ORBUL_PACKED_SECTION(symbol) ".section .rodata." #symbol ",\"\",@\n"
#define ORBUL_PACKED_SECTION_END ""
#else
#define ORBUL_PACKED_SECTION(symbol) ".pushsection .rodata\n"
#define ORBUL_PACKED_SECTION_END ".popsection\n"
#endif

#define ORBUL_PACKED_BYTES(symbol, file)  \
  __asm__(ORBUL_PACKED_SECTION(symbol)    \
          ".balign 16\n"                  \
          ".globl " #symbol "\n"          \
          #symbol ":\n"                   \
          ".incbin \"" file "\"\n"        \
          ".globl " #symbol "_end\n"      \
          #symbol "_end:\n"               \
          ".byte 0\n"                     \
          ORBUL_PACKED_SECTION_END);      \
  extern "C" const char symbol[];         \
  extern "C" const char symbol##_end[];
// clang-format on

#define ORBUL_PACKED_VIEW(symbol) std::string_view(symbol, static_cast<std::size_t>(symbol##_end - symbol))
