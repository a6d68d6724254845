# A Debian package of the installed program: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/package-deb.sh does both and checks the result).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "The Kelvane developers")
set(CPACK_PACKAGE_CONTACT "The Kelvane developers <kelvane@kelvane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make Japanese crosswords and number crosswords")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvane builds Japanese crosswords (kurosuwaado) and number crosswords (nankuro): fill the grid from\nword dictionaries with pattern searches, write clues, check the board, publish a puzzle and play it.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kelvane.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese glyphs for the grid; Qt's own dialogs in Japanese; the browser for help and lookups.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
