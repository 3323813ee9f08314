# `cpack -G DEB` in the build folder makes the Debian package, installed under /usr. The
# libraries' dependencies are found by dpkg-shlibdeps; the rest are what the program runs or
# reads: the speech model, the face cascade, the voice list, the opener of help pages, the
# accessibility bus and the keyboard's caption font.
set(CPACK_PACKAGE_NAME corvane-accessibility)
set(CPACK_PACKAGE_VENDOR "Corvane Accessibility")
set(CPACK_PACKAGE_CONTACT "Corvane Accessibility developers <developers@corvane-accessibility.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Hands-free desktop: head pointer, dwell and scanning clicks, on-screen keyboard, voice commands")
set(CPACK_PACKAGE_DESCRIPTION
    "Works the whole X11 desktop without an ordinary mouse and keyboard: a camera head pointer
with dwell clicking, XY scanning bars and a radar beam worked by single clicks, aiming grid
and cross bars, an on-screen keyboard, spoken commands and a screen-reader switch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps its debugging symbols; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own libraries, which dpkg-shlibdeps must find but no other package provides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CMAKE_BINARY_DIR};${CMAKE_BINARY_DIR}/platform;${CMAKE_BINARY_DIR}/model;${CMAKE_BINARY_DIR}/Screens")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "pocketsphinx-en-us, opencv-data, espeak-ng, xdg-utils, at-spi2-core, fonts-paratype")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "orca")
include(CPack)
