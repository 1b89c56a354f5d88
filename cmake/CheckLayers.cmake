# The layers of src/ and what each may include. A layer uses only the layers below it:
#
#   windows   shell, exam, results, review, progress, drill (one library)
#   question  the parts every question window shares, the widget side of data views
#   study     the study model: pure functions over the answer log (no widgets)
#   items     performance-based questions: responses, scoring, hot-spot shapes (no widgets)
#   session   what the windows share, and the list of windows
#   platform, data   the stand-ins for platform pieces; the question bank (no widgets)
#
# Run as a script: cmake -DSOURCE_DIR=<a src folder> -P CheckLayers.cmake. It lists every
# include that runs the wrong way and fails when there is one. src/CMakeLists.txt runs the
# same check when the build is configured, so such an include stops the build.
cmake_policy(VERSION 3.22)
set(windows_folders shell exam results review progress drill)
set(allowed_platform platform)
set(allowed_data data)
set(allowed_session session platform data)
set(allowed_question question session platform data)
set(allowed_study study data)
set(allowed_items items data)
foreach(folder IN LISTS windows_folders)
  set(allowed_${folder} ${windows_folders} question study items session platform data)
endforeach()
set(layer_folders platform data session question study items ${windows_folders})

function(corvanti_check_layers source_dir)
  set(violations "")
  foreach(folder IN LISTS layer_folders)
    file(GLOB files ${source_dir}/${folder}/*.h ${source_dir}/${folder}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z_]+)/.*$" "\\1" target
                             "${line}")
        if(target IN_LIST layer_folders AND NOT target IN_LIST allowed_${folder})
          file(RELATIVE_PATH shown ${source_dir} ${file})
          string(APPEND violations "\n  ${shown}: ${folder} may not include ${target}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(violations)
    message(FATAL_ERROR "Includes that run against the layers:${violations}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SOURCE_DIR)
  corvanti_check_layers(${SOURCE_DIR})
endif()
