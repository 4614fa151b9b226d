# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build folder makes one .deb of
# everything `cmake --install` puts under /usr. Its dependencies are what
# dpkg-shlibdeps finds the programs and libraries linked against, and the
# fonts that the windows ask fontconfig for by name, which no linker sees
# (toolkit/fontfamily.cpp: Liberation Sans for the dialogs, DejaVu Sans for
# the help page and the guide's header; without them a minimal system draws
# the dialogs in another face, wider, and blanko's explanation breaks
# mid-sentence). The stand-in device libraries come in the package itself,
# in its private library folder, so it has no maintainer scripts.
set(CPACK_PACKAGE_NAME korvan-utilities)
set(CPACK_PACKAGE_VENDOR "KORVAN utilities developers")
set(CPACK_PACKAGE_CONTACT "KORVAN utilities maintainers <maintainers@users.noreply.c-seed-9c9ce408.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Desktop programs for technicians with KORVAN boards on the bench:
settings, the setup guide for the USB-RV2096 digital I/O board; pcisetup,
the same guide for the PCI-AD8 analog input card; and blanko, which erases
the EEPROM of a KORVAN USB device. Stand-ins for the maker's USB device and
PCI driver libraries, which simulate the devices, come with them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-without-ldconfig.cmake)
# Relative to the package's staging folder, where dpkg-shlibdeps runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${PRIVATE_LIBRARY_DIR})
# Only a Wayland desktop without XWayland needs Qt's Wayland plugin (the
# programs take X11 wherever it is offered). Recommended, it would come onto
# every desktop, GNOME's included, and turn other Qt programs there to Wayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)

# What Debian wants beside every package's files: the licence and, for a
# package made by its own authors, the changelog (a new version adds its
# entry there as well as in project()), compressed without name or time so
# that its bytes follow from the text alone.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES packaging/copyright DESTINATION ${docdir})
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${changelog}
    DEPENDS packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${docdir})
include(CPack)
