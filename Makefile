# The front door: `make run` plays the game and `make test` tests it. CMake does the building.

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests tools -name '*.cpp' -o -name '*.h')
CTEST = ctest --output-on-failure --no-tests=error --timeout 600 -j$(JOBS)

.PHONY: build run test sanitize lint format bench tour packages clean

build: build/build.ninja | packages
	@cmake --build build -j$(JOBS) $(if $(TARGET),--target $(TARGET))

run: TARGET = glyph-tumble
run: build
	@build/bin/glyph-tumble $(ARGS)

test: build
	@$(CTEST) --test-dir build $(if $(ONLY),-R '$(ONLY)')

sanitize: build/sanitize/build.ninja | packages
	@cmake --build build/sanitize -j$(JOBS)
	@$(CTEST) --test-dir build/sanitize $(if $(ONLY),-R '$(ONLY)')

lint: | packages
	@echo $(SOURCES) | xargs -n 40 -P $(JOBS) clang-format --dry-run --Werror
	@tools/check-layers

format: | packages
	@echo $(SOURCES) | xargs -n 40 -P $(JOBS) clang-format -i

bench: TARGET = glyph-bench
bench: build
	@build/bin/glyph-bench $(if $(ONLY),--benchmark_filter='$(ONLY)')

tour: TARGET = glyph-drive
tour: build
	@$(CTEST) --test-dir build -R 'journeys/tour/$(ONLY)'
	@echo "The pictures are in build/tour."

packages:
	@tools/install-packages

clean:
	rm -rf build

build/build.ninja: | packages
	@cmake -S . -B build -G Ninja

build/sanitize/build.ninja: | packages
	@cmake -S . -B build/sanitize -G Ninja -DGLYPH_SANITIZE=address,undefined
