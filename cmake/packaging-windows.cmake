# `cpack` in a Windows build folder makes harusem-<version>-win64.exe, an NSIS installer, and
# harusem-<version>-win64.zip, the bare program for those who do not install.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME harusem)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${HARUSEM_PUBLISHER}")
set(CPACK_HARUSEM_COPYRIGHT "${HARUSEM_COPYRIGHT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "태어난 날부터 오늘이 며칠째인지 세어 주는 프로그램")
# The zip holds harusem.exe itself, with no folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# %LOCALAPPDATA%\Programs\하루셈 for the user alone, or Program Files\하루셈 for everyone, with the
# Start-menu shortcuts 하루셈 and 하루셈 제거 and the entry 하루셈 1.00 in the list of installed
# programs, from which the uninstaller removes it all. The script is the installer's own
# (windows-installer/NSIS.template.in), Korean throughout.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/windows-installer")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "하루셈")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY harusem)
set(CPACK_NSIS_PACKAGE_NAME "하루셈")
set(CPACK_NSIS_DISPLAY_NAME "하루셈")
set(CPACK_NSIS_BRANDING_TEXT "하루셈 ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME harusem.exe)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_HARUSEM_WINDOW_CLASS "${HARUSEM_WINDOW_CLASS}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_BINARY_DIR}/ui/win32/harusem.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_BINARY_DIR}/ui/win32/harusem.ico")

include(CPack)
