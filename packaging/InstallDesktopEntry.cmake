# Install-time part of the packaging: writes the desktop entry with Exec in the install prefix (the
# icon goes by its name, the app id, so a menu picks the size it needs from the icon theme).
# Expects GRALLOW_APP_ID, GRALLOW_BINDIR (the command's folder under the prefix) and
# GRALLOW_DESKTOP_TEMPLATE; honours DESTDIR.

set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix \"${prefix}\" holds a line break, which a desktop entry cannot name")
endif()

# Exec is a command line: a path with spaces or shell characters goes in double quotes, with ",
# `, $ and \ escaped inside; % is the entry's own field code. Then, as in every string value of
# the entry, each \ is doubled.
set(exec "${prefix}/${GRALLOW_BINDIR}/grallow")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" GRALLOW_DESKTOP_EXEC "${exec}")

set(entry "$ENV{DESTDIR}${prefix}/share/applications/${GRALLOW_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${GRALLOW_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
