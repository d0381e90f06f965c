#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf, FreeType, libogg and libvorbis (the sounds' decoder) for the
# browser from Debian's source packages,
# once, into a prefix outside the clone; later runs reuse it. Also prepares a writable copy of
# emscripten's configuration and library cache, so that library variants it lacks build offline.
#
# Sourced by scripts/web after the packages are installed. Sets:
#   EM_CONFIG, NODE_PATH   for emcc / emcmake
#   MS_WEB_PREFIX          the prefix holding the libraries (include/, lib/, lib/cmake/)
set -euo pipefail

MS_WEB_CACHE=${MS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/merge-suits}
# Bumped whenever the way the libraries are built changes.
WEB_LIBS_RECIPE=2

source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# The same versions the native build links against: the -dev packages name their sources.
WEB_SOURCES=(
  "$(source_of libfreetype-dev)"
  "$(source_of libsdl2-dev)"
  "$(source_of libsdl2-image-dev)"
  "$(source_of libsdl2-ttf-dev)"
  "$(source_of libogg-dev)"
  "$(source_of libvorbis-dev)"
)
EMSCRIPTEN_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
JSON_VERSION=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)

# Two runs on one machine share the cache: one prepares it while any other waits for it, then
# finds it whole and reuses it. The lock is the open file below; it goes when this script is done
# with the cache, or with the process that sourced it when a step fails.
mkdir -p "$MS_WEB_CACHE"
exec {ms_web_lock}>"$MS_WEB_CACHE/lock"
if ! flock -n "$ms_web_lock"; then
  echo "web: waiting for another run preparing $MS_WEB_CACHE"
  flock "$ms_web_lock"
fi

# --- emscripten: writable configuration and cache ------------------------------------------------
EM_HOME="$MS_WEB_CACHE/emscripten-$EMSCRIPTEN_VERSION"
if [ ! -f "$EM_HOME/config" ]; then
  echo "web: preparing a writable emscripten cache in $EM_HOME"
  rm -rf "$EM_HOME"
  mkdir -p "$EM_HOME"
  # A tree of links to the packaged cache: only what emscripten adds is written here.
  cp -as /usr/share/emscripten/cache "$EM_HOME/cache"
  rm -f "$EM_HOME/cache/cache.lock"
  {
    sed -e 's|^FROZEN_CACHE *=.*|FROZEN_CACHE = False|' \
      -e "s|^NODE_JS *=.*|NODE_JS = ['$(command -v node)', '--no-experimental-fetch']|" \
      /usr/share/emscripten/.emscripten
    echo
    echo "CACHE = '$EM_HOME/cache'"
  } >"$EM_HOME/config.tmp"
  mv "$EM_HOME/config.tmp" "$EM_HOME/config"
fi
export EM_CONFIG="$EM_HOME/config"
export NODE_PATH=/usr/share/nodejs

# --- the libraries ------------------------------------------------------------------------------
key=$(printf '%s\n' "$WEB_LIBS_RECIPE" "${WEB_SOURCES[@]}" "$EMSCRIPTEN_VERSION" "$JSON_VERSION" |
  sha256sum | cut -c1-16)
MS_WEB_PREFIX="$MS_WEB_CACHE/web-prefix-$key"
export MS_WEB_PREFIX

