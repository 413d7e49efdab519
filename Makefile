# The front door. `make run` builds and serves the web app; `make dist`
# writes the deployable folder; `make test` runs every test; `make` builds
# the native tree (tests, tools).
PORT ?= 8080
HOST ?= 127.0.0.1
JOBS ?= $(shell nproc)
NATIVE := build/native
ASAN := build/asan
WEB := build/web
# The deployable folder, and the same folder around the browser-test module.
DIST := build/dist
TEST_APP := $(WEB)/test-app
BENCHDIR := build/bench
# WERROR=ON makes every warning of the native build an error (.ci/run).
WERROR ?= OFF
export NODE_PATH ?= /usr/share/nodejs

.PHONY: all native deps deps-native web dist run test test-native test-asan test-e2e golden bench fuzz clean

all: native

deps:
	@tools/install-deps.sh

deps-native:
	@tools/install-deps.sh --native

native: deps-native
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=$(WERROR) >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

web: deps
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WEB) -j $(JOBS)
	node tools/dist.mjs $(WEB)/bin/korvane $(DIST)
	node tools/dist.mjs $(WEB)/bin/korvane_test $(TEST_APP)

dist: web

run: dist
	node tools/serve.mjs $(DIST) $(PORT) $(HOST)

test-native: native
	ctest --test-dir $(NATIVE) -j $(JOBS) --output-on-failure

test-asan: deps-native
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF >/dev/null
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) -j $(JOBS) --output-on-failure

test-e2e: web
	node --test --test-concurrency=4 tests/e2e/*.test.mjs

# Rewrites the expected golden results from the current build, on purpose:
# review `git diff tests/golden` before committing.
golden: native
	tools/golden.sh --update --batch $(NATIVE)/bin/korvane-batch

# Every stage runs, so one report shows every failure; any failure fails.
# Each prints one summary line; its whole output stays in build/logs/.
test:
	@failed=""; mkdir -p build/logs; rm -f build/logs/totals; \
	tools/stage.sh native $(MAKE) --no-print-directory test-native || failed="$$failed native"; \
	tools/stage.sh asan $(MAKE) --no-print-directory test-asan || failed="$$failed asan"; \
	tools/stage.sh e2e $(MAKE) --no-print-directory test-e2e || failed="$$failed e2e"; \
	awk '{ p += $$1; f += $$2 } END { printf "tests: %d passed, %d failed\n", p, f }' build/logs/totals; \
	if [ -n "$$failed" ]; then echo "make test: failed:$$failed"; exit 1; fi; \
	echo "make test: native, asan and e2e tests passed"

bench: deps
	@tools/install-deps.sh --native --bench
	cmake -S . -B $(BENCHDIR) -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON >/dev/null
	cmake --build $(BENCHDIR) -j $(JOBS)
	$(BENCHDIR)/bin/korvane_bench
	bench/batch_vs_qalc.sh $(BENCHDIR)/bin/korvane-batch
	$(MAKE) --no-print-directory web
	cmake --build $(WEB) --target korvane_speed -j $(JOBS)
	node bench/evaluation_ratio.mjs $(BENCHDIR)/bin/korvane_speed $(WEB)/bin/korvane_speed.cjs
	node bench/first_visit_bytes.mjs
	node bench/browser_latency.mjs
	node bench/slowest_in_chromium.mjs

fuzz: deps-native
	CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON -DKORVANE_BENCH=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	@for f in build/fuzz/bin/fuzz_*; do n=$$(basename $$f); mkdir -p build/fuzz/corpus/$$n; \
	  echo "== $$f"; $$f -max_total_time=$${FUZZ_SECONDS:-30} -rss_limit_mb=2048 build/fuzz/corpus/$$n \
	  $$(test -d fuzz/corpus/$$n && echo fuzz/corpus/$$n) || exit 1; done

clean:
	rm -rf build
