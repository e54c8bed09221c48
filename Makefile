# Front door: `make play` to play, `make test` to test, `make bench` to measure.
JOBS ?= $(shell nproc)

.PHONY: play test bench soak fonts deps build-release build-debug clean format

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play: build-release
	build/release/bin/hatchling $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bin/bench_*; do echo "== $$b"; $$b; done

# The font atlases in content/fonts/ are made from the TrueType file: run after changing the font
# or the atlas settings, and commit the files it writes (docs/fonts.md).
fonts: build-release
	build/release/bin/hatchling-fonts

# 500 levels of autoplay in one run under the sanitizer build: no error, no leak, flat memory.
# A small quarantine keeps the address sanitizer's own hoard out of the memory figures.
soak: build-debug
	ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
		build/debug/bin/e2e_soak_tests --gtest_also_run_disabled_tests

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
