# Run by CPack once the components are installed in its staging folder
# (CPACK_TEMPORARY_INSTALL_DIRECTORY): each manual page and the changelog
# compressed as Debian's tools do (gzip -9n: smallest, no name or time in the
# header, so that the package is the same from run to run); in the Debian
# package also the Debian changelog beside them and lintian's overrides.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
list(FILTER pages INCLUDE REGEX "/man1/[^/]*\\.1$")
file(GLOB_RECURSE changelogs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/changelog")
list(FILTER changelogs INCLUDE REGEX "/doc/statistics-suite/changelog$")
if(NOT pages OR NOT changelogs)
  message(FATAL_ERROR "no manual pages or changelog in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET changelogs 0 changelog)
  get_filename_component(doc_dir "${changelog}" DIRECTORY)
  file(COPY_FILE "${CPACK_SUITE_DEBIAN_CHANGELOG}" "${doc_dir}/changelog.Debian")
  list(APPEND changelogs "${doc_dir}/changelog.Debian")
  get_filename_component(share_dir "${doc_dir}/../.." ABSOLUTE)
  file(MAKE_DIRECTORY "${share_dir}/lintian/overrides")
  file(COPY_FILE "${CPACK_SUITE_LINTIAN_OVERRIDES}" "${share_dir}/lintian/overrides/statistics-suite")
endif()
foreach(file IN LISTS pages changelogs)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endforeach()
