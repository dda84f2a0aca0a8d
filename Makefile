# Thin wrapper: `make run` sets up, builds and starts Pelagor; `make test` sets up, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

# The test command builds in a folder of its own, for a short build on a machine with few cores
# (docs/performance.md, Build): units compiled in batches (unity build), at -O1 without debug information (the
# program users run is -O2 -g), no benchmarks (`make bench` builds them with the program), and gold as the linker
# where there is one. The test programs read one precompiled header of GoogleTest's, Qt's and the standard
# library's headers, and run in four processes each (GoogleTest's shards) instead of one process per test.
TEST_BUILD ?= build-test
TEST_CONFIGURATION = -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DPELAGOR_UNITY=ON \
	-DPELAGOR_BENCHMARKS=OFF -DPELAGOR_TEST_SHARDS=4 -DPELAGOR_TEST_PCH=ON -DPELAGOR_GOLD=ON

ASAN_BUILD ?= build-asan

.PHONY: setup configure build run test test-build test-asan bench clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/pelagor

test-build: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja $(TEST_CONFIGURATION)
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The unit tests, then the X tests with the sanitizer run beside them at the lowest priority (scripts/run_tests.sh says why).
test: test-build
	bash scripts/run_tests.sh $(TEST_BUILD) $(JOBS) $(MAKE) test-asan

# Under AddressSanitizer and UndefinedBehaviorSanitizer, the platform layer's tests (the form layer's lifetime
# rules: windows freed by nested ticks) and the profile's (no read past an array, no overflowing conversion).
# Line tables (-g1) are all the sanitizers' reports need to name a file and line. The profile tests of the report
# tool run in the test build only: the tool is the whole program, which this build leaves out.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DPELAGOR_ASAN=ON -DPELAGOR_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPELAGOR_UNITY=ON -DPELAGOR_TEST_SHARDS=4 -DPELAGOR_TEST_PCH=ON -DPELAGOR_GOLD=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tests_vcl tests_profile
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -R '^tests_(vcl|profile)\.'

bench: build
	./$(BUILD)/bench/pelagor_bench

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD)
