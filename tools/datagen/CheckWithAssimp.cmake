# Reads every generated .3ds in DATA_DIR with the assimp command-line tool (ASSIMP) and fails when
# a file does not load, brings no material, or names no texture.
# cmake -DASSIMP=<assimp> -DDATA_DIR=<folder> -P CheckWithAssimp.cmake
file(GLOB meshes "${DATA_DIR}/*.3ds")
if(NOT meshes)
  message(FATAL_ERROR "no .3ds files in ${DATA_DIR}")
endif()
foreach(mesh IN LISTS meshes)
  execute_process(COMMAND ${ASSIMP} info ${mesh}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT status EQUAL 0 OR all MATCHES "ERROR")
    message(FATAL_ERROR "assimp cannot read ${mesh} (status ${status}):\n${all}")
  endif()
  if(NOT all MATCHES "Materials: *([0-9]+)" OR CMAKE_MATCH_1 EQUAL 0)
    message(FATAL_ERROR "assimp finds no material in ${mesh}:\n${all}")
  endif()
  set(materials ${CMAKE_MATCH_1})
  # assimp makes up a default material for a file without one; only real ones name a texture.
  if(NOT all MATCHES "Texture Refs:[\r\n]+ +'[^']+'")
    message(FATAL_ERROR "assimp finds no texture named in ${mesh}:\n${all}")
  endif()
  message(STATUS "${mesh}: ${materials} materials")
endforeach()
