# The README's commands, `./make run` and `./make test` (./make installs make where it is
# missing). Each target installs what is missing, then builds through the CMake presets.
.PHONY: run test package bench windows screenshots release

# ./make has installed the packages before handing over, and sets this to skip the second look.
INSTALL_DEPS = scripts/install-deps

# The optimised build, without the tests, so that running needs none of their packages.
run:
	$(INSTALL_DEPS) run
	cmake --preset release
	cmake --build --preset release
	build/release/ui/qt/harusem

# Every workflow runs, even after one has failed, so that one run shows every failure.
test_workflows = dev asan windows
test:
	$(INSTALL_DEPS) test
	@failed=; for workflow in $(test_workflows); do \
	  cmake --workflow --preset $$workflow || failed="$$failed $$workflow"; \
	done; \
	if [ -n "$$failed" ]; then echo "Failed workflows:$$failed (of $(test_workflows))"; exit 1; fi; \
	echo "Every workflow passed: $(test_workflows)"

# Builds build/release/harusem_<version>_<arch>.deb.
package:
	$(INSTALL_DEPS) package
	cmake --workflow --preset package

# Release build, then prints CountDays per call, start-up time and memory against the
# toolkit's floor, the time from a key press to the painted answer, 10 MB and 100 MB pastes
# into a box; and harusem.exe's start-up under Wine and its size against minimal Win32 windows,
# with the installer's.
bench:
	$(INSTALL_DEPS) bench
	cmake --workflow --preset bench
	cmake --preset windows && cmake --build --preset windows
	bench/run.sh build/bench

# Cross-builds the Windows program and packs it: build/windows/ui/win32/harusem.exe, the
# installer build/windows/harusem-<version>-win64.exe and the zip harusem-<version>-win64.zip.
windows:
	$(INSTALL_DEPS) windows
	cmake --workflow --preset windows-package

# The README's pictures, docs/window.png, docs/answer.png and docs/window-dark.png, from the
# optimised build under GNOME's window manager.
screenshots:
	$(INSTALL_DEPS) screenshots
	cmake --preset release
	cmake --build --preset release
	scripts/take-screenshots build/release/ui/qt/harusem docs

# The files of a release in build/dist: the .deb, the Windows installer and zip, a source
# archive of the last commit and SHA256SUMS over them, the same bytes from every run for it.
release:
	$(INSTALL_DEPS) release
	scripts/make-release build/dist
