# SPDX-License-Identifier: MIT
# Run by cpack after it has made the .deb (CPACK_POST_BUILD_SCRIPTS): takes
# out the postinst and postrm that CMake's DEB generator writes to call
# ldconfig whenever a shared library lies anywhere under /usr/lib, and
# builds the package again without them. Ours lie in a private folder that
# the loader's cache never holds, and the C library's trigger updates the
# cache for packages that need it, so the calls only cost time (lintian:
# maintscript-calls-ldconfig). The package has no other maintainer script.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/without-ldconfig)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    foreach(script IN ITEMS postinst postrm)
        if(EXISTS ${tree}/DEBIAN/${script})
            file(STRINGS ${tree}/DEBIAN/${script} commands REGEX "^[ \t]*[a-z]")
            # Only what CMake writes: set -e, the test of the action, ldconfig and fi.
            list(FILTER commands EXCLUDE REGEX "^[ \t]*(set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi)$")
            if(commands)
                message(FATAL_ERROR "${script} does more than call ldconfig: ${commands}")
            endif()
            file(REMOVE ${tree}/DEBIAN/${script})
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
