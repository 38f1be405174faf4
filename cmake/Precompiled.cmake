# Qt's and the standard library's most used headers, compiled once per target
# rather than once per source file: building from a clean clone, as CI does,
# spends much of its time reading them.
option(QUIZMELT_PRECOMPILE "Precompile the most used headers" ON)

function(quizmelt_precompile target)
  if(QUIZMELT_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE
      <QByteArray> <QHash> <QList> <QString> <QStringList> <QStringView>
      <algorithm> <memory> <optional> <utility> <vector> ${ARGN})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # A package upgrade gives system headers the package's older times, which
      # the build does not see as newer; clang would refuse the header then
      # although what it holds is unchanged.
      target_compile_options(${target} PRIVATE -fpch-validate-input-files-content)
    endif()
  endif()
endfunction()
