# Frames of a match drawn in the desktop window (needs a display: run it under xvfb-run for the
# software renderer). Links SDL through the window library, like the executable; no other
# benchmark does.
target_link_libraries(${name} PRIVATE duvuzev_platform_window PkgConfig::EPOXY)
