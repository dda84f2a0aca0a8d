# Thin wrapper: `make run` sets up, builds and starts Pelagor; `make test` sets up, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

ASAN_BUILD ?= build-asan

.PHONY: setup configure build run test test-asan bench clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/pelagor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

# Under AddressSanitizer and UndefinedBehaviorSanitizer: the form layer's lifetime rules (windows freed by nested
# ticks), and the profile's reading and computation (no read past an array, no overflowing conversion).
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DPELAGOR_ASAN=ON -DPELAGOR_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tests_vcl tests_profile
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) \
		-R '^(Forms|SaturatingCast|GfsFile|ProfileComputation|ProfileRecordCheck|DecoStops|DecoTableLookup|ImmersioneTest|ProfileChartTest)\.'

bench: build
	./$(BUILD)/bench/pelagor_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
