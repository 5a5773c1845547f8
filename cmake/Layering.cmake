# The layers of the tree. Subsystem folders are added in their order (platform, foundation,
# screens, project, scripting, builder, shell, settings, designer, import_v1), each with its windows right
# after its core. Two rules hold:
#   - links: a core library links only core libraries added before it; a window library (rv_*_ui)
#     links those, its own core, the UI kit rv_foundation_ui and the shell's common sheets,
#     controls and dialogs (rv_shell_ui, added before it), never another subsystem's windows.
#     Broken, the configure step stops.
#   - includes: every `#include "<folder>/..."` of a library names a folder of the library itself
#     or of a library it links, directly or not. The CTest "layering" checks it (CheckLayering.cmake).

# rv_layer_register(<target> <kind: core|ui|app> <deps...>): called for every library and the app.
function(rv_layer_register target kind)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # A library is every source of its folder; the app has variants, so only the sources this tree
  # compiles, with their headers, are its own.
  set(files)
  if(kind STREQUAL "app")
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      list(APPEND files ${folder}/${source})
      get_filename_component(stem ${source} NAME_WE)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.h)
        list(APPEND files ${folder}/${stem}.h)
      endif()
    endforeach()
  endif()
  set(deps)
  foreach(dep ${ARGN})
    if(NOT dep MATCHES "^rv_")
      continue()
    endif()
    list(APPEND deps ${dep})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${target} links ${dep}, which lies above it: a library links only "
                          "libraries added before it")
    endif()
    if(kind STREQUAL "app")
      continue()
    endif()
    get_property(dep_kind TARGET ${dep} PROPERTY RV_LAYER_KIND)
    if(dep_kind STREQUAL "ui" AND NOT (kind STREQUAL "ui" AND dep MATCHES "^rv_(foundation|shell)_ui$"))
      message(FATAL_ERROR "${target} links ${dep}: windows are shared only through "
                          "rv_foundation_ui, and core libraries link no windows")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY RV_LAYER_KIND ${kind})
  set_property(TARGET ${target} PROPERTY RV_LAYER_FOLDER ${folder})
  set_property(TARGET ${target} PROPERTY RV_LAYER_FILES ${files})
  set_property(TARGET ${target} PROPERTY RV_LAYER_DEPS ${deps})
  set_property(GLOBAL APPEND PROPERTY RV_LAYER_TARGETS ${target})
endfunction()

# The folders a target may include from: its own and those of everything it links.
function(rv_layer_closure target out)
  set(seen ${target})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_property(deps TARGET ${current} PROPERTY RV_LAYER_DEPS)
    foreach(dep ${deps})
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(folders)
  foreach(t ${seen})
    get_property(folder TARGET ${t} PROPERTY RV_LAYER_FOLDER)
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes the layer table ("<target>|<folder>|<files>=<allowed>,<allowed>...", one line a library
# or the app; no files: every source of the folder) and adds the test.
function(rv_layer_finish)
  get_property(targets GLOBAL PROPERTY RV_LAYER_TARGETS)
  set(table "")
  foreach(target ${targets})
    get_property(folder TARGET ${target} PROPERTY RV_LAYER_FOLDER)
    get_property(files TARGET ${target} PROPERTY RV_LAYER_FILES)
    list(JOIN files "," files)
    rv_layer_closure(${target} allowed)
    list(JOIN allowed "," allowed)
    string(APPEND table "${target}|${folder}|${files}=${allowed}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layering.txt "${table}")
  if(RV_BUILD_TESTS)
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DTABLE=${PROJECT_BINARY_DIR}/layering.txt
                     -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
    set_tests_properties(layering PROPERTIES LABELS layering)
  endif()
endfunction()
