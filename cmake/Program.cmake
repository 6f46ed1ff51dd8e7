# SPDX-License-Identifier: GPL-3.0-or-later
# The program's list of screens as C++: screens/program.cpp.in filled in with a declaration and a
# call for each screen, in the list's order (the start-up screen first), written to `out`.
function(smk_program_source screens root out)
  list(LENGTH screens SMK_SCREEN_COUNT)
  set(SMK_SCREEN_DECLARATIONS "")
  foreach(s IN LISTS screens)
    string(APPEND SMK_SCREEN_DECLARATIONS "const ScreenDef* ${s}();\n")
  endforeach()
  list(TRANSFORM screens APPEND "()" OUTPUT_VARIABLE calls)
  list(JOIN calls ", " SMK_SCREEN_CALLS)
  configure_file(${root}/screens/program.cpp.in ${out} @ONLY)
endfunction()
