# The layer check refuses what it is there to refuse: each case plants one include into a small
# source tree that passes the check, runs cmake/check_layers.cmake over it and expects its
# refusal to name the file and the rule (or, for the cases that are allowed, expects it to pass).
#   cmake -DCHECK=<cmake/check_layers.cmake> -DWORK=<empty folder> -DWIDGET_HEADER_DIRS=<dir;dir>
#         -P layer_check_cases.cmake
cmake_minimum_required(VERSION 3.25)

# The tree every case starts from: a core header, two features of which card uses classification
# (and card's windows therefore may too), the reference libraries' files and a benchmark.
set(tree_files
  "src/core/clock.h|"
  "src/classification/ranking.h|core/clock.h"
  "src/card/card_save.h|classification/ranking.h"
  "src/card/ui/view_kart.h|classification/ranking.h"
  "src/search/search_condition.h|core/clock.h"
  "src/lbd/person_info.h|population/pers_info_properties.h"
  "src/app/main_form.h|card/ui/view_kart.h"
  "tools/seed_writer.h|card/card_save.h"
  "plugins/login/vlm_login_abi.h|"
  "plugins/login/login_config.h|core/clock.h"
  "plugins/login/login_dialog.h|QDialog"
  "plugins/population/pers_info_abi.h|"
  "plugins/population/pers_info_properties.h|"
  "plugins/population/population_store.h|pers_info_properties.h"
  "bench/bench_register.h|seed_writer.h"
  "bench/bench_save.cpp|population_store.h"
)
set(dependencies "card -> classification")

# Each case: the file planted, what it includes, and a pattern of the refusal (empty: it passes);
# DEPENDENCY plants an entry in the list of feature dependencies instead.
set(cases
  "src/lbd/person_query.h|login/vlm_login_abi.h|"
  "bench/bench_x.cpp|card/ui/view_kart.h|bench/bench_x.cpp: a bench file includes card/ui/view_kart.h \\(ui\\)"
  "bench/bench_x.cpp|QWidget|bench/bench_x.cpp: a bench file includes the window header QWidget"
  "plugins/population/population_csv.cpp|core/clock.h|population_csv.cpp: a population file includes core/clock.h \\(core\\)"
  "plugins/population/population_csv.cpp|QString|population_csv.cpp: a population file includes the Qt header QString"
  "plugins/login/password_hash.cpp|QLineEdit|password_hash.cpp: a login_logic file includes the window header QLineEdit"
  "plugins/login/password_hash.cpp|card/card_save.h|password_hash.cpp: a login_logic file includes card/card_save.h \\(logic\\)"
  "plugins/login/first_start_dialog.cpp|QLineEdit|"
  "src/search/search_login.cpp|login/login_config.h|search_login.cpp: a logic file includes login/login_config.h \\(login_logic\\)"
  "src/core/text.h|population/pers_info_abi.h|src/core/text.h: a core file includes population/pers_info_abi.h \\(plugin_interface\\)"
  "src/card/ui/card_tab.h|classification/ranking.h|"
  "src/lbd/lbd_check.cpp|search/search_condition.h|src/lbd/lbd_check.cpp: lbd uses search \\(search/search_condition.h\\), which cmake/feature_dependencies.cmake does not list"
  "src/card/ui/card_tab.h|search/search_condition.h|card/ui uses search"
  "src/classification/class_card.h|card/card_save.h|classification uses card"
  "DEPENDENCY|search -> card|lists \"search -> card\", which no include uses any more"
)

function(write_tree root planted planted_include)
  file(REMOVE_RECURSE ${root})
  set(planted_files "${planted}|${planted_include}")
  if(planted STREQUAL "DEPENDENCY")
    list(APPEND dependencies "${planted_include}")
    set(planted_files)
  endif()
  foreach(entry ${tree_files} ${planted_files})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(LENGTH parts count)
    set(text "// ${path}\n")
    if(count GREATER 1)
      list(GET parts 1 include)
      if(include MATCHES "^Q")
        string(APPEND text "#include <${include}>\n")
      elseif(include)
        string(APPEND text "#include \"${include}\"\n")
      endif()
    endif()
    file(WRITE ${root}/${path} "${text}")
  endforeach()
  list(JOIN dependencies "\" \"" quoted)
  file(WRITE ${root}/feature_dependencies.cmake "set(TESARO_FEATURE_DEPENDENCIES \"${quoted}\")\n")
endfunction()

set(failures)
set(number 0)
foreach(case ${cases} "src/core/time.h||")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 planted)
  list(GET parts 1 planted_include)
  list(LENGTH parts count)
  set(expected "")
  if(count GREATER 2)
    list(GET parts 2 expected)
  endif()
  math(EXPR number "${number} + 1")
  set(root ${WORK}/case${number})
  write_tree(${root} ${planted} "${planted_include}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DWIDGET_HEADER_DIRS=${WIDGET_HEADER_DIRS}"
                          -DFEATURE_DEPENDENCIES_FILE=${root}/feature_dependencies.cmake -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output_out)
  string(APPEND output "${output_out}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND failures "${planted} including ${planted_include} should pass, but the check said:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${planted} including ${planted_include} passed the check")
  elseif(NOT output MATCHES "${expected}")
    list(APPEND failures "${planted} including ${planted_include} was refused without \"${expected}\":\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
