# SPDX-License-Identifier: GPL-3.0-or-later
# The layers' include rules, checked over the sources:
#   cmake -DSOURCE_DIR=<project root> -P cmake/CheckLayers.cmake
# Each folder may include the project's headers of the layers named for it
# and no others; a face (ui, app, zarntool, python) reaches the game's files only
# through the game model, so of data/ it may include the error type and the
# names of the game's files alone, and the model's own headers pass on
# nothing more of data/ or sprites/;
# nothing but platform/gui and app includes Qt. Every include that breaks a rule is
# listed with its file, and the check fails.
cmake_minimum_required(VERSION 3.25)

# folder | the project folders (or single headers) its files may include [| which files, *.cpp and *.h when not given]
set(rules
  "platform/win|platform/win"
  "data|data platform/win"
  "sprites|sprites data platform/win"
  "catalogue|catalogue data platform/win"
  "game|game catalogue sprites data platform/win"
  "game|game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/win|*.h"
  "output|output platform/win"
  "platform/gui|platform/gui platform/win sprites/JPEGDecoder.h"
  "ui|ui game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/gui platform/win"
  "app|app ui report output game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/gui platform/win tools/demo/DemoCache.h"
  "report|report output game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/win"
  "zarntool|zarntool report output game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/win tools/demo/DemoCache.h"
  "python|python report output game catalogue sprites/SpriteImage.h data/Result.h data/GameFiles.h platform/win tools/demo/DemoCache.h")
# The folders whose files must not include Qt: all but the GUI stand-in (and
# the program's entry, which starts Qt's application); the window itself
# speaks to Qt only through platform/gui.
set(without_qt platform/win data sprites catalogue game output report ui zarntool python)
# The project's own top folders: an include that starts with one is the project's.
set(project_folders platform data sprites catalogue game output report ui app zarntool python tools tests bench fuzz)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -P CheckLayers.cmake")
endif()

set(broken "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  list(LENGTH parts count)
  if(count GREATER 2)
    list(GET parts 2 patterns)
  else()
    set(patterns "*.cpp;*.h")
  endif()
  set(globs "")
  foreach(pattern ${patterns})
    list(APPEND globs "${SOURCE_DIR}/${folder}/${pattern}")
  endforeach()
  file(GLOB_RECURSE files ${globs})
  foreach(file ${files})
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    # platform/gui is a folder of its own inside platform/, with rules of its own.
    if(folder STREQUAL "platform/win" AND NOT name MATCHES "^platform/win/")
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      list(FIND without_qt "${folder}" no_qt)
      if(no_qt GREATER -1 AND header MATCHES "^Q[A-Za-z]*(/|$)")
        string(APPEND broken "\n  ${name}: ${header} (Qt, which ${folder}/ must not use)")
        continue()
      endif()
      string(REGEX MATCH "^[a-z]+" top "${header}")
      list(FIND project_folders "${top}" ours)
      if(ours EQUAL -1 OR NOT header MATCHES "/")
        continue()
      endif()
      set(ok FALSE)
      foreach(prefix ${allowed})
        if(header STREQUAL prefix OR header MATCHES "^${prefix}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND broken "\n  ${name}: ${header} (${folder}/ may include: ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "includes across the layers' rules:${broken}")
endif()
message(STATUS "every include keeps to the layers' rules")
