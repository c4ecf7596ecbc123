# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
SETUP_STAMP := build/.setup-done

.PHONY: all run test test-release test-asan format format-check bench bench-full-farm bench-long-play clean setup build sounds-preview art-sheet texts-sheet
.PHONY: server run-server load-test-server
.PHONY: fuzz fuzz-short kill-trial shapes-sheet shapes-report

all: build

# Set-up runs once per checkout, and again when the set-up script or the font pin changes.
$(SETUP_STAMP): scripts/setup.sh package.json package-lock.json
	bash scripts/setup.sh
	@mkdir -p build && touch $@

setup: $(SETUP_STAMP)

build/release/build.ninja: $(SETUP_STAMP) CMakePresets.json
	cmake --preset release

build: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/farm $(ARGS)

# The game's backup and news server; `make run-server` serves the game's default address,
# http://127.0.0.1:8417/, with its database in the build folder.
server: build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target farm-server

run-server: server
	./build/release/server/farm-server --address 127.0.0.1 --port 8417 \
		--database build/release/farm-backups.sqlite $(ARGS)

# 50 clients x 10,000 mixed requests against each storage engine on loopback, then a SIGKILL
# of the server during uploads; reports p50/p99 and lost backups. Not part of `make test`.
load-test-server: build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target farm-server farm-server-load
	./build/release/server/loadtest/farm-server-load --server build/release/server/farm-server $(ARGS)

test-release: build
	ctest --preset release -j $(JOBS)

build/asan/build.ninja: $(SETUP_STAMP) CMakePresets.json
	cmake --preset asan

# The unit tests and a scripted headless run of the program again under address and
# undefined-behaviour sanitizers, reusing the pictures and sounds the release build generated.
test-asan: build build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS) --target unit_tests farm
	ctest --preset asan -j $(JOBS)

# Every C++ file as .clang-format lays it out; `make format` rewrites them.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h')

format-check: $(SETUP_STAMP)
	@echo "clang-format: checking $(words $(CXX_FILES)) files"
	@clang-format --dry-run --Werror $(CXX_FILES)

format: $(SETUP_STAMP)
	clang-format -i $(CXX_FILES)

test: format-check test-release test-asan fuzz-short

# Every fuzz target under libFuzzer with address and undefined-behaviour sanitizers, in a clang
# build of its own, each for FUZZ_SECONDS; new inputs go to build/fuzz/corpus/<target>, the
# seeds are tests/fuzz/corpus/<target>. A crash stops with the input saved. FUZZ_RUNS bounds
# the inputs instead (`make fuzz FUZZ_RUNS=1000000 FUZZ_SECONDS=86400`).
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= -1
build/fuzz/build.ninja: $(SETUP_STAMP)
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARM_FUZZ=ON

fuzz: build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@for t in build/fuzz/tests/fuzz/fuzz_*; do \
		name=$${t##*/fuzz_}; mkdir -p build/fuzz/corpus/$$name; echo "== $$t"; \
		$$t -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
			-artifact_prefix=build/fuzz/ build/fuzz/corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

# The pass CI makes.
fuzz-short:
	$(MAKE) fuzz FUZZ_SECONDS=20

# A game saving a growing farm, then the real program playing a saved farm, each killed 1,000
# times at random moments; the test run kills them 25 and 30 times.
kill-trial: build
	cmake --build --preset release -j $(JOBS) --target save_kill_trial program_kill_trial
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/release/tests/killtrial/save_kill_trial --kills 1000
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/release/tests/killtrial/program_kill_trial \
		--farm ./build/release/farm --tutorial tests/e2e/tutorial_path.script \
		--tutorial tests/e2e/tutorial_yes.script --kills 1000

bench: build
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b || exit 1; done

# The full farm alone, each figure printed beside its goal.
bench-full-farm: build
	cmake --build --preset release -j $(JOBS) --target bench_full_farm
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/bench/bench_full_farm

# The first game played at 16:9, 4:3, 3:2, 19.5:9 and 1:1, one labelled sheet of every stage's
# screenshot per shape in build/release/shapes-sheet/.
shapes-sheet: build
	cmake --build --preset release -j $(JOBS) --target shapes_sheet

# The layout check at every shape, its findings printed rather than failed on.
shapes-report: build
	cmake --build --preset release -j $(JOBS) --target screen_shapes_report

# A week of scripted play with the release program: its wall time and peak memory.
bench-long-play: build
	cmake --build --preset release -j $(JOBS) --target bench_long_play farm save_plain_text
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/bench/bench_long_play

# Contact sheets of every picture, and every sound as WAV, for review.
art-sheet: build
	cmake --build --preset release -j $(JOBS) --target art_sheet ui_art_sheet

texts-sheet: build
	mkdir -p build/release/texts-sheet
	./build/release/tools/glyphenc/glyphenc --contact-sheet build/release/texts-sheet/sheet.png

sounds-preview: build
	cmake --build --preset release -j $(JOBS) --target sounds_preview

clean:
	rm -rf build
