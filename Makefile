# The two commands a player or a developer needs: `make play` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_TYPE ?= Release

.PHONY: deps configure build play test bench assets fuzz check-maps screenshots clean install demo

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	$(BUILD_DIR)/gritmarch

# Headless when there is no display: SDL's dummy drivers stand in for the window and sound card.
test: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; fi; \
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Microbenchmarks and the game's --bench on every scene worth timing; figures into docs/performance.md.
bench: build
	@scripts/bench.sh $(BUILD_DIR) docs/performance.md

assets: build
	$(BUILD_DIR)/artgen --out content
	$(BUILD_DIR)/sfxgen --out content

# Fuzzing the map reader with libFuzzer for FUZZ_SECONDS, seeded with the test and corpus maps.
# Findings (crash-*, leak-*, timeout-*) are written to $(BUILD_DIR)/fuzz/.
FUZZ_SECONDS ?= 60
SHARED_DIR ?= ../shared
FUZZ_DIR = $(abspath $(BUILD_DIR))/fuzz
FUZZ_SOURCES = fuzz/tmx_fuzz.cpp map/TMXAttributes.cpp map/TMXImage.cpp map/TMXMap.cpp map/TMXObj.cpp \
	map/TMXObjGroup.cpp map/TMXTileData.cpp map/TMXTileSet.cpp engine/util/Base64.cpp engine/util/Compression.cpp \
	engine/resources/ContentRoot.cpp engine/core/Log.cpp

fuzz:
	@scripts/install-deps.sh --fuzz
	@mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/seeds
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address -I. $$(pkg-config --cflags SDL2_image) \
		-DGRITMARCH_SOURCE_DIR='"$(CURDIR)"' $(FUZZ_SOURCES) -o $(FUZZ_DIR)/tmx_fuzz \
		-lpugixml $$(pkg-config --libs zlib libzstd SDL2_image)
	@find tests/data/maps $(SHARED_DIR)/tmx-corpus -name '*.tmx' -exec cp {} $(FUZZ_DIR)/seeds/ \; 2>/dev/null || true
	cd $(FUZZ_DIR) && ./tmx_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
		-dict=$(CURDIR)/fuzz/tmx.dict -artifact_prefix=$(FUZZ_DIR)/ corpus seeds

# What a player sees, in build/screenshots/: menu, mission select, level 1's sections, boss, clear.
screenshots: build
	@scripts/screenshots.sh $(BUILD_DIR)

# Every map re-saved by Tiled must read the same (Debian's tiled is installed when missing).
check-maps: build
	@scripts/install-deps.sh --maps
	@scripts/check-maps.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)

# Installs the game under PREFIX (default /usr/local); DESTDIR stages it for a package.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The main menu's demo: level 1 as the bot plays it for 45 s, recorded again (after the level changed).
demo: build
	@rm -rf $(BUILD_DIR)/demo-prefs
	$(BUILD_DIR)/gritmarch --headless --scene Level_1 --autoplay --seed 1 --frames 2700 \
		--prefs-dir $(BUILD_DIR)/demo-prefs --record content/Demo/Level_1.txt
