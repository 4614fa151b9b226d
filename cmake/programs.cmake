# SPDX-License-Identifier: MIT
# How the programs are put together and installed: their resources, their
# window icon, and their place in an installed tree.
include(GNUInstallDirs)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Qt's resource compiler from format 2 on stores each file's modification
# time, which is the moment of checkout or of the build: format 1 leaves it
# out, so that two builds of one commit embed the same bytes.
# add_resources(TARGET NAME [UNCOMPRESSED] PREFIX ... FILES ...): UNCOMPRESSED
# stores the files as they are, for what is read at every start.
function(add_resources target name)
    cmake_parse_arguments(R "UNCOMPRESSED" "" "" ${ARGN})
    set(options --format-version 1)
    if(R_UNCOMPRESSED)
        list(APPEND options --no-compress)
    endif()
    qt_add_resources(${target} ${name} ${R_UNPARSED_ARGUMENTS} OPTIONS ${options})
endfunction()

# The program's window icon: the drawing rendered at the sizes window
# managers show in title bars and task lists, held as
# ":/MAINICON/<size>.rgba", bare premultiplied RGBA pixels (tools/iconpixels),
# where the application object finds it. Qt needs no SVG support for that,
# the renderings follow the drawing at every build, and the program takes
# them without decoding anything; they are stored uncompressed, since
# unpacking them at every start (zstd) cost more than the 33 kB they take.
# There is no larger one: a desktop that
# shows big icons finds the drawing itself through the menu entry.
function(add_window_icon target svg)
    get_filename_component(svg ${svg} ABSOLUTE)
    set(renderings)
    foreach(size IN ITEMS 16 24 32 48 64)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/mainicon/${size}.png)
        set(rgba ${CMAKE_CURRENT_BINARY_DIR}/mainicon/${size}.rgba)
        add_custom_command(OUTPUT ${rgba}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/mainicon
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
            COMMAND iconpixels ${png} ${rgba}
            DEPENDS ${svg} iconpixels
            VERBATIM)
        set_source_files_properties(${rgba} PROPERTIES QT_RESOURCE_ALIAS ${size}.rgba)
        list(APPEND renderings ${rgba})
    endforeach()
    add_resources(${target} mainicon UNCOMPRESSED PREFIX /MAINICON FILES ${renderings})
endfunction()

# Installed programs find the stand-in device libraries through their run
# path, $ORIGIN/../lib/korvan-utilities, which the loader searches before
# any folder of the system's: right for a tree installed under a prefix of
# its own, where the stand-ins come with the programs. A distribution
# package turns it off (debian/rules): its programs carry no run path, and
# the stand-ins, in a package of their own, are offered to the loader in
# /usr/lib, the folder it searches last, so that a real device library
# anywhere else the system looks is taken first.
option(STANDIN_RUN_PATH "Installed programs find the stand-in device libraries through their run path" ON)

# Installs a program with what a desktop needs to offer it: the menu entry,
# the icon, the AppStream description and the manual page, all kept beside
# the program's sources as <program>.desktop, <program>.svg,
# <program>.metainfo.xml.in and <program>.1. The program is installed as
# korvan-<program>, a name no other package's command can have; the menu
# entry, its icon and its description take the application's identifier.
# The description takes the version, the release date and the web addresses
# from the project.
#
# The program tells Qt its identifier before anything else
# (cmake/programidentity.cpp.in): a Wayland compositor takes it as the
# window's application id and finds the menu entry by it. Under X11 the
# window class is the command's name, which the menu entry names as its
# StartupWMClass, so that docks group the running windows with their
# launcher.
#
# Programs are linked with their installed run path at once, which the
# build tree's layout makes right there too, and installed as they are: left
# to rewrite it at install time, CMake would end the build tree's run path
# with an empty entry, which the loader takes for the current directory.
# Without STANDIN_RUN_PATH the installed copy loses its run path whole.
function(install_program target id)
    set(command korvan-${target})
    set(identity ${CMAKE_CURRENT_BINARY_DIR}/${target}_identity.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/programidentity.cpp.in ${identity} @ONLY)
    target_sources(${target} PRIVATE ${identity})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${CMAKE_BUILD_RPATH}" BUILD_WITH_INSTALL_RPATH ON)
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${command})
    if(NOT STANDIN_RUN_PATH)
        install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${command}\")")
    endif()
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${target})
    install(FILES ${source}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${id}.desktop)
    install(FILES ${source}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg)
    set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${id}.metainfo.xml)
    configure_file(${source}.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # Manual pages are installed compressed, as Debian wants them; -n keeps
    # the file's name and time out, so the bytes depend on the page alone.
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${command}.1.gz)
    add_custom_command(OUTPUT ${page}
        COMMAND gzip -9 -n -c ${source}.1 > ${page}
        DEPENDS ${source}.1)
    add_custom_target(${target}_manual ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The libraries need no run path: they link system libraries only.
function(install_device_library target)
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${target} LIBRARY DESTINATION ${PRIVATE_LIBRARY_DIR})
endfunction()
