# The front door: `make run` plays the game and `make test` tests it. CMake does the building.

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests tools -name '*.cpp' -o -name '*.h')
CTEST = ctest --output-on-failure --no-tests=error --timeout 600 -j$(JOBS)

.PHONY: build run test sanitize tsan lint format bench kill-soak fuzz fuzz-save tour packages clean

build: build/build.ninja | packages
	@cmake --build build -j$(JOBS) $(if $(TARGET),--target $(TARGET))

run: TARGET = glyph-tumble
run: build
	@build/bin/glyph-tumble $(ARGS)

test: build
	@$(CTEST) --test-dir build $(if $(ONLY),-R '$(ONLY)')

# GCC 12's leak checker sometimes misjudges the thread-local storage of a loaded library, and crashes on it.
sanitize: export ASAN_OPTIONS = intercept_tls_get_addr=0
sanitize: build/sanitize/build.ninja | packages
	@cmake --build build/sanitize -j$(JOBS)
	@$(CTEST) --test-dir build/sanitize $(if $(ONLY),-R '$(ONLY)')

# Every test under the race detector. The software renderer and the synthesizer's helper library were built without it,
# and sync their own threads in ways that it cannot see, so they are told to use none. The HTTP library was built
# without it too, and tests/tsan-ignored.txt says why what it reports there is passed over.
tsan: export TSAN_OPTIONS = halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan-ignored.txt
tsan: export LP_NUM_THREADS = 0
tsan: export OMP_NUM_THREADS = 1
tsan: build/tsan/build.ninja | packages
	@cmake --build build/tsan -j$(JOBS)
	@$(CTEST) --test-dir build/tsan $(if $(ONLY),-R '$(ONLY)')

lint: | packages
	@echo $(SOURCES) | xargs -n 40 -P $(JOBS) clang-format --dry-run --Werror
	@tools/check-layers

format: | packages
	@echo $(SOURCES) | xargs -n 40 -P $(JOBS) clang-format -i

# One table of every budget and what was measured against it. It fails when one is not met.
bench: build
	@tools/bench-table

# Kills the game at 200 random moments of play, and checks that it starts again with what it had finished.
kill-soak: TARGET = glyph-drive
kill-soak: build
	@tools/kill-soak

tour: TARGET = glyph-drive glyph-server
tour: build
	@$(CTEST) --test-dir build -R 'journeys/tour/$(ONLY)'
	@echo "The pictures are in build/tour."

# Starts from turns that the tests play, and keeps what it learns in build/fuzz/corpus.
FUZZ_SECONDS ?= 600
fuzz: TARGET = rules-tests
fuzz: build build/fuzz/build.ninja
	@cmake --build build/fuzz -j$(JOBS) --target glyph-fuzz word-list
	@GLYPH_CORPUS=build/fuzz/corpus build/bin/rules-tests --gtest_filter='*DamagedDocuments*' --gtest_brief=1 2>/dev/null
	@cd build/fuzz && bin/glyph-fuzz corpus -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -close_fd_mask=2

# The same for the cloud save, starting from the save of a player whom the tests simulate.
fuzz-save: TARGET = progress-tests
fuzz-save: build build/fuzz/build.ninja
	@cmake --build build/fuzz -j$(JOBS) --target glyph-fuzz-save
	@GLYPH_CORPUS=build/fuzz/saves build/bin/progress-tests --gtest_filter='*DamagedSaves*' --gtest_brief=1 2>/dev/null
	@cd build/fuzz && bin/glyph-fuzz-save saves -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -timeout=10 -close_fd_mask=2

packages:
	@tools/install-packages

clean:
	rm -rf build

build/build.ninja: | packages
	@cmake -S . -B build -G Ninja

build/sanitize/build.ninja: | packages
	@cmake -S . -B build/sanitize -G Ninja -DGLYPH_SANITIZE=address,undefined

build/tsan/build.ninja: | packages
	@cmake -S . -B build/tsan -G Ninja -DGLYPH_SANITIZE=thread

build/fuzz/build.ninja: | packages
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS="-Wno-unknown-warning-option -fsanitize-ignorelist=$(CURDIR)/tests/fuzz/ignored.txt" \
		-DGLYPH_SANITIZE=address,undefined,fuzzer-no-link
