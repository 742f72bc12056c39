# Makes the Debian package as scripts/package.sh does and checks it: its files are those of
# package_contents.txt and no others, its control fields, no lintian error, and, unpacked into a
# scratch root, the installed program prints its version.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -P package.cmake
cmake_minimum_required(VERSION 3.25)
set(scratch ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

execute_process(COMMAND cpack -G DEB -B ${scratch} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages ${scratch}/edgelab_*.deb)
if(NOT status EQUAL 0 OR NOT packages)
    message(FATAL_ERROR "cpack made no package:\n${out}")
endif()
list(GET packages 0 package)
get_filename_component(name ${package} NAME)
if(NOT name MATCHES "^edgelab_${VERSION}_[a-z0-9]+\\.deb$")
    message(FATAL_ERROR "the package is called ${name}")
endif()

# The files, against the list.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${package} COMMAND tar -t
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
string(REPLACE "\n" ";" listed "${listed}")
set(files)
foreach(entry ${listed})
    string(REGEX REPLACE "^\\./" "" entry "${entry}")
    if(entry AND NOT entry MATCHES "/$")
        list(APPEND files ${entry})
    endif()
endforeach()
list(SORT files)
file(STRINGS ${SOURCE_DIR}/tests/package_contents.txt expected)
# The browser's page where the build ships one (scripts/package.sh makes it first).
if(WEB_PAGE)
    list(APPEND expected usr/share/edgelab/edgelab.html)
endif()
list(SORT expected)
if(NOT files STREQUAL expected)
    message(FATAL_ERROR "the package holds\n  ${files}\nbut the list says\n  ${expected}")
endif()

# The control fields.
foreach(field Package Version Section Maintainer Depends Description Homepage)
    execute_process(COMMAND dpkg-deb -f ${package} ${field} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${field} "${value}")
    if(value STREQUAL "")
        message(FATAL_ERROR "no ${field} in the control file")
    endif()
endforeach()
if(NOT Package STREQUAL "edgelab" OR NOT Version STREQUAL VERSION OR NOT Section STREQUAL "education")
    message(FATAL_ERROR "control: ${Package} ${Version} ${Section}")
endif()
foreach(needed libqt6widgets6 libqt6charts6 libqt6svg6 fonts-noto-ui-core qt6-qpa-plugins
               qt6-image-formats-plugins qt6-translations-l10n)
    if(NOT Depends MATCHES "(^|, )${needed}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${needed}: ${Depends}")
    endif()
endforeach()

# Unpacked into a scratch root, the program there runs.
execute_process(COMMAND dpkg-deb -x ${package} ${scratch}/root RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${scratch}/root/usr/bin/edgelab --version
                OUTPUT_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "edgelab ${VERSION}")
    message(FATAL_ERROR "the installed edgelab says “${said}” (${status})")
endif()
execute_process(COMMAND gzip -dc ${scratch}/root/usr/share/man/man1/edgelab.1.gz
                OUTPUT_VARIABLE manual)
if(NOT manual MATCHES "\\.TH \"?edgelab\"? \"?1")
    message(FATAL_ERROR "the manual page is not a section 1 page")
endif()

# Lintian, where installed: no error.
find_program(LINTIAN lintian)
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${package}
                    OUTPUT_VARIABLE tags ERROR_VARIABLE ignored)
    if(tags MATCHES "(^|\n)E: ")
        message(FATAL_ERROR "lintian finds errors:\n${tags}")
    endif()
    message(STATUS "lintian:\n${tags}")
endif()
file(REMOVE_RECURSE ${scratch})
