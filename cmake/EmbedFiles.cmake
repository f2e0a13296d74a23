# SPDX-License-Identifier: GPL-3.0-or-later
# Turns files into a C++ source of byte arrays, so that a program carries
# them inside itself and needs nothing beside it at run time.
#   cmake -DOUTPUT=out.cpp -DHEADER=zarntool/SiteAssets.h -DFILES="a;b" -P EmbedFiles.cmake
# Each file is named by its base name; the order is the one given.
set(body "// Generated from the files named below by cmake/EmbedFiles.cmake; edit those, not this.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace {\n")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  # Two hex digits a byte, sixteen bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
  string(APPEND body "// ${name}\nconst unsigned char asset${index}[] = {\n${bytes}0};\n")
  string(APPEND table "    {\"${name}\", {asset${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "\n}  // namespace\n\nconst std::vector<TEmbeddedFile>& SiteAssets() {\n")
string(APPEND body "  static const std::vector<TEmbeddedFile> assets = {\n${table}  };\n  return assets;\n}\n")
# Written only when it changes, so that a configure does not rebuild the tool.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
