# `make package`: a Debian package of everything `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmaro developers")
set(CPACK_PACKAGE_CONTACT "The Velmaro developers <velmaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "personal information manager: planner, calendar, notes, phone book")
# Debian wraps no lines: each line of the long description is a line of `apt show`.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velmaro is a personal organiser drawn on a 640 x 350, 16-colour screen and driven"
  "by single keys and mouse clicks: daily planner, appointment calendar, note, journal"
  "and infobase, to-do list, yearly reminders, phone book with printing and modem"
  "dialing, calculator, help pages and clock. Its data lives in plain record files;"
  "velmaro-export and velmaro-import exchange it with calendar and address book"
  "programs; velmaro-sync keeps it in two-way sync with the vdirs that vdirsyncer,"
  "khal and khard use, and so with a CalDAV/CardDAV server. velmaro-query lists the"
  "agenda, the to-do list, search hits and phone numbers in a shell or a mail program;"
  "velmaro-notify shows reminders and planner hours as desktop notifications.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The notifier's autostart entry lives in /etc, where a user's change must survive an update.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/desktop/conffiles)
# Printing goes to `lp` unless VELMARO_PRINTER names another destination. velmaro-sync carries
# the calendar and phone book to a CalDAV/CardDAV server through vdirsyncer; Radicale is such a
# server.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, vdirsyncer, radicale")
include(CPack)
