# Fails when a folder of DIR includes a folder above it: LAYERS lists DIR's folders, lowest
# first, and a file in DIR/<folder>/ may include only DIR/<folder>/ and the folders listed
# before it, and nothing whose path matches ABOVE (the layers built on top of DIR). Every folder
# of DIR must be in the list.
#   cmake -DROOT=<source root> -DDIR=framework/core "-DLAYERS=text;base;..." "-DABOVE=<regex>"
#         -P CheckFolderLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(problems "")

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT}/${DIR} ${ROOT}/${DIR}/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${ROOT}/${DIR}/${entry} AND NOT entry IN_LIST LAYERS)
    string(APPEND problems "${DIR}/${entry}/ is not in the layer list (${DIR}/CMakeLists.txt)\n")
  endif()
endforeach()

list(LENGTH LAYERS count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET LAYERS ${index} layer)
  file(GLOB_RECURSE sources ${ROOT}/${DIR}/${layer}/*.h ${ROOT}/${DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${ROOT} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" path "${line}")
      if(ABOVE AND path MATCHES "${ABOVE}")
        string(APPEND problems "${name} includes ${path}: ${DIR} uses nothing above it\n")
      elseif(path MATCHES "^${DIR}/([^/]+)/")
        set(target ${CMAKE_MATCH_1})
        list(FIND LAYERS ${target} target_index)
        if(target_index EQUAL -1)
          string(APPEND problems "${name} includes ${path}: ${DIR}/${target}/ is no layer\n")
        elseif(target_index GREATER index)
          string(APPEND problems "${name} includes ${path}: ${target} is a layer above ${layer}\n")
        endif()
      elseif(path MATCHES "^${DIR}/[^/]+$")
        string(APPEND problems "${name} includes ${path}: ${DIR} keeps its files in folders\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Layers of ${DIR} broken (lowest first: ${LAYERS}):\n${problems}")
endif()
message(STATUS "Layers of ${DIR} hold: ${LAYERS}")
