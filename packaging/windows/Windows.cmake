# Installing Velotar on Windows, and its installer (NSIS):
#   cmake --install build-windows --prefix DIR
#   cpack --config build-windows/CPackConfig.cmake -G NSIS -B build-windows/package
# Everything lies in one folder, as Windows programs do: the two programs,
# velotar-report, the printing module, the Qt DLLs and the compiler's run-time DLLs they need
# (gathered from the programs' imports at install time), Qt's plugins under
# plugins/, its Polish texts under translations/, the report's font under
# fonts/, and the manual.

set(velotar_libs ${VELOTAR_WINDOWS_LIBS})
install(TARGETS velotar velotar-cli velotar-report RUNTIME DESTINATION .)
# The printing module, loaded from the program's folder at the first print.
install(TARGETS velotar-print LIBRARY DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf ${VELOTAR_MANUAL} ${VELOTAR_ICON_DIR}/velotar.ico
  DESTINATION .)
# Only the plugins the program uses: the window on the desktop or offscreen,
# the register's two databases and the .ico reader.
foreach(plugin platforms/qwindows platforms/qoffscreen sqldrivers/qsqlite sqldrivers/qsqlpsql
               imageformats/qico)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${velotar_libs}/plugins/${plugin}.dll DESTINATION plugins/${folder})
endforeach()
install(FILES /usr/share/qt6/translations/qtbase_pl.qm DESTINATION translations)
install(FILES /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
              /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DESTINATION fonts)
# The DLLs the programs and the plugins import, found among Qt's and the
# compiler's; Windows' own are left to Windows. CMake looks a Windows
# program's DLLs up by their names in lower case, which this file system
# tells apart: it looks in a folder of lower-case links to them.
install(CODE "set(velotar_dll_folder \"${velotar_libs}/bin\")
  set(velotar_dll_names \"${CMAKE_CURRENT_BINARY_DIR}/dll-names\")
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")")
install(CODE [[
  file(REMOVE_RECURSE "${velotar_dll_names}")
  file(MAKE_DIRECTORY "${velotar_dll_names}")
  file(GLOB velotar_offered "${velotar_dll_folder}/*.dll")
  foreach(dll IN LISTS velotar_offered)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    file(CREATE_LINK "${dll}" "${velotar_dll_names}/${name}" SYMBOLIC)
  endforeach()
  file(GLOB velotar_plugins "${CMAKE_INSTALL_PREFIX}/plugins/*/*.dll")
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${CMAKE_INSTALL_PREFIX}/velotar.exe" "${CMAKE_INSTALL_PREFIX}/velotar-cli.exe"
                "${CMAKE_INSTALL_PREFIX}/velotar-report.exe"
    LIBRARIES ${velotar_plugins} "${CMAKE_INSTALL_PREFIX}/velotar-print.dll"
    DIRECTORIES "${velotar_dll_names}"
    RESOLVED_DEPENDENCIES_VAR velotar_found
    UNRESOLVED_DEPENDENCIES_VAR velotar_windows_dlls)
  set(velotar_dlls)
  foreach(dll IN LISTS velotar_found)
    if(dll MATCHES "^${velotar_dll_names}/")
      file(REAL_PATH "${dll}" dll)
      list(APPEND velotar_dlls "${dll}")
    endif()
  endforeach()
  file(INSTALL ${velotar_dlls} DESTINATION "${CMAKE_INSTALL_PREFIX}")
]])

set(CPACK_GENERATOR NSIS)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME Velotar)
set(CPACK_PACKAGE_VENDOR Velotar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velotar: konfiguracja modułu alarmowego GSM")
set(CPACK_PACKAGE_FILE_NAME Velotar-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velotar)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velotar)
# A 64-bit installer, as the programs are (Debian's nsis has the stubs).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Velotar)
set(CPACK_NSIS_DISPLAY_NAME Velotar)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${VELOTAR_ICON_DIR}/velotar.ico)
set(CPACK_NSIS_MUI_UNIICON ${VELOTAR_ICON_DIR}/velotar.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME velotar.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The Start menu's entries: the program and its manual.
set(CPACK_PACKAGE_EXECUTABLES velotar Velotar)
set(CPACK_NSIS_MENU_LINKS instrukcja.html "Velotar - instrukcja")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The ".zmk" file type opens in Velotar; the uninstaller takes it away again,
# but only while it is still Velotar's.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr HKCR ".zmk" "" "Velotar.zmk"
  WriteRegStr HKCR "Velotar.zmk" "" "Ustawienia modułu alarmowego (Velotar)"
  WriteRegStr HKCR "Velotar.zmk\DefaultIcon" "" "$INSTDIR\velotar.exe,0"
  WriteRegStr HKCR "Velotar.zmk\shell\open\command" "" '"$INSTDIR\velotar.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, i 0, i 0)'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 HKCR ".zmk" ""
  StrCmp $0 "Velotar.zmk" 0 +2
    DeleteRegKey HKCR ".zmk"
  DeleteRegKey HKCR "Velotar.zmk"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, i 0, i 0)'
]=])
include(CPack)
