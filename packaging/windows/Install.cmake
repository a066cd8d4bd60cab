# The program installed on Windows, and its installer (NSIS): the program, Qt's libraries,
# plugins and translations beside it as windeployqt gathers them, the sample catalogue, and a
# Start-menu entry that starts the program in the sample catalogue's folder, whose rub.txt and
# tdm.txt it reads. Included by the top CMakeLists.txt for a Windows build with the windows.
#
#   cmake --install build --prefix C:/KavrionTdM    the program, ready to run
#   cpack -G NSIS (in the build folder)              KavrionTdM-<version>-win64.exe, the installer
#
# The installer also needs NSIS (makensis on the PATH). See HACKING.md, "Building on Windows".

install(TARGETS KavrionTdM RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/ DESTINATION sample OPTIONAL)

# Qt's own deployment: runs windeployqt over the installed program, which copies the Qt DLLs, the
# platform, style, image-format, SVG-icon and print-support plugins and Qt's French translations
# (for the standard dialogs) beside it, and the compiler's run-time DLLs.
qt_generate_deploy_app_script(TARGET KavrionTdM OUTPUT_SCRIPT kavrion_deploy_script NO_UNSUPPORTED_PLATFORM_ERROR)
install(SCRIPT ${kavrion_deploy_script})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME KavrionTdM)
set(CPACK_PACKAGE_VENDOR "KavrionTdM")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Browser for a magazine's table of contents")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "KavrionTdM")
set(CPACK_PACKAGE_FILE_NAME "KavrionTdM-${PROJECT_VERSION}-win64")
set(CPACK_NSIS_PACKAGE_NAME "KavrionTdM ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "KavrionTdM")
set(CPACK_NSIS_MUI_ICON "${KAVRION_WINDOWS_ICON}")
set(CPACK_NSIS_MUI_UNIICON "${KAVRION_WINDOWS_ICON}")
# Add or remove programs shows the program's own icon.
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\KavrionTdM.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The entry starts the program in the sample catalogue's folder: a shortcut's working folder is
# the installer's output folder when it is made.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath "$INSTDIR\sample"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\KavrionTdM.lnk" "$INSTDIR\bin\KavrionTdM.exe" "" "$INSTDIR\bin\KavrionTdM.exe" 0
  SetOutPath "$INSTDIR"
]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete "$SMPROGRAMS\$MUI_TEMP\KavrionTdM.lnk"
]])