build_web_libs() {
  echo "web: building ${WEB_SOURCES[*]} for the browser into $MS_WEB_PREFIX"
  work="$MS_WEB_CACHE/web-src-$key"
  rm -rf "$work" "$MS_WEB_PREFIX"
  mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"

  # deb-src entries of our own, made from the machine's Debian entries, in a list apt reads only here.
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk -v c="$codename" '$1 == "deb" && $3 ~ "^" c { $1 = "deb-src"; print }' "$f"
    done
  } >"$work/apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep the Debian ones, as source entries.
    awk -v c="$codename" '
      BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ "Suites:[ ]*" c && $0 ~ /Types:.*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }
    ' "$f" >>"$work/apt/debian.sources"
  done
  APT_OPTS=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt"
    -o "Debug::NoLocking=1"
  )
  # As root apt would hand the downloads to its own user, who cannot write into this folder.
  if [ "$(id -u)" -eq 0 ]; then APT_OPTS+=(-o "APT::Sandbox::User=root"); fi
  mkdir -p "$work/apt/parts"
  [ -f "$work/apt/debian.sources" ] && mv "$work/apt/debian.sources" "$work/apt/parts/debian.sources"
  apt-get "${APT_OPTS[@]}" update -q >"$work/apt-update.log" 2>&1 || {
    cat "$work/apt-update.log"
    echo "web: the source package lists could not be read" >&2
    exit 1
  }
  (
    cd "$work"
    for s in "${WEB_SOURCES[@]}"; do
      # The exact version first; a mirror that no longer has it still has the current one.
      apt-get "${APT_OPTS[@]}" source -q --download-only "$s" >>apt-source.log 2>&1 ||
        apt-get "${APT_OPTS[@]}" source -q --download-only "${s%%=*}" >>apt-source.log 2>&1 || {
        cat apt-source.log
        echo "web: the source package $s could not be fetched" >&2
        exit 1
      }
    done
    for dsc in *.dsc; do dpkg-source -q -x "$dsc" >>apt-source.log 2>&1; done
  )
  src_dir() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

  JOBS=$(nproc)
  # Installed where it stays (the libraries' CMake files name it); .complete marks a whole build.
  mkdir -p "$MS_WEB_PREFIX"

  web_cmake() {
    local name=$1 src=$2
    shift 2
    emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -Wno-dev \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$MS_WEB_PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$MS_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$JOBS" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
      tail -n 40 "$work/$name.log"
      echo "web: building $name for the browser failed (log: $work/$name.log)" >&2
      exit 1
    }
  }

  # FreeType and SDL2 side by side, then the two that need them: most of the time goes into
  # their configure checks (one emcc run each, one after another), which leave cores idle.
  # Waits for both background builds; either failing fails the whole.
  all() {
    local failed=0 pid
    for pid in "$@"; do wait "$pid" || failed=1; done
    [ "$failed" -eq 0 ] || exit 1
  }
  freetype_args=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
    -DFT_DISABLE_BROTLI=ON)
  sdl2_args=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
  # PNG through the built-in stb_image loader; no other format is used.
  sdl2_image_args=(-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF
    -DSDL2IMAGE_XV=OFF)
  sdl2_ttf_args=(-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF)
  ogg_args=(-DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF)
  # Its configure runs programs to learn the integer sizes, and the packaged emscripten's runner
  # passes node a flag Node.js 20 refuses: the sizes of wasm32 are given instead.
  for size in INT16=2 UINT16=2 U_INT16=2 INT32=4 UINT32=4 U_INT32=4 INT64=8 SHORT=2 INT=4 LONG=4 LONG_LONG=8; do
    ogg_args+=("-DHAVE_${size%=*}_SIZE=TRUE" "-D${size%=*}_SIZE=${size#*=}")
  done
  # The Ogg library just built, never the machine's.
  vorbis_args=(-DOGG_INCLUDE_DIR="$MS_WEB_PREFIX/include" -DOGG_LIBRARY="$MS_WEB_PREFIX/lib/libogg.a")
  web_cmake freetype "$(src_dir freetype)" "${freetype_args[@]}" &
  freetype=$!
  web_cmake sdl2 "$(src_dir libsdl2)" "${sdl2_args[@]}" &
  sdl2=$!
  # Ogg and Vorbis beside the others: they need nothing of them.
  (web_cmake ogg "$(src_dir libogg)" "${ogg_args[@]}" && web_cmake vorbis "$(src_dir libvorbis)" "${vorbis_args[@]}") &
  vorbis=$!
  all "$freetype" "$sdl2"
  web_cmake sdl2_image "$(src_dir libsdl2-image)" "${sdl2_image_args[@]}" &
  sdl2_image=$!
  web_cmake sdl2_ttf "$(src_dir libsdl2-ttf)" "${sdl2_ttf_args[@]}" &
  all "$sdl2_image" $! "$vorbis"

  # Its package file asks for libpng even though stb_image decodes the PNG files.
  sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$MS_WEB_PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

  # nlohmann-json is headers only: the native package's copy, found the same way.
  mkdir -p "$MS_WEB_PREFIX/include" "$MS_WEB_PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$MS_WEB_PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$MS_WEB_PREFIX/share/cmake/"

  touch "$MS_WEB_PREFIX/.complete"
  rm -rf "$work"
}

[ -f "$MS_WEB_PREFIX/.complete" ] || build_web_libs
flock -u "$ms_web_lock"
exec {ms_web_lock}>&-
