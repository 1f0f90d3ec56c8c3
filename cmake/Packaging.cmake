# The Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package.sh does both). The layout is the installed mode of ProgramFolder: the
# programs in <prefix>/bin, the read-only assets in <prefix>/share/riveruz, whose presence
# beside bin is what tells an installation from a build tree.
include(GNUInstallDirs)

set(RIVERUZ_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(RIVERUZ_APP_ID org.riveruz.Riveruz)
set(RIVERUZ_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/riveruz)
set(RIVERUZ_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/riveruz)

install(TARGETS riveruz riveruz-sign riveruz-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The asset folders and the sign font arrive under assets/ as their issues land; each is
# installed once it is there. The share folder itself is always installed (see above).
install(DIRECTORY DESTINATION ${RIVERUZ_SHARE_DIR})
foreach(folder language video H FAQ)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/${folder} DESTINATION ${RIVERUZ_SHARE_DIR}
          OPTIONAL)
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/assets/aa.ttf)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/aa.ttf DESTINATION ${RIVERUZ_SHARE_DIR})
endif()

# Desktop integration.
install(FILES ${RIVERUZ_PACKAGING_DIR}/${RIVERUZ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RIVERUZ_PACKAGING_DIR}/${RIVERUZ_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${RIVERUZ_PACKAGING_DIR}/${RIVERUZ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RIVERUZ_PACKAGING_DIR}/riveruz-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME riveruz-cli)

# Manual pages and the changelog are compressed the way Debian expects (gzip -9n: no name,
# no time stamp, so the package is reproducible).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(RIVERUZ_GZIPPED)
function(riveruz_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${GZIP_EXECUTABLE} -9n -c ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
  set(RIVERUZ_GZIPPED ${RIVERUZ_GZIPPED} ${output} PARENT_SCOPE)
endfunction()
set(RIVERUZ_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${RIVERUZ_PKG_OUT})
# The pages and the changelog carry the project's version.
foreach(page riveruz riveruz-cli riveruz-sign)
  configure_file(${RIVERUZ_PACKAGING_DIR}/man/${page}.1.in ${RIVERUZ_PKG_OUT}/${page}.1 @ONLY)
  riveruz_gzip(${RIVERUZ_PKG_OUT}/${page}.1 ${RIVERUZ_PKG_OUT}/${page}.1.gz)
  install(FILES ${RIVERUZ_PKG_OUT}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${RIVERUZ_PACKAGING_DIR}/changelog.in ${RIVERUZ_PKG_OUT}/changelog @ONLY)
riveruz_gzip(${RIVERUZ_PKG_OUT}/changelog ${RIVERUZ_PKG_OUT}/changelog.gz)
add_custom_target(riveruz_package_files ALL DEPENDS ${RIVERUZ_GZIPPED})
install(FILES ${RIVERUZ_PKG_OUT}/changelog.gz ${RIVERUZ_PACKAGING_DIR}/copyright
        DESTINATION ${RIVERUZ_DOC_DIR})

set(CPACK_PACKAGE_NAME riveruz)
set(CPACK_PACKAGE_VENDOR "The Riveruz developers")
set(CPACK_PACKAGE_CONTACT "Riveruz developers <maintainers@riveruz.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and uploader for red dot-matrix LED signs")
set(CPACK_PACKAGE_DESCRIPTION
    "Riveruz edits programs for red dot-matrix LED signs driven over a serial line\n\
(texts, the sign's own date, time and temperature, animations and pictures)\n\
and uploads them, with the sign's clock, brightness and weekly working hours,\n\
to one or many signs.\n\
\n\
The package holds the editor, riveruz-cli for scripts and scheduled jobs,\n\
and riveruz-sign, a virtual sign on a pseudo-terminal for trying it all\n\
without hardware.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://riveruz.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries (Qt 6 base and serial port, libtelnet) come from dpkg-shlibdeps; what is loaded
# at run time without being linked is listed: the Liberation fonts give the text widths.
# WenQuanYi Zen Hei draws the Chinese (and other CJK) characters that "Arial" lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-wqy-zenhei")
# Qt's translations give the buttons of questions and file dialogs in the language chosen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
