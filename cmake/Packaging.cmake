# A Debian package of the programs, the bundled data, the desktop entry and the manual pages:
#   scripts/package  ->  build/tartini-demo_VERSION_amd64.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tartini-demo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tartini's Tone Demo developers")
set(CPACK_PACKAGE_CONTACT "Tartini's Tone Demo developers <tartini-demo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching demo: how the distortion product 2F1-F2 arises along the cochlea")
set(CPACK_PACKAGE_DESCRIPTION
    "Animates the travelling waves of two tones along the cochlea, their sum, its cube, the\n\
nonlinear source and the 2F1-F2 distortion wave whose backward part is the DPOAE.\n\
Includes tartini-waves, which checks, renders and generates the wave files, sweeps the\n\
model and writes its tones as a sound file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The shared libraries are found by dpkg-shlibdeps; the window also needs Qt's platform
# plugins, which no binary links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The desktop entry's action opens the web edition with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
