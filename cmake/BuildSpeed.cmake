# What keeps a cold build short: the libraries compile in batches of sources (a unity
# build), and each group of targets that shares its compile flags shares one precompiled
# header of the Qt and standard headers it uses most. scripts/build-cpu-time.sh measures
# what a cold build costs.
#
#   CORVANTI_UNITY_BUILD          batch the libraries' sources (default ON)
#   CORVANTI_UNITY_BATCH_SIZE     sources per batch (default 8)
#   CORVANTI_PRECOMPILED_HEADERS  precompiled headers (default ON)
#   CORVANTI_GOLD_LINKER          link with GNU gold (default ON)
#
# A batch is one translation unit: names at file scope (anonymous namespaces, statics,
# macros) must not clash between the sources of one library: rename, or move the helper to
# where it belongs. A source that cannot share a batch all the same gets the source property
# SKIP_UNITY_BUILD_INCLUSION, with the reason beside it.
option(CORVANTI_UNITY_BUILD "Compile the libraries' sources in batches" ON)
set(CORVANTI_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")
option(CORVANTI_PRECOMPILED_HEADERS "Precompile the Qt and standard headers" ON)
option(CORVANTI_GOLD_LINKER "Link with GNU gold (binutils) rather than the default ld" ON)

# Every test program links the libraries with their debug information; GNU gold does that in
# about half the default linker's CPU time.
if(CORVANTI_GOLD_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold CORVANTI_HAVE_GOLD)
  if(CORVANTI_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# ccache caches a compile that uses a precompiled header only with these sloppiness
# settings; they are passed here so that the developers' own ccache configuration stays
# as it is. The header is made just before the sources that use it, hence the mtime and
# ctime ones.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
endif()

# The headers nearly every source of a group includes. Only headers that change when Qt or
# the compiler changes belong here: a header of ours would rebuild everything on each edit.
set(CORVANTI_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional>
                     <set> <string> <utility> <vector>)
set(CORVANTI_PCH_CORE ${CORVANTI_PCH_STD} <QByteArray> <QDateTime> <QFileInfo> <QList>
                      <QObject> <QString> <QStringList> <QVariant>)
set(CORVANTI_PCH_WIDGETS ${CORVANTI_PCH_CORE} <QApplication> <QCheckBox> <QGridLayout>
                         <QHBoxLayout> <QKeyEvent> <QLabel> <QPainter> <QPlainTextEdit>
                         <QPointer> <QPushButton> <QRadioButton> <QVBoxLayout> <QWidget>)
set(CORVANTI_PCH_TESTS ${CORVANTI_PCH_WIDGETS} <QDir> <QFile> <QTemporaryDir> <QTest>
                       <gtest/gtest.h>)
set(CORVANTI_PCH_BENCH ${CORVANTI_PCH_WIDGETS} <benchmark/benchmark.h>)

# Keeps moc to the targets where one of the sources, or the header beside a source,
# declares a Qt object: a target without any would still pay for moc's scan and an empty
# source of its own. Run once all targets are defined (the end of the top CMakeLists.txt),
# so that every target, a new one too, is covered. A source that later gains the first
# Q_OBJECT of its target needs the build configured again.
function(corvanti_moc_only_where_needed directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      corvanti_moc_when_needed(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    corvanti_moc_only_where_needed(${subdirectory})
  endforeach()
endfunction()

function(corvanti_moc_when_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(beside ${source} DIRECTORY)
    get_filename_component(stem ${source} NAME_WE)
    foreach(file IN ITEMS ${source} ${beside}/${stem}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(declares)
          set_target_properties(${target} PROPERTIES AUTOMOC ON)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Batches the target's sources. New sources join a batch by themselves.
function(corvanti_unity_build target)
  if(CORVANTI_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${CORVANTI_UNITY_BATCH_SIZE})
  endif()
endfunction()

# Gives the target its group's precompiled header: the first target of a group makes it,
# the others reuse it (they must share its compile flags, or the compiler ignores it).
function(corvanti_precompiled_headers target group)
  if(NOT CORVANTI_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(maker GLOBAL PROPERTY CORVANTI_PCH_MAKER_${group})
  if(maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
  else()
    target_precompile_headers(${target} PRIVATE ${CORVANTI_PCH_${group}})
    set_property(GLOBAL PROPERTY CORVANTI_PCH_MAKER_${group} ${target})
  endif()
endfunction()
