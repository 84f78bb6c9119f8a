# The two commands a player or a developer needs: `make play` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_TYPE ?= Release
# WERROR=ON makes every warning an error (CI's builds, .ci/run); off for a player's build.
WERROR ?= OFF

.PHONY: cross check-cross deps configure game build play test bench assets check-maps screenshots clean sanitize-configure check-sanitize soak install demo

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) -DGRITMARCH_WERROR=$(WERROR) >/dev/null

# The game alone, and what it needs: no tests, benchmarks or tools.
game: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target gritmarch

# Everything: the game, the tools, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: game
	$(BUILD_DIR)/gritmarch

# Headless when there is no display: SDL's dummy drivers stand in for the window and sound card.
test: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; fi; \
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder.
# The first report stops the program that made it, and leaks at exit count as failures.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize-configure: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
		-DGRITMARCH_SANITIZE=ON -DGRITMARCH_WERROR=$(WERROR) >/dev/null

check-sanitize: sanitize-configure
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(SANITIZE_ENV); \
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# Level 1 played by the bot with the hero invincible, then the Sandbox with scripted input, each
# over and over for SOAK_FRAMES frames by the sanitizer build (scripts/soak.sh).
SOAK_FRAMES ?= 300000
soak: sanitize-configure
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target gritmarch
	SOAK_FRAMES=$(SOAK_FRAMES) SOAK_ROUND=4000 scripts/soak.sh $(SANITIZE_DIR)/gritmarch Level_1 autoplay
	SOAK_FRAMES=$(SOAK_FRAMES) scripts/soak.sh $(SANITIZE_DIR)/gritmarch Sandbox scripted

# Microbenchmarks and the game's --bench on every scene worth timing; figures
# into docs/performance.md.
bench: build
	@scripts/bench.sh $(BUILD_DIR) docs/performance.md

assets: build
	$(BUILD_DIR)/artgen --out content
	$(BUILD_DIR)/sfxgen --out content

# Fuzzing every file format the game reads, with libFuzzer (clang) under ASan and UBSan, in its own
# build folder. `make fuzz-NAME FUZZ_SECONDS=N` runs one target, `make fuzz` all of them in turn.
# Each is seeded from the game's content (and the real maps in SHARED_DIR); findings (crash-*,
# leak-*, timeout-*) and the grown corpus are kept in $(FUZZ_BUILD)/NAME/.
FUZZ_SECONDS ?= 60
SHARED_DIR ?= ../shared
FUZZ_BUILD ?= build-fuzz
FUZZ_TARGETS = tmx tsx scene anim sheet prefs input objects
FUZZ_SEEDS_tmx = find tests/data/maps content/Maps $(SHARED_DIR)/tmx-corpus -name '*.tmx'
FUZZ_SEEDS_tsx = find tests/data/maps content/Maps $(SHARED_DIR)/tmx-corpus -name '*.tsx'
FUZZ_SEEDS_scene = find content/Scenes content/Prefabs -name '*.json'
FUZZ_SEEDS_anim = find content/Animations -name '*.json'
FUZZ_SEEDS_sheet = find content -name '*.sheet.json'
FUZZ_SEEDS_prefs = find fuzz/seeds/prefs -type f
FUZZ_SEEDS_input = find fuzz/seeds/input -type f
FUZZ_SEEDS_objects = find tests/data/maps content/Maps -name '*.tmx'
FUZZ_DICT_tmx = fuzz/tmx.dict
FUZZ_DICT_tsx = fuzz/tmx.dict
FUZZ_DICT_scene = fuzz/json.dict
FUZZ_DICT_anim = fuzz/json.dict
FUZZ_DICT_sheet = fuzz/json.dict
FUZZ_DICT_prefs = fuzz/json.dict
FUZZ_DICT_objects = fuzz/tmx.dict

.PHONY: fuzz fuzz-build $(FUZZ_TARGETS:%=fuzz-%)
fuzz: $(FUZZ_TARGETS:%=fuzz-%)

fuzz-build:
	@scripts/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DGRITMARCH_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)

$(FUZZ_TARGETS:%=fuzz-%): fuzz-%: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/$*/corpus $(FUZZ_BUILD)/$*/seeds
	@$(FUZZ_SEEDS_$*) 2>/dev/null | while read -r f; do cp "$$f" "$(FUZZ_BUILD)/$*/seeds/$$(echo "$$f" | tr / _)"; done
	cd $(FUZZ_BUILD)/$* && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		../$*_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
		$(if $(FUZZ_DICT_$*),-dict=$(CURDIR)/$(FUZZ_DICT_$*)) -artifact_prefix=$(abspath $(FUZZ_BUILD))/$*/ \
		-print_final_stats=1 corpus seeds

# What a player sees, in build/screenshots/: menu, mission select, level 1's sections, boss, clear;
# level 2's start, middle and boss fight.
screenshots: build
	@scripts/screenshots.sh $(BUILD_DIR)

# Every map re-saved by Tiled must read the same (Debian's tiled is installed when missing).
check-maps: build
	@scripts/install-deps.sh --maps
	@scripts/check-maps.sh $(BUILD_DIR)

# The game for ARM (ARCH=arm64, or armhf for 32-bit), with Debian's cross compiler and multiarch
# libraries, in build-$(ARCH)/; check-cross runs the whole suite there under qemu-user, then replays
# recordings made by the build machine's own game and compares the dumps (scripts/check-cross.sh).
ARCH ?= arm64
CROSS_DIR = build-$(ARCH)
CROSS_ARCHES = arm64 armhf
# 64-bit ARM builds Box2D from Debian's source with the game's flags (cmake/Box2D.cmake says why);
# 32-bit ARM's Debian build computes what x86-64's does.
BOX2D_SOURCE_DIR = build-deps/box2d
CROSS_BOX2D_arm64 = $(BOX2D_SOURCE_DIR)
cross:
	@case " $(CROSS_ARCHES) " in *" $(ARCH) "*) ;; *) echo "ARCH must be one of: $(CROSS_ARCHES)" >&2; exit 2 ;; esac
	@scripts/install-deps.sh --cross $(ARCH) $(if $(CROSS_BOX2D_$(ARCH)),--box2d-source $(CROSS_BOX2D_$(ARCH)))
	@cmake -S . -B $(CROSS_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(ARCH).cmake -DGRITMARCH_WERROR=$(WERROR) \
		-DGRITMARCH_BOX2D_SOURCE=$(if $(CROSS_BOX2D_$(ARCH)),$(abspath $(CROSS_BOX2D_$(ARCH)))) >/dev/null
	@cmake --build $(CROSS_DIR) -j $(JOBS)

check-cross: cross build
	@export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; cd $(CROSS_DIR) && ctest --output-on-failure -j $(JOBS)
	@scripts/check-cross.sh $(BUILD_DIR) $(CROSS_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_BUILD) $(CROSS_ARCHES:%=build-%)

# Installs the game under PREFIX (default /usr/local); DESTDIR stages it for a package.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The main menu's demo: level 1 as the bot plays it for 45 s, recorded again (after the level changed).
demo: game
	@rm -rf $(BUILD_DIR)/demo-prefs
	$(BUILD_DIR)/gritmarch --headless --scene Level_1 --autoplay --seed 1 --frames 2700 \
		--prefs-dir $(BUILD_DIR)/demo-prefs --record content/Demo/Level_1.txt
