# The project's commands. Each one installs what is missing and builds what it needs.
.PHONY: run test build gallery bench soak fuzz lint setup

JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(CURDIR)/.cache/ccache

setup:
	@scripts/setup

# UNITY=1 compiles each target in batches of files (cmake/Unity.cmake): quicker from nothing, slower after an edit.
UNITY ?=
build/%/build.ninja: CMakeLists.txt CMakePresets.json | setup
	@cmake --preset $* -DCMAKE_UNITY_BUILD=$(if $(UNITY),ON,OFF) >/dev/null

# The optimised app and sandbox; the tools below build their own programs beside them.
build: setup build/release/build.ninja
	@cmake --build build/release -j$(JOBS) --target zuviva zuviva-sandbox

# Starts the sandbox and the app in a window; closing either stops both.
run: build
	@scripts/run

# All tests, under the address and undefined-behaviour sanitizers, without a display. T=regex runs some.
test: setup build/sanitize/build.ninja
	@cmake --build build/sanitize -j$(JOBS)
	@cd build/sanitize && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
		ctest -j$(JOBS) --output-on-failure $(if $(T),-R '$(T)')

# Every fuzz target for FUZZ_SECONDS each (60 by default), under the sanitizers; findings go to build/fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz: setup build/fuzz/build.ninja
	@cmake --build build/fuzz -j$(JOBS) --target zuviva-fuzzers
	@scripts/fuzz $(FUZZ_SECONDS)

# Every screen and popup, filled with believable data, as build/gallery/NAME.png.
gallery: setup build/release/build.ninja
	@cmake --build build/release -j$(JOBS) --target zuviva-gallery
	@scripts/gallery

# Speed and memory on the optimised build, a line per figure: name, value, limit; fails naming the figures that missed.
# BENCH_PHASES names some of its phases.
bench: setup build/release/build.ninja
	@cmake --build build/release -j$(JOBS) --target zuviva-bench
	@scripts/bench

# SOAK_MATCHES seeded matches (200 by default, the seeds counting up from SOAK_SEED) played through the window's input
# while the connection drops, replies lag, the app restarts and the window changes size; a failure names its seed.
# SOAK_JOKERS=1 plays every match at a joker table.
# First it replays SOAK_SEEDS, seeds that once failed: a gone object met after cuts at a round's end, a match screen
# left dead, a purchase answered while the app restarted, whose popup the old run showed over the new lobby, a joker
# whose pips a stray tap changed after it was laid, and a cut purchase answer that landed during a restart.
# SOAK_SEEDS= plays only the run's own seeds. SOAK_JOBS processes (3 by default) play side by side, each its share of
# the seeds with a sandbox and files of its own; the last line sums them up.
SOAK_SEEDS ?= 68 146 169 2001 3002 5001
export SOAK_SEEDS
SOAK_JOBS ?= 3
soak: setup build/release/build.ninja
	@cmake --build build/release -j$(JOBS) --target zuviva-soak
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/zuviva-soak --jobs $(SOAK_JOBS) \
		$(if $(SOAK_MATCHES),--matches $(SOAK_MATCHES)) $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# Formatting of every file, and clang-tidy on the files changed since BASE (default: where the branch left main).
lint: setup build/dev/build.ninja
	@JOBS=$(JOBS) scripts/lint $(BASE)
