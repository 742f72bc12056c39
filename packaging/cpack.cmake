# The Debian package, made by CPack's DEB generator from the project's own install rules (`cpack
# -G DEB` in the build folder, or scripts/package.sh): the install already knows every file, so
# no second list of them is kept. Its library dependencies are read from the binary by
# dpkg-shlibdeps; what the program loads at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME edgelab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The edgelab developers <edgelab@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch edge filters work on a picture, pixel by pixel")
# The summary is the first line of the control file's description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "edgelab teaches image processing. It starts on a greyscale photograph and
shows what the neighbour difference, the Roberts cross, a 3 x 3 column and
row difference and a 3 x 3 mean make of it, drawn row by row. Every result
pixel is explained with its arithmetic; runs can be paused and stepped.
A kernel lab, Canny's edge pipeline, row profiles, histograms, a quiz and
printable worksheets stand around the windows, in Persian and English.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${EDGELAB_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: Persian and Latin fonts, the display plugins, the WebP and TIFF
# readers, and Qt's own Persian for its dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-ui-core, fonts-dejavu-core, qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
