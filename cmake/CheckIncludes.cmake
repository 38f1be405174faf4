# Refuses an #include that climbs out of its folder or names a full path: the
# layers of the program are kept by include roots, which such an include
# would go around. FILES: the files, separated by "|"; STAMP: touched when
# every file passes.
string(REPLACE "|" ";" files "${FILES}")
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
      set(name ${CMAKE_MATCH_1})
      if(name MATCHES "(^|/)\\.\\.(/|$)" OR name MATCHES "^/")
        string(APPEND refused "\n  ${file}: #include \"${name}\"")
      endif()
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "An #include goes around the layers of the program; "
                      "include a header by its name alone, from a layer below:${refused}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
