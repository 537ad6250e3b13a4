# The main window with its tabs, entry rules, menus and the About box, and
# the thin layer over Qt that gives the controls the behaviour the window
# relies on (typing limits, code page, spin limits, error boundary).
add_library(velotar_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GuardedAction.h ${CMAKE_CURRENT_LIST_DIR}/GuardedAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlIndex.h ${CMAKE_CURRENT_LIST_DIR}/ControlIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TEdit.h ${CMAKE_CURRENT_LIST_DIR}/TEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TSpinEdit.h ${CMAKE_CURRENT_LIST_DIR}/TSpinEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TMemo.h ${CMAKE_CURRENT_LIST_DIR}/TMemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetKit.h ${CMAKE_CURRENT_LIST_DIR}/WidgetKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tabs.h
  ${CMAKE_CURRENT_LIST_DIR}/TTabSheet.h ${CMAKE_CURRENT_LIST_DIR}/TTabSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabBasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabPhones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabSpecialInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabOutputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Uformagl.h
  ${CMAKE_CURRENT_LIST_DIR}/UformaglBuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglTransfers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UformaglReactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowHost.h ${CMAKE_CURRENT_LIST_DIR}/WindowHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineGuard.h ${CMAKE_CURRENT_LIST_DIR}/LineGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramParts.h ${CMAKE_CURRENT_LIST_DIR}/ProgramParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportActions.h ${CMAKE_CURRENT_LIST_DIR}/ReportActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileHistory.h ${CMAKE_CURRENT_LIST_DIR}/FileHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangeNote.h ${CMAKE_CURRENT_LIST_DIR}/ChangeNote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDrop.h ${CMAKE_CURRENT_LIST_DIR}/FileDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutosaveSchedule.h ${CMAKE_CURRENT_LIST_DIR}/AutosaveSchedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecoveryAutosave.h ${CMAKE_CURRENT_LIST_DIR}/RecoveryAutosave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUndo.h ${CMAKE_CURRENT_LIST_DIR}/ScreenUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldControls.h ${CMAKE_CURRENT_LIST_DIR}/FieldControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldTips.h ${CMAKE_CURRENT_LIST_DIR}/FieldTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardAccess.h ${CMAKE_CURRENT_LIST_DIR}/KeyboardAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpManual.h ${CMAKE_CURRENT_LIST_DIR}/HelpManual.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramPlaces.h ${CMAKE_CURRENT_LIST_DIR}/ProgramPlaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.h ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TPortBox.h ${CMAKE_CURRENT_LIST_DIR}/TPortBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModuleMenu.h ${CMAKE_CURRENT_LIST_DIR}/ModuleMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DifferencesDialog.h ${CMAKE_CURRENT_LIST_DIR}/DifferencesDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DifferenceRows.h ${CMAKE_CURRENT_LIST_DIR}/DifferenceRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterAccess.h ${CMAKE_CURRENT_LIST_DIR}/RegisterAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterPart.h ${CMAKE_CURRENT_LIST_DIR}/RegisterPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterWindow.h ${CMAKE_CURRENT_LIST_DIR}/RegisterWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterWindowCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SiteDetailsDialog.h ${CMAKE_CURRENT_LIST_DIR}/SiteDetailsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConflictDialog.h ${CMAKE_CURRENT_LIST_DIR}/ConflictDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TeamSyncPart.h ${CMAKE_CURRENT_LIST_DIR}/TeamSyncPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TeamServerDialog.h ${CMAKE_CURRENT_LIST_DIR}/TeamServerDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerPasswords.h ${CMAKE_CURRENT_LIST_DIR}/ServerPasswords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModuleBackup.h ${CMAKE_CURRENT_LIST_DIR}/ModuleBackup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModuleOptions.h ${CMAKE_CURRENT_LIST_DIR}/ModuleOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramStart.h ${CMAKE_CURRENT_LIST_DIR}/ProgramStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFit.h ${CMAKE_CURRENT_LIST_DIR}/ScreenFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TLogList.h ${CMAKE_CURRENT_LIST_DIR}/TLogList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramStyle.h ${CMAKE_CURRENT_LIST_DIR}/ProgramStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Maker.h
  ${CMAKE_CURRENT_LIST_DIR}/Resources.h ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/About.h ${CMAKE_CURRENT_LIST_DIR}/About.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources/velotar.qrc
)
target_include_directories(velotar_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# Where the installed manual lies, seen from the installed program's folder.
include(GNUInstallDirs)
file(RELATIVE_PATH manual_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/velotar)
target_compile_definitions(velotar_ui PRIVATE VELOTAR_MANUAL_FROM_BIN="${manual_from_bin}")
target_link_libraries(velotar_ui
  PUBLIC Qt6::Widgets velotar_model velotar_files velotar_link velotar_register velotar_dialogs
  PRIVATE velotar_report Qt6::PrintSupport velotar_version velotar_options qt6keychain)

# The program's picture rendered from the SVG at build time: PNG icons for
# the desktop entry, and raw pixels of the window icon's sizes compiled in,
# so that start-up loads no image plugin.
set(VELOTAR_ICON_SIZES 16 22 24 32 48 64 128 256 CACHE INTERNAL "")
set(VELOTAR_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "")
set(VELOTAR_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/resources/velotar.svg CACHE INTERNAL "")
set(icon_pngs)
set(icon_raws)
foreach(size IN LISTS VELOTAR_ICON_SIZES)
  list(APPEND icon_pngs ${VELOTAR_ICON_DIR}/velotar-${size}.png)
  list(APPEND icon_raws ${VELOTAR_ICON_DIR}/velotar-${size}.rgba)
endforeach()
set(window_icon_raws)
foreach(size 16 32 48)
  list(APPEND window_icon_raws ${VELOTAR_ICON_DIR}/velotar-${size}.rgba)
endforeach()
add_custom_command(OUTPUT ${icon_pngs} ${icon_raws}
  COMMAND velotar-icon ${VELOTAR_ICON_SVG} ${VELOTAR_ICON_DIR} ${VELOTAR_ICON_SIZES}
  DEPENDS velotar-icon ${VELOTAR_ICON_SVG}
  COMMENT "Rendering the program's icons")
add_custom_target(velotar_icons DEPENDS ${icon_pngs} ${icon_raws})
set_source_files_properties(${icon_pngs} ${icon_raws} PROPERTIES GENERATED TRUE)
# Stored as they are: the window's start reads them, and unpacking them would
# bring in the decompressor's code for a few kilobytes of pixels.
qt_add_resources(velotar_ui velotar_icons_qrc PREFIX /velotar/icons BASE ${VELOTAR_ICON_DIR}
  FILES ${window_icon_raws} OPTIONS --no-compress)
add_dependencies(velotar_ui velotar_icons)
