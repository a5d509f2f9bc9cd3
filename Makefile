# The README's commands, `./make run` and `./make test` (./make installs make where it is
# missing). Each target installs what is missing, then builds through the CMake presets.
.PHONY: run test package bench windows release

# The optimised build, without the tests, so that running needs none of their packages.
run:
	scripts/install-deps run
	cmake --preset release
	cmake --build --preset release
	build/release/ui/qt/harusem

test:
	scripts/install-deps test
	cmake --workflow --preset dev
	cmake --workflow --preset asan
	cmake --workflow --preset windows

# Builds build/release/harusem_<version>_<arch>.deb.
package:
	scripts/install-deps package
	cmake --workflow --preset package

# Release build, then prints CountDays per call, start-up time and memory against the
# toolkit's floor, the time from a key press to the painted answer, 10 MB and 100 MB pastes
# into a box; and harusem.exe's start-up under Wine against minimal Win32 windows.
bench:
	scripts/install-deps bench
	cmake --workflow --preset bench
	cmake --preset windows && cmake --build --preset windows
	bench/run.sh build/bench

# Cross-builds the Windows program and packs it: build/windows/ui/win32/harusem.exe, the
# installer build/windows/harusem-<version>-win64.exe and the zip harusem-<version>-win64.zip.
windows:
	scripts/install-deps windows
	cmake --workflow --preset windows-package

# The files of a release in build/dist: the .deb, the Windows installer and zip, a source
# archive of the last commit and SHA256SUMS over them, the same bytes from every run for it.
release:
	scripts/install-deps release
	scripts/make-release build/dist
