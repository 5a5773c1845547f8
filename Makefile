# Front door: `make run` and `make test` install what is missing, build and run.
BUILD_DIR ?= out/release
FUZZ_DIR  ?= out/fuzz
SANITIZE_DIR ?= out/sanitize
TSAN_DIR  ?= out/tsan
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# ON: full debug information in the release tree; CI builds with OFF (line tables stay in the
# sanitizer tree, where reports need them).
DEBUG_INFO ?= ON
# ON: precompiled headers in the Clang trees (sanitizers), for builds that no compiler cache serves
# (cmake/RavolinTargets.cmake says why).
PCH ?= OFF
# Tests at once. Most of a test's time goes in waiting (window tests for the X server and their
# event loops, others for their loopback servers and child processes), so two a core finish sooner
# than one.
TEST_JOBS ?= $(shell echo $$(( 2 * $(JOBS) )))
# 0: every test is its own CTest test (one process each); N: each test program runs as N shards,
# which CI uses because starting a process costs more than most tests.
TEST_SHARDS ?= 0

# One compiler cache for every checkout: paths under the checkout are hashed relative to it and the
# working folder is not hashed, so a build in another clone reuses these objects. Set here, over
# the user's own ccache settings.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps configure build run test test-stress build-sanitize test-sanitize build-tsan test-tsan bench \
	fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRV_DEBUG_INFO=$(DEBUG_INFO) \
		-DRV_TEST_SHARDS=$(TEST_SHARDS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# With a display, the bundled sample project opens in the main frame; without one (a build server,
# CI) it is built headless. Either way it runs from a copy under out/, so nothing lands in the
# source tree.
SAMPLE_DIR ?= $(BUILD_DIR)/sample
run: build
	rm -rf "$(SAMPLE_DIR)" && mkdir -p "$(SAMPLE_DIR)"
	cp -r "data/Samples/Sample Product/." "$(SAMPLE_DIR)/"
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  echo "Display found: opening the sample project in the main frame."; \
	  $(BUILD_DIR)/app/ravolin "$(SAMPLE_DIR)/Sample Product.rv2"; \
	else \
	  echo "No display: building the sample project headless."; \
	  $(BUILD_DIR)/app/ravolin /BUILD "$(SAMPLE_DIR)/Sample Product.rv2" /STDOUT /LOG:"$(SAMPLE_DIR)/build.log" && \
	  echo "Sample build outputs: $(SAMPLE_DIR) (log: $(SAMPLE_DIR)/build.log)"; \
	fi

test: build
	ctest --test-dir $(BUILD_DIR) --no-tests=error --output-on-failure -j $(TEST_JOBS)

# The window programs and the tests that start loopback servers, STRESS_RUNS times with one test a
# core while a CPU hog keeps every core busy (scripts/test-stress.sh); it stops at the first failure.
STRESS_RUNS ?= 5
test-stress: build
	bash scripts/test-stress.sh $(BUILD_DIR) $(STRESS_RUNS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build tree.
# The windows are not built there: GTK and its libraries keep memory to the end of the process, so
# their tests cannot run under LeakSanitizer.
# SANITIZE_CMAKE_ARGS adds options: CI adds -DRV_FUZZ=ON so the fuzz targets share this build.
SANITIZE_CMAKE_ARGS ?=
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:suppressions=$(CURDIR)/tests/sanitize/asan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRV_SANITIZE=ON -DRV_BUILD_BENCH=OFF -DRV_BUILD_UI=OFF -DRV_DEBUG_INFO=OFF \
		-DRV_TEST_SHARDS=$(TEST_SHARDS) -DRV_PCH=$(PCH) $(SANITIZE_CMAKE_ARGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --no-tests=error --output-on-failure -j $(TEST_JOBS) -LE '^ui$$'

# The test programs that start threads, under ThreadSanitizer, in their own build tree (no
# fuzzers, no benchmarks). The suppressions name third-party frames only. Of the windows, the
# programs of the version-1.0 import run there too (not their window sweeps), on a virtual display,
# with the toolkit's libraries' own reports suppressed (tests/sanitize/tsan_gtk.supp, which their
# tests read themselves): its dialog, and imports whose steps run on a worker while the windows show
# the open project, thirty in a row through the main frame's open and through the command line. The
# tree is configured with the windows so that these programs can be built, and only the programs
# named are. One run takes them all, so that the long window tests share the cores with the rest.
TSAN_TESTS = rv_foundation_tests rv_project_tests rv_builder_tests rv_shell_tests rv_settings_tests \
	rv_import_v1_tests rv_v1_fixture_tool
TSAN_UI_TESTS = rv_import_v1_ui_tests rv_app_ui_tests
TSAN_LABELS = foundation project builder shell settings import_v1 $(TSAN_UI_TESTS)
TSAN_ENV = TSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/tsan.supp:halt_on_error=1:second_deadlock_stack=1
empty :=
space := $(empty) $(empty)
build-tsan: deps
	CC=clang CXX=clang++ cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRV_TSAN=ON -DRV_BUILD_BENCH=OFF -DRV_BUILD_UI=ON -DRV_FUZZ=OFF -DRV_DEBUG_INFO=OFF \
		-DRV_TEST_SHARDS=$(TEST_SHARDS) -DRV_PCH=$(PCH)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target $(TSAN_TESTS) $(TSAN_UI_TESTS)

# Each label must still name tests: a renamed label would otherwise drop its programs in silence.
test-tsan: build-tsan
	@for label in $(TSAN_LABELS); do \
	  ctest --test-dir $(TSAN_DIR) -N -L "^$$label$$" | grep -q "Total Tests: [1-9]" || \
	    { echo "No test is labelled $$label in $(TSAN_DIR)."; exit 1; }; \
	done
	$(TSAN_ENV) ctest --test-dir $(TSAN_DIR) --no-tests=error --output-on-failure -j $(TEST_JOBS) \
		-L '^($(subst $(space),|,$(TSAN_LABELS)))$$' -E '/sweep[0-9]+$$'

# bench_ui_* time windows and need a display: without one they say so and are skipped;
# BENCH_XVFB=1 runs each on a virtual display of its own (scripts/with-x-server.sh), where each starts openbox, as
# users run under a window manager. BENCH_SMOKE=1 runs every benchmark once, as CI does to prove that
# each still builds and runs: every timed loop runs once and the figures mean nothing.
BENCH_XVFB ?= 0
BENCH_SMOKE ?= 0
bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@set -e; export RV_BENCH_SMOKE=$(BENCH_SMOKE); \
	if [ "$(BENCH_SMOKE)" != 0 ]; then export BENCHMARK_MIN_TIME=0; fi; \
	for b in $(BUILD_DIR)/bench/bench_*; do \
	  case "$(BENCH_XVFB):$${b##*/}" in \
	    *.paths) ;; \
	    1:bench_ui_*) echo "== $${b##*/}"; scripts/with-x-server.sh 1280x1024x24 $$b ;; \
	    *) echo "== $${b##*/}"; $$b ;; \
	  esac; \
	done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRV_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf out
