# SPDX-License-Identifier: GPL-3.0-or-later
# The layers' rules hold the build: a scratch project with the project's own
# cmake/Layers.cmake and cmake/layers.txt, three layers' worth of files, and
# wrong-way includes and a wrong-way call planted in them, is built three times:
#   1. an include of each spelling ("game/…" in catalogue/, "../data/…" in
#      ui/, <data/…>): the build fails, naming each file, line and rule;
#   2. those gone, a call from ui/ into data/'s code, which the compiler and
#      the linker allow (ui's library links data's): the build fails, naming it;
#   3. that gone too: the build passes, so the failures were the plantings'.
#
#   cmake -DPROJECT_CMAKE=<project>/cmake -DWORK=<scratch folder> -DGENERATOR=<generator>
#         -DCXX=<C++ compiler> -P PlantedLayers.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable PROJECT_CMAKE WORK GENERATOR CXX)
  if(NOT ${variable})
    message(FATAL_ERROR "usage: cmake -DPROJECT_CMAKE=DIR -DWORK=DIR -DGENERATOR=G -DCXX=COMPILER -P PlantedLayers.cmake")
  endif()
endforeach()

set(source ${WORK}/source)
set(build ${WORK}/build)
file(REMOVE_RECURSE ${WORK})

file(WRITE ${source}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(PlantedLayers CXX)
include(${PROJECT_CMAKE}/Layers.cmake)
add_library(zarn_data STATIC data/ZarnStream.cpp)
zarn_headers(zarn_data PUBLIC data)
add_library(zarn_game STATIC game/GameModel.cpp)
zarn_headers(zarn_game PUBLIC game)
add_library(zarn_catalogue STATIC catalogue/ItemArray.cpp)
zarn_headers(zarn_catalogue PUBLIC catalogue)
# Linked, and so on the include path: only the layers' checks stand in the way.
target_link_libraries(zarn_catalogue PRIVATE zarn_game)
add_library(zarn_ui STATIC ui/Window.cpp)
zarn_headers(zarn_ui PUBLIC ui)
target_link_libraries(zarn_ui PRIVATE zarn_game zarn_data)
zarn_check_includes()
zarn_check_calls()
zarn_hold_layers()
")
file(WRITE ${source}/data/ZarnStream.h "#pragma once\nstruct TZarnStream {\n  static int Open(int Size);\n};\n")
file(WRITE ${source}/data/ZarnStream.cpp "#include \"data/ZarnStream.h\"\nint TZarnStream::Open(int Size) { return Size; }\n")
file(WRITE ${source}/game/GameModel.h "#pragma once\nint OpenGameModel();\n")
file(WRITE ${source}/game/GameModel.cpp "#include \"game/GameModel.h\"\nint OpenGameModel() { return 1; }\n")

set(catalogue_clean "int ItemCount();\nint ItemCount() { return 0; }\n")
set(ui_clean "#include \"game/GameModel.h\"\n\nint ShowWindow();\nint ShowWindow() { return OpenGameModel(); }\n")
# The three spellings, each on a line of its own.
file(WRITE ${source}/catalogue/ItemArray.cpp "// a wrong-way include\n#include \"game/GameModel.h\"\n${catalogue_clean}")
file(WRITE ${source}/ui/Window.cpp "#include \"game/GameModel.h\"\n#include \"../data/ZarnStream.h\"\n#include <data/ZarnStream.h>\n\nint ShowWindow();\nint ShowWindow() { return OpenGameModel(); }\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scratch project does not configure:\n${out}")
endif()

function(build expect_status)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_status STREQUAL "fails" AND status EQUAL 0)
    message(FATAL_ERROR "the build passed, but should have failed:\n${out}")
  elseif(expect_status STREQUAL "passes" AND NOT status EQUAL 0)
    message(FATAL_ERROR "the build failed, but should have passed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect pattern what)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the build's output does not name ${what} (${pattern}):\n${out}")
  endif()
endfunction()

# 1. A wrong-way include of each spelling.
build(fails)
expect("catalogue/ItemArray\\.cpp:2: includes game/GameModel\\.h, against the rule: catalogue/ may include [^\n]*\\(layers\\.txt:[0-9]+\\)"
       "the include from catalogue/ of game/")
expect("ui/Window\\.cpp:2: includes data/ZarnStream\\.h \\(written \"\\.\\./data/ZarnStream\\.h\"\\), against the rule: ui/ may include"
       "the include from ui/ of ../data/")
expect("ui/Window\\.cpp:3: includes data/ZarnStream\\.h \\(written <data/ZarnStream\\.h>\\), against the rule: ui/ may include"
       "the include from ui/ of <data/>")
if(out MATCHES "ui/Window\\.cpp:1:")
  message(FATAL_ERROR "an include that ui/ may make is named as a fault:\n${out}")
endif()

# 2. A wrong-way call, declared by hand, so that no include gives it away.
file(WRITE ${source}/catalogue/ItemArray.cpp "${catalogue_clean}")
file(WRITE ${source}/ui/Window.cpp "${ui_clean}\nstruct TZarnStream {\n  static int Open(int Size);\n};\nint OpenStream();\nint OpenStream() { return TZarnStream::Open(4); }\n")
build(fails)
expect("ui/Window\\.cpp:[0-9]+: calls TZarnStream::Open\\(int\\), defined in data/, against the rule: ui/ may include"
       "the call from ui/ into data/")
if(out MATCHES "against the layers' rules:[^\n]*\n[^\n]*includes")
  message(FATAL_ERROR "the clean includes are named as faults:\n${out}")
endif()

# 3. Nothing planted.
file(WRITE ${source}/ui/Window.cpp "${ui_clean}")
build(passes)
file(REMOVE_RECURSE ${WORK})
