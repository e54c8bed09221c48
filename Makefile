# Front door: `make play` to play, `make test` to test, `make bench` to measure.
JOBS ?= $(shell nproc)

.PHONY: play test bench deps build-release build-debug clean format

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

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
