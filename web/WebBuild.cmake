# Settings of the browser build, read before any library is looked up. scripts/web configures
# it with emcmake; the libraries come from the prefix scripts/web-deps builds, nothing from the
# host, and the assets from the desktop build's data folder.
set(TAVRINE_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web prefix)")
set(TAVRINE_HOST_ASSETS "" CACHE PATH "The desktop build's assets folder the web package is made from")
if(NOT IS_DIRECTORY "${TAVRINE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TAVRINE_WEB_PREFIX must name the web libraries' prefix (scripts/web prefix)")
endif()

# Only the game: tests, benchmarks and the content tools are desktop programs.
set(TAVRINE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TAVRINE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TAVRINE_BUILD_CONTENT OFF CACHE BOOL "" FORCE)

# The toolchain looks only below its find roots. The prefix goes first: the toolchain's own
# sysroot holds package files of its downloadable ports (an SDL2 among them) that must not win.
# pkg-config sees only the prefix's modules.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TAVRINE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TAVRINE_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${TAVRINE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The toolchain's libc++ is built with exceptions only when they are asked for at compile
# and link time alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# A static-only build of the SDL2 add-on libraries names its targets <lib>::<lib>-static;
# the game links the plain names.
foreach(lib IN ITEMS SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
