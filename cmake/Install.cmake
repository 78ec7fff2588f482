# Installation layout and the Debian package.
#
#   bin/                                   the programs
#   share/doc/zelvo-diagnostic/            release notes, user manual, copyright, changelog
#   share/man/man1/                        manual pages (compressed)
#   share/applications/, share/metainfo/   desktop entry, AppStream data
#   share/icons/hicolor/scalable/apps/     the icon
#   share/lintian/overrides/               the accepted lintian tags, each with its reason
#
# The desktop program finds its documents relative to its own folder
# (bin/../share/doc/zelvo-diagnostic) when installed, and in the source tree
# when run from a build folder (DocumentViewer.cpp).
set(ZELVO_APP_ID com.tervane.ZelvoDiagnostic)
set(ZELVO_PACKAGE zelvo-diagnostic)
set(ZELVO_DOC_DIR share/doc/${ZELVO_PACKAGE})
set(ZELVO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ZELVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/install)

foreach(program zelvo-diagnostic zelvo zelvo-pci-sim zelvo-decode)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/docs/RELEASE_NOTES.html ${ZELVO_PACKAGING_DIR}/copyright
        DESTINATION ${ZELVO_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/manual DESTINATION ${ZELVO_DOC_DIR})

# Debian wants manual pages and changelogs compressed with gzip -9n (no name,
# no time stamp, so a rebuild gives the same bytes).
function(zelvo_gzip source destination)
  get_filename_component(name ${destination} NAME)
  set(out ${ZELVO_GENERATED_DIR}/${name})
  file(MAKE_DIRECTORY ${ZELVO_GENERATED_DIR})
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  get_filename_component(dir ${destination} DIRECTORY)
  install(FILES ${out} DESTINATION ${dir})
endfunction()

file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
foreach(page IN LISTS man_pages)
  get_filename_component(name ${page} NAME)
  zelvo_gzip(${page} share/man/man1/${name}.gz)
endforeach()
configure_file(${ZELVO_PACKAGING_DIR}/changelog.Debian ${ZELVO_GENERATED_DIR}/changelog.Debian @ONLY)
zelvo_gzip(${ZELVO_GENERATED_DIR}/changelog.Debian ${ZELVO_DOC_DIR}/changelog.Debian.gz)

configure_file(${ZELVO_PACKAGING_DIR}/${ZELVO_APP_ID}.metainfo.xml ${ZELVO_GENERATED_DIR}/${ZELVO_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${ZELVO_GENERATED_DIR}/${ZELVO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ZELVO_PACKAGING_DIR}/${ZELVO_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ZELVO_PACKAGING_DIR}/${ZELVO_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${ZELVO_PACKAGING_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME ${ZELVO_PACKAGE})

# --- CPack: one Debian package ------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZELVO_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A Debian revision makes it a non-native package, whose changelog is
# changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Zelvo Diagnostic developers <zelvo-diagnostic@tervane.invalid>")
set(CPACK_PACKAGE_VENDOR "Tervane Integrated Systems")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch, decode, drive and diagnose a Zelvo network")
# CPack puts the summary on the Description line; this is the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The Zelvo Diagnostic Utility is the desktop tool with which installers, and
developers of Zelvo units, work on a Zelvo building-automation network
through a PC Interface on a serial port or over TCP/IP: it decodes every
message of the bus, composes and sends commands per application, configures
the interface, scans and identifies units, analyses traffic and tests the
reliability of the units.
.
The package also holds the command-line tools and zelvo-pci-sim, a
simulated interface for trying the tool without a Zelvo installation.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the binaries (dpkg-shlibdeps); the Qt
# platform plugins are loaded at run time, so no binary names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
