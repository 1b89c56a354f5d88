#!/usr/bin/env bash
# The Debian package from end to end, without touching the system: cpack builds the .deb
# into a scratch folder, dpkg-deb unpacks it into a scratch root, and Corvanti is started
# there through its installed launcher the way the applications menu starts it, under the
# offscreen platform and with the start-up probe that ends the program once its main
# window is up. Then the user's working folder is checked, and checked again after a
# second start that must keep the user's state.
#
# Usage: test_package.sh <build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
passes=0
check() { # check <what> <command...>
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        failures=$((failures + 1))
        echo "FAIL: $what" >&2
    fi
}
fatal() {
    echo "FAIL: $*" >&2
    exit 1
}

exam_tables=(IIS_Exam1 IIS_Exam2 IIS_Exam3 IIS_Exam11 IIS_Exam22 IIS_Exam33)
questions_per_exam=71

# --- Build the package --------------------------------------------------------------------
# With the project's package settings, but from the tree as built, like every other test:
# cpack's own route would first bring the whole tree up to date (its preinstall step),
# tests and benchmarks included, while other tests run. The package goes to the scratch
# folder, so none is left in the build folder.
cat >"$scratch/CPackTestConfig.cmake" <<CONFIG
include("$build/CPackConfig.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS "$build/cmake_install.cmake")
set(CPACK_INSTALL_PREFIX "\${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CMAKE_INSTALL_DO_STRIP "\${CPACK_STRIP_FILES}")
CONFIG
if ! cpack -G DEB --config "$scratch/CPackTestConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fatal "cpack could not build the package (is the tree built?)"
fi
shopt -s nullglob
debs=("$scratch"/out/corvanti_*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fatal "expected one corvanti_*.deb, found ${#debs[@]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# --- Control fields -----------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
# Package names of the Depends line, alternatives included, without versions.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' -e '/^$/d' | sort -u)
depends_on() { grep -qx -- "$1" <<<"$depends_names"; }

check "package name is corvanti" test "$(field Package)" = corvanti
check "architecture is the build machine's" test "$(field Architecture)" = "$(dpkg --print-architecture)"
version=$(sed -n 's/^project(Corvanti VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
check "version is the project's ($version)" test "$(field Version)" = "$version"
check "section is education" test "$(field Section)" = education
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
    libsqlite3-0 libc6 libstdc++6; do
    check "depends on $package" depends_on "$package"
done

# --- Unpack into a scratch root -----------------------------------------------------------
root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
data=$usr/share/tessaryn

check "bin holds exactly the program and its launcher" \
    test "$(find "$usr/bin" -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ')" = "corvanti tessaryn "
check "program is executable" test -x "$usr/bin/tessaryn"
check "launcher is executable" test -x "$usr/bin/corvanti"
check "template bank installed" test -s "$data/kortane09.mdb"
check "exhibits installed as shipped" diff -r "$source/content/exhibits" "$data/exhibits"
check "templates are not writable by others" \
    test -z "$(find "$data" -type f -perm /022 -print -quit)"
((failures == 0)) || fatal "the package lacks what the rest of the test needs"

# Every library the program links must come from a package the control file names.
needed_packages_covered() {
    local ok=0 soname path package sonames
    sonames=$(objdump -p "$usr/bin/tessaryn" | awk '$1 == "NEEDED" { print $2 }')
    [[ -n "$sonames" ]] || return 1
    while read -r soname; do
        path=$(ldd "$usr/bin/tessaryn" | awk -v lib="$soname" '$1 == lib { print $3 }')
        if [[ -z "$path" ]]; then
            echo "  $soname: not found on this machine" >&2
            ok=1
            continue
        fi
        # dpkg knows a library under the path its package ships it at; with merged /usr that
        # may be the /lib or the /usr/lib spelling of the path the loader found.
        package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null ||
            dpkg -S "/usr$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
        package=${package%%:*}
        if [[ -z "$package" ]] || ! depends_on "$package"; then
            echo "  $soname ($path) comes from '${package:-no package}', which Depends lacks" >&2
            ok=1
        fi
    done <<<"$sonames"
    return $ok
}
check "Depends covers every library the program links" needed_packages_covered

# apt resolves the Depends line against this machine: every name must be a real package.
if command -v apt-get >/dev/null; then
    apt_resolves() {
        apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
            { cat "$scratch/apt.log" >&2 && return 1; }
    }
    check "apt can install the package here" apt_resolves
fi

# --- Menu entry and icon ------------------------------------------------------------------
desktop_file=$usr/share/applications/tessaryn.desktop
entry() { sed -n "s/^$1=//p" "$desktop_file" | head -n1; }
check "menu entry installed" test -f "$desktop_file"
check "menu entry is named Corvanti" test "$(entry Name)" = Corvanti
check "menu entry is in Education" grep -qx 'Categories=\(.*;\)\?Education;.*' "$desktop_file"
exec_command=$(entry Exec)
exec_command=${exec_command%% *}
check "menu entry starts the launcher" test "$exec_command" = corvanti
icon=$(entry Icon)
check "menu entry icon is in the hicolor theme" \
    test -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg"
if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate accepts the menu entry" desktop-file-validate "$desktop_file"
else
    echo "note: desktop-file-validate not found (package desktop-file-utils); not run"
fi

# --- The launcher alone, with a stand-in program ------------------------------------------
# A copy of the tree whose tessaryn only records where and how it was started, reached
# through a symbolic link as from a folder on PATH.
stub_root=$scratch/stub-root
cp -a "$root" "$stub_root"
cat >"$stub_root/usr/bin/tessaryn" <<'STUB'
#!/bin/sh
{ pwd -P; printf '%s\n' "$@"; } >"$STUB_RECORD"
STUB
mkdir -p "$scratch/on-path"
ln -s "$stub_root/usr/bin/corvanti" "$scratch/on-path/corvanti"
export STUB_RECORD=$scratch/stub-record

mkdir -p "$scratch/stub-home"
env HOME="$scratch/stub-home" XDG_DATA_HOME="$scratch/stub-data" \
    "$scratch/on-path/corvanti" --first "two words"
expected_record=$(printf '%s\n' "$(cd "$scratch/stub-data/corvanti" && pwd -P)" --first "two words")
check "launcher starts the program in \$XDG_DATA_HOME/corvanti with its arguments" \
    test "$(cat "$STUB_RECORD")" = "$expected_record"

rm -f "$STUB_RECORD"
env -u XDG_DATA_HOME HOME="$scratch/stub-home" "$scratch/on-path/corvanti"
check "without XDG_DATA_HOME the folder is ~/.local/share/corvanti" \
    test "$(head -n1 "$STUB_RECORD")" = "$(cd "$scratch/stub-home/.local/share/corvanti" && pwd -P)"

rm -f "$STUB_RECORD"
(cd "$scratch" && env HOME="$scratch/stub-home" XDG_DATA_HOME=relative "$scratch/on-path/corvanti")
check "a relative XDG_DATA_HOME is ignored" \
    test "$(head -n1 "$STUB_RECORD")" = "$(cd "$scratch/stub-home/.local/share/corvanti" && pwd -P)"
check "no folder was made under the relative XDG_DATA_HOME" test ! -e "$scratch/relative"

rm -f "$STUB_RECORD" "$stub_root/usr/share/tessaryn/kortane09.mdb"
status=0
env HOME="$scratch/stub-home" XDG_DATA_HOME="$scratch/no-template" \
    "$scratch/on-path/corvanti" 2>"$scratch/launcher.err" || status=$?
check "without the template bank the launcher fails" test "$status" -ne 0
check "... saying which file is missing" grep -q 'kortane09.mdb is missing' "$scratch/launcher.err"
check "... and starts nothing" test ! -e "$STUB_RECORD"
check "... and makes no folder" test ! -e "$scratch/no-template"

# --- The installed program through the installed launcher ---------------------------------
home=$scratch/home
xdg_data=$scratch/data
work=$xdg_data/corvanti
mkdir -p "$home"
start_corvanti() { # start_corvanti <seconds allowed> [extra environment...]
    local seconds=$1
    shift
    env HOME="$home" XDG_DATA_HOME="$xdg_data" QT_QPA_PLATFORM=offscreen "$@" \
        timeout "$seconds" "$usr/bin/corvanti" >"$scratch/run.log" 2>&1
}
started_and_quit() {
    local status=0
    start_corvanti 60 CORVANTI_QUIT_WHEN_SHOWN=1 || status=$?
    ((status == 0)) || { echo "  exit status $status" >&2 && cat "$scratch/run.log" >&2; }
    return $status
}
sql() { sqlite3 -batch -noheader "$work/kortane09.mdb" "$1"; }
owner_can_write() { (($(stat -c '0%a' "$1") & 0200)); }

check "first start shows the main window and ends cleanly" started_and_quit
check "user folder created" test -d "$work"
check "user bank is the shipped template" cmp -s "$data/kortane09.mdb" "$work/kortane09.mdb"
check "user bank is writable by its owner" owner_can_write "$work/kortane09.mdb"
check "user bank passes SQLite's integrity check" test "$(sql 'PRAGMA integrity_check')" = ok
for table in "${exam_tables[@]}"; do
    check "$table holds $questions_per_exam questions" \
        test "$(sql "SELECT COUNT(*) FROM $table")" = "$questions_per_exam"
done
check "user exhibits are the shipped ones" diff -r "$source/content/exhibits" "$work/exhibits"
every_exhibit_found() {
    local missing=0 path paths
    paths=$(sql "SELECT DISTINCT diagram1 FROM (SELECT diagram1 FROM IIS_Exam1 UNION
                 SELECT diagram1 FROM IIS_Exam2 UNION SELECT diagram1 FROM IIS_Exam3)
                 WHERE diagram1 <> ''")
    [[ -n "$paths" ]] || { echo "  the bank names no exhibit" >&2 && return 1; }
    while IFS= read -r path; do
        [[ -f "$work/$path" ]] || { echo "  missing exhibit $path" >&2 && missing=1; }
    done <<<"$paths"
    return $missing
}
check "every exhibit the bank names is in the user folder" every_exhibit_found
check "no partial copies left behind" test -z "$(find "$work" -name '*.partial.*' -print -quit)"

# The user's state: a mark in the answer sheet, a replaced picture and a lost one. A second
# start keeps the first two and brings back the last.
first_id=$(sql 'SELECT MIN(ID) FROM IIS_Exam1')
sql "UPDATE IIS_Exam1 SET correctanswer1 = 1, correctanswer2 = 0, correctanswer3 = 1,
     correctanswer4 = 0 WHERE ID = $first_id"
marks() { sql "SELECT correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4
               FROM IIS_Exam1 WHERE ID = $first_id"; }
exhibits=("$work"/exhibits/*.svg)
kept_exhibit=${exhibits[0]}
lost_exhibit=${exhibits[1]}
echo '<svg xmlns="http://www.w3.org/2000/svg"/>' >"$kept_exhibit"
rm "$lost_exhibit"

check "second start shows the main window and ends cleanly" started_and_quit
check "the user's mark survived the second start" test "$(marks)" = 1010
check "an existing exhibit was not replaced" grep -q '^<svg xmlns="http://www.w3.org/2000/svg"/>$' "$kept_exhibit"
check "a lost exhibit was brought back" cmp -s "$data/exhibits/$(basename "$lost_exhibit")" "$lost_exhibit"

# Without the probe the program stays open until it is ended: the probe, not a failure,
# is what ended the runs above.
status=0
start_corvanti 5 || status=$?
check "without the quit switch the program keeps running" test "$status" -eq 124

echo "$passes passed, $failures failed"
((failures == 0))
