# Front door: `make play` builds and opens the game, `make test` builds and passes every test.
# Both install what is missing first (Debian packages, through scripts/install-deps).

JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test test-asan build build-asan bench fuzz format deps clean soak soak-asan balance

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	build/release/striker $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# Benchmarks and tools run in a scratch home and temporary folder of their own
# (scripts/in-scratch), removed when they end, however they end.
IN_SCRATCH = scripts/in-scratch

# The built-in player plays on headless and is watched for crashes, stalls, errors and memory.
SOAK_PLAYS ?= 1000
soak: build
	$(IN_SCRATCH) build/release/soak --plays $(SOAK_PLAYS)

soak-asan: build-asan
	ALSOFT_DRIVERS=null $(IN_SCRATCH) build/asan/soak --plays $(SOAK_PLAYS)

# The balance report: BALANCE_OUT names the folder for the table and the chart.
BALANCE_OUT ?=
balance: build
	@test -n "$(BALANCE_OUT)" || { echo "make balance BALANCE_OUT=folder"; exit 2; }
	$(IN_SCRATCH) build/release/balance --out $(BALANCE_OUT) $(BALANCE_ARGS)

bench: build
	@for b in build/release/bench_*; do echo "== $$b"; $(IN_SCRATCH) $$b --benchmark_min_time=0.2; done

fuzz: deps
	@scripts/fuzz-smoke

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
