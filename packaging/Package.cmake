# The Debian package, built by `cpack -G DEB` in the build folder (scripts/package.sh):
# corvanti_<version>_<arch>.deb, installing under /usr what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanti)
set(CPACK_PACKAGE_VENDOR "Corvanti")
set(CPACK_PACKAGE_CONTACT "Corvanti developers <developers@corvanti.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kortane+ practice exam simulator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Corvanti runs timed practice exams for the Kortane+ certification: three exams of "
       "71 questions with a 90-minute clock, a score sheet with a per-category breakdown, a "
       "review of the questions answered wrongly and a browser of every question with its "
       "answer.\n"
       "Start it from the applications menu or with the command corvanti, which keeps each "
       "user's question bank in ~/.local/share/corvanti.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from dpkg-shlibdeps (package dpkg-dev): the packages of the
# libraries the program links, with the versions the build saw. libqt6svg6 is among them,
# and also ships the SVG image plugin that reads the exhibit pictures; the package test
# checks that it stays there. The X11 and offscreen platform plugins ship with libqt6gui6
# on Debian 12, so Wayland sessions are served through X11 unless qt6-wayland (which
# brings Qt Quick along) is installed; the package does not ask for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
