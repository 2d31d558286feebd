#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and runs every test through ctest.
# BUILD_TYPE chooses the CMake build type (default RelWithDebInfo), for
# example `BUILD_TYPE=Release ./test.sh`; further arguments go to ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
export BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
echo "Build type: $BUILD_TYPE"
"$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
ctest --output-on-failure -j "$(nproc)" "$@"
