# Writes "BuildInfo.txt", by which client and back end recognise that they come from the same build.

add_custom_target(BuildInfo ALL
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/write-build-info.sh" "${PROJECT_VERSION}" "${BV_BIN_DIR}/BuildInfo.txt"
    BYPRODUCTS "${BV_BIN_DIR}/BuildInfo.txt"
    COMMENT "Checking the build information"
    VERBATIM)
