# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS  ?= 1000
DATA       ?= $(or $(VELMARO_DATA),$(HOME)/.local/share/velmaro)
JOBS       ?= $(shell nproc)

.PHONY: setup build build-asan run test test-normal test-asan test-package bench clean install \
        package screenshots test-screenshots build-fuzz fuzz test-fuzz lint

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
build-fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMARO_FUZZ=ON -DVELMARO_TESTS=OFF \
	  >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

run: build
	@mkdir -p -m 700 "$(DATA)"
	$(BUILD)/velmaro --data-dir "$(DATA)"

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The Debian package, unpacked into a temporary directory and checked there.
test-package: package
	scripts/test_package.sh $(BUILD)

# The README's pictures must still show the program as it is.
test-screenshots: build
	scripts/screenshots.sh --check $(BUILD) docs/screenshots

# Every fuzz target for FUZZ_SECONDS, going on from what earlier runs found.
fuzz: build-fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) --time $(FUZZ_SECONDS)

# Every fuzz target for FUZZ_RUNS inputs from its seeds with a fixed seed, so a CI run repeats.
test-fuzz: build-fuzz
	FUZZ_SEED=1 scripts/fuzz.sh $(FUZZ_BUILD) --runs $(FUZZ_RUNS)

lint: build
	scripts/lint.sh $(BUILD)

test: test-normal test-asan test-package test-screenshots test-fuzz lint

bench: build
	scripts/bench.sh $(BUILD)
	scripts/journal_find_bench.sh $(BUILD)
	scripts/startup_bench.sh $(BUILD)

install: build
	cmake --install $(BUILD)

package: build
	cmake --build $(BUILD) --target package

# The README's pictures, taken from the headless program.
screenshots: build
	scripts/screenshots.sh $(BUILD) docs/screenshots

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
