# `make package`: two Debian packages of what `cmake --install` puts in place. velmaro-tools holds
# the command-line tools and needs no desktop (no SDL2), so a server can export, import and sync;
# velmaro holds the window and depends on it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmaro developers")
set(CPACK_PACKAGE_CONTACT
    "The Velmaro developers <maintainers@users.noreply.c-seed-e347a8e2.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE velmaro)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# Debian wraps no lines: each line of a long description is a line of `apt show`, at most 80
# characters wide.
set(CPACK_DEBIAN_APP_PACKAGE_NAME velmaro)
# libpng (screenshots), libcrypt (passwords) and SQLite (a big book's remembered keys) are opened
# only when needed, so dpkg-shlibdeps does not see them; the versions are those it names for the
# functions used.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "libpng16-16 (>= 1.6.2-1), libcrypt1 (>= 1:4.1.0), libsqlite3-0 (>= 3.5.9)")
set(CPACK_COMPONENT_APP_DEPENDS tools)
string(JOIN "\n" CPACK_DEBIAN_APP_DESCRIPTION
  "personal information manager: planner, calendar, notes, phone book"
  "Velmaro is a personal organiser drawn on a 640 x 350, 16-colour screen and"
  "driven by single keys and mouse clicks: daily planner, appointment calendar,"
  "note, journal and infobase, to-do list, yearly reminders, phone book with"
  "printing and modem dialing, calculator, help pages and clock. Its data lives"
  "in plain record files."
  "This package holds the program's window; the command-line tools are in"
  "velmaro-tools.")
# Printing goes to `lp` unless VELMARO_PRINTER names another destination.
set(CPACK_DEBIAN_APP_PACKAGE_SUGGESTS "cups-client")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME velmaro-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "libcrypt1 (>= 1:4.1.0)")
string(JOIN "\n" CPACK_DEBIAN_TOOLS_DESCRIPTION
  "command-line tools for the Velmaro personal information manager"
  "velmaro-export and velmaro-import exchange Velmaro's data with calendar and"
  "address book programs (iCalendar, vCard, CSV and text); velmaro-sync keeps it"
  "in two-way sync with the vdirs that vdirsyncer, khal and khard use, and so"
  "with a CalDAV/CardDAV server; velmaro-util changes its settings; velmaro-query"
  "lists the agenda, the to-do list, search hits and phone numbers for a shell or"
  "a mail program. None of them needs a desktop; velmaro-notify shows reminders"
  "and planner hours as desktop notifications where there is one.")
# velmaro-sync carries the calendar and phone book to a CalDAV/CardDAV server through
# vdirsyncer; Radicale is such a server.
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS "vdirsyncer, radicale")
# The notifier's autostart entry lives in /etc, where a user's change must survive an update.
set(CPACK_DEBIAN_TOOLS_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/desktop/conffiles)

# What Debian asks of every package beside its files: the copyright in machine-readable form
# and the changelog, compressed, in the package's own documentation directory.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^velmaro \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog begins with \"${newest}\", not this version "
                      "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
endif()
set(DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${DEBIAN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
          ${DEBIAN_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${DEBIAN_CHANGELOG})
foreach(component app tools)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${DEBIAN_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
          COMPONENT ${component})
endforeach()

include(CPack)
