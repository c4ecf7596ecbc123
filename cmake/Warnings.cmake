add_library(farm_warnings INTERFACE)
target_compile_options(farm_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(FARM_WERROR)
    target_compile_options(farm_warnings INTERFACE -Werror)
endif()

if(FARM_SANITIZE)
    # GCC's flow analysis reports false "maybe uninitialized" warnings inside the standard
    # library (std::regex, std::function) once the sanitizers instrument it.
    # float-cast-overflow is not part of "undefined": a double too large for its integer is.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined,float-cast-overflow -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
