# SPDX-License-Identifier: GPL-3.0-or-later
# The rule "Qt through <gate>: <folders>" of the layers' check: a scratch tree
# whose ui/ reaches Qt three ways, checked against a rules file of its own:
#   - through the gate's header (gui/Control.h): allowed;
#   - through a header of a folder that may include Qt itself (kit/Widget.h),
#     which the include rules let ui/ include: named, with the chain;
#   - by a chain two headers deep (ui/Bar.h -> kit/Widget.h): named too;
#   - through the gate's header that hands out Qt (gui/Native.h, on the
#     "Qt headers" line): named, while kit/, which may include Qt, uses it freely.
# Then those gone, the check passes, so the failures were theirs.
#
#   cmake -DCHECK=<project>/cmake/CheckLayers.py -DPYTHON=<python3> -DWORK=<scratch folder> -P QtThroughLayers.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable CHECK PYTHON WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "usage: cmake -DCHECK=FILE -DPYTHON=FILE -DWORK=DIR -P QtThroughLayers.cmake")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
file(WRITE ${WORK}/layers.txt "gui: gui\nkit: kit gui\nui: ui kit gui\nQt: gui kit\nQt through gui: ui\nQt headers: gui/Native.h\nroots: .\n")
file(WRITE ${tree}/gui/Control.h "#pragma once\n#include <QWidget>\n")
file(WRITE ${tree}/kit/Widget.h "#pragma once\n#include <QFrame>\n")
file(WRITE ${tree}/ui/Window.cpp "#include \"gui/Control.h\"\n#include \"kit/Widget.h\"\n")
file(WRITE ${tree}/ui/Bar.h "#pragma once\n#include \"kit/Widget.h\"\n")
file(WRITE ${tree}/ui/Panel.cpp "#include \"ui/Bar.h\"\n")
file(WRITE ${tree}/gui/Native.h "#pragma once\n#include \"gui/Control.h\"\n")
file(WRITE ${tree}/ui/Peer.cpp "#include \"gui/Native.h\"\n")
file(WRITE ${tree}/kit/Widget.cpp "#include \"gui/Native.h\"\n")

function(check expect)
  execute_process(COMMAND ${PYTHON} ${CHECK} includes ${WORK}/layers.txt ${tree} ${WORK}/stamp
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "fails" AND status EQUAL 0)
    message(FATAL_ERROR "the check passed, but should have failed:\n${out}")
  elseif(expect STREQUAL "passes" AND NOT status EQUAL 0)
    message(FATAL_ERROR "the check failed, but should have passed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

check(fails)
foreach(pattern
    "ui/Window\\.cpp: reaches Qt by kit/Widget\\.h -> QFrame, not through gui/ \\(layers\\.txt:5\\)"
    "ui/Panel\\.cpp: reaches Qt by ui/Bar\\.h -> kit/Widget\\.h -> QFrame, not through gui/"
    "ui/Bar\\.h: reaches Qt by kit/Widget\\.h -> QFrame"
    "ui/Peer\\.cpp:1: includes gui/Native\\.h, which hands out Qt and so only gui kit may include \\(layers\\.txt:6\\)"
    "ui/Peer\\.cpp: reaches Qt by gui/Native\\.h, not through gui/")
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the check does not name (${pattern}):\n${out}")
  endif()
endforeach()
if(out MATCHES "gui/Control\\.h -> QWidget")
  message(FATAL_ERROR "Qt through the gate is named as a fault:\n${out}")
endif()
if(out MATCHES "kit/Widget\\.cpp")
  message(FATAL_ERROR "a folder that may include Qt is faulted for the header that hands it out:\n${out}")
endif()

file(WRITE ${tree}/ui/Window.cpp "#include \"gui/Control.h\"\n")
file(REMOVE ${tree}/ui/Bar.h ${tree}/ui/Panel.cpp ${tree}/ui/Peer.cpp)
check(passes)
file(REMOVE_RECURSE ${WORK})
