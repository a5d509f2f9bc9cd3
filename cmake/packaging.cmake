# `cpack` in a build folder makes harusem_<version>_<arch>.deb from what `cmake --install`
# puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harusem)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "태어난 날부터 오늘이 며칠째인지 세어 주는 프로그램")
# Lines are kept short, as package managers show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "하루셈 (harusem): 생년월일을 년, 월, 일 세 칸에 입력하고 “구하기”를 누르면,"
  "오늘 날짜와 함께 오늘이 태어난 날부터 며칠째 되는 날인지 알려 줍니다."
  "태어난 날이 1일째입니다."
  ""
  "A small desktop tool with a Korean interface: type a date of birth as"
  "year, month and day, press “구하기”, and it tells on which day of your"
  "life today falls, the day of birth itself being day 1.")
# The same contact as in the package's changelog and copyright file.
set(CPACK_PACKAGE_CONTACT "하루셈 개발자 <harusem@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies come from dpkg-shlibdeps: the X11 platform plugin that Qt loads at run time
# is part of libqt6gui6, which the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a font that has Hangul every label, the button and the answer are empty boxes, and
# no library dependency brings one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-nanum | fonts-unfonts-core | fonts-baekmuk")
# The icon engine that reads the icon themes' SVG icons, for the message boxes' icons: Debian 13
# has it in qt6-svg-plugins, Debian 12 in libqt6svg6.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-svg-plugins | libqt6svg6")

include(CPack)
