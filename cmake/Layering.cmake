# The layers of the tree. Subsystem folders are added in their order (platform, foundation,
# screens, project, scripting, builder, settings, designer, import_v1, shell), each with its windows
# right after its core. A library sees and links only the libraries below it:
#   - links: a core library links only core libraries added before it; a window library (rv_*_ui)
#     links those, its own core and the UI kit rv_foundation_ui, never another subsystem's windows,
#     shell/ui included. Broken, the configure step stops.
#   - include roots: each library, the program and its tools compile against a folder of their own
#     that holds only their own folder and the folders of what they link (links into the source
#     tree), so a header of any other library is not found: a forbidden include does not compile.
#   - includes: every include of a library's sources, in any form ("shell/...", <shell/...>,
#     "../shell/..."), names a header of its own folder or of a library it links, directly or not,
#     and never a test header. The CTest "layering" checks it (CheckLayering.cmake).

# The folder of the target's own include root.
function(rv_layer_root target out)
  set(${out} ${PROJECT_BINARY_DIR}/include_roots/${target} PARENT_SCOPE)
endfunction()

# rv_layer_register(<target> <kind: core|ui|app> <deps...>): called for every library, the program
# and its tools. An app's files are the sources the target compiles, with their headers; a
# library's are every source of its folder.
function(rv_layer_register target kind)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(files)
  if(kind STREQUAL "app")
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      list(APPEND files ${folder}/${source})
      get_filename_component(dir ${source} DIRECTORY)
      get_filename_component(stem ${source} NAME_WE)
      if(dir)
        set(stem ${dir}/${stem})
      endif()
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
    if(dep_kind STREQUAL "ui" AND NOT (kind STREQUAL "ui" AND dep STREQUAL "rv_foundation_ui"))
      message(FATAL_ERROR "${target} links ${dep}: a subsystem's windows never link another "
                          "subsystem's ui/, shell/ui included; what two subsystems' windows share "
                          "goes down into foundation/ui/, and core libraries link no windows")
    endif()
  endforeach()
  # Its own include root, passed on to what links it (a library's root holds only folders below
  # whatever links it). A target that compiles nothing here (the client runtime is built by its
  # own compiler) has none.
  get_target_property(type ${target} TYPE)
  rv_layer_root(${target} root)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(kind STREQUAL "app" AND NOT type STREQUAL "UTILITY")
    target_include_directories(${target} PRIVATE ${root})
  elseif(NOT type STREQUAL "UTILITY")
    target_include_directories(${target} PUBLIC ${root})
  endif()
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
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Fills a target's include root with links to the folders it may include from. A folder whose
# library subfolders (its ui/, the converter) are all allowed too is one link; otherwise the
# folder is made here and every entry of it but those subfolders is a link.
function(rv_layer_fill_root target library_folders)
  rv_layer_root(${target} root)
  rv_layer_closure(${target} allowed)
  # Parents before their subfolders.
  list(SORT allowed)
  foreach(folder ${allowed})
    set(whole ON)
    foreach(other ${library_folders})
      if(other MATCHES "^${folder}/" AND NOT other IN_LIST allowed)
        set(whole OFF)
      endif()
    endforeach()
    # A parent folder already linked whole holds this one.
    get_filename_component(parent ${folder} DIRECTORY)
    if(parent AND IS_SYMLINK ${root}/${parent})
      continue()
    endif()
    if(whole)
      get_filename_component(link_dir ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
      continue()
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
         ${PROJECT_SOURCE_DIR}/${folder}/*)
    foreach(entry ${entries})
      if(NOT "${folder}/${entry}" IN_LIST library_folders)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
      endif()
    endforeach()
    # A header added to the folder is linked at the next configure step, which its appearance
    # starts.
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  endforeach()
endfunction()

# Writes the layer table ("<target>|<folder>|<files>|<allowed>", lists joined by
# commas, one line a target; no files: every source of the folder), fills the include roots and
# adds the test.
function(rv_layer_finish)
  get_property(targets GLOBAL PROPERTY RV_LAYER_TARGETS)
  set(library_folders)
  foreach(target ${targets})
    get_property(kind TARGET ${target} PROPERTY RV_LAYER_KIND)
    if(NOT kind STREQUAL "app")
      get_property(folder TARGET ${target} PROPERTY RV_LAYER_FOLDER)
      list(APPEND library_folders ${folder})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/include_roots)
  set(table "")
  foreach(target ${targets})
    get_property(folder TARGET ${target} PROPERTY RV_LAYER_FOLDER)
    get_property(files TARGET ${target} PROPERTY RV_LAYER_FILES)
    list(JOIN files "," files)
    rv_layer_closure(${target} allowed)
    list(JOIN allowed "," allowed)
    string(APPEND table "${target}|${folder}|${files}|${allowed}\n")
    rv_layer_fill_root(${target} "${library_folders}")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layering.txt "${table}")
  if(RV_BUILD_TESTS)
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DTABLE=${PROJECT_BINARY_DIR}/layering.txt
                     -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
    set_tests_properties(layering PROPERTIES LABELS layering)
  endif()
endfunction()
