// The stubs of display_functions.h, for x86-64. Each function jumps through its own slot; a slot
// starts at a binder that saves the argument registers, asks tg_bind_display_function (in
// display_stubs.cpp) for the library's function, which it stores in the slot, and jumps there with
// the arguments as they came. Later calls cost one indirect jump.
#include "platform/desktop/display_library_ids.h"

#define TG_DISPLAY_FUNCTION(library, name)                                   \
  .text;                                                                     \
  .globl name;                                                               \
  .type name, @function;                                                     \
  name:                                                                      \
  jmp *tg_display_slot_##name(%rip);                                         \
  .size name, .- name;                                                       \
  tg_display_bind_##name:                                                    \
  lea tg_display_entry_##name(%rip), %r11;                                   \
  jmp tg_display_bind;                                                       \
  .data;                                                                     \
  .balign 8;                                                                 \
  tg_display_slot_##name:                                                    \
  .quad tg_display_bind_##name;                                              \
  tg_display_entry_##name:                                                   \
  .quad tg_display_slot_##name, tg_display_name_##name, TG_LATE_ID_##library; \
  .section .rodata.str1.1, "aMS", @progbits, 1;                              \
  tg_display_name_##name:                                                    \
  .asciz #name;

#include "platform/desktop/display_functions.h"

// r11 holds the entry {slot, name, library}. On entry the stack is 8 off a 16-byte boundary; seven
// pushes and 128 bytes of vector registers bring it to one, as the call needs.
  .text
  .type tg_display_bind, @function
tg_display_bind:
  push %rdi
  push %rsi
  push %rdx
  push %rcx
  push %r8
  push %r9
  push %rax
  sub $128, %rsp
  movdqu %xmm0, 0(%rsp)
  movdqu %xmm1, 16(%rsp)
  movdqu %xmm2, 32(%rsp)
  movdqu %xmm3, 48(%rsp)
  movdqu %xmm4, 64(%rsp)
  movdqu %xmm5, 80(%rsp)
  movdqu %xmm6, 96(%rsp)
  movdqu %xmm7, 112(%rsp)
  mov %r11, %rdi
  call tg_bind_display_function
  mov %rax, %r11
  movdqu 0(%rsp), %xmm0
  movdqu 16(%rsp), %xmm1
  movdqu 32(%rsp), %xmm2
  movdqu 48(%rsp), %xmm3
  movdqu 64(%rsp), %xmm4
  movdqu 80(%rsp), %xmm5
  movdqu 96(%rsp), %xmm6
  movdqu 112(%rsp), %xmm7
  add $128, %rsp
  pop %rax
  pop %r9
  pop %r8
  pop %rcx
  pop %rdx
  pop %rsi
  pop %rdi
  jmp *%r11
  .size tg_display_bind, .- tg_display_bind

  .section .note.GNU-stack, "", @progbits
