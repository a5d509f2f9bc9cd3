# `cpack` in a build folder makes harusem_<version>_<arch>.deb from what `cmake --install`
# puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harusem)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "태어난 날부터 오늘이 며칠째인지 세어 주는 프로그램")
set(CPACK_PACKAGE_DESCRIPTION
  "하루셈: 생년월일을 입력하면 오늘이 태어난 날부터 며칠째 되는 날인지 알려 줍니다.")
set(CPACK_PACKAGE_CONTACT "하루셈 개발자")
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
