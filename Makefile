# The README's commands. Each installs what is missing, configures and builds into build/, then runs.
# `make play` builds the game and its windowed player only; tests and benchmarks are built by
# `make test` and `make bench`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: play test bench build game bootstrap first-build-note clean

bootstrap:
	@bash scripts/bootstrap

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

first-build-note:
	@test -x $(BUILD)/reelcraft || \
		echo "make: building the game on $(JOBS) cores; a first build takes a few minutes."

# Just the reelcraft executable and its windowed player (a module it opens for a window).
game: first-build-note bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target reelcraft

# Everything: the game, every test and the benchmarks.
build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: game
	./$(BUILD)/reelcraft play $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target reelcraft_bench
	./$(BUILD)/reelcraft_bench --benchmark_counters_tabular=true $(ARGS)

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz
