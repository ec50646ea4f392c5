# cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... [-DDESKTOP_FILE_VALIDATE=...] -P check_install.cmake
# Installs into a fresh prefix and checks: exactly the expected files, icons of the sizes their
# folders name, a valid desktop entry naming the installed program and icon, and --version /
# --help answering without a display.

function(fail)
  message(FATAL_ERROR "install tree: ${ARGN}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}): ${out}${err}")
endif()

set(sizes 16 24 32 48 64 128 256)
set(expected bin/zor-config bin/zor-sim share/applications/zor-config.desktop)
foreach(n IN LISTS sizes)
  list(APPEND expected share/icons/hicolor/${n}x${n}/apps/zor-config.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  fail("expected\n  ${expected}\ngot\n  ${installed}")
endif()

foreach(program zor-config zor-sim)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("bin/${program} is not executable")
  endif()
endforeach()

# PNG: signature, then the IHDR chunk with width and height as big-endian 32-bit numbers.
foreach(n IN LISTS sizes)
  file(READ "${PREFIX}/share/icons/hicolor/${n}x${n}/apps/zor-config.png" head LIMIT 24 HEX)
  math(EXPR hex "${n}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex "${hex}")
  string(LENGTH "${hex}" len)
  while(len LESS 8)
    string(PREPEND hex "0")
    string(LENGTH "${hex}" len)
  endwhile()
  string(TOLOWER "${hex}" hex)
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${hex}${hex}")
    fail("${n}x${n} icon is not a ${n} x ${n} PNG: ${head}")
  endif()
endforeach()

set(entry "${PREFIX}/share/applications/zor-config.desktop")
file(STRINGS "${entry}" lines)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=zor-config" "Icon=zor-config" "Terminal=false")
  list(FIND lines "${line}" at)
  if(at LESS 0)
    fail("desktop entry lacks '${line}'")
  endif()
endforeach()
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    fail("desktop-file-validate: ${out}${err}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the desktop entry's syntax is not checked")
endif()

# Without any display: these must answer before the program needs one.
set(nodisplay "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
execute_process(COMMAND ${nodisplay} "${PREFIX}/bin/zor-config" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "zor-config ${VERSION}\n")
  fail("--version: exit ${rc}, printed '${out}' '${err}'")
endif()
execute_process(COMMAND ${nodisplay} "${PREFIX}/bin/zor-config" --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("--help: exit ${rc}: ${err}")
endif()
foreach(option "--demo" "--port PATH" "--help" "--version")
  string(FIND "${out}" "${option}" at)
  if(at LESS 0)
    fail("--help does not name ${option}:\n${out}")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install tree: ${installed}")
