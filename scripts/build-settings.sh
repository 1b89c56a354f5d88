# The build folders, build types and targets of the run and test commands, sourced by
# scripts/run.sh, scripts/test.sh and scripts/build-cpu-time.sh. The run command builds
# without debug information, the test command with it; each has a folder of its own, so
# that running one after the other rebuilds nothing the other built.
run_build_dir=${BUILD_DIR:-$root/build-release}
run_build_type=Release
run_targets=(tessaryn bankbuilder)
test_build_dir=${BUILD_DIR:-$root/build}
test_build_type=RelWithDebInfo
