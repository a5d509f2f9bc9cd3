# The two commands of the README. Each installs what is missing, then builds through the
# CMake presets.
.PHONY: run test

run:
	scripts/install-deps run
	cmake --preset dev
	cmake --build --preset dev
	build/dev/ui/harusem

test:
	scripts/install-deps test
	cmake --workflow --preset dev
