# nlohmann_json, header-only. A cross-build (the Windows toolchain) cannot take the host's
# package, whose include directory is the host's /usr/include with its C library headers:
# there the headers alone are linked into a folder of their own and used from it.
if(CMAKE_CROSSCOMPILING)
  find_path(RIVERUZ_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
            NO_DEFAULT_PATH REQUIRED)
  set(_json_include ${CMAKE_BINARY_DIR}/third-party/include)
  file(MAKE_DIRECTORY ${_json_include})
  file(CREATE_LINK ${RIVERUZ_NLOHMANN_DIR}/nlohmann ${_json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${_json_include})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
endif()
