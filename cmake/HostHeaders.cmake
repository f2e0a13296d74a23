# SPDX-License-Identifier: GPL-3.0-or-later
# The header-only libraries the core uses (nlohmann's JSON, stb) serve the
# cross builds (Windows, the browser) as Debian installs them, but only their
# own folders may go on the include path: the host's whole /usr/include would
# shadow the target's C library. zarn_host_headers(VAR DIR) links those folders
# into DIR and sets VAR to it.
function(zarn_host_headers Var Dir)
  file(MAKE_DIRECTORY ${Dir})
  foreach(folder nlohmann stb)
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${Dir}/${folder} SYMBOLIC)
  endforeach()
  set(${Var} ${Dir} PARENT_SCOPE)
endfunction()
