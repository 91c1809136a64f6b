# The package of the suite, made by CPack from the install components
# (programs, manuals, documents): a Debian package and a tar archive.
# bash packaging/make_package.sh makes both from a Release build of the
# programs alone (BUILD_TESTING=OFF, SUITE_STATIC_RUNTIME off);
# packaging/check_package.sh checks them (lintian among others).
set(CPACK_PACKAGE_NAME statistics-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the suite's authors")
set(CPACK_PACKAGE_CONTACT "The suite's authors <authors@statistics-suite.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs for exact tests and other statistics")
set(CPACK_PACKAGE_DESCRIPTION
    "Four question-and-answer programs on an 80-column text console.\n"
    "kervantis makes exact randomization tests of paired data and of two\n"
    "independent samples (sign, Wilcoxon, Pitman, beside Student's t-tests),\n"
    "also on a CSV file in one command. mulberan is a menu of calculators for\n"
    "the normal, t, chi-square and F distributions, correlation intervals and\n"
    "tests on tables of counts. torlesk makes reproducible randomization plans.\n"
    "quindo gives expected-mean-squares tables of balanced analysis-of-variance\n"
    "models typed as a formula.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_COMPONENTS_ALL programs manuals documents)

# Debian's fields: the section, the package's own revision 1, the libraries
# it depends on found from the programs by dpkg-shlibdeps, and the files'
# permissions as Debian's tools set them.
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# After CPack has installed the components into its staging folder: the
# manual pages and the changelog compressed; the Debian changelog and
# lintian's overrides added to the Debian package.
# Its date is the time of the configure step, or SOURCE_DATE_EPOCH when set.
string(TIMESTAMP SUITE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.in
               ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
set(CPACK_SUITE_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
set(CPACK_SUITE_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian_overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/finish_staging.cmake)
include(CPack)
