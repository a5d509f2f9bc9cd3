# The two commands of the README. Each installs what is missing, then builds through the
# CMake presets.
.PHONY: run test

run:
	scripts/install-deps run
	cmake --preset dev
	cmake --build --preset dev
	@echo "The window is not built yet: only the day-count library and its tests exist."

test:
	scripts/install-deps test
	cmake --workflow --preset dev
