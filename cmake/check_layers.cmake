# Checks the layering rules of docs/ARCHITECTURE.md on every source file of src/, tools/,
# plugins/ and bench/: includes run only downward, nothing outside src/app includes src/app, the
# engines see only themselves and src/core, the reference libraries see only what they link, a
# feature uses another only as cmake/feature_dependencies.cmake lists, and no logic file includes
# a Qt Widgets or Qt PrintSupport header; docs/ARCHITECTURE.md quotes the feature dependencies as
# they are listed.
# Run by the build on every build (target tesaro_layer_rules) and by CTest:
#   cmake -DROOT=<source dir> -DWIDGET_HEADER_DIRS=<dir;dir> -P cmake/check_layers.cmake
# FEATURE_DEPENDENCIES_FILE names another list of feature dependencies (the check's own test).
cmake_minimum_required(VERSION 3.25)

if(NOT FEATURE_DEPENDENCIES_FILE)
  set(FEATURE_DEPENDENCIES_FILE ${CMAKE_CURRENT_LIST_DIR}/feature_dependencies.cmake)
endif()
include(${FEATURE_DEPENDENCIES_FILE})

set(feature_folders)
file(GLOB src_entries RELATIVE ${ROOT}/src ${ROOT}/src/*)
foreach(entry ${src_entries})
  if(IS_DIRECTORY ${ROOT}/src/${entry} AND NOT entry MATCHES "^(core|data|engine|register|ui|app)$")
    list(APPEND feature_folders ${entry})
  endif()
endforeach()

# The C interfaces through which the program loads the reference libraries by name: the one part
# of plugins/ that the program itself includes.
set(plugin_interfaces
  plugins/login/vlm_login_abi.h
  plugins/population/pers_info_abi.h
  plugins/population/pers_info_properties.h
)

# Names of the headers that only a window may include.
set(widget_headers)
foreach(dir ${WIDGET_HEADER_DIRS})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "No Qt header folder ${dir}: the window headers cannot be told apart.")
  endif()
  file(GLOB names RELATIVE ${dir} ${dir}/Q*)
  list(APPEND widget_headers ${names})
endforeach()

# The layer of a file, by its folder.
function(layer_of path out)
  if(path IN_LIST plugin_interfaces)
    set(layer plugin_interface)
  elseif(path MATCHES "^src/core/")
    set(layer core)
  elseif(path MATCHES "^src/data/")
    set(layer data)
  elseif(path MATCHES "^src/engine/ui/")
    set(layer engine_ui)
  elseif(path MATCHES "^src/engine/")
    set(layer engine)
  elseif(path MATCHES "^src/register/")
    set(layer register)
  elseif(path MATCHES "^src/app/")
    set(layer app)
  elseif(path MATCHES "^src/ui/" OR path MATCHES "^src/[^/]+/ui/")
    set(layer ui)
  elseif(path MATCHES "^src/")
    set(layer logic)
  elseif(path MATCHES "^tools/")
    set(layer tools)
  elseif(path MATCHES "^bench/")
    set(layer bench)
  elseif(path MATCHES "^plugins/login/([^/]+_dialog\\.(h|cpp)|vlm_login\\.cpp)$")
    # The login library's windows and its entry points, which open them.
    set(layer login_windows)
  elseif(path MATCHES "^plugins/login/")
    set(layer login_logic)
  elseif(path MATCHES "^plugins/population/")
    set(layer population)
  else()
    set(layer other)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The project file an include names, searched as the targets' include folders do: by its path
# under src/, beside the including file, under plugins/, then in the folders of tools/, the
# reference libraries and bench/. Empty for a header that is not the project's (Qt, the system).
function(project_file_of_include header source out)
  get_filename_component(folder ${source} DIRECTORY)
  foreach(base src ${folder} plugins tools plugins/login plugins/population bench)
    if(EXISTS ${ROOT}/${base}/${header} AND NOT IS_DIRECTORY ${ROOT}/${base}/${header})
      file(RELATIVE_PATH path ${ROOT} ${ROOT}/${base}/${header})
      set(${out} ${path} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# "card" or "card/ui" for a file of a feature's folder, empty for any other file.
function(feature_part_of path out)
  set(part "")
  if(path MATCHES "^src/([^/]+)/(ui/)?")
    set(feature ${CMAKE_MATCH_1})
    if(feature IN_LIST feature_folders)
      set(part ${feature})
      if(CMAKE_MATCH_2)
        set(part ${feature}/ui)
      endif()
    endif()
  endif()
  set(${out} "${part}" PARENT_SCOPE)
endfunction()

set(allowed_core core)
set(allowed_data core data)
set(allowed_engine core engine)
set(allowed_engine_ui core engine engine_ui)
set(allowed_register core data register)
set(allowed_logic core data engine register logic plugin_interface)
set(allowed_ui core data engine engine_ui register logic ui plugin_interface)
set(allowed_app core data engine engine_ui register logic ui app plugin_interface)
set(allowed_tools core data engine register logic tools plugin_interface login_logic population)
set(allowed_bench core data engine register logic tools plugin_interface login_logic population bench)
set(allowed_login_logic core data login_logic plugin_interface)
set(allowed_login_windows core data login_logic login_windows plugin_interface)
set(allowed_population population plugin_interface)
set(allowed_plugin_interface plugin_interface)
set(no_widgets core data engine register logic tools bench login_logic population plugin_interface)
# Plain C and C++ with SQLite: neither links Qt.
set(no_qt population plugin_interface)

foreach(dependency ${TESARO_FEATURE_DEPENDENCIES})
  if(NOT dependency MATCHES "^([a-z_]+(/ui)?) -> ([a-z_]+(/ui)?)$")
    message(FATAL_ERROR "${FEATURE_DEPENDENCIES_FILE}: \"${dependency}\" is not \"feature -> feature\".")
  endif()
endforeach()

set(violations)
set(used_dependencies)
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp
  ${ROOT}/plugins/*.h ${ROOT}/plugins/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
foreach(source ${sources})
  layer_of(${source} layer)
  feature_part_of(${source} from_part)
  string(REGEX REPLACE "/ui$" "" from_feature "${from_part}")
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    project_file_of_include("${header}" ${source} included_file)
    set(included "")
    if(included_file)
      layer_of(${included_file} included)
    endif()
    if(included AND NOT included IN_LIST allowed_${layer})
      list(APPEND violations "${source}: a ${layer} file includes ${header} (${included})")
    endif()
    if(from_part AND included_file)
      feature_part_of(${included_file} to_part)
      string(REGEX REPLACE "/ui$" "" to_feature "${to_part}")
      if(to_part AND NOT to_feature STREQUAL from_feature)
        if("${from_part} -> ${to_part}" IN_LIST TESARO_FEATURE_DEPENDENCIES)
          list(APPEND used_dependencies "${from_part} -> ${to_part}")
        elseif(from_part MATCHES "/ui$" AND "${from_feature} -> ${to_part}" IN_LIST TESARO_FEATURE_DEPENDENCIES)
          list(APPEND used_dependencies "${from_feature} -> ${to_part}")
        else()
          list(APPEND violations "${source}: ${from_part} uses ${to_part} (${header}), which cmake/feature_dependencies.cmake does not list")
        endif()
      endif()
    endif()
    string(REGEX REPLACE "^.*/" "" name "${header}")
    if(layer IN_LIST no_widgets)
      if(header MATCHES "^Qt(Widgets|PrintSupport)/" OR (NOT header MATCHES "/" AND name IN_LIST widget_headers))
        list(APPEND violations "${source}: a ${layer} file includes the window header ${header}")
      endif()
    endif()
    if(layer IN_LIST no_qt AND (header MATCHES "^Qt[A-Za-z]*/" OR header MATCHES "^Q[A-Za-z0-9]*$" OR header MATCHES "^q[a-z0-9_]+\\.h$"))
      list(APPEND violations "${source}: a ${layer} file includes the Qt header ${header}")
    endif()
  endforeach()
endforeach()

foreach(dependency ${TESARO_FEATURE_DEPENDENCIES})
  if(NOT dependency IN_LIST used_dependencies)
    list(APPEND violations "cmake/feature_dependencies.cmake lists \"${dependency}\", which no include uses any more")
  endif()
endforeach()

# The architecture notes quote the list: the quote must be the list as it stands.
if(EXISTS ${ROOT}/docs/ARCHITECTURE.md)
  file(STRINGS ${ROOT}/docs/ARCHITECTURE.md quoted REGEX "^  \"[a-z_/]+ -> [a-z_/]+\"$")
  list(TRANSFORM quoted REPLACE "^  \"(.*)\"$" "\\1")
  if(NOT quoted STREQUAL TESARO_FEATURE_DEPENDENCIES)
    list(APPEND violations "docs/ARCHITECTURE.md quotes the feature dependencies as \"${quoted}\", the list is \"${TESARO_FEATURE_DEPENDENCIES}\"")
  endif()
endif()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layering rules broken (see docs/ARCHITECTURE.md):\n  ${text}")
endif()
