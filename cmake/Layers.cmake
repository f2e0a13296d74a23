# SPDX-License-Identifier: GPL-3.0-or-later
# The layers, held by the build (their rules: cmake/layers.txt).
#
# Each library exports only its own headers: zarn_headers() gives it an
# include root of its own in the build folder, which holds links to its folder
# (or to single headers) under their usual spelling, "data/ZarnStream.h", and
# nothing else of the project. What a target has not linked it cannot include.
#
# Two steps of every build then check what the compiler cannot see:
#   zarn_layer_includes  every include of every source, tools/, tests/,
#                        bench/ and fuzz/ too, however it is spelt ("../data/X.h",
#                        <data/X.h>), against the rules; every target depends on it.
#   zarn_layer_calls     the symbols each layer's library leaves undefined
#                        against the layers that define them (the toolchain's nm);
#                        every program, suite and module depends on it, so a
#                        call that runs the wrong way fails before anything links.

# A plain find_program: a FindPython3 here would change how pybind11 finds its Python.
find_program(ZARN_LAYERS_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
set(ZARN_LAYER_RULES ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set(ZARN_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.py)
# Each layer's library, by the folder whose rule it keeps.
set(ZARN_LAYER_LIBRARIES
  platform/win=zarn_win data=zarn_data platform/jpeg=zarn_jpeg sprites=zarn_sprites catalogue=zarn_catalogue
  game=zarn_game output=zarn_output report=zarn_report zarntool=zarn_tool platform/gui=zarn_gui ui=zarn_ui
  app=zarn_app tools/writers=zarn_writers tools/demo=zarn_demo)

# zarn_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder or header>...):
# the target's include root, <build>/include/<target>, with a link for each
# path named (relative to the project's top), on the target's include path.
function(zarn_headers target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "zarn_headers(${target}): ${path} is not in the project")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${root}/${path})
      file(REMOVE ${root}/${path})
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The project's C and C++ sources, build folders left out, for the include
# check's dependencies (the check itself walks the tree).
function(zarn_project_sources out)
  set(sources "")
  file(GLOB tops RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
  foreach(top ${tops})
    if(top MATCHES "^(\\.|build)" OR EXISTS ${PROJECT_SOURCE_DIR}/${top}/CMakeCache.txt)
      continue()
    endif()
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${top})
      set(globs "")
      foreach(suffix c cc cpp cxx h hh hpp inc ipp)
        list(APPEND globs ${PROJECT_SOURCE_DIR}/${top}/*.${suffix})
      endforeach()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
      list(APPEND sources ${found})
    elseif(top MATCHES "\\.(c|cc|cpp|cxx|h|hh|hpp|inc|ipp)$")
      list(APPEND sources ${PROJECT_SOURCE_DIR}/${top})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The include check, a target that every other target depends on (zarn_hold_layers).
function(zarn_check_includes)
  zarn_project_sources(sources)
  set(stamp ${PROJECT_BINARY_DIR}/layers/includes.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${ZARN_LAYERS_PYTHON} ${ZARN_LAYER_CHECK} includes ${ZARN_LAYER_RULES} ${PROJECT_SOURCE_DIR} ${stamp}
    DEPENDS ${sources} ${ZARN_LAYER_RULES} ${ZARN_LAYER_CHECK}
    COMMENT "Checking every include against the layers' rules"
    VERBATIM)
  add_custom_target(zarn_layer_includes DEPENDS ${stamp})
endfunction()

# The call check over the layers' archives, each held to its folder's rule,
# as a target that every program waits for. A single header that a rule
# allows (data/GameFiles.h) allows the calls into its own source's code,
# which therefore stays an object of its own, outside unity builds.
function(zarn_check_calls)
  set(pairs "")
  set(files "")
  set(libraries "")
  foreach(entry ${ZARN_LAYER_LIBRARIES})
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 folder)
    list(GET parts 1 library)
    if(NOT TARGET ${library})
      continue()
    endif()
    list(APPEND pairs "${folder}=$<TARGET_FILE:${library}>")
    list(APPEND files $<TARGET_FILE:${library}>)
    list(APPEND libraries ${library})
    set(library_of_${folder} ${library})
  endforeach()
  file(STRINGS ${ZARN_LAYER_RULES} lines REGEX "^[^#]*:")
  foreach(line ${lines})
    string(REGEX MATCHALL "[A-Za-z0-9_/]+\\.h" headers "${line}")
    foreach(header ${headers})
      get_filename_component(folder ${header} DIRECTORY)
      get_filename_component(stem ${header} NAME_WE)
      if(DEFINED library_of_${folder} AND EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${stem}.cpp)
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${folder}/${stem}.cpp TARGET_DIRECTORY ${library_of_${folder}}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  set(stamp ${PROJECT_BINARY_DIR}/layers/calls.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${ZARN_LAYERS_PYTHON} ${ZARN_LAYER_CHECK} calls ${ZARN_LAYER_RULES} ${PROJECT_SOURCE_DIR} ${CMAKE_NM}
            ${stamp} ${pairs}
    DEPENDS ${files} ${ZARN_LAYER_RULES} ${ZARN_LAYER_CHECK}
    COMMENT "Checking the layers' calls against their rules"
    VERBATIM)
  add_custom_target(zarn_layer_calls ALL DEPENDS ${stamp})
  add_dependencies(zarn_layer_calls ${libraries})
endfunction()

# zarn_check_program_calls(<target> <folder>), in the program's own folder:
# a program's or module's own objects (zarntool's Main.cpp, the Python
# module's sources) are checked right after it links, held to the folder's
# rule; a program that breaks it is removed again, so that the next build
# links and checks it anew.
function(zarn_check_program_calls target folder)
  set(pairs "")
  foreach(entry ${ZARN_LAYER_LIBRARIES})
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 layer)
    list(GET parts 1 library)
    list(APPEND pairs "$<$<TARGET_EXISTS:${library}>:${layer}=$<TARGET_FILE:${library}>>")
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${ZARN_LAYERS_PYTHON} ${ZARN_LAYER_CHECK} calls ${ZARN_LAYER_RULES} ${PROJECT_SOURCE_DIR} ${CMAKE_NM}
            --remove=$<TARGET_FILE:${target}> "${folder}=$<JOIN:$<TARGET_OBJECTS:${target}>,|>" ${pairs}
    COMMAND_EXPAND_LISTS
    VERBATIM)
endfunction()

# Every target of the project's folders waits for the include check; every
# program and module, for the call check.
function(zarn_hold_layers)
  set(folders ${PROJECT_SOURCE_DIR})
  set(targets "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${found})
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} NORMALIZE inside)
      if(inside)
        list(APPEND folders ${subfolder})
      endif()
    endforeach()
  endwhile()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR target MATCHES "^zarn_layer_(includes|calls)$")
      continue()
    endif()
    add_dependencies(${target} zarn_layer_includes)
    if(type MATCHES "^(EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)$" AND TARGET zarn_layer_calls)
      if(CMAKE_GENERATOR MATCHES "Ninja")
        # Only the link waits for the check, not the program's compiling.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/layers/calls.stamp)
      else()
        add_dependencies(${target} zarn_layer_calls)
      endif()
    endif()
  endforeach()
endfunction()
