# Decoding the promotion clip the build makes with the FFmpeg backend's decoder.
target_link_libraries(${name} PRIVATE duvuzev_platform_video)
add_dependencies(${name} duvuzev_promotion_clip)
