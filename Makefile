# The two commands a player or a developer needs: `make play` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_TYPE ?= Release

.PHONY: deps configure build play test bench assets fuzz clean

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

bench: build
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$b; done

assets: build
	$(BUILD_DIR)/artgen --out content
	$(BUILD_DIR)/sfxgen --out content

clean:
	rm -rf $(BUILD_DIR)
