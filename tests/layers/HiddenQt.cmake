# SPDX-License-Identifier: GPL-3.0-or-later
# The GUI stand-in's components keep Qt to themselves, and the compiler holds
# it: tests/layers/HiddenQtCalls.cpp, a form as ui/ writes one, is compiled
# with ui's include path once per case. Case 0 calls the stand-in's own names
# and must compile, so that the file and the flags are sound; each later case
# calls a Qt method on a component (the stand-in's or one of the program's
# widgets), converts one to its Qt widget, or calls Qt from a class derived
# from one, and must fail with an access error (not some other error).
#
#   cmake -DCXX=<C++ compiler> -DSOURCE=<HiddenQtCalls.cpp> -DINCLUDES=<dir;dir...> -P HiddenQt.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable CXX SOURCE INCLUDES)
  if(NOT ${variable})
    message(FATAL_ERROR "usage: cmake -DCXX=COMPILER -DSOURCE=FILE -DINCLUDES=DIRS -P HiddenQt.cmake")
  endif()
endforeach()
set(flags -std=c++20 -fsyntax-only -fPIC)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()

function(compile number)
  execute_process(COMMAND ${CXX} ${flags} -DZARN_CASE=${number} ${SOURCE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status ${status} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

compile(0)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the stand-in's own names do not compile:\n${out}")
endif()
# GCC's and Clang's words for a member or base that the context may not reach.
set(access "inaccessible|is (private|protected) within this context|is a (private|protected) member|private base|protected base")
file(STRINGS ${SOURCE} cases REGEX "^#elif ZARN_CASE == [0-9]+")
list(LENGTH cases count)
if(count LESS 1)
  message(FATAL_ERROR "${SOURCE} has no case that must fail")
endif()
foreach(number RANGE 1 ${count})
  compile(${number})
  if(status EQUAL 0)
    message(FATAL_ERROR "case ${number}: a Qt call on a component compiled")
  elseif(NOT out MATCHES "${access}")
    message(FATAL_ERROR "case ${number}: failed, but not for access:\n${out}")
  endif()
endforeach()
