# Each folder of the program is a library of its own (or, for the window and
# the converter, a program), whose include root is the folder itself and which
# links only the layers below it:
#
#   base <- model <- formats/common <- formats/<format> <- engine <- app, cli
#   base <- xml <- formats/examora
#
# A format links no other format, and the engine links the formats privately:
# the window and the converter see the engine, the model and base alone.
# An #include of a higher layer's header therefore does not resolve and the
# build stops. What an include root cannot catch, an #include that climbs out
# of its folder ("../conversion/Failure.h") or names a file by its full path,
# a check refuses as part of building each layer.

# quizmelt_add_layer(NAME SOURCES files... LINKS layers... [HIDDEN_LINKS layers...])
# HIDDEN_LINKS are layers the library uses without showing them to its users.
function(quizmelt_add_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS;HIDDEN_LINKS" ${ARGN})
  add_library(${name} STATIC ${LAYER_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
  if(LAYER_HIDDEN_LINKS)
    target_link_libraries(${name} PRIVATE ${LAYER_HIDDEN_LINKS})
  endif()
  quizmelt_warnings(${name})
  quizmelt_precompile(${name})
  quizmelt_check_includes(${name})
endfunction()

# Runs cmake/CheckIncludes.cmake over the folder's sources and headers before
# the target is built; a refused #include stops the build.
function(quizmelt_check_includes target)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  string(REPLACE ";" "|" file_list "${files}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${file_list}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
