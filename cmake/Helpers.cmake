# A platform library that the app reaches only through its public header:
# a shared library placed in Frameworks/ beside the executable.
function(converter_framework target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${FRAMEWORKS_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Executables that load the frameworks look for them in $ORIGIN/Frameworks.
function(converter_uses_frameworks target)
    set_target_properties(${target} PROPERTIES
        BUILD_RPATH "\$ORIGIN/Frameworks"
        INSTALL_RPATH "\$ORIGIN/Frameworks")
endfunction()
