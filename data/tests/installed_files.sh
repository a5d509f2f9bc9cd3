# Sourced by the tests of the installed program: every file it installs, relative to the
# installation prefix, for the application id in $app_id.
installed_files=(
  bin/harusem
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man1/harusem.1.gz
  share/doc/harusem/copyright
  share/doc/harusem/changelog.gz
)
