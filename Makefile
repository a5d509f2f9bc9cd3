# The README's commands, `./make run` and `./make test` (./make installs make where it is
# missing). Each target installs what is missing, then builds through the CMake presets.
.PHONY: run test package bench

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

# Builds build/release/harusem_<version>_<arch>.deb.
package:
	scripts/install-deps package
	cmake --workflow --preset package

# Release build, then prints CountDays per call, start-up time and memory against the
# toolkit's floor, and the time from a key press to the painted answer.
bench:
	scripts/install-deps bench
	cmake --workflow --preset bench
	bench/run.sh build/bench
